// The grid's spreadsheet export and printing, started from its two icons. Writing the workbook
// and the printed table belongs to their own files; until they are in place nothing is produced.
#include "controls/grid/KelGrid.h"

void KelGrid::pct_Icon_Click(int index)
{
    if (index == 0)
        ExportToExcel(m_exportTitles);
    else if (index == 1)
        PrintGrid(nullptr);
}

Value KelGrid::ExportToExcel(bool ab_ExportTitles)
{
    Q_UNUSED(ab_ExportTitles);
    return Value(false);
}

void KelGrid::PrintGrid(QWidget* ao_ParentForm)
{
    Q_UNUSED(ao_ParentForm);
}
