// The built-in rule sets of a fresh database.
#include "data/BuiltInRuleSets.h"

namespace korvalin {

// Adds nothing yet: the rule sets come with the upgrade steps that define them.
void AddBuiltInRuleSets(CDaoDatabase&) {}

} // namespace korvalin
