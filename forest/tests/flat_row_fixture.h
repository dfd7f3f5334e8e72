#pragma once
// Helpers of the flattened-row tests over the small unit of stand_fixture.h.
#include <string>

#include "codelists_model/CiselNebix.h"
#include "forest/LHCPrezCele.h"
#include "stand_fixture.h"

namespace lhp::test {

// The position on the storey given, from the compartment down; the rows below it keep what is current in them.
inline void naEtaz(SmallUnit& u, TPorostniSkupina* skupina, TEtaz* etaz)
{
    u.unit->OddeleniMN()->SetAktualniPrvek(u.odd);
    u.odd->DilecMN()->SetAktualniPrvek(u.dil);
    u.dil->PorostMN()->SetAktualniPrvek(u.por);
    u.por->PorostniSkupinaMN()->SetAktualniPrvek(skupina);
    skupina->EtazMN()->SetAktualniPrvek(etaz);
}

// A code-list container of the unit, empty.
inline codelists::TCiselNebix* ciselnikyJednotky(TLHC* unit)
{
    auto* c = new codelists::TCiselNebix();
    c->SetName("CiselNebix");
    unit->NextElement(c);
    return c;
}

} // namespace lhp::test
