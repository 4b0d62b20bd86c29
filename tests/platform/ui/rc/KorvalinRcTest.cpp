// The program's own resource script res/korvalin.rc, read from the source
// tree and parsed as the loader parses it: every template well formed, and
// the ids, texts and styles the code relies on in place.
#include "platform/ui/rc/RcParser.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/WinStyles.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Gives back the whole file as one string, read in binary so that its bytes reach the parser
// unchanged. KORVALIN_RES_DIR has to be a string set by the build. A file that cannot be opened
// gives an empty string and no error, which is why SetUpTestSuite checks both results for
// emptiness.
std::string ReadResFile(const char* name)
{
    std::ifstream in(std::string(KORVALIN_RES_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Parses the script once for the whole suite and keeps the result in statics. The tests only read
// s_script, so the order in which they run does not matter. A dialog or string that is missing
// shows up through the lookup helpers as a failed check or a placeholder text, not as an
// exception.
class KorvalinRcTest : public testing::Test {
protected:
    // gtest calls this once, before the first test of the suite. A failed ASSERT leaves only this
    // function; s_parsed then stays false and SetUp fails each test instead of letting it work on
    // an empty script.
    static void SetUpTestSuite()
    {
        // Static, so that the buffers behind the c_str() pointers handed to the parser outlive
        // both the parser and its result.
        static const std::string script = ReadResFile("korvalin.rc");
        static const std::string header = ReadResFile("resource.h");
        ASSERT_FALSE(script.empty());
        ASSERT_FALSE(header.empty());
        // The script comes first, then the header its #include can find. The names count: includes
        // are looked up by them, and error messages begin with the name and the line.
        RcParser parser({{"korvalin.rc", script.c_str()}, {"resource.h", header.c_str()}});
        std::string error;
        s_parsed = parser.Parse(s_script, error);
        s_error = error;
    }

    // A fatal failure in SetUp keeps gtest from running the test body, so the tests may use
    // s_script without looking at s_parsed themselves.
    void SetUp() override { ASSERT_TRUE(s_parsed) << s_error; }

    // Looks up a dialog and returns a reference into s_script. An unknown id records a failure but
    // does not stop the test: the caller gets an empty template and goes on with its remaining
    // checks.
    static const DialogTemplate& Dialog(int id)
    {
        // Has to be static because the function returns a reference; a plain local would be gone
        // when the caller uses it.
        static const DialogTemplate none;
        auto it = s_script.dialogs.find(id);
        EXPECT_NE(it, s_script.dialogs.end()) << "dialog " << id;
        return it == s_script.dialogs.end() ? none : it->second;
    }

    // Searches depth first: each item is tested, then its submenu, before the next item's turn.
    // The first match wins, and nullptr comes back only after the whole tree has been searched.
    // The pointer leads into the vector passed in, so it is valid only as long as that vector is
    // unchanged.
    static const MenuItemTemplate* FindMenuItem(const std::vector<MenuItemTemplate>& items, int id)
    {
        for (const MenuItemTemplate& item : items) {
            // Popups and separators are not commands, so their ids must not match. A popup is
            // passed over only as a match; the recursion below still searches its items.
            if (!(item.flags & (MF_POPUP | MF_SEPARATOR)) && item.id == id)
                return &item;
            if (const MenuItemTemplate* inner = FindMenuItem(item.items, id))
                return inner;
        }
        return nullptr;
    }

    // A missing string gives "<missing>", so a comparison fails with a readable text where at()
    // would throw.
    static CString String(UINT id)
    {
        auto it = s_script.strings.find(id);
        return it == s_script.strings.end() ? CString("<missing>") : it->second;
    }

    // Static because SetUpTestSuite is static and gtest builds a new fixture object for each test;
    // members of the object would not carry the result over.
    static ResourceScript s_script;
    static bool s_parsed;
    static std::string s_error;
};

ResourceScript KorvalinRcTest::s_script;
// Has to start as false: if SetUpTestSuite stops before parsing, this value is what makes SetUp
// fail.
bool KorvalinRcTest::s_parsed = false;
std::string KorvalinRcTest::s_error;

// Splits at each tab and keeps empty fields, so a field's index is its column number. The result
// has one field more than there are tabs: "a", tab, tab, "b" gives "a", "" and "b", and an empty
// text gives one empty field.
std::vector<std::string> SplitAtTabs(const CString& text)
{
    std::vector<std::string> fields(1);
    for (char c : std::string(text.GetString())) {
        if (c == '\t')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

TEST_F(KorvalinRcTest, EveryDialogHasUniqueControlIdsInsideItsBoundsAndTheProgramFont)
{
    // These ids must be present. The loop over s_script.dialogs further down checks each dialog in
    // the script, whether it is listed here or not, so a new dialog is held to the layout rules
    // even before its id is added.
    const int dialogs[] = {IDD_ABOUTBOX, IDD_UPDATE, IDD_VIEW_AUSWAHL, IDD_AUSGLEICH, IDD_AUSWERTUNG_ORT,
                           IDD_ABZUG1, IDD_ABZUG2, IDD_ABZUG3, IDD_ABZUG4, IDD_DB_AG, IDD_DB_AN, IDD_DB_GEGENPOL,
                           IDD_DB_GERAETETYP, IDD_DB_LZA, IDD_DB_TPD, IDD_DB_ZTVT, IDD_DB_ZTVA, IDD_DB_QSNR,
                           IDD_DB_MESSMETHODE, IDD_DB_ORT, IDD_BAUMASSNAHME, IDD_BL_OBJEKT, IDD_STANDARD,
                           IDD_BEMERKUNGEN, IDD_ABRBEREICHE, IDD_ABRBEREICH_BEARBEITEN, IDD_BAULEISTUNG,
                           IDD_BL_WEITERE, IDD_IMPORT_VORSCHAU, IDD_BM_VORHANDEN, IDD_BM_UMBENENNEN,
                           IDD_IMPORT_MIT, IDD_VIEW_AUFMASS, IDD_NIV_EBENEN, AFX_IDD_PREVIEW_TOOLBAR};
    for (int id : dialogs)
        EXPECT_EQ(s_script.dialogs.count(id), 1u) << "dialog " << id;
    for (const auto& [id, dialog] : s_script.dialogs) {
        SCOPED_TRACE(id);
        EXPECT_EQ(dialog.fontSize, 8);
        EXPECT_EQ(dialog.fontFace, "MS Sans Serif");
        // Starts empty for each dialog, since ids have to differ only within one dialog; IDOK, for
        // example, occurs in several.
        std::set<int> seen;
        for (const ControlTemplate& control : dialog.controls) {
            SCOPED_TRACE(control.id);
            // IDC_STATIC is the shared id of controls that need none of their own, so it may
            // repeat. For other ids, insert reports false in second when the id was already there.
            if (control.id != IDC_STATIC) {
                EXPECT_TRUE(seen.insert(control.id).second) << "id used twice";
            }
            EXPECT_GE(control.x, 0);
            EXPECT_GE(control.y, 0);
            // Touching the edge is allowed. In the about box, 294 wide, the OK button starts at x
            // 250, so it may be up to 44 units wide.
            EXPECT_LE(control.x + control.cx, dialog.cx);
            if (control.cls != ControlClass::ComboBox) { // a combo's height includes its list
                EXPECT_LE(control.y + control.cy, dialog.cy);
            }
        }
    }
}

// A radio group runs from a radio button with WS_GROUP to the next control
// with WS_GROUP; the buttons of one group uncheck each other.
TEST_F(KorvalinRcTest, RadioGroupsStartAndEndAtGroupControls)
{
    // The kind of a button is a number in the low style bits, not a set of flags, so it is masked
    // out and compared whole. Testing single bits would mix up kinds: BS_GROUPBOX is 7 and
    // contains the bit of BS_RADIOBUTTON, which is 4. The class is checked too, because other
    // control classes use the same bits for other styles.
    auto isRadio = [](const ControlTemplate& c) {
        DWORD kind = c.style & BS_TYPEMASK;
        return c.cls == ControlClass::Button && (kind == BS_AUTORADIOBUTTON || kind == BS_RADIOBUTTON);
    };
    for (const auto& [id, dialog] : s_script.dialogs) {
        const auto& controls = dialog.controls;
        for (size_t i = 0; i < controls.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "dialog " << id << " control " << controls[i].id);
            // Compares each control with its predecessor; the first has none. In the sequence
            // label, radio, radio, edit, the first radio and the edit must have WS_GROUP. The
            // second radio may have it, which would start another group, and radios at the end of
            // a dialog need nothing after them.
            bool afterRadio = i > 0 && isRadio(controls[i - 1]);
            if (isRadio(controls[i]) && !afterRadio) {
                EXPECT_TRUE(controls[i].style & WS_GROUP) << "first radio of a group";
            }
            // Without WS_GROUP here the group would run on past its last radio button and take in
            // controls that do not belong to it.
            if (!isRadio(controls[i]) && afterRadio) {
                EXPECT_TRUE(controls[i].style & WS_GROUP) << "control after a radio group";
            }
        }
    }
}

// One expected control. Dialog and id form the key together, because an id means something only
// within its dialog: IDOK is "OK" in the about box, "Weiter" in IDD_ABZUG1 and "Beenden" in
// IDD_ABZUG4.
struct ControlCase {
    int dialog;
    int id;
    ControlClass cls;
    const char* text;
    DWORD styleBits; // bits that must be set
};

TEST_F(KorvalinRcTest, ControlsCarryTheirIdsTextsAndStyles)
{
    // Texts are compared whole, with their ampersands and surrounding spaces, as in " Baumaßnahme
    // ". Plain push buttons have 0 as style bits because BS_PUSHBUTTON is itself 0 and cannot be
    // shown by a bit test. WS_GROUP is asked for in rows where the radio button opens its group.
    const ControlCase cases[] = {
        {IDD_ABOUTBOX, IDC_ABOUT_VERSION, ControlClass::Static, "Korvalin, Version . . .", 0},
        {IDD_ABOUTBOX, IDC_ABOUT_DATUM, ControlClass::Static, "Versions-Datum: . . .", 0},
        {IDD_ABOUTBOX, IDOK, ControlClass::Button, "OK", BS_DEFPUSHBUTTON},
        {IDD_UPDATE, IDC_UPDATE_TEXT1, ControlClass::Static, "Die Datenbank ist veraltet!", SS_CENTER},
        {IDD_UPDATE, IDC_UPDATE_TEXT2, ControlClass::Static, "Soll ein Update durchgeführt werden?", SS_CENTER},
        {IDD_UPDATE, IDC_UPDATE_JA, ControlClass::Button, "Ja", 0},
        {IDD_UPDATE, IDC_UPDATE_NEIN, ControlClass::Button, "Nein", 0},
        {IDD_VIEW_AUSWAHL, IDC_GRUPPE_BAUMASSNAHME, ControlClass::Button, " Baumaßnahme ", BS_GROUPBOX},
        {IDD_VIEW_AUSWAHL, IDC_LIST_BAUMASSNAHMEN, ControlClass::ListView, "", LVS_REPORT | LVS_SINGLESEL},
        {IDD_VIEW_AUSWAHL, IDC_BM_INFO, ControlClass::Edit, "", ES_MULTILINE | ES_READONLY},
        {IDD_VIEW_AUSWAHL, IDC_BM_LOESCHEN, ControlClass::Button, "Löschen", 0},
        {IDD_VIEW_AUSWAHL, IDC_COMBO_BAULEISTUNG, ControlClass::ComboBox, "", CBS_DROPDOWNLIST},
        {IDD_VIEW_AUSWAHL, IDC_AUSWERTUNG, ControlClass::Button, "Auswertung", 0},
        {IDD_VIEW_AUSWAHL, IDC_GRUPPE_AUFMASSBLATT, ControlClass::Button, " Aufmaßblatt ", BS_GROUPBOX},
        {IDD_VIEW_AUSWAHL, IDC_LIST_AUFMASSBLAETTER, ControlClass::ListView, "", LVS_REPORT},
        {IDD_VIEW_AUSWAHL, IDC_ALLE_AUSDRUCKEN, ControlClass::Button, "Alle ausdrucken", 0},
        {IDD_AUSGLEICH, IDC_AG_BS_LABEL, ControlClass::Static, "Binderschicht", 0},
        {IDD_AUSGLEICH, IDC_AG_DS_SOLL, ControlClass::Edit, "", ES_READONLY},
        {IDD_AUSGLEICH, IDC_AG_VORSCHRIFT, ControlClass::Edit, "", ES_READONLY},
        {IDD_AUSGLEICH, IDC_AG_NUR1SCHICHT, ControlClass::Button, "", BS_AUTORADIOBUTTON | WS_GROUP},
        {IDD_AUSGLEICH, IDC_AG_AUTOMATISCH, ControlClass::Button, "Automatisch berechnen", BS_AUTOCHECKBOX},
        {IDD_AUSGLEICH, IDC_AG_NEU_BERECHNEN, ControlClass::Button, "Neu berechnen", 0},
        {IDD_AUSGLEICH, IDC_AG_DRUCKVORSCHAU, ControlClass::Button, "Druckvorschau", 0},
        {IDD_AUSGLEICH, IDC_AG_BEMERK12, ControlClass::Edit, "", 0},
        {IDD_AUSGLEICH, IDC_AG_DATUM, ControlClass::DateTimePicker, "", 0},
        {IDD_AUSWERTUNG_ORT, IDC_AO_ORT, ControlClass::Edit, "", 0},
        {IDD_AUSWERTUNG_ORT, IDC_AO_DATUM, ControlClass::DateTimePicker, "", 0},
        {IDD_ABZUG1, IDC_A1_WAEHRUNG, ControlClass::ComboBox, "", CBS_DROPDOWNLIST},
        {IDD_ABZUG1, IDC_A1_EINHEIT, ControlClass::Edit, "", ES_READONLY},
        {IDD_ABZUG1, IDC_ZURUECK, ControlClass::Button, "Zurück", WS_DISABLED},
        {IDD_ABZUG1, IDOK, ControlClass::Button, "Weiter", BS_DEFPUSHBUTTON},
        {IDD_ABZUG2, IDC_A2_MITTEL_TS2, ControlClass::Button, "Tragschicht 2", BS_AUTOCHECKBOX},
        {IDD_ABZUG2, IDC_A2_FLAECHE_TS2, ControlClass::Edit, "", 0},
        {IDD_ABZUG2, IDC_A2_GESAMTFLAECHE, ControlClass::Edit, "", 0},
        {IDD_ABZUG3, IDC_A3_EINZEL_GESAMT, ControlClass::Button, "Decke + TS", BS_AUTOCHECKBOX},
        {IDD_ABZUG3, IDC_A3_ERRECHNET, ControlClass::Button, "errechnet aus:", BS_AUTORADIOBUTTON},
        {IDD_ABZUG3, IDC_A3_KOPF_GESAMT, ControlClass::Static, "Decke + TS", 0},
        {IDD_ABZUG3, IDC_A3_ANZAHL_TS2, ControlClass::Edit, "", ES_READONLY},
        {IDD_ABZUG3, IDC_A3_SCROLL, ControlClass::ScrollBar, "", SBS_VERT},
        {IDD_ABZUG3, IDC_A3_GESAMT_5, ControlClass::Edit, "", 0},
        {IDD_ABZUG4, IDC_A4_EP_AEP_MODUS, ControlClass::Button, "(Abr.Dicke / Solldicke) * summierter AEP",
         BS_AUTORADIOBUTTON},
        {IDD_ABZUG4, IDC_A4_EP_SUMME_MODUS, ControlClass::Button, "summierte EP der Einzelschichten",
         BS_AUTORADIOBUTTON},
        {IDD_ABZUG4, IDC_A4_KOPF_GESAMT_ERG, ControlClass::Static, "Decke + TS", 0},
        {IDD_ABZUG4, IDC_A4_SUMME, ControlClass::Edit, "", ES_READONLY},
        {IDD_ABZUG4, IDOK, ControlClass::Button, "Beenden", BS_DEFPUSHBUTTON},
        {IDD_ABZUG4, IDC_A4_DRUCKVORSCHAU, ControlClass::Button, "Druckvorschau", 0},
        {IDD_DB_AG, IDC_DB_AG3, ControlClass::Edit, "", 0},
        {IDD_DB_AG, IDC_DB_VERWENDUNG1, ControlClass::Static, ".", 0},
        {IDD_DB_AN, IDC_DB_ERSTER, ControlClass::Button, "|<", BS_ICON},
        {IDD_DB_AN, IDC_DB_LOESCHEN, ControlClass::Button, "Löschen", 0},
        {IDD_DB_GEGENPOL, IDC_DB_GEGENPOL, ControlClass::Edit, "", 0},
        {IDD_DB_GERAETETYP, IDC_DB_INFO, ControlClass::Edit, "", ES_MULTILINE},
        {IDD_DB_LZA, IDC_DB_LZA, ControlClass::Edit, "", 0},
        {IDD_DB_ZTVT, IDC_DB_ZTVT_AD_ATS, ControlClass::Edit, "", 0},
        {IDD_DB_ZTVA, IDC_DB_NEU, ControlClass::Button, "Neue &Kopie erstellen", 0},
        {IDD_DB_ZTVA, IDC_ZTVA_2026, ControlClass::Button, "Auswert. nach ZTV A-Stb 25", BS_AUTOCHECKBOX},
        {IDD_DB_ZTVA, IDC_ZTVA_KOPF_C7B, ControlClass::Static, "+Binderschicht", 0},
        {IDD_DB_ZTVA, IDC_ZTVA_ME_LABEL, ControlClass::Static, "Obersten Schicht bis zu", 0},
        {IDD_DB_ZTVA, IDC_ZTVA_AD_GR_DEBIATS, ControlClass::Edit, "", ES_READONLY},
        {IDD_DB_ZTVA, IDC_ZTVA_ED_TS, ControlClass::Edit, "", WS_DISABLED},
        {IDD_DB_ZTVA, IDC_ZTVA_ZTVT, ControlClass::ComboBox, "", CBS_DROPDOWNLIST | CBS_SORT},
        {IDD_DB_QSNR, IDC_DB_QSNR, ControlClass::Edit, "", 0},
        {IDD_DB_MESSMETHODE, IDC_DB_MESSMETHODE, ControlClass::Edit, "", 0},
        {IDD_DB_ORT, IDC_DB_ORT, ControlClass::Edit, "", 0},
        {IDD_DB_TPD, IDC_DB_TPD_FASSUNG, ControlClass::Edit, "", 0},
        {IDD_BAULEISTUNG, IDC_BL_BM_NAME, ControlClass::Edit, "", ES_READONLY},
        {IDD_BAULEISTUNG, IDC_BL_LZA_TYP, ControlClass::ComboBox, "", CBS_DROPDOWNLIST},
        {IDD_BAULEISTUNG, IDC_BL_ZTVT, ControlClass::ComboBox, "", CBS_SORT | WS_DISABLED},
        {IDD_BAULEISTUNG, IDC_BL_PROFILNR, ControlClass::Button, "Profilnummern", BS_AUTORADIOBUTTON},
        {IDD_BAULEISTUNG, IDC_BL_RAUTIEFE_OK, ControlClass::Button, "Rautiefe:", BS_AUTOCHECKBOX},
        {IDD_BAULEISTUNG, IDC_BL_OBJEKTE, ControlClass::ListView, "", LVS_REPORT},
        {IDD_BAULEISTUNG, IDC_BL_WEITERE, ControlClass::Button, "weitere Einstellungen...", 0},
        {IDD_BAULEISTUNG, IDC_BL_IMPORT_MIT, ControlClass::Button, "Import MIT Daten", 0},
        {IDD_BL_OBJEKT, IDC_OBJ_JA, ControlClass::Button, "ja", BS_AUTORADIOBUTTON | WS_GROUP},
        {IDD_BL_WEITERE, IDC_WE_BK32, ControlClass::Button, "Bk 3,2", BS_AUTOCHECKBOX},
        {IDD_BL_WEITERE, IDC_WE_NAME_TS2, ControlClass::Static, "TS2", 0},
        {IDD_BL_WEITERE, IDC_WE_BAULOS_GROSS, ControlClass::Button, ">   6000 m²", BS_AUTORADIOBUTTON},
        {IDD_BAUMASSNAHME, IDC_BM_NAME, ControlClass::Edit, "", 0},
        {IDD_BAUMASSNAHME, IDC_BM_AG3, ControlClass::Edit, "", ES_READONLY},
        {IDD_ABRBEREICHE, IDC_AB_BEREICH_LOESCHEN, ControlClass::Button, "Bereich löschen", 0},
        {IDD_ABRBEREICH_BEARBEITEN, IDC_ABB_LFDNR_BIS, ControlClass::ComboBox, "", CBS_DROPDOWNLIST},
        {IDD_BEMERKUNGEN, IDC_BEM_MESSPUNKT, ControlClass::ComboBox, "", CBS_DROPDOWNLIST},
        {IDD_STANDARD, IDC_STD_NUR1SCHICHT, ControlClass::Button, "der unmittelbar darüberliegenden",
         BS_AUTORADIOBUTTON},
        {IDD_STANDARD, IDC_STD_AUFM_AGAN, ControlClass::Button, "AG/AN", BS_AUTOCHECKBOX},
        {IDD_STANDARD, IDC_STD_DB_ORT, ControlClass::Edit, "", ES_READONLY},
        {IDD_IMPORT_VORSCHAU, IDC_IMP_DATEI_INFO, ControlClass::Button, "Datei-Info", 0},
        {IDD_IMPORT_VORSCHAU, IDC_IMP_VORSCHAU, ControlClass::Edit, "", ES_MULTILINE | ES_READONLY},
        {IDD_IMPORT_MIT, IDC_MIT_VORSCHAU_BTN, ControlClass::Button, "Vorschau", 0},
        {IDD_IMPORT_MIT, IDC_MIT_ORT, ControlClass::ComboBox, "", CBS_DROPDOWNLIST},
        {IDD_IMPORT_MIT, IDC_MIT_ORT_LABEL, ControlClass::Static, "Ort:", 0},
        {IDD_BM_VORHANDEN, IDC_KONFLIKT_UMBENENNEN, ControlClass::Button, "Import umbenennen", BS_DEFPUSHBUTTON},
        {IDD_BM_VORHANDEN, IDC_KONFLIKT_ERSETZEN, ControlClass::Button, "Baumaßnahme ersetzen", 0},
        {IDD_BM_VORHANDEN, IDC_KONFLIKT_ABBRECHEN, ControlClass::Button, "Import abbrechen", 0},
        {IDD_BM_UMBENENNEN, IDC_UMBENENNEN_VORHANDEN, ControlClass::Edit, "", ES_READONLY},
        {IDD_BM_UMBENENNEN, IDC_UMBENENNEN_NEU, ControlClass::Edit, "", 0},
        {IDD_NIV_EBENEN, IDC_NIV_CODE_ZIELHOEHE, ControlClass::Edit, "", ES_NUMBER},
        {IDD_NIV_EBENEN, IDC_NIV_STS_6, ControlClass::Edit, "", ES_READONLY},
        {IDD_NIV_EBENEN, IDC_NIV_DATEN_AUSWAEHLEN, ControlClass::Button, "&Daten auswählen", 0},
        {IDD_NIV_EBENEN, IDOK, ControlClass::Button, "&Importieren", BS_DEFPUSHBUTTON},
        {IDD_VIEW_AUFMASS, IDC_VA_GRID, ControlClass::Custom, "", WS_TABSTOP},
        {IDD_VIEW_AUFMASS, IDC_VA_MESSTYP_FS, ControlClass::ComboBox, "", CBS_DROPDOWNLIST},
        {IDD_VIEW_AUFMASS, IDC_VA_HINWEIS, ControlClass::Static, "Bitte '#' für fehlende Messwerte eintragen", 0},
        {IDD_VIEW_AUFMASS, IDC_VA_PRUEF_OK, ControlClass::Button, "Prüfergebnis der Funktionskontrolle bestanden",
         BS_AUTOCHECKBOX},
        {IDD_VIEW_AUFMASS, IDC_VA_DATUM, ControlClass::DateTimePicker, "", 0},
        {IDD_VIEW_AUFMASS, IDC_VA_LASTCALIB, ControlClass::Edit, "", ES_READONLY},
        {IDD_VIEW_AUFMASS, IDC_VA_ABBRECHEN, ControlClass::Button, "Abbrechen", 0},
        {AFX_IDD_PREVIEW_TOOLBAR, AFX_ID_PREVIEW_PRINT, ControlClass::Button, "&Drucken...", 0},
        {AFX_IDD_PREVIEW_TOOLBAR, AFX_ID_PREVIEW_CLOSE, ControlClass::Button, "&Schließen", 0},
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "dialog " << c.dialog << " control " << c.id);
        const ControlTemplate* control = Dialog(c.dialog).FindControl(c.id);
        // Fatal, because the lines below use the pointer: the first missing control ends the test
        // and later rows are not checked. A wrong class, text or style is only recorded, and the
        // loop goes on.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->cls, c.cls);
        EXPECT_EQ(control->text, c.text);
        // Each wanted bit must be set, and further bits are allowed. Comparing with styleBits
        // instead of testing for nonzero matters for styles of several bits: CBS_DROPDOWNLIST is
        // 3, so a combo with CBS_DROPDOWN, which is 2, gives 2 and fails. With styleBits 0 the
        // check holds for any style.
        EXPECT_EQ(control->style & c.styleBits, c.styleBits);
    }
}

TEST_F(KorvalinRcTest, DialogHeadersGiveCaptionsSizesAndKinds)
{
    // The expected head of a dialog. A cx of 0 means that the size is not checked, and cy is then
    // ignored as well; caption and style bits are compared in each row.
    struct HeaderCase {
        int id;
        const char* caption;
        int cx, cy;
        DWORD styleBits;
    };
    const HeaderCase cases[] = {
        {IDD_ABOUTBOX, "Info über Korvalin", 294, 127, WS_CAPTION | DS_MODALFRAME},
        {IDD_UPDATE, "", 219, 76, DS_MODALFRAME | DS_CENTER},
        {IDD_VIEW_AUSWAHL, "", 592, 339, WS_CHILD},
        {IDD_AUSGLEICH, "Mehr-, Minderdicken Ausgleichsberechnung", 0, 0, WS_CAPTION},
        {IDD_ABZUG1, "Abzugsberechnung - Einheitspreise", 0, 0, WS_CAPTION},
        {IDD_ABZUG2, "Abzugsberechnung - Gesamtflächen (Mittelwerte)", 0, 0, WS_CAPTION},
        {IDD_ABZUG3, "Abzugsberechnung - zugehörige Teilflächen (Einzelwerte)", 0, 0, WS_CAPTION},
        {IDD_ABZUG4, "Abzugsberechnung - Ergebnis", 0, 0, WS_CAPTION},
        {IDD_DB_ZTVA, "ZTV-Asphalt und ZTV LW 16 (Richtlinie für den Bau Ländlicher Wege)", 0, 0, WS_CAPTION},
        {IDD_DB_ORT, "Ortsbezeichnungen für Aufmaßblätter bearbeiten", 0, 0, WS_CAPTION},
        {IDD_ABRBEREICHE, "Korvalin - Abrechnungs-Bereiche", 0, 0, WS_CAPTION},
        {IDD_BEMERKUNGEN, "Bemerkungen eingeben", 0, 0, WS_CAPTION},
        {IDD_STANDARD, "Standardwerte vorgeben", 0, 0, WS_CAPTION},
        {IDD_BL_WEITERE, "Weitere Einstellungen der Bauleistung", 0, 0, WS_CAPTION},
        {IDD_BM_VORHANDEN, "Namenskonflikt bei Import", 0, 0, WS_CAPTION},
        {IDD_BM_UMBENENNEN, "Baumaßnahme umbenennen", 0, 0, WS_CAPTION},
        {IDD_NIV_EBENEN, "Liste der Ebenen", 0, 0, WS_CAPTION},
        {IDD_VIEW_AUFMASS, "", 707, 388, WS_CHILD},
        {IDD_IMPORT_VORSCHAU, "", 0, 0, WS_CHILD},
        {IDD_IMPORT_MIT, "", 0, 0, WS_CHILD},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.id);
        const DialogTemplate& dialog = Dialog(c.id);
        EXPECT_EQ(dialog.caption, c.caption);
        EXPECT_EQ(dialog.style & c.styleBits, c.styleBits);
        // IDD_UPDATE, for example, must be exactly 219 by 76, while IDD_ABZUG1 with its 0, 0 may
        // have any size.
        if (c.cx) {
            EXPECT_EQ(dialog.cx, c.cx);
            EXPECT_EQ(dialog.cy, c.cy);
        }
    }
    // The table can only ask for bits that are set, so bits that must be clear are checked one by
    // one from here. WS_CAPTION consists of two bits, WS_BORDER and WS_DLGFRAME, and a result of 0
    // means that neither is set.
    EXPECT_EQ(Dialog(IDD_UPDATE).style & WS_CAPTION, 0u);
    // Without WS_SYSMENU the caption has no close box.
    EXPECT_EQ(Dialog(IDD_BM_VORHANDEN).style & WS_SYSMENU, 0u);
    // Controls get WS_VISIBLE by default, so this one starts hidden only if the script says NOT
    // WS_VISIBLE. The same goes for IDC_UPDATE_STATUS below.
    EXPECT_EQ(Dialog(IDD_IMPORT_MIT).FindControl(IDC_MIT_STC32)->style & WS_VISIBLE, 0u);
    // ControlClass::Custom does not tell which window class is meant; the name does, and it has to
    // match exactly.
    EXPECT_EQ(Dialog(IDD_VIEW_AUFMASS).FindControl(IDC_VA_GRID)->className, "MFCGridCtrl");
    EXPECT_EQ(Dialog(IDD_UPDATE).FindControl(IDC_UPDATE_STATUS)->style & WS_VISIBLE, 0u);
    const ControlTemplate* ok = Dialog(IDD_ABOUTBOX).FindControl(IDOK);
    EXPECT_EQ(ok->x, 250);
    EXPECT_EQ(ok->y, 106);
}

TEST_F(KorvalinRcTest, ComboItemsComeFromTheScriptInTheirOrder)
{
    const std::vector<CString> arrangement = {"Normal", "Ein Messwert pro Station", "Lage zur Achse auf und ab"};
    // Items are kept per dialog under the id of their combo box. The whole list is compared, so an
    // item that is missing, added or moved fails the test. If the combo has no items at all, at()
    // throws, which gtest reports as a failure.
    EXPECT_EQ(Dialog(IDD_BAULEISTUNG).initialItems.at(IDC_BL_LZA_TYP), arrangement);
    const std::vector<CString> variants = {"keine", "Schleswig-Holstein: Deckschicht maximal 4,8 cm",
                                           "Sachsen-Anhalt: Spezielle Behandlung der Einbau und Schichtdicke",
                                           "Autobahn GmbH: Spezielle Behandlung der Einbau und Schichtdicke"};
    EXPECT_EQ(Dialog(IDD_STANDARD).initialItems.at(IDC_STD_SPAUSWERTUNG), variants);
}

TEST_F(KorvalinRcTest, SelectionFormListsItsControlsInTabOrder)
{
    // In a Windows dialog the Tab key follows the order in which the template lists the controls,
    // so moving a line in the script changes how the form is operated. Each group box stands
    // before the controls that belong to it.
    const int order[] = {IDC_GRUPPE_BAUMASSNAHME, IDC_LIST_BAUMASSNAHMEN, IDC_BM_INFO, IDC_BM_NEU,
                         IDC_BM_BEARBEITEN, IDC_BM_LOESCHEN, IDC_GRUPPE_BAULEISTUNG, IDC_COMBO_BAULEISTUNG,
                         IDC_BL_INFO, IDC_BL_NEU, IDC_BL_BEARBEITEN, IDC_BL_LOESCHEN, IDC_AUSWERTUNG,
                         IDC_GRUPPE_AUFMASSBLATT, IDC_LIST_AUFMASSBLAETTER, IDC_AB_NEU, IDC_AB_BEARBEITEN,
                         IDC_AB_LOESCHEN, IDC_ALLE_AUSDRUCKEN};
    std::vector<int> ids;
    for (const ControlTemplate& control : Dialog(IDD_VIEW_AUSWAHL).controls) {
        // Unnamed controls are left out; they share one id and could not be told apart in the
        // list.
        if (control.id != IDC_STATIC)
            ids.push_back(control.id);
    }
    // Compares the full lists, so a control with its own id that is added to the form must also be
    // entered in the order above.
    EXPECT_EQ(ids, std::vector<int>(std::begin(order), std::end(order)));
}

TEST_F(KorvalinRcTest, MenusHoldTheCommandsWithTheirTexts)
{
    // One expected command. The text includes the mnemonic's ampersand and, after the tab, the
    // shortcut shown at the right of the item.
    struct MenuCase {
        int menu;
        int command;
        const char* text;
        UINT flags;
    };
    const MenuCase cases[] = {
        {IDR_MAINFRAME, ID_DATEI_SPEICHERN, "S&peichern\tStrg+S", 0},
        {IDR_MAINFRAME, ID_BM_EXPORT, "Baumaßnahme e&xportieren...", 0},
        {IDR_MAINFRAME, ID_NIVELLEMENT, "Nivellement im&portieren", 0},
        {IDR_MAINFRAME, ID_FILE_PRINT, "&Drucken...\tStrg+P", 0},
        {IDR_MAINFRAME, ID_APP_EXIT, "&Beenden", 0},
        {IDR_MAINFRAME, ID_VIEW_NEIGUNG, "Auswertung der Quer- und Längsneigung", MF_GRAYED},
        {IDR_MAINFRAME, ID_LAYOUT_RESET, "Layout zurücksetzen", 0},
        {IDR_MAINFRAME, ID_DB_ZTVA, "ZTV &Asphalt, LW, BEA", 0},
        {IDR_MAINFRAME, ID_DB_GERAETETYP, "&Gerätetyp...", 0},
        {IDR_MAINFRAME, ID_DB_LZA, "&Lage zur Achse...", 0},
        {IDR_MAINFRAME, ID_DB_ORT, "&Ortsbezeichnung Aufmaßblatt", 0},
        {IDR_MAINFRAME, ID_STANDARDWERTE, "&Standardwerte vorgeben...", 0},
        {IDR_MAINFRAME, ID_APP_ABOUT, "Inf&o über Korvalin...", 0},
        {IDR_AUSWERTUNG, ID_HAUPTMENUE, "&Hauptmenü", 0},
        {IDR_AUSWERTUNG, ID_GESAMTER_BEREICH, "Gesamter Bereich", MF_CHECKED},
        {IDR_AUSWERTUNG, ID_PROBLEMWERTE, "Problemwerte farblich markieren\tAlt+Shift+F", 0},
        {IDR_AUSWERTUNG, ID_OHNE_GEPRUEFT_AG, "Ausdruck ohne Geprüft AG", 0},
        {IDR_AUSWERTUNG, ID_COPY_CLIPBOARD, "Daten in die Zwischenablage Kopieren", 0},
        {IDR_AUFMASS, ID_VORGABE_STATION, "Vorgabe \"Station\"", 0},
        {IDR_AUFMASS, ID_VORGABE_LZA, "Vorgabe \"Lage zur Achse\"", 0},
        {IDR_AUFMASS, ID_OHNE_AGAN, "Ausdruck ohne AG/AN", 0},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "menu " << c.menu << " command " << c.command);
        // Fatal, because at() in the next line would throw for a menu that is not there.
        ASSERT_EQ(s_script.menus.count(c.menu), 1u);
        const MenuItemTemplate* item = FindMenuItem(s_script.menus.at(c.menu).items, c.command);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text, c.text);
        // Unlike the style bits of the controls, these two flags must match exactly: 0 means
        // neither greyed nor checked, so a command greyed by mistake is noticed. Other flags are
        // masked out and not compared.
        EXPECT_EQ(item->flags & (MF_GRAYED | MF_CHECKED), c.flags);
    }
    // The views' commands stay out of the menus of the other views.
    EXPECT_EQ(FindMenuItem(s_script.menus.at(IDR_MAINFRAME).items, ID_HAUPTMENUE), nullptr);
    // The search goes through submenus at any depth, so nullptr shows that the command is nowhere
    // in this menu.
    EXPECT_EQ(FindMenuItem(s_script.menus.at(IDR_AUFMASS).items, ID_ABZUG), nullptr);
}

TEST_F(KorvalinRcTest, GridContextMenuIsOnePopupWithTheRowCommandsInOrder)
{
    ASSERT_EQ(s_script.menus.count(IDR_GRID_POPUP), 1u);
    const auto& top = s_script.menus.at(IDR_GRID_POPUP).items;
    // A menu resource describes a menu bar, so a context menu is stored as the submenu of a single
    // top item. The text of that item is only a label for the bar; the commands are in
    // top[0].items.
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].text, "popUpKonfDrvGrid");
    // Id 0: a separator.
    const std::pair<int, const char*> expected[] = {
        {30001, "Ausfüllen nach &unten Ctrg+U"}, {0, ""}, {3002, "Zeile(n) &kopieren"}, {3003, "Zeile(n) ein&fügen"},
        {3004, "Zeile(n) &löschen"}, {0, ""}, {3005, "Leer&zeile einfügen"}, {3006, "Zeile &duplizieren"}, {0, ""},
    };
    // Has to hold before the loop, which uses the same index for both lists. The nine entries are
    // six commands and three separators, the last of them at the end of the menu.
    ASSERT_EQ(top[0].items.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(top[0].items[i].id, expected[i].first);
        EXPECT_EQ(top[0].items[i].text, expected[i].second);
        // Works both ways: an entry with id 0 must be a separator, and an entry with another id
        // must not be one.
        EXPECT_EQ((top[0].items[i].flags & MF_SEPARATOR) != 0, expected[i].first == 0) << i;
    }
}

TEST_F(KorvalinRcTest, AcceleratorsAndToolbarAreExactlyTheFrameOnes)
{
    ASSERT_EQ(s_script.accelerators.count(IDR_MAINFRAME), 1u);
    const auto& entries = s_script.accelerators.at(IDR_MAINFRAME).entries;
    // Fatal, because the checks below index the entries 0 to 3. It also means that a new shortcut
    // has to be added here.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].key, '+');
    EXPECT_EQ(entries[0].command, 32776);
    // Flags are compared whole. Without FVIRTKEY the key is a character, so '+' and '-' work
    // wherever the keyboard layout puts them. With FVIRTKEY, as for F and S below, the key is a
    // virtual key code, which for letters is the capital letter.
    EXPECT_EQ(entries[0].flags, FALT);
    EXPECT_EQ(entries[1].key, '-');
    EXPECT_EQ(entries[1].command, 32777);
    EXPECT_EQ(entries[1].flags, FALT);
    EXPECT_EQ(entries[2].key, 'F');
    EXPECT_EQ(entries[2].command, 32775);
    EXPECT_EQ(entries[2].flags, FVIRTKEY | FALT | FSHIFT);
    EXPECT_EQ(entries[3].key, 'S');
    // The same number is the first toolbar button below and the string "Speichert alle Daten." in
    // the string table. The three belong together through this id alone, so it has to change in
    // all of them at once.
    EXPECT_EQ(entries[3].command, 32773);
    EXPECT_EQ(entries[3].flags, FVIRTKEY | FCONTROL);

    ASSERT_EQ(s_script.toolbars.count(IDR_MAINFRAME), 1u);
    const ToolbarTemplate& toolbar = s_script.toolbars.at(IDR_MAINFRAME);
    EXPECT_EQ(toolbar.buttonWidth, 20);
    EXPECT_EQ(toolbar.buttonHeight, 20);
    // The buttons from left to right, where 0 is a gap between groups: nine buttons and four gaps.
    const std::vector<int> buttons = {32773, 57609, 32823, 0, 32793, 32772, 0, 32814, 0, 32800, 32798, 0, 57664};
    EXPECT_EQ(toolbar.buttons, buttons);
}

TEST_F(KorvalinRcTest, StringTableHoldsTitlesFrameTextsAndPrompts)
{
    EXPECT_EQ(String(57344), "Korvalin");
    // The document string of an MFC program: seven fields divided by newlines and read by
    // position. The empty fields have to stay, since dropping one would move those after it, such
    // as "Korvalin.Document", into the wrong place.
    EXPECT_EQ(String(128), "Korvalin\n\nKorval\n\n\nKorvalin.Document\nKorval Document");
    EXPECT_EQ(String(57345), "Bereit");
    EXPECT_EQ(String(59137), "UF");
    EXPECT_EQ(String(59138), "NUM");
    EXPECT_EQ(String(61705), "Befehl fehlgeschlagen.");
    // In the prompt of a command, MFC shows the part before the newline in the status bar and the
    // part after it as the tooltip.
    EXPECT_EQ(String(32773), "Speichert alle Daten. \nSpeichern");
    EXPECT_EQ(String(32800), "Ermittlung des Abzugs bei Überschreitung der Einbaudicke\nAbzugsberechnung");
    EXPECT_EQ(String(32785), "TPD Vorschriften bearbeiden");
    EXPECT_EQ(String(57665), "Verlässt die Anwendung; fragt, ob Daten gespeichert werden sollen.\nBeenden");
}

TEST_F(KorvalinRcTest, GridHeaderStringsGiveOneFieldPerColumn)
{
    // One expected cell of the grid header: the string id gives the header line, and column counts
    // from 0.
    struct HeaderField {
        UINT string;
        size_t column;
        const char* text;
    };
    // The three strings are read one below the other, so a heading runs down its column: column 11
    // has "Binder-" in 1502 and "schicht BS" in 1503. Cells expected to be empty are listed as
    // well, because a tab too many or too few before them would put a neighbour's text there.
    const HeaderField fields[] = {
        {1501, 0, "Nr."},
        {1501, 1, "Station"},
        {1501, 2, "Lage"},
        {1501, 3, "Messwert Eingabe [cm] ('#' für fehlende Messw.)"},
        {1501, 7, ""},
        {1501, 8, "Berechnete Werte [cm]"},
        {1501, 13, "Bemerkungen"},
        {1502, 2, "zur Achse"},
        {1502, 3, ""},
        {1502, 8, "Fundations-"},
        {1502, 9, "Trag-"},
        {1502, 10, "Trag-"},
        {1502, 11, "Binder-"},
        {1502, 12, "Deck-"},
        {1503, 8, "schicht FS"},
        {1503, 9, "schicht TS1"},
        {1503, 10, "schicht TS2"},
        {1503, 11, "schicht BS"},
        {1503, 12, "schicht DS"},
    };
    // Fourteen columns need thirteen tabs in each string, even where the last cells are empty. A
    // missing string would count as one field.
    for (UINT id : {1501u, 1502u, 1503u})
        EXPECT_EQ(SplitAtTabs(String(id)).size(), 14u) << id;
    for (const HeaderField& f : fields) {
        std::vector<std::string> columns = SplitAtTabs(String(f.string));
        // Guards the index below. Column 13 needs all fourteen fields; with a shorter string the
        // test stops here instead of reading past the end.
        ASSERT_LT(f.column, columns.size());
        EXPECT_EQ(columns[f.column], f.text) << f.string << " column " << f.column;
    }
}

} // namespace
