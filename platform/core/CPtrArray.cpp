// Run-time classes of the pointer arrays.
#include "platform/core/CPtrArray.h"

IMPLEMENT_DYNAMIC(CPtrArray, CObject)
IMPLEMENT_DYNAMIC(CObArray, CObject)
