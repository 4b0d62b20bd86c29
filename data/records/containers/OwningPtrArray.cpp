// The allocation warning of the owning containers.
#include "data/records/containers/OwningPtrArray.h"

#include "platform/core/MessageBox.h"

namespace korvalin {

void ShowNoMemoryForObject()
{
    AfxMessageBox("Es ist nicht genug Arbeitsspeicher vorhanden!\nDas Objekt konnte nicht hinzugefügt werden!",
                  MB_OK | MB_ICONWARNING);
}

} // namespace korvalin
