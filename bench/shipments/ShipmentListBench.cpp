// The shipment list's outputs, each against its bare form in one run: printing 10,000 tickets of
// one carrier to PDF against a plain QPainter loop that draws the same texts at fixed places; the
// grid's export of a 14,500-row day with the list's formatting of the sheet against the same
// export without it. The 23 columns of the list's grid (24 on its surface) hold at most 14,582
// rows, so the day stays just below that.
#include "BenchDatabase.h"
#include "BenchMain.h"
#include "controls/grid/KelGrid.h"
#include "platform/db/KelDb.h"
#include "platform/office/Printer.h"
#include "platform/office/SpreadsheetApp.h"
#include "platform/ui/MessageBox.h"
#include "shipments/DC_Sample_lst.h"
#include "shipments/mprint.h"
#include "workspace/WorkspaceColumns.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int Rows = 14500;
// Must not exceed Rows: the first 10,000 rows go to carrier 1 and the other 4,500 to carrier 2,
// and the print benchmark checks for exactly this count.
constexpr int Tickets = 10000;
// The same day is written out again in ShownList's setShippingDay and in the printed "Shipping
// date" text; change all three together.
const QString Day = QStringLiteral("2024-06-05");

// One centre's day of master groups of three: the first 10,000 rows with one carrier, the rest
// with a carrier that refuses sample shipments.
BenchDatabase& database()
{
    // Row n belongs to the group of its master code: n = 5 gives code 100005, master 100005 - 4 %
    // 3 = 100004 and order 2, and n = 6 closes that group as its sample shipment. The last row,
    // 14,500, opens a group and stands alone in it. Every seventh row has a long remark, the
    // others a short one. Keep the blank after each modulo sign in the SQL: arg() replaces a
    // percent sign directly followed by a digit, so "n %3" would turn into part of the date.
    static BenchDatabase db(
        BenchDatabase::Place::File,
        QStringLiteral(
            "INSERT INTO Language (Language_Code, Language_Name, Code_Page) VALUES ('E', 'English', 1252);"
            "INSERT INTO GEN_Systems_Users (U_Code, U_Login_name, U_Name, U_Active) VALUES (1, 'bench', "
            "'Bench', 1);"
            "INSERT INTO Applications (id, app_name) VALUES (2, 'DC Load Plan');"
            "INSERT INTO Toolbars_Users (Id, User_Code, App_Id, Toolbar_Info) VALUES (3002, 0, 2, "
            "'302EEDF\u00AE05000\u00AE\u00AEAAABNsCBBDDCEMEGPDHRFIWGKXT');"
            "INSERT INTO Q_Config (cfg_key, cfg_value) VALUES ('DC_PDFPrintFilePath', 'lists'), "
            "('DC_PDFDevice', 'PDF file'), ('DC_MailBox', 'Bench box');"
            "INSERT INTO EML_MailBox (EAC_Code, EAC_Desc, EAC_Name, EAC_EMailAddress, EAC_Application, "
            "EAC_StorageInbox, EAC_StorageOutbox, EAC_ScanEnabled, EAC_CheckInterval) VALUES (1, 'Bench "
            "box', "
            "'Bench', 'bench@example.com', 'EXT_SMP', 'S', 'S', 0, 5);"
            "INSERT INTO EML_MailBoxUser (EAC_Code, U_Code) VALUES (1, 1);"
            "INSERT INTO DC_Centre (DC_Code, DC_Name) VALUES ('BRS', 'Brissonac');"
            "INSERT INTO DC_Carrier (DC_CARRIER_Code, DC_Code, CARRIER_Code, CARRIER_Name, Takes_Samples) "
            "VALUES "
            "(1, 'BRS', 'TRANSV', 'Transvia Logistics', 1), (2, 'BRS', 'FRIGO', 'Frigolux', 0);"
            "INSERT INTO DC_Transaction_Type (TT_Code, TT_Desc) VALUES ('C', 'Customer Shipment'), "
            "('S', 'Sample Shipment');"
            "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < %1) "
            "INSERT INTO DC_Transaction (TRANS_Code, TT_Code, DC_Code, DC_CARRIER_Code, TRANS_Date, "
            "MASTER_TRANS_code, TRANS_Order, CUSTN1, Ship_To_CT_Code, Ship_To_Zip_Code, Ship_To_Address, "
            "Order_Number, Shipment_Number, Delivery_Number, Delivery_Date, Quantity, UOM_code, COS_Contact, "
            "Remark, Load_Planned_Starting_Time, Trailer_Number, EQ_code, Z_last_upd) "
            "SELECT 100000 + n, CASE WHEN n % 3 = 0 THEN 'S' ELSE 'C' END, 'BRS', "
            "CASE WHEN n <= %2 THEN 1 ELSE 2 END, '%3', 100000 + n - (n - 1) % 3, 1 + (n - 1) % 3, "
            "'Customer ' || n, 'BE', '2' || (n % 1000), 'Industrieweg ' || (n % 200) || ', Antwerpen', "
            "'SO-' || n, 'SH-' || n, 'DL-' || n, '2024-06-06', 1 + n % 12, 'PAL', 'Anja', "
            "CASE WHEN n % 7 = 0 THEN 'Unload at gate 3 and call the warehouse before arrival; the "
            "driver waits for the papers at the desk next to the loading bay' ELSE 'Gate ' || (n % 9) END, "
            "'0800', 'TR-' || (n % 50), 'TAUT', '2024-06-04 12:00:00' FROM c;")
            .arg(Rows)
            .arg(Tickets)
            .arg(Day));
    // One database and one connection serve the print cursor and the lists of both export
    // benchmarks.
    return db;
}

// The print cursor of the 10,000 tickets, opened once.
int ticketCursor()
{
    // TRANSV is carrier 1, which holds the first 10,000 rows. The result is kept even when opening
    // fails, so each caller tests for a cursor of 0 or less. Both print benchmarks read this one
    // cursor, so neither may close it.
    static const int cursor = database().connected().OpenSQL(
        QStringLiteral("EXEC DC_ShipPrint4_SAMPLE 'BRS', '%1', 'TRANSV'").arg(Day));
    return cursor;
}

// A folder for one benchmark's PDF, removed with the object; each pass prints to the same file
// name.
struct PdfTarget
{
    QTemporaryDir folder;
    QString file() const { return QDir(folder.path()).filePath(QStringLiteral("list.pdf")); }
};

void BM_PrintTickets_mprint(benchmark::State& state)
{
    KelDb& db = database().connected();
    const int cursor = ticketCursor();
    // Checked before the loop, because the items figure at the end counts Tickets per pass
    // whatever was printed.
    if (cursor <= 0 || db.RowCount(cursor) != Tickets) {
        state.SkipWithError("the print cursor does not hold the tickets");
        return;
    }
    PdfTarget target;
    Printer& printer = Printer::current();
    printer.setDeviceName(Printer::pdfPrinterName());
    printer.setOutputFile(target.file());
    for (auto _ : state) {
        // Page set-up, scale, print area and layout are done again in each pass, so their cost is
        // counted with the printing.
        mprint::DCPrintSetup(Printer::Landscape);
        printer.setScaleMode(Printer::ScaleCharacters);
        mprint::DCPrintArea(Printer::ScaleCharacters);
        const mprint::Layout layout = mprint::InitShipmentPrintLayout();
        mprint::DCPrintList(db, cursor, layout, QStringLiteral("SHIPMENT LIST OF BRISSONAC PLANT"),
                            QStringLiteral("Shipping date : 6/5/24"));
    }
    state.SetItemsProcessed(state.iterations() * Tickets);
}

// The same texts in the same fonts drawn at fixed places, a page of eight tickets at a time.
void BM_PrintTickets_BareQPainter(benchmark::State& state)
{
    KelDb& db = database().connected();
    const int cursor = ticketCursor();
    if (cursor <= 0) {
        state.SkipWithError("no print cursor");
        return;
    }
    PdfTarget target;
    const mprint::Layout layout = mprint::InitShipmentPrintLayout();
    for (auto _ : state) {
        // A new printer for each pass makes each one a complete document. Format, file name and
        // orientation are set before the painter is constructed, since that starts the first page.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target.file());
        printer.setPageOrientation(QPageLayout::Landscape);
        QPainter p(&printer);
        QFont bold(QStringLiteral("Arial"));
        bold.setPointSizeF(12);
        bold.setBold(true);
        QFont plain = bold;
        plain.setBold(false);
        QFont small = plain;
        small.setPointSizeF(10);
        const double dot = printer.resolution() / 12.0; // a character unit across
        const double line = printer.resolution() / 6.0;
        int onPage = 0;
        // First rewinds the shared cursor, which the previous pass or benchmark may have left at
        // its end.
        for (db.First(cursor); !db.Eof(cursor); db.Next(cursor)) {
            // The page is turned before a ninth ticket, not after the eighth, so 10,000 tickets
            // fill 1,250 pages with no empty one at the end.
            if (onPage == 8) {
                printer.newPage();
                onPage = 0;
            }
            const double top = (2 + onPage * 6.5) * line;
            // The layout's Left and Top are in characters and lines. The value stands 12
            // characters, one inch, right of its caption's start, however wide the caption is;
            // nothing is measured or wrapped.
            for (const ShipmentPrintLayout::ShipmentPrintField& f : layout) {
                const QPointF at(f.Left * dot, top + f.Top * line);
                p.setFont(bold);
                p.drawText(at, f.Caption + QStringLiteral(": "));
                p.setFont(plain);
                p.drawText(at + QPointF(12 * dot, 0), db.GetFields(cursor, Value(f.FieldName)).toText());
            }
            p.setFont(small);
            // The group reference, master code and order: the row seeded with n = 5 gives
            // 100004/2.
            p.drawText(QPointF(120 * dot, top),
                       db.GetFields(cursor, Value(QStringLiteral("MASTER_TRANS_code"))).toText() +
                           QLatin1Char('/') +
                           db.GetFields(cursor, Value(QStringLiteral("TRANS_order"))).toText());
            p.drawLine(QPointF(0, top + 5.5 * line), QPointF(128 * dot, top + 5.5 * line));
            ++onPage;
        }
        // Finishes the last page and the PDF file inside the timed pass.
        p.end();
    }
    state.SetItemsProcessed(state.iterations() * Tickets);
}

// The list showing the day, its rows all read, exporting to a desktop that only records files.
struct ShownList
{
    // The order of these members matters. The desktop takes the folder's path and the list takes
    // the window, so each must follow what it uses; on destruction the window goes first, while
    // desktop, folder and message boxes are still there.
    MessageBox::Script boxes;
    QTemporaryDir folder;
    SpreadsheetApp::Desktop desktop{folder.path(), [](const QString&) { return true; }};
    QWidget window;
    // A child of the window, which deletes it; nothing else may.
    DC_Sample_lst* list = new DC_Sample_lst(&window);

    // Everything the list needs is set before Load_Q_Com, and the window is shown and its events
    // are handled before InitControl. User 1, login bench, language E and centre BRS must match
    // the rows seeded in database().
    explicit ShownList(const QString& tableName)
    {
        window.resize(1100, 560);
        list->setKelDb(&database().connected());
        list->setLanguage_Code(QStringLiteral("E"));
        list->setU_Code(1);
        list->setLoginName(QStringLiteral("bench"));
        list->setDC_Code(QStringLiteral("BRS"));
        list->setDC_name(QStringLiteral("Brissonac"));
        list->setShippingDay(QDate(2024, 6, 5));
        // The marks between dollar signs are left in place for the list; BRS and E are written out
        // and must agree with the codes set above.
        list->GridRequests(QStringLiteral("EXEC DC_Samples_t_lst 'BRS', $DATE$, 'E', $TT_CODE$"),
                           QStringLiteral("EXEC DC_Samples_t_lst2 $TRANS_Code$,'E'"), QString());
        list->setGridColumns(WorkspaceColumns::shipmentList());
        list->setScreenConstantRequest(QStringLiteral("EXEC Screen_Csts 'main_DC_Customer', 'E'"));
        list->setSecurityRequest(QStringLiteral("EXEC Check_Security 'DC_Transaction', 'bench'"));
        list->setTableName(tableName);
        list->Load_Q_Com();
        // The size is the window's 1100 by 560 at 15 units to the pixel, so the list fills it;
        // change both together.
        list->MoveX(0, 0, 16500, 8400);
        window.show();
        QApplication::processEvents();
        list->InitControl();
        // Reads the rows beyond those already loaded, so that the export covers the whole day and
        // loading stays out of the timed loop.
        list->grd_main->LoadRemainingRows();
    }
};

// The list is set up before the loop, so only the export is timed.
void exportDay(benchmark::State& state, const QString& tableName)
{
    ShownList shown(tableName);
    KelGrid& grid = *shown.list->grd_main;
    // A partly filled grid would export faster and spoil the comparison. The message gives the
    // grid's limit as well, to tell a limit set too low from rows that are absent.
    if (grid.Rows() != Rows) {
        state.SkipWithError(QStringLiteral("the grid holds %1 rows of %2 (its limit %3)")
                                .arg(grid.Rows())
                                .arg(Rows)
                                .arg(grid.MaxRows())
                                .toUtf8()
                                .constData());
        return;
    }
    for (auto _ : state) {
        if (!grid.ExportToExcel(true).toBool())
            state.SkipWithError("the export failed");
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}

// This and the next benchmark differ only in the table name given to the list, so the difference
// in formatting rests on that name alone.
void BM_ExportDay_WithListFormatting(benchmark::State& state)
{
    exportDay(state, QStringLiteral("DC_Sample"));
}

void BM_ExportDay_WithoutFormatting(benchmark::State& state)
{
    exportDay(state, QStringLiteral("DC_Other"));
}

} // namespace

BENCHMARK(BM_PrintTickets_mprint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintTickets_BareQPainter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportDay_WithListFormatting)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportDay_WithoutFormatting)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Has to come before the application, which picks its platform when constructed.
    useOffscreenByDefault();
    QApplication app(argc, argv);
    // Passing database() builds and fills it here, before any benchmark runs, so no timed loop
    // pays for it.
    return runBenchmarks(argc, argv, "shipment_list_bench", database());
}
