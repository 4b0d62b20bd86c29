// Radio-button mapping and area text of the Baulos.
#include "data/records/BaulosDaten.h"

// Converts between the stored Baulos values and the dialog's button index, and turns the area into
// display text. SetFromDialog writes all three members from index and area; GetRadioIndex leads
// back to the same index for 0, 1 and 2. The size flag is derived from the area only for the type
// with an area, and from the chosen button otherwise.
int BaulosDaten::GetRadioIndex() const
{
    // This type has to be tested first, because its size flag may be set as well: with 7000 m² the
    // flag is 1, and the line below would select button 1 instead of 2.
    if (IsTypNachFlaeche())
        return 2;
    // Only the flag counts here, so a Baulos with type 0, not yet chosen, and a cleared flag shows
    // button 0, just like type 1.
    return GrossesBaulos ? 1 : 0;
}

// Expects an index of 0 to 2, which becomes type 1 to 3. An index of -1 for no selection would
// give type 0 and a cleared size flag.
void BaulosDaten::SetFromDialog(int index, double area)
{
    // The area is kept for every button, so a type 1 or 2 Baulos can carry an area that has no
    // influence on its size flag.
    BaulosM2 = float(area);
    // Must be set before the next line, since IsTypNachFlaeche reads the type just stored.
    BaulosTyp = SHORT(index + 1);
    // The limit itself still counts as small: index 2 with 6000.0 gives 0, with 6000.5 it gives 1.
    // Index 1 with an area of 500 still gives 1. The comparison uses the double passed in, not the
    // rounded float member.
    GrossesBaulos = IsTypNachFlaeche() ? (area > 6000.0) : (index == 1);
}

// One decimal place, so 1234.56 becomes "1234.6". An area of zero or less yields an empty text
// rather than "0.0", which leaves the field blank when no area was given.
CString BaulosDaten::FormatM2() const
{
    CString text;
    if (BaulosM2 > 0)
        text.Format("%.1f", BaulosM2);
    return text;
}
