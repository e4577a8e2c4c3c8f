// Reads any sheet, shared strings, styles or workbook part inside an otherwise sound template
// package: reading raises only the spreadsheet's own error; a template that reads is filled,
// saved and read back with the same texts in its used range.
//
// Input: the first byte picks the part replaced, the rest is the part's text.

#include "platform/error/KelError.h"
#include "platform/office/XlsxDescription.h"
#include "platform/office/XlsxPackage.h"
#include "platform/office/XlsxTemplate.h"
#include "workspace/DetailTemplateFill.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fault(const char* what, int row, int column)
{
    std::fprintf(stderr, "FAULT: %s at row %d, column %d\n", what, row, column);
    std::abort();
}

const XlsxPackage& basePackage()
{
    static const XlsxPackage package = [] {
        QTemporaryDir folder;
        const QString path = QDir(folder.path()).filePath(QStringLiteral("t.xlsx"));
        XlsxDescription::write(R"({"sheet": "S", "styles": {"b": {"bold": true, "border": 1}},
            "cells": [{"ref": "A1", "text": "[AC_code]"}, {"ref": "B2", "text": "[_xDSD_Code]", "style": "b"},
                      {"ref": "C2", "text": "[_SD_Desc]"}], "merges": [{"range": "A4:C4", "text": "[CCU_Town]"}]})",
                               path);
        return XlsxPackage::readFile(path);
    }();
    return package;
}

const char* const Parts[] = {"xl/worksheets/sheet1.xml", "xl/sharedStrings.xml", "xl/styles.xml",
                             "xl/workbook.xml"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 200000)
        return 0;
    XlsxPackage package = basePackage();
    package.setPart(QString::fromLatin1(Parts[data[0] % 4]),
                    QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)));
    std::optional<XlsxTemplate> sheet;
    try {
        sheet.emplace(XlsxTemplate::fromPackage(package));
    } catch (const KelError&) {
        return 0;
    }
    const XlsxTemplate::Area used = sheet->usedRange();
    // A huge used range is read only at its corner.
    const int lastRow = std::min(used.bottom, used.top + 50);
    const int lastColumn = std::min(used.right, used.left + 30);
    DetailTemplateFill fill;
    fill.setHeaderFields(
        {{QStringLiteral("AC_code"), QStringLiteral("=1")}, {QStringLiteral("CCU_Town"), {}}});
    fill.setLines({QStringLiteral("SD_Code"), QStringLiteral("SD_Desc")},
                  {{QStringLiteral("1"), QStringLiteral("a")}, {QStringLiteral("2"), QStringLiteral("b")}});
    try {
        if (!used.isEmpty() && used.top == 1 && used.left == 1 && used.bottom < 1000)
            fill.fill(*sheet);
    } catch (const KelError&) {
        return 0;
    }
    std::optional<XlsxTemplate> back;
    try {
        back.emplace(XlsxTemplate::fromPackage(sheet->package()));
    } catch (const KelError&) {
        fault("a saved copy does not read back", 0, 0);
    }
    for (int row = used.top; row <= lastRow; ++row)
        for (int column = used.left; column <= lastColumn; ++column)
            if (back->text(row, column) != sheet->text(row, column))
                fault("a text changed on the way through the file", row, column);
    return 0;
}
