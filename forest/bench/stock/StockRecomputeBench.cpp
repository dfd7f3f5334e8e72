// The stock recomputation of every storey of the synthetic unit (TEtaz::PrepocitejZasoby: the stock forms by entry
// method, the shares, the thinning volumes and the felling volumes) against a plain loop over a vector of structs
// holding the same inputs that applies the same rules with the same reference routines, called as often per row,
// and writes its results back into the structs. Both start every iteration from the same values, restored outside
// the timed region; the results are compared once, untimed. Target: ours at most 4x the plain loop.
#include "bench_support/PairedRuns.h"
#include "codelists/mat1.h"
#include "codelists/vrattab.h"
#include "codelists_model/Context.h"
#include "forest/LesniPrvky.h"
#include "forest/Prepinace.h"
#include "forest_unitsupport/synthetic_unit.h"
#include "platform/notifier.h"
#include "platform/numbers.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace lhp;

namespace {

class TichyNotifikator : public Notifier {
public:
    void showMessage(MessageKind, std::string_view) override {}
    Answer ask(std::string_view, Buttons) override { return Answer::No; }
    QuestionAnswer askForm(const QuestionForm&) override { return {true, true}; }
    void beep() override {}
    void beginBusy() override {}
    void endBusy() override {}
};

// Rounds half to even through num::roundHalfEven, so 2.5 gives 2 and 3.5 gives 4; every integer
// result of the plain loop goes through it.
int32_t zaokr(double x) { return num::roundHalfEven(x); }
bool modra(TObecnyLesniPrvek* e, const char* v) { return ELesObec::JeModraBarva(e->BarvaProperty(v)); }

// ---- the plain loop ------------------------------------------------------------------------------------------------

struct RadekB {
    int metoda;                       // entry method of the stock
    uint8_t modraProc, modraHa, modraTV, modraTO;
    std::string kod, zpZadTO;
    int32_t zast, tl, vy, zasTab;
    int32_t ha, cel, kmenu, proc, objemHa, tv, drTo;
    double vz;
};

struct EtazB {
    double ps, pp, tvP, toP, plocha;
    int32_t zakm, vek, mzz;
    bool vyb;
    std::vector<RadekB> radky;
};

struct Tab {
    double v, s, kz;
};
// Only the volume v and s are kept from TableVolumes; v1 and g are discarded and kz stays 0.
Tab tabulky(const RadekB& r)
{
    Tab t{};
    double v1 = 0, g = 0;
    vrattab::TableVolumes(r.kod, r.tl, r.vy, t.v, v1, g, t.s);
    return t;
}
// Per-hectare stock from the table: zakm/10 times the share in percent times s. For example, zakm
// 8, zast 50 and s 300 give 0.8 × 0.5 × 300 = 120.
int32_t b1(const EtazB& e, const RadekB& r) { return zaokr(e.zakm / 10.0 * (r.zast / 100.0 * tabulky(r).s)); }
// The same product scaled by ps. With ps 2.0, the example for b1 gives 240.
int32_t b2(const EtazB& e, const RadekB& r) { return zaokr(e.ps * (e.zakm / 10.0 * (r.zast / 100.0 * tabulky(r).s))); }
// Stem count is the total stock divided by the table volume v. A v of 0.0001 or less yields 0
// rather than a huge quotient; for example, cel 240 and v 0.6 give 400.
int32_t b5(const RadekB& r)
{
    const double v = tabulky(r).v;
    return v <= 0.0001 ? 0 : zaokr(r.cel / v);
}
double kzTab(const RadekB& r) { return vrattab::TableBasalAreaHa(r.kod, r.tl, r.vy); }
int32_t kzZTabulek(const EtazB& e, const RadekB& r) { return zaokr(kzTab(r) * e.zakm / 10.0 * r.zast / 100.0); }
// Scales the table basal area by ha/zasTab; a zasTab of zero or below gives 0.
int32_t kzZeZasoby(const RadekB& r) { return r.zasTab <= 0 ? 0 : zaokr(static_cast<double>(r.ha) / r.zasTab * kzTab(r)); }
// The volume for species, age, thickness and height, rounded half-even to two decimals through a
// 64-bit integer; the status output is ignored.
double hmot(const EtazB& e, const RadekB& r)
{
    int status = 0;
    const double o = codelists::context().ult().UltVolume(r.kod, e.vek, status, r.tl, r.vy);
    return static_cast<double>(num::roundHalfEven64(o * 100.0)) / 100.0;
}
// Without a table stock (0.1 or less) the reduced stock comes from pp and the share; otherwise it
// is cel/zasTab.
double redukovana(const EtazB& e, const RadekB& r)
{
    return r.zasTab <= 0.1 ? e.pp * r.zast / 100.0 : static_cast<double>(r.cel) / r.zasTab;
}

void prepocitejB(EtazB& e)
{
    // Storeys with ps under 0.001 are returned untouched. The comparison in shodne skips their
    // ZAKM for the same reason.
    if (e.ps < 0.001) return;
    bool objemem = false, podilem = false;
    // Methods 0 and 5 mark a row as share-based; any other value marks it as volume-based.
    for (const RadekB& r : e.radky) (r.metoda != 0 && r.metoda != 5 ? objemem : podilem) = true;
    // k is 0 when all rows are share-based, 1 when all are volume-based, and 2 when the storey is
    // mixed.
    int k = objemem && podilem ? 2 : objemem ? 1 : 0;
    if (k == 2 && e.mzz != 4) k = 1;  // the rows keep the methods their marks give
    for (RadekB& r : e.radky) {
        // In a storey with vyb set, ha is first derived from cel; the switch below may overwrite
        // it again.
        if (e.vyb) r.ha = e.ps <= 0.00001 ? r.cel : zaokr(r.cel / e.ps);
        switch (r.metoda) {
        case 0:
        case 5:
            r.ha = b1(e, r);
            r.cel = b2(e, r);
            r.kmenu = b5(r);
            r.vz = kzZTabulek(e, r);
            break;
        case 1:
        case 7:
            r.cel = zaokr(r.ha * e.ps);
            r.kmenu = b5(r);
            r.vz = kzZeZasoby(r);
            break;
        case 2:
            r.ha = zaokr(r.cel / e.ps);
            r.kmenu = b5(r);
            r.vz = kzZeZasoby(r);
            break;
        case 3:
            // Order matters here: cel comes from the volume times kmenu, and ha is then derived
            // from that cel.
            r.cel = zaokr(hmot(e, r) * r.kmenu);
            r.ha = zaokr(r.cel / e.ps);
            r.vz = kzZeZasoby(r);
            break;
        case 4: {
            const double t = kzTab(r);
            // Works back from the basal area vz to the per-hectare stock; a zero table basal area
            // gives 0.
            r.ha = t > 0 ? zaokr(r.vz / t * r.zasTab) : 0;
            r.cel = zaokr(r.ha * e.ps);
            r.kmenu = b5(r);
            break;
        }
        default: break;
        }
    }
    // s sums the reduced stocks of all rows, using the values just written by the switch.
    double s = 0;
    for (const RadekB& r : e.radky) s += redukovana(e, r);
    auto soucet = [&] {
        double z = 0;
        for (const RadekB& r : e.radky) z += r.zast;
        return zaokr(z);
    };
    // When k is 1, zakm and every share are rebuilt from s. The rounding remainder then goes to
    // the first row with the largest share, so shares 33, 33 and 33 become 34, 33 and 33.
    if (k == 1) {
        if (s >= 0.003) {
            e.zakm = zaokr(s / e.ps * 10.0);
            for (RadekB& r : e.radky) r.zast = zaokr(redukovana(e, r) / s * 100.0);
        }
        RadekB* max = nullptr;
        for (RadekB& r : e.radky)
            if (max == nullptr || r.zast > max->zast) max = &r;
        if (max) max->zast = max->zast - soucet() + 100;
    } else if (k == 2) {
        // When k is 2, only volume-based rows get new shares.
        for (RadekB& r : e.radky)
            if (r.metoda != 0 && r.metoda != 5 && s > 0.001) r.zast = zaokr(redukovana(e, r) / s * 100.0);
        // The row that absorbs the remainder is, in order of preference, the largest-share
        // method-5 row, then a method-0 row, then any row. Its stock, count and basal area are
        // then recomputed from its corrected share.
        if (soucet() != 100) {
            RadekB* d = nullptr;
            for (int pass = 0; pass < 3 && d == nullptr; ++pass) {
                int32_t max = -9999999;
                for (RadekB& r : e.radky) {
                    const bool vyhovuje = pass == 0 ? r.metoda == 5 : pass == 1 ? r.metoda == 0 : true;
                    if (vyhovuje && r.zast > max) {
                        max = r.zast;
                        d = &r;
                    }
                }
            }
            if (d) {
                d->zast = d->zast - soucet() + 100;
                d->ha = b1(e, *d);
                d->cel = b2(e, *d);
                d->kmenu = b5(*d);
                d->vz = kzZTabulek(e, *d);
            }
        }
    }
    for (RadekB& r : e.radky) {
        // A blue DR_TV takes precedence over a blue N_ObjemHaTV. Mode 0 derives volume from the
        // percent; mode 1 derives the percent from the volume; mode 2 derives the volume from
        // tv/tvP.
        const int zp = r.modraTV ? 2 : r.modraHa ? 1 : 0;
        auto procento = [&] { return r.ha <= 0 ? 0 : zaokr(static_cast<double>(r.objemHa) / r.ha * 100.0); };
        if (zp == 0) {
            r.objemHa = zaokr(num::mulInt32(r.ha, r.proc) / 100.0);
            // For example, ha 200 and proc 15 give objemHa 30, and with a tvP of 2.5 that gives a
            // tv of 75.
            r.tv = zaokr(r.objemHa * e.tvP);
        } else if (zp == 1) {
            r.proc = procento();
            r.tv = zaokr(r.objemHa * e.tvP);
        } else {
            r.objemHa = e.tvP <= 0.001 ? 0 : zaokr(r.tv / e.tvP);
            r.proc = procento();
        }
    }
    // When the area equals toP to two decimals, every row whose DR_TO is not blue takes its whole
    // stock cel.
    if (mat1::SameToDecimals(2, e.plocha, e.toP))
        for (RadekB& r : e.radky)
            if (!r.modraTO) r.drTo = r.cel;
    // Only rows whose DR_TO is not blue are written. Each is set to toP × cel/plocha, for example
    // 1.5 × 240/3 = 120. An area of zero or below is skipped.
    if (e.toP > 0.004)
        for (RadekB& r : e.radky) {
            const std::string z = mat1::RemoveBlanks(r.zpZadTO);
            if (z != "3" && z != "1" && r.modraTO) continue;
            if (e.plocha <= 0.0) continue;
            const int32_t v = zaokr(e.toP * (r.cel / e.plocha));
            if (v != r.drTo && !r.modraTO) r.drTo = v;
        }
}

// ---- the two sides over one unit ------------------------------------------------------------------------------------

struct RadekStav {
    // RadekStav holds the fields that recomputation writes, in the order of the brace initialiser
    // used during setup.
    int32_t zast, ha, cel, kmenu, proc, objemHa, tv, drTo;
    double vz;
};

struct Svet {
    test::SyntheticUnit unit = test::makeSyntheticUnit();
    TichyNotifikator tichy;
    // scope is declared after tichy, so the notifier is constructed before it and outlives it.
    ScopedNotifier scope{tichy};
    std::vector<std::pair<int32_t, std::vector<RadekStav>>> puvodni;  // per storey: ZAKM, rows
    std::vector<EtazB> plain, plainPuvodni;

    Svet()
    {
        // These three switches are fixed for the whole run, so the comparison and every timed
        // iteration see the same switch state.
        forest::switches().StavDotazuZpusob4 = forest::switches().StavDotazuZpusob5 =
            forest::switches().StavDotazuZpusob6 = 2;
        for (TEtaz* e : unit.etaze) {
            std::vector<RadekStav> radky;
            EtazB b{};
            TPorostniSkupina* s = e->OwnerPorostniSkupina();
            TPorost* p = s->OwnerPorost();
            b.ps = e->ETAZ_PS;
            b.pp = e->ETAZ_PP;
            b.tvP = e->TV_P;
            b.toP = e->TO_P;
            b.plocha = s->GetPlocha();
            b.zakm = e->ZAKM;
            b.vek = e->VEK;
            b.mzz = e->M_Z_ZASOBY;
            // vyb is true only when Vyb_Les is exactly "A".
            b.vyb = p->Vyb_Les == "A";
            for (TElement* x : e->DrevinaMN()->Prvky()) {
                auto* d = as<TDrevina>(x);
                radky.push_back({d->ZAST, d->FDR_ZAS_HA, d->FDR_ZAS_CEL, d->POCET_KMENU, d->N_ProcentoTV,
                                 d->FN_ObjemHaTV, d->FDR_TV, d->FDR_TO, d->VYCETNI_ZAKLADNA});
                RadekB r{};
                r.metoda = static_cast<int>(d->GetZpZadZasT());
                r.modraProc = modra(d, "N_ProcentoTV");
                r.modraHa = modra(d, "N_ObjemHaTV");
                r.modraTV = modra(d, "DR_TV");
                r.modraTO = modra(d, "DR_TO");
                r.kod = d->GetDR_ZKR();
                r.zpZadTO = d->ZpZadTO;
                r.zast = d->ZAST;
                r.tl = d->TLOUSTKA;
                r.vy = d->VYSKA;
                r.zasTab = d->FZAS_TAB_HA;
                r.ha = d->FDR_ZAS_HA;
                r.cel = d->FDR_ZAS_CEL;
                r.kmenu = d->POCET_KMENU;
                r.proc = d->N_ProcentoTV;
                r.objemHa = d->FN_ObjemHaTV;
                r.tv = d->FDR_TV;
                r.drTo = d->FDR_TO;
                r.vz = d->VYCETNI_ZAKLADNA;
                b.radky.push_back(r);
            }
            // Index i of puvodni and of plain follows the order of unit.etaze. The restore and
            // comparison code rely on this.
            puvodni.emplace_back(e->ZAKM, std::move(radky));
            plain.push_back(std::move(b));
        }
        plainPuvodni = plain;
    }

    // The restore walks the elements in setup order and indexes puvodni with j. This relies on
    // each storey's element list keeping its count and order.
    void obnovNase()
    {
        for (std::size_t i = 0; i < unit.etaze.size(); ++i) {
            TEtaz* e = unit.etaze[i];
            e->ZAKM = puvodni[i].first;
            std::size_t j = 0;
            for (TElement* x : e->DrevinaMN()->Prvky()) {
                auto* d = as<TDrevina>(x);
                const RadekStav& r = puvodni[i].second[j++];
                d->ZAST = r.zast;
                d->FDR_ZAS_HA = r.ha;
                d->FDR_ZAS_CEL = r.cel;
                d->POCET_KMENU = r.kmenu;
                d->N_ProcentoTV = r.proc;
                d->FN_ObjemHaTV = r.objemHa;
                d->FDR_TV = r.tv;
                d->FDR_TO = r.drTo;
                d->VYCETNI_ZAKLADNA = r.vz;
            }
        }
    }
    // Restoring the plain side is a full copy-assignment of the vector, done outside the timed
    // region.
    void obnovPlain() { plain = plainPuvodni; }

    void nase()
    {
        for (TEtaz* e : unit.etaze) e->PrepocitejZasoby();
    }
    void holy()
    {
        for (EtazB& e : plain) prepocitejB(e);
    }

    // Both sides from the same start give the same values.
    bool shodne()
    {
        // Both sides are restored before the untimed run, so they start from the same values as
        // every benchmark iteration.
        obnovNase();
        obnovPlain();
        nase();
        holy();
        std::size_t rozdilu = 0;
        for (std::size_t i = 0; i < unit.etaze.size(); ++i) {
            TEtaz* e = unit.etaze[i];
            const EtazB& b = plain[i];
            if (e->ETAZ_PS >= 0.001 && e->ZAKM != b.zakm) ++rozdilu;
            std::size_t j = 0;
            for (TElement* x : e->DrevinaMN()->Prvky()) {
                auto* d = as<TDrevina>(x);
                const RadekB& r = b.radky[j++];
                // Each row adds at most 1, however many of its fields differ. The double vz is
                // compared exactly.
                rozdilu += d->ZAST != r.zast || d->FDR_ZAS_HA != r.ha || d->FDR_ZAS_CEL != r.cel ||
                           d->POCET_KMENU != r.kmenu || d->VYCETNI_ZAKLADNA != r.vz || d->N_ProcentoTV != r.proc ||
                           d->FN_ObjemHaTV != r.objemHa || d->FDR_TV != r.tv || d->FDR_TO != r.drTo;
            }
        }
        std::printf("rows and storeys compared, differences: %zu\n", rozdilu);
        return rozdilu == 0;
    }
};

Svet& svet()
{
    // The function-local static is built on first use, which is the comparison in main, before any
    // benchmark starts.
    static Svet s;
    return s;
}

void BM_StoreyRecompute(benchmark::State& state)
{
    Svet& w = svet();
    for (auto _ : state) {
        // Restoring is paused out of the timing, so only the recomputation is measured.
        state.PauseTiming();
        w.obnovNase();
        state.ResumeTiming();
        w.nase();
    }
    // The storeys counter reports how many storeys each iteration recomputes.
    state.counters["storeys"] = static_cast<double>(w.unit.etaze.size());
}
BENCHMARK(BM_StoreyRecompute)->Unit(benchmark::kMillisecond);

void BM_PlainLoop(benchmark::State& state)
{
    Svet& w = svet();
    for (auto _ : state) {
        state.PauseTiming();
        w.obnovPlain();
        state.ResumeTiming();
        w.holy();
        // DoNotOptimize keeps the plain results from being discarded.
        benchmark::DoNotOptimize(w.plain.data());
    }
}
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The comparison runs before the benchmark pairs. A mismatch forces exit code 1 whatever
    // runPairs returns.
    const bool shoda = svet().shodne();
    const int vysledek = bench::runPairs(argc, argv, {{"BM_StoreyRecompute", "BM_PlainLoop", 4.0}});
    return shoda ? vysledek : 1;
}
