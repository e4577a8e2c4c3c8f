#pragma once

#include "platform/ui/MousePointer.h"

// A control's own busy counter: the first level notes the screen pointer and every level shows
// the hourglass; only the end of the outermost level puts the noted pointer back. An end with
// no level open restores the noted pointer once more.
class PointerNesting
{
public:
    void begin();
    void end();
    // The classic form: false opens a level, true ends one.
    void nest(bool restore) { restore ? end() : begin(); }

    int depth() const { return m_depth; }

private:
    int m_depth = 0;
    MousePointer::Kind m_saved = MousePointer::Default;
};
