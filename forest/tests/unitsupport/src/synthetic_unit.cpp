/*
 * Builds the synthetic unit level by level: the owner code list first, then compartments,
 * sub-compartments, stands with their one-row plot lists, groups, storeys, species rows,
 * afforestation rows and damage rows. rozdel hangs each level below the one before, in proportion.
 * One seeded Nahoda supplies every drawn value, so the order of the levels and of the draws inside
 * each lambda fixes the result for a given seed. A last pass walks the finished tree and makes a
 * mark list on each forest element.
 */
#include "forest_unitsupport/synthetic_unit.h"

#include <array>
#include <random>
#include <string>

#include "codelists_model/CiselNebix.h"
#include "codelists_model/Owners.h"

namespace lhp::test {

namespace {

// The parent of child j when `children` are spread evenly over `parents`, as the data-set generator spreads them.
int rodic(int j, int parents, int children) { return static_cast<int>(static_cast<int64_t>(j) * parents / children); }

class Nahoda {
public:
    explicit Nahoda(uint64_t seed) : engine_(seed) {}
    // Both bounds are inclusive.
    int range(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine_); }

private:
    std::mt19937_64 engine_;
};

// Children spread over parents: fill(parent index, ordinal under that parent, child index).
template <class Fill> void rozdel(int parents, int children, Fill&& fill)
{
    // rodic never decreases as j grows, so the children of one parent come in a single run. poradi
    // counts 0, 1, 2 within that run and falls back to 0 at each new parent.
    int predchozi = -1;
    int poradi = 0;
    for (int j = 0; j < children; ++j) {
        const int p = rodic(j, parents, children);
        poradi = p == predchozi ? poradi + 1 : 0;
        predchozi = p;
        fill(p, poradi, j);
    }
}

// Makes an E, appends it to the list with NextElement and answers it so the caller can set its
// fields.
template <class E> E* pridej(TLesniMnozina* mnozina)
{
    auto* e = new E();
    mnozina->NextElement(e);
    return e;
}

} // namespace

// Every count, plots included, is the large set's count divided by 10 with integer division.
tools::LargeUnitCounts tenthOfLargeUnit()
{
    const tools::LargeUnitCounts large;
    tools::LargeUnitCounts n;
    n.compartments = large.compartments / 10;
    n.subCompartments = large.subCompartments / 10;
    n.stands = large.stands / 10;
    n.standGroups = large.standGroups / 10;
    n.storeys = large.storeys / 10;
    n.species = large.species / 10;
    n.proposals = large.proposals / 10;
    n.damages = large.damages / 10;
    n.plots = large.plots / 10;
    return n;
}

SyntheticUnit makeSyntheticUnit(const tools::LargeUnitCounts& n, uint64_t seed)
{
    // Species codes for species rows and afforestation rows, picked by index modulo 8.
    static const std::array<const char*, 8> kDreviny{"SM", "JD", "BO", "MD", "BK", "DB", "HB", "BR"};
    Nahoda rnd(seed);
    SyntheticUnit out;
    out.unit.reset(new TLHCMoje());
    TLHCMoje* lhc = out.unit.get();
    lhc->LHC_KOD = 601;
    lhc->LHC_NAZ = "Synteticky celek";
    lhc->LHP_OD = "2020";
    lhc->LHP_DO = "2029";

    // Every stand has the owner the generated data set gives it (kind 0, code "1"); the list holds that owner.
    auto* ciselniky = new codelists::TCiselNebix();
    ciselniky->SetName("CiselNebix");
    lhc->NextElement(ciselniky);
    auto* majitel = new codelists::Tmajetky();
    majitel->MAJ_DRUH_C = "0";
    majitel->MAJ_KOD_C = "1";
    majitel->MAJ_NAZ_C = "Majitel lesa";
    majitel->JmePrijm_C = majitel->MAJ_NAZ_C;
    majitel->PSC_C = 10000;
    ciselniky->MajetkyMN()->NextElement(majitel);

    // The program holds one compartment of a unit at a time; the synthetic unit holds them all, so that every
    // storey can be reached by making its chain current.
    lhc->OddeleniMN()->NechavatJenJedenPrvek = false;
    std::vector<TOddeleni*> oddeleni;
    for (int i = 0; i < n.compartments; ++i) {
        auto* o = pridej<TOddeleni>(lhc->OddeleniMN());
        o->SetODD(i + 1);
        oddeleni.push_back(o);
    }
    std::vector<TDilec*> dilce;
    rozdel(n.compartments, n.subCompartments, [&](int p, int k, int) {
        auto* d = pridej<TDilec>(oddeleni[static_cast<std::size_t>(p)]->DilecMN());
        // The k-th sub-compartment under a compartment gets the letter 'A'+k, wrapping after 26,
        // so keys repeat under a parent with more than 26 children.
        d->SetDIL(std::string(1, static_cast<char>('A' + k % 26)));
        dilce.push_back(d);
    });
    std::vector<TPorost*> porosty;
    rozdel(n.subCompartments, n.stands, [&](int p, int k, int) {
        auto* s = pridej<TPorost>(dilce[static_cast<std::size_t>(p)]->PorostMN());
        s->SetPOR(std::string(1, static_cast<char>('a' + k % 26)));
        s->MAJ_KOD = "1";
        // Each stand draws in a fixed order, first KAT_SPEC and then the non-forest area (0.01 to
        // 1.00). That order is part of what the seed reproduces.
        s->KAT_SPEC = rnd.range(10, 32);
        auto* b = pridej<TBezlesi>(s->BezlesiMN());
        b->SetBZL(101);
        b->FPlocha = rnd.range(1, 100) / 100.0;
        auto* j = pridej<TJinyPozemek>(s->JinyPozemekMN());
        j->SetJP(501);
        auto* o = pridej<TOstatni>(s->OstatniMN());
        o->SetOST(901);
        auto* z = pridej<TZvlSt>(s->ZvlStMN());
        z->ZVL_STATUT = std::to_string(rnd.range(1, 62));
        porosty.push_back(s);
    });
    std::vector<TPorostniSkupina*> skupiny;
    rozdel(n.stands, n.standGroups, [&](int p, int k, int) {
        auto* s = pridej<TPorostniSkupina>(porosty[static_cast<std::size_t>(p)]->PorostniSkupinaMN());
        // Group key: the digit k%9+1, then the letter k/9%26. k=0 gives "1a", k=8 gives "9a" and
        // k=9 gives "1b".
        s->SetPSK(std::to_string(k % 9 + 1) + std::string(1, static_cast<char>('a' + k / 9 % 26)));
        s->FPlocha = rnd.range(1, 500) / 100.0;
        s->LT = std::to_string(rnd.range(1, 9)) + "S";
        skupiny.push_back(s);
    });
    rozdel(n.standGroups, n.storeys, [&](int p, int k, int) {
        auto* e = pridej<TEtaz>(skupiny[static_cast<std::size_t>(p)]->EtazMN());
        // Storey numbers run from 1 to 9, so the tenth storey under one group repeats "1".
        e->SetETAZ(std::to_string(k % 9 + 1));
        e->HS = rnd.range(1, 3);
        e->VEK = rnd.range(1, 160);
        e->ZAKM = rnd.range(0, 10);
        e->ETAZ_PS = rnd.range(1, 300) / 100.0;
        out.etaze.push_back(e);
    });
    std::vector<TDrevina*> dreviny;
    int prvniDruh = 0;
    rozdel(n.storeys, n.species, [&](int p, int k, int) {
        const int los = rnd.range(0, 7);
        // Only the first row of a storey keeps its draw as the starting code. Later rows still
        // draw, which keeps the random sequence, but take the next code in turn. Example: a draw
        // of 5 at k=0 gives DB, then HB, BR, SM.
        if (k == 0) prvniDruh = los;
        auto* d = pridej<TDrevina>(out.etaze[static_cast<std::size_t>(p)]->DrevinaMN());
        d->SetDR_ZKR(kDreviny[static_cast<std::size_t>((prvniDruh + k) % 8)]);
        d->ZAST = rnd.range(1, 10) * 10;
        d->TLOUSTKA = rnd.range(5, 60);
        dreviny.push_back(d);
    });
    // Proposals of kinds 1 to 7 are afforestation rows; the others belong to the readers of interventions.
    rozdel(n.storeys, n.proposals, [&](int p, int k, int) {
        // The area is drawn before the kind check, so every proposal, kept or dropped, uses
        // exactly one draw. The kind is k+1, so only the first seven proposals of a storey become
        // rows.
        const int plocha = rnd.range(1, 300);
        if (k + 1 > 7) return;
        auto* z = pridej<TZalesneni>(out.etaze[static_cast<std::size_t>(p)]->ZalesneniMN());
        // k is below 7 here, so the modulo never wraps and kind k gets code k.
        z->SetZAL_DR(kDreviny[static_cast<std::size_t>(k % 8)]);
        z->ZAL_P = plocha / 100.0;
    });
    // With no species rows there is no parent row to index, so damage rows are skipped.
    if (!dreviny.empty())
        rozdel(static_cast<int>(dreviny.size()), n.damages, [&](int p, int k, int) {
            auto* d = pridej<TPoskozeni>(dreviny[static_cast<std::size_t>(p)]->PoskozeniMN());
            // The damage code is the 1-based ordinal under its species row.
            d->SetPOSKOZ_D(k + 1);
            d->POSKOZ_R = rnd.range(1, 4) * 10;
        });

    // Mark lists everywhere, as a unit read with its marks has them.
    std::vector<TElement*> todo{lhc};
    while (!todo.empty()) {
        TElement* e = todo.back();
        todo.pop_back();
        if (auto* prvek = as<TLesniPrvek>(e)) prvek->ZajistiVlastnosti();
        // The code-list container is not entered, so its members get no mark list. Only forest
        // elements and sets are pushed for visiting.
        if (auto* entity = as<TOwnerEntity>(e); entity && entity->Items() && !as<codelists::TCiselNebix>(e))
            for (TElement* child : *entity->Items())
                if (as<TLesniPrvek>(child) || as<TLesniMnozina>(child)) todo.push_back(child);
    }
    return out;
}

} // namespace lhp::test
