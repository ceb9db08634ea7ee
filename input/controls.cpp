// The names the help gives the controls' keys, and lists of them.
#include "input/controls.h"

namespace {

struct SpecialKeyName {
    int code;
    const char *name;
};

const SpecialKeyName SPECIAL_KEY_NAMES[] = {
    {GLUT_KEY_HOME, "Home"},           {GLUT_KEY_END, "End"},
    {GLUT_KEY_INSERT, "Insert"},       {GLUT_KEY_PAGE_UP, "Page Up"},
    {GLUT_KEY_PAGE_DOWN, "Page Down"}, {GLUT_KEY_LEFT, "Left"},
    {GLUT_KEY_RIGHT, "Right"},         {GLUT_KEY_UP, "Up"},
    {GLUT_KEY_DOWN, "Down"},
};

std::string specialKeyName(int code) {
    if (code >= GLUT_KEY_F1 && code <= GLUT_KEY_F12) {
        return "F" + std::to_string(code - GLUT_KEY_F1 + 1);
    }
    for (const SpecialKeyName &special : SPECIAL_KEY_NAMES) {
        if (special.code == code) {
            return special.name;
        }
    }
    return "special key " + std::to_string(code);
}

} // namespace

std::string keyName(Key key) {
    if (key.special) {
        return specialKeyName(key.code);
    }
    switch (key.code) {
    case '\x1b':
        return "Esc";
    case '\b':
        return "Backspace";
    case '\t':
        return "Tab";
    case '\r':
        return "Enter";
    case ' ':
        return "Space";
    case '\x7f':
        return "Delete";
    default:
        break;
    }
    // GLUT reports Ctrl+letter as the letter's place in the alphabet.
    if (key.code >= 1 && key.code <= 26) {
        return std::string("Ctrl+") + static_cast<char>('A' + key.code - 1);
    }
    return std::string(1, static_cast<char>(key.code));
}

std::string listInWords(const std::vector<std::string> &items) {
    std::string text;
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (index > 0) {
            text += index + 1 == items.size() ? " or " : ", ";
        }
        text += items[index];
    }
    return text;
}

std::string controlInput(const Control &control) {
    if (control.gesture != nullptr) {
        return control.gesture;
    }
    std::vector<std::string> names;
    for (const Key &key : control.keys) {
        if (key.code != 0) {
            names.push_back(keyName(key));
        }
    }
    return listInWords(names);
}
