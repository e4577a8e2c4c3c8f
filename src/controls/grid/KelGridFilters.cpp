// The per-column filters: a strip of text boxes above the columns and the choice of how typed text
// matches (begins with, contains, ends with). Enter in a box reloads; each request is given one
// LIKE condition per filled box when it is opened.
#include "controls/grid/KelGrid.h"

#include "controls/grid/GridContract.h"
#include "controls/grid/KelGridRequestFilter.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>

void KelGrid::setFiltersEnabled(bool on)
{
    m_filtersEnabled = on;
    CreateFilterBoxes();
    ArrangeControls();
    PlaceFilterBoxes();
}

QLineEdit* KelGrid::FilterBox(const Value& av_Column) const
{
    if (!m_filtersEnabled)
        return nullptr;
    const KelColumn* column = Columns(av_Column);
    if (!column)
        return nullptr;
    for (int k = 0; k < Cols(); ++k)
        if (m_columnList.at(m_columnMap.at(k) - 1).get() == column)
            return k < int(txt_filter.size()) ? txt_filter.at(k) : nullptr;
    return nullptr;
}

Value KelGrid::FilterValue(const Value& av_Column) const
{
    const QLineEdit* box = FilterBox(av_Column);
    return box ? Value(box->text()) : Value();
}

void KelGrid::setFilterValue(const Value& av_Column, const Value& value)
{
    GridContract::orLog("FilterValue", [&] {
        if (QLineEdit* box = FilterBox(av_Column))
            box->setText(value.toString());
    });
}

// One box per defined column, box k over column k; a hidden sort column between columns never
// leaves a column without its box.
void KelGrid::CreateFilterBoxes()
{
    frm_Like->setVisible(m_filtersEnabled);
    if (!m_filtersEnabled)
        return;
    opt_Like[0]->setChecked(true);
    if (Cols() == 0)
        return;
    const int top = frm_Like->y() + frm_Like->height();
    const QSize size = txt_filter.at(0)->size();
    while (int(txt_filter.size()) < Cols()) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txt_filter_%1").arg(txt_filter.size()));
        box->resize(size);
        box->hide();
        txt_filter.push_back(box);
    }
    for (QLineEdit* box : txt_filter) {
        box->move(box->x(), top);
        connect(box, &QLineEdit::returnPressed, this, &KelGrid::onFilterReturn, Qt::UniqueConnection);
    }
    PlaceFilterBoxes();
}

void KelGrid::PlaceFilterBoxes()
{
    frm_Like->setVisible(m_filtersEnabled);
    GridContract::orLog("PlaceFilterBoxes", [&] {
        for (int k = 0; k < int(txt_filter.size()); ++k) {
            QLineEdit* box = txt_filter.at(k);
            const KelColumn* column = k < Cols() ? m_columnList.at(m_columnMap.at(k) - 1).get() : nullptr;
            // A column that no request fills has nothing to filter on.
            const bool shown = m_filtersEnabled && column && !column->FieldName.isEmpty() &&
                               column->ColumnIndex >= Grid->leftCol() &&
                               Grid->colWidth(column->ColumnIndex) != 0;
            if (!shown) {
                box->hide();
                continue;
            }
            const int left =
                Grid->x() + Grid->viewport()->x() + Twips::toPixelsX(Grid->colPos(column->ColumnIndex));
            box->setGeometry(left, box->y(), Twips::toPixelsX(Grid->colWidth(column->ColumnIndex)),
                             box->height());
            box->setEnabled(m_requestsFilterable);
            box->show();
        }
    });
}

void KelGrid::UnloadFilterBoxes()
{
    // Box 0 belongs to the control; the others were made for the columns that are going.
    while (txt_filter.size() > 1) {
        delete txt_filter.back();
        txt_filter.pop_back();
    }
    txt_filter.at(0)->hide();
}

void KelGrid::onFilterReturn()
{
    Execute();
}

QString KelGrid::ApplyFilters(const QString& request) const
{
    if (!m_filtersEnabled || !m_requestsFilterable || !KelGridRequestFilter::isFilterable(request))
        return request;
    const auto match = opt_Like[0]->isChecked()   ? KelGridRequestFilter::BeginsWith
                       : opt_Like[1]->isChecked() ? KelGridRequestFilter::Contains
                                                  : KelGridRequestFilter::EndsWith;
    QStringList conditions;
    for (int k = 0; k < Cols() && k < int(txt_filter.size()); ++k) {
        const KelColumn* column = m_columnList.at(m_columnMap.at(k) - 1).get();
        const QString text = txt_filter.at(k)->text();
        if (text.trimmed().isEmpty() || column->FieldName.isEmpty())
            continue;
        conditions << KelGridRequestFilter::likeCondition(column->FieldName, text, match);
    }
    if (conditions.isEmpty())
        return request;
    return KelGridRequestFilter::splice(request, conditions.join(QStringLiteral(" AND ")));
}
