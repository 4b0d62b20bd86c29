// The built-in rule sets (TPD, ZTV T, ZTV Asphalt) that an upgraded database
// holds, written into a fresh database so both start alike.
#pragma once

class CDaoDatabase;

namespace korvalin {

// Called on every fresh database, inside its creating transaction; DAO
// errors pass to the caller.
void AddBuiltInRuleSets(CDaoDatabase& database);

} // namespace korvalin
