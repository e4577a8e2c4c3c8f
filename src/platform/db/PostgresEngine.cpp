/*
 * Runs statements on a PostgreSQL server through libpq's asynchronous calls and turns the answers
 * into rows, change counts and native error codes. Opening a session polls the connection into
 * being, then reads the catalog into the two column maps that are looked up by table and column.
 * One connection carries one command at a time, so a new command first passes readyForCommand,
 * which drains a read that is still streaming. Its results are then read to the end, except in a
 * block read, whose row source goes on using the connection. Waits for results go through
 * awaitResult, which closes a connection that stays silent too long.
 */
#include "platform/db/PostgresEngine.h"

#include "platform/db/DateText.h"
#include "platform/db/NativeCode.h"
#include "platform/db/PgRowSource.h"
#include "platform/db/PostgresDialect.h"
#include "platform/db/SqlTokenizer.h"
#include "platform/error/ScopeGuard.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QTimeZone>
#include <cerrno>
#include <future>
#include <limits>
#include <poll.h>
#include <thread>

namespace {

// How long a connection attempt waits for a server that does not answer.
constexpr int ConnectTimeoutMs = 15000;

// Takes the place of the library's default processor, which prints the server's notices and
// warnings to stderr.
void ignoreNotice(void*, const char*) {}

// A value's type as the server gives it to a literal of the value written in the statement: a
// whole number int4 (int8 beyond), a decimal numeric; text, dates and Null are left for the
// server to take from where they stand, as it does with a quoted literal.
Oid parameterType(const Value& v)
{
    // The numbers are the server's fixed type OIDs: 23 is int4, 20 int8, 1700 numeric, and 0
    // leaves the type open. So 2147483647 goes as int4 and 2147483648 as int8.
    switch (v.type()) {
    case Value::Type::Long: {
        const qint64 n = v.toLong();
        return n >= std::numeric_limits<qint32>::min() && n <= std::numeric_limits<qint32>::max() ? 23 : 20;
    }
    // Has to agree with parameterText, which writes a flag as the digit 1 or 0: columns declared
    // BIT are smallints on this server, not booleans.
    case Value::Type::Bool:
        return 23;
    case Value::Type::Double:
        return 1700;
    default:
        return 0;
    }
}

// The text form of a bound value; nullopt for Null.
std::optional<QByteArray> parameterText(const Value& v)
{
    // Empty and Array values count as Null here. runStatement asks this same function which
    // parameters are Null, so the statement's text and the bound values cannot disagree.
    switch (v.type()) {
    case Value::Type::Empty:
    case Value::Type::Null:
    case Value::Type::Array:
        return std::nullopt;
    case Value::Type::Bool:
        return QByteArray(v.toBool() ? "1" : "0");
    case Value::Type::Long:
        return QByteArray::number(v.toLong());
    case Value::Type::Double:
        // Seventeen significant digits are enough to read back the same double; 0.1 is sent as
        // 0.10000000000000001.
        return QByteArray::number(v.toDouble(), 'g', 17);
    case Value::Type::Date:
        return DateText::text(v.datePart(), v.timePart()).toUtf8();
    case Value::Type::String:
        return v.toString().toUtf8();
    }
    return std::nullopt;
}

// The parameters one command uses, in the order it numbers them, in the server library's form.
struct Parameters
{
    // Owns the bytes that values points into, so the object must live until the command has been
    // handed to the library.
    std::vector<std::optional<QByteArray>> texts;
    std::vector<const char*> values;
    std::vector<Oid> types;

    // Follows used, not the binding's own order: with a binding of a, b, c and used holding 2, 0,
    // $1 is c and $2 is a.
    Parameters(const std::vector<std::pair<QString, Value>>& binding, const std::vector<int>& used)
    {
        for (int index : used) {
            texts.push_back(parameterText(binding[size_t(index)].second));
            types.push_back(parameterType(binding[size_t(index)].second));
        }
        // A null pointer is how the library is told of Null. An empty string still gives a
        // pointer, to a zero byte, and so stays an empty string.
        for (const auto& text : texts)
            values.push_back(text ? text->constData() : nullptr);
    }
    int count() const { return int(values.size()); }
    const char* const* data() const { return values.empty() ? nullptr : values.data(); }
    const Oid* typeData() const { return types.empty() ? nullptr : types.data(); }
};

// The SQLSTATE and text of a failed connection attempt, from the library's verbose message
// ("... failed: FATAL:  28P01:  password authentication failed for user ...").
DbError connectFailure(const QString& message)
{
    // The second group runs across line ends, and the first line is cut from it below, since a
    // verbose message goes on with lines of detail and source location. A message without an
    // SQLSTATE, such as a refused network connection, does not match and counts as a lost
    // connection with its whole text.
    static const QRegularExpression fatal(QStringLiteral("(?:FATAL|ERROR):\\s+([0-9A-Z]{5}):\\s*(.*)"),
                                          QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = fatal.match(message);
    if (m.hasMatch())
        return {PostgresDialect::nativeCode(m.captured(1)),
                m.captured(2).section(QLatin1Char('\n'), 0, 0).trimmed()};
    return {NativeCode::ConnectionLost, message.trimmed()};
}

// Waits for the one direction the connection attempt asked for. The socket is fetched anew at each
// call because the library may change it during the attempt, for instance when it goes on to the
// host's next address.
bool waitFor(PGconn* conn, PostgresPollingStatusType status, const QDeadlineTimer& deadline)
{
    pollfd fd{PQsocket(conn), short(status == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
    if (fd.fd < 0)
        return false;
    // Zero means the deadline has passed. A negative value stands for a deadline without end and
    // is cut to the connection time-out.
    const qint64 left = deadline.remainingTime();
    return left != 0 && ::poll(&fd, 1, int(left < 0 ? ConnectTimeoutMs : left)) > 0;
}

} // namespace

PostgresEngine::PostgresEngine() = default;

// Disconnecting here, not in the base destructor, lets virtual calls made on the way still reach
// this class's overrides.
PostgresEngine::~PostgresEngine()
{
    disconnect();
}

// Table 0 is the library's answer for a result column that does not come straight from a table,
// such as an expression, so it can never be a flag.
bool PostgresEngine::isFlagColumn(unsigned table, int column) const
{
    return table != 0 && m_flagColumns.count({table, column}) > 0;
}

QString PostgresEngine::declaredName(unsigned table, int column) const
{
    const auto found = m_declaredNames.find({table, column});
    return found == m_declaredNames.end() ? QString() : found->second;
}

// The connection's last message serves as the fallback text. After a reset there is no connection
// to ask, hence the fixed text.
DbError PostgresEngine::failureOf(const PGresult* result) const
{
    return PostgresDialect::failureOf(result, m_conn ? QString::fromUtf8(PQerrorMessage(m_conn.get()))
                                                     : QStringLiteral("Not connected to the server."));
}

// A bad server name or a blank database name is refused before the network is touched. Then come
// the connection attempt, the switch to non-blocking mode and the session's own queries, in that
// order, since query() relies on a finished connection.
bool PostgresEngine::openSession(const QString& server, const QString& database, const QString& user,
                                 const QString& password, const QString& application, QString* login)
{
    QString why;
    const std::optional<PostgresDialect::Address> address = PostgresDialect::parseServerName(server, &why);
    if (!address) {
        fail(NativeCode::ConnectionLost, why);
        return false;
    }
    if (database.trimmed().isEmpty()) {
        fail(NativeCode::DatabaseMissing, QStringLiteral("Cannot open database \"\": no database is named."));
        return false;
    }
    // These arrays are named because the values list below keeps only pointers to their bytes;
    // temporaries would be gone before the call.
    const QByteArray host = address->host.toUtf8();
    const QByteArray port = QByteArray::number(address->port);
    const QByteArray name = database.toUtf8();
    const QByteArray role = user.toUtf8();
    const QByteArray app = application.isEmpty() ? QByteArrayLiteral("kel") : application.toUtf8();
    // The session's dates are the local ones, as getdate() is on the embedded engine.
    const QByteArray zone = QTimeZone::systemTimeZoneId();
    // A zone such as Europe/Paris gives "-c TimeZone=Europe/Paris". With no zone known the option
    // is empty and the server's own setting holds.
    const QByteArray options = zone.isEmpty() ? QByteArray() : QByteArrayLiteral("-c TimeZone=") + zone;
    QByteArray secret = password.toUtf8();
    // Not const above, so that it can be overwritten in place. The guard does this on each return
    // below, the failed ones included.
    const ScopeGuard wipe([&] { std::fill(secret.begin(), secret.end(), '\0'); });
    // Keys and values are matched by position and both end in a null pointer, so an entry must be
    // added to both at the same place.
    const char* keys[] = {
        "host",    "port", "dbname", "user", "password", "application_name", "client_encoding",
        "options", nullptr};
    const char* values[] = {host.constData(), port.constData(),    name.constData(),
                            role.constData(), secret.constData(),  app.constData(),
                            "UTF8",           options.constData(), nullptr};
    // The final 0 has the database name taken literally; with expansion on, a name containing "="
    // would be read as a whole connection string.
    m_conn.reset(PQconnectStartParams(keys, values, 0));
    if (!m_conn) {
        fail(NativeCode::ConnectionLost, QStringLiteral("The server library cannot start a connection."));
        return false;
    }
    PQsetNoticeProcessor(m_conn.get(), ignoreNotice, nullptr);
    // Verbose messages carry the SQLSTATE of a refused login or an unknown database.
    PQsetErrorVerbosity(m_conn.get(), PQERRORS_VERBOSE);
    // One deadline covers the whole attempt, however many steps the handshake takes.
    const QDeadlineTimer deadline(ConnectTimeoutMs);
    // The library wants the first wait to be for writing, as if an earlier poll had asked for it.
    PostgresPollingStatusType status = PGRES_POLLING_WRITING;
    while (status != PGRES_POLLING_OK && status != PGRES_POLLING_FAILED) {
        if (!waitFor(m_conn.get(), status, deadline)) {
            fail(NativeCode::ConnectionLost, QStringLiteral("The server %1 did not answer within %2 seconds.")
                                                 .arg(server)
                                                 .arg(ConnectTimeoutMs / 1000));
            return false;
        }
        status = PQconnectPoll(m_conn.get());
    }
    if (PQstatus(m_conn.get()) != CONNECTION_OK) {
        // The server asked for a password and none was given: a refused login, as a wrong one is.
        if (PQconnectionNeedsPassword(m_conn.get())) {
            fail(NativeCode::LoginFailed,
                 QStringLiteral("Login failed for user '%1': no password was given.").arg(user));
            return false;
        }
        const DbError e = connectFailure(QString::fromUtf8(PQerrorMessage(m_conn.get())));
        fail(e.code, e.text);
        return false;
    }
    // Later failures arrive as results, which hold the SQLSTATE in a field of its own, so the
    // longer messages are no longer needed.
    PQsetErrorVerbosity(m_conn.get(), PQERRORS_DEFAULT);
    // Nothing blocks from here on: every wait is awaitResult's, bounded by the request time-out.
    if (PQsetnonblocking(m_conn.get(), 1) != 0) {
        recordFailure(nullptr);
        return false;
    }

    // The server is asked who logged in because an empty user lets the library choose a default
    // role.
    const PgResult who = query("SELECT session_user");
    if (!who)
        return false;
    *login = QString::fromUtf8(PQgetvalue(who.get(), 0, 0));
    // The table and column of a catalog row that begins with them.
    auto columnOf = [](const PGresult* result, int row) {
        // Table OIDs are unsigned 32-bit numbers, so values above 2147483647 need the unsigned
        // conversion.
        return std::pair<unsigned, int>(unsigned(std::strtoul(PQgetvalue(result, row, 0), nullptr, 10)),
                                        int(std::strtol(PQgetvalue(result, row, 1), nullptr, 10)));
    };
    // Columns declared BIT are smallints of the domain kel_bit: they read back as flags.
    const PgResult flags = query("SELECT a.attrelid, a.attnum FROM pg_attribute a JOIN pg_type t ON "
                                 "t.oid = a.atttypid WHERE t.typname = 'kel_bit' AND NOT a.attisdropped");
    if (!flags)
        return false;
    m_flagColumns.clear();
    for (int r = 0; r < PQntuples(flags.get()); ++r)
        m_flagColumns.insert(columnOf(flags.get(), r));
    // The builder notes each column's own spelling where the server folds it to lower case.
    const PgResult spellings = query("SELECT objoid, objsubid, description FROM pg_description WHERE "
                                     "classoid = 'pg_class'::regclass AND objsubid > 0 AND "
                                     "description LIKE 'kel:%'");
    if (!spellings)
        return false;
    // Emptied before filling, so that nothing remains from another database, where the same OIDs
    // mean other tables. Cutting four characters removes the "kel:" mark: "kel:OrderNo" is kept as
    // OrderNo.
    m_declaredNames.clear();
    for (int r = 0; r < PQntuples(spellings.get()); ++r)
        m_declaredNames[columnOf(spellings.get(), r)] =
            QString::fromUtf8(PQgetvalue(spellings.get(), r, 2)).mid(4);
    return true;
}

bool PostgresEngine::awaitResult()
{
    PGconn* conn = m_conn.get();
    if (!conn)
        return false;
    for (;;) {
        // PQflush gives 1 while bytes remain unsent, 0 when all are gone and -1 on failure. Once
        // all is sent and the library is not busy, PQgetResult will not block.
        const int unsent = PQflush(conn);
        // A failure to send or to read shows in the result the library then gives.
        if (unsent < 0 || (unsent == 0 && !PQisBusy(conn)))
            return true;
        // Reading is watched even while sending: a server whose own output nobody takes may stop
        // reading, and both sides would then wait for each other.
        pollfd fd{PQsocket(conn), short(POLLIN | (unsent > 0 ? POLLOUT : 0)), 0};
        if (fd.fd < 0)
            return true;
        // The time-out starts again at each turn, so it limits silence and not the length of an
        // answer; a long result that keeps arriving is never cut off.
        const int ready = ::poll(&fd, 1, requestTimeout());
        if (ready < 0 && errno == EINTR)
            continue;
        // Closed because a late answer to this command could otherwise be taken for the answer to
        // the next one.
        if (ready <= 0) {
            m_conn.reset();
            return false;
        }
        // An error or hang-up is also passed to PQconsumeInput, which lets the library notice the
        // broken link and report it in the next result.
        if ((fd.revents & (POLLIN | POLLERR | POLLHUP)) && !PQconsumeInput(conn))
            return true;
    }
}

DbError PostgresEngine::silence() const
{
    // Dividing by 1000.0 keeps fractions: 1500 milliseconds read as 1.5 seconds.
    return {NativeCode::ConnectionLost,
            QStringLiteral("The server did not answer for %1 seconds: the connection is taken as lost.")
                .arg(requestTimeout() / 1000.0)};
}

// For callers that got false from awaitResult or dropResults. The connection and its message are
// gone by then, so the text has to come from silence().
void PostgresEngine::loseSilentConnection()
{
    const DbError e = silence();
    fail(e.code, e.text);
    m_conn.reset();
    connectionLost();
}

bool PostgresEngine::dropResults()
{
    while (m_conn) {
        if (!awaitResult())
            return false;
        // Only the null result marks the end of a command; until it has been read, the library
        // refuses to send another.
        PGresult* rest = PQgetResult(m_conn.get());
        if (!rest)
            return true;
        PQclear(rest);
    }
    return false;
}

void PostgresEngine::cancelCommand()
{
    // The cancel object holds its own copy of what the request needs, so another thread can use it
    // apart from the connection. The request only asks: the results of the command must still be
    // read afterwards.
    PGcancel* cancel = m_conn ? PQgetCancel(m_conn.get()) : nullptr;
    if (!cancel)
        return;
    // The library's cancel request waits for the server without a bound, so it runs beside us.
    auto sent = std::make_shared<std::promise<void>>();
    // A future taken from a promise does not wait in its destructor, so this method can return
    // while the request is still under way.
    std::future<void> done = sent->get_future();
    // Captures nothing of the engine. The request frees the cancel object itself and shares the
    // promise, so it may outlive this call and even the engine.
    auto request = [cancel, sent] {
        char message[256];
        PQcancel(cancel, message, sizeof message);
        PQfreeCancel(cancel);
        sent->set_value();
    };
    // When no thread can be started the request runs right here, without the bound, and the wait
    // below then finds it done.
    try {
        std::thread(request).detach();
    } catch (const std::system_error&) {
        request();
    }
    // A cancel still on its way could stop a later command: without it taken, the connection goes.
    if (done.wait_for(std::chrono::milliseconds(requestTimeout())) != std::future_status::ready)
        m_conn.reset();
}

PgResult PostgresEngine::roundTrip(const std::function<int(PGconn*)>& send)
{
    if (!send(m_conn.get())) {
        recordFailure(nullptr);
        return nullptr;
    }
    PgResult answer;
    for (;;) {
        if (!awaitResult()) {
            loseSilentConnection();
            return nullptr;
        }
        PgResult next(PQgetResult(m_conn.get()));
        if (!next)
            break;
        // The first result is kept unless a failure follows: of success, success, failure, the
        // failure is returned. The others are freed, but each must be read to leave the connection
        // ready.
        if (!answer || PQresultStatus(next.get()) == PGRES_FATAL_ERROR)
            answer = std::move(next);
    }
    if (!answer)
        recordFailure(nullptr);
    return answer;
}

// Does not call readyForCommand, so it may only be used while nothing streams, as in openSession.
// Success without a row set counts as a failure too.
PgResult PostgresEngine::query(const char* sql)
{
    PgResult result = roundTrip([&](PGconn* conn) { return PQsendQuery(conn, sql); });
    if (!result)
        return nullptr;
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK) {
        recordFailure(result.get());
        return nullptr;
    }
    return result;
}

void PostgresEngine::closeSession()
{
    // Forgotten without draining, since the connection it reads from is closed next. The maps go
    // as well because their OIDs hold for this database only.
    m_streaming = nullptr;
    m_conn.reset();
    m_flagColumns.clear();
    m_declaredNames.clear();
}

void PostgresEngine::streamEnded(PgRowSource* rows)
{
    // A row source that ends late must not clear the pointer when a newer one is already
    // streaming.
    if (m_streaming == rows)
        m_streaming = nullptr;
}

void PostgresEngine::finishStream()
{
    if (m_streaming)
        m_streaming->drain();
    // Cleared whether or not the drained source has reported through streamEnded.
    m_streaming = nullptr;
}

void PostgresEngine::recordFailure(const PGresult* result)
{
    // The failure is read before connectionLost is called, while the connection can still supply
    // its message.
    const DbError e = failureOf(result);
    fail(e.code, e.text);
    if (m_conn && PQstatus(m_conn.get()) == CONNECTION_BAD)
        connectionLost();
}

bool PostgresEngine::transactionEnded() const
{
    // A transaction the server has aborted is not idle: it counts as open until it is rolled back.
    return !m_conn || PQtransactionStatus(m_conn.get()) == PQTRANS_IDLE;
}

bool PostgresEngine::readyForCommand()
{
    if (!m_conn) {
        fail(NativeCode::ConnectionLost, QStringLiteral("Not connected to the server."));
        return false;
    }
    finishStream();
    return true;
}

bool PostgresEngine::exec(const QByteArray& sql, QByteArray* status)
{
    if (!readyForCommand())
        return false;
    // Only a plain command result passes below, so a statement that returns rows is reported as
    // failed.
    PgResult result = roundTrip([&](PGconn* conn) { return PQsendQuery(conn, sql.constData()); });
    if (!result)
        return false;
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) {
        recordFailure(result.get());
        return false;
    }
    if (status)
        *status = PQcmdStatus(result.get());
    return true;
}

// The savepoint name is put into the text unquoted, because a parameter cannot stand for a name;
// it must be a plain identifier. Begin, Commit and Rollback ignore it.
bool PostgresEngine::runStep(Step step, const char* savepoint)
{
    switch (step) {
    case Step::Begin:
        return exec("BEGIN");
    case Step::Commit: {
        // The server reports success in both cases, so only the command tag tells a commit from a
        // rollback.
        QByteArray status;
        if (!exec("COMMIT", &status))
            return false;
        // A transaction the server had aborted ends in a rollback, whatever was asked.
        if (status == "ROLLBACK") {
            fail(NativeCode::OtherFailure, QStringLiteral("The transaction was rolled back by the server."));
            return false;
        }
        return true;
    }
    case Step::Rollback:
        return exec("ROLLBACK");
    case Step::Savepoint:
        return exec(QByteArrayLiteral("SAVEPOINT ") + savepoint);
    case Step::Release:
        return exec(QByteArrayLiteral("RELEASE SAVEPOINT ") + savepoint);
    case Step::RollbackTo:
        return exec(QByteArrayLiteral("ROLLBACK TO SAVEPOINT ") + savepoint);
    }
    return false;
}

void PostgresEngine::noteCount(const PGresult* result)
{
    // The tag reads like "UPDATE 3" or "INSERT 0 1", and PQcmdTuples takes the last number from
    // it. A "SELECT 5" matches none of the words and leaves the count as it was.
    const char* command = PQcmdStatus(const_cast<PGresult*>(result));
    for (const char* write : {"INSERT", "UPDATE", "DELETE", "MERGE"}) {
        if (qstrncmp(command, write, qstrlen(write)) == 0) {
            noteChanges(QByteArray(PQcmdTuples(const_cast<PGresult*>(result))).toLongLong());
            return;
        }
    }
}

// Rows::Blocks streams the rows from the connection; the other modes read the whole answer first.
// Without a row set, or with Rows::Discard, true is returned and result is left untouched.
bool PostgresEngine::runStatement(const QString& sql, const Binding& binding, Rows rows,
                                  std::unique_ptr<EngineRows>* result)
{
    if (!readyForCommand())
        return false;
    QStringList names;
    std::vector<bool> nulls;
    // Both lists keep the binding's order, as the indexes in used refer to it.
    for (const auto& [name, value] : binding) {
        names << name;
        nulls.push_back(!parameterText(value));
    }
    // Tokenized once: for the server's form and for the spelling of the field names.
    const SqlTokens tokens = SqlTokenizer::tokenize(sql);
    QString why;
    std::vector<int> used;
    const std::optional<QString> text =
        PostgresDialect::statementText(tokens, names, false, &why, &used, &nulls);
    if (!text) {
        fail(NativeCode::UndeclaredVariable, why);
        return false;
    }
    const QByteArray command = text->toUtf8();
    const Parameters parameters(binding, used);
    // Single-row mode can only be chosen between sending the command and taking its first result,
    // so the two calls stay together.
    if (rows == Rows::Blocks) {
        if (!PQsendQueryParams(m_conn.get(), command.constData(), parameters.count(), parameters.typeData(),
                               parameters.data(), nullptr, nullptr, 0) ||
            !PQsetSingleRowMode(m_conn.get())) {
            recordFailure(nullptr);
            return false;
        }
        if (!awaitResult()) {
            loseSilentConnection();
            return false;
        }
        PgResult first(PQgetResult(m_conn.get()));
        const ExecStatusType status = first ? PQresultStatus(first.get()) : PGRES_FATAL_ERROR;
        if (status == PGRES_SINGLE_TUPLE || status == PGRES_TUPLES_OK) {
            noteCount(first.get());
            auto source = std::make_unique<PgRowSource>(this, std::move(first), true, tokens);
            // A single tuple means more is still to be read, so the source is remembered for the
            // next command to drain. The caller owns it; this pointer is only borrowed. TUPLES_OK
            // at this point is a set without rows.
            if (status == PGRES_SINGLE_TUPLE)
                m_streaming = source.get();
            *result = std::move(source);
            return true;
        }
        // The rest is read before first is judged. first is independent of the connection, so its
        // error can still be recorded.
        if (!dropResults()) {
            loseSilentConnection();
            return false;
        }
        if (status == PGRES_COMMAND_OK) {
            noteCount(first.get());
            return true;
        }
        recordFailure(first.get());
        return false;
    }
    PgResult answer = roundTrip([&](PGconn* conn) {
        return PQsendQueryParams(conn, command.constData(), parameters.count(), parameters.typeData(),
                                 parameters.data(), nullptr, nullptr, 0);
    });
    if (!answer)
        return false;
    const ExecStatusType status = PQresultStatus(answer.get());
    if (status == PGRES_TUPLES_OK) {
        // A write with a RETURNING clause comes back as rows and still has a count to note.
        noteCount(answer.get());
        if (rows != Rows::Discard)
            *result = std::make_unique<PgRowSource>(this, std::move(answer), false, tokens);
        return true;
    }
    if (status == PGRES_COMMAND_OK) {
        noteCount(answer.get());
        return true;
    }
    recordFailure(answer.get());
    return false;
}

// Takes the first column of the first row. No row, or a Null there, is a success with found false
// and bytes unchanged. The statement can have no parameters, so a @name in it fails.
bool PostgresEngine::readBlob(const QString& sql, QByteArray* bytes, bool* found)
{
    if (!readyForCommand())
        return false;
    QString why;
    const std::optional<QString> text = PostgresDialect::statementText(sql, {}, false, &why);
    if (!text) {
        fail(NativeCode::UndeclaredVariable, why);
        return false;
    }
    // The bytes come in the binary form, as they are.
    const QByteArray command = text->toUtf8();
    PgResult answer = roundTrip([&](PGconn* conn) {
        return PQsendQueryParams(conn, command.constData(), 0, nullptr, nullptr, nullptr, nullptr, 1);
    });
    if (!answer)
        return false;
    if (PQresultStatus(answer.get()) != PGRES_TUPLES_OK) {
        recordFailure(answer.get());
        return false;
    }
    *found = PQntuples(answer.get()) > 0 && PQnfields(answer.get()) > 0 && !PQgetisnull(answer.get(), 0, 0);
    // The length is given explicitly because the content may hold zero bytes.
    if (*found)
        *bytes = QByteArray(PQgetvalue(answer.get(), 0, 0), PQgetlength(answer.get(), 0, 0));
    return true;
}

bool PostgresEngine::storeBlob(const QString& sql, const QByteArray& bytes)
{
    if (!readyForCommand())
        return false;
    const SqlTokens tokens = SqlTokenizer::tokenize(sql);
    // Counted because every "?" would become the same $1. One inside a quoted string is part of
    // the string's token and does not count.
    int marks = 0;
    for (const SqlToken& t : tokens)
        marks += t.isSymbol("?") ? 1 : 0;
    QString why;
    const std::optional<QString> text = PostgresDialect::statementText(tokens, {}, true, &why);
    if (marks != 1 || !text) {
        fail(NativeCode::SyntaxError,
             QStringLiteral("The statement that stores a file must hold exactly one \"?\"."));
        return false;
    }
    const Oid type = 17; // bytea
    // The addresses of these single variables serve as arrays of one element. Format 1 sends the
    // bytes unescaped, with the length given apart, and an empty array is stored as empty, not as
    // Null.
    const char* value = bytes.constData();
    const int length = int(bytes.size());
    const int format = 1;
    const QByteArray command = text->toUtf8();
    PgResult answer = roundTrip([&](PGconn* conn) {
        return PQsendQueryParams(conn, command.constData(), 1, &type, &value, &length, &format, 0);
    });
    if (!answer)
        return false;
    if (PQresultStatus(answer.get()) != PGRES_COMMAND_OK && PQresultStatus(answer.get()) != PGRES_TUPLES_OK) {
        recordFailure(answer.get());
        return false;
    }
    noteCount(answer.get());
    return true;
}
