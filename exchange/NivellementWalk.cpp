// Levelling elements into measurements.
#include "exchange/NivellementWalk.h"

#include <algorithm>

// Turns the levels of a list into measurements with layer thicknesses. WalkNivellement compares
// each element with the one before it; while station and position stay the same, NivLayerPairIndex
// names the slot for the height difference, and at a change the measurement is closed by
// FinishNivellementMessung and a new one begun by InitNivellementMessung. This relies on the list
// being grouped, with the upper level directly before the lower one. GetSchemeToken supplies the
// position's text from the scheme.
int NivLayerPairIndex(const NivCodes& codes, int upper, int lower)
{
    const int* c = codes.code;
    auto pair = [&](int up, int low) { return upper == c[up] && lower == c[low]; };
    if (pair(NIV_DECKSCHICHT, NIV_BINDER))
        return 0;
    if (codes.HasNivCodeTragschicht1()) {
        if (pair(NIV_BINDER, NIV_TRAGSCHICHT2))
            return 1;
        if (pair(NIV_TRAGSCHICHT2, NIV_TRAGSCHICHT1))
            return 2;
        if (pair(NIV_TRAGSCHICHT1, NIV_FRAESEBENE))
            return 3;
    }
    if (codes.HasNivCodeTragschicht2()) {
        if (pair(NIV_BINDER, NIV_TRAGSCHICHT2))
            return 1;
        if (pair(NIV_TRAGSCHICHT2, NIV_FRAESEBENE))
            return 2;
    }
    // Only without any base course: with one, these differences include it.
    if (!codes.HasNivCodeTragschicht1() && !codes.HasNivCodeTragschicht2()) {
        if (pair(NIV_BINDER, NIV_FRAESEBENE))
            return 1;
        // With a binder configured, the difference from NIV_DECKSCHICHT down to NIV_FRAESEBENE
        // would include the binder, so it gets no slot.
        if (codes.HasNivCodeBinder())
            return -1;
        if (pair(NIV_DECKSCHICHT, NIV_FRAESEBENE))
            return 0;
    }
    return -1;
}

CMessung InitNivellementMessung(const NivCodes& codes, LONG sheetId)
{
    CMessung m;
    m.Aufmassblatt_ID = sheetId;
    m.LZAIndex = -1;
    // -1 marks a thickness still missing, 0 a layer that is not configured;
    // FinishNivellementMessung tells them apart.
    m.Schicht[0] = -1.0f;
    m.Schicht[1] = -1.0f;
    m.Schicht[2] = codes.HasNivCodeTragschicht2() ? -1.0f : 0.0f;
    m.Schicht[3] = codes.HasNivCodeTragschicht1() ? -1.0f : 0.0f;
    m.Schicht[4] = 0.0f;
    m.Hoehen.Clear();
    m.LageZurAchse = LAGE_ZUR_ACHSE_NONE;
    return m;
}

void FinishNivellementMessung(const NivCodes& codes, CMessung& m, float lfdNr)
{
    m.LfdNr = lfdNr;
    float* s = m.Schicht;
    // From the top down, as each step adds the sum above it: 4, 8, 10 become 4, 12, 22. A missing
    // neighbour stops the addition, so the lower value stays its own thickness. A second run on
    // the same measurement would add everything again.
    if (s[0] != -1.0f && s[1] != -1.0f)
        s[1] += s[0];
    if (codes.HasNivCodeTragschicht2() && s[1] != -1.0f && s[2] != -1.0f)
        s[2] += s[1];
    if (codes.HasNivCodeTragschicht1() && s[2] != -1.0f && s[3] != -1.0f)
        s[3] += s[2];
}

CString GetSchemeToken(const CString& scheme, int i)
{
    std::string_view rest = scheme.Str();
    for (int k = 0;; ++k) {
        // Counts from 0: item 1 of "li;mi;re" is "mi". The last item has no semicolon, and substr
        // then takes the whole rest.
        const size_t semicolon = rest.find(';');
        if (k == i) {
            CString item(rest.substr(0, semicolon));
            item.Trim();
            return item;
        }
        if (semicolon == std::string_view::npos)
            return CString();
        rest.remove_prefix(semicolon + 1);
    }
}

std::vector<CMessung> WalkNivellement(const d66Liste& list, const CString& scheme, LONG sheetId, float start,
                                      float end, float firstLfdNr)
{
    const NivCodes& codes = list.m_Codes;
    const int schemeItems = int(std::count(scheme.Str().begin(), scheme.Str().end(), ';')) + 1;
    std::vector<CMessung> stored;
    float counter = firstLfdNr;
    CMessung m = InitNivellementMessung(codes, sheetId);
    bool hasValue = false;
    auto finish = [&] {
        if (!hasValue)
            return;
        FinishNivellementMessung(codes, m, counter);
        // The counter moves on only for a stored measurement, so dropped ones leave no gap in the
        // numbers.
        if (m.Station >= start && m.Station <= end && m.LZAIndex != -1) {
            stored.push_back(m);
            counter += 1.0f;
        }
    };
    d66Element p;
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        const d66Element& e = list.GetAt(i);
        if (e.station == p.station && e.IsSamePosition(p)) {
            m.Station = float(e.GetStationKm());
            const int slot = NivLayerPairIndex(codes, p.code, e.code);
            if (slot >= 0 && slot <= 4) {
                // A difference of 40 gives 4.0. The lower bound of 0 also protects the marker: a
                // lower level lying 10 above the upper one would otherwise give -1.0, which reads
                // as not measured.
                m.Schicht[slot] = float(std::max(0.0, (double(p.height) - double(e.height)) * 0.1));
                hasValue = true;
            }
            const double height = e.height / 1000.0;
            if (codes.IsNivCodeBestand(e.code))
                m.Hoehen.Hoehe3 = height;
            if (codes.IsNivCodeZielhoehe(p.code))
                m.Hoehen.HoeheDeckbuch = height;
            if (codes.IsNivCodeDeckschicht(p.code))
                m.Hoehen.HoeheDecke = height;
            if (codes.IsNivCodeFraesebene(p.code))
                m.Hoehen.Hoehe4 = height;
            if (codes.IsNivCodeSTS(p.code))
                m.Hoehen.Hoehe5 = height;
            m.LageZurAchse = e.lateral;
            const int index = list.FindPosition(e);
            m.LZA = GetSchemeToken(scheme, index);
            m.LZAIndex = index;
            // A scheme of two items has no place for the middle of three positions. With "li;re",
            // index 0 keeps "li", index 2 becomes "re" with LZAIndex 1, and index 1 is "re" only
            // when the list has exactly two positions; otherwise its LZAIndex of -1 keeps it from
            // being stored.
            if (schemeItems == 2 && index == 1) {
                m.LZA = "re";
                if (list.m_nPositions != 2)
                    m.LZAIndex = -1;
            } else if (schemeItems == 2 && index == 2) {
                m.LZA = "re";
                m.LZAIndex = 1;
            } else if (m.LZA.IsEmpty()) {
                // No scheme item for the position: not found.
                m.LZAIndex = -1;
            }
        } else {
            finish();
            // Afresh at every change of station or position.
            m = InitNivellementMessung(codes, sheetId);
            hasValue = false;
        }
        p = e;
    }
    // No change of station follows the last group, so it is closed here.
    finish();
    return stored;
}
