/*
 * Adds the six forest base classes to a registry. The parameterless overload does this only once,
 * into the global E_Class registry, guarded by a static flag.
 */
#include "forest_base/ELesObec.h"
#include "forest_base/LesniMnozina.h"
#include "forest_base/Vlastnosti.h"
#include "framework/E_Class.h"

namespace lhp {

void registerForestBaseClasses(TNebixClasses& registry)
{
    for (const ClassInfo* cls :
         {&TVlastnosti::staticClassInfo(), &TVlastnostiMN::staticClassInfo(), &TVlastnostiSloupcu::staticClassInfo(),
          &TVlastnostiSloupcuMN::staticClassInfo(), &TObecnyLesniPrvek::staticClassInfo(),
          &TLesniMnozina::staticClassInfo()})
        registry.AddClass(cls);
}

void registerForestBaseClasses()
{
    static bool done = false;
    if (done) return;
    done = true;
    registerForestBaseClasses(E_Class::GlobalRegistry());
}

} // namespace lhp
