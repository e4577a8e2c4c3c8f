#pragma once

#include "platform/value/Value.h"

#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class KelDb;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class qel;

// The window the program opens first and its only top-level window: it reads config.ini and
// the command line, removes a left-over updater, keeps the program to its installation folder,
// logs the user in, keeps the program current against the published version and hands the
// connected database object to the workspace it hosts.
class QEL_Mgr : public QWidget
{
    Q_OBJECT

public:
    explicit QEL_Mgr(QWidget* parent = nullptr);
    ~QEL_Mgr() override;

    // The window-load steps. False when the program end was asked (outside the installation folder).
    bool Form_Load();

    // Forced deletion; false for a missing file (silently) and for any other failure (with a box).
    bool DeleteFile(const QString& path);

    // Words of a command line; element 0 is always empty, the words follow from element 1.
    static Value SplitCommandLine(const QString& text);
    // The value of the first word whose key (before the first "=") equals key exactly.
    static QString GetCommandValue(const Value& words, const QString& key);

    // The version check with the automatic update; true when the program may go on.
    bool CheckVersion();
    // Starts the program at path with a normal window, without waiting for it.
    void RunUpdater(const QString& path);

    // What starts a program; tests put a recorder in place.
    using ProgramStarter = std::function<bool(const QString& path)>;
    static void setProgramStarter(ProgramStarter starter);

    // The log-in, run by OK and by Enter in the password box.
    void bt_connect_Click();
    void Bt_exit_Click();

    // The caption before the log-in: program version, server and database.
    static QString baseCaption();

    KelDb* db() const { return m_db.get(); }
    // The server and the database the run connected to (empty before the log-in); the workspace
    // hands them on to the screens that connect again.
    QString connectedServer() const { return m_connectedServer; }
    QString connectedDatabase() const { return m_connectedDatabase; }
    qel* QEL1() const { return m_qel; }
    QGroupBox* Fr_user() const { return m_frame; }
    QLineEdit* usr() const { return m_usr; }
    QLineEdit* pwd() const { return m_pwd; }
    QRadioButton* lg(int index) const { return m_lg.at(std::size_t(index)); }
    QPushButton* Bt_exit() const { return m_exit; }
    QPushButton* bt_connect() const { return m_connect; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void readConfiguration();
    void applyCommandLine();
    void login();
    void failedLogin(const QString& cause);
    void handOver();
    void QEL1_LoggedOut();
    KelDb& database();
    QString chosenLanguage() const;

    std::unique_ptr<KelDb> m_db;
    QString m_connectedServer;
    QString m_connectedDatabase;
    qel* m_qel = nullptr;
    QGroupBox* m_frame = nullptr;
    QLineEdit* m_usr = nullptr;
    QLineEdit* m_pwd = nullptr;
    std::array<QRadioButton*, 3> m_lg{};
    QPushButton* m_exit = nullptr;
    QPushButton* m_connect = nullptr;
};
