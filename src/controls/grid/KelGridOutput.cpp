// The grid's spreadsheet export and printing, started from its two icons; the workbook is
// written in KelGridExport.cpp, the printed table in KelGridPrint.cpp.
#include "controls/grid/KelGrid.h"

void KelGrid::pct_Icon_Click(int index)
{
    if (index == 0)
        ExportToExcel(m_exportTitles);
    else if (index == 1)
        PrintGrid(nullptr);
}
