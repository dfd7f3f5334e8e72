// Building the stand tree of one compartment from the older text records, and the unit's header from the first
// record. A stand is a run of records of one owner; a group and its storey are a run of one stand-group
// designation; a record is one species, or, in a storey of age 0, one afforestation and tending line.
#include "datasources_text/UnivStareLHP.h"

#include "codelists/mat1.h"
#include "codelists_model/Context.h"
#include "datasources/HlaseniNacteni.h"
#include "forest/LesniPrvky.h"
#include "framework/U_props.h"
#include "framework/U_string.h"
#include "framework/reflect.h"
#include "platform/clock.h"
#include "platform/cz.h"
#include "platform/dates.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "tables/cursor.h"

#include <stdexcept>

namespace lhp::datasources {

using namespace lhp::literals;

namespace {

// Inside a load the reports about single rows are gathered, as every reader's are.
void zprava(const std::string& text) { hlasPriNacteni(text); }

// Joins the lead and the designation into one status text and shows it on the given target.
void status(mat1::StatusTarget* target, std::string_view lead, const std::string& what)
{
    mat1::ShowStatusText(std::string(lead) + what, target);
}

// Finds a published property by name through the class info. A name the class lacks throws
// logic_error; the walk's try blocks catch it, so the rest of that block's assignments are skipped
// and one row report is made.
const PropInfo& vlastnost(const TPersistent& e, std::string_view name)
{
    const ClassInfo& cls = e.classInfo();
    const int i = cls.indexOfProp(name);
    if (i < 0) throw std::logic_error(std::string(cls.name()) + " has no property " + std::string(name));
    return *cls.prop(i);
}

// Through the published property, as an assignment in the walk means it: its setter where it has one.
void nastav(TPersistent& e, std::string_view name, const std::string& value)
{
    const PropInfo& info = vlastnost(e, name);
    PropValue v;
    // The value slot follows the property's kind. Only a text property takes a string; anything
    // else throws before writing.
    v.slot = slotForKind(info.kind);
    if (v.slot != ValueSlot::string) throw std::logic_error(std::string(name) + " is not a text");
    v.string = value;
    info.write(info, e, v);
}

// A double goes to a floating property unchanged and to an ordinal one through num::roundHalfEven;
// a text property throws.
void nastav(TPersistent& e, std::string_view name, double value)
{
    const PropInfo& info = vlastnost(e, name);
    PropValue v;
    v.slot = slotForKind(info.kind);
    if (v.slot == ValueSlot::floating) {
        v.floating = value;
    } else if (v.slot == ValueSlot::ordinal) {
        v.ordinal = num::roundHalfEven(value);
    } else {
        throw std::logic_error(std::string(name) + " is not a number");
    }
    info.write(info, e, v);
}

// An integer may also fill a floating property, so counts and codes can be written whichever
// numeric kind the property has.
void nastav(TPersistent& e, std::string_view name, int32_t value)
{
    const PropInfo& info = vlastnost(e, name);
    PropValue v;
    v.slot = slotForKind(info.kind);
    if (v.slot == ValueSlot::ordinal) {
        v.ordinal = value;
    } else if (v.slot == ValueSlot::floating) {
        v.floating = value;
    } else {
        throw std::logic_error(std::string(name) + " is not a number");
    }
    info.write(info, e, v);
}

// Reads the property back as a double: the floating value when the read filled that slot, the
// ordinal otherwise. The walk uses it to add to running totals on the storey.
double cislo(TPersistent& e, std::string_view name)
{
    const PropInfo& info = vlastnost(e, name);
    PropValue v;
    info.read(info, e, v);
    return v.slot == ValueSlot::floating ? v.floating : static_cast<double>(v.ordinal);
}

// Joins two numbers as decimal text: N(10) modulo 100, then N(31) times 100, widened to 64 bits
// before multiplying. For N(10)=312 and N(31)=5 the code is "12" + "500" = "12500". The stand loop
// compares this code for each record.
std::string kodMajitele(const TUnivStareLHP& r)
{
    return std::to_string(r.N(10) % 100) + std::to_string(static_cast<int64_t>(r.N(31)) * 100);
}

// Group designations are compared after normalising and dropping blanks, so spacing alone never
// splits a group.
std::string skupinaBezMezer(std::string_view psk)
{
    return mat1::RemoveBlanks(mat1::NormalizeEtazNoZero(psk));
}

// The position of the walk: the compartment being built and the elements current below it.
struct Chuze {
    TUnivStareLHP& r;
    TOddeleni& odd;
    mat1::StatusTarget* st;

    // Each predicate adds one condition to the one before: the record is in the compartment by its
    // N(7), then in the current sub-compartment by D(8), then in the group by its blank-free
    // designation. Every loop built on them ends only because each step advances r.
    bool vOddeleni() const { return !r.Eof() && r.N(7) == odd.ODD; }
    TDilec* dilec() const { return odd.Dilec(); }
    bool vDilci() const { return vOddeleni() && dilec() && dilec()->DIL == r.D(8); }
    bool vSkupine(TPorostniSkupina& g) const { return vDilci() && skupinaBezMezer(r.D(16)) == skupinaBezMezer(g.PSK); }

    void dilec_();
    void porost();
    void etazSkupina(TPorost& p);
    void drevinaZalesneni(TPorostniSkupina& g, TEtaz& e);
    void zalesneni(TEtaz& e);
    void poskozeni(TDrevina& s);
    void pestovani(TEtaz& e);
};

// Adds the sub-compartment keyed by D(8) and reads stands while records stay in it. An exception
// from a stand ends this sub-compartment with one report; the compartment loop then carries on
// from the record reached.
void Chuze::dilec_()
{
    const std::string dil = r.D(8);
    odd.DilecMN()->NovyPrvek(dil);
    if (!odd.DilecMN()->AktualniPrvek()) {
        zprava(std::string("nelze přidat stejný dílec"_cz));
        // The records of a sub-compartment that comes again are passed over as one run.
        while (vOddeleni() && r.D(8) == dil) r.Next();
        return;
    }
    dilec()->SetDIL(dil);
    try {
        while (vDilci()) porost();
    } catch (const std::exception&) {
        zprava(" Bacha Bacha");
    }
}

// Creates a stand under the first free key, fills it from the current record, then reads groups
// into it. Records keep going to it while owner code and owner kind match. When the next record's
// owner differs, an existing stand of this sub-compartment with that owner becomes current. If
// none has it, the loop ends and the sub-compartment loop creates a new stand.
void Chuze::porost()
{
    TDilec& d = *dilec();
    TPorost* p = nullptr;
    try {
        const std::string key = d.PorostMN()->PrvniVolnePOR();
        d.PorostMN()->NovyPrvekVzdy(key);
        p = d.Porost();
        if (!p) throw std::runtime_error("stand");
        p->SetPOR(key);
    } catch (const std::exception&) {
        zprava(" bacha tvorba dilec NactiPorost_LHP");
        if (!d.Porost()) zprava(" bacha porost je nil");
        // Nothing to hang this run on: its records are passed over, so the sub-compartment loop moves on.
        r.Next();
        return;
    }
    try {
        status(st, "Z lhp načítám porost   "_cz, p->GetCeleOznaceni());
        p->SetPAS_OHR(r.D(14));
        p->KATEG_ST = r.D(9);
        // The hundreds and above of N(10) give the owner kind, and its last two digits start the
        // owner code: N(10)=312 gives kind 3.
        p->DRUH_UZIV_ST = r.N(10) / 100;
        p->TER_SK_POR_ST = r.D(13);
        p->DRUH_POZ = "10";
        p->SDR_POR = "N";
        p->MAJ_DRUH = r.N(10) / 100;
        p->MAJ_KOD = kodMajitele(r);
        TOrg_UrovenMN* levels = p->Org_UrovenMN();
        // The first level is added only to an empty list and the second only while fewer than two
        // exist, from D(6) and D(64) with numbers N(6) and N(64).
        if (levels->PocetPrvku() == 0) {
            levels->NovyPrvek(r.D(6));
            as<TOrg_Uroven>(levels->Prvky().at(0))->ORG_UROVEN = r.N(6);
        }
        if (levels->PocetPrvku() < 2) {
            levels->NovyPrvek(r.D(64));
            // A level list that refuses the second level leaves nothing to write into.
            if (levels->PocetPrvku() >= 2) as<TOrg_Uroven>(levels->Prvky().at(1))->ORG_UROVEN = r.N(64);
        }
        p->Kategorie1MN()->NovyPrvek(r.D(9));
        auto* kategorie = as<TKategorie1>(p->Kategorie1MN()->AktualniPrvek());
        if (!kategorie) throw std::runtime_error("category");
        kategorie->KATEGORIE = r.D(9);
        if (r.MaPopis()) {
            try {
                // Entry i gives the label for description text i; an empty entry becomes 22
                // blanks. Texts 2 to 9 thus give eight lines, each led by a label or by padding.
                static constexpr std::string_view kPredpony[10] = {
                    "", "", "Popis porostu: "_cz, "", "", "Zdravotní stav: "_cz, "Plán hosp.opatření: "_cz, "",
                    "Perspektivní záměr: "_cz, ""};
                for (int i = 2; i <= 9; ++i) {
                    const std::string lead =
                        kPredpony[i].empty() ? std::string(22, ' ') : std::string(kPredpony[i]);
                    p->PorText()->Lines.push_back(lead + r.TextPopisu(i));
                }
            } catch (const std::exception&) {
                zprava(" bacha plnění textu dle TLH.");
            }
        }
    } catch (const std::exception&) {
        zprava(" bacha plnění NactiPorost_LHP");
    }
    try {
        TPorost* current = p;
        while (!r.Eof()) {
            if (current->MAJ_KOD != kodMajitele(r)) break;
            if (r.N(10) / 100 != current->MAJ_DRUH || r.D(8) != d.DIL || r.N(7) != odd.ODD) break;
            etazSkupina(*current);
            // A next record of the same owner stays with this stand; the checks at the loop's top
            // still end the run if its sub-compartment or compartment differs.
            if (!r.Eof() && kodMajitele(r) == current->MAJ_KOD && r.N(10) / 100 == current->MAJ_DRUH) continue;
            // Of several stands matching the next record's owner, the last one met is kept.
            for (TElement* e : d.PorostMN()->Prvky()) {
                auto* other = as<TPorost>(e);
                if (other && !r.Eof() && other->MAJ_KOD == kodMajitele(r) && other->MAJ_DRUH == r.N(10) / 100) {
                    d.PorostMN()->SetAktualniPrvek(other);
                    current = other;
                }
            }
        }
    } catch (const std::exception&) {
        zprava(" bacha cyklus NactiPorost_LHP");
    }
}

void Chuze::etazSkupina(TPorost& p)
{
    try {
        // The normalised designation keys both the group and its single storey.
        const std::string psk = mat1::NormalizeEtazNoZero(r.D(16));
        p.PorostniSkupinaMN()->NovyPrvek(psk);
        auto* g = as<TPorostniSkupina>(p.PorostniSkupinaMN()->AktualniPrvek());
        // A designation the list does not make current is reported and its one record passed over;
        // the stand loop then offers the next record.
        if (!g) {
            zprava(p.GetCeleOznaceni() + std::string(" vyskytuje se duplicitní označení porostní skupiny."_cz) + r.D(16));
            r.Next();
            return;
        }
        g->SetPSK(psk);
        status(st, "Z lhp načítám porSkup    "_cz, g->GetCeleOznaceni());
        g->SetLT(r.D(21));
        // SLT is the first two characters of LT, or the whole of a shorter LT.
        g->SetSLT(g->LT.substr(0, 2));
        g->PRIB_VZD = r.N(60);
        g->TER_TYP = r.D(38);
        g->Terenni_skupina = r.D(13);
        // N(17) is in hundredths: 1234 gives 12.34. The value is written to the group's three
        // areas and the storey's two.
        const double plocha = r.N(17) / 100.0;
        nastav(*g, "PSK_P", plocha);
        nastav(*g, "PSK_P0", plocha);
        nastav(*g, "PSK_V", plocha);

        g->EtazMN()->NovyPrvek(psk);
        TEtaz* e = g->Etaz();
        if (!e) throw std::runtime_error("storey");
        e->SetETAZ(psk);
        status(st, "Z lhp načítám etáž      "_cz, e->GetCeleOznaceni());
        nastav(*e, "VEK", r.N(18));
        // HS is N(19) plus 1000 times N(59), checked in 64 bits: N(19)=5 and N(59)=2 give 2005. A
        // sum above INT32_MAX is written as 0.
        nastav(*e, "HS", static_cast<int32_t>(r.N(19) + 1000LL * r.N(59) > INT32_MAX ? 0 : r.N(19) + 1000 * r.N(59)));
        nastav(*e, "ETAZ_PP", plocha);
        nastav(*e, "ETAZ_PS", plocha);
        // N(20) holds two values: 12030 gives OBMYTI 120 and OBN_DOBA 30.
        nastav(*e, "OBMYTI", r.N(20) / 100);
        nastav(*e, "OBN_DOBA", r.N(20) % 100);
        nastav(*e, "ZAKM", r.N(22));
        nastav(*e, "ZP_TEZ_ST", r.N(37));
        nastav(*e, "TER_TYP_ST", r.N(38));
        nastav(*e, "NALEH_ST", r.N(46));
        nastav(*e, "M_Z_ZASOBY", r.N(62));
        nastav(*e, "HOSP_TV", std::string("V"));
        while (vSkupine(*g)) drevinaZalesneni(*g, *e);
        e->ZalesneniMN()->RozpocitejZAL_DR_P();
    } catch (const std::exception&) {
        zprava(" bacha NactiEtazSkupina");
    }
}

// PRO_P is a total over the storey's records, each adding N(47)/100. While the total is non-zero
// to three decimals, each record rewrites PRO_NAL from D(46) and sets PRO_POC to 1. When D(46)
// without blanks is "3", PRO_NAL becomes "1" and PRO_POC 2 instead. The last such record decides.
void Chuze::pestovani(TEtaz& e)
{
    nastav(e, "PRO_P", cislo(e, "PRO_P") + r.N(47) / 100.0);
    if (!mat1::SameToDecimals(3, cislo(e, "PRO_P"), 0.0)) {
        nastav(e, "PRO_NAL", r.D(46));
        nastav(e, "PRO_POC", 1);
        if (mat1::RemoveBlanks(r.D(46)) == "3") {
            nastav(e, "PRO_NAL", std::string("1"));
            nastav(e, "PRO_POC", 2);
        }
    }
}

// A storey of age 0 or less takes all its group's records as afforestation and tending lines,
// advancing past each. Otherwise one record becomes one species, and r moves past it at the end.
// chyb holds the last step reached for the report, so a failure in poskozeni reports 46.
void Chuze::drevinaZalesneni(TPorostniSkupina& g, TEtaz& e)
{
    int chyb = 0;
    bool posunuto = false;
    try {
        if (cislo(e, "VEK") <= 0) {
            chyb = 50;
            while (vSkupine(g)) {
                chyb = 51;
                zalesneni(e);
                chyb = 52;
                pestovani(e);
                chyb = 53;
                r.Next();
                posunuto = true;
            }
            chyb = 60;
            return;
        }
        chyb = 1;
        const std::string zkratka = r.D(23);
        e.DrevinaMN()->NovyPrvekVzdy(U_string::TrimSpaces(zkratka));
        TDrevina* s = e.Drevina();
        if (!s) throw std::runtime_error("species");
        chyb = 2;
        s->SetDR_ZKR(zkratka);
        status(st, "Z lhp načítám drevinu  "_cz, s->GetCeleOznaceni());
        chyb = 3;
        nastav(*s, "ZAST", r.N(24));
        nastav(*s, "TLOUSTKA", r.N(27));
        nastav(*s, "VYSKA", r.N(26));
        nastav(*s, "BON_A", r.N(28));
        chyb = 10;
        nastav(*s, "ZAS_TAB_HA", r.N(30));
        nastav(*s, "DR_ZAS_CEL", r.N(32));
        const int32_t plocha = r.N(17);
        // Volume per hectare from N(32) and the area in hundredths: N(32)=450 over N(17)=250 gives
        // 450/250*100 = 180. An area of zero or less gives 0 instead of dividing.
        const int32_t zasHa = plocha > 0 ? num::roundHalfEven(static_cast<double>(r.N(32)) / plocha * 100.0) : 0;
        nastav(*s, "DR_ZAS_HA", zasHa);
        chyb = 20;
        nastav(*s, "POCET_KMENU", 0);
        nastav(*s, "VYCETNI_ZAKLADNA", 0);
        nastav(*s, "GEN_KLAS", r.D(28));
        nastav(*s, "IMISE", r.D(61));
        nastav(*s, "DR_KVAL", r.D(45));
        nastav(*s, "PLOCHA_DREVINY", r.N(25) / 100.0);
        nastav(*s, "ZPZADZAS", std::string("8"));
        chyb = 30;
        nastav(*s, "DR_TV", r.N(44));
        nastav(*s, "N_ProcentoTV", r.N(43));
        // The tending volume is that share of it: 180 with N(43)=25 gives 45.
        nastav(*s, "N_ObjemHaTV", num::roundHalfEven(static_cast<double>(zasHa) * r.N(43) / 100.0));
        nastav(*s, "ZpZadTV", std::string("3"));
        nastav(*s, "DR_TO", r.N(40));
        nastav(*s, "ZpZadTO", std::string("1"));
        chyb = 40;
        pestovani(e);
        // TV_P and TO_P are totals over the storey's species records like PRO_P, and D(46) sets
        // their type once the total is non-zero.
        nastav(e, "TV_P", cislo(e, "TV_P") + r.N(42) / 100.0);
        if (!mat1::SameToDecimals(3, cislo(e, "TV_P"), 0.0)) {
            nastav(e, "TV_NAL", r.D(46));
            nastav(e, "TV_POC", 1);
            if (mat1::RemoveBlanks(r.D(46)) == "3") {
                nastav(e, "TV_NAL", std::string("1"));
                nastav(e, "TV_POC", 2);
            }
        }
        chyb = 41;
        nastav(e, "TO_P", cislo(e, "TO_P") + r.N(39) / 100.0);
        if (!mat1::SameToDecimals(3, cislo(e, "TO_P"), 0.0)) {
            nastav(e, "TO_NAL", r.D(46));
            // TO_DUVOD is set to "1" whenever the total is non-zero.
            nastav(e, "TO_DUVOD", std::string("1"));
        }
        chyb = 45;
        zalesneni(e);
        chyb = 46;
        poskozeni(*s);
        chyb = 49;
        r.Next();
    } catch (const std::exception&) {
        zprava(" bacha NactiDrevinaZalesneni chyb=" + std::to_string(chyb));
        // A record that failed is not offered to the storey loop again.
        if (chyb != 49 && !(chyb >= 50 && posunuto && chyb == 51)) r.Next();
    }
}

void Chuze::zalesneni(TEtaz& e)
{
    // Three triples of field numbers: species code, kind and area. A code of 0 leaves its triple
    // out. Any other code adds an element keyed by the abbreviation StaryKodNaZkratkuDreviny
    // gives, with an area of the field over 100.
    static constexpr int kTrojice[3][3] = {{48, 49, 50}, {51, 52, 53}, {54, 55, 56}};
    for (const auto& t : kTrojice) {
        const int32_t kod = r.N(t[0]);
        if (kod == 0) continue;
        const std::string a = StaryKodNaZkratkuDreviny(kod);
        e.ZalesneniMN()->NovyPrvekVzdy(a);
        TZalesneni* z = e.Zalesneni();
        if (!z) throw std::runtime_error("afforestation");
        z->SetZAL_DR(a);
        status(st, "Z lhp načítám zalesnění  "_cz, U_props::GetPropValueByName(z, "CeleOznaceni"));
        nastav(*z, "ZAL_DRUH", r.D(t[1]));
        nastav(*z, "ZAL_P", r.N(t[2]) / 100.0);
        nastav(*z, "ZpZadZal", 2);
    }
}

void Chuze::poskozeni(TDrevina& s)
{
    // Two pairs of field numbers: kind and extent. A kind of 0 leaves its pair out. The extent is
    // written times ten, capped at INT32_MAX, so 7 gives 70.
    static constexpr int kDvojice[2][2] = {{33, 34}, {35, 36}};
    for (int i = 0; i < 2; ++i) {
        const int32_t druh = r.N(kDvojice[i][0]);
        if (druh == 0) continue;
        s.PoskozeniMN()->NovyPrvekVzdy(r.D(kDvojice[i][0]));
        auto* p = as<TPoskozeni>(s.PoskozeniMN()->AktualniPrvek());
        if (!p) throw std::runtime_error("damage");
        status(st, i == 0 ? "Z lhp načítám 1.poskozeni  "_cz : "Z lhp načítám 2.poskozeni  "_cz,
               U_props::GetPropValueByName(p, "CeleOznaceni"));
        p->SetPOSKOZ_D(druh);
        p->POSKOZ_ST = druh;
        nastav(*p, "POSKOZ_R", static_cast<int32_t>(std::min<int64_t>(r.N(kDvojice[i][1]) * 10LL, INT32_MAX)));
    }
}

} // namespace

// Builds a new compartment on the heap, named by D(7) and numbered by N(7), and reads
// sub-compartments while records carry that number. The caller gets the result; the reader is left
// on the first record past the compartment, or at its end.
TOddeleni* NactiOddeleni_LHP(TUnivStareLHP& reader, mat1::StatusTarget* status)
{
    auto* odd = new TOddeleni();
    const std::string d7 = reader.D(7);
    odd->SetName(d7);
    odd->SetODD(reader.N(7));
    mat1::ShowStatusText(std::string("Z lhp načítám oddělení "_cz) + d7, status);
    Chuze chuze{reader, *odd, status};
    while (chuze.vOddeleni()) chuze.dilec_();
    return odd;
}

// Fills the unit's header from the first record. Its code is the digits of D(2) to D(5) joined,
// and its name a fixed lead with that code and D(1). The plan starts today with no end. A row
// found for the code in SEZLHC00.DB replaces the plan dates and name; a failure to open or read
// the table leaves these defaults with one report.
void NactiHlavickuLHC_LHP(TLHC& lhc, TUnivStareLHP& r)
{
    const std::string cisloLHC = r.D(2) + r.D(3) + r.D(4) + r.D(5);
    lhc.LHC_KOD = mat1::DigitsToInt(cisloLHC);
    lhc.LHC_NAZ = std::string("Ze staré věty :"_cz) + cisloLHC + "  " + r.D(1);
    lhc.LHP_OD = formatDate(currentClock().now());
    lhc.LHP_DO.clear();
    lhc.PUVOD_DAT = "LHP 160";
    try {
        tables::Cursor sez(codelists::context().session());
        sez.setTableName(paths::programDir() + "\\ciselnik\\SEZLHC00.DB");
        sez.setExclusive(true);
        sez.setReadOnly(true);
        sez.open();
        tables::Values key{tables::Value(static_cast<long long>(lhc.LHC_KOD))};
        // A list keyed on the unit and its letter A is looked up with an empty letter.
        if (sez.findField("A")) key.emplace_back(std::string());
        if (sez.findKey(key)) {
            // All three fields are read before any is assigned, so a read that throws leaves the
            // header wholly at its defaults.
            std::string od = sez.fieldByName("LHP_OD").asString();
            std::string doo = sez.fieldByName("LHP_DO").asString();
            std::string naz = sez.fieldByName("LHC_NAZ").asString();
            lhc.LHP_OD = std::move(od);
            lhc.LHP_DO = std::move(doo);
            lhc.LHC_NAZ = std::move(naz);
        }
    } catch (const std::exception&) {
        zprava(std::string("Nebudou načteny položky LHP_OD,LHP_DO,LHC_NAZ z číselníku LHC"_cz));
    }
}

} // namespace lhp::datasources
