#pragma once

#include "controls/grid/ContainerMembers.h"
#include "controls/grid/KelColumn.h"
#include "platform/ui/PointerNesting.h"
#include "platform/value/Value.h"
#include "shared/ControlConnection.h"

#include <QFont>
#include <QMimeData>
#include <QStringList>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <vector>

// The export event hands hosts the spreadsheet's own objects.
Q_MOC_INCLUDE("platform/office/SpreadsheetApp.h")
Q_MOC_INCLUDE("platform/office/Workbook.h")
Q_MOC_INCLUDE("platform/office/Worksheet.h")

class FlexGrid;
class KelDb;
class SpreadsheetApp;
class Workbook;
class Worksheet;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;

// The data grid every screen embeds: a title, a row counter, export and print icons, a filter strip
// and the cell surface. Data rows count from 0 below the header, -1 is no row; columns count from 0
// in definition order (hidden sort columns never show to hosts) or are found by name in any case.
// Row, key and cell accessors never raise: a row or column that does not exist gives an empty value,
// -1 or false, and a set on it changes nothing. Events reach the host as signals named as the
// events; a flag or value the host may change is a reference on a direct connection.
class KelGrid : public QWidget, public ContainerMembers<KelGrid>
{
    Q_OBJECT
    // The surface's font, as the shared re-fonting procedures change it.
    Q_PROPERTY(QFont Font READ Font WRITE setGridFont)

public:
    explicit KelGrid(QWidget* parent = nullptr);
    ~KelGrid() override;

    // Child controls, named as the screens know them.
    ::FlexGrid* Grid = nullptr;
    QLabel* lbl_Title = nullptr;
    QLabel* lbl_Curs = nullptr;
    std::array<QLabel*, 2> pct_Icon{};
    QLabel* reload_grid = nullptr;
    QFrame* frm_Like = nullptr;
    std::array<QRadioButton*, 3> opt_Like{};
    std::array<QLabel*, 6> lbl_Like{};
    std::vector<QLineEdit*> txt_filter;

    // ---- Frame: life cycle, connection, properties -------------------------------------------
    void Load_Q_Com();
    void Unload_Q_Com();
    bool ResetGrid();
    void ClearGrid();

    ::KelDb* KelDb() const { return m_db; }
    void setKelDb(::KelDb* db);
    QObject* KelTrace() const { return m_trace; }
    void setKelTrace(QObject* trace) { m_trace = trace; }
    bool IsConnected() const;
    void setConnectString(const QString& text);
    bool OwnConnection() const { return m_connection.own(); }
    // The five connection parts: server, database, user, password, application name.
    QStringList ConnectionParts() const { return m_connection.parts(); }

    int LocalID() const { return m_localId; }
    void setLocalID(int id) { m_localId = id; }
    int Codepage() const { return m_codepage; }
    void setCodepage(int codepage) { m_codepage = codepage; }
    int MaxRows() const { return m_maxRows; }
    void setMaxRows(int rows);
    int BlockRowCount() const { return m_blockRowCount; }
    void setBlockRowCount(int rows);
    int AutoColumnWidth() const { return m_autoColumnWidth; }
    void setAutoColumnWidth(int twips);
    QString Title() const;
    void setTitle(const QString& title);
    bool ExportTitles() const { return m_exportTitles; }
    void setExportTitles(bool on) { m_exportTitles = on; }
    bool ExportOnlyVisibleColumns() const { return m_exportOnlyVisible; }
    void setExportOnlyVisibleColumns(bool on) { m_exportOnlyVisible = on; }
    bool AllowSort() const { return m_allowSort; }
    void setAllowSort(bool on) { m_allowSort = on; }
    bool AllowMultiSort() const { return m_allowMultiSort; }
    void setAllowMultiSort(bool on) { m_allowMultiSort = on; }
    bool AutoColumns() const { return m_autoColumns; }
    void setAutoColumns(bool on) { m_autoColumns = on; }
    bool AllowExcelExport() const { return m_allowExcelExport; }
    void setAllowExcelExport(bool on);
    bool AllowPrint() const { return m_allowPrint; }
    void setAllowPrint(bool on);
    bool UnBound() const { return m_unBound; }
    void setUnBound(bool on);
    // Set by logical index or name; read as the stored surface index.
    Value FixedCols() const { return Value(m_fixedCols); }
    void setFixedCols(const Value& av_Column);
    QFont& PrintFont() { return m_printFont; }
    int PrintMode() const { return m_printMode; }
    void setPrintMode(int mode) { m_printMode = mode; }
    Value TagVariant() const { return m_tagVariant; }
    void setTagVariant(const Value& v) { m_tagVariant = v; }
    bool Redraw() const;
    void setRedraw(bool on) { NestRedraw(on); }
    bool Enabled() const;
    void setGridEnabled(bool on);
    QFont Font() const;
    // Changing the surface font goes through here, since a font object is a copy in Qt.
    void setGridFont(const QFont& font);

    // Position and size in the host container's twips, Visible, Index and Tag: ContainerMembers.
    void SetFocus();

    // Operations the grid's own parts share; hosts have no need of them.
    void SetGridSize(int dataRows, int surfaceCols);
    void UpdateRowCounter();
    void ArrangeControls();
    void ArrangeHeader();
    bool IsValidRow(int al_row) const;
    int ShowGridMessage(int index, const QString& builtInText, int buttons);
    void NestHourglass(bool ab_Restore);
    void NestRedraw(bool on);
    void NestInternalUpdate(bool begin);
    bool InternalUpdate() const { return m_internalUpdate; }
    int HourglassDepth() const { return m_hourglass.depth(); }
    int RedrawFreezes() const { return m_redrawFreezes; }
    int UpdateDepth() const { return m_updateDepth; }
    // Translated message texts (loaded with the grid's texts); empty until then.
    void setMessageTexts(const QStringList& texts) { m_messages = texts; }

    // ---- Columns ------------------------------------------------------------------------------
    bool SetColumns(const Value& av_columns);
    KelColumn* Columns(const Value& av_Column) const;
    QString GetCustomFormat(const Value& av_Value, KelColumn* ao_Column);
    void UpdateKeyCount();
    int KeyCount() const { return m_keyCount; }
    bool AddColumn(const QString& name, int width, bool key, const QString& fieldName, const QString& title,
                   int fieldType, const QString& format, int alignment, bool group, bool subtotal,
                   int measure, KelColumn* owner);
    static int DefaultAlignment(int fieldType);
    void ApplyRecordsetTypes();
    void EnsureSortColumn(KelColumn* column);
    void RemoveAllColumns();
    void AlignHeaderCells();
    // Every column object in creation order, sort columns included.
    const std::vector<std::unique_ptr<KelColumn>>& ColumnList() const { return m_columnList; }
    // 1-based ColumnList position of each logical column.
    const std::vector<int>& ColumnMap() const { return m_columnMap; }

    // ---- Rows, selection, keys and cell values ------------------------------------------------
    int Row() const;
    void setRow(int al_row);
    int Col() const;
    void setCol(int al_Col);
    int Cols() const;
    int Rows() const;
    void setRows(int& value);
    int RowData(int al_Index) const;
    void setRowData(int al_Index, int value);
    int SelectedCount() const;
    int GetSelectedRowIndex(int al_SelectedIndex) const;
    Value SelectedKey(int al_SelectedIndex) const;
    Value MultiSelectedKey() const;
    Value MultiKey() const;
    Value CurrentKey() const;
    Value Data(int al_row, const Value& av_Column) const;
    void setData(int al_row, const Value& av_Column, const Value& av_Value);
    Value SelectedLine(int al_SelectedIndex, const Value& av_Column) const;
    void setSelectedLine(int al_SelectedIndex, const Value& av_Column, const Value& av_Value);
    Value CurrentLine(const Value& av_Column) const;
    void setCurrentLine(const Value& av_Column, const Value& av_Value);
    bool MultiSelect() const { return m_multiSelect; }
    void setMultiSelect(bool on);
    bool FreeSelect() const { return m_freeSelect; }
    void setFreeSelect(bool on);
    bool WordWrap() const;
    void setWordWrap(bool on);
    int OleDropMode() const;
    void setOleDropMode(int mode);
    bool SetAutoRowHeight(const Value& av_Column);
    bool DeselectRow();
    bool ShowGrandTotal() const { return m_showGrandTotal; }
    void setShowGrandTotal(bool on) { m_showGrandTotal = on; }
    bool RemoveRepeatValue() const { return m_removeRepeatValue; }
    void setRemoveRepeatValue(bool on) { m_removeRepeatValue = on; }
    int TotalRowColor() const { return m_totalRowColor; }
    void setTotalRowColor(int color) { m_totalRowColor = color; }
    int MasterRowColor() const { return m_masterRowColor; }
    void setMasterRowColor(int color) { m_masterRowColor = color; }
    int DetailRowColor() const { return m_detailRowColor; }
    void setDetailRowColor(int color) { m_detailRowColor = color; }

    void ShowSelection(bool ab_EnsureVisible);
    void ScrollRowToTop();
    Value GetRowKey(int al_row) const;
    int FindRowByKey(const Value& av_Key, int al_StartRow) const;
    // True when the row's key equals `av_Key` by the rule FindRowByKey searches with.
    bool RowHasKey(int al_row, const Value& av_Key) const;
    bool RemoveRow(int al_row);

    // ---- Row editing ----------------------------------------------------------------------------
    bool AddLine(const Value& lv_Data);
    bool InsertLine(int al_row, const Value& lv_Data);
    bool DeleteSelectedLines();
    bool DeleteLine(const Value& av_Key = Value());

    // ---- Row and cell styling -------------------------------------------------------------------
    bool MergeCol(const Value& av_Column);
    bool BoldLine(int al_row);
    bool TextBold(int al_row) const;
    void setTextBold(int al_row, bool ab_IsBold);
    int RowHeight(int al_row) const;
    void setRowHeight(int al_row, int al_height);
    int LineColor(int al_row) const;
    void setLineColor(int al_row, int al_Color);
    int CellColor(int al_row, const Value& av_Column) const;
    void setCellColor(int al_row, const Value& av_Column, int al_Color);
    int TextColor(int al_row) const;
    void setTextColor(int al_row, int al_Color);

    // ---- In-cell editor ------------------------------------------------------------------------
    // Lays a host's text box or combo box, lying in the grid's container, over the current cell.
    void EditCell(QWidget* ao_Control);

    // ---- Loading in blocks ----------------------------------------------------------------------
    bool AllDataLoaded() const { return m_allDataLoaded; }
    Value Requests() const { return m_requests; }
    void setRequests(const Value& av_Requests);
    bool FetchAll() const { return m_fetchAll; }
    void setFetchAll(bool on) { m_fetchAll = on; }
    bool Load(const Value& av_Requests, bool ab_FetchAll = false, int al_BlockRowCount = 0,
              bool ab_AutoColumns = false, bool ab_UseReloadIcon = false);
    bool Execute();
    bool Refresh();
    int VisibleRows() const { return m_visibleRows; }
    void ComputeBlockSize();
    void ComputeMaxRows();
    void CloseRecordset();
    void ClearRequests();
    void ShowReloadPicture(bool show);
    bool OpenOwnConnection();
    // Reads the next block (every remaining row with `all`); true when a fetch ran. Never runs
    // inside another fetch of this grid: both would read the one open cursor.
    bool FetchNextBlock(bool all);
    // Copies the rows the open cursor holds below the loaded ones; false when the row limit cut
    // them short or there was nothing to copy into.
    bool CopyBlockRows();
    void CreateAutoColumns();
    bool IsFetching() const { return m_fetching; }

    // ---- Per-column filters ---------------------------------------------------------------------
    bool FiltersEnabled() const { return m_filtersEnabled; }
    void setFiltersEnabled(bool on);
    Value FilterValue(const Value& av_Column) const;
    void setFilterValue(const Value& av_Column, const Value& value);
    // The filter box of a logical column; none when filters are off or the column does not exist.
    QLineEdit* FilterBox(const Value& av_Column) const;
    void CreateFilterBoxes();
    void PlaceFilterBoxes();
    void UnloadFilterBoxes();
    // The request with one LIKE condition per filled box added to its outer statement; unchanged
    // when nothing is typed or the request calls a procedure, whose text takes no condition.
    QString ApplyFilters(const QString& request) const;
    // False while a request of the grid calls a procedure: its boxes are then disabled.
    bool RequestsFilterable() const { return m_requestsFilterable; }

    // ---- Master/detail rows ---------------------------------------------------------------------
    void setMasterDetailSetting(const QString& setting);
    QString MasterDetailRequest() const { return m_mdRequest; }
    void setMasterDetailRequest(const QString& request) { m_mdRequest = request; }
    bool RequestLoadDetails() const { return m_requestLoadDetails; }
    void setRequestLoadDetails(bool on) { m_requestLoadDetails = on; }
    Value CollapseMasterAll();
    Value ExpandMasterAll();
    bool ExpandMaster(int row);
    bool CollapseMaster(int row);
    bool SetMasterDetailStyle(int row, bool master);
    void SetMarker(int row, const QString& marker);
    // The detail request of a row: "$field$" of every column with a field name stands for the
    // row's value of that column. Between the template's quotes a value goes in with its quotes
    // doubled; outside them only a number goes in, and any other value raises 13.
    QString FillDetailRequest(int row, const QString& requestTemplate) const;

    // ---- Group subtotals and grand total --------------------------------------------------------
    bool HasMeasure() const;
    Value GridFunction(const QString& as_FunctionName, const Value& av_Column, int& al_RowIndex) const;
    bool ComputeTotals(bool ab_ShowGrandTotal, bool ab_RemoveRepeatValue);
    // True when the columns make total rows (a group column and a measure column).
    bool GivesTotals() const;

    // ---- Sorting --------------------------------------------------------------------------------
    bool Sort(const Value& av_columns, int au_Direction = 0);
    bool SetSortColumn(short ai_GridCol, int al_Direction, bool ab_Multi);
    bool ApplySort();
    void ClearSort();
    int SortedColumnCount() const;
    Value GetSortColumns() const;
    bool ArrangeSortColumns(const Value& sortColumns, int n);
    bool RestoreColumnPositions();
    int GridColumnByData(int data) const;

    // ---- Navigation and search ------------------------------------------------------------------
    bool FirstLine();
    bool LastLine();
    bool NextLine();
    bool PreviousLine();
    bool NextItem();
    bool PreviousItem();
    bool MoveSelection(int au_Direction);
    bool SwapLines(int al_Row1, int al_Row2);
    bool SearchKey(bool ab_FromBegin, const Value& av_Key);
    int SearchText(bool ab_FromBegin, const QString& as_searchText, bool ab_searchAll);
    int FindCellText(const QString& as_searchText, int al_Start) const;
    int LastSearchHit() const { return m_lastSearchHit; }

    // ---- Translated texts -----------------------------------------------------------------------
    // au_ParamType 0: as_Param is a query whose first value is the packed text; else the text.
    bool LoadConstants(int au_ParamType, const QString& as_Param, int au_ConstType);
    QString GetConstants(int au_ConstType) const;
    Value GetFirstValue(const QString& query);
    static void SetTitleLabel(QLabel* label, const QString& caption, const QString& word);

    // ---- Spreadsheet export and printing --------------------------------------------------------
    // Copies the rows into a new workbook left open for the user; a flag, true when every row went.
    Value ExportToExcel(bool ab_ExportTitles);
    // The same from the requests run again on the database, for a grid cut at its row limit.
    bool ExportToExcel2(bool ab_ExportTitles);
    void PrintGrid(QWidget* ao_ParentForm = nullptr);
    // The page measures of a print on the current printer, in twips.
    struct PrintAreaInfo
    {
        int PrintableHeight = 0;
        int PageHeight = 0;
        int TopMargin = 0;
        int BottomMargin = 0;
        int PrintableWidth = 0;
        int PageWidth = 0;
        int LeftMargin = 0;
        int RightMargin = 0;
        int CharWidth = 0;
        int CellPadding = 0;
        int LineHeight = 0;

        // From the printer's scale size, the size of its dots and the printed "i" and "I".
        static PrintAreaInfo measure(double scaleWidth, double scaleHeight, double twipsPerPixelX,
                                     double twipsPerPixelY, double widthOfI, double heightOfI);
    };
    PrintAreaInfo GetPrintAreaInfo() const;
    // Reads what a grid still loading in blocks has left, so that an export or a print holds
    // every row; the row limit still applies. False when rows are left that could not be read.
    bool LoadRemainingRows();

signals:
    void Click();
    void DblClick();
    void KeyDown(short& KeyCode, short& Shift);
    void KeyPress(short& KeyAscii);
    void ItemSelected();
    void SelChange();
    void RowColChange();
    void Scroll();
    void CustomFormatValue(Value& av_Value, KelColumn*& ao_Column, QString& as_Result);
    void RowLoaded(int al_row);
    // Raised after the rows are written, while the spreadsheet's screen is still frozen, so that a
    // host can format the sheet before the workbook goes to the user; the workbook may be none.
    void AfterExcelExport(SpreadsheetApp* ao_ExcelApp, Workbook* ao_ExcelWorkbook, Worksheet* ao_ExcelSheet);
    void MouseDown(short Button, short Shift, float x, float y, int row, int col);
    void DataLoaded(bool ab_FullDataLoaded);
    void OLEDragDrop(const QMimeData*& Data, int& Effect, short& Button, short& Shift, float& x, float& y);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool fillNewRow(int al_row, const Value& values);
    // Tells the user that the grid holds as many rows as it may.
    void ShowRowLimitMessage();
    // Opens the grid's own connection when it has none; the user is told when that fails.
    void ConnectIfNeeded();
    // A text in the ANSI code page read as the characters of the grid's locale, as the export and
    // the print give it; unchanged while no locale is set.
    QString LocalisedText(const QString& text) const;
    friend class KelColumn;
    // One export and one print at a time, with the state they keep while they run.
    class SheetExport;
    class GridPrint;

    // Surface event handlers; the muted ones do nothing while an internal update is open.
    void onSurfaceClick();
    void onSurfaceDblClick();
    void onSurfaceKeyDown(short& keyCode, short& shift);
    void onSurfaceKeyPress(short& keyAscii);
    void onSurfaceMouseDown(short button, short shift, float x, float y);
    void onSurfaceDrop(const QMimeData* data, int& effect, short button, short shift, float x, float y);
    void onSurfaceRowColChange();
    void onSurfaceSelChange();
    void onSurfaceScroll();
    void onSurfaceLostFocus();
    // The export and print icons share one handler.
    void pct_Icon_Click(int index);
    // Enter in a filter box reloads the grid.
    void onFilterReturn();
    // Sorts by the header cell under x; with ctrl the column joins a sort of several columns.
    void HeaderClickSort(float x, bool ctrl);
    // Handles a double click on the marker column of master rows; false when there is none.
    bool MasterDetailDblClick();

    int surfaceColumnOf(const Value& av_Column) const;
    // A defined column by its name alone (any case); a name that reads as a number is still a name.
    KelColumn* columnNamed(const QString& name) const;
    // The type, marker and count columns the master/detail setting names, looked up once for a
    // pass over many rows.
    struct MasterDetailColumns
    {
        KelColumn* type = nullptr;
        KelColumn* marker = nullptr;
        KelColumn* count = nullptr;
    };
    MasterDetailColumns masterDetailColumns() const;
    // Marks a row just copied from a request as master or detail.
    void MarkMasterDetailRow(int row, const MasterDetailColumns& columns);
    // The block loop of FetchNextBlock, inside its hourglass level and fetch guard.
    bool fetchBlocks(bool all);
    // A subtotal or grand-total row, known by its level in the row data once totals were added.
    bool isTotalRow(int row) const;
    int logicalColumnOfSurface(int surfaceCol) const;
    void createChildren();

    // Whole-row styling and row reads go through the surface's current cell.
    template <typename Fn> void styleWholeRow(int al_row, Fn apply);
    template <typename Fn> auto readRowCell(int al_row, Fn read) const;

    ::KelDb* m_db = nullptr;
    ControlConnection m_connection{QStringLiteral("KelGrid")};
    QObject* m_trace = nullptr;
    int m_localId = 0;
    int m_codepage = 0;
    int m_maxRows = 10000;
    int m_blockRowCount = 300;
    bool m_blockRowCountSet = false;
    int m_visibleRows = 0;
    int m_autoColumnWidth = 1000;
    bool m_exportTitles = false;
    bool m_exportOnlyVisible = false;
    bool m_allowSort = true;
    bool m_allowMultiSort = true;
    bool m_autoColumns = false;
    bool m_allowExcelExport = false;
    bool m_allowPrint = false;
    bool m_multiSelect = true;
    bool m_freeSelect = false;
    bool m_unBound = false;
    int m_fixedCols = 0;
    QFont m_printFont;
    int m_printMode = 1;
    Value m_tagVariant;
    QStringList m_messages;

    PointerNesting m_hourglass;
    int m_redrawFreezes = 0;
    int m_updateDepth = 0;
    bool m_internalUpdate = false;

    // The column list is made by Load_Q_Com and released by Unload_Q_Com; without it no column can be made.
    bool m_hasColumnList = false;
    std::vector<std::unique_ptr<KelColumn>> m_columnList;
    std::vector<int> m_columnMap;
    int m_keyCount = 0;

    bool m_showGrandTotal = false;
    bool m_removeRepeatValue = false;
    int m_totalRowColor = 0;
    int m_masterRowColor = 0;
    int m_detailRowColor = 0;

    Value m_requests;
    int m_requestIndex = 0;
    int m_cursor = 0;
    // The rows per block the open cursor was opened with; -1 when it holds its whole result.
    int m_cursorBlock = 0;
    bool m_fetchAll = false;
    bool m_allDataLoaded = false;
    // Set while a fetch reads the cursor; a block that failed to arrive stops further reading until
    // the rows are cleared, so a damaged result never looks complete.
    bool m_fetching = false;
    bool m_fetchFailed = false;

    bool m_filtersEnabled = false;
    bool m_requestsFilterable = true;

    QString ms_MDTypeColumn;
    QString ms_MDMarkerColumn;
    QString ms_MDCountColumn;
    QString ms_MDMasterValue;
    QString ms_MDDetailValue;
    QString ms_MarkerExpanded;
    QString ms_MarkerCollapsed;
    QString ms_MarkerNone;
    QString m_mdRequest;
    bool m_requestLoadDetails = false;

    // Set once the totals of a load added rows; cleared with the rows.
    bool m_hasTotalRows = false;

    int m_lastSearchHit = 0;
};
