// The grid's frame: child controls and their layout, properties, life cycle, the connection and
// the three nesting counters the other grid files rely on.
#include "controls/grid/KelGrid.h"

#include "controls/grid/GridContract.h"
#include "controls/grid/GridNesting.h"
#include "platform/db/KelDb.h"
#include "platform/error/KelError.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/ControlType.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPalette>
#include <QRadioButton>
#include <functional>

// The grid's bitmaps live in a static library, whose resources must be registered by hand.
static void initGridResources()
{
    // The macro declares the resource's init function in the scope where it is expanded, so this
    // function has to stay outside any namespace or the program does not link.
    Q_INIT_RESOURCE(KelGrid);
}

namespace {

// Light grey of the header row: red, green and blue 192.
constexpr int kHeaderGrey = 12632256;

QFont headerFont()
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    return f;
}

// Packs the colour with red in the lowest byte and blue in the highest: pure red gives 255, pure
// blue 16711680, white 16777215. The palette is asked on each call, so a changed colour scheme
// shows at the next SetGridSize with rows.
int windowBackColor()
{
    const QColor c = QPalette().color(QPalette::Base);
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

// Clicks on the picture labels: a label has no click signal of its own.
class ClickFilter : public QObject
{
public:
    // One filter can serve several labels, because the callback is told which object was clicked.
    // The parent owns the filter.
    ClickFilter(QObject* parent, std::function<void(QObject*)> onClick) : QObject(parent), m_onClick(onClick)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The cast is valid only after the type test, so the two conditions must keep this order.
        // Other buttons and events go on to the label as usual.
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            m_onClick(watched);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(QObject*)> m_onClick;
};

} // namespace

// The order matters: the bitmaps must be registered before createChildren loads them, and
// SetGridSize works on the surface createChildren makes. The defaults for sorting, limits and
// printing are set later, by Load_Q_Com.
KelGrid::KelGrid(QWidget* parent) : QWidget(parent)
{
    initGridResources();
    ControlType::setTypeName(this, QStringLiteral("KelGrid"));
    createChildren();
    SetGridSize(0, 0);
}

// The lambda connections go with the same call, since they were made with this grid as their
// context object.
KelGrid::~KelGrid()
{
    // The surface outlives this object's members while the widget tears down its children;
    // nothing it reports then may reach the handlers.
    if (Grid)
        Grid->disconnect(this);
}

// Runs once, from the constructor. Labels get their font before adjustSize, which measures the
// text with it. Most positions are provisional here: ArrangeControls and PlaceFilterBoxes set them
// later from the surface's geometry.
void KelGrid::createChildren()
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(pal);

    Grid = new ::FlexGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));

    lbl_Title = new QLabel(QStringLiteral("Title"), this);
    lbl_Title->setObjectName(QStringLiteral("lbl_Title"));
    lbl_Title->setFont(headerFont());
    lbl_Title->setAttribute(Qt::WA_TranslucentBackground);
    lbl_Title->adjustSize();

    lbl_Curs = new QLabel(QStringLiteral("0/0.."), this);
    lbl_Curs->setObjectName(QStringLiteral("lbl_Curs"));
    lbl_Curs->setFont(headerFont());
    lbl_Curs->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbl_Curs->setAttribute(Qt::WA_TranslucentBackground);
    lbl_Curs->adjustSize();

    // The labels are compared at click time through the members, so the filter can be made before
    // the labels exist.
    auto* clicks = new ClickFilter(this, [this](QObject* watched) {
        if (watched == reload_grid)
            Execute();
        else if (watched == pct_Icon[0])
            pct_Icon_Click(0);
        else if (watched == pct_Icon[1])
            pct_Icon_Click(1);
    });
    // The index is fixed across the class: 0 is the export icon, 1 the print icon, in the setters
    // and in ArrangeHeader alike.
    const char* icons[2] = {":/bitmaps/EXCEL", ":/bitmaps/PRINT"};
    for (int i = 0; i < 2; ++i) {
        pct_Icon[i] = new QLabel(this);
        pct_Icon[i]->setObjectName(QStringLiteral("pct_Icon_%1").arg(i));
        pct_Icon[i]->setFixedSize(16, 16);
        pct_Icon[i]->setPixmap(QPixmap(QString::fromLatin1(icons[i])));
        pct_Icon[i]->setCursor(Qt::PointingHandCursor);
        pct_Icon[i]->installEventFilter(clicks);
        pct_Icon[i]->hide();
    }

    reload_grid = new QLabel(this);
    reload_grid->setObjectName(QStringLiteral("reload_grid"));
    reload_grid->setPixmap(QPixmap(QStringLiteral(":/bitmaps/RELOAD")));
    reload_grid->adjustSize();
    reload_grid->installEventFilter(clicks);
    reload_grid->hide();

    // The filter frame: three ways of matching, each drawn as a small pictogram with the typed
    // part in red.
    frm_Like = new QFrame(this);
    frm_Like->setObjectName(QStringLiteral("frm_Like"));
    frm_Like->resize(Twips::toPixelsX(3375), Twips::toPixelsY(495));
    // Positions are in twips, 1440 to the inch: at 96 dots per inch 15 make a pixel, so the
    // buttons sit at 8, 80 and 152 pixels in a frame 225 wide.
    const int optionLeft[3] = {120, 1200, 2280};
    for (int i = 0; i < 3; ++i) {
        // Buttons with the same parent exclude each other, so one choice holds at a time.
        // ApplyFilters depends on the order: 0 begins with, 1 contains, and anything else counts
        // as ends with.
        opt_Like[i] = new QRadioButton(frm_Like);
        opt_Like[i]->setGeometry(Twips::toPixels(optionLeft[i], 120, 255, 255));
    }
    const struct
    {
        int left;
        const char* text;
        bool red;
    } likeLabels[6] = {{360, "xxx", true},  {600, "xxxxxx", false},  {1440, "xxx      xxx", false},
                       {1680, "xxx", true}, {2520, "xxxxxx", false}, {3000, "xxx", true}};
    for (int i = 0; i < 6; ++i) {
        lbl_Like[i] = new QLabel(QString::fromLatin1(likeLabels[i].text), frm_Like);
        lbl_Like[i]->move(Twips::toPixelsX(likeLabels[i].left), Twips::toPixelsY(120));
        // The transparent background is needed for the middle pictogram: its red part, at 1680
        // twips, lies over the gap in the wider label that starts at 1440.
        lbl_Like[i]->setAttribute(Qt::WA_TranslucentBackground);
        if (likeLabels[i].red)
            lbl_Like[i]->setStyleSheet(QStringLiteral("color: #ff0000"));
        lbl_Like[i]->adjustSize();
    }
    frm_Like->hide();

    // Box 0 is the pattern for the rest: CreateFilterBoxes copies its size, ArrangeControls reads
    // its height, and UnloadFilterBoxes keeps it. That code takes element 0 without a check, so
    // the list must never become empty.
    auto* box = new QLineEdit(this);
    box->setObjectName(QStringLiteral("txt_filter_0"));
    box->resize(Twips::toPixelsX(975), Twips::toPixelsY(285));
    box->hide();
    txt_filter.push_back(box);

    // Direct connections: handlers that hand values back must run before the surface goes on.
    connect(Grid, &::FlexGrid::Click, this, &KelGrid::onSurfaceClick, Qt::DirectConnection);
    connect(Grid, &::FlexGrid::DblClick, this, &KelGrid::onSurfaceDblClick, Qt::DirectConnection);
    connect(
        Grid, &::FlexGrid::KeyDown, this,
        [this](int& keyCode, int& shift) {
            // The surface hands over int references while the handler takes short ones. Copies go
            // in and are written back afterwards, so a key code changed by the host reaches the
            // surface.
            short code = short(keyCode);
            short sh = short(shift);
            onSurfaceKeyDown(code, sh);
            keyCode = code;
            shift = sh;
        },
        Qt::DirectConnection);
    connect(
        Grid, &::FlexGrid::KeyPress, this,
        [this](int& keyAscii) {
            // Same copy and write back as for KeyDown.
            short key = short(keyAscii);
            onSurfaceKeyPress(key);
            keyAscii = key;
        },
        Qt::DirectConnection);
    connect(
        Grid, &::FlexGrid::MouseDown, this,
        [this](int button, int shift, float x, float y) {
            onSurfaceMouseDown(short(button), short(shift), x, y);
        },
        Qt::DirectConnection);
    connect(
        Grid, &::FlexGrid::OLEDragDrop, this,
        [this](const QMimeData* data, int& effect, int button, int shift, float x, float y) {
            onSurfaceDrop(data, effect, short(button), short(shift), x, y);
        },
        Qt::DirectConnection);
    connect(Grid, &::FlexGrid::RowColChange, this, &KelGrid::onSurfaceRowColChange, Qt::DirectConnection);
    connect(Grid, &::FlexGrid::SelChange, this, &KelGrid::onSurfaceSelChange, Qt::DirectConnection);
    connect(Grid, &::FlexGrid::Scroll, this, &KelGrid::onSurfaceScroll, Qt::DirectConnection);
    connect(Grid, &::FlexGrid::LostFocus, this, &KelGrid::onSurfaceLostFocus, Qt::DirectConnection);
}

// ---- life cycle --------------------------------------------------------------------------------

void KelGrid::Load_Q_Com()
{
    GridContract::orLog("Load_Q_Com", [&] {
        m_columnList.clear();
        m_columnMap.clear();
        m_hasColumnList = true;
        m_multiSelect = true;
        // Has to be set before ResetGrid, which picks the surface's selection mode from it.
        m_freeSelect = false;
        m_autoColumnWidth = 1000;
        m_unBound = false;
        m_allowSort = true;
        m_allowMultiSort = true;
        ResetGrid();
        m_maxRows = 10000;
        m_messages.clear();
        m_allowExcelExport = false;
        m_allowPrint = false;
        m_printFont = QFont(QStringLiteral("Arial"));
        m_printFont.setPointSizeF(9);
        m_printMode = 1;
        m_fixedCols = 0;
    });
}

// The reset comes first because it closes the open recordset, which must happen while the
// connection still exists. The release and the clearing stand outside the logged block, so they
// run even when the reset or the disconnect fails.
void KelGrid::Unload_Q_Com()
{
    GridContract::orLog("Unload_Q_Com", [&] {
        ResetGrid();
        // Only an object this grid made itself is ever disconnected: the host's shared object
        // serves the whole program.
        if (m_connection.own())
            m_connection.closeOwn();
    });
    m_connection.release(m_db);
    m_hasColumnList = false;
    m_columnList.clear();
    m_columnMap.clear();
    m_keyCount = 0;
}

// Returns false when a step raises an error; the steps after it are then not done. Rows go before
// columns, and the final SetGridSize(0, 0) takes the surface columns that ClearGrid leaves
// standing.
bool KelGrid::ResetGrid()
{
    return GridContract::orResult(false, [&] {
        ClearGrid();
        RemoveAllColumns();
        ClearRequests();
        setTitle(QString());
        m_internalUpdate = false;
        Grid->setSelectionMode(m_freeSelect ? Flex::SelectionFree : Flex::SelectionByRow);
        Grid->setAllowBigSelection(false);
        Grid->setAllowUserResizing(Flex::ResizeColumns);
        Grid->setFocusRect(Flex::FocusNone);
        Grid->setScrollBars(Flex::ScrollBoth);
        Grid->setScrollTrack(false);
        Grid->setBackColorFixed(kHeaderGrey);
        Grid->setHighLight(Flex::HighlightNever);
        SetGridSize(0, 0);
        ComputeBlockSize();
        ComputeMaxRows();
        return true;
    });
}

void KelGrid::ClearGrid()
{
    GridContract::orLog("ClearGrid", [&] {
        // The column count is passed back unchanged: only the rows go, so the grid can be filled
        // again under the same columns.
        SetGridSize(0, Grid->cols());
        // A search continued after the rows went would start inside rows that are no longer there.
        m_lastSearchHit = 0;
        m_hasTotalRows = false;
        ClearSort();
        CloseRecordset();
        // Comes last, so that the counter shows the state after the rows and the recordset are
        // gone.
        UpdateRowCounter();
    });
}

// Takes data rows without the header but surface columns as they are: 50 data rows make 51 surface
// rows, with the header in row 0.
void KelGrid::SetGridSize(int dataRows, int surfaceCols)
{
    GridContract::orLog("SetGridSize", [&] {
        const bool wasHeader = Grid->row() == 0;
        if (dataRows > 0) {
            Grid->setRows(dataRows + 1);
            Grid->setFixedRows(1);
            Grid->setBackColor(windowBackColor());
            Grid->setGridLines(Flex::LinesFlat);
        } else {
            // The lone row of an empty grid looks like a header.
            Grid->setFixedRows(0);
            // The header is unfixed before the count drops to one, so the only row is never a
            // fixed one. The branch above keeps the same rule by adding rows before it fixes the
            // header.
            Grid->setRows(1);
            Grid->setBackColor(Grid->backColorFixed());
            Grid->setGridLines(Flex::LinesInset);
            Grid->setHighLight(Flex::HighlightNever);
        }
        Grid->setCols(surfaceCols);
        // Fixed columns are set only if at least one column remains to scroll: with m_fixedCols at
        // 2, three surface columns qualify and two do not.
        if (surfaceCols > m_fixedCols)
            Grid->setFixedCols(m_fixedCols);
        // Changing the size can move the current row off the header. It is put back under an
        // internal update, so onSurfaceRowColChange stays silent and the host sees no row change.
        if (wasHeader && Grid->row() != 0) {
            const auto mute = internalUpdate(*this);
            Grid->setRow(0);
        }
    });
}

// Row 4 of 200 loaded rows reads "5/200..", and the dots go once everything is loaded. The label's
// width changes with its text, so the header is arranged again to keep it at the right edge.
void KelGrid::UpdateRowCounter()
{
    const int current = Row() + 1;
    lbl_Curs->setText(QStringLiteral("%1/%2%3").arg(current).arg(Rows()).arg(
        m_allDataLoaded ? QString() : QStringLiteral("..")));
    lbl_Curs->adjustSize();
    ArrangeHeader();
}

// Stacks title, filter strip and surface with a margin of 5. With contents of 610 by 410, a title
// 20 high and a filter strip of 33 + 19, the surface starts at y = 77 and is 600 by 328, which
// ends at 405.
void KelGrid::ArrangeControls()
{
    const int filterHeight = m_filtersEnabled ? frm_Like->height() + txt_filter.at(0)->height() : 0;
    const int width = contentsRect().width() - 10;
    const int height = contentsRect().height() - 10 - lbl_Title->height() - filterHeight;
    // A control too small for the margins keeps its old arrangement.
    if (width < 0 || height < 0)
        return;
    Grid->setGeometry(5, 5 + lbl_Title->height() + filterHeight, width, height);
    reload_grid->move(Grid->x(), Grid->y());
    ArrangeHeader();
}

// Everything here is placed from the surface's geometry, so the surface must have its place first.
// The counter moves before the title, whose width ends 5 pixels short of it.
void KelGrid::ArrangeHeader()
{
    lbl_Curs->move(Grid->width() - lbl_Curs->width(), Grid->y() - lbl_Curs->height());
    frm_Like->move(Grid->x(), frm_Like->y());
    pct_Icon[0]->move(Grid->x(), Grid->y() - pct_Icon[0]->height());
    pct_Icon[1]->move(pct_Icon[0]->x() + pct_Icon[0]->width() + 5, Grid->y() - pct_Icon[1]->height());
    int titleLeft = Grid->x();
    if (m_allowExcelExport)
        titleLeft = pct_Icon[0]->x() + pct_Icon[0]->width() + 5;
    // The print icon keeps its slot even when the export icon is hidden. With the surface at x = 5
    // and icons 16 wide, the title starts at 5 without icons, at 26 with export only, and at 47
    // whenever print is allowed.
    if (m_allowPrint)
        titleLeft = pct_Icon[1]->x() + pct_Icon[1]->width() + 5;
    lbl_Title->setGeometry(titleLeft, Grid->y() - lbl_Title->height(), qMax(0, lbl_Curs->x() - titleLeft - 5),
                           lbl_Title->height());
}

void KelGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The surface gets its new size first, so the block size is computed after the layout is up to
    // date.
    ArrangeControls();
    ComputeBlockSize();
}

void KelGrid::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    ArrangeHeader();
}

// The host's text wins if it has a non-empty one at this index; a shorter list or an empty entry
// falls back to the built-in text. A box that fails to show gives 0.
int KelGrid::ShowGridMessage(int index, const QString& builtInText, int buttons)
{
    const QString text = (index >= 0 && index < m_messages.size() && !m_messages.at(index).isEmpty())
                             ? m_messages.at(index)
                             : builtInText;
    return GridContract::orResult(0, [&] { return MessageBox::show(text, buttons); });
}

// Rows are data rows counted from 0, so the header is not one, and an empty grid has no valid row.
bool KelGrid::IsValidRow(int al_row) const
{
    return al_row >= 0 && al_row < Rows();
}

// ---- nesting counters --------------------------------------------------------------------------

void KelGrid::NestHourglass(bool ab_Restore)
{
    m_hourglass.nest(ab_Restore);
}

// Freezes are counted, so only the outermost release draws again: off, off, on leaves one freeze
// and a still surface, and the next on repaints. A surplus on keeps the count at 0 and just
// switches drawing on.
void KelGrid::NestRedraw(bool on)
{
    if (!on) {
        ++m_redrawFreezes;
        Grid->setRedraw(false);
        return;
    }
    if (m_redrawFreezes > 0)
        --m_redrawFreezes;
    if (m_redrawFreezes == 0)
        Grid->setRedraw(true);
}

// The muted surface handlers look only at the flag, which stays set until the outermost update
// ends: after begin, begin, end the depth is 1 and they are still silent. A surplus end cannot
// take the depth below 0.
void KelGrid::NestInternalUpdate(bool begin)
{
    if (begin) {
        ++m_updateDepth;
        m_internalUpdate = true;
        return;
    }
    if (m_updateDepth > 0)
        --m_updateDepth;
    if (m_updateDepth <= 0)
        m_internalUpdate = false;
}

// ---- connection --------------------------------------------------------------------------------

void KelGrid::setKelDb(::KelDb* db)
{
    // While the grid runs on a connection it opened itself, an object handed in by the host is
    // ignored.
    if (!m_connection.own())
        m_db = db;
}

bool KelGrid::IsConnected() const
{
    return m_db && m_db->IsConnected();
}

void KelGrid::setConnectString(const QString& text)
{
    m_connection.setConnectString(text);
}

bool KelGrid::OpenOwnConnection()
{
    // False here means nothing was opened, which includes being connected already. A caller that
    // wants to report a failure has to test IsConnected first, as ConnectIfNeeded does.
    if (IsConnected())
        return false;
    // Without a connection string from a host there is nothing of our own to open: the grid keeps
    // waiting for the host's object instead of cutting itself off from it for good.
    return m_connection.openOwn(m_db);
}

void KelGrid::ConnectIfNeeded()
{
    if (!IsConnected() && !OpenOwnConnection())
        ShowGridMessage(3, QStringLiteral("#Open connection failed."), MessageBox::vbOKOnly);
}

// ---- properties --------------------------------------------------------------------------------

void KelGrid::setMaxRows(int rows)
{
    if (rows >= 0)
        m_maxRows = rows;
}

void KelGrid::setBlockRowCount(int rows)
{
    // Smaller values are ignored without an error. onSurfaceScroll reads ahead by half of this
    // count, so the smallest block, 2, still gives one row of lead.
    if (rows > 1) {
        m_blockRowCount = rows;
        m_blockRowCountSet = true;
    }
}

void KelGrid::setAutoColumnWidth(int twips)
{
    if (twips > 0)
        m_autoColumnWidth = twips;
}

QString KelGrid::Title() const
{
    return lbl_Title->text();
}

void KelGrid::setTitle(const QString& title)
{
    // The label is the only store of the title, which Title() reads back.
    lbl_Title->setText(title);
    ArrangeHeader();
}

void KelGrid::setAllowExcelExport(bool on)
{
    pct_Icon[0]->setVisible(on);
    // The flag must be set before ArrangeHeader, which reads it to decide where the title starts;
    // setAllowPrint keeps the same order.
    m_allowExcelExport = on;
    ArrangeHeader();
}

void KelGrid::setAllowPrint(bool on)
{
    pct_Icon[1]->setVisible(on);
    m_allowPrint = on;
    ArrangeHeader();
}

void KelGrid::setUnBound(bool on)
{
    m_unBound = on;
    if (on) {
        // Set before the counter is updated, so that its dots disappear. Switching back to bound
        // leaves this flag as it is.
        m_allDataLoaded = true;
        UpdateRowCounter();
        CloseRecordset();
    }
}

void KelGrid::setFixedCols(const Value& av_Column)
{
    // The index is that of the column on the surface, counted from 0, so the columns before it
    // become fixed and it does not: index 3 fixes 0, 1 and 2. It takes effect at the next
    // SetGridSize; an unknown column changes nothing.
    if (KelColumn* column = Columns(av_Column))
        m_fixedCols = column->ColumnIndex;
}

bool KelGrid::Redraw() const
{
    return Grid->redraw();
}

// Asks the surface and not this widget, because setGridEnabled switches the parts one by one and
// leaves the widget's own state alone.
bool KelGrid::Enabled() const
{
    return Grid->isEnabled();
}

void KelGrid::setGridEnabled(bool on)
{
    Grid->setEnabled(on);
    pct_Icon[0]->setEnabled(on);
    pct_Icon[1]->setEnabled(on);
    reload_grid->setEnabled(on);
    frm_Like->setEnabled(on);
}

QFont KelGrid::Font() const
{
    return Grid->font();
}

void KelGrid::setGridFont(const QFont& font)
{
    // Reaches the cells only: title and counter keep the header font, and printing has its own.
    Grid->setFont(font);
}

// ---- position in the host container ------------------------------------------------------------

void KelGrid::SetFocus()
{
    // The surface takes the focus because the key handlers are connected to it.
    Grid->setFocus();
}
