// The built-in rule sets of a fresh database (data/BuiltInRuleSets.h),
// written by the same rule-set steps that an upgrade from version 1.0 runs.
#pragma once

class CDaoDatabase;

namespace korvalin {

// Called on every fresh database, inside its creating transaction, with
// empty rule-set tables. DAO errors pass to the caller; a step that reports
// failure throws a CDaoException as well.
void AddBuiltInRuleSets(CDaoDatabase& database);

} // namespace korvalin
