/*
 * Checks the input of the work-item editor, copies it into the record and writes the record with
 * its objects. ValidateAndSave fills the record step by step while it checks, so after a refusal
 * the record already holds the fields handled before it. The first failed check ends the run with
 * a message and, where one fits, a control to focus. The database is written only after the last
 * check, the work item first and its objects after it.
 */
#include "dialogs/workitems/BauleistungSpeichern.h"

#include "data/gateway/CDb.h"
#include "data/records/CBLObjekt.h"
#include "data/records/CBauleistung.h"
#include "data/records/CMesspunkt.h"
#include "data/records/layertypes/CTable_Tragschicht.h"
#include "data/tables/CTable_Bauleistung.h"
#include "data/text/NumberText.h"

#include "res/resource.h"

#include <algorithm>
#include <utility>

namespace {

// The base-layer type that leaves no room for a binder layer; ValidateAndSave clears the binder id
// for it.
constexpr int kAsphaltBaseKind3 = 3;

float ReadStation(CString& text)
{
    // Works on the caller's text, so the input itself comes back normalised.
    NormalizeNumberText(text);
    return float(StrToDouble(text));
}

// Returns false so that a check can refuse and leave in one statement; focus 0 names no control.
bool Refuse(Ablehnung& refusal, const char* text, int focus = 0)
{
    refusal.Text = text;
    refusal.Fokus = focus;
    return false;
}

} // namespace

// Same order as SchichtId and Solldicke, so one index finds a layer's id, its thickness and its
// control.
const int BauleistungSpeichern::kTargetEdits[5] = {IDC_BL_SOLL_DS, IDC_BL_SOLL_BS, IDC_BL_SOLL_TS1, IDC_BL_SOLL_TS2,
                                                   IDC_BL_SOLL_FS};

BauleistungSpeichern::BauleistungSpeichern(CDb& db, CBauleistung& record, bool& isNew)
    : m_db(db), m_record(record), m_bNeu(isNew)
{
}

bool BauleistungSpeichern::NameInUse(const CString& name)
{
    CTable_Bauleistung table(&m_db.m_Database);
    table.m_strFilter.Format("Baumassnahme_ID = %d", int(m_record.Baumassnahme_ID));
    table.Open(dbOpenDynaset);
    bool used = false;
    // The name is compared here and not in the filter, so quotes in it need no escaping. The
    // record's own stored row is not left out, which is why the caller asks only for new or
    // changed names.
    for (; !table.IsEOF() && !used; table.MoveNext())
        used = table.m_Data.Name == name;
    table.Close();
    return used;
}

bool BauleistungSpeichern::CheckStations(CString& start, CString& end, Ablehnung& refusal)
{
    float from = ReadStation(start);
    float to = ReadStation(end);
    // "500" to "200" becomes "200" to "500". The texts themselves are swapped, so the caller sees
    // the new order even if a later check refuses.
    if (to < from) {
        std::swap(start, end);
        from = ReadStation(start);
        to = ReadStation(end);
    }
    if (!m_bNeu) {
        m_db.LoadMesspunkte(m_record.Bauleistung_ID, TRUE);
        // Starting from the range entered, the limits move only if a point lies outside it. With a
        // start of 100 and a point at 80, smallest becomes 80, the start is refused and 80 is
        // shown as the highest start allowed.
        float smallest = from;
        float largest = to;
        for (int i = 0; i < m_db.GetMesspunktCount(); ++i) {
            CMesspunkt point;
            m_db.GetMesspunktAt(i, point);
            smallest = std::min(smallest, point.Station);
            largest = std::max(largest, point.Station);
        }
        const CString blanks(' ', 21);
        if (from > smallest) {
            refusal.Text = "Zu dieser Bauleistung gibt es bereits Messpunkte, deren\n"
                           "Stationierung vor der hier angegebenen Anfangsstation liegen!\n"
                           "\n"
                           "Der größte zulässige Wert für den Stationsanfang liegt bei:\n" +
                           blanks + m_record.FormatStation(smallest);
            return false;
        }
        if (largest > to) {
            refusal.Text = "Zu dieser Bauleistung gibt es bereits Messpunkte, deren\n"
                           "Stationierung hinter dem hier angegebenen Stationsende liegen!\n"
                           "\n"
                           "Der kleinste zulässige Wert für das Stationsende liegt bei:\n" +
                           blanks + m_record.FormatStation(largest);
            return false;
        }
    }
    const int count = m_db.GetObjektCount();
    if (count == 0)
        return true;
    CBLObjekt first;
    CBLObjekt last;
    m_db.GetObjektAt(0, first);
    m_db.GetObjektAt(count - 1, last);
    // The objects must fill the range exactly: the outer ends are compared here, the joints
    // between neighbours below.
    if (first.Station_Anfang != from)
        return Refuse(refusal, "Stations-Anfang muss mit dem Anfang des 1. Objekts übereinstimmen!\n");
    if (last.Station_Ende != to)
        return Refuse(refusal, "Stations-Ende muss mit dem Ende des letzten Objekts übereinstimmen!\n");
    // With a ProfilNr, an object ending at 10 must be followed by one starting at 11, otherwise by
    // one starting at 10. A smaller start is an overlap, a larger one a gap.
    const float step = m_record.ProfilNr ? 1.0f : 0.0f;
    for (int i = 0; i + 1 < count; ++i) {
        CBLObjekt a;
        CBLObjekt b;
        m_db.GetObjektAt(i, a);
        m_db.GetObjektAt(i + 1, b);
        if (a.Station_Ende + step > b.Station_Anfang) {
            refusal.Text = "Das Objekt \"" + a.Name + "\" und das Objekt \"" + b.Name + "\"\n" +
                           "überschneiden sich!\n" + "Berichtigen Sie die entsprechenden Stations-Werte!";
            return false;
        }
        if (b.Station_Anfang > a.Station_Ende + step) {
            refusal.Text = "Zwischen Objekt \"" + a.Name + "\" und Objekt \"" + b.Name + "\"\n" + "ist eine Lücke!\n" +
                           "Berichtigen Sie die entsprechenden Stations-Werte!";
            return false;
        }
    }
    return true;
}

bool BauleistungSpeichern::ValidateAndSave(BauleistungEingabe& in, Ablehnung& refusal)
{
    refusal = Ablehnung();
    CBauleistung& r = m_record;
    r.ZTV_Asphalt_ID = SHORT(in.ZtvaId);
    r.ZTVT_ID = SHORT(in.ZtvtId);
    r.TPD_ID = SHORT(in.TpdId);
    // Has to run before r.Name is overwritten. A refused name never reaches the record, so the
    // next attempt tests it again.
    if (!in.Name.IsEmpty() && (m_bNeu || in.Name != r.Name) && NameInUse(in.Name))
        return Refuse(refusal,
                      "Der Name der Bauleistung ist bereits\nfür eine andere Bauleistung innerhalb\n"
                      "dieser Baumaßnahme vergeben!\n\nWählen Sie bitte einen anderen Namen aus.",
                      IDC_BL_NAME);
    r.Name = in.Name;
    if (!in.VarianteGewaehlt)
        r.SpAuswertung = 0;
    if (!in.LzaGewaehlt)
        return Refuse(refusal, "Sie müssen ein \"Schema Lage zur Achse\" auswählen!", IDC_BL_LZA);
    r.LZA_ID = SHORT(in.LzaId);
    if (in.StationAnfang.IsEmpty() || in.StationEnde.IsEmpty())
        return Refuse(refusal, "Sie müssen den Anfang und das Ende der Station eintragen!", IDC_BL_ANFANG);
    // A missing ZTVT selection falls back to id 1 instead of being refused.
    if (r.ZTVT_ID < 0)
        r.ZTVT_ID = 1;
    if (r.ZTV_Asphalt_ID < 0 || r.TPD_ID < 0 || r.ZTVT_ID < 0)
        return Refuse(refusal,
                      "Alle Vorschriften unter \"weitere Einstellungen...\"\nmüssen ausgewählt worden sein!\n");
    if (!CheckStations(in.StationAnfang, in.StationEnde, refusal))
        return false;
    // Read only after CheckStations, which may have swapped the two texts.
    r.Station_Anfang = ReadStation(in.StationAnfang);
    r.Station_Ende = ReadStation(in.StationEnde);
    r.Station_Abstand = SHORT(StrToInt(in.Abstand));
    r.Deckschicht_ID = SHORT(in.SchichtId[0]);
    r.Binderschicht_ID = SHORT(in.SchichtId[1]);
    r.Tragschicht_ID = SHORT(in.SchichtId[2]);
    r.Tragschicht2_ID = SHORT(in.SchichtId[3]);
    r.Fundschicht_ID = SHORT(in.SchichtId[4]);
    // Id 0 stands for "no layer" in the checks below: no thickness is asked for and the target
    // becomes 0.
    if (r.Tragschicht2_ID < 0)
        r.Tragschicht2_ID = 0;
    if (r.Tragschicht_ID < 0)
        r.Tragschicht_ID = 0;
    // Must come before the combination test and the copy into ids, so that both see the cleared
    // binder.
    if (CTable_Tragschicht::GetTyp(r.Tragschicht_ID) == kAsphaltBaseKind3 ||
        CTable_Tragschicht::GetTyp(r.Tragschicht2_ID) == kAsphaltBaseKind3)
        r.Binderschicht_ID = 0;
    if (r.GetBindertyp() == 0)
        return Refuse(refusal, "Die Kombination der Schichten ist nicht zulässig!");
    const SHORT ids[5] = {r.Deckschicht_ID, r.Binderschicht_ID, r.Tragschicht_ID, r.Tragschicht2_ID, r.Fundschicht_ID};
    // With ids 4, 0, 2, 0, 1 a thickness is needed at k = 0, 2 and 4; if the one at k = 2 is
    // empty, IDC_BL_SOLL_TS1 is named for the focus.
    for (int k = 0; k < 5; ++k)
        if (ids[k] != 0 && in.Solldicke[k].IsEmpty())
            return Refuse(refusal, "Zu jeder ausgewählten Schicht muss\ndie Solldicke eigetragen werden!",
                          kTargetEdits[k]);
    float* targets[5] = {&r.Soll_Deckschicht, &r.Soll_Abi1, &r.Soll_Tragschicht, &r.Soll_Tragschicht2,
                         &r.Soll_Fundschicht};
    for (int k = 0; k < 5; ++k)
        *targets[k] = ids[k] == 0 ? 0.0f : float(StrToDouble(in.Solldicke[k]));
    r.Rautiefe = float(StrToDouble(in.Rautiefe));
    r.SetAbsteigend(in.Absteigend);
    if (m_bNeu) {
        const LONG before = r.Bauleistung_ID;
        if (!m_db.AddBauleistung(r)) {
            // Undoes whatever id the failed insert may have left in the record.
            r.Bauleistung_ID = before;
            return false;
        }
        // The new item becomes the gateway's current one before SaveObjekte runs. Clearing m_bNeu
        // changes the editor's own flag, so another save updates this row instead of inserting a
        // second one.
        m_db.m_BL_ID = r.Bauleistung_ID;
        m_bNeu = false;
    } else if (!m_db.UpdateBauleistung(r)) {
        return false;
    }
    m_db.SaveObjekte();
    return true;
}
