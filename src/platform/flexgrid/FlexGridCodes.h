#pragma once

// The classic numbers of the cell surface's settings, one name each. The surface's members take
// and give the plain numbers, as the grid above it and its hosts write them.
namespace Flex {

// Which cells a format set reaches.
enum FillStyle : int
{
    FillCurrentCell = 0,
    FillSelection = 1
};

enum SelectionMode : int
{
    SelectionFree = 0,
    SelectionByRow = 1
};

enum UserResizing : int
{
    ResizeNone = 0,
    ResizeColumns = 1
};

enum FocusRect : int
{
    FocusNone = 0,
    FocusLight = 1,
    FocusHeavy = 2
};

// When the selected cells are drawn highlighted.
enum HighLight : int
{
    HighlightNever = 0,
    HighlightAlways = 1,
    HighlightWithFocus = 2
};

// Bits: 1 horizontal, 2 vertical.
enum ScrollBars : int
{
    ScrollNone = 0,
    ScrollHorizontal = 1,
    ScrollVertical = 2,
    ScrollBoth = 3
};

// Raised is how fixed cells are drawn; it is not offered as a setting.
enum GridLines : int
{
    LinesNone = 0,
    LinesFlat = 1,
    LinesInset = 2,
    LinesRaised = 3
};

// Restricted to columns: equal neighbouring cells merge within a column that allows it.
enum MergeCells : int
{
    MergeNever = 0,
    MergeRestrictColumns = 3
};

// Manual: drops are reported through OLEDragDrop.
enum DropMode : int
{
    DropNone = 0,
    DropManual = 1
};

enum DropEffect : int
{
    EffectNone = 0,
    EffectCopy = 1,
    EffectMove = 2
};

// Cell, column and picture alignments: horizontal position times three plus vertical position.
// General puts numbers right and other text left; for a picture it stretches it over the cell.
enum Alignment : int
{
    AlignLeftTop = 0,
    AlignLeftCenter = 1,
    AlignLeftBottom = 2,
    AlignCenterTop = 3,
    AlignCenterCenter = 4,
    AlignCenterBottom = 5,
    AlignRightTop = 6,
    AlignRightCenter = 7,
    AlignRightBottom = 8,
    AlignGeneral = 9,
};

// Generic reads numbers as numbers and other texts as texts, numeric reads a text that is not a
// number as 0, text ignores case. Each ascending code is odd, its descending one the next.
enum SortCode : int
{
    SortNone = 0,
    SortGenericAscending = 1,
    SortGenericDescending = 2,
    SortNumericAscending = 3,
    SortNumericDescending = 4,
    SortTextAscending = 5,
    SortTextDescending = 6,
};

} // namespace Flex
