#pragma once

#include "platform/office/XlsxTemplate.h"

#include <memory>

class Workbook;

// The workbook OpenExcel hands back: a new workbook of the spreadsheet application, or the
// template read from a file, which is filled and printed as a copy.
struct ExcelBook
{
    Workbook* book = nullptr;
    std::unique_ptr<XlsxTemplate> sheetTemplate;

    bool isOpen() const { return book || sheetTemplate; }
    void reset()
    {
        book = nullptr;
        sheetTemplate.reset();
    }
};
