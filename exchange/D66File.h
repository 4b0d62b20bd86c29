// Levelling files (*.d66): fixed columns cut on each line's raw bytes, one
// element per level, station and lateral position, and the list that groups
// the elements of all chosen files into positions with their statistics.
// No windows, no database.
#pragma once

#include "platform/core/CArray.h"
#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <string_view>

inline constexpr int D66_NONE = -99999999;
inline constexpr int D66_MAX_FIELDS = 16;

// Indexes of the eight level codes.
enum NivCodeIndex {
    NIV_FRAESEBENE = 0,
    NIV_TRAGSCHICHT1 = 1,
    NIV_TRAGSCHICHT2 = 2,
    NIV_BINDER = 3,
    NIV_DECKSCHICHT = 4,
    NIV_ZIELHOEHE = 5,
    NIV_BESTAND = 6,
    NIV_STS = 7,
};

// The codes of a run: the defaults at program start, replaced by each
// import that read elements.
struct NivCodes {
    int code[8] = {20, 0, 70, 80, 90, 99, 10, 15};

    bool HasNivCodeTragschicht1() const { return code[NIV_TRAGSCHICHT1] != 0; }
    bool HasNivCodeTragschicht2() const { return code[NIV_TRAGSCHICHT2] != 0; }
    bool HasNivCodeBinder() const { return code[NIV_BINDER] != 0; }
    bool IsNivCodeFraesebene(int c) const { return c == code[NIV_FRAESEBENE]; }
    bool IsNivCodeDeckschicht(int c) const { return c == code[NIV_DECKSCHICHT]; }
    bool IsNivCodeZielhoehe(int c) const { return c == code[NIV_ZIELHOEHE]; }
    bool IsNivCodeBestand(int c) const { return c == code[NIV_BESTAND]; }
    bool IsNivCodeSTS(int c) const { return c == code[NIV_STS]; }
};
// The program-wide codes.
NivCodes& GetNivCodes();

// Fields of one line cut at the fixed column starts; the count cut, cutting
// stopping after the first field behind which only blanks follow.
int SplitD66Fields(std::string_view line, std::string_view fields[D66_MAX_FIELDS]);
// Every digit taken, a "-" anywhere makes it negative, all else skipped
// (the value wraps at 32 bits).
int ParseD66Int(std::string_view field);

struct d66Element {
    int station = -1;
    int position = -1;
    int code = -1;
    int height = -1;
    int lateral = -1;

    double GetStationKm() const { return station / 1000000.0; }
    bool IsSamePosition(const d66Element& other) const
    {
        return lateral == other.lateral || position == other.position;
    }
};

struct d66Position {
    int key = D66_NONE;
    int count = 0;
    int number = 0;

    bool IsUsed() const { return key != D66_NONE; }
    bool Matches(const d66Element& e) const { return e.lateral == key || e.position == number; }
};

// Station ascending, position ascending, code descending.
bool CompareD66Elements(const d66Element& a, const d66Element& b);

class d66Liste : public CArray<d66Element, const d66Element&> {
public:
    void Clear();
    bool IsImportCode(int code) const;
    // The elements of the used lines.
    void ReadBytes(std::string_view bytes);
    // False (nothing added) when the file cannot be read.
    bool ReadFile(const char* path);
    // Sorts stably, finds the range, the positions and the statistics.
    void Group();
    // Index 0..5 of the first used position the element matches, else -1.
    int FindPosition(const d66Element& e) const;

    NivCodes m_Codes;
    int m_nStart = 0;
    int m_nEnd = 0;
    int m_nPositions = 0;
    d66Position m_Positions[6];
    int m_Statistik[8][6] = {};

private:
    void CountPosition(const d66Element& e);
};

// The lane-scheme text for a number of positions; empty for 0, 1 or above 6.
CString D66SchemeText(int positions);
