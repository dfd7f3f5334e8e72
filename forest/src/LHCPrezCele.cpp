// The flattened row: its unit, the elements of the position and the columns that present one attribute each.
#include "forest/LHCPrezCele.h"

#include <string>
#include <vector>

#include "codelists_model/CiselNebix.h"
#include "codelists_model/Owners.h"
#include "framework/U_string.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/notifier.h"

namespace lhp {

using namespace lhp::literals;

namespace prez {

// Gives the class whose published properties a column of this level names. najdi looks up
// accessors in it, and ctiSloupec/pisSloupec must hand an object of this class to those accessors.
// The kategorie level maps to the list class, because the row passes the stand's Kategorie1MN list
// itself. nedodelano falls through to the base class.
const ClassInfo& tridaUrovne(Uroven uroven)
{
    switch (uroven) {
    case Uroven::oddeleni: return TOddeleni::staticClassInfo();
    case Uroven::dilec: return TDilec::staticClassInfo();
    case Uroven::porost: return TPorost::staticClassInfo();
    case Uroven::kategorie: return TKategorie1MN::staticClassInfo();
    case Uroven::skupina: return TPorostniSkupina::staticClassInfo();
    case Uroven::etaz: return TEtaz::staticClassInfo();
    case Uroven::drevina: return TDrevina::staticClassInfo();
    case Uroven::poskozeni: return TPoskozeni::staticClassInfo();
    case Uroven::zalesneni: return TZalesneni::staticClassInfo();
    case Uroven::jinyPozemek: return TJinyPozemek::staticClassInfo();
    case Uroven::ostatni: return TOstatni::staticClassInfo();
    case Uroven::bezlesi: return TBezlesi::staticClassInfo();
    case Uroven::hlavicka: return TLHC::staticClassInfo();
    case Uroven::majitel: return codelists::Tmajetky::staticClassInfo();
    case Uroven::evidence: return TRadekLHEvidence::staticClassInfo();
    case Uroven::kurovec: return TMesicKurovce::staticClassInfo();
    case Uroven::nedodelano: break;
    }
    return TObecnyLesniPrvek::staticClassInfo();
}

} // namespace prez

namespace {

using prez::Sloupec;
using prez::Typ;
using prez::Uroven;

// The published accessors a column goes through, found once for the whole table.
struct Cile {
    // The accessor used for reading. It is null when the column names none, and then reads give
    // the default value.
    const PropInfo* cte = nullptr;
    // The accessor used for writing. It is null when the column names none, and then writes are
    // skipped.
    const PropInfo* pise = nullptr;
};

const PropInfo* najdi(const Sloupec& s, std::string_view jmeno)
{
    // An empty name means the column has no accessor in this direction.
    if (jmeno.empty()) return nullptr;
    const ClassInfo& trida = prez::tridaUrovne(s.uroven);
    const int i = trida.indexOfProp(jmeno);
    // A name the level's class does not publish throws, naming the column, the class and the
    // property. A mismatch between the table and the classes therefore surfaces on the first call
    // to cile().
    if (i < 0)
        throw EFrameworkError("Column " + std::string(s.jmeno) + ": " + std::string(trida.name()) + " has no " +
                              std::string(jmeno));
    return trida.prop(i);
}

const std::vector<Cile>& cile()
{
    // Built once, on first use, as a function-local static. If najdi throws, the static stays
    // uninitialised and the next call tries again. Entries parallel prez::sloupce(), so cile()[i]
    // belongs to sloupce()[i].
    static const std::vector<Cile> all = [] {
        std::vector<Cile> out;
        out.reserve(prez::sloupce().size());
        for (const Sloupec& s : prez::sloupce()) out.push_back({najdi(s, s.cte), najdi(s, s.pise)});
        return out;
    }();
    return all;
}

// What a column reads where its level has no element: the empty value of its kind, three blanks for a species code,
// and "coniferous" for the two guarded flags.
void vychozi(const Sloupec& s, PropValue& out)
{
    // There is no default branch, so a kind not listed here leaves out unchanged.
    switch (s.typ) {
    case Typ::cele:
        out.slot = ValueSlot::ordinal;
        out.ordinal = 0;
        break;
    case Typ::desetinne:
        out.slot = ValueSlot::floating;
        out.floating = 0.0;
        break;
    case Typ::text:
        out.slot = ValueSlot::string;
        out.string = s.jmeno == "DR_ZKR" ? "   " : "";
        break;
    case Typ::logicke:
        out.slot = ValueSlot::ordinal;
        out.ordinal = s.uroven == Uroven::drevina || s.uroven == Uroven::zalesneni ? 1 : 0;
        break;
    }
}

// The month of a bark-beetle column: the number its name ends with.
int32_t cisloNaKonci(std::string_view jmeno)
{
    // Steps back over the trailing digits, then reads them as a decimal number. For example,
    // "ABC12" stops at i = 3 and gives 12. A name with no trailing digits gives 0.
    std::size_t i = jmeno.size();
    while (i > 0 && jmeno[i - 1] >= '0' && jmeno[i - 1] <= '9') --i;
    int32_t n = 0;
    for (; i < jmeno.size(); ++i) n = n * 10 + (jmeno[i] - '0');
    return n;
}

} // namespace

// Every element accessor below goes through this check. Any column access on a row with no unit
// therefore throws.
TLHC& TLHCPrezCele::lhc() const
{
    TLHC* unit = lhc_.get();
    if (!unit) throw EFrameworkError(std::string("Řádek dotazu nemá přiřazený lesní celek."_cz));
    return *unit;
}

TOddeleni* TLHCPrezCele::oddeleni() { return lhc().OddeleniVzdy(); }
TDilec* TLHCPrezCele::dilec() { return lhc().DilecVzdy(); }
TPorost* TLHCPrezCele::porost() { return lhc().PorostVzdy(); }
TPorostniSkupina* TLHCPrezCele::skupina() { return lhc().PorostniSkupinaVzdy(); }
TEtaz* TLHCPrezCele::etaz() { return lhc().EtazVzdy(); }
TDrevina* TLHCPrezCele::drevina() { return lhc().DrevinaVzdy(); }
TDrevina* TLHCPrezCele::drevinaKdyzJe() { return lhc().DrevinaKdyzJe(); }
TPoskozeni* TLHCPrezCele::poskozeniKdyzJe() { return lhc().PoskozeniKdyzJe(); }
TZalesneni* TLHCPrezCele::zalesneniKdyzJe() { return lhc().ZalesneniKdyzJe(); }
TBezlesi* TLHCPrezCele::bezlesi() { return lhc().BezlesiVzdy(); }
TJinyPozemek* TLHCPrezCele::jinyPozemek() { return lhc().JinyPozemekVzdy(); }
TOstatni* TLHCPrezCele::ostatni() { return lhc().OstatniVzdy(); }
TLHC* TLHCPrezCele::hlavicka() { return &lhc(); }

// Returns null when there is no stand, no code lists or no owner list. Otherwise it looks up the
// owner by the owner kind written as decimal text and by the owner code. For example, MAJ_DRUH 3
// is looked up as "3".
codelists::Tmajetky* TLHCPrezCele::majitel()
{
    TLHC& unit = lhc();
    TPorost* por = porost();
    if (!por) return nullptr;
    codelists::TCiselNebix* ciselniky = unit.GetciselNebix();
    codelists::TmajetkyMN* majetky = ciselniky ? ciselniky->MajetkyMN() : nullptr;
    if (!majetky) return nullptr;
    return majetky->FindOwner(std::to_string(por->MAJ_DRUH), por->MAJ_KOD);
}

void TLHCPrezCele::SetPropertyValue(std::string_view name, std::string_view value)
{
    const PropInfo* p = classInfo().prop(classInfo().indexOfProp(name));
    // A writable integer property is refused with an error message when ValIntEx does not report
    // the text as whole. In that case nothing is written and no exception is raised. All other
    // cases go on to the base class.
    if (p && p->canWrite() && p->kind == TTypeKind::tkInteger && !U_string::ValIntEx(value).whole) {
        notifier().showMessage(MessageKind::Error, "Error filling property " + p->name + " by string " + std::string(value));
        return;
    }
    TObecnyLesniPrvek::SetPropertyValue(name, value);
}

void TLHCPrezCele::ctiSloupec(std::size_t index, PropValue& out)
{
    // index is not checked against the table, so it must be below prez::sloupce().size().
    const Sloupec& s = prez::sloupce()[index];
    const PropInfo* cil = cile()[index].cte;
    TObecnyLesniPrvek* prvek = nullptr;
    switch (s.uroven) {
    case Uroven::oddeleni: prvek = oddeleni(); break;
    case Uroven::dilec: prvek = dilec(); break;
    case Uroven::porost: prvek = porost(); break;
    case Uroven::kategorie:
        if (TPorost* por = porost()) prvek = por->Kategorie1MN();
        break;
    case Uroven::skupina: prvek = skupina(); break;
    case Uroven::etaz: prvek = etaz(); break;
    // Reading uses the KdyzJe accessor for species, damage and afforestation. Writing uses
    // drevina() instead, so the two directions may reach different elements.
    case Uroven::drevina: prvek = drevinaKdyzJe(); break;
    case Uroven::poskozeni: prvek = poskozeniKdyzJe(); break;
    case Uroven::zalesneni: prvek = zalesneniKdyzJe(); break;
    case Uroven::jinyPozemek: prvek = jinyPozemek(); break;
    case Uroven::ostatni: prvek = ostatni(); break;
    case Uroven::bezlesi: prvek = bezlesi(); break;
    case Uroven::hlavicka: prvek = hlavicka(); break;
    case Uroven::majitel: prvek = majitel(); break;
    case Uroven::evidence: prvek = lhc().RadekLHEvidenceVzdy(); break;
    // The month comes from the column name's trailing number.
    case Uroven::kurovec: prvek = lhc().MesiceKurovce()->Mesic(cisloNaKonci(s.jmeno)); break;
    // Only checks the unit, so a row without one still throws; otherwise the default value is
    // returned.
    case Uroven::nedodelano: lhc(); break;
    }
    // A level with no element, or a column with no read accessor, gives the kind's empty value and
    // not an error.
    if (!prvek || !cil) {
        vychozi(s, out);
        return;
    }
    cil->read(*cil, *prvek, out);
}

void TLHCPrezCele::pisSloupec(std::size_t index, const PropValue& in)
{
    const Sloupec& s = prez::sloupce()[index];
    const PropInfo* cil = cile()[index].pise;
    TObecnyLesniPrvek* prvek = nullptr;
    switch (s.uroven) {
    case Uroven::oddeleni: prvek = oddeleni(); break;
    case Uroven::dilec: prvek = dilec(); break;
    case Uroven::porost: prvek = porost(); break;
    case Uroven::kategorie:
        if (TPorost* por = porost()) prvek = por->Kategorie1MN();
        break;
    case Uroven::skupina: prvek = skupina(); break;
    case Uroven::etaz: prvek = etaz(); break;
    case Uroven::drevina: prvek = drevina(); break;
    // Calling lhc() keeps the missing-unit exception; otherwise a write to any other level is
    // dropped without notice.
    default: lhc(); break;  // the table gives no other level a written attribute
    }
    // A missing element or writer skips the write without reporting it.
    if (prvek && cil) cil->write(*cil, *prvek, in);
}

} // namespace lhp
