// The evaluation's inputs read through the program's database gateway.
#include "evaluation/GatewayDaten.h"

#include "evaluation/IAuswertungDaten.h"

namespace korvalin {

IAuswertungDaten* GetGatewayDaten() { return nullptr; }

} // namespace korvalin
