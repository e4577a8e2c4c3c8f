#pragma once

#include <QString>

class Workbook;

// Writes a workbook as an .xlsx file through libxlsxwriter in its constant-memory mode: the rows
// stream to the file in order, so the writer holds one row at a time beside the sheets' own cells.
class XlsxWriter
{
public:
    // Writes into a temporary file beside `path` and renames it to `path` once complete, so a
    // failure leaves no part-written workbook; raises the application-defined error then.
    static void write(const Workbook& workbook, const QString& path);
};
