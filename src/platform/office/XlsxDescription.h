#pragma once

#include <QByteArray>
#include <QString>

// Makes a one-sheet .xlsx workbook from a description in JSON, through libxlsxwriter: the
// program's print templates are kept as such descriptions and made at build time. The
// description is an object with
//   "sheet":   the sheet's name
//   "styles":  named looks: {"bold", "italic": true/false, "size": points, "font": name,
//              "color", "fill": "#RRGGBB", "border", "bottom": 1 thin, 2 medium, 5 thick,
//              "align": "left"/"center"/"right", "valign": "top"/"center"/"bottom",
//              "wrap": true, "format": a number format}
//   "columns": [{"from": "A", "to": "C", "width": characters}]
//   "rows":    [{"row": 1, "height": points}]
//   "cells":   [{"ref": "B2", "text": "..." or "number": 1.5, "style": name}]
//   "merges":  [{"range": "B2:D2", "text": "...", "style": name}]
//   "page":    {"orientation": "portrait"/"landscape", "paper": the paper number,
//              "fitToWidth", "fitToHeight", "center": true,
//              "margins": {"left", "right", "top", "bottom"} in inches}
// A description that is not of this form raises the application-defined error, naming what.
class XlsxDescription
{
public:
    static void write(const QByteArray& json, const QString& path);
};
