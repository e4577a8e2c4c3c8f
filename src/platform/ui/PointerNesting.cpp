#include "platform/ui/PointerNesting.h"

#include "platform/error/KelError.h"

void PointerNesting::begin()
{
    // The counters of the original were 16-bit: an unbalanced caller shows up as an overflow.
    if (m_depth == 32767)
        throw KelError::runtime(KelErrors::Overflow);
    if (++m_depth == 1)
        m_saved = MousePointer::current();
    MousePointer::set(MousePointer::Hourglass);
}

void PointerNesting::end()
{
    if (m_depth > 0)
        --m_depth;
    if (m_depth == 0)
        MousePointer::set(m_saved);
}
