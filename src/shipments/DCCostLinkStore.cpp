// Where the cost panel keeps a link: in the database at once when its manual line is stored there
// (the file's bytes and the link row), or else as a copy in the line's cache folder carrying the
// link's fields, stored when the new line is written.

#include "shipments/DCCost.h"

#include "platform/db/KelDb.h"
#include "platform/error/KelError.h"
#include "platform/office/FileStreams.h"
#include "platform/ui/MessageBox.h"
#include "shared/Globals.h"

#include <QFile>
#include <QFileInfo>

#include <array>
#include <utility>

namespace {

// Raised by EML_CacheFile in both of its failures, when there is no cache folder and when the copy
// cannot be made.
constexpr int PathAccessError = 75;

// The fields of a cached link, in the order they are written after the copy's type.
const std::array<QString, 9>& infoStreams()
{
    // The position links three places: EML_CacheFileInfo writes its values in this order, and
    // EML_InsertFileFromCache reads them back by index, so index 3 must stay the subject. The
    // names are also the keys under which the values are stored with a copy; changing one makes
    // existing copies unreadable for that field.
    static const std::array<QString, 9> names = {
        QStringLiteral("DCC_type"),
        QStringLiteral("DC_EML_ID"),
        QStringLiteral("DC_EML_ZIP_ID"),
        QStringLiteral("EML_Subject"),
        QStringLiteral("EML_SenderEmailAddress"),
        QStringLiteral("EML_To"),
        QStringLiteral("EML_SenderName"),
        QStringLiteral("EML_Attachements"),
        QStringLiteral("EML_CreationTime"),
    };
    return names;
}

// Cached times keep their seconds and read back the same whatever the user's regional settings.
QString timeText(const QDateTime& time)
{
    // An invalid time becomes an empty text. Read back from the cache, that gives an invalid time
    // again, which EML_InsertInfoSQL stores as NULL.
    return time.isValid() ? time.toString(Qt::ISODate) : QString();
}

// Informs the user and lets the caching go on; a field that could not be written does not throw
// away the copy.
void informWriteFailed(const QString& stream, const QString& cachedPath)
{
    MessageBox::show(QStringLiteral("#Write ") + stream + QStringLiteral(" failed. (") + cachedPath +
                         QLatin1Char(')'),
                     MessageBox::vbOKOnly);
}

} // namespace

// Draws the next number of the named counter: DC_EML_ZIP_ID numbers stored files and DC_EML_ID
// numbers links. An empty answer is raised as an error, so no file or link is written without a
// number.
qint64 DCCost::nextKey(const QString& counter)
{
    const QString id = KelDb()->SQLNextID(counter);
    if (id.isEmpty())
        throw KelError(666, QStringLiteral("SQLNextID failed for: ") + counter,
                       QStringLiteral("mo_Db.SQLNextID"));
    return id.toLongLong();
}

// ---- The cache ----------------------------------------------------------------------------------

qint64 DCCost::EML_CacheFile(const QString& as_File, const QString& as_Type, QString& as_CachedPath,
                             qint64 al_StoredKey)
{
    try {
        // A key other than 0 is used again, which puts the copy under the name that key already
        // has. With 0 a new key is drawn.
        const qint64 key = al_StoredKey != 0 ? al_StoredKey : nextKey(QStringLiteral("DC_EML_ZIP_ID"));
        // The folder is asked for on each call, and an empty name means it could not be made.
        // Without the check the path would start at the root of the drive.
        const QString folder = m_cache.folder();
        if (folder.isEmpty())
            throw KelError(PathAccessError, QStringLiteral("The cache folder cannot be made"),
                           QStringLiteral("EML_CacheFile"));
        // Key 5012 and type "msg" give "5012.msg" in the cache folder. The key makes the name
        // unique, so two linked files with the same name do not collide.
        as_CachedPath = folder + QStringLiteral("/%1.%2").arg(key).arg(as_Type);
        // QFile::copy does not overwrite, so an old copy has to go first. FileStreams removes it
        // because its values may lie in a side store, outside the file itself.
        if (QFileInfo::exists(as_CachedPath))
            FileStreams::remove(as_CachedPath);
        if (!QFile::copy(as_File, as_CachedPath))
            throw KelError(PathAccessError,
                           QStringLiteral("Cannot copy ") + as_File + QStringLiteral(" to ") + as_CachedPath,
                           QStringLiteral("EML_CacheFile"));
        // QFile::copy takes over the source's permissions, so the copy of a read-only file would
        // be read-only too. This must come before the first value is written to the copy.
        QFile::setPermissions(as_CachedPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // The type is written here and is not among the nine names of infoStreams;
        // EML_CacheFileInfo adds those to the same copy afterwards. If the type cannot be written,
        // the user is told and the key is still returned.
        if (!WriteFileStream(as_CachedPath, QStringLiteral("DC_EML_type"), as_Type))
            informWriteFailed(QStringLiteral("DC_EML_type"), as_CachedPath);
        return key;
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("EML_CacheFile()"));
    }
}

// Second step of caching: the copy from EML_CacheFile must exist, because WriteFileStream refuses
// a missing file. The link key is drawn now and kept with the copy, so the key returned here is
// the one the database row gets later.
qint64 DCCost::EML_CacheFileInfo(const QString& as_CachedPath, const QString& as_CostType,
                                 qint64 al_StoredKey, const LinkFields& fields)
{
    try {
        const qint64 linkKey = nextKey(QStringLiteral("DC_EML_ID"));
        const std::array<QString, 9> values = {
            as_CostType,
            QString::number(linkKey),
            QString::number(al_StoredKey),
            fields.subject,
            fields.senderAddress,
            fields.to,
            fields.senderName,
            QString::number(fields.attachments),
            timeText(fields.creationTime),
        };
        // Each field is tried even if an earlier one failed, and each failure is reported by its
        // own name.
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (!WriteFileStream(as_CachedPath, infoStreams()[i], values[i]))
                informWriteFailed(infoStreams()[i], as_CachedPath);
        }
        return linkKey;
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("EML_CacheFileInfo()"));
    }
}

// Moves one cached link into the database with the keys it got when it was cached, under the
// transport code given now. False means the copy is gone or lacks one of its two keys, and nothing
// was inserted; a failed insert comes out as an exception.
bool DCCost::EML_InsertFileFromCache(const QString& as_CachedPath, qint64 al_TransCode)
{
    try {
        if (!QFileInfo::exists(as_CachedPath))
            return false;
        QString type;
        // A missing type or field is reported and the reading goes on with an empty text. The two
        // keys are the exception, checked after the loop.
        if (!ReadFileStream(as_CachedPath, QStringLiteral("DC_EML_type"), type))
            MessageBox::show(QStringLiteral("#Read DC_EML_type failed."), MessageBox::vbOKOnly);
        std::array<QString, 9> values;
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (!ReadFileStream(as_CachedPath, infoStreams()[i], values[i]))
                MessageBox::show(QStringLiteral("#Read ") + infoStreams()[i] + QStringLiteral(" failed."),
                                 MessageBox::vbOKOnly);
        }
        // The indexes follow infoStreams: 0 is the cost type, 1 the link key and 2 the key of the
        // stored file.
        const QString& costType = values[0];
        const QString& linkKey = values[1];
        const QString& storedKey = values[2];
        // Without the link key there is no number for the row, and without the stored key nothing
        // to tie it to the file, so this check comes before both inserts.
        if (linkKey.isEmpty() || storedKey.isEmpty())
            return false;
        LinkFields fields;
        fields.subject = values[3];
        fields.senderAddress = values[4];
        fields.to = values[5];
        fields.senderName = values[6];
        // An empty or unreadable count becomes 0.
        fields.attachments = values[7].toInt();
        fields.creationTime = QDateTime::fromString(values[8], Qt::ISODate);
        // Runs inside the host's transaction, which holds the new line: a failure undoes both.
        EML_InsertFileSQL(as_CachedPath, storedKey, type);
        // The file goes in first, so the row that refers to its stored key is written when that
        // file is already there. Both use the same key text read from the copy.
        EML_InsertInfoSQL(linkKey, al_TransCode, costType, storedKey, fields);
        return true;
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("EML_InsertFileFromCache()"));
    }
}

// Returns false without writing for an empty path or name, a volume that is not NTFS, or a missing
// file. The caller decides what a false means; the caching methods above report it and continue.
bool DCCost::WriteFileStream(const QString& as_Path, const QString& as_Name, const QString& as_Value) const
{
    try {
        if (as_Path.isEmpty() || as_Name.isEmpty())
            return false;
        if (!IsNTFS(as_Path)) {
            MessageBox::show(QStringLiteral("Sorry, the current volume is not NTFS."), MessageBox::vbOKOnly);
            return false;
        }
        if (!QFileInfo::exists(as_Path))
            return false;
        return FileStreams::write(as_Path, as_Name, as_Value);
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("WriteFileStream()"));
    }
}

bool DCCost::ReadFileStream(const QString& as_Path, const QString& as_Name, QString& as_Value,
                            const QString& as_Default) const
{
    try {
        // Reading needs no check of the volume: a value is in the file's attributes or in its
        // side store, or the copy carries none and the default stands.
        if (as_Path.isEmpty() || as_Name.isEmpty())
            return false;
        // Keeps two cases apart: a value that was not stored gives false and leaves as_Value
        // untouched, while one that was stored without content gives true and the default.
        bool found = false;
        const std::optional<QString> value = FileStreams::read(as_Path, as_Name, &found);
        if (!found)
            return false;
        as_Value = value.value_or(as_Default);
        return true;
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("ReadFileStream()"));
    }
}

// ---- The database -------------------------------------------------------------------------------

qint64 DCCost::EML_InsertFile(const QString& as_File, const QString& as_Type)
{
    try {
        // The key is drawn before the insert and returned, because EML_InsertInfo needs it to tie
        // the link row to this file.
        const qint64 key = nextKey(QStringLiteral("DC_EML_ZIP_ID"));
        EML_InsertFileSQL(as_File, QString::number(key), as_Type);
        return key;
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("EML_InsertFile()"));
    }
}

// Shared by both ways of storing: EML_InsertFile passes a new key, EML_InsertFileFromCache the one
// the copy carries.
void DCCost::EML_InsertFileSQL(const QString& as_File, const QString& as_StoredKey, const QString& as_Type)
{
    try {
        // The question mark is no placeholder of the template; it stays in the statement as the
        // parameter for the file's content. The insert names no columns, so key, content and type
        // must keep the order of the table. The type is passed with a length of 3, as in "msg".
        const QString statement = Globals::fillTemplate(
            QStringLiteral("INSERT INTO DC_Cost_LinkedEmailZip VALUES($DC_EML_ZIP_ID$, ?, $DC_EML_TYPE$)"),
            {{QStringLiteral("$DC_EML_ZIP_ID$"), Globals::SQLNumber(as_StoredKey)},
             {QStringLiteral("$DC_EML_TYPE$"), Globals::SQLString(as_Type, 3)}});
        ::KelDb* db = KelDb();
        // Failure is reported as a false result, so it is turned into an error here. The text
        // joins the database's message, the statement and the file, since the outer methods know
        // less about the cause.
        if (!db->FileToBlobSQL(statement, as_File, 9))
            throw KelError(666,
                           db->LastErrorMessage() + QStringLiteral(" Error writing blob: ") + statement +
                               QStringLiteral(" File: ") + as_File,
                           QStringLiteral("FileToBlobSQL"));
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("EML_InsertFileSQL()"));
    }
}

// For a manual line that is already in the database: draws a link key, writes the row at once and
// returns the key. A cached link has its key already and goes straight to EML_InsertInfoSQL.
qint64 DCCost::EML_InsertInfo(qint64 al_TransCode, const QString& as_CostType, qint64 al_StoredKey,
                              const LinkFields& fields)
{
    try {
        const qint64 linkKey = nextKey(QStringLiteral("DC_EML_ID"));
        EML_InsertInfoSQL(QString::number(linkKey), al_TransCode, as_CostType, QString::number(al_StoredKey),
                          fields);
        return linkKey;
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("EML_InsertInfo()"));
    }
}

void DCCost::EML_InsertInfoSQL(const QString& as_LinkKey, qint64 al_TransCode, const QString& as_CostType,
                               const QString& as_StoredKey, const LinkFields& fields)
{
    try {
        // The creation time keeps its time of day.
        const QString created =
            fields.creationTime.isValid()
                ? Globals::SQLString(fields.creationTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), 19)
                : QStringLiteral("NULL");
        // The procedure gets its values by position, so the order in this text is what counts; the
        // list below merely supplies a value for each name. The cost type is passed with a length
        // of 1 and the four texts with 150 each. The creation time is put in as it stands, since
        // it is already quoted or NULL; its format has exactly the 19 characters allowed above.
        const QString statement = Globals::fillTemplate(
            QStringLiteral("DC_Cost_LinkedEmail_ins $DC_EML_ID$, $TRANS_Code$, $DCC_type$, $DC_EML_ZIP_ID$, "
                           "$EML_Subject$, $EML_SenderEmailAddress$, $EML_To$, $EML_SenderName$, "
                           "$EML_Attachements$, $EML_CreationTime$, $Z_Creator$"),
            {{QStringLiteral("$DC_EML_ID$"), Globals::SQLNumber(as_LinkKey)},
             {QStringLiteral("$TRANS_Code$"), Globals::SQLNumber(QString::number(al_TransCode))},
             {QStringLiteral("$DCC_type$"), Globals::SQLString(as_CostType, 1)},
             {QStringLiteral("$DC_EML_ZIP_ID$"), Globals::SQLNumber(as_StoredKey)},
             {QStringLiteral("$EML_Subject$"), Globals::SQLString(fields.subject, 150)},
             {QStringLiteral("$EML_SenderEmailAddress$"), Globals::SQLString(fields.senderAddress, 150)},
             {QStringLiteral("$EML_To$"), Globals::SQLString(fields.to, 150)},
             {QStringLiteral("$EML_SenderName$"), Globals::SQLString(fields.senderName, 150)},
             {QStringLiteral("$EML_Attachements$"), Globals::SQLNumber(QString::number(fields.attachments))},
             {QStringLiteral("$EML_CreationTime$"), created},
             {QStringLiteral("$Z_Creator$"), Globals::SQLNumber(QString::number(m_helpers.U_Code()))}});
        // The U_Code in the statement comes from the helper, so setU_Code has to be called before
        // a link is stored.
        m_helpers.ExecuteSQLSafe(statement);
    } catch (...) {
        Globals::RaiseGlobalError(QStringLiteral("EML_InsertInfoSQL()"));
    }
}
