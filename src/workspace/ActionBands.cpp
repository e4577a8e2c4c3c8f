/*
 * Picks a row's colour from the previous row's, so rows must be coloured in order from row 0.
 */
#include "workspace/ActionBands.h"

int ActionBands::next(int row, int previousColour, bool sameAction)
{
    if (row == 0)
        return Green;
    if (sameAction)
        return previousColour;
    return previousColour == Green ? Pink : Green;
}
