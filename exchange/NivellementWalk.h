// The walk over a levelling list's grouped elements: each pair of adjacent
// levels at one station and position gives a layer thickness, and each
// station and position one measurement. A pure function, so the import can
// count the measurements before it reserves their running numbers.
#pragma once

#include "exchange/D66File.h"

#include "data/records/CMessung.h"

#include <vector>

// The sheet slot (0 DS, 1 BS, 2 TS2, 3 TS1) of the thickness between the
// upper and the lower level; -1 for no slot.
int NivLayerPairIndex(const NivCodes& codes, int upper, int lower);
// A measurement of the sheet with no value yet.
CMessung InitNivellementMessung(const NivCodes& codes, LONG sheetId);
// LfdNr and the thicknesses summed from the surface over the configured layers.
void FinishNivellementMessung(const NivCodes& codes, CMessung& m, float lfdNr);
// The i-th ";"-separated item of the scheme, trimmed; empty when there is none.
CString GetSchemeToken(const CString& scheme, int i);

// The measurements to store, numbered from firstLfdNr: those with a known
// position whose station lies within start..end.
std::vector<CMessung> WalkNivellement(const d66Liste& list, const CString& scheme, LONG sheetId, float start,
                                      float end, float firstLfdNr);
