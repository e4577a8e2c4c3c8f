#include "workspace/qel.h"

#include "platform/db/KelDb.h"
#include "platform/error/KelError.h"
#include "platform/ui/ControlType.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/ProgramFacts.h"
#include "platform/ui/Twips.h"

#include <QLabel>
#include <QPushButton>

namespace {
const QString LogOutLine = QStringLiteral("Samples Program Log out, User was");

QString quoted(const QString& text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return doubled;
}
} // namespace

qel::qel(QWidget* parent) : QWidget(parent)
{
    ControlType::setTypeName(this, QStringLiteral("qel"));
    m_welcome = new QLabel(this);
    m_welcome->setObjectName(QStringLiteral("lbl_workspace"));
    Twips::place(m_welcome, 120, 120, 9000, 375);
    m_quit = new QPushButton(QStringLiteral("Log out"), this);
    m_quit->setObjectName(QStringLiteral("quit"));
    Twips::place(m_quit, 12000, 60, 1500, 495);
    connect(m_quit, &QPushButton::clicked, this, &qel::quit_Click);
}

qel::~qel() = default;

void qel::setUse_by_QEL(const Value& av_Use)
{
    mb_UseByQel = av_Use.toBool();
}

bool qel::Load_Q_Com()
{
    mb_LoggedOut = false;
    try {
        ml_CompletedCount = 0;
        const QString version = ProgramFacts::versionText();
        if (mb_UseByQel) {
            LogError(QStringLiteral("Samples Program Version QEL started by ") + ms_UserInfo +
                         QStringLiteral(" Version: ") + version,
                     false, false);
            ms_QelName.clear();
            const QString users = Get_Q_Config(QStringLiteral("EXT_SMP_USERS"));
            if (mb_LoggedOut)
                return false;
            if (!users.isEmpty()) {
                const QStringList entries = users.split(QStringLiteral("\u00AE\u00A9"));
                for (const QString& entry : entries) {
                    const QStringList fields = entry.split(QStringLiteral("\u00AE"));
                    // An empty entry or one without its key is a fault of the configuration row.
                    if (entry.isEmpty())
                        throw KelError::runtime(KelErrors::SubscriptOutOfRange);
                    if (fields.at(0).toUpper() == ms_UserInfo.toUpper()) {
                        if (fields.size() < 2)
                            throw KelError::runtime(KelErrors::SubscriptOutOfRange);
                        ms_QelName = Get_Q_Config(fields.at(1));
                        if (mb_LoggedOut)
                            return false;
                        break;
                    }
                }
            }
            if (ms_QelName.isEmpty()) {
                ms_QelName = Get_Q_Config(QStringLiteral("QELCODE"));
                if (mb_LoggedOut)
                    return false;
            }
        } else {
            LogError(QStringLiteral("Samples Program started at Quarnel by ") + ms_UserInfo +
                         QStringLiteral(" Version: ") + version,
                     false, false);
            ms_QelName = ms_UserInfo;
        }
        m_welcome->setText(ms_QelName);
        return true;
    } catch (const KelError& error) {
        MousePointer::mouseOn();
        LogError(QStringLiteral("Unexpected Error %1 %2 occured in function load_Q_com")
                     .arg(error.number())
                     .arg(error.description()),
                 true, true);
    } catch (const std::exception& error) {
        MousePointer::mouseOn();
        LogError(QStringLiteral("Unexpected Error %1 %2 occured in function load_Q_com")
                     .arg(KelErrors::ApplicationError)
                     .arg(QString::fromLocal8Bit(error.what())),
                 true, true);
    }
    return false;
}

QString qel::Get_Q_Config(const QString& as_Key)
{
    const QString statement = QStringLiteral("select cfg_value from Q_config where cfg_Key ='") +
                              quoted(as_Key.toUpper()) + QLatin1Char('\'');
    const int cursor = m_db ? m_db->OpenSQL(statement) : 0;
    if (cursor <= 0) {
        LogError(QStringLiteral("Error executing ") + statement +
                     (m_db ? QString::number(m_db->LastErrorCode()) + QStringLiteral("  ") +
                                 m_db->LastErrorMessage()
                           : QString()),
                 true, true);
        return {};
    }
    const int rows = m_db->RowCount(cursor);
    if (rows != 1) {
        m_db->Close(cursor);
        LogError(QStringLiteral("Executing ") + statement + QStringLiteral(" returned ") +
                     QString::number(rows) + QStringLiteral(" record(s) while one was expected"),
                 true, true);
        return {};
    }
    const QString value = m_db->GetFields(cursor, Value(0)).toString();
    m_db->Close(cursor);
    return value;
}

void qel::LogError(const QString& as_Text, bool ab_LogOut, bool ab_Show)
{
    const MousePointer::Kind pointer = MousePointer::current();
    MousePointer::mouseOn();
    const bool isLogOutLine = as_Text.startsWith(LogOutLine, Qt::CaseInsensitive);
    // The workspace log table comes with the workspace's own tables; until then its lines are
    // not written anywhere.
    if (ab_Show && !isLogOutLine)
        MessageBox::show(QStringLiteral("Following error occured: ") + as_Text);
    if (ab_LogOut)
        LogOut();
    MousePointer::set(pointer);
}

void qel::LogOut()
{
    mb_LoggedOut = true;
    LogError(LogOutLine + ms_QelName + QLatin1Char(' ') + QString::number(ml_CompletedCount) +
                 QStringLiteral(" action(s) completed"),
             false, false);
    emit LoggedOut();
}

void qel::quit_Click()
{
    LogOut();
}
