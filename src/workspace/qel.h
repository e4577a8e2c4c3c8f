#pragma once

#include "platform/value/Value.h"

#include <QString>
#include <QWidget>

class KelDb;
class QLabel;
class QPushButton;

// The main workspace, hosted by the start-up window after a successful log-in. The host sets
// DB, Language, Use_by_QEL and user_info, calls Load_Q_Com once and reads QEL_NANME.
// The workspace ends the run through LoggedOut, which the host answers by ending the program.
class qel : public QWidget
{
    Q_OBJECT

public:
    explicit qel(QWidget* parent = nullptr);
    ~qel() override;

    void setDB(KelDb* ao_db) { m_db = ao_db; }
    KelDb* DB() const { return m_db; }

    void setLanguage(const QString& as_Language) { ms_Language = as_Language; }
    QString Language() const { return ms_Language; }

    // A text ("True", "False" or a number) or a flag; a text that does not convert raises.
    void setUse_by_QEL(const Value& av_Use);
    bool Use_by_QEL() const { return mb_UseByQel; }

    void setUser_info(const QString& as_User) { ms_UserInfo = as_User; }
    QString user_info() const { return ms_UserInfo; }

    // One-time set-up; an unexpected error inside is logged, shown and followed by the log-out.
    bool Load_Q_Com();

    // The effective user name (empty before Load_Q_Com).
    QString QEL_NANME() const { return ms_QelName; }

    QPushButton* quit() const { return m_quit; }

signals:
    void LoggedOut();

private:
    QString Get_Q_Config(const QString& as_Key);
    void LogError(const QString& as_Text, bool ab_LogOut, bool ab_Show);
    void LogOut();
    void quit_Click();

    KelDb* m_db = nullptr;
    QString ms_Language;
    bool mb_UseByQel = false;
    QString ms_UserInfo;
    QString ms_QelName;
    int ml_CompletedCount = 0;
    // A failed configuration read ends the set-up through the log-out.
    bool mb_LoggedOut = false;

    QLabel* m_welcome = nullptr;
    QPushButton* m_quit = nullptr;
};
