// Loading and saving by data-source kind: one table of strategies, one entry per kind. A kind whose reader is not
// built raises the not-yet error from the operations that need it, before anything changes; the entry is
// replaced when its reader comes.
#include "datasources_unit/LesniCelek.h"
#include "datasources_unit/ServeroveZdroje.h"

#include "codelists/mat1.h"
#include "codelists_model/Ciselnik.h"
#include "codelists_model/Table.h"
#include "datasources/DtbLes.h"
#include "datasources/HlaseniNacteni.h"
#include "datasources/Dtbles98.h"
#include "datasources/LhcHeader.h"
#include "datasources/Ovr.h"
#include "datasources/Ovr98.h"
#include "forest/LesniPrvky.h"
#include "forest_base/Vlastnosti.h"
#include "platform/cz.h"
#include "platform/notifier.h"
#include "platform/pump.h"
#include "tables/cursor.h"
#include "unit_seams.h"

#include <string>
#include <vector>

namespace lhp::datasources {

using namespace lhp::literals;

namespace {

struct DruhStrategie {
    bool zatimNeni;                                   // the kind's reader is not built: its first load raises
    void (*nactiCelek)(TLesniCelek&);                 // nullptr: loads nothing
    TOddeleni* (*nactiOddeleni)(TLesniCelek&, int32_t); // nullptr: none
    void (*nactiHlavicku)(TLesniCelek&);              // nullptr: nothing
    void (*sestavSeznam)(TLesniCelek&, TStringList&); // nullptr: an empty list
    bool (*ulozOddeleni)(TLesniCelek&, TOddeleni&);   // nullptr: false, nothing written
    bool (*smazOddeleni)(TLesniCelek&, TOddeleni&);   // nullptr: false, nothing deleted
};

// ---- kinds whose readers are not built ----

template <int Kind> void zatimNeniCelek(TLesniCelek&)
{
    throw EDruhZdrojeZatimNeni(Kind);
}
template <int Kind> TOddeleni* zatimNeniOddeleni(TLesniCelek&, int32_t)
{
    throw EDruhZdrojeZatimNeni(Kind);
}
template <int Kind> void zatimNeniSeznam(TLesniCelek&, TStringList&)
{
    throw EDruhZdrojeZatimNeni(Kind);
}

// Text records: the header names its source and clears the editions; the rest comes with the reader.
void nactiHlavickuLHP160(TLesniCelek& unit)
{
    unit.JakBylNacten = "LHP160";
    TLHC& lhc = *unit.GetLHC();
    lhc.VerzeProPark1 = false;
    lhc.VerzeProSLPSedlin = false;
    lhc.VerzeProDubrin = false;
    lhc.VerzeProTarbin = false;
}

void nactiCelekLHP160(TLesniCelek& unit)
{
    nactiHlavickuLHP160(unit);
    unit.NactiCelekLHP160();
}

TOddeleni* nactiOddeleniLHP160(TLesniCelek& unit, int32_t number)
{
    return unit.NactiOddeleniLHP160(number);
}

// The list is filled by the index of the first load; a refresh keeps what the index holds.
void sestavSeznamLHP160(TLesniCelek& unit, TStringList& list)
{
    if (const TStringList* index = unit.IndexLHP160()) {
        for (const std::string& line : index->Lines) {
            pridejDoSeznamuOddeleni(list, line.substr(0, line.find('=')));
        }
    }
}

// ---- the server databases, through the installed provider ----

void nactiCelekLHP(TLesniCelek& unit)
{
    serveroveZdroje()->nactiCelekLHP(unit);
}

TOddeleni* nactiOddeleniLHP(TLesniCelek& unit, int32_t number)
{
    // before the first load there is no list form to read through
    return unit.MaFU_DTB_LES() ? serveroveZdroje()->nactiOddeleniLHP(unit, number) : nullptr;
}

void sestavSeznamLHP(TLesniCelek& unit, TStringList& list)
{
    if (unit.MaFU_DTB_LES()) {
        serveroveZdroje()->sestavSeznamLHP(unit, list);
    }
}

void nactiCelekZUR(TLesniCelek& unit)
{
    serveroveZdroje()->nactiCelekZUR(unit);
}

TOddeleni* nactiOddeleniZUR(TLesniCelek& unit, int32_t number)
{
    return unit.MaFOraZUR() ? serveroveZdroje()->nactiOddeleniZUR(unit, number) : nullptr;
}

void sestavSeznamZUR(TLesniCelek& unit, TStringList& list)
{
    if (unit.MaFOraZUR()) {
        serveroveZdroje()->sestavSeznamZUR(unit, list);
    }
}

constexpr DruhStrategie kOracleLHP{false, nactiCelekLHP, nactiOddeleniLHP, nullptr, sestavSeznamLHP, nullptr,
                                   nullptr};
constexpr DruhStrategie kOracleZUR{false, nactiCelekZUR, nactiOddeleniZUR, nullptr, sestavSeznamZUR, nullptr,
                                   nullptr};

// ---- the exchange standard ----

void nactiCelek97(TLesniCelek& unit)
{
    unit.NactiCelekStandard97();
}

void nactiCelek98Standard(TLesniCelek& unit)
{
    unit.NactiCelekStandard98();
}

TOddeleni* nactiOddeleni97(TLesniCelek& unit, int32_t number)
{
    return unit.NactiOddeleniStandard97(number);
}

TOddeleni* nactiOddeleni98Standard(TLesniCelek& unit, int32_t number)
{
    return unit.NactiOddeleniStandard98(number);
}

// The list is the union of the offset lists; a refresh keeps it.
void sestavSeznamStandardu(TLesniCelek& unit, TStringList& list)
{
    for (int f = 0; f < 3; ++f) {
        if (const TStringList* offsets = unit.OffsetyStandardu(f)) {
            for (const std::string& line : offsets->Lines) {
                pridejDoSeznamuOddeleni(list, line.substr(0, line.find('=')));
            }
        }
    }
}

// ---- the older Paradox layout: read only ----

void nactiHlavickuPim97(TLesniCelek& unit)
{
    unit.JakBylNacten = "Pim97-Paradox";
    TOvr& module = unit.Ovr();
    TLHC& lhc = *unit.GetLHC();
    NactiHlavickuLHC_db(lhc, module);
    NastavCiselnikyZOvr(codelists::EnsureManager(unit), module);
    unit.AdresarStandardu = unit.GetZdrojNazev();
    lhc.VerzeProPark1 = false;
    lhc.VerzeProSLPSedlin = false;
    lhc.VerzeProDubrin = false;
    lhc.VerzeProTarbin = false;
}

void nactiCelekPim97(TLesniCelek& unit)
{
    nactiHlavickuPim97(unit);
    TOvr& module = unit.Ovr();
    tables::Cursor& oddeleni = module["TB_ODD"].cursor();
    // An empty compartment table has no row to read a compartment from.
    if (oddeleni.isEmpty()) {
        return;
    }
    oddeleni.first();
    TOddeleni* odd = NactiOddeleni_db(module, unit.StatusTarget);
    oddeleni.next();
    messagePump().processPending();
    if (odd) {
        unit.GetLHC()->OddeleniMN()->NextElement(odd);
    }
}

TOddeleni* nactiOddeleniPim97(TLesniCelek& unit, int32_t number)
{
    return NajdiANactiOddeleni_db(std::to_string(number), unit.Ovr());
}

// A cursor of its own over the module's compartment rows, so the module's tables keep their positions.
void sestavSeznamZTabulky(const codelists::TTable& table, std::string_view caption, TStringList& list)
{
    tables::Cursor rows(table.cursor().session());
    rows.setDatabaseName(table.GetDatabaseName());
    rows.setTableName(table.GetTableName());
    rows.setReadOnly(true);
    rows.open();
    auto progress = notifier().openProgress(caption, rows.recordCount());
    int count = 0;
    for (rows.first(); !rows.eof(); rows.next()) {
        pridejDoSeznamuOddeleni(list, cisloOddeleniVSeznamu(rows.fieldByName("ODD").asString()));
        if (++count % 10 == 0) {
            progress->setProgress(count);
        }
    }
}

void sestavSeznamPim97(TLesniCelek& unit, TStringList& list)
{
    sestavSeznamZTabulky(unit.Ovr()["TB_ODD"], "Načítám  seznam oddělení z pimu97"_cz, list);
}

// ---- the current Paradox layout ----

void nactiHlavicku98(TLesniCelek& unit)
{
    unit.JakBylNacten = "Pim98-Paradox";
    TOvr98& module = unit.Ovr98();
    TLHC& lhc = *unit.GetLHC();
    NactiLHC_DB98(lhc, module);
    PripojCiselnik_DB98(codelists::EnsureManager(unit), module);
    lhc.VerzeProPark1 = module.VerzeProZeverirAvar;
    lhc.VerzeProSLPSedlin = module.VerzeProSLPSedlin;
    lhc.VerzeProDubrin = module.VerzeProDUBRIN;
    lhc.VerzeProTarbin = module.VerzeProTarbinPark;
    lhc.ZpusobVyplneniPovinnehoMZD = module.ZpusobVyplneniPovinnehoMZD;
    unit.AdresarStandardu = unit.GetZdrojNazev();
}

void nactiCelek98(TLesniCelek& unit)
{
    nactiHlavicku98(unit);
    TOvr98& module = unit.Ovr98();
    tables::Cursor& oddeleni = module["TB_ODD"].cursor();
    // An empty compartment table has no row to read a compartment from.
    if (oddeleni.isEmpty()) {
        return;
    }
    oddeleni.first();
    TOddeleni* odd = NactiOddeleniCele_DB98(module, unit.BezBarev);
    messagePump().processPending();
    if (odd) {
        mat1::ShowStatusText(std::to_string(odd->ODD), unit.StatusTarget);
        unit.GetLHC()->OddeleniMN()->NextElement(odd);
    }
}

TOddeleni* nactiOddeleni98(TLesniCelek& unit, int32_t number)
{
    return NactiOddeleni_DB98(std::to_string(number), unit.Ovr98(), unit.BezBarev);
}

void sestavSeznam98(TLesniCelek& unit, TStringList& list)
{
    sestavSeznamZTabulky(unit.Ovr98()["TB_ODD"], "Načítám  seznam oddělení z pimu98"_cz, list);
}

bool ulozOddeleni98(TLesniCelek& unit, TOddeleni& compartment)
{
    if (compartment.isUntouchedPlaceholder()) {
        return true;
    }
    return seams::ulozOddeleniDavkou(compartment, unit.Ovr98(), unit.BezBarev, unit.StatusTarget);
}

bool smazOddeleni98(TLesniCelek& unit, TOddeleni& compartment)
{
    return unit.Ovr98().SmazOddeleni(RowKey{compartment.RId, compartment.Vazba, compartment.Puvodni_oznaceni});
}

constexpr DruhStrategie kZadna{false, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

constexpr DruhStrategie kStrategie[10] = {
    // 0: text records
    {false, nactiCelekLHP160, nactiOddeleniLHP160, nactiHlavickuLHP160, sestavSeznamLHP160, nullptr, nullptr},
    // 1: the older Paradox layout
    {false, nactiCelekPim97, nactiOddeleniPim97, nactiHlavickuPim97, sestavSeznamPim97, nullptr, nullptr},
    // 2: the current Paradox layout
    {false, nactiCelek98, nactiOddeleni98, nactiHlavicku98, sestavSeznam98, ulozOddeleni98, smazOddeleni98},
    // 3: exchange standard IS 97
    {false, nactiCelek97, nactiOddeleni97, nactiCelek97, sestavSeznamStandardu, nullptr, nullptr},
    // 4: exchange standard IS 98
    {false, nactiCelek98Standard, nactiOddeleni98Standard, nactiCelek98Standard, sestavSeznamStandardu, nullptr,
     nullptr},
    // 5: the LHP Oracle database
    {true, zatimNeniCelek<5>, zatimNeniOddeleni<5>, nullptr, zatimNeniSeznam<5>, nullptr, nullptr},
    // 6: no source
    kZadna,
    // 7: undetermined
    kZadna,
    // 8: exchange standard 2000
    {false, nactiCelek98Standard, nactiOddeleni98Standard, nactiCelek98Standard, sestavSeznamStandardu, nullptr,
     nullptr},
    // 9: the ZUR Oracle database
    {true, zatimNeniCelek<9>, zatimNeniOddeleni<9>, nullptr, zatimNeniSeznam<9>, nullptr, nullptr},
};

// The server kinds have their readers while a provider is installed.
const DruhStrategie& strategieDruhu(int kind)
{
    if (serveroveZdroje()) {
        if (kind == druh_zdroje::OracleLHP) {
            return kOracleLHP;
        }
        if (kind == druh_zdroje::OracleZUR) {
            return kOracleZUR;
        }
    }
    return kind < 10 ? kStrategie[kind] : kZadna;
}

const DruhStrategie& strategie(const TLesniCelek& unit)
{
    return strategieDruhu(unit.VlastniDruhZdroje() & 0x7F);
}

// The readers of the kinds the program only reads keep no row keys, so what they make would count as new (and a
// compartment nobody touched as changed). What they read is marked as read: its own designation stands as the
// original one, and nothing of the load counts as an edit.
void oznacJakoNactene(TEntity& entity, const TLesniMnozina* set)
{
    if (entity.Is<TVlastnostiMN>()) return;
    if (auto* e = as<TObecnyLesniPrvek>(&entity); e && e->BylNoveVytvoren()) {
        std::string key = e->GetName();
        if (set && !set->PredponaName.empty() && key.starts_with(set->PredponaName + " "))
            key.erase(0, set->PredponaName.size() + 1);
        e->Puvodni_oznaceni = key;
    }
    if (const auto* items = entity.Items())
        for (TElement* child : std::vector<TElement*>(*items))
            if (auto* c = as<TEntity>(child)) oznacJakoNactene(*c, as<TLesniMnozina>(&entity));
}

void oznacNacteneOddeleni(const TLesniCelek& unit, TOddeleni* odd)
{
    if (!odd || (unit.VlastniDruhZdroje() & 0x7F) == druh_zdroje::Paradox98) return;
    oznacJakoNactene(*odd, nullptr);
    odd->ZrusBylEditovanRekurz();
}

} // namespace

void TLesniCelek::OverDruhZdroje()
{
    const int kind = VlastniDruhZdroje() & 0x7F;
    if (kind < 10 && strategieDruhu(kind).zatimNeni) {
        throw EDruhZdrojeZatimNeni(kind);
    }
}

TOddeleni* TLesniCelek::NactiOddeleni(int32_t number)
{
    const DruhStrategie& s = strategie(*this);
    const SouhrnHlaseniNacteni jednoNacteni;
    TOddeleni* odd = s.nactiOddeleni ? s.nactiOddeleni(*this, number) : nullptr;
    oznacNacteneOddeleni(*this, odd);
    return odd;
}

TOddeleni* TLesniCelek::PrepniOddeleni(int32_t number)
{
    TOddeleni* odd = NactiOddeleni(number);
    if (odd) {
        GetLHC()->OddeleniMN()->NextElement(odd);
    }
    return odd;
}

void TLesniCelek::NactiCelek()
{
    const DruhStrategie& s = strategie(*this);
    const SouhrnHlaseniNacteni jednoNacteni;
    if (s.nactiCelek) {
        s.nactiCelek(*this);
        oznacNacteneOddeleni(*this, GetLHC()->OddeleniKdyzJe());
    }
    GetLHC()->OddeleniVzdy();
}

void TLesniCelek::NactiHlavickuLHC()
{
    const DruhStrategie& s = strategie(*this);
    if (s.nactiHlavicku) {
        s.nactiHlavicku(*this);
    }
}

void TLesniCelek::UlozHlavickuLHC()
{
    if (VlastniDruhZdroje() == druh_zdroje::Paradox98) {
        UlozLHC_DB98(*GetLHC(), Ovr98());
    }
}

bool TLesniCelek::UlozOddeleni(TOddeleni& compartment)
{
    const DruhStrategie& s = strategie(*this);
    return s.ulozOddeleni ? s.ulozOddeleni(*this, compartment) : false;
}

bool TLesniCelek::PrecislujOddeleni(TOddeleni& compartment, int32_t number)
{
    // Only the current Paradox layout writes; the others answer as their save does.
    if ((VlastniDruhZdroje() & 0x7F) != druh_zdroje::Paradox98) return false;
    return PrecislujOddeleniDavkou(compartment, number, Ovr98());
}

bool TLesniCelek::SmazOddeleni(TOddeleni& compartment)
{
    const DruhStrategie& s = strategie(*this);
    return s.smazOddeleni ? s.smazOddeleni(*this, compartment) : false;
}

TStringList& TLesniCelek::SeznamOddeleni()
{
    if (!seznamOddeleni_) {
        auto list = std::make_unique<TStringList>();
        const DruhStrategie& s = strategie(*this);
        if (s.sestavSeznam) {
            s.sestavSeznam(*this, *list);
        }
        seznamOddeleni_ = std::move(list);
    }
    return *seznamOddeleni_;
}

void TLesniCelek::ObnovSeznamOddeleni()
{
    seznamOddeleni_.reset();
    SeznamOddeleni();
}

} // namespace lhp::datasources
