/*
 * Registers the cursor-rule classes into a given registry, or into the global registry at most
 * once per process.
 */
#include "ui/Registration.h"

#include "framework/E_Class.h"
#include "ui/EKursor.h"

namespace lhp {

void registerUiClasses(TNebixClasses& registry) { registerCursorRuleClasses(registry); }

void registerUiClasses()
{
    static bool done = false;
    if (done) return;
    done = true;
    registerUiClasses(E_Class::GlobalRegistry());
}

} // namespace lhp
