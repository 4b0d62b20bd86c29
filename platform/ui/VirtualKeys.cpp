/*
 * Translates key codes between Qt and Windows, with tables for the named keys and arithmetic for
 * the unbroken runs of digits, letters and function keys. It also keeps the modifiers and text of
 * the current key event for code that has no access to the event itself.
 */
#include "platform/ui/VirtualKeys.h"

#include "platform/ui/WinMessages.h"

namespace {

struct KeyPair {
    int qt;
    int vk;
};

// The order matters to the way back, which takes the first match: VK_TAB must give Key_Tab and not
// Key_Backtab, VK_RETURN must give Key_Return and not Key_Enter.
const KeyPair kKeys[] = {
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB},         {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},  {Qt::Key_Enter, VK_RETURN},    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},       {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL}, {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},   {Qt::Key_PageDown, VK_NEXT},   {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},      {Qt::Key_Left, VK_LEFT},       {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},    {Qt::Key_Down, VK_DOWN},       {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},  {Qt::Key_NumLock, VK_NUMLOCK},
    {Qt::Key_Plus, VK_OEM_PLUS},  {Qt::Key_Minus, VK_OEM_MINUS}, {Qt::Key_Comma, VK_OEM_COMMA},
    {Qt::Key_Period, VK_OEM_PERIOD},
};

// Used only with KeypadModifier. Period and comma both mean the decimal key, whose character
// depends on the keyboard layout.
const KeyPair kKeypad[] = {
    {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD},    {Qt::Key_Minus, VK_SUBTRACT},
    {Qt::Key_Period, VK_DECIMAL},    {Qt::Key_Comma, VK_DECIMAL}, {Qt::Key_Slash, VK_DIVIDE},
};

// Both values stay until they are set again; GetKeyState merges the modifiers with those that
// QApplication reports.
Qt::KeyboardModifiers g_modifiers;
QString g_text;

} // namespace

Qt::KeyboardModifiers AfxKeyModifiers() { return g_modifiers; }

void AfxSetKeyModifiers(Qt::KeyboardModifiers modifiers) { g_modifiers = modifiers; }

QString AfxKeyText() { return g_text; }

void AfxSetKeyText(const QString& text) { g_text = text; }

int AfxVirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // The keypad goes first because its keys share Qt codes with the main block: a keypad 5 gives
    // 0x60 + 5 = 0x65, not '5'. Keys missing here, such as Enter or Home, fall through to the
    // general table.
    if (modifiers & Qt::KeypadModifier) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return VK_NUMPAD0 + (qtKey - Qt::Key_0);
        for (const KeyPair& k : kKeypad) {
            if (k.qt == qtKey)
                return k.vk;
        }
    }
    for (const KeyPair& k : kKeys) {
        if (k.qt == qtKey)
            return k.vk;
    }
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return qtKey; // Qt's codes of digits and letters are the ASCII upper case, as the virtual keys
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return VK_F1 + (qtKey - Qt::Key_F1);
    return 0;
}

// Keypad codes have no way back: VK_NUMPAD0 and VK_ADD give Qt::Key_unknown.
int AfxQtKeyFromVirtualKey(int virtualKey)
{
    for (const KeyPair& k : kKeys) {
        if (k.vk == virtualKey)
            return k.qt;
    }
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z'))
        return virtualKey;
    if (virtualKey >= VK_F1 && virtualKey <= VK_F12)
        return Qt::Key_F1 + (virtualKey - VK_F1);
    return Qt::Key_unknown;
}
