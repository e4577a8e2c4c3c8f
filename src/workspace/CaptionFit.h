#pragma once

class QLabel;

// A translated caption may be wider than the label laid out for the built-in one: the label then
// takes the largest smaller size of its font (down to 6 points) in which the caption fits, so
// that it is not cut. Run it again whenever the label's font or caption is set.
class CaptionFit
{
public:
    static void shrink(QLabel* label);
};
