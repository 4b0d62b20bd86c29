/*
 * Builds a ResourceScript from the tokens of RcLexer by recursive descent, with one routine for
 * each kind of resource it keeps. Parse runs the lexer to the end first, so expressions see the
 * final symbol map, and then calls Statement until the End token. Statement reads an id and a type
 * and passes control to the matching routine. They all share the position m_pos, which moves
 * forward only through Next. Errors go through Fail, which throws a Failure that Parse catches, so
 * the routines need no return codes.
 */
#include "platform/ui/rc/RcParser.h"

#include "platform/core/Codec1252.h"
#include "platform/ui/rc/RcSymbols.h"
#include "platform/ui/WinStyles.h"

#include <cctype>

namespace {

struct ControlKind {
    const char* keyword;
    ControlClass cls;
    // True when a text field stands before the id, as in LTEXT "Name", 100 against EDITTEXT 100.
    bool hasText;
    DWORD defaultStyle; // beside WS_CHILD | WS_VISIBLE
};

// Keywords are matched with exact case. The style written in the script is applied on top of these
// defaults, so NOT can take a default bit away again.
const ControlKind kControlKinds[] = {
    {"LTEXT", ControlClass::Static, true, SS_LEFT | WS_GROUP},
    {"RTEXT", ControlClass::Static, true, SS_RIGHT | WS_GROUP},
    {"CTEXT", ControlClass::Static, true, SS_CENTER | WS_GROUP},
    {"EDITTEXT", ControlClass::Edit, false, ES_LEFT | WS_BORDER | WS_TABSTOP},
    {"PUSHBUTTON", ControlClass::Button, true, BS_PUSHBUTTON | WS_TABSTOP},
    {"DEFPUSHBUTTON", ControlClass::Button, true, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"CHECKBOX", ControlClass::Button, true, BS_CHECKBOX | WS_TABSTOP},
    {"AUTOCHECKBOX", ControlClass::Button, true, BS_AUTOCHECKBOX | WS_TABSTOP},
    {"STATE3", ControlClass::Button, true, BS_3STATE | WS_TABSTOP},
    {"AUTO3STATE", ControlClass::Button, true, BS_AUTO3STATE | WS_TABSTOP},
    {"RADIOBUTTON", ControlClass::Button, true, BS_RADIOBUTTON},
    {"AUTORADIOBUTTON", ControlClass::Button, true, BS_AUTORADIOBUTTON},
    {"GROUPBOX", ControlClass::Button, true, BS_GROUPBOX},
    {"COMBOBOX", ControlClass::ComboBox, false, CBS_SIMPLE | WS_TABSTOP},
    {"LISTBOX", ControlClass::ListBox, false, LBS_NOTIFY | WS_BORDER},
    {"SCROLLBAR", ControlClass::ScrollBar, false, SBS_HORZ},
    {"ICON", ControlClass::Static, true, SS_ICON},
};

struct WindowClassName {
    const char* name;
    ControlClass cls;
};

// Matched without regard to case. A class not listed here becomes ControlClass::Custom, and
// className keeps the name as written in either case.
const WindowClassName kWindowClasses[] = {
    {"Static", ControlClass::Static},
    {"Edit", ControlClass::Edit},
    {"Button", ControlClass::Button},
    {"ComboBox", ControlClass::ComboBox},
    {"ListBox", ControlClass::ListBox},
    {"ScrollBar", ControlClass::ScrollBar},
    {"SysListView32", ControlClass::ListView},
    {"SysTreeView32", ControlClass::TreeView},
    {"SysDateTimePick32", ControlClass::DateTimePicker},
};

struct MenuOption {
    const char* word;
    UINT flag;
};

const MenuOption kMenuOptions[] = {
    {"CHECKED", MF_CHECKED},         {"GRAYED", MF_GRAYED},       {"INACTIVE", MF_DISABLED},
    {"MENUBARBREAK", MF_MENUBARBREAK}, {"MENUBREAK", MF_MENUBREAK}, {"HELP", MF_HELP},
};

struct AcceleratorOption {
    const char* word;
    BYTE flag;
};

// ASCII has no bit of its own: the word is accepted but changes nothing, since a key is a
// character code unless VIRTKEY is given.
const AcceleratorOption kAcceleratorOptions[] = {
    {"VIRTKEY", FVIRTKEY}, {"ASCII", 0}, {"NOINVERT", FNOINVERT},
    {"ALT", FALT},         {"SHIFT", FSHIFT}, {"CONTROL", FCONTROL},
};

const char* const kMemoryOptions[] = {"DISCARDABLE", "MOVEABLE", "FIXED", "PURE", "IMPURE",
                                      "PRELOAD", "LOADONCALL", "SHARED", "NONSHARED"};

bool EqualNoCase(const std::string& a, const char* b)
{
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return i == a.size() && !b[i];
}

} // namespace

RcParser::RcParser(std::vector<ResourceSource> sources) : m_sources(std::move(sources)) {}

// Past the end it gives the last token, which is End after a successful lexer run, so lookahead
// needs no bounds check. References stay valid during the parse, because m_tokens is not changed
// once the lexer is done.
const RcToken& RcParser::Peek(size_t ahead) const
{
    size_t i = m_pos + ahead;
    return i < m_tokens.size() ? m_tokens[i] : m_tokens.back();
}

// Stays on the last token once there, so a loop waiting for a closing word must test for End or
// fail on it.
const RcToken& RcParser::Next()
{
    const RcToken& t = Peek();
    if (m_pos + 1 < m_tokens.size())
        ++m_pos;
    return t;
}

bool RcParser::IsWord(const char* word, size_t ahead) const
{
    const RcToken& t = Peek(ahead);
    return t.kind == RcToken::Identifier && t.text == word;
}

bool RcParser::IsPunct(const char* text, size_t ahead) const
{
    const RcToken& t = Peek(ahead);
    return t.kind == RcToken::Punct && t.text == text;
}

bool RcParser::AcceptWord(const char* word)
{
    if (!IsWord(word))
        return false;
    Next();
    return true;
}

bool RcParser::AcceptPunct(const char* text)
{
    if (!IsPunct(text))
        return false;
    Next();
    return true;
}

void RcParser::ExpectPunct(const char* text)
{
    if (!AcceptPunct(text))
        Fail(std::string("\"") + text + "\" expected");
}

bool RcParser::AcceptBegin() { return AcceptWord("BEGIN") || AcceptPunct("{"); }

bool RcParser::AcceptEnd() { return AcceptWord("END") || AcceptPunct("}"); }

void RcParser::ExpectBegin()
{
    if (!AcceptBegin())
        Fail("BEGIN expected");
}

// The message quotes the current token, so callers fail before stepping over the one at fault.
// Only the first source yields tokens, hence its name: a missing comma gives app.rc:12: ","
// expected at "100".
void RcParser::Fail(const std::string& what) const
{
    const RcToken& t = Peek();
    std::string near = t.kind == RcToken::End ? "end of file" : "\"" + t.text + "\"";
    throw Failure{std::string(m_sources[0].name) + ":" + std::to_string(t.line) + ": " + what + " at " + near};
}

long long RcParser::Primary()
{
    if (AcceptPunct("(")) {
        long long v = Expression();
        ExpectPunct(")");
        return v;
    }
    if (AcceptPunct("-"))
        return -Primary();
    if (AcceptPunct("~"))
        return ~Primary();
    if (AcceptPunct("+"))
        return Primary();
    const RcToken& t = Peek();
    if (t.kind == RcToken::Number) {
        Next();
        return t.number;
    }
    if (t.kind == RcToken::Identifier) {
        // A symbol of the script hides a builtin one of the same name. An unknown name is an
        // error, raised before Next so that the message quotes it.
        auto it = m_symbols->find(t.text);
        long long v = 0;
        if (it != m_symbols->end())
            v = it->second;
        else if (!AfxRcBuiltinSymbol(t.text, v))
            Fail("unknown symbol");
        Next();
        return v;
    }
    Fail("number or symbol expected");
}

// Works strictly from left to right without operator precedence: from base 0, 1 | 2 + 1 is (1 | 2)
// + 1 = 4. The first term is joined to base by OR, which lets Control pass in style bits that are
// already set.
long long RcParser::Expression(long long base)
{
    long long value = base;
    char op = '|';
    for (;;) {
        if (AcceptWord("NOT")) {
            // Clears bits whatever operator came before: from 0x50000000, which is WS_CHILD |
            // WS_VISIBLE, NOT WS_VISIBLE leaves 0x40000000.
            value &= ~Primary();
        } else {
            long long term = Primary();
            switch (op) {
            case '+': value += term; break;
            case '-': value -= term; break;
            case '&': value &= term; break;
            default: value |= term; break;
            }
        }
        const RcToken& t = Peek();
        if (t.kind == RcToken::Punct && (t.text == "|" || t.text == "+" || t.text == "-" || t.text == "&")) {
            op = t.text[0];
            Next();
        } else if (IsWord("NOT")) {
            op = '|';
        } else {
            return value;
        }
    }
}

int RcParser::Integer() { return int(Expression()); }

std::string RcParser::Text()
{
    const RcToken& t = Peek();
    if (t.kind != RcToken::String)
        Fail("string expected");
    Next();
    return t.text;
}

void RcParser::SkipMemoryOptions()
{
    // Another round follows each match, so the words may stand in any order and may be repeated.
    for (bool again = true; again;) {
        again = false;
        for (const char* option : kMemoryOptions) {
            if (AcceptWord(option))
                again = true;
        }
    }
}

// Passes over a resource that is not kept. Without a block it ends at the first token on a line
// after typeLine; with toBlock it goes on to the BEGIN, because VERSIONINFO has lines of its own
// before it.
void RcParser::SkipResource(int typeLine, bool toBlock)
{
    while (Peek().kind != RcToken::End) {
        // Tested before the line number, because BEGIN often stands on the line after the type;
        // otherwise the block would be read as new statements.
        if (AcceptBegin()) {
            int depth = 1;
            while (depth > 0) {
                if (Peek().kind == RcToken::End)
                    Fail("END expected");
                if (AcceptBegin())
                    ++depth;
                else if (AcceptEnd())
                    --depth;
                else
                    Next();
            }
            return;
        }
        if (Peek().line > typeLine && !toBlock)
            return;
        Next();
    }
}

bool RcParser::Parse(ResourceScript& script, std::string& error)
{
    // Starts from an empty script; after a failure it can hold the resources read up to that
    // point.
    script = ResourceScript();
    // Must be set before the first statement, because Primary looks names up through this pointer.
    m_symbols = &script.symbols;
    m_tokens.clear();
    m_pos = 0;
    RcLexer lexer(m_sources, script.symbols);
    if (!lexer.Run(m_tokens, error))
        return false;
    try {
        while (Peek().kind != RcToken::End)
            Statement(script);
        // Joined only now, so a DLGINIT may stand before or after its dialog. Entries without such
        // a dialog are dropped, and the texts for one control keep their order.
        for (auto& [dialogId, items] : m_dlgInit) {
            auto dialog = script.dialogs.find(dialogId);
            if (dialog == script.dialogs.end())
                continue;
            for (auto& [controlId, text] : items)
                dialog->second.initialItems[controlId].push_back(text);
        }
    } catch (const Failure& failure) {
        error = failure.text;
        return false;
    }
    return true;
}

void RcParser::Statement(ResourceScript& script)
{
    if (AcceptWord("STRINGTABLE")) {
        StringTable(script);
        return;
    }
    // Tested before the id is read, because this statement has none. Its arguments are skipped to
    // the end of the line without evaluation, so language names need not be known symbols.
    if (IsWord("LANGUAGE")) {
        int line = Next().line;
        while (Peek().kind != RcToken::End && Peek().line == line)
            Next();
        return;
    }
    // The id is an expression, so it must come down to numbers and known symbols; an unknown name
    // ends the parse with an error.
    int id = Integer();
    const RcToken& type = Peek();
    int typeLine = type.line;
    if (type.kind != RcToken::Identifier) {
        SkipResource(typeLine, false);
        return;
    }
    std::string word = type.text;
    Next();
    if (word == "DIALOG" || word == "DIALOGEX")
        Dialog(script, id, word == "DIALOGEX");
    else if (word == "DLGINIT")
        DialogInit(script, id);
    else if (word == "MENU" || word == "MENUEX")
        Menu(script, id);
    else if (word == "ACCELERATORS")
        Accelerators(script, id);
    else if (word == "TOOLBAR")
        Toolbar(script, id);
    else if (word == "BITMAP" || word == "ICON") {
        SkipMemoryOptions();
        (word == "BITMAP" ? script.bitmaps : script.icons)[id] = CString(Text());
    } else
        SkipResource(typeLine, word == "VERSIONINFO");
}

void RcParser::Dialog(ResourceScript& script, int id, bool extended)
{
    DialogTemplate dialog;
    dialog.id = id;
    dialog.extended = extended;
    SkipMemoryOptions();
    dialog.x = Integer();
    ExpectPunct(",");
    dialog.y = Integer();
    ExpectPunct(",");
    dialog.cx = Integer();
    ExpectPunct(",");
    dialog.cy = Integer();
    if (AcceptPunct(","))
        Integer(); // help id
    bool styled = false;
    bool captioned = false;
    // Replaced as a whole when STYLE is given, unlike the style of a control, which builds on its
    // defaults.
    DWORD style = WS_POPUP | WS_BORDER | WS_SYSMENU;
    while (!AcceptBegin()) {
        if (AcceptWord("STYLE")) {
            style = DWORD(Expression());
            styled = true;
        } else if (AcceptWord("EXSTYLE")) {
            dialog.exStyle = DWORD(Expression());
        } else if (AcceptWord("CAPTION")) {
            dialog.caption = CString(Text());
            captioned = true;
        } else if (AcceptWord("FONT")) {
            dialog.fontSize = Integer();
            ExpectPunct(",");
            dialog.fontFace = CString(Text());
            while (AcceptPunct(","))
                Integer();
            style |= DS_SETFONT;
        } else if (AcceptWord("MENU") || AcceptWord("CLASS")) {
            if (Peek().kind == RcToken::String)
                Text();
            else
                Next();
        } else if (AcceptWord("LANGUAGE")) {
            Next();
            ExpectPunct(",");
            Next();
        } else if (AcceptWord("CHARACTERISTICS") || AcceptWord("VERSION")) {
            Integer();
        } else {
            Fail("dialog option or BEGIN expected");
        }
    }
    // Done after the loop, because STYLE may come after CAPTION. A style given in the script gets
    // no title bar added.
    if (captioned && !styled)
        style |= WS_CAPTION;
    dialog.style = style;
    while (!AcceptEnd()) {
        const RcToken& t = Peek();
        if (t.kind != RcToken::Identifier)
            Fail("control statement expected");
        std::string keyword = t.text;
        Next();
        Control(dialog, keyword);
    }
    // Stored only when complete, so a failure inside leaves no half-read dialog in the script. A
    // later dialog with the same id replaces this one.
    script.dialogs[id] = std::move(dialog);
}

// Reads one of two field orders. CONTROL has text, id, class, style and rectangle; the keyword
// forms have the text only where hasText says so, then id and rectangle, with an optional style
// last. An extended style may end both.
void RcParser::Control(DialogTemplate& dialog, const std::string& keyword)
{
    ControlTemplate control;
    DWORD style = WS_CHILD | WS_VISIBLE;
    // A number in place of the text, such as an icon id of 128, is stored as its decimal text.
    auto readText = [&] {
        if (Peek().kind == RcToken::String)
            control.text = CString(Text());
        else
            control.text.Format("%d", Integer());
        ExpectPunct(",");
    };
    auto readRect = [&] {
        control.x = Integer();
        ExpectPunct(",");
        control.y = Integer();
        ExpectPunct(",");
        control.cx = Integer();
        ExpectPunct(",");
        control.cy = Integer();
    };
    if (keyword == "CONTROL") {
        readText();
        control.id = Integer();
        ExpectPunct(",");
        const RcToken& cls = Peek();
        if (cls.kind != RcToken::String && cls.kind != RcToken::Identifier)
            Fail("window class expected");
        std::string className = cls.text;
        Next();
        control.cls = ControlClass::Custom;
        control.className = CString(className);
        for (const WindowClassName& known : kWindowClasses) {
            if (EqualNoCase(className, known.name))
                control.cls = known.cls;
        }
        ExpectPunct(",");
        style = DWORD(Expression(style));
        ExpectPunct(",");
        readRect();
        if (AcceptPunct(","))
            control.exStyle = DWORD(Expression());
    } else {
        const ControlKind* kind = nullptr;
        for (const ControlKind& k : kControlKinds) {
            if (keyword == k.keyword)
                kind = &k;
        }
        if (!kind)
            Fail("unknown control statement " + keyword);
        control.cls = kind->cls;
        if (kind->hasText)
            readText();
        control.id = Integer();
        ExpectPunct(",");
        style |= kind->defaultStyle;
        // Picks out ICON, the row whose default style is SS_ICON alone. Its size may be left out,
        // but a number after y is read as the width, so a style can follow only after a full size.
        if (kind->defaultStyle == SS_ICON) {
            control.x = Integer();
            ExpectPunct(",");
            control.y = Integer();
            if (AcceptPunct(",")) {
                control.cx = Integer();
                ExpectPunct(",");
                control.cy = Integer();
            }
        } else {
            readRect();
        }
        if (AcceptPunct(",")) {
            style = DWORD(Expression(style));
            if (AcceptPunct(","))
                control.exStyle = DWORD(Expression());
        }
    }
    control.style = style;
    dialog.controls.push_back(std::move(control));
}

void RcParser::DialogInit(ResourceScript&, int id)
{
    SkipMemoryOptions();
    ExpectBegin();
    // The whole block is read first, with commas optional. Records are then cut out by index,
    // because the length of each is known only from its own byte count.
    std::vector<long long> words;
    while (!AcceptEnd()) {
        words.push_back(Expression());
        AcceptPunct(",");
    }
    // Records of: control id, message, byte count (two words), the bytes in
    // words low byte first; a control id of 0 ends the list.
    size_t i = 0;
    while (i < words.size() && words[i] != 0) {
        // All four header words must be present before the count is read from the last two; the
        // message word is not used.
        if (i + 4 > words.size())
            Fail("DLGINIT record cut short");
        int control = int(words[i]);
        size_t bytes = size_t(words[i + 2] & 0xFFFF) | (size_t(words[i + 3] & 0xFFFF) << 16);
        i += 4;
        std::string text;
        for (size_t b = 0; b < bytes; ++b) {
            if (i + b / 2 >= words.size())
                Fail("DLGINIT record cut short");
            // Even bytes are the low half of a word and odd bytes the high half: 0x6E4F, 0x0065
            // with a count of 4 gives O, n, e and a zero byte.
            char c = char(b % 2 == 0 ? words[i + b / 2] & 0xFF : (words[i + b / 2] >> 8) & 0xFF);
            text += c;
        }
        // Rounded up, since an odd last byte still takes a whole word: 5 bytes use 3 words.
        i += (bytes + 1) / 2;
        // The byte count can take in a closing zero, so the text is cut at the first one.
        size_t nul = text.find('\0');
        if (nul != std::string::npos)
            text.resize(nul);
        m_dlgInit[id].emplace_back(control, CString(AfxDecodeExternalText(text)));
    }
}

void RcParser::Menu(ResourceScript& script, int id)
{
    MenuTemplate menu;
    menu.id = id;
    SkipMemoryOptions();
    ExpectBegin();
    MenuItems(menu.items);
    script.menus[id] = std::move(menu);
}

// Expects the opening BEGIN to be consumed already and takes the matching END itself. A popup
// calls it again for its own block, so the item tree nests as the script does.
void RcParser::MenuItems(std::vector<MenuItemTemplate>& items)
{
    while (!AcceptEnd()) {
        MenuItemTemplate item;
        bool popup = false;
        if (AcceptWord("POPUP")) {
            popup = true;
            item.flags = MF_POPUP;
            item.text = CString(Text());
        } else if (AcceptWord("MENUITEM")) {
            if (AcceptWord("SEPARATOR")) {
                item.flags = MF_SEPARATOR;
                items.push_back(std::move(item));
                continue;
            }
            item.text = CString(Text());
            ExpectPunct(",");
            item.id = Integer();
        } else {
            Fail("POPUP, MENUITEM or END expected");
        }
        for (;;) {
            // Commas between options are optional. The loop ends at the first token that is not an
            // option, such as the next item, BEGIN or END.
            AcceptPunct(",");
            const MenuOption* option = nullptr;
            for (const MenuOption& o : kMenuOptions) {
                if (IsWord(o.word))
                    option = &o;
            }
            if (!option)
                break;
            Next();
            item.flags |= option->flag;
        }
        if (popup) {
            ExpectBegin();
            MenuItems(item.items);
        }
        items.push_back(std::move(item));
    }
}

void RcParser::Accelerators(ResourceScript& script, int id)
{
    AcceleratorTable table;
    table.id = id;
    SkipMemoryOptions();
    ExpectBegin();
    while (!AcceptEnd()) {
        AcceleratorEntry entry;
        // What a text key means depends on the options after it, so the text is only held here and
        // turned into a key once they are read.
        bool fromText = Peek().kind == RcToken::String;
        std::string text;
        if (fromText) {
            text = Text();
            if (text.empty() || (text[0] == '^' ? text.size() != 2 : text.size() != 1))
                Fail("accelerator key must be one character");
        } else {
            entry.key = Integer();
        }
        ExpectPunct(",");
        entry.command = Integer();
        while (AcceptPunct(",")) {
            const AcceleratorOption* option = nullptr;
            for (const AcceleratorOption& o : kAcceleratorOptions) {
                if (IsWord(o.word))
                    option = &o;
            }
            if (!option)
                Fail("accelerator option expected");
            Next();
            entry.flags |= option->flag;
        }
        if (fromText) {
            // ^C gives 'C' - '@' = 67 - 64 = 3, the control code. With VIRTKEY, c becomes 67,
            // because virtual key codes of letters are those of the capitals; without it the code
            // stays 99.
            if (text[0] == '^')
                entry.key = std::toupper(static_cast<unsigned char>(text[1])) - '@';
            else if (entry.flags & FVIRTKEY)
                entry.key = std::toupper(static_cast<unsigned char>(text[0]));
            else
                entry.key = static_cast<unsigned char>(text[0]);
        }
        table.entries.push_back(entry);
    }
    script.accelerators[id] = std::move(table);
}

void RcParser::Toolbar(ResourceScript& script, int id)
{
    ToolbarTemplate toolbar;
    toolbar.id = id;
    SkipMemoryOptions();
    toolbar.buttonWidth = Integer();
    ExpectPunct(",");
    toolbar.buttonHeight = Integer();
    ExpectBegin();
    while (!AcceptEnd()) {
        // Separators keep their place in the list as 0, so the buttons stay in script order.
        if (AcceptWord("SEPARATOR"))
            toolbar.buttons.push_back(0);
        else if (AcceptWord("BUTTON"))
            toolbar.buttons.push_back(Integer());
        else
            Fail("BUTTON, SEPARATOR or END expected");
    }
    script.toolbars[id] = std::move(toolbar);
}

void RcParser::StringTable(ResourceScript& script)
{
    SkipMemoryOptions();
    if (IsWord("LANGUAGE")) {
        Next();
        Next();
        ExpectPunct(",");
        Next();
    }
    ExpectBegin();
    while (!AcceptEnd()) {
        UINT id = UINT(Integer());
        AcceptPunct(",");
        std::string text = Text();
        // Adjacent literals are joined: "abc" "def" is stored as abcdef. When an id occurs twice,
        // the last text stays.
        while (Peek().kind == RcToken::String)
            text += Text();
        script.strings[id] = CString(text);
    }
}
