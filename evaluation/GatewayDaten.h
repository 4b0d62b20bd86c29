// The evaluation's inputs read through the program's database gateway.
#pragma once

class IAuswertungDaten;

namespace korvalin {

// The source over the document's CDb; nullptr while there is no gateway.
IAuswertungDaten* GetGatewayDaten();

} // namespace korvalin
