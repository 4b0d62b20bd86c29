/*
 * Checks the parsed resource script against literal expected values. The fixture loads the script
 * before each test body, and the tests then look up dialogs, menus, accelerators and toolbars by
 * id through free functions that return a pointer, or read the maps of the script object directly.
 * The loaded script is state shared by those functions, so the fixture itself holds no data. The
 * expected ids, sizes and texts mirror the fixture script and have to change together with it.
 */
#include "platform/ui/rc/ResourceScript.h"

#include "platform/ui/WinMessages.h"
#include "platform/ui/WinStyles.h"
#include "tests/fixtures/rc/resource.h"

#include <gtest/gtest.h>

namespace {

class ResourceScriptTest : public testing::Test {
protected:
    // A fatal assertion in SetUp makes googletest skip the test body, so no test looks up a
    // template after a failed load; the loader's error text goes into the failure message.
    void SetUp() override
    {
        CString error;
        ASSERT_TRUE(AfxLoadResourceScript(&error)) << error.GetString();
    }
};

TEST_F(ResourceScriptTest, DialogHeaderCarriesStyleCaptionAndFont)
{
    const DialogTemplate* dialog = AfxFindDialogTemplate(IDD_TEST);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->extended);
    EXPECT_EQ(dialog->cx, 220);
    EXPECT_EQ(dialog->cy, 140);
    // The comparison is exact, so a surplus style bit fails as well as a lost one. DS_SETFONT must
    // be among the bits; on Windows it announces that font data belongs to the template.
    EXPECT_EQ(dialog->style, DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT);
    EXPECT_EQ(dialog->caption, "Testdialog");
    EXPECT_EQ(dialog->fontSize, 8);
    EXPECT_EQ(dialog->fontFace, "MS Sans Serif");
    EXPECT_EQ(dialog->controls.size(), 20u);

    const DialogTemplate* second = AfxFindDialogTemplate(IDD_SECOND);
    ASSERT_NE(second, nullptr);
    // The second dialog covers the plain, non-extended form and a position other than the origin.
    EXPECT_FALSE(second->extended);
    EXPECT_EQ(second->x, 10);
    EXPECT_EQ(second->y, 20);
    // A resource script writes a quote inside a string as two quotes; the parsed caption must hold
    // one for each pair.
    EXPECT_EQ(second->caption, "Zweiter \"Dialog\"");
    EXPECT_EQ(second->style, WS_POPUP | WS_BORDER | WS_SYSMENU | WS_CAPTION | DS_SETFONT);
    // An id without a dialog gives a null pointer, which is why the other lookups are asserted
    // before use.
    EXPECT_EQ(AfxFindDialogTemplate(IDD_MISSING), nullptr);
}

// Expected values for one control; the id is the lookup key and so has to be unique within the
// dialog.
struct ControlCase {
    int id;
    const char* text;
    ControlClass cls;
    int x, y, cx, cy;
    DWORD style;
};

TEST_F(ResourceScriptTest, ControlStatementsGetTheirDefaultStylesAndTheGivenOnes)
{
    // Bits that every listed control carries, so each row below adds just what its own statement
    // and options contribute.
    const DWORD child = WS_CHILD | WS_VISIBLE;
    // The rows differ where defaults and options meet: the read-only edit has no WS_TABSTOP
    // although the other edits do, and of the two radio buttons just the first opens a group and
    // takes the tab stop.
    const ControlCase cases[] = {
        {IDC_NAME, "", ControlClass::Edit, 50, 7, 100, 14, child | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
        {IDC_NOTE, "", ControlClass::Edit, 50, 43, 100, 30,
         child | WS_BORDER | WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL},
        {IDC_READONLY, "", ControlClass::Edit, 7, 60, 38, 14, child | WS_BORDER | ES_AUTOHSCROLL | ES_READONLY},
        {IDC_CHECKED, "Geprüft", ControlClass::Button, 7, 80, 60, 10, child | WS_TABSTOP | BS_AUTOCHECKBOX},
        {IDC_LEFT, "Links", ControlClass::Button, 7, 95, 40, 10, child | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON},
        {IDC_MIDDLE, "Mitte", ControlClass::Button, 50, 95, 40, 10, child | BS_AUTORADIOBUTTON},
        {IDC_KIND, "", ControlClass::ComboBox, 160, 7, 55, 60,
         child | CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP | WS_GROUP},
        {IDC_LIST, "", ControlClass::ListView, 160, 43, 55, 40,
         child | LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP},
        {IDC_SCROLL, "", ControlClass::ScrollBar, 150, 43, 8, 40, child | SBS_VERT},
        {IDOK, "OK", ControlClass::Button, 50, 119, 50, 14, child | WS_TABSTOP | BS_DEFPUSHBUTTON},
        {IDC_CHECK, "&Prüfen", ControlClass::Button, 170, 119, 45, 14, child | WS_TABSTOP | BS_PUSHBUTTON},
    };
    const DialogTemplate* dialog = AfxFindDialogTemplate(IDD_TEST);
    ASSERT_NE(dialog, nullptr);
    for (const ControlCase& c : cases) {
        // The checks in the loop share their source lines, so the id in the trace tells which
        // control failed.
        SCOPED_TRACE(c.id);
        const ControlTemplate* control = dialog->FindControl(c.id);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->text, c.text);
        EXPECT_EQ(control->cls, c.cls);
        EXPECT_EQ(control->x, c.x);
        EXPECT_EQ(control->y, c.y);
        EXPECT_EQ(control->cx, c.cx);
        EXPECT_EQ(control->cy, c.cy);
        EXPECT_EQ(control->style, c.style);
    }
    // The label is taken by position, because IDC_STATIC is by convention shared by labels and
    // does not identify one of them.
    const ControlTemplate& label = dialog->controls.front();
    EXPECT_EQ(label.id, IDC_STATIC);
    EXPECT_EQ(label.cls, ControlClass::Static);
    EXPECT_EQ(label.text, "&Name:");
    EXPECT_EQ(label.style, WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT);
}

TEST_F(ResourceScriptTest, CustomControlKeepsItsClassNameAndExtendedStyle)
{
    const DialogTemplate* dialog = AfxFindDialogTemplate(IDD_SECOND);
    ASSERT_NE(dialog, nullptr);
    const ControlTemplate* grid = dialog->FindControl(IDC_GRID);
    ASSERT_NE(grid, nullptr);
    // The enum can say no more than Custom for a class it does not list, so the class name must
    // survive as text beside it.
    EXPECT_EQ(grid->cls, ControlClass::Custom);
    EXPECT_EQ(grid->className, "MFCGridCtrl");
    EXPECT_EQ(grid->exStyle, WS_EX_CLIENTEDGE);
    const ControlTemplate* ok = dialog->FindControl(IDOK);
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->style & WS_DISABLED);
}

TEST_F(ResourceScriptTest, DialogInitGivesTheComboItemsInOrder)
{
    const DialogTemplate* dialog = AfxFindDialogTemplate(IDD_SECOND);
    ASSERT_NE(dialog, nullptr);
    // The key is checked first because at() throws on a missing one.
    ASSERT_EQ(dialog->initialItems.count(IDC_PLACE), 1u);
    const std::vector<CString>& items = dialog->initialItems.at(IDC_PLACE);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0], "Berlin");
    EXPECT_EQ(items[1], "Köln");
}

TEST_F(ResourceScriptTest, MenuKeepsPopupsSeparatorsAndStates)
{
    const MenuTemplate* menu = AfxFindMenuTemplate(IDR_MAINFRAME);
    ASSERT_NE(menu, nullptr);
    // Each size is asserted before the items are indexed, since indexing past the end of a vector
    // is undefined.
    ASSERT_EQ(menu->items.size(), 2u);
    const MenuItemTemplate& file = menu->items[0];
    EXPECT_EQ(file.text, "&Datei");
    EXPECT_EQ(file.flags, MF_POPUP);
    ASSERT_EQ(file.items.size(), 3u);
    EXPECT_EQ(file.items[0].text, "&Speichern\tStrg+S");
    EXPECT_EQ(file.items[0].id, ID_FILE_SAVE_WORK);
    // A separator takes a place of its own in the list, so the entry after it is found at index 2,
    // not 1.
    EXPECT_EQ(file.items[1].flags, MF_SEPARATOR);
    EXPECT_EQ(file.items[2].id, 0xE141);
    const MenuItemTemplate& view = menu->items[1];
    ASSERT_EQ(view.items.size(), 2u);
    EXPECT_EQ(view.items[0].flags, MF_CHECKED);
    EXPECT_EQ(view.items[1].flags, MF_GRAYED);
    EXPECT_EQ(view.items[1].id, ID_ZOOM_IN);
}

TEST_F(ResourceScriptTest, AcceleratorsTellCharactersFromVirtualKeys)
{
    const AcceleratorTable* table = AfxFindAcceleratorTable(IDR_MAINFRAME);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->entries.size(), 5u);
    // In script order. Entries given as characters lack FVIRTKEY, while those given as virtual
    // keys carry it; that bit decides how Windows reads the key value.
    const AcceleratorEntry expected[] = {
        {FALT, '+', ID_ZOOM_IN},
        {FALT, '-', ID_ZOOM_IN + 1},
        {FVIRTKEY | FALT | FSHIFT, 'F', 0x8007},
        {FVIRTKEY | FCONTROL | FNOINVERT, 'S', ID_FILE_SAVE_WORK},
        {FVIRTKEY, 0x70, 0xE146},
    };
    // The count asserted above equals the length of expected, which keeps expected[i] in range. A
    // row added here needs that count raised too.
    for (size_t i = 0; i < table->entries.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table->entries[i].flags, expected[i].flags);
        EXPECT_EQ(table->entries[i].key, expected[i].key);
        EXPECT_EQ(table->entries[i].command, expected[i].command);
    }
}

TEST_F(ResourceScriptTest, ToolbarBitmapAndIconAreRead)
{
    const ToolbarTemplate* toolbar = AfxFindToolbarTemplate(IDR_MAINFRAME);
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(toolbar->buttonWidth, 20);
    EXPECT_EQ(toolbar->buttonHeight, 20);
    // The 0 between the commands is kept as an entry. The extra parentheses stop the preprocessor
    // from splitting the braced list at its commas into several macro arguments.
    EXPECT_EQ(toolbar->buttons, (std::vector<int>{ID_FILE_SAVE_WORK, 0, ID_ZOOM_IN, ID_ZOOM_OUT}));
    const ResourceScript& script = AfxGetResourceScript();
    // Paths stay as the script gives them, with one backslash after the escape is resolved.
    EXPECT_EQ(script.bitmaps.at(IDB_LOGO), "res\\logo.bmp");
    EXPECT_EQ(script.icons.at(IDR_MAINFRAME), "res\\Korvalin.ico");
}

TEST_F(ResourceScriptTest, StringTableFillsLoadStringWithEscapesResolved)
{
    // Covers the newline, tab, quote and backslash escapes, and ids given both as symbols and as a
    // plain number.
    const struct {
        UINT id;
        const char* text;
    } cases[] = {
        {IDR_MAINFRAME, "Korvalin\n\nKorvalin"},
        {57345, "Bereit"},
        {IDS_GREETING, "Nr.\tStation\tWert"},
        {IDS_QUOTE, "Er sagte \"Ja\" \\ fertig"},
        {ID_FILE_SAVE_WORK, "Speichert die Arbeit\nSpeichern"},
    };
    for (const auto& c : cases) {
        CString text;
        EXPECT_TRUE(text.LoadString(c.id)) << c.id;
        EXPECT_EQ(text, c.text);
    }
    CString missing;
    // An id that is not in the table makes LoadString return false.
    EXPECT_FALSE(missing.LoadString(4711));
}

TEST_F(ResourceScriptTest, HeaderDefinesAreKeptAsSymbols)
{
    const ResourceScript& script = AfxGetResourceScript();
    // Decimal and hexadecimal defines both end up as numbers: 0x8007 is 32775, two below
    // ID_ZOOM_OUT.
    EXPECT_EQ(script.symbols.at("ID_ZOOM_OUT"), 32777);
    EXPECT_EQ(script.symbols.at("ID_FIND"), 0x8007);
    // Visual C++ normally puts this define in a block meant for its resource editor alone; it must
    // not appear among the symbols.
    EXPECT_EQ(script.symbols.count("_APS_NEXT_RESOURCE_VALUE"), 0u);
}

} // namespace
