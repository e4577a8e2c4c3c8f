#pragma once

#include "shared/Globals.h"
#include "shared/ScreenLock.h"

#include "platform/value/Value.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class KelDb;
class QLineEdit;
class QObject;
class QWidget;

// The database and interface helpers every shipment screen carries: named transactions, the
// reconnection of the shared connection, request wrappers, SQL literals, raising an error again,
// the fatal report, the screen lock, message texts and the enabling of controls. One object per
// screen; what differs between the screens is its Config, made by one of the presets below.
//
// The helpers work on the screen's own state: the shared KelDb object, the reconnect parameters
// (never a password: a reconnection asks the user for it through ReconnectPrompt), the held
// transaction name, the user code and the lock count.
class ScreenHelpers
{
public:
    // Requests of the screen: the shared wrappers (errors 666 to 669, never reconnecting), or the
    // sample editor's own, which reconnect after a lost connection and raise errors 1 to 5.
    enum class Requests
    {
        Shared,
        Reconnecting
    };
    // How an error is raised again: "Global::" + procedure, or the screen's name + "::" + procedure.
    enum class Chain
    {
        Global,
        Screen
    };
    // Which controls GetContainedControlsChain leaves out.
    enum class Contained
    {
        All,
        SkipPlacedOnScreen,
        SkipCustomerEditors
    };

    struct Config
    {
        // The name procedure texts and the transaction fatal box carry ("DC_Sample", "DCCost1").
        QString screenName;
        // The first word of the fatal report's log line and the log's application prefix.
        QString logName;
        Requests requests = Requests::Shared;
        Chain chain = Chain::Global;
        Contained contained = Contained::All;
    };

    static Config sampleList();
    static Config sampleEditor();
    static Config customerEditor();
    static Config costPanel();

    // Error numbers of the reconnecting wrappers.
    static constexpr int RequestFailed = 1;
    static constexpr int WrongRowCount = 2;
    static constexpr int ConstraintFailed = 3;
    static constexpr int WrongCountFlagged = 4;
    static constexpr int WrongCount = 5;
    // Reconnections tried per reconnect, and passes of reconnecting and running a request again.
    static constexpr int ConnectAttempts = 3;
    static constexpr int RetryPasses = 3;

    explicit ScreenHelpers(Config config);
    ~ScreenHelpers();
    ScreenHelpers(const ScreenHelpers&) = delete;
    ScreenHelpers& operator=(const ScreenHelpers&) = delete;

    const Config& config() const { return m_config; }

    // ---- State set by the screen's host ----------------------------------------------------------
    ::KelDb* KelDb() const { return m_db; }
    void setKelDb(::KelDb* db) { m_db = db; }
    // Kept for ReconnectSafe. The password is not kept: the user types it again when needed.
    void SetReconnectParams(const QString& as_Server, const QString& as_Db, const QString& as_User,
                            const QString& as_Password, const QString& as_App);
    QString ReconnectServer() const { return m_server; }
    QString ReconnectDatabase() const { return m_database; }
    QString ReconnectUser() const { return m_user; }
    QString ReconnectApplication() const { return m_application; }
    int U_Code() const { return m_userCode; }
    void setU_Code(int al_U_Code) { m_userCode = al_U_Code; }
    // The screen's window: locked by LockScreen, walked by GetContainedControlsChain.
    void setScreen(QWidget* screen);
    QWidget* screen() const { return m_screen; }
    // Called when a reconnection ends without a connection (the cost panel's ConnectFailed).
    void setConnectFailed(std::function<void()> report) { m_connectFailed = std::move(report); }

    // ---- Named transactions (ScreenHelpersTransactions.cpp) --------------------------------------
    // False only when a transaction is already held; any failure ends the program.
    bool BeginTran(const QString& as_Name);
    bool CommitTran(const QString& as_Name);
    bool RollbackTran(const QString& as_Name);
    QString TransactionName() const { return m_transaction; }
    // True while a screen holds a transaction on this connection.
    static bool TransactionOpenOn(const ::KelDb* db);

    // ---- Connection (ScreenHelpersConnection.cpp) ------------------------------------------------
    static bool IsLostConnection(const ::KelDb& db);
    // True only when the connection was lost and a new one was made. Never inside a transaction:
    // its work went with the lost connection, so nothing may run on as if it had not.
    bool ReconnectSafe();
    // Runs the load; after a lost connection reconnects and loads again, at most RetryPasses
    // times; a load that still fails shows the failure message.
    bool LoadGrid(const std::function<bool()>& load, const QString& failureMessage);

    // ---- Requests (ScreenHelpersRequests.cpp) ----------------------------------------------------
    // The cursor of the query, owned by the caller; an expected count of -1 means no test.
    int OpenSQLSafe(const QString& query, qint64 expectedRows = -1);
    void ExecuteSQLSafe(const QString& statement, qint64 expectedRows = -1, bool countFlag = false);
    // The element, or the whole number 0 for no array or an index outside its bounds.
    static Value SafeArrayItem(const Value& array, int index);
    QString Get_Q_Config(const QString& as_Key);
    QString GetDbError();

    // ---- Literals (ScreenHelpersLiterals.cpp) ----------------------------------------------------
    // As SQLString, but a width of 0 never cuts; Null counts as empty text. A value without a
    // text form raises.
    QString SqlStr(const Value& value, int maxLength, bool nullIfEmpty = false) const;
    QString SqlDate(const Value& value) const;
    QString SqlNum(const QString& text) const;

    // ---- Errors and reports (ScreenHelpersReports.cpp) -------------------------------------------
    // Raises the error being handled again, its source chained as the screen does. Only inside a
    // catch block.
    [[noreturn]] void RaiseError(const QString& procedure) const;
    // The top-level report of the error being handled: the log line, the box, the program's end.
    void ShowFatalError(const QString& procedure);
    // The stored text of the message in the language, else the default; the placeholders are
    // filled in either. Never raises: a failure shows its box and gives the default as it is.
    QString GetMsgTextEx(int msgNumber, const QString& languageCode, const QString& defaultText,
                         const Globals::Placeholders& pairs = {});

    // ---- Interface (ScreenHelpersInterface.cpp) --------------------------------------------------
    void LockScreen(bool ab_Lock) { m_lock.lock(ab_Lock); }
    ScreenLock& lock() { return m_lock; }
    void EnableControl(QObject* control, bool enabled) const;
    void SetEnabled(const QList<QObject*>& controls, bool enabled) const;
    // The controls inside the container, those of inner frames in place of the frames.
    QList<QObject*> GetContainedControlsChain(const QObject* container) const;
    void SetTextBoxFocus(QLineEdit* textBox) const;
    static void PointerBusy();
    static void PointerNormal();
    double Max(double a, double b) const;
    // The real quantity (the weight quantity when it is 0) with realFirst, else the larger of the
    // two; a box that holds no valid number counts as 0.
    double GetCurrentQty(const QString& weightText, const QString& realText, bool realFirst) const;

    // ---- The shipment list's procedures (ScreenHelpersList.cpp) ----------------------------------
    static QString RTrimInvisibleChars(const QString& as_str);
    void SetPrinterByName(const QString& deviceName) const;
    // The supported PDF printers, as the list reads them at set-up.
    void setSupportedPDFPrinters(const QStringList& names) { m_pdfPrinters = names; }
    bool IsSupportedPDFPrinter(const QString& deviceName) const;
    bool IsEmailValid(const QString& addresses) const;
    bool CheckLotusEmailFormat(const QString& address) const;
    bool CheckNormalEmailFormat(const QString& address) const;
    bool IsUserInConfigList(const QString& key);

private:
    ::KelDb& database() const;
    // Drops the connection, shows the fatal box of the member and ends the program.
    void transactionFatalExit(const QString& member);
    int openReconnecting(const QString& query, qint64 expectedRows);
    void executeReconnecting(const QString& statement, qint64 expectedRows, bool countFlag);
    void reportNotKept(const QStringList& names) const;

    Config m_config;
    ::KelDb* m_db = nullptr;
    QString m_server;
    QString m_database;
    QString m_user;
    QString m_application;
    int m_userCode = 0;
    QString m_transaction;
    QPointer<QWidget> m_screen;
    ScreenLock m_lock;
    std::function<void()> m_connectFailed;
    QStringList m_pdfPrinters;
};
