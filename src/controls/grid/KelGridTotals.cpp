// Group subtotals and the grand total, inserted once after the last row of a load, and the
// column functions a host asks for.
#include "controls/grid/KelGrid.h"

#include "controls/grid/GridContract.h"
#include "controls/grid/GridNesting.h"
#include "platform/flexgrid/FlexGrid.h"

#include <vector>

namespace {

const QString kSubtotal = QStringLiteral("#Subtotal ");
const QString kGrandTotal = QStringLiteral("#Grand Total  ");

// A value added to a running sum; what is no number (a text, an empty date) adds nothing.
double addend(const Value& v)
{
    return v.isNumeric() && !v.isNull() ? v.toDouble() : 0.0;
}

} // namespace

// Looks through the whole column list, whereas GivesTotals looks only at the columns in
// m_columnMap.
bool KelGrid::HasMeasure() const
{
    for (const auto& c : m_columnList)
        if (c->Measure != KelColumn::MeasureNone)
            return true;
    return false;
}

// Entries of m_columnMap count from 1, so entry 1 is element 0 of m_columnList. The group and the
// measure may sit in different columns.
bool KelGrid::GivesTotals() const
{
    bool group = false;
    bool measure = false;
    for (int index : m_columnMap) {
        const KelColumn* c = m_columnList.at(index - 1).get();
        group = group || c->Group;
        measure = measure || c->Measure != KelColumn::MeasureNone;
    }
    return group && measure;
}

// Row data tells total rows apart: fillTotal stores 1 and up for subtotals and -1 for the grand
// total. Until it has run, m_hasTotalRows keeps other row data from being taken for a total.
bool KelGrid::isTotalRow(int row) const
{
    return m_hasTotalRows && RowData(row) != 0;
}

// One pass keeps a running sum and row count per level and inserts subtotals where a group value
// changes; the last groups and the grand total follow after the pass. Only neighbouring rows are
// compared, so rows must arrive ordered by group, or a returning value starts a new group. A
// second call on the same rows would add the totals in as data.
bool KelGrid::ComputeTotals(bool ab_ShowGrandTotal, bool ab_RemoveRepeatValue)
{
    const auto busy = hourglassLevel(*this);
    const auto freeze = redrawFreeze(*this);
    const auto mute = internalUpdate(*this);
    return GridContract::orResult(false, [&] {
        KelColumn* caption = nullptr;
        std::vector<KelColumn*> groups;
        std::vector<KelColumn*> measures;
        for (int index : m_columnMap) {
            KelColumn* c = m_columnList.at(index - 1).get();
            if (!caption && c->Width() > 0)
                caption = c;
            // A column marked both as group and as measure counts as a group only.
            if (c->Group)
                groups.push_back(c);
            else if (c->Measure != KelColumn::MeasureNone)
                measures.push_back(c);
        }
        if (groups.empty())
            return true;

        // Levels run from the outermost group inwards, with the grand total last: two groups and a
        // grand total give levels 0, 1 and 2.
        const size_t levels = groups.size() + (ab_ShowGrandTotal ? 1 : 0);
        std::vector<Value> previous(levels);
        std::vector<int> counts(levels, 0);
        std::vector<std::vector<double>> sums(levels, std::vector<double>(measures.size(), 0.0));

        // A total row: its colour, its level, its caption (a grid whose columns are all hidden has
        // no caption column and gets totals without captions) and the measures of its level.
        auto fillTotal = [&](int row, int level, size_t of, const QString& text) {
            setLineColor(row, m_totalRowColor);
            setRowData(row, level);
            if (caption)
                caption->SetData(row, Value(text));
            // The count is of rows, not of numbers: 10, a text and 20 give sum 30 and count 3.
            for (size_t j = 0; j < measures.size(); ++j)
                measures[j]->SetData(row,
                                     measures[j]->CalculateMeasure(Value(sums[of][j]), Value(counts[of])));
            m_hasTotalRows = true;
        };
        // Names the group that has just ended, so it must run before previous[level] takes the new
        // row's value.
        auto subtotalCaption = [&](size_t level) {
            return kSubtotal + groups[level]->Title() + QStringLiteral(" (") +
                   previous[level].toText().trimmed() + QStringLiteral(")  ");
        };

        // Rows() is asked again on each turn because inserted subtotals lengthen the grid.
        for (int k = 0; k < Rows(); ++k) {
            for (size_t g = 0; g < groups.size(); ++g) {
                const Value v = groups[g]->GetData(k);
                // The first row has nothing above it, so it only sets the values to compare with.
                if (k == 0) {
                    previous[g] = v;
                    continue;
                }
                // A change at one level also ends the groups inside it, even if their values stay
                // the same. Subtotals go in from the innermost outwards: if the outer of two
                // groups changes at row 4, the inner subtotal lands on row 4, the outer on row 5,
                // and the data row moves to 6.
                if (v != previous[g]) {
                    // The group of this level and those inside it ended above this row.
                    for (size_t m = groups.size(); m-- > g;) {
                        if (groups[m]->Subtotal && !measures.empty()) {
                            if (!InsertLine(k, Value(ValueList{})))
                                return false;
                            fillTotal(k, int(m) + 1, m, subtotalCaption(m));
                            // Follows the data row, which the insertion pushed down; the reads
                            // below need that row, not the subtotal.
                            ++k;
                        }
                        // The grand total's level lies beyond the groups and so keeps adding up.
                        if (!measures.empty()) {
                            std::fill(sums[m].begin(), sums[m].end(), 0.0);
                            counts[m] = 0;
                        }
                        previous[m] = groups[m]->GetData(k);
                    }
                    // The inner levels now hold this row's values; comparing them again would find
                    // them equal and blank the first row of a new group.
                    break;
                }
                // Reached only when this level and those outside it are unchanged. Blanking the
                // cell does not disturb later rows, which are compared with previous and not with
                // the cell above.
                if (ab_RemoveRepeatValue)
                    groups[g]->SetData(k, Value(QString()));
            }
            if (!measures.empty()) {
                // Runs after the group check, so a row that starts a group counts towards the new
                // one.
                for (size_t level = 0; level < levels; ++level) {
                    for (size_t j = 0; j < measures.size(); ++j)
                        sums[level][j] += addend(measures[j]->GetData(k));
                    counts[level] += 1;
                }
            }
        }
        if (measures.empty())
            return true;

        // No later row ends the last groups, so their subtotals are appended here, again innermost
        // first. A grid without rows has counts of 0 and gets none.
        for (size_t j = groups.size(); j-- > 0;) {
            if (groups[j]->Subtotal && counts[j] > 0) {
                if (!AddLine(Value(ValueList{})))
                    return false;
                fillTotal(Rows() - 1, int(j) + 1, j, subtotalCaption(j));
            }
        }
        if (ab_ShowGrandTotal && counts[levels - 1] > 0) {
            if (!AddLine(Value(ValueList{})))
                return false;
            fillTotal(Rows() - 1, -1, levels - 1, kGrandTotal);
        }
        return true;
    });
}

// Names match in any case. al_RowIndex starts at -1 and is handed only to MAX and MIN, so SUM
// leaves it at -1; an empty or unknown name or column gives a null Value.
Value KelGrid::GridFunction(const QString& as_FunctionName, const Value& av_Column, int& al_RowIndex) const
{
    al_RowIndex = -1;
    KelColumn* column = as_FunctionName.isEmpty() ? nullptr : Columns(av_Column);
    if (!column)
        return Value();
    // Subtotal and grand-total rows are no data: they would count every value twice.
    const bool dataOnly = true;
    const QString name = as_FunctionName.toUpper();
    if (name == QLatin1String("MAX"))
        return column->GetMax(al_RowIndex, dataOnly);
    if (name == QLatin1String("MIN"))
        return column->GetMin(al_RowIndex, dataOnly);
    if (name == QLatin1String("SUM"))
        return column->GetSum(dataOnly);
    return Value();
}
