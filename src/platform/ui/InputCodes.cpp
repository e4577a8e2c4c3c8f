/*
 * Converts keys, modifiers and mouse buttons between Qt's numbers and the classic ones. Both key
 * directions handle letters, digits and function keys by arithmetic and then search one shared
 * table from the top, so the order of its rows decides which of several matches wins. Shift states
 * and held buttons are built bit by bit, and bits without a counterpart are dropped.
 */
#include "platform/ui/InputCodes.h"

#include <array>
#include <utility>

namespace {

// The keys that are no letter, digit or function key. Return comes before Enter, so a code maps
// back to the main keyboard's key.
constexpr std::array<std::pair<int, int>, 24> NamedKeys{{
    {Qt::Key_Backspace, InputCodes::vbKeyBack},
    {Qt::Key_Tab, InputCodes::vbKeyTab},
    {Qt::Key_Return, InputCodes::vbKeyReturn},
    {Qt::Key_Enter, InputCodes::vbKeyReturn},
    {Qt::Key_Shift, InputCodes::vbKeyShift},
    {Qt::Key_Control, InputCodes::vbKeyControl},
    {Qt::Key_Alt, InputCodes::vbKeyMenu},
    {Qt::Key_Escape, InputCodes::vbKeyEscape},
    {Qt::Key_Space, InputCodes::vbKeySpace},
    {Qt::Key_PageUp, InputCodes::vbKeyPageUp},
    {Qt::Key_PageDown, InputCodes::vbKeyPageDown},
    {Qt::Key_End, InputCodes::vbKeyEnd},
    {Qt::Key_Home, InputCodes::vbKeyHome},
    {Qt::Key_Left, InputCodes::vbKeyLeft},
    {Qt::Key_Up, InputCodes::vbKeyUp},
    {Qt::Key_Right, InputCodes::vbKeyRight},
    {Qt::Key_Down, InputCodes::vbKeyDown},
    {Qt::Key_Insert, InputCodes::vbKeyInsert},
    {Qt::Key_Delete, InputCodes::vbKeyDelete},
    {Qt::Key_Asterisk, InputCodes::vbKeyMultiply},
    // Read back only: keyCode tells the keypad's "+" and "-" from the main keyboard's above.
    {Qt::Key_Plus, InputCodes::vbKeyAdd},
    {Qt::Key_Minus, InputCodes::vbKeySubtract},
    {Qt::Key_Plus, InputCodes::vbKeyOemPlus},
    {Qt::Key_Minus, InputCodes::vbKeyOemMinus},
}};

// Both ends count, which makes 24 keys.
constexpr int FunctionKeys = Qt::Key_F24 - Qt::Key_F1 + 1;

bool isLetterOrDigit(int key)
{
    // Qt numbers letters and digits as their upper-case characters, as the classic codes do.
    return (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9);
}

} // namespace

int InputCodes::keyCode(int qtKey, Qt::KeyboardModifiers modifiers)
{
    if (isLetterOrDigit(qtKey))
        return qtKey;
    // The function keys run in step in both numberings: F5 is four past F1, so it gives 112 + 4 =
    // 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return vbKeyF1 + (qtKey - Qt::Key_F1);
    // Qt uses one key number for both "+" keys, and only the modifier tells them apart. Plus and
    // minus must be settled before the table search, which would stop at the keypad row every
    // time.
    const bool keypad = modifiers & Qt::KeypadModifier;
    if (qtKey == Qt::Key_Plus)
        return keypad ? vbKeyAdd : vbKeyOemPlus;
    if (qtKey == Qt::Key_Minus)
        return keypad ? vbKeySubtract : vbKeyOemMinus;
    for (const auto& [key, code] : NamedKeys) {
        if (key == qtKey)
            return code;
    }
    return 0;
}

int InputCodes::qtKey(int keyCode)
{
    if (isLetterOrDigit(keyCode))
        return keyCode;
    // The reverse offset: 116 is four past 112 and gives F5, while 136 is past the end and goes on
    // to the table.
    if (keyCode >= vbKeyF1 && keyCode < vbKeyF1 + FunctionKeys)
        return Qt::Key_F1 + (keyCode - vbKeyF1);
    // The first row with the code wins, so 13 gives Return and not Enter. Codes 107 and 187 both
    // give Key_Plus, so the way back does not say which "+" it was.
    for (const auto& [key, code] : NamedKeys) {
        if (code == keyCode)
            return key;
    }
    return Qt::Key_unknown;
}

int InputCodes::shiftState(Qt::KeyboardModifiers modifiers)
{
    // Shift and Alt together give 1 + 4 = 5.
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= vbShiftMask;
    if (modifiers & Qt::ControlModifier)
        shift |= vbCtrlMask;
    if (modifiers & Qt::AltModifier)
        shift |= vbAltMask;
    return shift;
}

Qt::KeyboardModifiers InputCodes::modifiers(int shiftState)
{
    Qt::KeyboardModifiers result;
    if (shiftState & vbShiftMask)
        result |= Qt::ShiftModifier;
    if (shiftState & vbCtrlMask)
        result |= Qt::ControlModifier;
    if (shiftState & vbAltMask)
        result |= Qt::AltModifier;
    return result;
}

int InputCodes::button(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return vbLeftButton;
    case Qt::RightButton:
        return vbRightButton;
    case Qt::MiddleButton:
        return vbMiddleButton;
    default:
        return 0;
    }
}

int InputCodes::buttons(Qt::MouseButtons buttons)
{
    int state = 0;
    // Other buttons held down add nothing; left and middle together give 1 + 4 = 5.
    for (const Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        if (buttons & b)
            state |= button(b);
    }
    return state;
}
