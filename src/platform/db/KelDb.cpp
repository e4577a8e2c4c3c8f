/*
 * Turns calls that name a cursor by number into work on the engine and on cursor objects. OpenSQL
 * has the engine open a result, lets a cursor take its first rows and stores it in m_cursors,
 * whose number the caller passes to later calls; Filter, Distinct, Copy and JoinOr store further
 * cursors the same way. An unknown number leads to a failure value or to nothing being done.
 * Errors raised inside neverRaising go into the engine's list, which the SQLError and LastError
 * methods read. Cursors may still read from the engine, so they are released before it.
 */
#include "platform/db/KelDb.h"

#include "platform/db/CursorStore.h"
#include "platform/db/EngineSelector.h"
#include "platform/db/FaultInjectingEngine.h"
#include "platform/error/KelError.h"

// Seconds here, milliseconds there: 60 * 1000 must equal the engine's own default, so changing one
// alone stops the build.
static_assert(KelDb::DefaultRequestTimeout * 1000 == DbEngine::DefaultRequestTimeoutMs);

namespace {

// KelDb never raises: an error raised beneath one of its operations becomes the last entry of the
// error lists, and the operation gives its failure result.
template <typename Result, typename Work>
Result neverRaising(DbEngine& engine, const char* operation, Result failed, Work&& work)
{
    QString why;
    try {
        return work();
    } catch (const KelError& e) {
        why = QStringLiteral("%1 (error %2 in %3)").arg(e.description()).arg(e.number()).arg(e.source());
    } catch (const std::exception& e) {
        why = QString::fromLocal8Bit(e.what());
    } catch (...) {
        why = QStringLiteral("an unknown failure");
    }
    // Added without clearing the list first, so entries the engine made before the throw are not
    // dropped here.
    engine.addError(NativeCode::OtherFailure, QStringLiteral("%1: %2").arg(QLatin1String(operation), why));
    return failed;
}

// Gives no indexes for an empty value or an empty array, which Distinct takes as all fields.
std::vector<int> indexList(const DbCursor& cursor, const Value& fields)
{
    if (fields.isEmpty() || (fields.isArray() && fields.count() == 0))
        return {};
    return cursor.fieldList(fields);
}

} // namespace

KelDb::KelDb() : m_engine(std::make_unique<EngineSelector>()), m_cursors(std::make_unique<CursorStore>()) {}

void KelDb::SetRequestTimeout(int seconds)
{
    // Anything below 1 second counts as 1: 0 and -5 both give 1000 ms.
    m_engine->setRequestTimeout(std::max(seconds, 1) * 1000);
}

int KelDb::RequestTimeout() const
{
    return m_engine->requestTimeout() / 1000;
}

KelDb::~KelDb()
{
    // Cursors still reading from the engine go first.
    m_cursors->clear();
}

bool KelDb::Connect(const QString& server, const QString& database, const QString& user,
                    const QString& password, const QString& application)
{
    return neverRaising(*m_engine, "Connect", false,
                        [&] { return m_engine->connect(server, database, user, password, application); });
}

std::vector<int> KelDb::ReadingCursors() const
{
    return m_cursors->reading();
}

void KelDb::Disconnect()
{
    m_engine->disconnect();
}

bool KelDb::IsConnected() const
{
    return m_engine->isConnected();
}

int KelDb::OpenSQL(const QString& statement, int rowsToFetch, bool readOnly)
{
    Q_UNUSED(readOnly);
    return neverRaising(*m_engine, "OpenSQL", 0, [&] {
        std::unique_ptr<RowSource> source = m_engine->open(statement, rowsToFetch);
        if (!source)
            return 0;
        auto cursor = std::make_unique<DbCursor>(QStringList(), std::vector<int>(), std::vector<Value>());
        // A failed start drops the cursor together with its source, so no number is handed out for
        // it.
        if (!cursor->start(std::move(source), rowsToFetch))
            return 0;
        return m_cursors->add(std::move(cursor));
    });
}

int KelDb::FetchNext(int cursor)
{
    DbCursor* c = m_cursors->get(cursor);
    if (!c)
        return 0;
    // Cleared after the cursor check, so an unknown number leaves the lists as they were, and
    // entries found afterwards come from this fetch.
    m_engine->clearErrors();
    // After a failure the cursor holds the rows read before it; the error lists tell the failure.
    return neverRaising(*m_engine, "FetchNext", 0, [&] {
        c->fetchNext();
        return c->rowCount();
    });
}

int KelDb::RowCount(int cursor) const
{
    const DbCursor* c = m_cursors->get(cursor);
    return c ? c->rowCount() : 0;
}

int KelDb::FieldCount(int cursor) const
{
    const DbCursor* c = m_cursors->get(cursor);
    return c ? c->fieldCount() : 0;
}

bool KelDb::First(int cursor)
{
    DbCursor* c = m_cursors->get(cursor);
    return c && c->first();
}

void KelDb::Next(int cursor)
{
    if (DbCursor* c = m_cursors->get(cursor))
        c->next();
}

bool KelDb::Eof(int cursor) const
{
    const DbCursor* c = m_cursors->get(cursor);
    // An unknown cursor counts as at its end, so a loop that runs until Eof stops at once.
    return !c || c->eof();
}

int KelDb::CurrentRow(int cursor) const
{
    const DbCursor* c = m_cursors->get(cursor);
    return c ? c->currentRow() : -1;
}

Value KelDb::GetFields(int cursor, const Value& field) const
{
    const DbCursor* c = m_cursors->get(cursor);
    return c ? c->value(c->currentRow(), field) : Value();
}

Value KelDb::GetFieldsAt(int cursor, int row, const Value& field) const
{
    const DbCursor* c = m_cursors->get(cursor);
    return c ? c->value(row, field) : Value();
}

const Value* KelDb::CurrentRowValues(int cursor) const
{
    const DbCursor* c = m_cursors->get(cursor);
    return c ? c->rowValues(c->currentRow()) : nullptr;
}

Value KelDb::GetRow(int cursor, int row) const
{
    const DbCursor* c = m_cursors->get(cursor);
    return c ? c->row(row) : Value();
}

QString KelDb::GetFieldName(int cursor, int index) const
{
    const DbCursor* c = m_cursors->get(cursor);
    return c ? c->fieldName(index) : QString();
}

int KelDb::GetFieldIndex(int cursor, const QString& name) const
{
    const DbCursor* c = m_cursors->get(cursor);
    return c ? c->fieldIndex(Value(name)) : -1;
}

int KelDb::GetFieldType(int cursor, const Value& field) const
{
    const DbCursor* c = m_cursors->get(cursor);
    return c ? c->fieldType(field) : 0;
}

int KelDb::Find(int cursor, const Value& fields, const Value& values, int startRow, int mode)
{
    Q_UNUSED(mode);
    DbCursor* c = m_cursors->get(cursor);
    // The last argument picks the plain search; FindBinary passes true and relies on the rows
    // being sorted.
    return c ? neverRaising(*m_engine, "Find", -1, [&] { return c->find(fields, values, startRow, false); })
             : -1;
}

int KelDb::FindBinary(int cursor, const Value& fields, const Value& values, int startRow, int mode)
{
    Q_UNUSED(mode);
    DbCursor* c = m_cursors->get(cursor);
    return c ? neverRaising(*m_engine, "FindBinary", -1,
                            [&] { return c->find(fields, values, startRow, true); })
             : -1;
}

int KelDb::Filter(int cursor, int fieldIndex, const QString& op, const Value& value, int options, bool flag)
{
    Q_UNUSED(options);
    Q_UNUSED(flag);
    const DbCursor* c = m_cursors->get(cursor);
    // The filtered rows form a cursor with its own number; the source stays open and is closed
    // separately.
    return c ? neverRaising(*m_engine, "Filter", 0,
                            [&] { return m_cursors->add(c->filter(fieldIndex, op, value)); })
             : 0;
}

int KelDb::Filter(int cursor, const QString& fieldName, const QString& op, const Value& value, int options,
                  bool flag)
{
    const DbCursor* c = m_cursors->get(cursor);
    return c ? Filter(cursor, c->fieldIndex(Value(fieldName)), op, value, options, flag) : 0;
}

int KelDb::Distinct(int cursor, const Value& fieldIndexes)
{
    const DbCursor* c = m_cursors->get(cursor);
    if (!c)
        return 0;
    const std::vector<int> fields = indexList(*c, fieldIndexes);
    // An empty list has two causes: no fields were asked for, which means all of them, or fields
    // were asked for and none was resolved, which fails instead of silently comparing whole rows.
    if (fields.empty() && !(fieldIndexes.isEmpty() || (fieldIndexes.isArray() && fieldIndexes.count() == 0)))
        return 0;
    return neverRaising(*m_engine, "Distinct", 0, [&] { return m_cursors->add(c->distinct(fields)); });
}

int KelDb::Copy(int cursor)
{
    const DbCursor* c = m_cursors->get(cursor);
    return c ? neverRaising(*m_engine, "Copy", 0, [&] { return m_cursors->add(c->copy()); }) : 0;
}

int KelDb::JoinOr(int cursorA, int cursorB, bool distinct)
{
    const DbCursor* a = m_cursors->get(cursorA);
    const DbCursor* b = m_cursors->get(cursorB);
    return a && b
               ? neverRaising(*m_engine, "JoinOr", 0, [&] { return m_cursors->add(a->joinOr(*b, distinct)); })
               : 0;
}

void KelDb::Fields(int cursor, const Value& fieldIndexes)
{
    DbCursor* c = m_cursors->get(cursor);
    if (!c)
        return;
    const std::vector<int> fields = c->fieldList(fieldIndexes);
    // A list that resolves to nothing leaves the cursor as it is.
    if (!fields.empty())
        neverRaising(*m_engine, "Fields", false, [&] {
            // The true is only there because neverRaising needs a result to return; the value is
            // not used.
            c->keepFields(fields);
            return true;
        });
}

void KelDb::SortFields(int cursor, const Value& fieldIndexes)
{
    DbCursor* c = m_cursors->get(cursor);
    if (!c)
        return;
    const std::vector<int> fields = c->fieldList(fieldIndexes);
    if (!fields.empty())
        neverRaising(*m_engine, "SortFields", false, [&] {
            // Reorders this cursor in place, unlike Filter or Distinct, so row numbers noted
            // earlier may point at other rows.
            c->sortFields(fields);
            return true;
        });
}

void KelDb::Close(int cursor)
{
    m_cursors->close(cursor);
}

bool KelDb::ExecuteSQL(const QString& statement)
{
    return neverRaising(*m_engine, "ExecuteSQL", false, [&] { return m_engine->execute(statement); });
}

qint64 KelDb::SQLRowsAffected() const
{
    return m_engine->rowsAffected();
}

Value KelDb::SQLErrorCodes() const
{
    // No errors gives an empty value, not an array of length 0, so callers test for that before
    // indexing.
    if (m_engine->errors().empty())
        return Value();
    ValueList codes;
    for (const DbError& e : m_engine->errors())
        codes.push_back(Value(e.code));
    return Value(codes);
}

Value KelDb::SQLErrorMessages() const
{
    if (m_engine->errors().empty())
        return Value();
    // Built in the same order as the codes, so text i belongs to code i as long as no call in
    // between changes the list.
    ValueList texts;
    for (const DbError& e : m_engine->errors())
        texts.push_back(Value(e.text));
    return Value(texts);
}

int KelDb::LastErrorCode() const
{
    // The newest entry is the last, which is also where neverRaising puts its own; 0 stands for no
    // error.
    return m_engine->errors().empty() ? 0 : m_engine->errors().back().code;
}

QString KelDb::LastErrorMessage() const
{
    return m_engine->errors().empty() ? QString() : m_engine->errors().back().text;
}

QString KelDb::SQLNextID(const QString& key)
{
    // Empty text is the failure result here, so callers check for it before using the id.
    return neverRaising(*m_engine, "SQLNextID", QString(), [&] { return m_engine->nextId(key); });
}

bool KelDb::BlobToFileSQL(const QString& statement, const QString& path, bool overwrite, bool append)
{
    return neverRaising(*m_engine, "BlobToFileSQL", false,
                        [&] { return m_engine->blobToFile(statement, path, overwrite, append); });
}

bool KelDb::FileToBlobSQL(const QString& statement, const QString& path, int mode)
{
    Q_UNUSED(mode);
    return neverRaising(*m_engine, "FileToBlobSQL", false,
                        [&] { return m_engine->fileToBlob(statement, path); });
}

QString KelDb::LoginName() const
{
    return m_engine->loginName();
}

FaultInjectingEngine& KelDb::faultSeam()
{
    // Wraps the engine in use rather than building a new one, so a connection already open stays.
    // Later calls, Connect included, pass the seam first and then the EngineSelector.
    if (!m_faultSeam) {
        auto seam = std::make_unique<FaultInjectingEngine>(std::move(m_engine));
        // The plain pointer is taken before ownership moves to m_engine, which keeps the seam
        // alive until this object goes.
        m_faultSeam = seam.get();
        m_engine = std::move(seam);
    }
    return *m_faultSeam;
}
