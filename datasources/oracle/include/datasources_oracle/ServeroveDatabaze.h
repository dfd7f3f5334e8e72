#pragma once
// The provider that gives the loaded unit its two server kinds: the plan database (kind 5) and the enterprise's
// database (kind 9).
#include "datasources_unit/ServeroveZdroje.h"

namespace lhp::oracle {

// The program's provider; installed at start (and by tests) with datasources::setServeroveZdroje.
datasources::ServeroveZdroje& serveroveDatabaze();

} // namespace lhp::oracle
