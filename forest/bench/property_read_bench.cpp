// Reading stored properties of stand-tree elements by name against direct member reads followed by the same text
// conversion. A fixed cycle of 40 names in mixed letter case over a species row, a storey, a stand group and a
// non-forest plot (Integer, Double, String and Boolean entries, inherited RId, Plocha0 and JeNactenCely among them).
// Target: by name at most 10x the direct read. Writes by name are shown beside writes of the member.
#include "forest/LesniPrvky.h"
#include "platform/numbers.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <functional>
#include <string>
#include <vector>

using namespace lhp;

namespace {

// Decimal text through to_chars. 16 bytes hold the longest int32_t, "-2147483648", which is 11
// characters.
std::string cislo(int32_t v)
{
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
// The text for the Boolean entries on the direct side.
std::string pravda(bool v) { return v ? "True" : "False"; }

// Four elements with a few fields set to non-default values so that those reads return non-empty
// text. Every other field keeps its constructor value.
struct Prvky {
    TDrevina drevina;
    TEtaz etaz;
    TPorostniSkupina skupina;
    TBezlesi bezlesi;
    Prvky()
    {
        drevina.ZAST = 40;
        drevina.TLOUSTKA = 32;
        drevina.VYSKA = 27;
        drevina.VYCETNI_ZAKLADNA = 12.5;
        drevina.VYB_STR = "12";
        drevina.RId = 77;
        etaz.VEK = 60;
        etaz.ZAKM = 9;
        etaz.ETAZ_PS = 1.25;
        etaz.HOSP_TV = "V";
        etaz.ETAZ_PSMenit = true;
        skupina.Plocha0 = 2.5;
        skupina.PSK_TEXT = "text";
        skupina.CIL_HS = 45;
        bezlesi.BZL_VYUZ = "L";
        bezlesi.KVAL_P_BZL = 3;
    }
};

// One entry of the cycle: the element and spelling for the by-name read, and a closure doing the
// matching member read and text conversion.
struct Polozka {
    TElement* element;
    std::string name;
    std::function<std::string()> direct;
};

// 40 entries, 10 per element. The closures capture by reference, so the entries are usable only
// while p lives; each benchmark keeps p on its stack for its whole loop. The names' letter case
// differs from the member names.
std::vector<Polozka> cyklus(Prvky& p)
{
    TDrevina& d = p.drevina;
    TEtaz& e = p.etaz;
    TPorostniSkupina& s = p.skupina;
    TBezlesi& b = p.bezlesi;
    return {
        {&d, "ZAST", [&] { return cislo(d.ZAST); }},
        {&d, "tloustka", [&] { return cislo(d.TLOUSTKA); }},
        {&d, "Vyska", [&] { return cislo(d.VYSKA); }},
        {&d, "vycetni_zakladna", [&] { return num::formatFloat(d.VYCETNI_ZAKLADNA); }},
        {&d, "VYB_STR", [&] { return d.VYB_STR; }},
        {&d, "rid", [&] { return cislo(d.RId); }},
        {&d, "JeNactenCely", [&] { return pravda(d.JeNactenCely); }},
        {&d, "jedinaprotv_p", [&] { return pravda(d.JedinaProTV_P); }},
        {&d, "PROC_SOUS", [&] { return cislo(d.PROC_SOUS); }},
        {&d, "Dr_Kval", [&] { return d.DR_KVAL; }},
        {&e, "VEK", [&] { return cislo(e.VEK); }},
        {&e, "zakm", [&] { return cislo(e.ZAKM); }},
        {&e, "Etaz_PS", [&] { return num::formatFloat(e.ETAZ_PS); }},
        {&e, "hosp_tv", [&] { return e.HOSP_TV; }},
        {&e, "ETAZ_PSMenit", [&] { return pravda(e.ETAZ_PSMenit); }},
        {&e, "Rid", [&] { return cislo(e.RId); }},
        {&e, "hs", [&] { return cislo(e.HS); }},
        {&e, "PODIL_ET", [&] { return cislo(e.PODIL_ET); }},
        {&e, "tv_p", [&] { return num::formatFloat(e.TV_P); }},
        {&e, "JENACTENCELY", [&] { return pravda(e.JeNactenCely); }},
        {&s, "Plocha0", [&] { return num::formatFloat(s.Plocha0); }},
        {&s, "psk_text", [&] { return s.PSK_TEXT; }},
        {&s, "CIL_HS", [&] { return cislo(s.CIL_HS); }},
        {&s, "rId", [&] { return cislo(s.RId); }},
        {&s, "vymera", [&] { return num::formatFloat(s.Vymera); }},
        {&s, "KVAL_P", [&] { return cislo(s.KVAL_P); }},
        {&s, "PouzivatPlochuJakoVymeru", [&] { return pravda(s.PouzivatPlochuJakoVymeru); }},
        {&s, "lt", [&] { return s.LT; }},
        {&s, "Face", [&] { return s.Face; }},
        {&s, "jenactencely", [&] { return pravda(s.JeNactenCely); }},
        {&b, "BZL_VYUZ", [&] { return b.BZL_VYUZ; }},
        {&b, "kval_p_bzl", [&] { return cislo(b.KVAL_P_BZL); }},
        {&b, "Plocha0", [&] { return num::formatFloat(b.Plocha0); }},
        {&b, "RID", [&] { return cislo(b.RId); }},
        {&b, "bzl", [&] { return cislo(b.BZL); }},
        {&b, "INV_CIS", [&] { return b.INV_CIS; }},
        {&b, "JeNactenCely", [&] { return pravda(b.JeNactenCely); }},
        {&b, "lvs_bzl", [&] { return cislo(b.LVS_BZL); }},
        {&b, "VYUZITI", [&] { return b.VYUZITI; }},
        {&b, "Vazba", [&] { return cislo(b.Vazba); }},
    };
}

// 1,000,000 reads over 40 entries means each entry is read 25,000 times per iteration.
constexpr int kReads = 1'000'000;

void BM_ReadByName(benchmark::State& state)
{
    Prvky p;
    const auto items = cyklus(p);
    for (auto _ : state) {
        std::size_t total = 0;
        for (int i = 0; i < kReads; ++i) {
            // Both read benchmarks walk the same index sequence, so they touch the same entries in
            // the same order.
            const Polozka& it = items[static_cast<std::size_t>(i) % items.size()];
            total += it.element->GetPropertyValue(it.name).size();
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_ReadByName)->Unit(benchmark::kMillisecond);

void BM_ReadDirect(benchmark::State& state)
{
    Prvky p;
    const auto items = cyklus(p);
    for (auto _ : state) {
        std::size_t total = 0;
        for (int i = 0; i < kReads; ++i) {
            const Polozka& it = items[static_cast<std::size_t>(i) % items.size()];
            // The direct read also goes through std::function, so the peer pays an indirect call
            // too.
            total += it.direct().size();
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_ReadDirect)->Unit(benchmark::kMillisecond);

void BM_WriteByName(benchmark::State& state)
{
    Prvky p;
    for (auto _ : state) {
        // The value alternates between "40" and "41" with i's parity, so consecutive writes always
        // store a different number.
        for (int i = 0; i < kReads; ++i) p.drevina.SetPropertyValue("zast", (i & 1) ? "40" : "41");
        benchmark::DoNotOptimize(p.drevina.ZAST);
    }
}
BENCHMARK(BM_WriteByName)->Unit(benchmark::kMillisecond);

// The peer parses the same texts with from_chars and stores them in the member.
void BM_WriteDirect(benchmark::State& state)
{
    Prvky p;
    for (auto _ : state) {
        for (int i = 0; i < kReads; ++i) {
            int32_t v = 0;
            const std::string text = (i & 1) ? "40" : "41";
            std::from_chars(text.data(), text.data() + text.size(), v);
            p.drevina.ZAST = v;
            // Forces each store to be treated as observable, so the compiler cannot collapse the
            // loop into its final value.
            benchmark::ClobberMemory();
        }
        benchmark::DoNotOptimize(p.drevina.ZAST);
    }
}
BENCHMARK(BM_WriteDirect)->Unit(benchmark::kMillisecond);

} // namespace
