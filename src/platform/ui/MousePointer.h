#pragma once

// The screen's mouse pointer: the default arrow or the hourglass, one setting for the whole
// program. Setting it keeps no count; nested busy levels are kept by PointerNesting.
class MousePointer
{
public:
    // The classic pointer numbers.
    enum Kind
    {
        Default = 0,
        Hourglass = 11
    };

    static Kind current();
    static void set(Kind kind);

    // The shared procedures: MouseOn gives the arrow, MouseOff the hourglass.
    static void mouseOn() { set(Default); }
    static void mouseOff() { set(Hourglass); }
};
