#pragma once

#include <QString>
#include <cstdint>

// One cell of a worksheet as it is kept until the workbook is written: its kind, its number (a
// number, a flag as 0 or 1, a date as its serial number) or text, and its look by index in the
// sheet's style table (0 is the plain look).
struct SheetCell
{
    enum class Kind : std::uint8_t
    {
        Blank,
        Number,
        Text,
        Date,
        Flag,
    };

    Kind kind = Kind::Blank;
    std::uint16_t style = 0;
    double number = 0.0;
    QString text;
};
