#include "../platform/net/TestHttpServer.h"
#include "../platform/office/PdfText.h"
#include "../platform/office/XlsxSheetReader.h"
#include "../shipments/ComboPick.h"
#include "../shipments/DropEvents.h"
#include "ScenarioFixture.h"
#include "StepClock.h"
#include "TestHelpers.h"
#include "controls/calendar/DateClock.h"
#include "controls/grid/KelComboItem.h"
#include "platform/db/FaultInjectingEngine.h"
#include "platform/db/KelDb.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/office/Printer.h"
#include "platform/office/SpreadsheetApp.h"
#include "shipments/DCCost.h"
#include "shipments/DC_Customer.h"
#include "shipments/DC_Sample.h"
#include "shipments/DC_Sample_lst.h"
#include "shipments/HostedEditor.h"
#include "shipments/LinkList.h"

#include <QComboBox>
#include <QMimeData>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// The order system's answer to order 5200: one delivery towards Brussels-north.
const QByteArray OrderReply =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><DataSet><inforow><DELIV_NUMB>0080005200</DELIV_NUMB>"
    "<DELIV_ITEM>000010</DELIV_ITEM><VTTP><row><TKNUM>0001005200</TKNUM></row></VTTP><KUNNR_KNA1><row>"
    "<NAME1>Brasserie Dewitte</NAME1><PSTLZ>2000</PSTLZ><ORT01>Antwerpen</ORT01><LAND1>BE</LAND1></row>"
    "</KUNNR_KNA1></inforow></DataSet>";

// The haulier's mail about the waiting time, dragged from the mail program.
const QByteArray HaulierMail = "From: Pieter Janssens <p.janssens@haulage.example>\r\n"
                               "To: dispatch@samples.example\r\n"
                               "Subject: Waiting time at Dewitte\r\n"
                               "Date: Wed, 5 Jun 2024 10:15:00 +0100\r\n\r\n"
                               "Two hours at the dock.\r\n";

// The distribution centre's day: DEMO, who works for the Brissonac centre, opens the shipment list
// of tomorrow, 5 June, adds a customer shipment that Nordfret takes as a whole trailer with a tail
// lift, adds two sample shipments to its group and reorders them, prints and exports the
// day, and links the haulier's mail to a manual cost line. The centre prints every carrier's list,
// and the order system answers from this machine.
class ScenarioDistributionDay : public ScenarioFixture
{
protected:
    Site site() const override
    {
        Site s;
        s.extraSql << QStringLiteral("UPDATE Q_Config SET cfg_value = "
                                     "'DEMO\u00AEBRS\u00AEBrissonac\u00AE\u00AEBULK_YES\u00AEHKELLER\u00AE2"
                                     "\u00AE\u00A9HKELLER\u00AE\u00AE\u00AE\u00AEBULK_YES\u00AEDEMO\u00AE1' "
                                     "WHERE cfg_key = 'EXT_SMP_CONFIG'")
                   << QStringLiteral("UPDATE Q_Config SET cfg_value = '%1' WHERE cfg_key = "
                                     "'DC_WEBSERVICE_ORDER_DATA'")
                          .arg(orders.url(QStringLiteral("/orderdata")))
                   << QStringLiteral(
                          "UPDATE Q_Config SET cfg_value = '2' WHERE cfg_key = 'DC_WEBSERVICE_TIMEOUT'");
        return s;
    }

    void SetUp() override
    {
        ASSERT_TRUE(files.isValid());
        for (const char* place : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
            qputenv(place, QFile::encodeName(files.filePath(QString::fromLatin1(place))));
        QDir(files.path()).mkdir(QStringLiteral("runtime"));
        QFile::setPermissions(files.filePath(QStringLiteral("runtime")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(files.filePath(QStringLiteral("runtime"))));
        Printer& printer = Printer::current();
        printer.killDoc();
        printer.setDeviceName(Printer::pdfPrinterName());
        printer.setOutputFile(pdf);
        printer.qprinter().setPageSize(QPageSize(QPageSize::A4));
        ScenarioFixture::SetUp();
    }
    void TearDown() override
    {
        ScenarioFixture::TearDown();
        Printer::current().killDoc();
        Printer::current().setScaleMode(Printer::ScaleTwips);
    }

    DC_Sample_lst& list() { return *workspace().uc_DC_Sample_lst(); }
    DC_Customer& customerEditor() { return *qobject_cast<DC_Customer*>(list().mo_DC_Customer()->widget()); }
    DC_Sample& sampleEditor() { return *qobject_cast<DC_Sample*>(list().mo_DC_Sample()->widget()); }
    bool listShown() { return list().grd_main->isVisibleTo(&list()); }

    // The list's line of a shipment; -1 when it does not show.
    int lineOf(qint64 code)
    {
        KelGrid* grid = list().grd_main;
        for (int row = 0; row < grid->Rows(); ++row) {
            if (grid->Data(row, Value(QStringLiteral("TRANS_Code"))).toLong() == code)
                return row;
        }
        return -1;
    }
    QString lineValue(qint64 code, const char* column)
    {
        const int row = lineOf(code);
        return row < 0 ? QString() : list().grd_main->Data(row, Value(QString::fromLatin1(column))).toText();
    }
    // A click on the customer cell of the shipment's line.
    void selectLine(qint64 code)
    {
        const int row = lineOf(code);
        ASSERT_GE(row, 0) << "no line " << code;
        FlexGrid* surface = list().grd_main->Grid;
        const int col = list().grd_main->Columns(Value(QStringLiteral("CUSTN1")))->ColumnIndex;
        const QPoint at(Twips::toPixelsX(surface->colPos(col) + surface->colWidth(col) / 2),
                        Twips::toPixelsY(surface->rowPos(row + 1) + surface->rowHeight(row + 1) / 2));
        QTest::mouseClick(surface->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QApplication::processEvents();
    }
    void listButton(const char* role) { click(toolbarButton(list().tlb_main, QString::fromLatin1(role))); }

    static void type(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    // Types into the box and leaves it with the tab key, as the user moves on.
    static void typeAndLeave(QLineEdit* box, const QString& text)
    {
        type(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
    }
    static QString key(KelCombobox* combo)
    {
        KelComboItem* item = combo->SelectedItem();
        return item ? item->Key().toText() : QString();
    }

    // The day's road up to one of its saves, without the looks along it; the editor of that save
    // left filled in. The saves before it are made on the way.
    enum class Save
    {
        NewCustomerShipment,
        NewSampleShipment,
        GroupOrder,
        CostLineWithMail
    };
    void roadTo(Save save)
    {
        openTheList();
        enterTheCustomerShipment();
        if (HasFatalFailure() || save == Save::NewCustomerShipment)
            return;
        saveTheCustomerShipment();
        const qint64 shipment = newest();
        boxes.answer(MessageBox::vbYes);
        enterTheSampleShipment(shipment, QStringLiteral("2"));
        if (HasFatalFailure() || save == Save::NewSampleShipment)
            return;
        saveTheSampleShipment();
        enterTheSampleShipment(shipment, QStringLiteral("1"));
        if (HasFatalFailure())
            return;
        saveTheSampleShipment();
        moveInGroup(newest(), QStringLiteral("3"));
        if (HasFatalFailure() || save == Save::GroupOrder)
            return;
        saveTheSampleShipment();
        linkTheMail(shipment);
    }
    void saveOf(Save save)
    {
        if (save == Save::NewCustomerShipment || save == Save::CostLineWithMail)
            saveTheCustomerShipment();
        else
            saveTheSampleShipment();
    }

    // ---- The day's steps ------------------------------------------------------------------------

    void openTheList()
    {
        StepClock::Step step("open the shipment list");
        clickMainTab(QStringLiteral("K_4"));
    }

    // The customer shipment for Brasserie Dewitte, 30 pallets with Nordfret, its address from the
    // order system; the editor left open before its save.
    void enterTheCustomerShipment()
    {
        {
            StepClock::Step step("add a customer shipment");
            listButton("A");
        }
        ASSERT_TRUE(customerEditor().isVisibleTo(&list())) << boxes.texts().join('|').toStdString();
        DC_Customer& e = customerEditor();
        {
            StepClock::Step step("choose the carrier");
            pickComboEntry(e.cbo_carrier, QStringLiteral("NORDF"));
        }
        {
            StepClock::Step step("choose the truck");
            pickComboEntry(e.cbo_Equipement, QStringLiteral("TAUT"));
        }
        type(e.txt_VeskOrderNb, QStringLiteral("5200"));
        {
            StepClock::Step step("look the order up");
            click(e.btn_SAP_SearchData);
        }
        {
            StepClock::Step step("type the quantity");
            typeAndLeave(e.txt_QuantityWeight, QStringLiteral("30"));
        }
    }
    void saveTheCustomerShipment()
    {
        StepClock::Step step("save the customer shipment");
        click(customerEditor().spp_save);
    }

    void enterTheSampleShipment(qint64 master, const QString& quantity)
    {
        selectLine(master);
        {
            StepClock::Step step("add a sample shipment to the group");
            listButton("s");
        }
        ASSERT_TRUE(sampleEditor().isVisibleTo(&list())) << boxes.texts().join('|').toStdString();
        typeAndLeave(sampleEditor().txt_QuantityWeight, quantity);
    }
    void saveTheSampleShipment()
    {
        StepClock::Step step("save the sample shipment");
        click(sampleEditor().spp_save);
    }

    // The sample shipment opened from the list and given another place in its group.
    void moveInGroup(qint64 code, const QString& order)
    {
        selectLine(code);
        {
            StepClock::Step step("open the sample shipment");
            listButton("B");
        }
        ASSERT_TRUE(sampleEditor().isVisibleTo(&list())) << boxes.texts().join('|').toStdString();
        type(sampleEditor().txt_tranOrder, order);
    }

    void printTheDay()
    {
        StepClock::Step step("print the day");
        listButton("D");
    }
    void exportTheDay()
    {
        list().grd_main->DeselectRow();
        StepClock::Step step("export the day");
        listButton("G");
    }

    // The customer shipment opened again, a manual cost line added for the waiting time and the
    // haulier's mail dropped on it; the editor left open before its save. The editor keeps its cost
    // panel hidden, so no user reaches it: the clicks and the drop go to the hidden panel's own
    // controls, which is as near the user's road as the screen allows.
    void linkTheMail(qint64 code)
    {
        selectLine(code);
        {
            StepClock::Step step("open the customer shipment");
            listButton("B");
        }
        ASSERT_TRUE(customerEditor().isVisibleTo(&list())) << boxes.texts().join('|').toStdString();
        DCCost& costs = *customerEditor().DCCost1;
        {
            StepClock::Step step("add a manual cost line");
            click(costs.pic_Add);
        }
        type(costs.txt_Amount, QStringLiteral("80"));
        type(costs.txt_comment, QStringLiteral("Waiting time"));
        {
            StepClock::Step step("drop the haulier's mail");
            QMimeData data;
            data.setData(QStringLiteral("message/rfc822"), HaulierMail);
            sendDrop(costs.lv_emails->viewport(), &data);
        }
        {
            StepClock::Step step("confirm the cost line");
            click(costs.pic_Valid);
        }
    }

    // What the saves of the day may change, read beside the program.
    QString day() const
    {
        const char* const queries[] = {
            "SELECT TRANS_Code, TT_Code, DC_CARRIER_Code, MASTER_TRANS_code, TRANS_Order, CUSTN1, "
            "Ship_To_CT_Code, "
            "Ship_To_Zip_Code, Order_Number, Delivery_Number, Quantity, iConcurrency FROM DC_Transaction "
            "ORDER BY TRANS_Code",
            "SELECT TRANS_Code, DCC_type, DC_Cost FROM DC_Cost ORDER BY TRANS_Code, DCC_type",
            "SELECT TRANS_Code, DCS_Code FROM DC_Tran_Surcharge ORDER BY TRANS_Code, DCS_Code",
            "SELECT TRANS_Code, EML_Subject FROM DC_Cost_LinkedEmail ORDER BY DC_EML_ID",
            "SELECT COUNT(*) FROM DC_Cost_LinkedEmailZip",
            "SELECT COUNT(*) FROM DC_Workflow"};
        QStringList all;
        for (const char* query : queries)
            all << stored->rows(QString::fromLatin1(query)).join(QLatin1Char('\n'));
        return all.join(QStringLiteral("\n--\n"));
    }
    // The same with the codes of the shipments the day added (from 2110 on) as #: a failed save
    // may have drawn a code that the one done again does not use.
    std::string dayWithoutNewCodes() const
    {
        return day()
            .replace(QRegularExpression(QStringLiteral("\\b21[1-9][0-9]\\b")), QStringLiteral("#"))
            .toStdString();
    }
    // The rows of a query, one a line, for messages that read.
    std::string rows(const QString& select) const { return stored->rows(select).join('\n').toStdString(); }
    qint64 newest() const
    {
        return stored->value(QStringLiteral("SELECT MAX(TRANS_Code) FROM DC_Transaction")).toLongLong();
    }

    QTemporaryDir files;
    QString pdf = files.filePath(QStringLiteral("day.pdf"));
    TestHttpServer orders{[](const TestHttpServer::Request&) {
        return TestHttpServer::reply("HTTP/1.1 200 OK", {"Content-Type: text/xml"}, OrderReply);
    }};
    std::unique_ptr<SpreadsheetApp::Desktop> desktop =
        std::make_unique<SpreadsheetApp::Desktop>(files.path(), [](const QString&) { return true; });
    LocaleScope locale{QLocale::English};
    DateClock::Fixed today{QDate(2024, 6, 4)};
};

TEST_F(ScenarioDistributionDay, TheDaysShipmentsArePricedGroupedPrintedExportedAndLinked)
{
    startProgram();
    logInToWorkspace();
    ASSERT_FALSE(HasFatalFailure());
    openTheList();
    ASSERT_TRUE(listShown()) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(list().ShippingDay(), QDate(2024, 6, 5));
    shoot(&workspace(), QStringLiteral("scenario-day-list.png"));

    // The customer shipment: the order system gives the customer and the address, Nordfret's
    // price list towards 20.. a trailer price from 30 pallets on and its tail lift.
    enterTheCustomerShipment();
    ASSERT_FALSE(HasFatalFailure());
    DC_Customer& customer = customerEditor();
    ASSERT_EQ(orders.requests().size(), 1);
    EXPECT_EQ(orders.requests().at(0).body, "as_order_No=5200");
    EXPECT_EQ(customer.txt_CustName->text(), QStringLiteral("Brasserie Dewitte"));
    EXPECT_EQ(key(customer.cbo_country), QStringLiteral("BE"));
    EXPECT_EQ(key(customer.cbo_surcharges), QStringLiteral("TAIL"));
    EXPECT_EQ(customer.txt_totalCost->text(), QStringLiteral("962.00")) << "the trailer and the tail lift";
    shoot(&workspace(), QStringLiteral("scenario-day-customer.png"));
    saveTheCustomerShipment();
    EXPECT_TRUE(boxes.shown().empty()) << boxes.texts().join('|').toStdString();
    ASSERT_TRUE(listShown());
    const qint64 shipment = newest();
    EXPECT_EQ(rows(QStringLiteral("SELECT TT_Code, DC_CARRIER_Code, MASTER_TRANS_code, TRANS_Order, "
                                  "CUSTN1, Ship_To_CT_Code, Ship_To_Zip_Code, CAST(Quantity AS INTEGER) FROM "
                                  "DC_Transaction WHERE TRANS_Code = %1")
                       .arg(shipment)),
              QStringLiteral("C|2|%1|1|Brasserie Dewitte|BE|20|30").arg(shipment).toStdString());
    EXPECT_EQ(
        rows(QStringLiteral("SELECT DCC_type, CAST(DC_Cost AS INTEGER) FROM DC_Cost WHERE TRANS_Code = %1 "
                            "ORDER BY DCC_type")
                 .arg(shipment)),
        "S|22\nT|940");
    EXPECT_EQ(
        rows(QStringLiteral("SELECT DCS_Code FROM DC_Tran_Surcharge WHERE TRANS_Code = %1").arg(shipment)),
        "TAIL");
    EXPECT_GE(lineOf(shipment), 0);

    // Two sample shipments in the same group: a new one goes in after the master; the second is then
    // put back behind the first.
    enterTheSampleShipment(shipment, QStringLiteral("2"));
    ASSERT_FALSE(HasFatalFailure());
    shoot(&workspace(), QStringLiteral("scenario-day-sample.png"));
    boxes.answer(MessageBox::vbYes);
    saveTheSampleShipment();
    EXPECT_TRUE(listShown()) << boxes.texts().join('|').toStdString();
    const qint64 first = newest();
    enterTheSampleShipment(shipment, QStringLiteral("1"));
    ASSERT_FALSE(HasFatalFailure());
    saveTheSampleShipment();
    EXPECT_TRUE(listShown()) << boxes.texts().join('|').toStdString();
    const qint64 second = newest();
    const QString group =
        QStringLiteral(
            "SELECT TRANS_Code, TT_Code, TRANS_Order, MASTER_TRANS_code, CAST(Quantity AS INTEGER) FROM "
            "DC_Transaction WHERE MASTER_TRANS_code = %1 ORDER BY TRANS_Code")
            .arg(shipment);
    EXPECT_EQ(rows(group), QStringLiteral("%1|C|1|%1|30\n%2|S|3|%1|2\n%3|S|2|%1|1")
                               .arg(shipment)
                               .arg(first)
                               .arg(second)
                               .toStdString());
    moveInGroup(second, QStringLiteral("3"));
    ASSERT_FALSE(HasFatalFailure());
    saveTheSampleShipment();
    EXPECT_TRUE(listShown()) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(rows(group), QStringLiteral("%1|C|1|%1|30\n%2|S|2|%1|2\n%3|S|3|%1|1")
                               .arg(shipment)
                               .arg(first)
                               .arg(second)
                               .toStdString());
    EXPECT_EQ(lineValue(second, "Master_TRANS_Code"), QString::number(shipment));
    shoot(&workspace(), QStringLiteral("scenario-day-grouped.png"));
    boxes.clear();

    // The day printed for every carrier and exported whole, both read back.
    printTheDay();
    EXPECT_TRUE(boxes.shown().empty()) << boxes.texts().join('|').toStdString();
    ASSERT_TRUE(desktop->opened().contains(pdf)) << desktop->opened().join('|').toStdString();
    QString printed;
    for (int page = 1; page <= pdfPageCount(pdf); ++page)
        printed += pdfPageText(pdf, page);
    EXPECT_TRUE(printed.contains(QStringLiteral("Brasserie Dewitte"))) << printed.toStdString();
    for (const char* reference : {"%1/1", "%1/2", "%1/3"})
        EXPECT_TRUE(printed.contains(QString::fromLatin1(reference).arg(shipment))) << reference;
    exportTheDay();
    EXPECT_TRUE(boxes.shown().empty()) << boxes.texts().join('|').toStdString();
    ASSERT_FALSE(desktop->opened().isEmpty());
    const XlsxSheetReader book(desktop->opened().last());
    ASSERT_TRUE(book.ok());
    EXPECT_EQ(book.at("A1").value, QStringLiteral("Brissonac - Shipping date : 6/5/24"));
    QStringList references;
    for (int r = 3; r <= book.lastRow(); ++r)
        references << book.at(QStringLiteral("A%1").arg(r)).value + QLatin1Char(' ') +
                          book.at(QStringLiteral("C%1").arg(r)).value;
    EXPECT_TRUE(references.contains(QStringLiteral("%1/1 Brasserie Dewitte").arg(shipment)))
        << references.join('|').toStdString();

    // The haulier's mail on a manual cost line of the customer shipment.
    linkTheMail(shipment);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(customerEditor().DCCost1->lv_emails->count(), 1);
    shoot(&workspace(), QStringLiteral("scenario-day-cost-mail.png"));
    saveTheCustomerShipment();
    EXPECT_TRUE(boxes.shown().empty()) << boxes.texts().join('|').toStdString();
    EXPECT_TRUE(listShown());
    EXPECT_EQ(rows(QStringLiteral(
                       "SELECT DCC_type, CAST(DC_Cost AS INTEGER) FROM DC_Cost WHERE TRANS_Code = %1 AND "
                       "DCC_type = 'M'")
                       .arg(shipment)),
              "M|80");
    EXPECT_EQ(rows(QStringLiteral("SELECT DCC_type, EML_Subject, EML_SenderName FROM DC_Cost_LinkedEmail "
                                  "WHERE TRANS_Code = %1")
                       .arg(shipment)),
              "M|Waiting time at Dewitte|Pieter Janssens");
    shoot(&workspace(), QStringLiteral("scenario-day-end.png"));
}

// A sample shipment put first leads its group: the customer shipment of the group opens with that
// master chosen, prices the group and saves in it (the customer editor's list of masters once held
// only customer shipments, so the shipment opened without one and its save was refused as an
// overloaded truck).
TEST_F(ScenarioDistributionDay, ACustomerShipmentOfAGroupASampleLeadsOpensAndSavesInItsGroup)
{
    startProgram();
    logInToWorkspace();
    ASSERT_FALSE(HasFatalFailure());
    openTheList();
    enterTheCustomerShipment();
    ASSERT_FALSE(HasFatalFailure());
    saveTheCustomerShipment();
    const qint64 shipment = newest();
    boxes.answer(MessageBox::vbYes);
    enterTheSampleShipment(shipment, QStringLiteral("2"));
    ASSERT_FALSE(HasFatalFailure());
    saveTheSampleShipment();
    const qint64 sample = newest();
    moveInGroup(sample, QStringLiteral("1"));
    ASSERT_FALSE(HasFatalFailure());
    saveTheSampleShipment();
    const QString group = QStringLiteral("SELECT TRANS_Code, TT_Code, TRANS_Order, MASTER_TRANS_code FROM "
                                         "DC_Transaction WHERE TRANS_Code IN (%1, %2) ORDER BY TRANS_Code")
                              .arg(shipment)
                              .arg(sample);
    const std::string sampleFirst =
        QStringLiteral("%1|C|2|%2\n%2|S|1|%2").arg(shipment).arg(sample).toStdString();
    ASSERT_EQ(rows(group), sampleFirst);
    boxes.clear();

    selectLine(shipment);
    listButton("B");
    DC_Customer& e = customerEditor();
    ASSERT_TRUE(e.isVisibleTo(&list()));
    EXPECT_EQ(key(e.cbo_masterTran), QString::number(sample));
    typeAndLeave(e.txt_QuantityWeight, QStringLiteral("29"));
    saveTheCustomerShipment();
    EXPECT_TRUE(boxes.shown().empty()) << boxes.texts().join('|').toStdString();
    EXPECT_TRUE(listShown());
    EXPECT_EQ(rows(group), sampleFirst);
    EXPECT_EQ(stored->value(
                  QStringLiteral("SELECT CAST(Quantity AS INTEGER) FROM DC_Transaction WHERE TRANS_Code = %1")
                      .arg(shipment)),
              QStringLiteral("29"));
}

struct SaveCase
{
    const char* name;
    int save;
};

class ScenarioDistributionDayFaults : public ScenarioDistributionDay,
                                      public ::testing::WithParamInterface<SaveCase>
{
};

// Each request of one of the day's saves failed in turn, on a fresh day: nothing is half-written,
// the user is told, the program ends as its fatal report says, and the user who starts it again,
// logs in and does the same makes the save.
TEST_P(ScenarioDistributionDayFaults, EachStatementFailedLeavesNothingAndTheSaveIsDoneAgain)
{
    const Save save = Save(GetParam().save);
    startProgram();
    logInToWorkspace();
    ASSERT_FALSE(HasFatalFailure());
    roadTo(save);
    ASSERT_FALSE(HasFatalFailure());
    FaultInjectingEngine& seam = window().db()->faultSeam();
    seam.keepRequests(true);
    saveOf(save);
    QStringList statements = seam.requests();
    seam.keepRequests(false);
    ASSERT_TRUE(boxes.shown().empty()) << boxes.texts().join('|').toStdString();
    ASSERT_TRUE(listShown());
    qsizetype commit = -1;
    for (qsizetype i = 0; i < statements.size(); ++i) {
        if (statements[i].startsWith(QLatin1String("COMMIT")))
            commit = i;
    }
    ASSERT_GT(commit, 0) << statements.join('\n').toStdString();
    statements = statements.mid(0, commit + 1);
    const std::string saved = dayWithoutNewCodes();

    for (int n = 0; n < statements.size(); ++n) {
        SCOPED_TRACE(statements[n].toStdString());
        TearDown();
        SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ProgramEnd::Observer ended;
        startProgram();
        logInToWorkspace();
        ASSERT_FALSE(HasFatalFailure());
        roadTo(save);
        ASSERT_FALSE(HasFatalFailure());
        const QString before = day();
        boxes.clear();
        boxes.answer(MessageBox::vbYes);
        window().db()->faultSeam().failRequest(n, 50000);
        saveOf(save);
        EXPECT_EQ(day(), before) << "half-written";
        EXPECT_FALSE(boxes.shown().empty()) << "nothing told";
        if (ended.count() == 0) {
            // The editor stays with its entries: the same click saves.
            boxes.clear();
            saveOf(save);
        } else {
            m_window.reset();
            boxes.clear();
            startProgram();
            logInToWorkspace();
            ASSERT_FALSE(HasFatalFailure());
            boxes.answer(MessageBox::vbYes);
            openTheList();
            if (save == Save::NewCustomerShipment)
                enterTheCustomerShipment();
            else if (save == Save::NewSampleShipment)
                enterTheSampleShipment(newest(), QStringLiteral("2"));
            else if (save == Save::GroupOrder)
                moveInGroup(newest(), QStringLiteral("3"));
            else
                linkTheMail(newest() - 2);
            ASSERT_FALSE(HasFatalFailure());
            saveOf(save);
        }
        EXPECT_TRUE(listShown()) << boxes.texts().join('|').toStdString();
        EXPECT_EQ(dayWithoutNewCodes(), saved);
    }
}

INSTANTIATE_TEST_SUITE_P(Saves, ScenarioDistributionDayFaults,
                         ::testing::Values(SaveCase{"NewCustomerShipment", 0},
                                           SaveCase{"NewSampleShipment", 1}, SaveCase{"GroupOrder", 2},
                                           SaveCase{"CostLineWithMail", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
