// Reading the flattened row by name against reading the same attributes by name on the elements it presents.
// Over every storey of the synthetic unit the chain is made current from the compartment down (first species,
// damage and afforestation rows current); then every stand-tree data column, the header columns and the owner
// columns are read with GetPropertyValue on one row. The peer reads the presented attributes with GetPropertyValue
// on the elements themselves, taken once per storey before its loop (the header on the unit, the owner columns on
// the owner row found once per stand). Target: the row at most 2x the peer. The other computed columns are timed
// per read for information.
#include "codelists_model/CiselNebix.h"
#include "codelists_model/Owners.h"
#include "forest/LHCPrezCele.h"
#include "forest_unitsupport/synthetic_unit.h"
#include "platform/notifier.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace lhp;

namespace {

// Every override does nothing and ask always answers No, so any message or question raised during
// the reads returns at once instead of waiting for a user.
class TichyNotifier : public Notifier {
public:
    void showMessage(MessageKind, std::string_view) override {}
    Answer ask(std::string_view, Buttons) override { return Answer::No; }
    void beep() override {}
    void beginBusy() override {}
    void endBusy() override {}
};

// One storey's chain of elements, resolved once in the Svet constructor so the timed loops only
// follow pointers. drevina and zalesneni are null when the storey's set is empty, and poskozeni is
// null when drevina is null.
struct Pozice {
    TOddeleni* odd;
    TDilec* dil;
    TPorost* por;
    TPorostniSkupina* skup;
    TEtaz* etaz;
    TDrevina* drevina;
    TPoskozeni* poskozeni;
    TZalesneni* zalesneni;
    codelists::Tmajetky* majitel;
};

// The parent sits two owner steps up: element, then the TLesniMnozina that holds it, then that
// set's owner. The first owner of type T found that way is returned; nullptr when no set owner has
// one.
template <class T> T* vlastnik(TElement* e)
{
    for (int i = 0; i < e->OwnersCount(); ++i)
        if (auto* set = as<TLesniMnozina>(e->GetOwner(i)))
            for (int j = 0; j < set->OwnersCount(); ++j)
                if (auto* o = as<T>(set->GetOwner(j))) return o;
    return nullptr;
}

// Gives nullptr on an empty set, otherwise what as<T> yields for the front element.
template <class T> T* prvni(TLesniMnozina* set)
{
    const auto all = set->Prvky();
    return all.empty() ? nullptr : as<T>(all.front());
}

// The fixture shared by every benchmark here. Members are built in declaration order, so the unit
// exists before the constructor body walks it.
struct Svet {
    test::SyntheticUnit unit = test::makeSyntheticUnit();
    std::vector<Pozice> pozice;
    std::vector<const prez::Sloupec*> sloupce;  // the columns read, in table order
    TichyNotifier tichy;
    // Declared after tichy, so tichy is constructed before scope takes it and is destroyed only
    // after scope, because members are destroyed in reverse order.
    ScopedNotifier scope{tichy};
    Svet()
    {
        codelists::TmajetkyMN* majetky = unit.unit->GetciselNebix()->MajetkyMN();
        for (TEtaz* e : unit.etaze) {
            Pozice p{};
            p.etaz = e;
            // The chain is resolved upward from the storey: group, stand, sub-compartment,
            // compartment.
            p.skup = vlastnik<TPorostniSkupina>(e);
            p.por = vlastnik<TPorost>(p.skup);
            p.dil = vlastnik<TDilec>(p.por);
            p.odd = vlastnik<TOddeleni>(p.dil);
            p.drevina = prvni<TDrevina>(e->DrevinaMN());
            p.poskozeni = p.drevina ? prvni<TPoskozeni>(p.drevina->PoskozeniMN()) : nullptr;
            p.zalesneni = prvni<TZalesneni>(e->ZalesneniMN());
            // The owner is looked up by the stand's MAJ_DRUH as decimal text, for example 3
            // becomes "3", together with MAJ_KOD. This happens once per storey, before any timing.
            p.majitel = majetky->FindOwner(std::to_string(p.por->MAJ_DRUH), p.por->MAJ_KOD);
            pozice.push_back(p);
        }
        // The three excluded levels are exactly the ones prvekSloupce maps to nullptr, so both
        // passes walk the same list in table order.
        for (const prez::Sloupec& s : prez::sloupce())
            if (s.uroven != prez::Uroven::nedodelano && s.uroven != prez::Uroven::evidence &&
                s.uroven != prez::Uroven::kurovec)
                sloupce.push_back(&s);
    }
    // Makes the storey's chain current from the top down. Each set is reached through the element
    // made current just before it, so the calls cannot be reordered. poskozeni is set only when
    // drevina exists, because its set hangs off drevina.
    void nastav(const Pozice& p)
    {
        unit.unit->OddeleniMN()->SetAktualniPrvek(p.odd);
        p.odd->DilecMN()->SetAktualniPrvek(p.dil);
        p.dil->PorostMN()->SetAktualniPrvek(p.por);
        p.por->PorostniSkupinaMN()->SetAktualniPrvek(p.skup);
        p.skup->EtazMN()->SetAktualniPrvek(p.etaz);
        p.etaz->DrevinaMN()->SetAktualniPrvek(p.drevina);
        p.etaz->ZalesneniMN()->SetAktualniPrvek(p.zalesneni);
        if (p.drevina) p.drevina->PoskozeniMN()->SetAktualniPrvek(p.poskozeni);
    }
    // For the peer, maps a column's level to the element that carries the attribute. kategorie
    // yields the Kategorie1MN set itself. The jinyPozemek, ostatni and bezlesi rows are looked up
    // on each call. The result is nullptr for the excluded levels and for missing rows.
    TElement* prvekSloupce(const prez::Sloupec& s, const Pozice& p)
    {
        switch (s.uroven) {
        case prez::Uroven::oddeleni: return p.odd;
        case prez::Uroven::dilec: return p.dil;
        case prez::Uroven::porost: return p.por;
        case prez::Uroven::kategorie: return p.por->Kategorie1MN();
        case prez::Uroven::skupina: return p.skup;
        case prez::Uroven::etaz: return p.etaz;
        case prez::Uroven::drevina: return p.drevina;
        case prez::Uroven::poskozeni: return p.poskozeni;
        case prez::Uroven::zalesneni: return p.zalesneni;
        case prez::Uroven::jinyPozemek: return prvni<TJinyPozemek>(p.por->JinyPozemekMN());
        case prez::Uroven::ostatni: return prvni<TOstatni>(p.por->OstatniMN());
        case prez::Uroven::bezlesi: return prvni<TBezlesi>(p.por->BezlesiMN());
        case prez::Uroven::hlavicka: return unit.unit.get();
        case prez::Uroven::majitel: return p.majitel;
        case prez::Uroven::evidence:
        case prez::Uroven::kurovec:
        case prez::Uroven::nedodelano: break;
        }
        return nullptr;
    }
};

// A function-local static: it is built on the first call by whichever benchmark runs first, and
// that cost falls outside every timed loop.
Svet& svet()
{
    static Svet s;
    return s;
}

// A filter shared by ctiRadek and ctiPrvky. When it is true, only columns with a non-empty pise
// are read. Each benchmark sets it before use.
bool jenZapisovane = false;

// The sum of the text lengths keeps the reads from being optimised away and lets the two passes do
// equal work. For example, 2 storeys times 3 columns makes 6 reads.
std::size_t ctiRadek(Svet& w)
{
    std::size_t total = 0;
    // One row object serves the whole pass. What it returns follows the elements that nastav has
    // just made current.
    TLHCPrezCele radek(w.unit.unit.get());
    for (const Pozice& p : w.pozice) {
        w.nastav(p);
        for (const prez::Sloupec* s : w.sloupce)
            if (!jenZapisovane || !s->pise.empty()) total += radek.GetPropertyValue(s->jmeno).size();
    }
    return total;
}

// The element for each column is resolved once per storey into a vector that is sized once and
// reused. Each attribute is then read on that element. A null element adds nothing.
std::size_t ctiPrvky(Svet& w)
{
    std::size_t total = 0;
    std::vector<TElement*> prvky(w.sloupce.size());
    for (const Pozice& p : w.pozice) {
        w.nastav(p);
        for (std::size_t i = 0; i < w.sloupce.size(); ++i) prvky[i] = w.prvekSloupce(*w.sloupce[i], p);
        for (std::size_t i = 0; i < w.sloupce.size(); ++i) {
            const prez::Sloupec* s = w.sloupce[i];
            if (jenZapisovane && s->pise.empty()) continue;
            // The element attribute is read by cte, not by the row's column name jmeno.
            if (prvky[i]) total += prvky[i]->GetPropertyValue(s->cte).size();
        }
    }
    return total;
}

void BM_FlatRowByName(benchmark::State& state)
{
    Svet& w = svet();
    jenZapisovane = false;
    for (auto _ : state) benchmark::DoNotOptimize(ctiRadek(w));
    // The count is storeys times columns. The filter is off here, so it equals the reads actually
    // made.
    state.counters["reads"] = static_cast<double>(w.pozice.size() * w.sloupce.size());
}
BENCHMARK(BM_FlatRowByName)->Unit(benchmark::kMillisecond);

void BM_ElementsByName(benchmark::State& state)
{
    Svet& w = svet();
    jenZapisovane = false;
    for (auto _ : state) benchmark::DoNotOptimize(ctiPrvky(w));
}
BENCHMARK(BM_ElementsByName)->Unit(benchmark::kMillisecond);

// Both passes in one run, alternating, so the ratio compares like with like.
void BM_RowToPeerRatio(benchmark::State& state)
{
    Svet& w = svet();
    // Argument 0 reads every column and argument 1 reads only the written ones.
    jenZapisovane = state.range(0) != 0;
    double radek = 0, peer = 0;
    // Each pass is clocked separately with steady_clock; the framework's own time covers both
    // passes together.
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ctiRadek(w));
        auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ctiPrvky(w));
        auto t2 = std::chrono::steady_clock::now();
        radek += std::chrono::duration<double, std::milli>(t1 - t0).count();
        peer += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    // The counters are mean milliseconds per pass. ratio is 0 when the peer time is 0, to avoid
    // dividing by zero.
    const double n = static_cast<double>(state.iterations());
    state.counters["row_ms"] = radek / n;
    state.counters["peer_ms"] = peer / n;
    state.counters["ratio"] = peer > 0 ? radek / peer : 0;
    state.counters["cores"] = std::thread::hardware_concurrency();
    state.SetLabel(jenZapisovane ? "read/write columns only" : "all data, header and owner columns");
    // The filter is reset so that benchmarks running later read every column.
    jenZapisovane = false;
}
BENCHMARK(BM_RowToPeerRatio)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The other computed columns, per read, on the first storey with species rows.
void BM_ComputedColumn(benchmark::State& state, const char* jmeno)
{
    Svet& w = svet();
    // The first storey with a species row is made current. If there is none, the current chain
    // stays as earlier runs left it.
    for (const Pozice& p : w.pozice)
        if (p.drevina) {
            w.nastav(p);
            break;
        }
    // One row object is built, and each iteration reads the single captured column name.
    TLHCPrezCele radek(w.unit.unit.get());
    for (auto _ : state) benchmark::DoNotOptimize(radek.GetPropertyValue(jmeno));
}
BENCHMARK_CAPTURE(BM_ComputedColumn, OddDilPorPskEtMinus, "OddDilPorPskEtMinus");
BENCHMARK_CAPTURE(BM_ComputedColumn, MAJ_NAZ2, "MAJ_NAZ2");
BENCHMARK_CAPTURE(BM_ComputedColumn, ExistujeZVL_ST_31, "ExistujeZVL_ST_31");
BENCHMARK_CAPTURE(BM_ComputedColumn, PSK_CELEOZNACENI, "PSK_CELEOZNACENI");
BENCHMARK_CAPTURE(BM_ComputedColumn, MAJ_KOD_BAR, "MAJ_KOD_BAR");
BENCHMARK_CAPTURE(BM_ComputedColumn, AlesponJednoZAL_P_st_BAR, "AlesponJednoZAL_P_st_BAR");
BENCHMARK_CAPTURE(BM_ComputedColumn, POSKOZ_R26ZaEtaz, "POSKOZ_R26ZaEtaz");
BENCHMARK_CAPTURE(BM_ComputedColumn, POSKOZ_RZaEtaz, "POSKOZ_RZaEtaz");
BENCHMARK_CAPTURE(BM_ComputedColumn, JmePrijm_C, "JmePrijm_C");
BENCHMARK_CAPTURE(BM_ComputedColumn, VEK, "VEK");
BENCHMARK_CAPTURE(BM_ComputedColumn, ZAST, "ZAST");
BENCHMARK_CAPTURE(BM_ComputedColumn, ODD, "ODD");
BENCHMARK_CAPTURE(BM_ComputedColumn, LHC_NAZ, "LHC_NAZ");

} // namespace
