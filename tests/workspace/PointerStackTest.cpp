/*
 * Plays short strings of on and off calls against a PointerStack and checks the depth it reports
 * and the pointer shown at the end.
 */
#include "workspace/PointerStack.h"

#include "platform/ui/MousePointer.h"

#include <gtest/gtest.h>

namespace {

// One call: 'f' off, 'F' off with restore, 'n' on, 'N' on with saved.
struct PointerCase
{
    const char* label;
    const char* calls;
    int depth;
    MousePointer::Kind pointer;
};

// Traced for ffNfNFF: two calls give depth 2, N saves it and shows the arrow, f gives 1, N saves
// that, and the two F calls bring back 1 and then 2. A restore with no saved depth left gives 0,
// but keeps the depth if nothing was ever saved.
TEST(PointerStack, NestingAndSavedDepths)
{
    const PointerCase cases[] = {
        {"one level", "f", 1, MousePointer::Hourglass},
        {"one level closed", "fn", 0, MousePointer::Default},
        {"inner level closed keeps the hourglass", "ffn", 1, MousePointer::Hourglass},
        {"close without open stays at zero", "n", 0, MousePointer::Default},
        {"extra close does not go below zero", "fnnf", 1, MousePointer::Hourglass},
        {"saved shows the arrow at any depth", "fffN", 0, MousePointer::Default},
        {"restore takes the saved depth back", "fffNF", 3, MousePointer::Hourglass},
        {"nested saves come back in order", "ffNfNFF", 2, MousePointer::Hourglass},
        {"restore with nothing ever saved keeps the depth", "ffF", 2, MousePointer::Hourglass},
        {"restore after every saved depth came back reads zero", "fNFfF", 0, MousePointer::Hourglass},
    };
    for (const PointerCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The pointer is shared by the whole program, so each case starts from the arrow.
        MousePointer::set(MousePointer::Default);
        PointerStack pointer;
        for (const char* p = c.calls; *p; ++p) {
            switch (*p) {
            case 'f':
                pointer.off();
                break;
            case 'F':
                pointer.off(true);
                break;
            case 'n':
                pointer.on();
                break;
            case 'N':
                pointer.on(true);
                break;
            }
        }
        EXPECT_EQ(pointer.depth(), c.depth);
        EXPECT_EQ(MousePointer::current(), c.pointer);
    }
    // Some cases end with the hourglass, which must not carry over into other tests.
    MousePointer::set(MousePointer::Default);
}

} // namespace
