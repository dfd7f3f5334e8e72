#pragma once
#include "framework/E_Class.h"

namespace lhp::codelists {

// The code-list classes that model files and scripts create by name.
void registerCodeListClasses(TNebixClasses& registry);
void registerCodeListClasses(); // into the global registry, once per process

} // namespace lhp::codelists
