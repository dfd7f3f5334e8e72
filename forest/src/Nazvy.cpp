// Names of coded attributes from the unit's code lists, and the text forms built on codes: urgency recodings,
// care-plan texts, afforestation and felling kinds, damage texts and the genetic class. A name that begins with
// "*" marks a code missing from its list; callers test that, nothing is reported here.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "codelists/mat1.h"
#include "codelists_model/Ciselnik.h"
#include "codelists_model/CiselNebix.h"
#include "codelists_model/CodeListSets.h"
#include "codelists_model/Lookups.h"
#include "codelists_model/Owners.h"
#include "forest/LesniPrvky.h"
#include "framework/U_string.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace lhp {

using namespace lhp::literals;

namespace {

// Codes are trimmed before a look-up or a comparison, so a stored value padded with spaces still
// matches its row.
std::string bezOkraju(const std::string& s) { return U_string::TrimSpaces(s); }

// Resolves a named table of the element's code lists. The result is null when the element has no
// code lists or the name maps to no slot (a negative slot number); a null table is passed on to
// the look-up as it is.
codelists::TTable* tabulka(TObecnyLesniPrvek* e, std::string_view jmeno)
{
    codelists::tciselnik* c = codelists::ciselnikOf(*e);
    const int slot = codelists::tableSlot(jmeno);
    return c != nullptr && slot >= 0 ? c->Table(slot) : nullptr;
}

// Without the code lists the look-up answers its "no table" marker.
std::string nazev(TObecnyLesniPrvek* e, std::string_view jmeno, const std::string& kod,
                  std::string_view vysledek = "POPIS", std::string_view klic = "Kod")
{
    // By default the name is taken from the "POPIS" column of the row whose "Kod" column equals
    // the code. The species table overrides both columns and is keyed by "CKOD".
    return codelists::LookupValue(tabulka(e, jmeno), klic, kod, false, vysledek);
}

std::string nazevNeprazdneho(TObecnyLesniPrvek* e, std::string_view jmeno, const std::string& kod,
                             std::string_view vysledek = "POPIS", std::string_view klic = "Kod")
{
    // A code that is blank after removing blanks gives an empty name without touching the table,
    // so an unfilled field prints nothing rather than a missing-code marker.
    return mat1::RemoveBlanks(kod).empty() ? std::string() : nazev(e, jmeno, kod, vysledek, klic);
}

// A name passes unless its first character is '*'. An empty name also passes, so a blank field is
// never reported as a bad code.
bool vPoradku(const std::string& jmeno) { return jmeno.empty() || jmeno[0] != '*'; }

// The German abbreviation of a species, else its German name; a species missing from the list answers the
// marker of the first look-up.
std::string nemecky(TObecnyLesniPrvek* e, const std::string& kod)
{
    if (mat1::RemoveBlanks(kod).empty()) return {};
    // The abbreviation is trimmed before the emptiness test, so a row whose KOD_NEM holds only
    // spaces falls back to the full German name.
    const std::string zkratka = bezOkraju(nazev(e, "tb_DrevCis", kod, "KOD_NEM", "CKOD"));
    return zkratka.empty() ? nazev(e, "tb_DrevCis", kod, "POP_NEMEC", "CKOD") : zkratka;
}

// The stored urgency code "0".."5" recoded for exchange and for the management records.
std::string nalehavostXml(const std::string& kod)
{
    // Recoding by position: "0" gives "0", "1" gives "1", "2" gives "0", "3" gives "0", "4" gives
    // "1" and "5" gives "0".
    static const char* const kTabulka[] = {"0", "1", "0", "0", "1", "0"};
    const std::string k = bezOkraju(kod);
    // Only a single digit from 0 to 5 is recoded. Any other text, such as "", "6" or "10", gives
    // an empty string.
    return k.size() == 1 && k[0] >= '0' && k[0] <= '5' ? kTabulka[k[0] - '0'] : "";
}
std::string nalehavostHosp(int32_t u)
{
    // Recoding by position: 0 gives "3", 1 gives "1", 2 gives "2", 3 gives "3", 4 gives "2" and 5
    // gives "1". Every value outside 0..5, including the -1 that GetNalehavostProPlanPece uses for
    // no urgency, gives an empty string.
    static const char* const kTabulka[] = {"3", "1", "2", "3", "2", "1"};
    return u >= 0 && u <= 5 ? kTabulka[u] : "";
}
std::string nalehavostHosp(const std::string& kod)
{
    const std::string k = bezOkraju(kod);
    // The text form accepts exactly one digit after trimming, for example " 4 " becomes 4, which
    // gives "2". It then shares the integer table above.
    return k.size() == 1 && k[0] >= '0' && k[0] <= '5' ? nalehavostHosp(k[0] - '0') : "";
}

std::string zaPrvniPomlckou(const std::string& text)
{
    // Only the first dash splits, so "12-ab-cd" gives "ab-cd". A text without a dash is returned
    // whole.
    const std::size_t at = text.find('-');
    return at == std::string::npos ? text : text.substr(at + 1);
}

std::string urovenZeSady(codelists::TCiselNebix* nebix, int uroven, const std::string& kod)
{
    // A level with no set answers "*0". Because it starts with '*', callers treat it like any
    // other missing-code marker.
    codelists::TOrgUrMN* sada = nebix->OrgUrMN(uroven);
    return sada != nullptr ? sada->HodnotaPodleHodnotyProperty("KOD", kod, "POPIS") : std::string("*0");
}

// A missing set and an empty set both count as having no elements.
bool maPrvky(codelists::TOrgUrMN* sada) { return sada != nullptr && sada->PocetPrvku() > 0; }

}  // namespace

// ---- species rows ----------------------------------------------------------------------------------------------

std::string TDrevina::GetDR_PUVOD_nazev() { return nazevNeprazdneho(this, "Tb_puvod", DR_PUVOD); }
// The integer code is looked up as its decimal text, and a zero code is looked up like any other.
std::string TDrevina::GetGEN_PUVOD_NAZEV() { return nazev(this, "tb_Gen_PUV", std::to_string(GEN_PUVOD)); }
std::string TDrevina::GetDR_NAZ()
{
    // A blank species code gives an empty name, and without code lists the raw abbreviation stands
    // in for the name. Otherwise the Czech name comes from the "POPIS_CS" column.
    if (mat1::RemoveBlanks(FDR_ZKR).empty()) return {};
    if (codelists::ciselnikOf(*this) == nullptr) return FDR_ZKR;
    return nazev(this, "tb_DrevCis", FDR_ZKR, "POPIS_CS", "CKOD");
}
std::string TDrevina::GetDR_ZKR_nazev() { return GetDR_NAZ(); }
std::string TDrevina::GetNazev_nemecky()
{
    return nazevNeprazdneho(this, "tb_DrevCis", FDR_ZKR, "POP_NEMEC", "CKOD");
}
std::string TDrevina::GetZkratka_nebo_Nazev_nemecky() { return nemecky(this, FDR_ZKR); }
std::string TZalesneni::GetZAL_DR_zkratka_nebo_nazev_nemecky() { return nemecky(this, FZAL_DR); }
std::string TDrevina::GetIMISE_nazev()
{
    std::string kod = bezOkraju(FIMISE);
    // The stored form "0/1" is looked up as "01". Every other code is looked up as trimmed.
    if (kod == "0/1") kod = "01";
    return nazev(this, "tb_imise98", kod);
}
// Names the derived class from GetGEN_KLAS, so a "C" computed from age is named as well as a
// stored class.
std::string TDrevina::GetGEN_KLAS_nazev() { return nazevNeprazdneho(this, "tb_genKl", bezOkraju(GetGEN_KLAS())); }
int32_t TDrevina::GetCislo_SLHP()
{
    // A blank species code answers 0 without a look-up.
    if (mat1::RemoveBlanks(FDR_ZKR).empty()) return 0;
    const std::string t = nazev(this, "tb_DrevCis", FDR_ZKR, "Cislo_SLHP", "CKOD");
    const U_string::ValIntResult r = U_string::ValIntEx(bezOkraju(t));
    // Any look-up text that ValIntEx does not read as a whole integer throws, with the text
    // quoted, so a species row without a usable number stops the caller.
    if (!r.whole) throw EConvertError("'" + t + "' is not a valid integer value");
    return r.value;
}

// The stored class A, B, S or D stands; otherwise an old enough stand is class C. Fast-growing species reach it
// sooner.
std::string TDrevina::GetGEN_KLAS()
{
    // The stored class is compared in upper case, so "a" is accepted and returned as "A".
    const std::string ulozena = text::toUpperAscii(FGEN_KLAS);
    if (ulozena == "A" || ulozena == "B" || ulozena == "S" || ulozena == "D") return ulozena;
    const std::string kod = mat1::RemoveBlanks(FDR_ZKR);
    // The default age limit is 60 years. The first listed codes lower it to 30 and the second list
    // to 40; each code occurs in only one list.
    int32_t hranice = 60;
    for (const char* k : {"OL", "OLZ", "OLS", "BR", "BRX", "BRP", "TP", "TPC", "TPS", "TPX", "OS"}) {
        if (kod == k) hranice = 30;
    }
    for (const char* k : {"DG", "JDO", "VJ"}) {
        if (kod == k) hranice = 40;
    }
    TEtaz* etaz = OwnerEtaz();
    // The age must exceed the limit: code "BR" at age 35 gives "C" (35 > 30), but at age 30 it
    // gives "". A species without an owning storey never gets "C".
    return etaz != nullptr && etaz->VEK > hranice ? std::string("C") : std::string();
}
// Stores the text as given; only the getter uppercases it and checks it against the allowed
// classes.
void TDrevina::SetGEN_KLAS(const std::string& value) { FGEN_KLAS = value; }

std::string TDrevina::GetPoskozeni_Slovne_Prelamane()
{
    // Joins the worded text of each damage row with the "@$&" separator, which is the same
    // separator the protection-name texts use between lines.
    return PoskozeniMN()->SpojHodnotyProperty("POSKOZ_Slovne", "@$&");
}
std::string TDrevina::GetPoskozeni_Ciselne_Prelamane()
{
    return PoskozeniMN()->SpojHodnotyProperty("POSKOZ_ciselne", "@$&");
}
std::string TDrevina::GetPoskozeni_Ciselne_sMezerou()
{
    // The same numeric texts as the line-broken form, joined by single spaces instead.
    return PoskozeniMN()->SpojHodnotyProperty("POSKOZ_ciselne", " ");
}

std::string TPoskozeni::GetPOSKOZ_D_nazev() { return nazev(this, "tb_posk", std::to_string(POSKOZ_D)); }
// With POSKOZ_D 3 and POSKOZ_R 20 this gives the table name of 3 followed by " -20%". The numeric
// form below gives "3-20%".
std::string TPoskozeni::GetPOSKOZ_Slovne() { return GetPOSKOZ_D_nazev() + " -" + std::to_string(POSKOZ_R) + "%"; }
std::string TPoskozeni::GetPOSKOZ_ciselne() { return std::to_string(POSKOZ_D) + "-" + std::to_string(POSKOZ_R) + "%"; }

// ---- plots -----------------------------------------------------------------------------------------------------

std::string TLesniPlosnyPrvek::GetKVAL_P_nazev() { return nazev(this, "tb_Kval_P", std::to_string(KVAL_P)); }
// Plots without forest and other plots reuse the base plot's quality name.
std::string TBezlesi::GetKVAL_P_BZL_nazev() { return GetKVAL_P_nazev(); }
std::string TJinyPozemek::GetKVAL_P_JP_nazev() { return GetKVAL_P_nazev(); }
std::string TLesniPlosnyPrvek::GetPLT_nazev() { return nazev(this, "tb_PLT", PLT); }
std::string TLesniPlosnyPrvek::GetPO_Nazev() { return nazev(this, "tb_PO", std::to_string(PO_KOD)); }
std::string TLesniPlosnyPrvek::GetCHKO_Nazev() { return nazev(this, "tb_CHKO", std::to_string(CHKO_KOD)); }
std::string TLesniPlosnyPrvek::GetCHKO_Z_Nazev() { return nazev(this, "tb_ZONA", std::to_string(CHKO_Z_KOD)); }
std::string TLesniPlosnyPrvek::GetNP_Nazev() { return nazev(this, "tb_NP", std::to_string(NP_KOD)); }
std::string TLesniPlosnyPrvek::GetNP_Z_Nazev() { return nazev(this, "tb_ZONA", std::to_string(NP_Z_KOD)); }
std::string TLesniPlosnyPrvek::GetPP_Nazev() { return nazev(this, "tb_PP", std::to_string(PP_KOD)); }
std::string TLesniPlosnyPrvek::GetPR_Nazev() { return nazev(this, "tb_PR", std::to_string(PR_KOD)); }
std::string TLesniPlosnyPrvek::GetLVS_Nazev() { return nazev(this, "tb_LVS", std::to_string(LVS)); }

std::string TLesniPlosnyPrvek::GetSCHU_Nazev()
{
    // A zero code means no contractually protected area and gives an empty name. This name is read
    // only from the unit's set, never from the program's tables.
    if (SCHU_KOD == 0) return {};
    codelists::TCiselNebix* nebix = GetciselNebix();
    codelists::TCisSCHUMN* sada = nebix != nullptr ? nebix->CisSCHUMN() : nullptr;
    // Without a filled set the answer is the bare marker "*", which GetChybaVOchrPrir reports as a
    // bad code.
    if (sada == nullptr || sada->PocetPrvku() == 0) return "*";
    return sada->HodnotaPodleHodnotyProperty("SCHU_KOD", std::to_string(SCHU_KOD), "SCHU_NAZEV");
}

std::string TBezlesi::GetBZL_DRUH_nazev() { return nazev(this, "TB_Cis_Bezl", bezOkraju(BZL_DRUH)); }
// Checks the name of the plot kind against the missing-code marker.
bool TBezlesi::GetBZL_DRUHVPoradku() { return vPoradku(GetBZL_DRUH_nazev()); }
std::string TJinyPozemek::GetJP_DRUH_nazev() { return nazev(this, "TB_Cis_Jine", bezOkraju(JP_DRUH)); }
bool TJinyPozemek::GetJP_DRUHVPoradku() { return vPoradku(GetJP_DRUH_nazev()); }
std::string TJinyPozemek::GetDRUH_POZ_JP_nazev() { return nazev(this, "tb_Druh_poz", DRUH_POZ); }
std::string TOstatni::GetOP_DRUH_nazev() { return nazev(this, "TB_Cis_Ost", bezOkraju(OP_DRUH)); }
bool TOstatni::GetOP_DRUHVPoradku() { return vPoradku(GetOP_DRUH_nazev()); }

// ---- stand groups ----------------------------------------------------------------------------------------------

std::string TPorostniSkupina::GetHOSP_ZP_Nazev() { return nazev(this, "tb_HZ", std::to_string(HOSP_ZP)); }
std::string TPorostniSkupina::GetTER_TYP_Nazev() { return nazev(this, "tb_TeTy1", TER_TYP); }
std::string TPorostniSkupina::GetTypManag_Nazev() { return nazev(this, "tb_TypManag", TypManag); }
std::string TPorostniSkupina::GetDAN_Nazev() { return nazev(this, "tb_Dan", bezOkraju(DAN)); }
std::string TPorostniSkupina::GetPOT_VLAST_Nazev() { return nazev(this, "tb_Pot_vla", std::to_string(POT_VLAST)); }

// ---- stands ----------------------------------------------------------------------------------------------------

std::string TPorost::GetDRUH_POZ_nazev() { return nazev(this, "tb_Druh_poz", DRUH_POZ); }
std::string TPorost::GetLES_OBL_nazev() { return nazev(this, "tb_LeOb98", FLES_OBL); }
std::string TPorost::GetLES_PODOBL_nazev() { return nazev(this, "tb_Podob", FLES_PODOBL); }

std::string TPorost::GetOLH_LIC()
{
    // Without code lists the manager fields answer empty rather than the look-up's "no table"
    // marker.
    return codelists::ciselnikOf(*this) != nullptr ? nazev(this, "tb_OLH", OLH_98n, "OLH_LIC") : std::string();
}
std::string TPorost::GetOLH_PRAV_TIT()
{
    return codelists::ciselnikOf(*this) != nullptr ? nazev(this, "tb_OLH", OLH_98n, "OLH_PRAV_TIT") : std::string();
}
std::string TPorost::GetOLH_ID()
{
    return codelists::ciselnikOf(*this) != nullptr ? nazev(this, "tb_OLH", OLH_98n, "OLH_ID") : std::string();
}

// The unit's own manager list wins over the program's table.
std::string TPorost::GetOLH_nazev()
{
    codelists::TCiselNebix* nebix = GetciselNebix();
    codelists::TOLHMN* sada = nebix != nullptr ? nebix->GetOLHMN() : nullptr;
    if (sada != nullptr && sada->PocetPrvku() > 0) {
        // The unit's list is keyed by "KOD" and holds the name in "JMENO". The program's table is
        // keyed by the default "Kod" and gives "POPIS".
        return sada->HodnotaPodleHodnotyProperty("KOD", OLH_98n, "JMENO");
    }
    if (codelists::ciselnikOf(*this) != nullptr) return nazev(this, "tb_OLH", OLH_98n);
    return {};
}

// Exports the stored manager code unchanged.
std::string TPorost::GetOLH_XML() { return OLH_98n; }

std::string TPorost::GetORG_UROVEN1_nazev() { return nazevUrovne(1, GetORG_UROVEN1()); }
std::string TPorost::GetORG_UROVEN2_nazev() { return nazevUrovne(2, GetORG_UROVEN2()); }
std::string TPorost::GetORG_UROVEN3_nazev() { return nazevUrovne(3, GetORG_UROVEN3()); }

// Each level by its own code alone: from the unit's level sets when they are filled, else from the tables.
std::string TPorost::nazevUrovne(int uroven, const std::string& kod)
{
    codelists::TCiselNebix* nebix = GetciselNebix();
    // The unit's sets are used when the level-1 set has elements and, for level 3 only, when the
    // level-2 set has elements too. So with a filled level-1 set and an empty level-2 set, level 2
    // is still read from the sets while level 3 falls back to the tables.
    if (nebix != nullptr && maPrvky(nebix->OrgUrMN(1)) && (uroven < 3 || maPrvky(nebix->OrgUrMN(2)))) {
        return urovenZeSady(nebix, uroven, kod);
    }
    if (codelists::ciselnikOf(*this) == nullptr) return {};
    static const char* const kTabulky[] = {"Tb_OrgUr1", "Tb_OrgUr2", "Tb_OrgUr3"};
    // The level must be 1, 2 or 3 to index the table list. The three getters above pass exactly
    // these values.
    return nazev(this, kTabulky[uroven - 1], kod);
}

// ---- storeys ---------------------------------------------------------------------------------------------------

std::string TEtaz::GetHOSP_TV_nazev() { return nazev(this, "tb_tvar", bezOkraju(HOSP_TV)); }
std::string TEtaz::GetM_Z_ZASOBY_nazev() { return nazev(this, "tb_ZJZ", std::to_string(M_Z_ZASOBY)); }
// Cleaning, thinning, selection felling and final felling all name their urgency from the same
// table.
std::string TEtaz::GetPRO_NAL_nazev() { return nazev(this, "tb_nal", bezOkraju(PRO_NAL)); }
std::string TEtaz::GetTV_NAL_nazev() { return nazev(this, "tb_nal", bezOkraju(TV_NAL)); }
std::string TEtaz::GetTVYB_NAL_nazev() { return nazev(this, "tb_nal", bezOkraju(TVYB_NAL)); }
// The felling fields are read through their getters rather than the raw fields.
std::string TEtaz::GetTO_NAL_nazev() { return nazev(this, "tb_nal", bezOkraju(GetTO_NAL())); }
std::string TEtaz::GetTO_DUVOD_nazev() { return nazev(this, "tb_Duv_tezb", bezOkraju(GetTO_DUVOD())); }
std::string TEtaz::GetTO_ZPUSOB_nazev() { return nazev(this, "TB_Zp_TEZBY", bezOkraju(GetTO_ZPUSOB())); }
std::string TEtaz::GetZAL_DRUH_nazev() { return nazev(this, "tb_Druh_Zal", bezOkraju(GetZAL_DRUH())); }
// Drops the code part before the first dash, leaving only the wording of the table's name.
std::string TEtaz::GetZAL_DRUH_JenomNazev() { return zaPrvniPomlckou(GetZAL_DRUH_nazev()); }
std::string TEtaz::GetTO_ZPUSOB_JenomNazev() { return zaPrvniPomlckou(GetTO_ZPUSOB_nazev()); }

std::string TEtaz::GetPRO_NAL_XML() { return nalehavostXml(PRO_NAL); }
// Each setter stores the text unchanged, while its getter recodes on reading, so writing "4" reads
// back as "1" in the exchange form and as "2" in the management form.
void TEtaz::SetPRO_NAL_XML(const std::string& value) { PRO_NAL = value; }
std::string TEtaz::GetPRO_NAL_HOSP() { return nalehavostHosp(PRO_NAL); }
std::string TEtaz::GetTV_NAL_XML() { return nalehavostXml(TV_NAL); }
void TEtaz::SetTV_NAL_XML(const std::string& value) { TV_NAL = value; }
std::string TEtaz::GetTV_NAL_HOSP() { return nalehavostHosp(TV_NAL); }
std::string TEtaz::GetTO_NAL_XML() { return nalehavostXml(FTO_NAL); }
void TEtaz::SetTO_NAL_XML(const std::string& value) { FTO_NAL = value; }
std::string TEtaz::GetTO_NAL_HOSP() { return nalehavostHosp(FTO_NAL); }
std::string TEtaz::GetTVYB_NAL_XML() { return nalehavostXml(TVYB_NAL); }
void TEtaz::SetTVYB_NAL_XML(const std::string& value) { TVYB_NAL = value; }
std::string TEtaz::GetTVYB_NAL_HOSP() { return nalehavostHosp(TVYB_NAL); }

int32_t TEtaz::GetPrumernaVyskaProPlanPece()
{
    double soucet = 0.0;
    // Elements that are not species rows are skipped.
    for (TElement* e : DrevinaMN()->Prvky()) {
        // Each species adds its height weighted by its share, with ZAST taken as a percentage.
        // Heights 20 and 30 with shares 60 and 40 give 1200 + 1200 = 2400, and dividing by 100
        // gives 24.
        if (auto* d = as<TDrevina>(e)) soucet += static_cast<double>(d->VYSKA) * d->ZAST;
    }
    // Halves round to the even neighbour, so a weighted mean of 22.5 gives 22. Shares that do not
    // add up to 100 scale the result.
    return num::roundHalfEven(soucet / 100.0);
}

// A bare storey is urgent; otherwise the urgency of the last planned intervention counts.
std::string TEtaz::GetNalehavostProPlanPece()
{
    int32_t u = -1;
    // A storey of age 0 without species is urgent. Its 1 blocks every later step, because each
    // step tests u != 1.
    if (VEK == 0 && DrevinaMN()->PocetPrvku() == 0) u = 1;
    // The planned areas are compared against 0.001 so that rounding noise counts as no
    // intervention. Each later intervention overwrites the earlier urgency unless that urgency was
    // 1. For example, cleaning "2" followed by thinning "5" leaves 5, which gives "1".
    if (PRO_P > 0.001 && u != 1) u = mat1::DigitsToInt(PRO_NAL);
    if (TV_P > 0.001 && u != 1) u = mat1::DigitsToInt(TV_NAL);
    const std::string zpusob = GetTO_ZPUSOB();
    // A felling counts only when its kind is neither empty nor "0".
    if (!zpusob.empty() && zpusob != "0" && u != 1) u = mat1::DigitsToInt(GetTO_NAL());
    // When no intervention applies, u stays -1 and the result is empty.
    return nalehavostHosp(u);
}

std::string TEtaz::GetPlanovanyZasah()
{
    std::string t;
    // Each part ends with a comma, and the last comma is removed at the end. Cleaning plus a 12 m3
    // thinning gives "prořezávka,probírka 12 m3".
    if (PRO_P > 0.001) t += "prořezávka,"_cz;
    if (TV_P > 0.001) t += std::string("probírka "_cz) + std::to_string(GetEtaz_TV()) + " m3,";
    const std::string zpusob = GetTO_ZPUSOB();
    if (!zpusob.empty() && zpusob != "0") {
        t += GetTO_ZPUSOB_JenomNazev() + " " + std::to_string(GetEtaz_TO()) + " m3,";
    }
    const std::string druh = GetZAL_DRUH();
    // The afforestation kinds "0" and "-" mean no afforestation, as does an empty kind.
    if (!druh.empty() && druh != "0" && druh != "-") {
        t += std::string("zalesnění "_cz) + GetZAL_DRUH_JenomNazev() + ",";
    }
    if (!t.empty()) t.pop_back();
    return t;
}

std::string TEtaz::GetZalesneniDoPece()
{
    std::string t;
    for (TElement* e : ZalesneniMN()->Prvky()) {
        auto* r = as<TZalesneni>(e);
        // Rows that are not afforestation rows are skipped. Codes A and B at 60 and 40 give "A
        // 60%, B 40%".
        if (r != nullptr) t += r->GetZAL_DR() + " " + std::to_string(r->ZAL_DR_P) + "%, ";
    }
    // Removes the trailing ", "; without rows the text stays empty.
    if (t.size() >= 2) t.resize(t.size() - 2);
    return t;
}

std::string TEtaz::GetZAL_DRUH_Vlorin()
{
    const std::string druh = mat1::RemoveBlanks(GetZAL_DRUH());
    // Only the kinds 1, 2, 3 and 5 have a letter form; any other kind, including 4, gives an empty
    // string.
    if (druh == "1") return "H";
    if (druh == "2") return "V";
    if (druh == "3") return "HP";
    if (druh == "5") return "P";
    return {};
}
std::string TEtaz::GetZAL_DRUH_xml()
{
    const std::string druh = GetZAL_DRUH();
    // The kind "-" is exported as an empty value.
    return druh == "-" ? std::string() : druh;
}
void TEtaz::SetZAL_DRUH_xml(const std::string& value)
{
    // A blank imported value is ignored, so an import without this field keeps the storey's
    // current kind.
    if (!mat1::RemoveBlanks(value).empty()) SetZAL_DRUH(value);
}
std::string TEtaz::GetZAL_P_xml()
{
    const double plocha = GetZAL_P();
    // An exactly zero area is exported as an empty value.
    if (plocha == 0.0) return {};
    std::string t = mat1::RemoveBlanks(U_string::FloatToStrWD(6, 2, plocha));
    // Padding blanks are removed and any decimal comma becomes a dot, so the exported text uses a
    // dot whatever separator the formatter produced.
    for (char& c : t) {
        if (c == ',') c = '.';
    }
    return t;
}
// The text is parsed by StrToFloatAny and stored through SetZAL_P_PIM.
void TEtaz::SetZAL_P_xml(const std::string& value) { SetZAL_P_PIM(U_string::StrToFloatAny(value)); }

}  // namespace lhp

namespace lhp {

namespace {

std::string nazevKoduSTabulkou(TObecnyLesniPrvek* e, std::string_view jmeno, const std::string& kod,
                               std::string_view vysledek = "POPIS", std::string_view klic = "Kod")
{
    // Unlike nazev, this answers empty without code lists instead of the look-up's "no table"
    // marker.
    return codelists::ciselnikOf(*e) != nullptr ? nazev(e, jmeno, kod, vysledek, klic) : std::string();
}

// An owner's name from the unit's own owner list when it has any owners, else from the program's owner table.
std::string jmenoMajitele(TLesniPrvek* e, const std::string& kod)
{
    codelists::TCiselNebix* nebix = e->GetciselNebix();
    codelists::TmajetkyMN* majetky = nebix != nullptr ? nebix->MajetkyMN() : nullptr;
    if (majetky != nullptr && majetky->PocetPrvku() > 0) {
        // The unit's owner list uses its own columns, MAJ_KOD_C and MAJ_NAZ_C. The program's
        // table, below, is keyed by MAJ_KOD and named by MAJ_NAZ.
        return majetky->HodnotaPodleHodnotyProperty("MAJ_KOD_C", kod, "MAJ_NAZ_C");
    }
    return nazev(e, "tb_Majetky", kod, "MAJ_NAZ", "MAJ_KOD");
}

// Whether a species code is in the species list; without code lists or a code every code passes.
bool druhVSeznamu(TObecnyLesniPrvek* e, const std::string& kod)
{
    // A code that is empty after trimming passes without a look-up.
    if (codelists::ciselnikOf(*e) == nullptr || bezOkraju(kod).empty()) return true;
    return codelists::ValueExists(tabulka(e, "tb_DrevCis"), "CKOD", kod, true, false);
}

}  // namespace

// ---- cadastres, offices and regions of a plot ------------------------------------------------------------------

// Nine-digit cadastres come from the unit's cadastre list when it has one, else from the program's table;
// six-digit ones from their own table.
std::string TLesniPlosnyPrvek::GetNazevKatastru()
{
    // The code is formatted once and serves as the key in every branch.
    const std::string kod = std::to_string(GetKU_KOD());
    // Codes above 10000000 take the first branch, while a code such as 123456 goes to the
    // six-digit table.
    if (GetKU_KOD() > 10000000) {
        codelists::TCiselNebix* nebix = GetciselNebix();
        codelists::TKodPopisMN* katastry = nebix != nullptr ? nebix->KatastryMN() : nullptr;
        if (katastry != nullptr && katastry->PocetPrvku() > 0) {
            return katastry->HodnotaPodleHodnotyProperty("Kod", kod, "Popis");
        }
        // Without code lists either branch answers "xx" in place of a name.
        return codelists::ciselnikOf(*this) != nullptr ? nazev(this, "tb_Katastry", kod) : std::string("xx");
    }
    return codelists::ciselnikOf(*this) != nullptr ? nazev(this, "tb_KU6a", kod) : std::string("xx");
}
// The other plot kinds expose the same cadastre name under their own property names.
std::string TLesniPlosnyPrvek::GetKU_NAZ() { return GetNazevKatastru(); }
std::string TBezlesi::GetNazevKatastru_BZL() { return GetNazevKatastru(); }
std::string TBezlesi::GetKU_NAZ_BZL() { return GetNazevKatastru(); }
std::string TJinyPozemek::GetNazevKatastru_JP() { return GetNazevKatastru(); }
std::string TJinyPozemek::GetKU_NAZ_JP() { return GetNazevKatastru(); }

// The field tells the kind of office; both tables know the office by its code without the offset.
std::string TLesniPlosnyPrvek::GetLES_URAD_Nazev()
{
    // LLES_URAD above 199999 selects the "tb_ORP" table; any other value selects "tb_LDU".
    return nazev(this, LLES_URAD > 199999 ? "tb_ORP" : "tb_LDU", std::to_string(GetLES_URAD()));
}
std::string TLesniPlosnyPrvek::GetLES_URAD_NazevBezCisla()
{
    const std::string n = GetLES_URAD_Nazev();
    // Keeps only the text after the last dash, so every dash-separated number prefix is dropped.
    // zaPrvniPomlckou, by contrast, splits at the first dash.
    const std::size_t at = n.rfind('-');
    return at == std::string::npos ? n : n.substr(at + 1);
}
std::string TBezlesi::GetLES_URAD_BZL_nazev() { return GetLES_URAD_Nazev(); }
std::string TJinyPozemek::GetLES_URAD_JP_nazev() { return GetLES_URAD_Nazev(); }

// Regions of the older division are given under their current codes.
std::string TLesniPlosnyPrvek::GetKRAJ()
{
    // An office from the "tb_LDU" range has no region and answers "*++".
    if (LLES_URAD <= 199999) return "*++";
    const std::string kraj = nazev(this, "tb_ORP", std::to_string(GetLES_URAD()), "KN");
    // An empty result, a leading '*' or the text "*zz3*" anywhere all count as a failed look-up.
    if (kraj.empty() || kraj[0] == '*' || kraj.find("*zz3*") != std::string::npos) return "*++";
    static const char* const kZmeny[][2] = {
        {"CZ011", "CZ010"}, {"CZ021", "CZ020"}, {"CZ081", "CZ080"}, {"CZ061", "CZ063"}, {"CZ062", "CZ064"}};
    // Five codes are replaced by their paired codes; any other region code is returned unchanged.
    for (const auto& z : kZmeny) {
        if (kraj == z[0]) return z[1];
    }
    return kraj;
}

// A cadastre the code lists cannot place keeps the office it has: the digits of a missing-row marker or an
// office 0 are no office.
void TLesniPlosnyPrvek::SetNactiORPzKU(int32_t value)
{
    if (codelists::ciselnikOf(*this) == nullptr) {
        // Without code lists the office is cleared to 0 before returning.
        SetLES_URAD(0);
        return;
    }
    // Reads the office from the "ORP" column of the cadastre's row.
    const std::string orp = nazev(this, "tb_Katastry", std::to_string(value), "ORP");
    if (orp.starts_with('*')) return;
    if (const int32_t urad = mat1::DigitsToInt(orp); urad != 0) SetLES_URAD(urad);
}
void TLesniPlosnyPrvek::SetNactiORPzKU6(int32_t value)
{
    codelists::tciselnik* c = codelists::ciselnikOf(*this);
    // Unlike SetNactiORPzKU, missing code lists leave the office untouched here.
    if (c == nullptr) return;
    // A cadastre for which OrpOfKu answers 0 keeps its current office.
    if (const int32_t urad = c->OrpOfKu(value); urad != 0) SetLES_URAD(urad);
}

// ---- stands ----------------------------------------------------------------------------------------------------

// A stand needs the program's owner table only when the unit keeps no owners of its own.
std::string TPorost::GetMAJ_NAZ()
{
    codelists::TCiselNebix* nebix = GetciselNebix();
    codelists::TmajetkyMN* majetky = nebix != nullptr ? nebix->MajetkyMN() : nullptr;
    const bool zeSady = majetky != nullptr && majetky->PocetPrvku() > 0;
    if (!zeSady && codelists::ciselnikOf(*this) == nullptr) {
        // The warning only informs the user: the look-up still runs, and nazev then gets a null
        // table.
        notifier().showMessage(MessageKind::Warning, "Jak muze byt tady nil???");
    }
    return jmenoMajitele(this, MAJ_KOD);
}
std::string TPorost::GetMAJ_NAZ_xml() { return GetMAJ_NAZ(); }

// An imported owner name joins the unit's owner list; an owner already listed keeps its own name.
void TPorost::SetMAJ_NAZ_xml(const std::string& value)
{
    codelists::TCiselNebix* nebix = GetciselNebix();
    codelists::TmajetkyMN* majetky = nebix != nullptr ? nebix->MajetkyMN() : nullptr;
    if (majetky == nullptr) return;
    const int32_t predtim = majetky->PocetPrvku();
    // The new element is keyed by the stand's owner code.
    majetky->NovyPrvek(MAJ_KOD);
    auto* novy = as<codelists::Tmajetky>(majetky->AktualniPrvek());
    // When the count did not grow, the code was already listed, and its existing name and kind are
    // left as they are.
    if (novy == nullptr || majetky->PocetPrvku() == predtim) return;
    novy->MAJ_KOD_C = MAJ_KOD;
    // The owner kind is stored as its decimal text.
    novy->MAJ_DRUH_C = std::to_string(MAJ_DRUH);
    novy->MAJ_NAZ_C = value;
}

// Plots belong to their stand's owner.
std::string TLesniPlosnyNeporostniPrvek::GetMAJ_NAZ() { return jmenoMajitele(this, GetMAJ_KOD()); }
std::string TJinyPozemek::GetMAJ_NAZ_JP() { return GetMAJ_NAZ(); }
std::string TOstatni::GetMAJ_NAZ_OST() { return GetMAJ_NAZ(); }

std::string TPorost::GetMAJ_DR_NAZ() { return nazevKoduSTabulkou(this, "tb_Druh_vla", std::to_string(MAJ_DRUH)); }
std::string TPorost::GetOlH_DleTb_Majetky()
{
    // Reads the "OLH" column of the owner's row.
    return nazevKoduSTabulkou(this, "tb_Majetky", MAJ_KOD, "OLH", "MAJ_KOD");
}
std::string TPorost::GetSDR_POR_nazev() { return nazevKoduSTabulkou(this, "tb_sdr_por", SDR_POR); }
std::string TPorost::GetPAS_OHR_nazev() { return nazevKoduSTabulkou(this, "Tb_PaOh", GetPAS_OHR()); }
// Joins the abbreviated statute names of the stand's special-statute rows, separated by " /".
std::string TPorost::GetZVL_STATUT_nazev() { return ZvlStMN()->SpojHodnotyProperty("ZVL_STATUT_nazevZkr", " /"); }
std::string TZvlSt::GetZVL_STATUT_nazev() { return nazevKoduSTabulkou(this, "tb_ZVL_Stat", ZVL_STATUT); }
std::string TZvlSt::GetZVL_STATUT_nazevZkr() { return nazevKoduSTabulkou(this, "tb_ZVL_StatZkr", ZVL_STATUT); }

// The per-stand category table is keyed by the compartment number, the sub-compartment and the stand.
void TPorost::klicPorostu(std::string& odd, std::string& dil)
{
    TDilec* d = OwnerDilec();
    // The compartment is found by searching the sub-compartment's owners for a TOddeleni. A
    // missing owner at either level leaves its key part empty.
    auto* o = d != nullptr ? as<TOddeleni>(OwnerDleTridy(d, &TOddeleni::staticClassInfo())) : nullptr;
    odd = o != nullptr ? std::to_string(o->ODD) : std::string();
    dil = d != nullptr ? d->DIL : std::string();
}
std::string TPorost::GetKategorieVcetnePrekryvu_zTabulkyPorostu()
{
    // Without code lists the category texts are empty; otherwise Lescisel fills t from
    // "Tb_PorKtg1" using the compartment, sub-compartment and POR.
    if (codelists::ciselnikOf(*this) == nullptr) return {};
    std::string odd, dil, t;
    klicPorostu(odd, dil);
    Lescisel::StandCategories(odd, dil, POR, t, tabulka(this, "Tb_PorKtg1"));
    return t;
}
std::string TPorost::GetTexty_Z_KategPor()
{
    if (codelists::ciselnikOf(*this) == nullptr) return {};
    std::string odd, dil, t;
    klicPorostu(odd, dil);
    Lescisel::StandCategoryNotes(odd, dil, POR, t, tabulka(this, "Tb_PorKtg1"));
    return t;
}
std::string TPorost::GetZvlStVcetnePrekryvu_zTabulkyPorostu()
{
    if (codelists::ciselnikOf(*this) == nullptr) return {};
    std::string odd, dil, t;
    klicPorostu(odd, dil);
    Lescisel::StandSpecialStatutes(odd, dil, POR, t, tabulka(this, "Tb_PorKtg1"));
    return t;
}

// Each note once, each ended by ";". Empty parts are skipped: the notes of a level end every note with ";" and a
// row without a note gives nothing, so a literal merge would append ";;".
void TPorost::DoplnTextyZKategorii()
{
    const std::string poznamky = GetTexty_Z_KategPor();
    if (poznamky.empty()) return;
    std::string t = GetPOR_TEXT_Vse();
    // A leading ';' lets even the first existing note be matched by the ";note;" search below; it
    // is removed again before storing.
    if (!t.empty() && t[0] != ';') t.insert(0, ";");
    std::size_t od = 0;
    // The test uses <= so that the text after the last ';' is also processed. When the notes end
    // with ';', that last part is empty and is skipped.
    while (od <= poznamky.size()) {
        // A missing ';' becomes the end of the text, so konec - od never uses npos.
        const std::size_t konec = std::min(poznamky.find(';', od), poznamky.size());
        const std::string cast = poznamky.substr(od, konec - od);
        od = konec + 1;
        // Worked case: the existing "A;B;" becomes ";A;B;" and the notes "B;C;" give the parts
        // "B", "C" and "". B is found, C is appended and the empty part is skipped, so the stored
        // text is "A;B;C;".
        if (cast.empty() || t.find(";" + cast + ";") != std::string::npos) continue;
        if (t.empty()) {
            t = ";";
        } else if (t.back() != ';') {
            t += ";";
        }
        t += cast + ";";
    }
    if (!t.empty() && t[0] == ';') t.erase(0, 1);
    SetPOR_TEXT_Vse(t);
}

// ---- natural-region forest type of a plot ----------------------------------------------------------------------

std::string TLesniPlosnyPrvek::SpoctenyPLT()
{
    // Without code lists the forest type is a fixed text rather than a code.
    if (codelists::ciselnikOf(*this) == nullptr) return std::string("není čísel"_cz);
    TPorost* p = OwnerPorost();
    std::string plt;
    // The region and sub-region come from the owning stand; a plot without a stand passes empty
    // ones.
    Lescisel::PltByLtAndRegion(LT, p != nullptr ? p->FLES_OBL : std::string(),
                               p != nullptr ? p->FLES_PODOBL : std::string(), plt, tabulka(this, "tb_PLT_LT"));
    return plt;
}

int32_t TLesniPlosnyPrvek::SpoctenyCIL_HS()
{
    // Without code lists the answer is -11.
    if (codelists::ciselnikOf(*this) == nullptr) return -11;
    TPorost* p = OwnerPorost();
    return Lescisel::CihoByLtAndRegion(LT, p != nullptr ? p->FLES_OBL : std::string(),
                                       p != nullptr ? p->FLES_PODOBL : std::string(), tabulka(this, "tb_PLT_LT"));
}

// ---- management set of a storey --------------------------------------------------------------------------------

std::string TEtaz::GetHS_nazev()
{
    codelists::TCiselNebix* nebix = GetciselNebix();
    codelists::TCisHsMN* sady = nebix != nullptr ? nebix->CisHsMN() : nullptr;
    // The unit's management-set list, when it has elements, takes precedence over the "Tb_HS"
    // table. Both are keyed by "CISLO_HS".
    if (sady != nullptr && sady->PocetPrvku() > 0) {
        return sady->HodnotaPodleHodnotyProperty("CISLO_HS", std::to_string(HS), "NAZEV_HS");
    }
    return nazev(this, "Tb_HS", std::to_string(HS), "NAZEV_HS", "CISLO_HS");
}
bool TEtaz::GetHS_JdeDoSestavDTO()
{
    codelists::TCiselNebix* nebix = GetciselNebix();
    codelists::TCisHsMN* sady = nebix != nullptr ? nebix->CisHsMN() : nullptr;
    std::string jde;
    if (sady != nullptr && sady->PocetPrvku() > 0) {
        jde = sady->HodnotaPodleHodnotyProperty("CISLO_HS", std::to_string(HS), "JdeDoSestavDTO");
    } else {
        jde = nazev(this, "Tb_HS", std::to_string(HS), "SEST_DTO", "CISLO_HS");
    }
    // Only an exact "N" excludes the set from the reports, so a missing row or a marker counts as
    // included. The unit's list and the table read this flag from different columns.
    return jde != "N";
}

// ---- species codes ---------------------------------------------------------------------------------------------

bool TDrevina::GetDR_ZKRvPoradku() { return druhVSeznamu(this, FDR_ZKR); }
bool TZalesneni::GetZAL_DRvPoradku() { return druhVSeznamu(this, FZAL_DR); }

// The species number of the national list; -1 for a code it does not know, 1 after a failed look-up.
int32_t TDrevina::GetDR_KOD()
{
    const std::string t = nazev(this, "tb_DrevCis", FDR_ZKR, "NKOD", "CKOD");
    // A result containing "*zz3*" shows a warning naming the species and answers 1.
    if (t.find("*zz3*") != std::string::npos) {
        notifier().showMessage(MessageKind::Warning,
                               std::string("Dřevina: "_cz) + GetCeleOznaceni() + std::string(" není v pořádku."_cz));
        return 1;
    }
    const U_string::ValIntResult r = U_string::ValIntEx(mat1::RemoveBlanks(t));
    // A blank result and text that is not a whole integer both give -1.
    return r.whole && !mat1::RemoveBlanks(t).empty() ? r.value : -1;
}

}  // namespace lhp

namespace lhp {

// ---- names of the nature protection of a plot ------------------------------------------------------------------

namespace {

// Separator placed between entries of multi-line name texts.
constexpr std::string_view kRadek = "@$&";

std::string nazevKdyzKod(TLesniPlosnyPrvek* p, int32_t kod, std::string (TLesniPlosnyPrvek::*nazevKodu)())
{
    // A zero code gives an empty name without calling the look-up.
    return kod != 0 ? (p->*nazevKodu)() : std::string();
}

// The names of a list's codes, each looked up in its table, in list order.
std::vector<std::pair<std::string, std::string>> kodyANazvy(TLesniPlosnyPrvek* p, TNasobny_LongIntMN* seznam,
                                                            std::string_view jmenoTabulky)
{
    std::vector<std::pair<std::string, std::string>> t;
    // A list that does not exist gives no names.
    if (seznam == nullptr) return t;
    for (TElement* e : seznam->Prvky()) {
        // Every element of the list is read as a TNasobny_LongInt, and its number becomes the
        // decimal key.
        const std::string kod = std::to_string(as<TNasobny_LongInt>(e)->CISLO_LongInt);
        t.emplace_back(kod, nazev(p, jmenoTabulky, kod));
    }
    return t;
}

std::string nazvyMN(TLesniPlosnyPrvek* p, TNasobny_LongIntMN* seznam, std::string_view jmenoTabulky)
{
    std::string t;
    for (const auto& [kod, jmeno] : kodyANazvy(p, seznam, jmenoTabulky)) {
        // The separator goes only between names, with none after the last; GetOCHR_PRIR_Nazvy
        // instead ends every line with it.
        if (!t.empty()) t += kRadek;
        t += jmeno;
    }
    return t;
}

}  // namespace

std::string TLesniPlosnyPrvek::GetPO_Nazev_HEL()
{
    // The printed forms leave the name empty for a zero code, instead of looking the zero up.
    return nazevKdyzKod(this, PO_KOD, &TLesniPlosnyPrvek::GetPO_Nazev);
}
std::string TLesniPlosnyPrvek::GetCHKO_Nazev_HEL()
{
    return nazevKdyzKod(this, CHKO_KOD, &TLesniPlosnyPrvek::GetCHKO_Nazev);
}
std::string TLesniPlosnyPrvek::GetNP_Nazev_HEL()
{
    return nazevKdyzKod(this, NP_KOD, &TLesniPlosnyPrvek::GetNP_Nazev);
}
std::string TLesniPlosnyPrvek::GetPP_Nazev_HEL()
{
    return nazevKdyzKod(this, PP_KOD, &TLesniPlosnyPrvek::GetPP_Nazev);
}
std::string TLesniPlosnyPrvek::GetPR_Nazev_HEL()
{
    return nazevKdyzKod(this, PR_KOD, &TLesniPlosnyPrvek::GetPR_Nazev);
}
std::string TLesniPlosnyPrvek::GetSCHU_Nazev_HEL()
{
    return nazevKdyzKod(this, SCHU_KOD, &TLesniPlosnyPrvek::GetSCHU_Nazev);
}

// The printed forms read the lists without making them.
std::string TLesniPlosnyPrvek::GetEVL_NazevMN_HEL() { return nazvyMN(this, evl_.get(), "tb_EVL"); }
// Natural-monument and natural-reserve names follow the same pattern, each from its own table.
std::string TLesniPlosnyPrvek::GetNPP_NazevMN_HEL() { return nazvyMN(this, npp_.get(), "tb_NPP"); }
std::string TLesniPlosnyPrvek::GetNPR_NazevMN_HEL() { return nazvyMN(this, npr_.get(), "tb_NPR"); }

std::string TLesniPlosnyPrvek::GetOCHR_PRIR_Nazvy()
{
    std::string t;
    // Every line, including the last, is followed by the separator.
    auto radek = [&](const std::string& text) {
        t += text;
        t += kRadek;
    };
    // Lines appear in a fixed order: EVL, PO, CHKO, NP, NPP, NPR, PP, PR, SCHU. The code lists
    // come from the Get…KODmn getters rather than from the stored members.
    for (const auto& [kod, jmeno] : kodyANazvy(this, GetEVL_KODmn(), "tb_EVL")) {
        radek(std::string("Evropsky významná lokalita: "_cz) + jmeno);
    }
    if (PO_KOD != 0) radek(std::string("Ptačí oblast: "_cz) + GetPO_Nazev());
    if (CHKO_KOD != 0) {
        // The zone number is appended whenever the area code is set, even when the zone is 0.
        radek(std::string("Chráněná krajinná oblast: "_cz) + GetCHKO_Nazev() + "  " + std::to_string(CHKO_Z_KOD) +
              std::string(".zóna "_cz));
    }
    if (NP_KOD != 0) {
        radek(std::string("Národní park: "_cz) + GetNP_Nazev() + "  " + std::to_string(NP_Z_KOD) +
              std::string(".zóna "_cz));
    }
    for (const auto& [kod, jmeno] : kodyANazvy(this, GetNPP_KODmn(), "tb_NPP")) {
        radek(std::string("Národní přírodní památka: "_cz) + jmeno);
    }
    for (const auto& [kod, jmeno] : kodyANazvy(this, GetNPR_KODmn(), "tb_NPR")) {
        radek(std::string("Národní přírodní rezervace: "_cz) + jmeno);
    }
    if (PP_KOD != 0) radek(std::string("Přírodní památka: "_cz) + GetPP_Nazev());
    if (PR_KOD != 0) radek(std::string("Přírodní rezervace: "_cz) + GetPR_Nazev());
    if (SCHU_KOD != 0) radek(std::string("Smluvně chráněné území: "_cz) + GetSCHU_Nazev());
    return t;
}

// Codes whose name the code lists do not know.
std::string TLesniPlosnyPrvek::GetChybaVOchrPrir()
{
    std::string t;
    auto chyba = [&](const char* klic, const std::string& kod, const std::string& jmeno) {
        // Only a name starting with '*' is reported. PO_KOD 7 without a row adds "  PO=7 ,kod není
        // v poradku.", and every report starts with two spaces.
        if (!jmeno.empty() && jmeno[0] == '*') {
            t += std::string("  ") + klic + "=" + kod + std::string(" ,kod není v poradku."_cz);
        }
    };
    // Zero codes are looked up like any other. SCHU is the exception: its name is empty at 0, so
    // it is never reported then.
    chyba("PO", std::to_string(PO_KOD), GetPO_Nazev());
    chyba("CHKO", std::to_string(CHKO_KOD), GetCHKO_Nazev());
    chyba("CHKO_Z", std::to_string(CHKO_Z_KOD), GetCHKO_Z_Nazev());
    chyba("NP", std::to_string(NP_KOD), GetNP_Nazev());
    chyba("NP_Z", std::to_string(NP_Z_KOD), GetNP_Z_Nazev());
    chyba("PP", std::to_string(PP_KOD), GetPP_Nazev());
    chyba("PR", std::to_string(PR_KOD), GetPR_Nazev());
    chyba("SCHU", std::to_string(SCHU_KOD), GetSCHU_Nazev());
    for (const auto& [kod, jmeno] : kodyANazvy(this, GetEVL_KODmn(), "tb_EVL")) chyba("EVL", kod, jmeno);
    for (const auto& [kod, jmeno] : kodyANazvy(this, GetNPP_KODmn(), "tb_NPP")) chyba("NPP", kod, jmeno);
    for (const auto& [kod, jmeno] : kodyANazvy(this, GetNPR_KODmn(), "tb_NPR")) chyba("NPR", kod, jmeno);
    return t;
}

// ---- forest manager of a stand ---------------------------------------------------------------------------------

// A manager met in imported data joins the unit's manager list with the licence the program's table knows.
void TPorost::SetOLH_XML(const std::string& value)
{
    // The code must be stored first, because GetOLH_LIC below looks the licence up by OLH_98n.
    OLH_98n = value;
    codelists::TCiselNebix* nebix = GetciselNebix();
    codelists::TOLHMN* sada = nebix != nullptr ? nebix->GetOLHMN() : nullptr;
    if (sada == nullptr) return;
    // Unlike SetMAJ_NAZ_xml, no count is compared here: whatever element is current after
    // NovyPrvek gets these fields written.
    sada->NovyPrvek(value);
    if (auto* novy = as<codelists::TOLH>(sada->AktualniPrvek())) {
        novy->KOD = value;
        novy->CIS_LIC = GetOLH_LIC();
        // The name field receives the licence text; without code lists both are empty.
        novy->JMENO = novy->CIS_LIC;
    }
}

}  // namespace lhp
