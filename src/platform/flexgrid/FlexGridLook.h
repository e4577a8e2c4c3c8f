#pragma once

#include "platform/flexgrid/FlexGridCodes.h"

// The surface's settings of look and behaviour; colours are 24-bit numbers with red in the low byte.
struct FlexGridLook
{
    int fillStyle = Flex::FillCurrentCell;
    int selectionMode = Flex::SelectionFree;
    bool allowBigSelection = true;
    int allowUserResizing = Flex::ResizeNone;
    int focusRect = Flex::FocusLight;
    int highLight = Flex::HighlightAlways;
    int scrollBars = Flex::ScrollBoth;
    int gridLines = Flex::LinesFlat;
    int gridLineWidth = 1;
    int backColor = 0xFFFFFF;
    int backColorFixed = 0xC0C0C0;
    int foreColor = 0;
    int foreColorFixed = 0;
    bool wordWrap = false;
    bool redraw = true;
    int mergeCells = Flex::MergeNever;
    int oleDropMode = Flex::DropNone;
};
