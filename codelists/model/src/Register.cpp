/*
 * Adds the reflection class descriptions of the code-list model to a class registry, one AddClass
 * call per class, in the listed order. The no-argument overload does this for the global registry,
 * and only on its first call.
 */
#include "codelists_model/Register.h"

#include "codelists_model/CodeListSets.h"
#include "codelists_model/DatabaseClass.h"
#include "codelists_model/LesniSeznam.h"
#include "codelists_model/Owners.h"
#include "codelists_model/RurMatrix.h"

namespace lhp::codelists {

void registerCodeListClasses(TNebixClasses& registry)
{
    registry.AddClass(&TDatabaseClass::staticClassInfo());
    for (const ClassInfo* cls : {&Tmajetky::staticClassInfo(), &TmajetkyMN::staticClassInfo(),
             &TMajPoPorostech::staticClassInfo(), &TMajPoPorostechMN::staticClassInfo(),
             &TTransforDleMajiteleMN::staticClassInfo(), &TTransforDleMajitele::staticClassInfo(),
             &THospSoubRurMN::staticClassInfo(), &THospSoubRur::staticClassInfo(),
             &TLesTypRurMN::staticClassInfo(), &TLesTypRur::staticClassInfo(), &TDrKtgRurMN::staticClassInfo(),
             &TDrKtgRur::staticClassInfo(), &TSpecPodHSRurMN::staticClassInfo(),
             &TSpecPodHSRur::staticClassInfo(), &TProbirkaRurMN::staticClassInfo(), &TProbirkaRur::staticClassInfo(),
             &TDubrinRSHMN::staticClassInfo(), &TDubrinRSH::staticClassInfo()})
        registry.AddClass(cls);
    for (const ClassInfo* cls : {&TCisHsMN::staticClassInfo(), &TCisHs::staticClassInfo(),
             &TVybTextMN::staticClassInfo(), &TVybText::staticClassInfo(), &TPoznNmdDto::staticClassInfo(),
             &TOLH::staticClassInfo(),
             &TOLHMN::staticClassInfo()})
        registry.AddClass(cls);
    registry.AddClass(&TLesniStringListElement::staticClassInfo());
}

void registerCodeListClasses()
{
    // The flag is set before registering, so any later call returns at once, including one made
    // while registration is still running.
    static bool done = false;
    if (done) return;
    done = true;
    registerCodeListClasses(E_Class::GlobalRegistry());
}

} // namespace lhp::codelists
