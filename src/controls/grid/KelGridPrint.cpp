// The grid's print: a ruled table with the header row on every page and the page number under
// it, its columns spread over as many column pages as the paper's width needs.
#include "controls/grid/KelGrid.h"

#include "controls/grid/GridNesting.h"
#include "platform/error/KelError.h"
#include "platform/office/PrintDialog.h"
#include "platform/office/Printer.h"
#include "platform/ui/MessageBox.h"

#include <QPixmap>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Prints the grid as a ruled table, measured in twips. PrintGrid reads the remaining rows, lets
// InitPrinter set the font and show the dialog, and only then measures the page, since the text
// sizes depend on that font. LayOutColumns stores a width, a left edge and a column page in each
// column, and PrintPages reads them back while it draws header and rows column by column. Errors
// pass through step, which adds the step names, up to PrintGrid, which drops the document and
// shows one message.
const QString kPartSeparator = QStringLiteral("\u00AE\u00A9");
// Margins are in twips, 1440 to the inch: 1080 is three quarters of an inch, 720 half an inch.
constexpr int kTopMargin = 1080;
constexpr int kSideMargin = 720;
// A picture pixel on paper, as on a screen of 96 dots to the inch.
constexpr int kTwipsPerPicturePixel = 15;
constexpr int kResourceNotFound = 326;
// The sum of the four border bits PrintCell tests: 1 left, 2 top, 4 right and 8 bottom.
constexpr int kAllBorders = 15;

// Rounds to the nearest whole twip; under the default rounding mode a half goes to the even
// neighbour, so 12.5 becomes 12 and 13.5 becomes 14.
int twips(double value)
{
    return int(std::nearbyint(value));
}

// Runs one step of the print; what it raises goes on with the step's name added to its source.
template <typename Body> auto step(const char* name, Body&& body)
{
    // Steps nest, so an error in a cell collects the names of PrintCell and PrintColumn on its way
    // out.
    try {
        return body();
    } catch (...) {
        KelError::rethrowChained(QString::fromLatin1(name));
    }
}

// The text-drawing alignment of a column: its left, centre or right alignment, else numbers and
// dates to the right and the rest to the left.
int printAlignment(const KelColumn& column)
{
    switch (column.Alignment) {
    case Flex::AlignLeftCenter:
        return 0;
    case Flex::AlignCenterCenter:
        return 1;
    case Flex::AlignRightCenter:
        return 2;
    default:
        switch (column.FieldType) {
        case KelColumn::TypeInt:
        case KelColumn::TypeFloat:
        case KelColumn::TypeDouble:
        case KelColumn::TypeDate:
            return 2;
        default:
            return 0;
        }
    }
}

// The grid's bitmap a picture cell names; a name that is none ends the print.
QPixmap resourcePicture(const QString& cellText)
{
    // The name is the part before the first separator; a text without a separator is the name as a
    // whole.
    const QString name = cellText.split(kPartSeparator).value(0).trimmed();
    QPixmap picture(QStringLiteral(":/bitmaps/") + name);
    if (picture.isNull())
        throw KelError(kResourceNotFound, QStringLiteral("Resource with identifier '%1' not found").arg(name),
                       QStringLiteral("LoadResPicture"));
    return picture;
}

} // namespace

KelGrid::PrintAreaInfo KelGrid::PrintAreaInfo::measure(double scaleWidth, double scaleHeight,
                                                       double twipsPerPixelX, double twipsPerPixelY,
                                                       double widthOfI, double heightOfI)
{
    PrintAreaInfo info;
    info.PrintableHeight = twips(scaleHeight - twipsPerPixelY - 2 * kTopMargin);
    info.PageHeight = twips(scaleHeight);
    info.TopMargin = kTopMargin;
    // The bottom margin takes what is left, so margins and printable height add up to the page
    // exactly. A page of 16838 with 2.4 twips per pixel has 14676 printable and a bottom margin of
    // 1082, not 1080. The right margin works the same way.
    info.BottomMargin = info.PageHeight - info.PrintableHeight - info.TopMargin;
    info.PrintableWidth = twips(scaleWidth - twipsPerPixelX - 2 * kSideMargin);
    info.PageWidth = twips(scaleWidth);
    info.LeftMargin = kSideMargin;
    info.RightMargin = info.PageWidth - info.PrintableWidth - info.LeftMargin;
    info.CharWidth = twips(widthOfI);
    info.CellPadding = twips(heightOfI * 0.03);
    // A letter height of 240 gives a padding of 7 and a line height of 254.
    info.LineHeight = twips(heightOfI + 2 * info.CellPadding);
    return info;
}

// The letter sizes come from the printer's current font, so InitPrinter has to run first.
KelGrid::PrintAreaInfo KelGrid::GetPrintAreaInfo() const
{
    return step("GetPrintAreaInfo", [] {
        const Printer& p = Printer::current();
        return PrintAreaInfo::measure(p.scaleWidth(), p.scaleHeight(), p.twipsPerPixelX(), p.twipsPerPixelY(),
                                      p.textWidth(QStringLiteral("i")), p.textHeight(QStringLiteral("I")));
    });
}

// One print: the page measures and whether the columns fit one column page.
class KelGrid::GridPrint
{
public:
    explicit GridPrint(KelGrid& grid) : m_grid(grid), m_printer(Printer::current()) {}

    bool InitPrinter(QWidget* owner, int& flags);
    void LayOutColumns(const PrintAreaInfo& info);
    void PrintPages(int first, int last);

private:
    bool ShowPrintDlg(QWidget* owner, int& flags);
    int GetColumnMaxPrintWidth(const KelColumn& column) const;
    void PrintPageNumber(int rowPage, int columnPage);
    void PrintColumn(const KelColumn& column, int first, int last);
    void PrintCell(int row, int borders, const KelColumn& column, int line);

    KelGrid& m_grid;
    Printer& m_printer;
    // Filled by LayOutColumns, which therefore has to run before PrintPages.
    PrintAreaInfo m_info;
    bool m_oneColumnPage = true;
};

// Returns false when no printer is installed or the dialog returns false; PrintGrid then ends
// without an error box. The caller reads the user's choice from flags afterwards.
bool KelGrid::GridPrint::InitPrinter(QWidget* owner, int& flags)
{
    return step("InitPrinter", [&] {
        if (Printer::installedNames().isEmpty()) {
            m_grid.ShowGridMessage(
                4,
                QStringLiteral(
                    "#No printer is installed on your computer. Please, contact your system administrator."),
                MessageBox::vbOKOnly);
            return false;
        }
        // Qt picks the characters' script per text, so the grid font's character set needs no copy.
        m_printer.setFont(m_grid.m_printFont);
        m_printer.setOrientation(Printer::Portrait);
        return ShowPrintDlg(owner, flags);
    });
}

bool KelGrid::GridPrint::ShowPrintDlg(QWidget* owner, int& flags)
{
    return step("ShowPrintDlg", [&] {
        return PrintDialog::show(owner ? owner : static_cast<QWidget*>(&m_grid), m_printer, flags);
    });
}

// Measures the title and every loaded row, even when only a selection is printed, so the width
// does not depend on the selection.
int KelGrid::GridPrint::GetColumnMaxPrintWidth(const KelColumn& column) const
{
    return step("GetColumnMaxPrintWidth", [&] {
        double widest = m_printer.textWidth(column.Title());
        for (int row = 0; row < m_grid.Rows(); ++row) {
            const QString text = column.GetData(row).toText();
            if (column.FieldType == KelColumn::TypeBitmap) {
                // An empty picture cell names no bitmap, and looking it up would end the print.
                if (!text.trimmed().isEmpty())
                    widest = std::max(widest, double(resourcePicture(text).width() * kTwipsPerPicturePixel));
            } else {
                widest = std::max(widest, m_printer.textWidth(text));
            }
        }
        return twips(widest);
    });
}

void KelGrid::GridPrint::LayOutColumns(const PrintAreaInfo& info)
{
    m_info = info;
    // Only visible columns count towards the total that print mode 0 shares out.
    long long total = 0;
    for (int c = 0; c < m_grid.Cols(); ++c) {
        if (const KelColumn* column = m_grid.Columns(Value(c)); column && column->Width() > 0)
            total += column->Width();
    }
    int x = info.LeftMargin;
    int columnPage = 1;
    m_oneColumnPage = true;
    for (int c = 0; c < m_grid.Cols(); ++c) {
        KelColumn* column = m_grid.Columns(Value(c));
        if (!column)
            continue;
        const int width = column->Width();
        // Mode 0 shares the printable width in proportion: 10464 over columns of 100 and 300 gives
        // 2616 and 7848. Fractions are cut off, so the sum never passes the right margin and one
        // column page is enough. Mode 1 takes the widest content plus an inset on both sides,
        // capped at the printable width so that a column fits on a page of its own. In any other
        // mode PrintWidth stays as it was set before.
        if (m_grid.m_printMode == 0)
            column->PrintWidth =
                width > 0 && total > 0 ? int(info.PrintableWidth * (long long)width / total) : 0;
        else if (m_grid.m_printMode == 1)
            column->PrintWidth = width > 0 ? std::min(GetColumnMaxPrintWidth(*column) + 2 * info.CharWidth,
                                                      info.PrintableWidth)
                                           : 0;
        // With a right limit of 11184, three columns of 4000 start at 720, 4720 and 8720; the
        // third would end at 12720, so it moves to column page 2 at 720.
        if (x + column->PrintWidth > info.PageWidth - info.RightMargin) {
            x = info.LeftMargin;
            ++columnPage;
            m_oneColumnPage = false;
        }
        column->PrintPage = columnPage;
        column->PrintLeft = x;
        x += column->PrintWidth;
    }
}

void KelGrid::GridPrint::PrintPages(int first, int last)
{
    // Each page also carries the header row.
    const int rowsPerPage = m_info.LineHeight > 0 ? m_info.PrintableHeight / m_info.LineHeight - 1 : 0;
    int start = first;
    // first and last are both included. A printable height of 14676 with lines of 254 holds 57
    // lines, 56 of them rows, so the pages carry rows 0 to 55, 56 to 111 and so on.
    int end = std::min(start + rowsPerPage - 1, last);
    // If not even one row fits below the header, end lies before start and no page is printed;
    // without that the loop could not advance.
    for (int rowPage = 1; start <= end; ++rowPage) {
        int current = 1;
        if (rowPage > 1)
            m_printer.newPage();
        PrintPageNumber(rowPage, 1);
        for (int c = 0; c < m_grid.Cols(); ++c) {
            const KelColumn* column = m_grid.Columns(Value(c));
            if (!column || column->PrintWidth <= 0)
                continue;
            // Column pages of the same rows follow each other, so two row pages by two column
            // pages come out as 1 - 1, 1 - 2, 2 - 1, 2 - 2. This relies on PrintPage never falling
            // from one column to the next, as LayOutColumns assigns it.
            if (column->PrintPage != current) {
                m_printer.newPage();
                current = column->PrintPage;
                PrintPageNumber(rowPage, current);
            }
            PrintColumn(*column, start, end);
        }
        start += rowsPerPage;
        end = std::min(start + rowsPerPage - 1, last);
    }
    m_printer.endDoc();
}

void KelGrid::GridPrint::PrintPageNumber(int rowPage, int columnPage)
{
    step("PrintPageNumber", [&] {
        QString text = QString::number(rowPage);
        if (!m_oneColumnPage)
            text += QStringLiteral(" - ") + QString::number(columnPage);
        // Centred on the paper's full width and placed just below the printable area, in the
        // bottom margin.
        m_printer.printText(m_info.PageWidth / 2.0 - m_printer.textWidth(text) / 2.0,
                            m_info.TopMargin + m_info.PrintableHeight + m_info.CellPadding, text);
    });
}

void KelGrid::GridPrint::PrintColumn(const KelColumn& column, int first, int last)
{
    step("PrintColumn", [&] {
        PrintCell(-1, kAllBorders, column, 0);
        for (int row = first, line = 1; row <= last; ++row, ++line)
            PrintCell(row, kAllBorders, column, line);
    });
}

void KelGrid::GridPrint::PrintCell(int row, int borders, const KelColumn& column, int line)
{
    step("PrintCell", [&] {
        const double x = column.PrintLeft;
        const double y = m_info.TopMargin + double(line) * m_info.LineHeight;
        const double w = column.PrintWidth;
        const double h = m_info.LineHeight;
        // The borders come before the content, because an empty cell returns early and still needs
        // its ruling.
        if (borders & 1)
            m_printer.drawLine(x, y, x, y + h);
        if (borders & 2)
            m_printer.drawLine(x, y, x + w, y);
        if (borders & 4)
            m_printer.drawLine(x + w, y, x + w, y + h);
        if (borders & 8)
            m_printer.drawLine(x, y + h, x + w, y + h);

        const bool header = row == -1;
        QString text = header ? column.Title() : column.GetData(row).toText();
        if (!header && column.FieldType == KelColumn::TypeBitmap) {
            if (text.trimmed().isEmpty())
                return;
            const QPixmap picture = resourcePicture(text);
            const double pw = picture.width() * kTwipsPerPicturePixel;
            const double ph = picture.height() * kTwipsPerPicturePixel;
            // Centred by its size on paper: a picture 16 pixels wide takes 240 twips, so in a cell
            // of 1000 it starts 380 from the left edge.
            m_printer.paintPicture(picture, x + w / 2 - pw / 2, y + h / 2 - ph / 2, w, h);
            return;
        }
        if (text.isEmpty())
            return;
        // Titles and string columns are translated; numbers and dates print as the column gives
        // them.
        if (header || column.FieldType == KelColumn::TypeString)
            text = m_grid.LocalisedText(text);
        // drawText takes device units, unlike the lines above, so each edge of the inset rectangle
        // is converted and the size is taken from the converted edges.
        const int left = m_printer.toDeviceX(x + m_info.CharWidth);
        const int top = m_printer.toDeviceY(y + m_info.CellPadding);
        const int right = m_printer.toDeviceX(x + w - m_info.CharWidth);
        const int bottom = m_printer.toDeviceY(y + h - m_info.CellPadding);
        m_printer.drawText(QRect(left, top, right - left, bottom - top), text, printAlignment(column));
    });
}

void KelGrid::PrintGrid(QWidget* ao_ParentForm)
{
    // Holds the error until the block below has ended, so that one place shows the message for a
    // failed load and for a failed print.
    std::optional<KelError> failure;
    // A print of the rows read so far would pass for the whole list.
    if (!LoadRemainingRows())
        failure = KelError(KelErrors::ApplicationError,
                           QStringLiteral("Not every row of the list could be read from the database."),
                           QStringLiteral("PrintGrid"));
    else if (Rows() == 0 || Cols() == 0)
        return;
    if (!failure) {
        const auto busy = hourglassLevel(*this);
        GridPrint print(*this);
        try {
            int flags = SelectedCount() < 1 ? PrintDialog::NoSelection : 0;
            if (!print.InitPrinter(ao_ParentForm, flags))
                return;
            const bool selectionOnly = (flags & PrintDialog::Selection) != 0;
            // Measured only after the dialog has closed, so the layout uses the printer as it
            // stands then.
            print.LayOutColumns(GetPrintAreaInfo());
            int first = 0;
            int last = Rows() - 1;
            if (selectionOnly) {
                // Starts as an empty range that each selected row widens, so the order of
                // selection does not matter: rows 5, 3 and 4 give 3 to 5. With no selected row the
                // range stays empty and no page is printed.
                first = Rows();
                last = -1;
                for (int i = 0; i < SelectedCount(); ++i) {
                    const int row = GetSelectedRowIndex(i);
                    first = std::min(first, row);
                    last = std::max(last, row);
                }
            }
            print.PrintPages(first, last);
        } catch (const KelError& e) {
            failure = e;
        } catch (const std::exception& e) {
            failure = KelError(KelErrors::ApplicationError, QString::fromUtf8(e.what()),
                               QStringLiteral("PrintGrid"));
        }
        // An error skips the endDoc call in PrintPages, so the started document is dropped here.
        if (failure)
            Printer::current().killDoc();
    }
    // The box comes once the hourglass is gone.
    if (failure)
        MessageBox::show(QStringLiteral("#Print error: ") + failure->source() + QStringLiteral(" : ") +
                             failure->description() + QStringLiteral(" Nr.: ") +
                             QString::number(failure->number()),
                         MessageBox::vbOKOnly);
}
