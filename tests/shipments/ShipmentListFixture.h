#pragma once

#include "TestDatabase.h"
#include "TestOutput.h"
#include "XlsxSheetReader.h"
#include "controls/calendar/Q_calocx.h"
#include "controls/grid/KelColumn.h"
#include "controls/grid/KelCombobox.h"
#include "controls/grid/KelGrid.h"
#include "controls/toolbar/ButtonBar.h"
#include "controls/toolbar/ToolbarControl.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramEnd.h"
#include "platform/ui/Twips.h"
#include "shipments/DC_Sample_lst.h"
#include "shipments/EditMode.h"
#include "workspace/WorkspaceColumns.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// The demo's shipping day of the shipment list (db/demo/78_shipment_list.sql).
inline const QDate DemoDay(2024, 6, 5);

// A shipment editor as the list hosts it, recording what the list did with it.
class StandInEditor : public QWidget
{
    Q_OBJECT

public:
    explicit StandInEditor(QWidget* parent) : QWidget(parent) {}

    // One opening: the process-wide mode and the values InitControl found.
    struct Opening
    {
        // Taken from the global Shipments::EditMode when InitControl runs, so a later change of
        // mode leaves earlier records as they were.
        QString mode;
        qint64 code = -1;
        QDate day;
        QStringList presets;
        // True when the editor was already on screen as InitControl was called; isVisible() also
        // needs the window itself to be shown.
        bool shown = false;
    };

    void setKelDb(::KelDb* db) { m_db = db; }
    void setLanguage_Code(const QString& v) { language = v; }
    void setU_Code(int v) { userCode = v; }
    void setLoginName(const QString& v) { loginName = v; }
    void SetReconnectParams(const QString& s, const QString& d, const QString& u, const QString& p,
                            const QString& a)
    {
        // The password stands at index 3, which is where the set-up test expects an empty string.
        reconnect = {s, d, u, p, a};
    }
    void setDC_Code(const QString& v) { dcCode = v; }
    void setDC_name(const QString& v) { dcName = v; }
    void Load_Q_Com() { ++loads; }
    void Unload_Q_Com() { ++unloads; }
    void setShippingDay(const QDate& d) { day = d; }
    void setTRANS_Code(qint64 c) { code = c; }
    void InitControl()
    {
        // The record is made before onInit runs, so whatever onInit changes or emits cannot alter
        // the values this opening was called with.
        openings.push_back({Shipments::EditMode, code, day, presets, isVisible()});
        if (onInit)
            onInit();
    }
    // What the user does while the editor opens.
    std::function<void()> onInit;

    ::KelDb* m_db = nullptr;
    QString language;
    int userCode = 0;
    QString loginName;
    QStringList reconnect;
    QString dcCode;
    QString dcName;
    int loads = 0;
    int unloads = 0;
    QDate day;
    // Stays -1 until setTRANS_Code is called, and keeps its last value between openings.
    qint64 code = -1;
    // Empty until a preset setter is called, then four entries long. InitControl does not clear
    // it, so presets carry over into later openings unless they are set again.
    QStringList presets;
    std::vector<Opening> openings;

signals:
    void RowAdded(const Value& av_Data);
    void RowUpdated(const Value& av_Data);
    void RowDeleted(const Value& av_Key);
    void EditorClosed();
};

// The sample editor's extra members: the centre's carrier and the four ship-to presets.
class StandInSampleEditor : public StandInEditor
{
public:
    using StandInEditor::StandInEditor;
    void setDC_Carrier(const QString& v) { dcCarrier = v; }
    void setCUSTN1(const QString& v) { setPreset(0, v); }
    void setShip_To_Address(const QString& v) { setPreset(1, v); }
    void setShip_To_CT_Code(const QString& v) { setPreset(2, v); }
    void setShip_To_Zip_Code(const QString& v) { setPreset(3, v); }

    QString dcCarrier;

private:
    // Pads the list to four entries before writing, so the setters work in any order:
    // setShip_To_CT_Code("X") on an empty list gives three empty strings around "X" at index 2.
    void setPreset(int i, const QString& v)
    {
        while (presets.size() < 4)
            presets << QString();
        presets[i] = v;
    }
};

// The rights rows of the test login on the DC transactions.
inline QStringList listRightsOfTester(const QStringList& actions)
{
    QStringList sql;
    // One INSERT per action, so {"Insert", "Update"} gives two statements and an empty list gives
    // the login no rights rows at all.
    for (const QString& action : actions)
        sql << QStringLiteral("INSERT INTO Security_Rights (Object_Name, Login_Name, Action) VALUES "
                              "('DC_Transaction', '%1', '%2')")
                   .arg(TestDatabase::user(), action);
    return sql;
}

// A shipment list set up as the workspace sets it up for the demo's Brissonac centre, in a window
// of its own on a fresh demo database, with stand-in editors. Boxes are answered by a script.
struct ShipmentList
{
    struct Options
    {
        QString language = QStringLiteral("E");
        // Assigning to this replaces the default rights, while appending with << keeps them and
        // runs the added statements after them.
        QStringList extraSql = listRightsOfTester({"Insert", "Update", "Delete"});
        QDate day = DemoDay;
        bool summary = true;
        QString tableName = QStringLiteral("DC_Sample");
        // With load off the list is configured but not loaded, sized or shown, so a test can
        // connect to its signals or catch an error from Load_Q_Com itself.
        bool load = true;
        // With prepare off the list is loaded and shown, but InitControl is left to the test.
        bool prepare = true;
        double width = 16500;
        double height = 8400;
        // The program's own editors in place of the stand-ins.
        bool programEditors = false;
    };

    ShipmentList() : ShipmentList(Options()) {}
    // The extra statements have to be in the database options when t is constructed, because t is
    // ready before the constructor's body starts; hence the lambda in the initialiser.
    explicit ShipmentList(const Options& o)
        : t([&] {
              TestDatabase::Options d;
              d.extraSql = o.extraSql;
              return d;
          }())
    {
        window.resize(Twips::toPixelsX(o.width), Twips::toPixelsY(o.height));
        if (o.programEditors)
            list = new DC_Sample_lst(&window);
        else
            list = new DC_Sample_lst(&window, [this](DC_Sample_lst::EditorKind kind, QWidget* parent) {
                if (kind == DC_Sample_lst::EditorKind::Sample) {
                    sample = new StandInSampleEditor(parent);
                    return hostEditor(sample);
                }
                customer = new StandInEditor(parent);
                return hostEditor(customer);
            });
        // The language goes into the requests as a quoted SQL literal, E becoming 'E', while
        // setLanguage_Code gets the bare letter.
        const QString lang = QLatin1Char('\'') + o.language + QLatin1Char('\'');
        list->setKelDb(&t.db());
        list->SetReconnectParams(t.server(), t.database(), TestDatabase::user(), QStringLiteral("secret"),
                                 QStringLiteral("EXT_SMP"));
        list->setLanguage_Code(o.language);
        list->setU_Code(1);
        list->setLoginName(TestDatabase::user());
        list->setDC_Code(QStringLiteral("BRS"));
        list->setDC_name(QStringLiteral("Brissonac"));
        list->setDC_Carrier(QStringLiteral("TRANSV"));
        list->setShippingDay(o.day);
        // The placeholders stand without quotes because the list fills in complete literals:
        // $DATE$ becomes '2024-06-05' and $TT_CODE$ becomes 'S', or NULL when no type is chosen.
        // Without the third request the unit totals are not shown.
        list->GridRequests(
            QStringLiteral("EXEC DC_Samples_t_lst 'BRS', $DATE$, ") + lang + QStringLiteral(", $TT_CODE$"),
            QStringLiteral("EXEC DC_Samples_t_lst2 $TRANS_Code$,") + lang,
            o.summary ? QStringLiteral("EXEC DC_Transaction_lst_sample 'BRS', $TT_CODE$, $DATE$")
                      : QString());
        list->setGridColumns(WorkspaceColumns::shipmentList());
        list->setScreenConstantRequest(QStringLiteral("EXEC Screen_Csts 'main_DC_Customer', ") + lang);
        list->setSecurityRequest(QStringLiteral("EXEC Check_Security 'DC_Transaction', '") +
                                 TestDatabase::user() + QLatin1Char('\''));
        list->setTableName(o.tableName);
        if (!o.load)
            return;
        list->Load_Q_Com();
        // The list gets the same size in twips as the window, so it fills it. This comes before
        // show() so that the first display already has the final layout.
        list->MoveX(0, 0, float(o.width), float(o.height));
        window.show();
        QApplication::processEvents();
        if (o.prepare) {
            list->InitControl();
            QApplication::processEvents();
        }
    }

    KelGrid& grid() { return *list->grd_main; }
    // Gives the data row, counted from 0, or -1 when the transaction is not in the grid, as for a
    // detail of a collapsed master.
    int rowOf(qint64 transCode)
    {
        for (int row = 0; row < grid().Rows(); ++row) {
            if (grid().Data(row, Value(QStringLiteral("TRANS_Code"))).toLong() == transCode)
                return row;
        }
        return -1;
    }
    QStringList column(const char* name)
    {
        QStringList values;
        for (int row = 0; row < grid().Rows(); ++row)
            values << grid().Data(row, Value(QString::fromUtf8(name))).toText();
        return values;
    }
    // The cell's text as the grid shows it.
    QString shown(int row, const char* name)
    {
        // Data row 0 is row 1 of the drawing surface, hence the + 1. An unknown column or a row of
        // -1 gives an empty text.
        const KelColumn* c = grid().Columns(Value(QString::fromUtf8(name)));
        return c && row >= 0 ? grid().Grid->textMatrix(row + 1, c->ColumnIndex) : QString();
    }
    QPoint cellCentre(int row, const char* name)
    {
        FlexGrid* surface = grid().Grid;
        // The column must exist, as its pointer is used unchecked. Positions and widths are in
        // twips and are added before the conversion, so rounding happens once.
        const int col = grid().Columns(Value(QString::fromUtf8(name)))->ColumnIndex;
        const int r = row + 1;
        return {Twips::toPixelsX(surface->colPos(col) + surface->colWidth(col) / 2),
                Twips::toPixelsY(surface->rowPos(r) + surface->rowHeight(r) / 2)};
    }
    // A click on a visible cell of the transaction's line, as the user selects it.
    void select(qint64 transCode, const char* name = "CUSTN1")
    {
        // The transaction must be in the list: a rowOf result of -1 would turn into surface row 0.
        // The click goes to the viewport because cellCentre's point is relative to it.
        QTest::mouseClick(grid().Grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                          cellCentre(rowOf(transCode), name));
        QApplication::processEvents();
    }
    void doubleClick(qint64 transCode, const char* name = "CUSTN1")
    {
        // The point is worked out once, before the first click, so both clicks land on the same
        // spot even if the first one changes the grid.
        const QPoint at = cellCentre(rowOf(transCode), name);
        QTest::mouseClick(grid().Grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(grid().Grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QApplication::processEvents();
    }
    // The toolbar's button of a role; none while the role's button is hidden.
    QWidget* button(const QString& role)
    {
        // The role leads to the record, and the record's key to the widget; the first record with
        // the role decides. buttonShown rests on the null that comes back for a hidden button.
        for (const auto& record : list->tlb_main->mo_Buttons()->Items()) {
            if (record->Role() == role)
                return list->tlb_main->toolbar->buttonByKey(record->Key());
        }
        return nullptr;
    }
    bool buttonShown(const QString& role) { return button(role) != nullptr; }
    void click(const QString& role)
    {
        QWidget* b = button(role);
        // A failed ASSERT leaves this helper but not the calling test, which carries on with its
        // next line.
        ASSERT_NE(b, nullptr) << role.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
    // isVisibleTo asks whether the parts would show if the list did, so the answer does not depend
    // on the window being open.
    bool listShown() { return list->grd_main->isVisibleTo(list) && list->cal_shippingDay->isVisibleTo(list); }

    // Members are built in this order and destroyed in reverse: the script is in place before the
    // database opens, and the window deletes the list, its child, while the database still exists.
    MessageBox::Script boxes;
    TestDatabase t;
    QWidget window;
    DC_Sample_lst* list = nullptr;
    StandInSampleEditor* sample = nullptr;
    StandInEditor* customer = nullptr;
};
