#pragma once

#include <Qt>

// The classic numbers of keys, mouse buttons and the shift state, as the screens' key and mouse
// events carry them (the numbers are those of the original platform's virtual keys), with the
// conversions from Qt's own. Events keep passing the plain numbers; these names are for code that
// tests or sets one.
class InputCodes
{
public:
    // Key codes.
    static constexpr int vbKeyBack = 8;
    static constexpr int vbKeyTab = 9;
    static constexpr int vbKeyReturn = 13;
    static constexpr int vbKeyShift = 16;
    static constexpr int vbKeyControl = 17;
    static constexpr int vbKeyMenu = 18; // Alt
    static constexpr int vbKeyEscape = 27;
    static constexpr int vbKeySpace = 32;
    static constexpr int vbKeyPageUp = 33;
    static constexpr int vbKeyPageDown = 34;
    static constexpr int vbKeyEnd = 35;
    static constexpr int vbKeyHome = 36;
    static constexpr int vbKeyLeft = 37;
    static constexpr int vbKeyUp = 38;
    static constexpr int vbKeyRight = 39;
    static constexpr int vbKeyDown = 40;
    static constexpr int vbKeyInsert = 45;
    static constexpr int vbKeyDelete = 46;
    static constexpr int vbKey0 = 48;         // digits 48 to 57
    static constexpr int vbKeyA = 65;         // letters 65 to 90, upper and lower case alike
    static constexpr int vbKeyMultiply = 106; // "*"
    static constexpr int vbKeyAdd = 107;      // "+" of the keypad
    static constexpr int vbKeySubtract = 109; // "-" of the keypad
    static constexpr int vbKeyF1 = 112;       // function keys 112 to 135
    static constexpr int vbKeyOemPlus = 187;  // "+" of the main keyboard
    static constexpr int vbKeyOemMinus = 189; // "-" of the main keyboard

    // Bits of the shift state.
    static constexpr int vbShiftMask = 1;
    static constexpr int vbCtrlMask = 2;
    static constexpr int vbAltMask = 4;

    // Mouse buttons; as a state several may be held at once.
    static constexpr int vbLeftButton = 1;
    static constexpr int vbRightButton = 2;
    static constexpr int vbMiddleButton = 4;

    // The key code of a Qt key; 0 for a key the classic numbers do not name. The modifiers tell a
    // keypad "+" or "-" from the main keyboard's.
    static int keyCode(int qtKey, Qt::KeyboardModifiers modifiers = {});
    // The Qt key of a key code (a handler may change the key it was given); Qt::Key_unknown for a
    // number that names no key.
    static int qtKey(int keyCode);
    static int shiftState(Qt::KeyboardModifiers modifiers);
    static Qt::KeyboardModifiers modifiers(int shiftState);
    // The one button that changed (0 for another button), and the buttons held.
    static int button(Qt::MouseButton button);
    static int buttons(Qt::MouseButtons buttons);
};
