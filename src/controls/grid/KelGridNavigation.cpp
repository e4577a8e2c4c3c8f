// Moving the current row for a host (first, last, next, previous, next and previous item), moving
// and swapping rows, and finding a row by key or a cell by text. Moving past the loaded rows and
// searching read further blocks where the member says so.
#include "controls/grid/KelGrid.h"

#include "controls/grid/GridContract.h"
#include "controls/grid/GridNesting.h"
#include "platform/flexgrid/FlexGrid.h"

// Moves the current row for a host, moves and swaps rows, and searches by key or text. The methods
// share the loaded rows, the current row and m_allDataLoaded; while that flag is false, LastLine,
// NextLine and the two searches can call FetchNextBlock to read further. Grid rows count from 0,
// while the surface has its header in row 0, so grid row r is surface row r + 1. Text searches
// number the surface cells row by row and keep the last hit for a later call.
bool KelGrid::FirstLine()
{
    if (Rows() < 1)
        return false;
    setRow(0);
    GridContract::orLog("FirstLine", [&] { Grid->setTopRow(1); });
    return true;
}

bool KelGrid::LastLine()
{
    if (!m_allDataLoaded)
        FetchNextBlock(true);
    if (Rows() < 1)
        return false;
    setRow(Rows() - 1);
    return true;
}

bool KelGrid::NextLine()
{
    // The target is fixed before the fetch, because a RowLoaded handler may move the current row
    // while the block is read.
    const int target = Row() + 1;
    if (Row() == Rows() - 1 && !m_allDataLoaded)
        FetchNextBlock(m_fetchAll);
    if (!IsValidRow(target))
        return false;
    setRow(target);
    return true;
}

bool KelGrid::PreviousLine()
{
    const int target = Row() - 1;
    if (Row() < 0 || !IsValidRow(target))
        return false;
    setRow(target);
    return true;
}

bool KelGrid::NextItem()
{
    const bool moved = NextLine();
    // The signal goes out only after a successful move, so a host hears nothing at the last row.
    if (moved)
        emit ItemSelected();
    return moved;
}

bool KelGrid::PreviousItem()
{
    const bool moved = PreviousLine();
    if (moved)
        emit ItemSelected();
    return moved;
}

bool KelGrid::MoveSelection(int au_Direction)
{
    const auto mute = internalUpdate(*this);
    return GridContract::orResult(false, [&] {
        const int column = Col();
        const int r = Row();
        if (!IsValidRow(r))
            return false;
        // 1 moves the row down; every other value moves it up.
        const bool down = au_Direction == 1;
        const int target = down ? r + 1 : r - 1;
        if (!IsValidRow(target))
            return false;
        // The row's texts travel in a new surface row on the other side of its neighbour.
        const int insertAt = down ? r + 3 : r;
        // Down from r = 4: the row is surface row 5, its copy goes in at 7, and removing 5 lets
        // the copy slide to 6, which is grid row 5. Up from r = 4: the copy goes in at 4 and
        // pushes the original to 6, which is then removed.
        const int from = down ? r + 1 : r + 2;
        Grid->addItem(QString(), insertAt);
        for (int c = 0; c < Grid->cols(); ++c)
            Grid->setTextMatrix(insertAt, c, Grid->textMatrix(from, c));
        Grid->removeItem(from);
        // Only texts were copied, so bold type and line colour are set again for both rows that
        // changed places.
        if (const KelColumn* type = columnNamed(ms_MDTypeColumn)) {
            for (int row : {r, target}) {
                const Value v = type->GetData(row);
                const bool master =
                    !v.isNull() && v.toString().compare(ms_MDMasterValue, Qt::CaseInsensitive) == 0;
                SetMasterDetailStyle(row, master);
            }
        }
        setCol(column);
        setRow(target);
        return true;
    });
}

bool KelGrid::SwapLines(int al_Row1, int al_Row2)
{
    if (!IsValidRow(al_Row1) || !IsValidRow(al_Row2) || al_Row1 == al_Row2)
        return false;
    return GridContract::orResult(false, [&] {
        for (int c = 0; c < Cols(); ++c) {
            // Both values are read before either is written, so no third copy is needed.
            const Value first = Data(al_Row1, Value(c));
            const Value second = Data(al_Row2, Value(c));
            setData(al_Row1, Value(c), second);
            setData(al_Row2, Value(c), first);
        }
        return true;
    });
}

bool KelGrid::SearchKey(bool ab_FromBegin, const Value& av_Key)
{
    if (Cols() == 0)
        return false;
    int start = ab_FromBegin ? 0 : std::max(0, Row());
    for (;;) {
        const int r = FindRowByKey(av_Key, start);
        if (IsValidRow(r)) {
            setRow(r);
            ShowSelection(true);
            return true;
        }
        if (m_allDataLoaded)
            return false;
        // Only the rows still to come are searched next: with 300 rows loaded the search goes on
        // at row 300.
        start = Rows();
        if (!FetchNextBlock(false))
            return false;
    }
}

int KelGrid::SearchText(bool ab_FromBegin, const QString& as_searchText, bool ab_searchAll)
{
    const int previousHit = m_lastSearchHit;
    return GridContract::orResult(-1, [&] {
        // Starting from the last header cell makes row 0 the first one searched. With 5 columns
        // the start is 4 + 1 = 5, and a hit at 13 is grid row 13 / 5 - 1 = 1, column 3.
        if (ab_FromBegin || m_lastSearchHit == 0) {
            ShowReloadPicture(false);
            m_lastSearchHit = Grid->cols() - 1;
        }
        int hit = FindCellText(as_searchText, m_lastSearchHit + 1);
        while (hit == -1 && !m_allDataLoaded && ab_searchAll) {
            // The next cell to look at is the first of the block still to come.
            m_lastSearchHit = Grid->cols() * Grid->rows() - 1;
            if (!FetchNextBlock(false))
                break;
            hit = FindCellText(as_searchText, m_lastSearchHit + 1);
        }
        if (hit == -1) {
            // Nothing found: a search continued later starts after the last hit again.
            m_lastSearchHit = previousHit;
            return -1;
        }
        m_lastSearchHit = hit;
        const int cols = Grid->cols();
        const int row = hit / cols - 1;
        {
            const auto mute = internalUpdate(*this);
            Grid->setHighLight(Flex::HighlightNever);
            setRow(row);
            Grid->setCol(hit % cols);
        }
        return row;
    });
}

// Returns the number of the first matching cell from al_Start on, or -1. An empty search text
// matches the first cell looked at. Without columns last is -1, so the loop never divides by zero.
int KelGrid::FindCellText(const QString& as_searchText, int al_Start) const
{
    return GridContract::orResult(-1, [&] {
        const int cols = Grid->cols();
        const int last = cols * Grid->rows() - 1;
        for (int i = std::max(0, al_Start); i <= last; ++i)
            if (Grid->textMatrix(i / cols, i % cols).contains(as_searchText, Qt::CaseInsensitive))
                return i;
        return -1;
    });
}
