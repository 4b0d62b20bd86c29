/*
 * Supplies the anchor flags of one form by control id instead of by position. The inherited
 * RecordChildren calls ClassifyChild for each child, which looks its id up in kAnchors; a result
 * of 0 keeps the child out of the recorded items. The flag sets divide the growth in height
 * between an upper and a lower group.
 */
#include "app/VAAutoResize.h"

#include "res/resource.h"

namespace {

struct Anchor {
    int id;
    int flags;
};

// With dy = 100 these tops and the bottoms of kBottomHalfStretch move by 50 and these bottoms by
// 100, so both groups grow by 50 and the gap between them stays.
constexpr int kTopHalfDownStretch = JAR_TOP_HALF | JAR_STRETCH_DOWN | JAR_STRETCH_RIGHT;   // 76
constexpr int kBottomHalfStretch = JAR_BOTTOM_HALF | JAR_STRETCH_RIGHT;                     // 260
constexpr int kMoveRightTopHalf = JAR_BOTTOM_HALF | JAR_TOP_HALF | JAR_MOVE_RIGHT;          // 321
// Both edges move by the same dy / 2, so the control shifts and keeps its height.
constexpr int kTopHalf = JAR_BOTTOM_HALF | JAR_TOP_HALF;                                    // 320
constexpr int kTopHalfStretch = JAR_BOTTOM_HALF | JAR_TOP_HALF | JAR_STRETCH_RIGHT;         // 324
constexpr int kMoveRightBottomHalf = JAR_BOTTOM_HALF | JAR_MOVE_RIGHT;                      // 257

constexpr Anchor kAnchors[] = {
    {IDC_LIST_AUFMASSBLAETTER, kTopHalfDownStretch}, {IDC_GRUPPE_AUFMASSBLATT, kTopHalfDownStretch},
    {IDC_LIST_BAUMASSNAHMEN, kBottomHalfStretch},    {IDC_GRUPPE_BAUMASSNAHME, kBottomHalfStretch},
    {IDC_BM_NEU, JAR_MOVE_RIGHT},                    {IDC_BM_BEARBEITEN, JAR_MOVE_RIGHT},
    {IDC_BM_LOESCHEN, JAR_MOVE_RIGHT},               {IDC_BL_NEU, kMoveRightTopHalf},
    {IDC_BL_BEARBEITEN, kMoveRightTopHalf},          {IDC_AB_NEU, kMoveRightTopHalf},
    {IDC_AB_BEARBEITEN, kMoveRightTopHalf},          {IDC_BL_LOESCHEN, kMoveRightTopHalf},
    {IDC_AB_LOESCHEN, kMoveRightTopHalf},            {IDC_ALLE_AUSDRUCKEN, kMoveRightTopHalf},
    {IDC_AUSWERTUNG, kTopHalf},                      {IDC_COMBO_BAULEISTUNG, kTopHalf},
    {IDC_BL_INFO, kTopHalfStretch},                  {IDC_GRUPPE_BAULEISTUNG, kTopHalfStretch},
    {IDC_BM_INFO, kMoveRightBottomHalf},
};

// Stops the build when a changed JAR_ value or combination gives a set another number.
static_assert(kTopHalfDownStretch == 76 && kBottomHalfStretch == 260 && kMoveRightTopHalf == 321 &&
              kTopHalf == 320 && kTopHalfStretch == 324 && kMoveRightBottomHalf == 257);

} // namespace

int VAAutoResize::FlagsOf(int id)
{
    for (const Anchor& anchor : kAnchors) {
        if (anchor.id == id)
            return anchor.flags;
    }
    return 0;
}

void VAAutoResize::ClassifyChild(int, ResizeItem& item) { item.flags = FlagsOf(item.id); }
