// Texts of the levelling heights.
#include "data/records/Hoehen_Data.h"

#include "data/text/NumberText.h"

// The number in these method names follows the memory order, not the member names: FormatHoehe1
// shows Hoehe3, while FormatHoehe3 shows HoeheDecke.
CString Hoehen_Data::FormatHoehe1() const { return FormatThousandth(Hoehe3); }
CString Hoehen_Data::FormatHoehe2() const { return FormatThousandth(HoeheDeckbuch); }
CString Hoehen_Data::FormatHoehe3() const { return FormatThousandth(HoeheDecke); }
CString Hoehen_Data::FormatHoehe4() const { return FormatThousandth(Hoehe4); }
CString Hoehen_Data::FormatHoehe5() const { return FormatThousandth(Hoehe5); }
