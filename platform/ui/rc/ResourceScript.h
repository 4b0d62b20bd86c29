// The program's resources as the resource script declares them: dialog
// templates in dialog units, menus, accelerator tables, toolbars, bitmap and
// icon file names and the string table. One script is loaded for the whole
// process (AfxLoadResourceScript); the windows layer looks templates up by id.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <map>
#include <string>
#include <vector>

// The window class a control statement creates.
enum class ControlClass {
    Static,
    Edit,
    Button,
    ComboBox,
    ListBox,
    ScrollBar,
    ListView,
    TreeView,
    DateTimePicker,
    Custom, // any other class by name, e.g. "MFCGridCtrl"
};

struct ControlTemplate {
    ControlClass cls = ControlClass::Static;
    CString className; // as written in a CONTROL statement; empty for the short forms
    CString text;
    int id = 0;
    int x = 0, y = 0, cx = 0, cy = 0; // dialog units
    DWORD style = 0;
    DWORD exStyle = 0;
};

struct DialogTemplate {
    int id = 0;
    bool extended = false; // DIALOGEX
    int x = 0, y = 0, cx = 0, cy = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    CString caption;
    int fontSize = 8;
    CString fontFace;
    std::vector<ControlTemplate> controls; // template order = z-order = tab order
    // Initial list items of combo boxes, from the DLGINIT resource of the same id.
    std::map<int, std::vector<CString>> initialItems;

    const ControlTemplate* FindControl(int controlId) const;
};

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_MENUBARBREAK = 0x0020;
constexpr UINT MF_MENUBREAK = 0x0040;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_HELP = 0x4000;

struct MenuItemTemplate {
    CString text; // with "&" mnemonics and "\t" before the accelerator text
    int id = 0;
    UINT flags = MF_STRING;
    std::vector<MenuItemTemplate> items; // of a POPUP
};

struct MenuTemplate {
    int id = 0;
    std::vector<MenuItemTemplate> items;
};

constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

struct AcceleratorEntry {
    BYTE flags = 0;  // FVIRTKEY, FSHIFT, FCONTROL, FALT
    int key = 0;     // the character (ASCII) or the virtual-key code (FVIRTKEY)
    int command = 0;
};

struct AcceleratorTable {
    int id = 0;
    std::vector<AcceleratorEntry> entries;
};

struct ToolbarTemplate {
    int id = 0;
    int buttonWidth = 0;
    int buttonHeight = 0;
    std::vector<int> buttons; // command ids; 0 is a separator
};

struct ResourceScript {
    std::map<int, DialogTemplate> dialogs;
    std::map<int, MenuTemplate> menus;
    std::map<int, AcceleratorTable> accelerators;
    std::map<int, ToolbarTemplate> toolbars;
    std::map<int, CString> bitmaps; // id -> file name as written
    std::map<int, CString> icons;
    std::map<UINT, CString> strings;
    std::map<std::string, long long> symbols; // every #define with a numeric value
};

// A file embedded with the script: its name as the script names it (an
// #include, a BITMAP or ICON file), its bytes (NUL-terminated) and their count.
struct ResourceSource {
    const char* name;
    const char* text;
    size_t size = 0;
};

// The files embedded at build time (korvalin_embed_resources in CMake); the
// first is the script, the others are what it may include.
void AfxRegisterEmbeddedResources(const ResourceSource* sources, int count);

// Parses the embedded files, makes their resources current and fills the
// string table of CString::LoadString. Returns FALSE, with the first problem
// in error ("file:line: text"), when nothing is embedded or the script is bad.
BOOL AfxLoadResourceScript(CString* error = nullptr);
// Makes script current in place of the embedded one; its strings fill the table.
void AfxSetResourceScript(ResourceScript script);

const ResourceScript& AfxGetResourceScript();
// The embedded file of that name (folders ignored, any case), or nullptr.
const ResourceSource* AfxFindEmbeddedFile(const char* name);
const DialogTemplate* AfxFindDialogTemplate(int id);
const MenuTemplate* AfxFindMenuTemplate(int id);
const AcceleratorTable* AfxFindAcceleratorTable(int id);
const ToolbarTemplate* AfxFindToolbarTemplate(int id);
