#pragma once

#include <optional>

// The look of a cell, or a change to it: every field left unset keeps what the cell had. Colours
// are the spreadsheet's colour numbers (red + 256 x green + 65536 x blue).
struct CellStyle
{
    // Bottom edge weights, as the spreadsheet names them.
    static constexpr int BorderHairline = 1;
    static constexpr int BorderThin = 2;
    static constexpr int BorderMedium = -4138;
    static constexpr int BorderThick = 4;

    std::optional<double> fontSize{};
    std::optional<bool> bold{};
    std::optional<bool> italic{};
    std::optional<int> interiorColor{};
    // A continuous bottom edge of this weight; 0 is none.
    std::optional<int> bottomBorder{};

    // This style with the fields the change sets taken from it.
    CellStyle mergedWith(const CellStyle& change) const
    {
        CellStyle s = *this;
        if (change.fontSize)
            s.fontSize = change.fontSize;
        if (change.bold)
            s.bold = change.bold;
        if (change.italic)
            s.italic = change.italic;
        if (change.interiorColor)
            s.interiorColor = change.interiorColor;
        if (change.bottomBorder)
            s.bottomBorder = change.bottomBorder;
        return s;
    }

    bool operator==(const CellStyle&) const = default;
};
