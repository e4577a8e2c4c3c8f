/*
 * Checks the conversions between Qt's keys and modifiers and the classic numeric key codes and
 * shift states. Each direction is tested against the other by a round trip, and fixed numbers pin
 * the codes themselves, since two matching mistakes would survive a round trip.
 */
#include "platform/ui/InputCodes.h"

#include <gtest/gtest.h>

namespace {

// Every key the classic numbers name comes back as the same key; Enter comes back as Return, the
// main keyboard's key of the same code.
TEST(InputCodes, KeysConvertBothWays)
{
    const int keys[] = {Qt::Key_A,      Qt::Key_Z,      Qt::Key_0,         Qt::Key_9,
                        Qt::Key_F1,     Qt::Key_F24,    Qt::Key_Backspace, Qt::Key_Tab,
                        Qt::Key_Return, Qt::Key_Escape, Qt::Key_Space,     Qt::Key_PageUp,
                        Qt::Key_Left,   Qt::Key_Down,   Qt::Key_Insert,    Qt::Key_Delete};
    for (const int key : keys) {
        SCOPED_TRACE(key);
        // A key without a code gives 0, so this is ruled out before converting back.
        const int code = InputCodes::keyCode(key);
        EXPECT_NE(code, 0);
        EXPECT_EQ(InputCodes::qtKey(code), key);
    }
    EXPECT_EQ(InputCodes::keyCode(Qt::Key_Enter), InputCodes::vbKeyReturn);
    EXPECT_EQ(InputCodes::keyCode(Qt::Key_F1), 112);
    EXPECT_EQ(InputCodes::keyCode(Qt::Key_Left), 37);
    EXPECT_EQ(InputCodes::keyCode(Qt::Key_Eacute), 0);
    // The keypad's "+" and "-" have codes of their own.
    EXPECT_EQ(InputCodes::keyCode(Qt::Key_Plus, Qt::KeypadModifier), InputCodes::vbKeyAdd);
    EXPECT_EQ(InputCodes::keyCode(Qt::Key_Plus), InputCodes::vbKeyOemPlus);
    EXPECT_EQ(InputCodes::keyCode(Qt::Key_Minus, Qt::KeypadModifier), InputCodes::vbKeySubtract);
    EXPECT_EQ(InputCodes::keyCode(Qt::Key_Minus), InputCodes::vbKeyOemMinus);
    EXPECT_EQ(InputCodes::qtKey(InputCodes::vbKeyOemMinus), int(Qt::Key_Minus));
    // Unknown codes give Key_unknown. F1 is 112 and F24 is 112 + 23 = 135, so 136 is the first
    // number past the function keys.
    EXPECT_EQ(InputCodes::qtKey(0), int(Qt::Key_unknown));
    EXPECT_EQ(InputCodes::qtKey(112 + 24), int(Qt::Key_unknown));
}

TEST(InputCodes, ShiftStatesConvertBothWays)
{
    // Three bits give the eight states 0 to 7: Shift is 1, Ctrl 2 and Alt 4. Shift with Alt is
    // therefore 1 + 4 = 5, while Meta has no bit and adds nothing.
    for (int shift = 0; shift < 8; ++shift)
        EXPECT_EQ(InputCodes::shiftState(InputCodes::modifiers(shift)), shift);
    EXPECT_EQ(InputCodes::shiftState(Qt::ShiftModifier | Qt::AltModifier), 5);
    EXPECT_EQ(InputCodes::shiftState(Qt::MetaModifier), 0);
}

} // namespace
