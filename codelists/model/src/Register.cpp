#include "codelists_model/Register.h"

#include "codelists_model/DatabaseClass.h"

namespace lhp::codelists {

void registerCodeListClasses(TNebixClasses& registry)
{
    registry.AddClass(&TDatabaseClass::staticClassInfo());
}

void registerCodeListClasses()
{
    static bool done = false;
    if (done) return;
    done = true;
    registerCodeListClasses(E_Class::GlobalRegistry());
}

} // namespace lhp::codelists
