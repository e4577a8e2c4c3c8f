#include "workspace/PointerStack.h"

#include "platform/ui/MousePointer.h"

#include <limits>

void PointerStack::off(bool restore)
{
    if (restore) {
        // Nothing put aside: the pointer stays; once the stack was used its bottom reads 0.
        if (m_saved.isEmpty()) {
            if (m_everSaved)
                m_depth = 0;
            return;
        }
        m_depth = m_saved.takeLast();
        MousePointer::set(MousePointer::Hourglass);
        return;
    }
    // A depth the count cannot hold leaves everything as it was.
    if (m_depth == std::numeric_limits<short>::max())
        return;
    ++m_depth;
    MousePointer::set(MousePointer::Hourglass);
}

void PointerStack::on(bool saved)
{
    if (saved) {
        m_saved.append(m_depth);
        m_everSaved = true;
        m_depth = 1;
    }
    m_depth = m_depth > 0 ? short(m_depth - 1) : short(0);
    // The shared procedures set the pointer of their own; a level still open shows the
    // hourglass again.
    MousePointer::set(m_depth == 0 ? MousePointer::Default : MousePointer::Hourglass);
}
