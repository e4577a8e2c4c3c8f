// The customer-shipment editor's order look-up as the user drives it: an order number typed, the
// button pressed, a delivery chosen from the list, against an order-data service on this machine.

#include "DCCustomerFixture.h"
#include "TestHttpServer.h"
#include "platform/db/FaultInjectingEngine.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <optional>
#include <sys/stat.h>

namespace {

std::string s(const QString& text)
{
    return text.toStdString();
}

std::string joined(const QStringList& list)
{
    return list.join(QLatin1Char('|')).toStdString();
}

QByteArray xmlReply(const QByteArray& body, const QByteArray& type = "text/xml")
{
    return TestHttpServer::reply("HTTP/1.1 200 OK", {"Content-Type: " + type}, body);
}

// One delivery row of a reply, with the sold-to customer the order system gives for it.
QByteArray inforow(const QByteArray& delivery, const QByteArray& item, const QByteArray& shipment,
                   const QByteArray& name, const QByteArray& postCode, const QByteArray& city,
                   const QByteArray& country)
{
    return "<inforow><DELIV_NUMB>" + delivery + "</DELIV_NUMB><DELIV_ITEM>" + item +
           "</DELIV_ITEM><VTTP><row><TKNUM>" + shipment + "</TKNUM></row></VTTP><KUNNR_KNA1><row><NAME1>" +
           name + "</NAME1><PSTLZ>" + postCode + "</PSTLZ><ORT01>" + city + "</ORT01><LAND1>" + country +
           "</LAND1></row></KUNNR_KNA1></inforow>";
}

QByteArray partner(const QByteArray& function, const QByteArray& name, const QByteArray& postCode,
                   const QByteArray& city, const QByteArray& country)
{
    return "<VBPA><row><PARVW>" + function + "</PARVW><ADRNR><row><NAME1>" + name + "</NAME1><POST_CODE1>" +
           postCode + "</POST_CODE1><CITY1>" + city + "</CITY1><COUNTRY>" + country +
           "</COUNTRY></row></ADRNR></row></VBPA>";
}

// Three delivery rows, the second not listed (delivery number 0); the last one is filled in.
const QByteArray ThreeRows =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><DataSet>" +
    inforow("0080001111", "000010", "0001000001", "Brasserie Leroux", "1000", "Bruxelles", "BE") +
    inforow("0", "000020", "0001000002", "Skipped", "9999", "Nowhere", "BE") +
    inforow("0080003333", "000030", "0001000003", "Antwerp Foods", "2600", "Berchem", "be") + "</DataSet>";

// The first partner is the sold-to one; the ship-to partner's address goes into the fields.
const QByteArray WithShipTo =
    "<DataSet>" + inforow("0080004444", "000010", "0001000004", "Sold To", "1000", "Bruxelles", "BE") +
    "<VBPA><row><PARVW>AG</PARVW><ADRNR><row><NAME1>Order Party</NAME1></row></ADRNR></row>"
    "<row><PARVW>WE</PARVW><ADRNR><row><NAME1>Depot Lille</NAME1><POST_CODE1>59000</"
    "POST_CODE1><CITY1>Lille</CITY1><COUNTRY>FR</COUNTRY></row></ADRNR></row></VBPA>"
    "</DataSet>";

// Sets an environment variable for one test.
class EnvironmentValue
{
public:
    EnvironmentValue(const char* name, const QByteArray& value) : m_name(name)
    {
        if (qEnvironmentVariableIsSet(name))
            m_before = qgetenv(name);
        qputenv(name, value);
    }
    ~EnvironmentValue()
    {
        if (m_before)
            qputenv(m_name, *m_before);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<QByteArray> m_before;
};

// The editor of a new Brissonac shipment with carrier TRANSV (countries BE, FR and NL), asking an
// order-data service on this machine that answers with `answer`. The user's configuration folder
// is the test's own, without an account file unless a test writes one.
struct OrderLookup
{
    explicit OrderLookup(const QSslConfiguration* tls = nullptr, const QString& url = QString(),
                         const QString& language = QStringLiteral("E"))
        : server(
              [this](const TestHttpServer::Request& request) { return handler ? handler(request) : answer; },
              QHostAddress::LocalHost, tls)
    {
        CustomerEditor::Options options;
        options.language = language;
        options.extraSql = {QStringLiteral("UPDATE Q_Config SET cfg_value = '%1' WHERE cfg_key = "
                                           "'DC_WEBSERVICE_ORDER_DATA'")
                                .arg(url.isEmpty() ? server.url(QStringLiteral("/orderdata")) : url),
                            QStringLiteral("UPDATE Q_Config SET cfg_value = '1' WHERE cfg_key = "
                                           "'DC_WEBSERVICE_TIMEOUT'")};
        e = std::make_unique<CustomerEditor>(options);
        if (!e->t.isReady())
            return;
        e->open("Add", 0);
        e->pick(d().cbo_carrier, QStringLiteral("TRANSV"));
        e->engine->calls.clear();
    }

    DC_Customer& d() { return *e->editor; }
    QStringList boxes() const { return e->boxes.texts(); }

    // The user types the order text and presses the button beside it.
    void lookUp(const QString& orderText)
    {
        e->type(d().txt_VeskOrderNb, orderText);
        QTest::mouseClick(d().btn_SAP_SearchData, Qt::LeftButton);
        QApplication::processEvents();
    }

    // The user opens the delivery list and clicks its entry in that row.
    void chooseDelivery(int row)
    {
        QComboBox* combo = d().cbo_delivery;
        combo->showPopup();
        QApplication::processEvents();
        QAbstractItemView* view = combo->view();
        const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
        QTest::mouseMove(view->viewport(), at);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }

    void writeAccount(const QByteArray& text, mode_t mode)
    {
        QDir().mkpath(config.filePath(QStringLiteral("kel_apps")));
        const QString path = config.filePath(QStringLiteral("kel_apps/order_data_account.conf"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        file.close();
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
    }

    // What the look-up fills: name, address, country, post code, delivery text, shipment number.
    std::string fields()
    {
        return joined({d().txt_CustName->text(), d().txt_ShipAdd->text(),
                       CustomerEditor::key(d().cbo_country), d().cbo_postCode->currentText(),
                       d().cbo_delivery->currentText(), d().txt_VeskShipNb->text()});
    }

    QTemporaryDir config;
    EnvironmentValue configHome{"XDG_CONFIG_HOME", QFile::encodeName(config.path())};
    QByteArray answer;
    TestHttpServer::Handler handler;
    TestHttpServer server;
    std::unique_ptr<CustomerEditor> e;
};

TEST(DCCustomerOrderData, TheLastListedDeliveryFillsTheFieldsAndAnotherChoiceFillsThemAgain)
{
    OrderLookup o;
    ASSERT_TRUE(o.e->t.isReady());
    o.answer = xmlReply(ThreeRows, "text/xml; charset=utf-8");
    o.lookUp(QStringLiteral("SO 4711"));

    ASSERT_EQ(o.server.requests().size(), 1);
    const TestHttpServer::Request& request = o.server.requests().at(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/orderdata");
    EXPECT_EQ(request.body, "as_order_No=4711");
    EXPECT_EQ(request.headers.value("content-type"), "application/x-www-form-urlencoded");
    EXPECT_FALSE(request.headers.contains("authorization")) << "no account is set";

    EXPECT_EQ(o.boxes(), QStringList());
    EXPECT_EQ(joined(CustomerEditor::entries(o.d().cbo_delivery)), "80001111/10|80003333/30");
    // The country code is found without regard to case; the post-code list of BE is 1 and 2.
    EXPECT_EQ(o.fields(), "Antwerp Foods|2600 Berchem|BE|2|0080003333|0001000003");
    ASSERT_GE(o.e->engine->calls.size(), 3);
    EXPECT_EQ(joined(o.e->engine->calls.mid(o.e->engine->calls.size() - 3)), "Transport|Surcharge|Total");

    o.e->engine->calls.clear();
    o.chooseDelivery(0);
    EXPECT_EQ(o.fields(), "Brasserie Leroux|1000 Bruxelles|BE|1|0080001111|0001000001");
    EXPECT_EQ(joined(o.e->engine->calls.mid(o.e->engine->calls.size() - 3)), "Transport|Surcharge|Total");
    EXPECT_EQ(o.server.requests().size(), 1) << "a choice reads the kept reply";
    EXPECT_EQ(o.boxes(), QStringList());
    EXPECT_FALSE(o.e->ended.asked());
}

TEST(DCCustomerOrderData, TheShipToPartnerGivesTheAddressAndTheRowOnlyItsNumbers)
{
    OrderLookup o;
    ASSERT_TRUE(o.e->t.isReady());
    o.answer = xmlReply(WithShipTo);
    o.lookUp(QStringLiteral("4712"));
    EXPECT_EQ(o.boxes(), QStringList());
    EXPECT_EQ(joined(CustomerEditor::entries(o.d().cbo_delivery)), "80004444/10");
    // FR offers the post code 59, which begins 59000.
    EXPECT_EQ(o.fields(), "Depot Lille|59000 Lille|FR|59|0080004444|0001000004");

    // The partner alone, without delivery rows: its data and no message.
    o.answer =
        xmlReply("<DataSet>" + partner("WE", "Depot Utrecht", "1012", "Amsterdam", "NL") + "</DataSet>");
    o.lookUp(QStringLiteral("4713"));
    EXPECT_EQ(o.boxes(), QStringList());
    EXPECT_EQ(CustomerEditor::entries(o.d().cbo_delivery), QStringList());
    EXPECT_EQ(s(o.d().txt_CustName->text()), "Depot Utrecht");
    EXPECT_EQ(s(o.d().txt_ShipAdd->text()), "1012 Amsterdam");
    EXPECT_EQ(s(CustomerEditor::key(o.d().cbo_country)), "NL");
    EXPECT_EQ(s(o.d().cbo_postCode->currentText()), "10");
}

TEST(DCCustomerOrderData, NeitherARowNorAShipToPartnerShowsTheMessage)
{
    OrderLookup o;
    ASSERT_TRUE(o.e->t.isReady());
    // Only rows of delivery 0 and a partner that is not the ship-to one.
    o.answer =
        xmlReply("<DataSet>" + inforow("0000000000", "000010", "1", "Zero", "1000", "Bruxelles", "BE") +
                 partner("AG", "Order Party", "1000", "Bruxelles", "BE") + "</DataSet>");
    o.e->type(o.d().txt_CustName, QStringLiteral("Typed name"));
    o.lookUp(QStringLiteral("4714"));
    EXPECT_EQ(o.boxes(), QStringList{QStringLiteral("No SAP data found!!!")});
    ASSERT_EQ(o.e->boxes.shown().size(), 1u);
    EXPECT_EQ(o.e->boxes.shown().at(0).icon, MessageBox::vbInformation);
    EXPECT_EQ(s(o.d().txt_CustName->text()), "Typed name");
    EXPECT_EQ(CustomerEditor::entries(o.d().cbo_delivery), QStringList());
}

TEST(DCCustomerOrderData, TheMessageIsInTheUsersLanguage)
{
    for (const auto& [language, text] : {std::pair{"D", "Geen SAP-gegevens gevonden!!!"},
                                         std::pair{"F", "Aucune donn\u00E9e SAP trouv\u00E9e !!!"}}) {
        SCOPED_TRACE(language);
        OrderLookup o(nullptr, QString(), QString::fromLatin1(language));
        ASSERT_TRUE(o.e->t.isReady());
        o.answer = xmlReply("<DataSet/>");
        o.lookUp(QStringLiteral("4714"));
        EXPECT_EQ(o.boxes(), QStringList{QString::fromUtf8(text)});
    }
}

// An address that carries a user and password names neither when no service answers it.
TEST(DCCustomerOrderData, NoServiceNamesTheAddressWithoutItsUserInfo)
{
    QTcpServer gone;
    ASSERT_TRUE(gone.listen(QHostAddress::LocalHost));
    const quint16 port = gone.serverPort();
    const QString url = QStringLiteral("http://clerk:s3cret@127.0.0.1:%1/orderdata").arg(port);
    gone.close();
    OrderLookup o(nullptr, url);
    ASSERT_TRUE(o.e->t.isReady());
    o.lookUp(QStringLiteral("4801"));
    ASSERT_EQ(o.boxes().size(), 1);
    EXPECT_TRUE(o.boxes().at(0).startsWith(
        QStringLiteral(
            "SAP sales document service call failed with error: No service (http://127.0.0.1:%1/orderdata)")
            .arg(port)))
        << s(o.boxes().at(0));
    EXPECT_FALSE(o.boxes().at(0).contains(QLatin1String("s3cret")));
    EXPECT_FALSE(o.boxes().at(0).contains(QLatin1String("clerk")));
}

TEST(DCCustomerOrderData, ACountryOutsideTheListLeavesItUnchosenAndPricesAgain)
{
    OrderLookup o;
    ASSERT_TRUE(o.e->t.isReady());
    o.answer =
        xmlReply("<DataSet>" + inforow("0080005555", "000010", "7", "Lisboa Lda", "1100", "Lisboa", "PT") +
                 "</DataSet>");
    o.lookUp(QStringLiteral("4715"));
    EXPECT_EQ(o.boxes(), QStringList());
    EXPECT_EQ(o.fields(), "Lisboa Lda|1100 Lisboa|||0080005555|7");
    EXPECT_EQ(joined(o.e->engine->calls), "Transport|Surcharge|Total");
}

TEST(DCCustomerOrderData, AnEntryFindsOnlyTheRowWrittenWithPaddedNumbers)
{
    OrderLookup o;
    ASSERT_TRUE(o.e->t.isReady());
    // The reply lists the delivery, but writes its numbers without the leading zeros.
    o.answer = xmlReply("<DataSet>" + inforow("80006666", "10", "8", "Unpadded", "1000", "Bruxelles", "BE") +
                        "</DataSet>");
    o.lookUp(QStringLiteral("4716"));
    EXPECT_EQ(joined(CustomerEditor::entries(o.d().cbo_delivery)), "80006666/10");
    EXPECT_EQ(o.boxes(), QStringList{QStringLiteral("No SAP data found!!!")});
    o.e->boxes.clear();
    o.chooseDelivery(0);
    EXPECT_EQ(o.boxes(), QStringList{QStringLiteral("No SAP data found!!!")});
}

TEST(DCCustomerOrderData, TheOrderSystemsMessagesAreShownAndFillNothing)
{
    OrderLookup o;
    ASSERT_TRUE(o.e->t.isReady());
    o.answer = xmlReply(ThreeRows);
    o.lookUp(QStringLiteral("4711"));
    const std::string filled = o.fields();
    o.e->boxes.clear();

    o.answer = xmlReply("<Result><clientMsg>Order 4799 is not known</clientMsg>"
                        "<clientMsg>Ask the order desk</clientMsg></Result>");
    o.lookUp(QStringLiteral("4799"));
    EXPECT_EQ(o.boxes(),
              (QStringList{QStringLiteral("Order 4799 is not known"), QStringLiteral("Ask the order desk")}));
    EXPECT_EQ(o.fields(), filled);
    EXPECT_EQ(CustomerEditor::entries(o.d().cbo_delivery).size(), 2) << "the list stays";
}

// Each refused reply shows its box, and the list and the fields stay. A reply that came but could
// not be read leaves nothing held, so the list's entries find no row any more.
struct RefusalCase
{
    const char* label;
    QByteArray answer;
    const char* box;
    bool replyKept = true;
};

class Refusal : public ::testing::TestWithParam<RefusalCase>
{
};

TEST_P(Refusal, ShowsItsBoxAndKeepsWhatWasFilled)
{
    const RefusalCase& c = GetParam();
    OrderLookup o;
    ASSERT_TRUE(o.e->t.isReady());
    o.answer = xmlReply(ThreeRows);
    o.lookUp(QStringLiteral("4711"));
    const std::string filled = o.fields();
    o.e->boxes.clear();

    o.answer = c.answer;
    o.lookUp(QStringLiteral("4800"));
    ASSERT_EQ(o.boxes().size(), 1) << joined(o.boxes());
    QString expected = QString::fromUtf8(c.box);
    expected.replace(QLatin1String("<url>"), o.server.url(QStringLiteral("/orderdata")));
    EXPECT_TRUE(o.boxes().at(0).startsWith(expected)) << s(o.boxes().at(0));
    EXPECT_EQ(o.fields(), filled);

    o.e->boxes.clear();
    o.chooseDelivery(0);
    if (c.replyKept) {
        EXPECT_EQ(s(o.d().txt_CustName->text()), "Brasserie Leroux");
        EXPECT_EQ(o.boxes(), QStringList());
    } else {
        EXPECT_EQ(s(o.d().txt_CustName->text()), "Antwerp Foods");
        EXPECT_EQ(o.boxes(), QStringList{QStringLiteral("No SAP data found!!!")});
    }
    EXPECT_FALSE(o.e->ended.asked());
}

INSTANTIATE_TEST_SUITE_P(
    DCCustomerOrderData, Refusal,
    ::testing::Values(
        RefusalCase{"not_found",
                    TestHttpServer::reply("HTTP/1.1 404 Not Found", {"Content-Type: text/xml"}, "<x/>"),
                    "SAP sales document service return with HTTP error."},
        RefusalCase{"server_error", TestHttpServer::reply("HTTP/1.1 500 Internal Server Error", {}, ""),
                    "SAP sales document service return with HTTP error."},
        RefusalCase{"wrong_type", xmlReply("{\"DataSet\": []}", "application/json"),
                    "SAP sales document service call failed with error: Unexpected content type"},
        RefusalCase{"no_type", TestHttpServer::reply("HTTP/1.1 200 OK", {}, "<DataSet/>"),
                    "SAP sales document service call failed with error: Unexpected content type"},
        RefusalCase{"malformed_xml", xmlReply("<DataSet><inforow></DataSet>"),
                    "SAP sales order service call failed with error: Error in reading XML", false},
        RefusalCase{"empty_body", xmlReply(""),
                    "SAP sales order service call failed with error: Error in reading XML", false},
        // The handler gives nothing: the server keeps the caller waiting past the time-out.
        RefusalCase{"time_out", QByteArray(),
                    "SAP sales document service call failed with error: No service (<url>)"}),
    CaseLabel());

TEST(DCCustomerOrderData, NoServiceNamesTheAddressWithoutItsAccount)
{
    // A port of this machine that nobody listens on any more.
    QTcpServer gone;
    ASSERT_TRUE(gone.listen(QHostAddress::LocalHost));
    const QString url = QStringLiteral("http://127.0.0.1:%1/orderdata").arg(gone.serverPort());
    gone.close();
    OrderLookup o(nullptr, url);
    ASSERT_TRUE(o.e->t.isReady());
    o.lookUp(QStringLiteral("4801"));
    ASSERT_EQ(o.boxes().size(), 1);
    EXPECT_TRUE(o.boxes().at(0).startsWith(
        QStringLiteral("SAP sales document service call failed with error: No service (") + url +
        QLatin1Char(')')))
        << s(o.boxes().at(0));
    EXPECT_FALSE(o.e->ended.asked());
}

TEST(DCCustomerOrderData, AnExternalEntityOfTheReplyIsNotRead)
{
    QTemporaryDir dir;
    const QString secret = dir.filePath(QStringLiteral("secret.txt"));
    QFile file(secret);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("TOP-SECRET");
    file.close();

    OrderLookup o;
    ASSERT_TRUE(o.e->t.isReady());
    o.answer =
        xmlReply("<?xml version=\"1.0\"?><!DOCTYPE DataSet [<!ENTITY x SYSTEM \"file://" +
                 QFile::encodeName(secret) + "\">]><DataSet>" +
                 inforow("0080007777", "000010", "9", "&x;", "1000", "Bruxelles", "BE") + "</DataSet>");
    o.lookUp(QStringLiteral("4802"));
    EXPECT_FALSE(o.d().txt_CustName->text().contains(QLatin1String("TOP-SECRET")));
    EXPECT_FALSE(o.e->ended.asked());
}

TEST(DCCustomerOrderData, ABlankOrderTextAsksNothingAndTheEditorWorksAfterwards)
{
    OrderLookup o;
    ASSERT_TRUE(o.e->t.isReady());
    o.answer = xmlReply(ThreeRows);
    o.lookUp(QStringLiteral("   "));
    EXPECT_TRUE(o.server.requests().isEmpty());
    EXPECT_EQ(o.boxes(), QStringList());

    // A last word without digits sends the form field with nothing after it.
    o.lookUp(QStringLiteral("4711 ABC"));
    ASSERT_EQ(o.server.requests().size(), 1);
    EXPECT_EQ(o.server.requests().at(0).body, "as_order_No=");
    EXPECT_EQ(joined(CustomerEditor::entries(o.d().cbo_delivery)), "80001111/10|80003333/30");
}

TEST(DCCustomerOrderData, AnAccountIsSentOnlyOverHttpsAndOnlyFromTheOwnersFile)
{
    OrderLookup o;
    ASSERT_TRUE(o.e->t.isReady());
    o.answer = xmlReply(ThreeRows);

    // Readable by the group: refused before any call, and the box names neither user nor password.
    o.writeAccount("User=clerk\nPassword=s3cret\n", 0640);
    o.lookUp(QStringLiteral("4711"));
    EXPECT_EQ(o.server.connections(), 0);
    ASSERT_EQ(o.boxes().size(), 1);
    EXPECT_TRUE(o.boxes().at(0).contains(QLatin1String("chmod 600"))) << s(o.boxes().at(0));
    EXPECT_FALSE(o.boxes().at(0).contains(QLatin1String("s3cret")));
    EXPECT_FALSE(o.boxes().at(0).contains(QLatin1String("clerk")));

    // The owner's file, but the address is plain http, even on this machine.
    o.e->boxes.clear();
    o.writeAccount("User=clerk\nPassword=s3cret\n", 0600);
    o.lookUp(QStringLiteral("4711"));
    EXPECT_EQ(o.server.connections(), 0);
    ASSERT_EQ(o.boxes().size(), 1);
    EXPECT_TRUE(o.boxes().at(0).contains(QLatin1String("only to an https address"))) << s(o.boxes().at(0));
    EXPECT_FALSE(o.boxes().at(0).contains(QLatin1String("s3cret")));
    EXPECT_EQ(CustomerEditor::entries(o.d().cbo_delivery), QStringList());
}

// A certificate authority made for one test, and a server certificate for 127.0.0.1 it signed.
struct TestAuthority
{
    QTemporaryDir dir;
    QString error;
    QSslConfiguration server;
    QList<QSslCertificate> authority;

    bool run(const QStringList& arguments)
    {
        QProcess openssl;
        openssl.setWorkingDirectory(dir.path());
        openssl.start(QStringLiteral("openssl"), arguments);
        if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) {
            error = QString::fromUtf8(openssl.readAllStandardError()) + openssl.errorString();
            return false;
        }
        return true;
    }

    bool make()
    {
        QFile extensions(dir.filePath(QStringLiteral("server.ext")));
        if (!extensions.open(QIODevice::WriteOnly))
            return false;
        extensions.write(
            "subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n");
        extensions.close();
        const QStringList ec{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                             QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
        if (!run(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ec +
                 QStringList{QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"),
                             QStringLiteral("ca.crt"), QStringLiteral("-days"), QStringLiteral("2"),
                             QStringLiteral("-subj"), QStringLiteral("/CN=Order data test authority")}) ||
            !run(QStringList{QStringLiteral("req")} + ec +
                 QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"), QStringLiteral("-out"),
                             QStringLiteral("server.csr"), QStringLiteral("-subj"),
                             QStringLiteral("/CN=127.0.0.1")}) ||
            !run({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                  QStringLiteral("server.csr"), QStringLiteral("-CA"), QStringLiteral("ca.crt"),
                  QStringLiteral("-CAkey"), QStringLiteral("ca.key"), QStringLiteral("-CAcreateserial"),
                  QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"),
                  QStringLiteral("server.ext"), QStringLiteral("-out"), QStringLiteral("server.crt")}))
            return false;
        const auto bytes = [&](const char* name) {
            QFile f(dir.filePath(QString::fromLatin1(name)));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        authority = QSslCertificate::fromData(bytes("ca.crt"));
        server = QSslConfiguration::defaultConfiguration();
        server.setLocalCertificate(QSslCertificate(bytes("server.crt")));
        server.setPrivateKey(QSslKey(bytes("server.key"), QSsl::Ec));
        server.setPeerVerifyMode(QSslSocket::VerifyNone);
        return !authority.isEmpty() && !server.localCertificate().isNull() && !server.privateKey().isNull();
    }
};

// The client trusts the test's authority while it lives.
class TrustedAuthority
{
public:
    explicit TrustedAuthority(const QList<QSslCertificate>& authority)
        : m_before(QSslConfiguration::defaultConfiguration())
    {
        QSslConfiguration trusting = m_before;
        trusting.addCaCertificates(authority);
        QSslConfiguration::setDefaultConfiguration(trusting);
    }
    ~TrustedAuthority() { QSslConfiguration::setDefaultConfiguration(m_before); }

private:
    QSslConfiguration m_before;
};

TEST(DCCustomerOrderData, OverHttpsTheAccountAnswersAServerWhoseCertificateChecks)
{
    if (!QSslSocket::supportsSsl())
        GTEST_SKIP() << "no TLS backend";
    TestAuthority ca;
    ASSERT_TRUE(ca.make()) << s(ca.error);

    // Without the authority trusted the server is refused before a request.
    {
        OrderLookup o(&ca.server);
        ASSERT_TRUE(o.e->t.isReady());
        o.writeAccount("User=clerk\nPassword=pass word\n", 0600);
        o.answer = xmlReply(ThreeRows);
        o.lookUp(QStringLiteral("4711"));
        EXPECT_TRUE(o.server.requests().isEmpty());
        ASSERT_EQ(o.boxes().size(), 1);
        EXPECT_TRUE(
            o.boxes().at(0).startsWith(QStringLiteral("SAP sales document service call failed with error: "
                                                      "No service (https://127.0.0.1:")))
            << s(o.boxes().at(0));
        EXPECT_FALSE(o.boxes().at(0).contains(QLatin1String("pass word")));
    }

    TrustedAuthority trusted(ca.authority);
    OrderLookup o(&ca.server);
    ASSERT_TRUE(o.e->t.isReady());
    o.writeAccount("User=clerk\nPassword=pass word\n", 0600);
    o.handler = [](const TestHttpServer::Request& request) {
        if (request.headers.value("authorization") == "Basic " + QByteArray("clerk:pass word").toBase64())
            return xmlReply(ThreeRows);
        return TestHttpServer::reply("HTTP/1.1 401 Unauthorized",
                                     {"WWW-Authenticate: Basic realm=\"orders\""}, "");
    };
    o.lookUp(QStringLiteral("4711"));
    EXPECT_EQ(o.boxes(), QStringList());
    EXPECT_EQ(o.fields(), "Antwerp Foods|2600 Berchem|BE|2|0080003333|0001000003");
    ASSERT_EQ(o.server.requests().size(), 2);
    EXPECT_FALSE(o.server.requests().at(0).headers.contains("authorization")) << "sent only when asked";
}

TEST(DCCustomerOrderData, TheCallRunsWithTheScreenLockedAndTheEditorBusy)
{
    OrderLookup o;
    ASSERT_TRUE(o.e->t.isReady());
    int locks = -1;
    bool busy = false;
    o.handler = [&](const TestHttpServer::Request&) {
        locks = o.d().helpers().lock().count();
        busy = o.d().Busy();
        return xmlReply(ThreeRows);
    };
    o.lookUp(QStringLiteral("4711"));
    EXPECT_GT(locks, 0);
    EXPECT_TRUE(busy);
    EXPECT_EQ(o.d().helpers().lock().count(), 0);
    EXPECT_FALSE(o.d().Busy());
}

// A failure inside the look-up or a choice ends the chain in the fatal report, with both released.
TEST(DCCustomerOrderData, AFailureInsideEndsTheChainInTheFatalReport)
{
    {
        OrderLookup o;
        ASSERT_TRUE(o.e->t.isReady());
        o.answer = xmlReply(ThreeRows);
        o.e->t.db().faultSeam().failMatching(QStringLiteral("DC_WEBSERVICE_TIMEOUT"), 50000);
        o.lookUp(QStringLiteral("4711"));
        EXPECT_TRUE(o.e->ended.asked());
        ASSERT_FALSE(o.boxes().isEmpty());
        EXPECT_TRUE(o.boxes().last().contains(QStringLiteral("btn_SAP_SearchData_Click\u00AE")))
            << s(o.boxes().last());
        EXPECT_TRUE(o.boxes().last().contains(QStringLiteral(".UpdateSAPData()"))) << s(o.boxes().last());
        EXPECT_TRUE(o.server.requests().isEmpty());
        EXPECT_FALSE(o.d().Busy());
        EXPECT_EQ(o.d().helpers().lock().count(), 0);
    }
    OrderLookup o;
    ASSERT_TRUE(o.e->t.isReady());
    o.answer = xmlReply(ThreeRows);
    o.lookUp(QStringLiteral("4711"));
    ASSERT_FALSE(o.e->ended.asked());
    o.e->t.db().faultSeam().failMatching(QStringLiteral("DC_PriceListZipCode_cbo"), 50000);
    o.chooseDelivery(0);
    EXPECT_TRUE(o.e->ended.asked());
    ASSERT_FALSE(o.boxes().isEmpty());
    EXPECT_TRUE(
        o.boxes().last().contains(QStringLiteral("cbo_delivery_Change\u00AEGlobal::SearchSAPData\u00AE")))
        << s(o.boxes().last());
    EXPECT_FALSE(o.d().Busy());
    EXPECT_EQ(o.d().helpers().lock().count(), 0);
}

TEST(DCCustomerOrderData, TheFilledEditorIsShownWhole)
{
    OrderLookup o;
    ASSERT_TRUE(o.e->t.isReady());
    o.answer = xmlReply(WithShipTo);
    o.lookUp(QStringLiteral("SO 4712"));
    EXPECT_EQ(o.e->screenshot(QStringLiteral("DC_Customer_OrderData.png")), QStringList());
}

} // namespace
