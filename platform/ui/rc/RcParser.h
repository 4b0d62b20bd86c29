// Parser of the resource-script subset the program uses: DIALOG/DIALOGEX
// with STYLE, EXSTYLE, CAPTION, FONT and the control statements, DLGINIT
// combo items, MENU, ACCELERATORS, TOOLBAR, BITMAP, ICON and STRINGTABLE.
// Other resource types (VERSIONINFO, TEXTINCLUDE, ...) are skipped whole.
// Ids and styles are numbers or names from #define, the built-in style
// names or expressions of them with "|", "+", "-", "~", "NOT" and "( )".
#pragma once

#include "platform/ui/rc/RcLexer.h"
#include "platform/ui/rc/ResourceScript.h"

#include <string>
#include <vector>

class RcParser {
public:
    // sources[0] is the script; the others are files it may #include.
    explicit RcParser(std::vector<ResourceSource> sources);

    // FALSE with error "file:line: text" at the first problem.
    bool Parse(ResourceScript& script, std::string& error);

private:
    struct Failure {
        std::string text;
    };

    const RcToken& Peek(size_t ahead = 0) const;
    const RcToken& Next();
    bool IsWord(const char* word, size_t ahead = 0) const;
    bool IsPunct(const char* text, size_t ahead = 0) const;
    bool AcceptWord(const char* word);
    bool AcceptPunct(const char* text);
    void ExpectPunct(const char* text);
    bool AcceptBegin();
    bool AcceptEnd();
    void ExpectBegin();
    [[noreturn]] void Fail(const std::string& what) const;

    long long Primary();
    // An expression; NOT terms clear their bits from base and the result.
    long long Expression(long long base = 0);
    int Integer();
    std::string Text();
    void SkipMemoryOptions();
    // Skips a resource of another type: its block, or the rest of its line;
    // toBlock skips header lines up to the block (VERSIONINFO).
    void SkipResource(int typeLine, bool toBlock);

    void Statement(ResourceScript& script);
    void Dialog(ResourceScript& script, int id, bool extended);
    void Control(DialogTemplate& dialog, const std::string& keyword);
    void DialogInit(ResourceScript& script, int id);
    void Menu(ResourceScript& script, int id);
    void MenuItems(std::vector<MenuItemTemplate>& items);
    void Accelerators(ResourceScript& script, int id);
    void Toolbar(ResourceScript& script, int id);
    void StringTable(ResourceScript& script);

    std::vector<ResourceSource> m_sources;
    std::vector<RcToken> m_tokens;
    std::map<std::string, long long>* m_symbols = nullptr;
    std::map<int, std::vector<std::pair<int, CString>>> m_dlgInit;
    size_t m_pos = 0;
};
