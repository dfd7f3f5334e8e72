#pragma once
// A loaded unit with compartment 5 built through the stand tree, a P0110.DBF remembered in kel.ini and the fill
// rules beside the program: sub-compartments a and b; stand 1 of a with groups "1a" (a storey with a species) and
// "2b" (noted "xyz take::3; abc"), non-forest plot 101; stand 1 of b with group "1". Current: a, 1, "1a".
#include "../element_dump.h"
#include "area_table.h"
#include "datasources_unit/LesniCelek.h"
#include "forest/LesniPrvky.h"
#include "testsupport/temp_dir.h"
#include "unit_fixture.h"

#include <string>
#include <vector>

namespace lhp::test {

// The rules a planner keeps for the area table: groups and plots found by their designation, mapped areas summed,
// owner numbers collected.
inline const char* const kPravidlaP0110 =
    "[PolozkyVyberu_P0110_skupina]\r\n"
    "ODDELENI=ODD\r\nDILEC=DIL\r\nPOROST=POR\r\nPOROSTNISKUPINA=PSK\r\nBEZLESI=BZL\r\nJINYPOZEMEK=JP\r\n"
    "[podminkypolozekVyberu_P0110_skupina]\r\n"
    "ODD=ODDELENI\r\nDIL=DILEC\r\nPOR=POROST\r\nPSK=SKUPINA\r\nBZL=SKUPINA\r\nJP=SKUPINA\r\n"
    "[plnenePolozkyVObjektech_P0110_skupina]\r\n"
    "POROSTNISKUPINA=PSK_V\r\nPOROSTNISKUPINA=PridejCislo_TEL\r\nBEZLESI=BZL_P\r\nJINYPOZEMEK=JP_P\r\n"
    "[naplneniPolozek_P0110_skupina]\r\n"
    "PSK_V=SUM:PLOCHA\r\nPridejCislo_TEL=SUM:CISLO\r\nBZL_P=SUM:PLOCHA\r\nJP_P=SUM:PLOCHA\r\n";

struct GisFixture {
    UnitFixture fx{false};
    std::unique_ptr<datasources::TLesniCelek, UnitDeleter> unit = fx.unit();
    TOddeleni* odd = nullptr;
    TPorostniSkupina *g1a = nullptr, *g2b = nullptr, *gb1 = nullptr;
    TBezlesi* bzl = nullptr;
    std::filesystem::path table = fx.dir.path() / "gis" / "P0110.DBF";

    explicit GisFixture(const std::vector<PlochaP0110>& rows, const SloupceP0110& columns = {},
                        const std::string& rules = kPravidlaP0110)
    {
        zapisP0110(table, rows, columns);
        fx.writeKel("[DATABASE]\r\nMEVRA=" + paths::fromNative(table) + "\r\n");
        fx.dir.writeFile("lhp/P0110NAC.INI", rules);
        TLHC& lhc = *unit->GetLHC();
        lhc.OddeleniMN()->NovyPrvekVzdy("5");
        odd = as<TOddeleni>(lhc.OddeleniMN()->AktualniPrvek());
        odd->SetODD(5);
        const auto dilec = [&](const char* dil) {
            odd->DilecMN()->NovyPrvekVzdy(dil);
            auto* d = as<TDilec>(odd->DilecMN()->AktualniPrvek());
            d->SetDIL(dil);
            d->PorostMN()->NovyPrvekVzdy("1");
            auto* p = as<TPorost>(d->PorostMN()->AktualniPrvek());
            p->SetPOR("1");
            return p;
        };
        const auto skupina = [](TPorost* p, const char* psk) {
            p->PorostniSkupinaMN()->NovyPrvekVzdy(psk);
            auto* g = as<TPorostniSkupina>(p->PorostniSkupinaMN()->AktualniPrvek());
            g->SetPSK(psk);
            return g;
        };
        TPorost* pb = dilec("b");
        gb1 = skupina(pb, "1");
        TPorost* pa = dilec("a");
        g2b = skupina(pa, "2b");
        g2b->PSK_TEXT = "xyz take::3; abc";
        g1a = skupina(pa, "1a");
        g1a->EtazMN()->NovyPrvekVzdy("1");
        auto* e = as<TEtaz>(g1a->EtazMN()->AktualniPrvek());
        e->SetETAZ("1");
        e->DrevinaMN()->NovyPrvekVzdy("SM");
        // The working flags as every import sets them on an unmarked storey, so an import that stops changes nothing.
        e->ETAZ_PSMenit = e->PRO_PMenit = e->TV_PMenit = e->TO_PMenit = e->PlochaZalesneniMenit = true;
        pa->BezlesiMN()->NovyPrvekVzdy("101");
        bzl = as<TBezlesi>(pa->BezlesiMN()->AktualniPrvek());
        bzl->BZL = 101;
        // Current as a loaded compartment has them: by the elements themselves, whose keys the setters formed.
        pa->PorostniSkupinaMN()->SetAktualniPrvek(g1a);
        odd->ZrusBylEditovanRekurz();
    }

    std::vector<std::string> strom() const { return dumpOf(odd, false); }
    std::string bytes() const { return TempDir::readFile(table) + TempDir::readFile(fx.root / "P0110NAC.INI"); }
};

} // namespace lhp::test
