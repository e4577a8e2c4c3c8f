#pragma once

// The colour bands of the action grid: the rows of one action share a colour and consecutive
// actions alternate between light green and light pink. Colours are classic colour values (blue,
// green, red from the high byte down).
class ActionBands
{
public:
    static constexpr int Green = 12648384;
    static constexpr int Pink = 16761087;

    // The colour of a row from the colour of the row before: the first row is green; a row whose
    // action differs from the one before switches colour, green to pink and any other to green.
    static int next(int row, int previousColour, bool sameAction);
};
