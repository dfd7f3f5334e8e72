// Text forms of stand attributes: exchange forms ("_XML", "_xml": a decimal point whatever the system's separator,
// tolerant reading), fixed-width display forms ("_st"), joined forms of the number lists of a plot and of a stand's
// special statutes, the nature-protection summary line, and the stand-wide setters that write every plot of a
// stand. Scripts, export field lists and the readers reach the attributes by these names.
#include <cstdio>
#include <string>
#include <vector>

#include "codelists/lescisel.h"
#include "codelists/mat1.h"
#include "codelists_model/CiselNebix.h"
#include "codelists_model/Ciselnik.h"
#include "codelists_model/CodeListSets.h"
#include "codelists_model/Context.h"
#include "forest/AnoNeRozhodniSeSam.h"
#include "forest/LesniPrvky.h"
#include "forest/Prepinace.h"
#include "framework/U_string.h"
#include "platform/cz.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace lhp {

using namespace lhp::literals;

namespace {

// Formats with '.' as the decimal point whatever the system's separator, so exchange text reads
// the same everywhere; decimals sets the digits after the point.
std::string sTeckouNa(double value, int decimals) { return num::formatFixed(value, 0, decimals, '.'); }

// Scales to hundredths, rounds to a whole count with num::roundHalfEven64 and scales back. With
// ties going to the even count, 0.125 gives 12.5, then 12, then 0.12, and 0.375 gives 37.5, then
// 38, then 0.38.
double setinySudo(double value) { return static_cast<double>(num::roundHalfEven64(value * 100.0)) / 100.0; }

// Blanks are stripped before parsing, so a padded display form or digits grouped by spaces read
// back as one number.
double bezMezer(const std::string& value) { return U_string::StrToFloatAny(mat1::RemoveBlanks(value)); }

// Zero leaves the field empty instead of writing "0"; 15 gives "15".
std::string nenuloveCislo(int32_t value) { return value == 0 ? std::string() : std::to_string(value); }

// The display form of an area: fixed width of 6 with two decimals, the shape the "_st" getters
// hand out.
std::string zobrazenaPlocha(double value) { return U_string::FloatToStrWD(6, 2, value); }

// Every plot of a stand in the order the stand-wide setters write them.
std::vector<TLesniPlosnyPrvek*> plochyPorostu(TPorost* por)
{
    // The groups, non-forest land, other land and remaining lists are walked in that order, and
    // plots keep their order inside each list.
    std::vector<TLesniPlosnyPrvek*> plochy;
    // The four lists are cast to their common base so that one loop can walk all of them.
    for (TLesniMnozina* seznam : {static_cast<TLesniMnozina*>(por->PorostniSkupinaMN()),
                                  static_cast<TLesniMnozina*>(por->BezlesiMN()),
                                  static_cast<TLesniMnozina*>(por->JinyPozemekMN()),
                                  static_cast<TLesniMnozina*>(por->OstatniMN())}) {
        for (TElement* e : seznam->Prvky()) {
            // Elements of a list that are not plots are skipped.
            if (auto* p = as<TLesniPlosnyPrvek>(e)) plochy.push_back(p);
        }
    }
    return plochy;
}

// The rows of an element's category or statute list leave it through the element's deletion, so that a save
// deletes their table rows (an element never stored frees them at once); a list of another kind is left alone.
void odlozRadky(TLesniMnozina* seznam)
{
    // The owner is found by walking up to the nearest TLesniPrvek. A list with no such owner is
    // left untouched.
    auto* vlastnik = as<TLesniPrvek>(OwnerDleTridy(seznam, &TLesniPrvek::staticClassInfo()));
    if (vlastnik == nullptr) return;
    // Only the owner's own category list is handed over. A TKategorie1MN that merely sits under
    // the element is not its Kategorie1MN and falls to the statute test, where it fails too.
    if (auto* kategorie = as<TKategorie1MN>(seznam); kategorie != nullptr && kategorie == vlastnik->Kategorie1MN()) {
        // Each row is given to the owner's deletion instead of being freed here, so a later save
        // can delete its table row.
        for (TElement* e : seznam->Prvky())
            if (auto* k = as<TKategorie1>(e)) vlastnik->SmazKategorii1(k);
    } else if (auto* statuty = as<TZvlStMN>(seznam); statuty != nullptr && statuty == vlastnik->ZvlStMN()) {
        // Statute rows go the same way as category rows, through SmazZvlSt on the owning element.
        for (TElement* e : seznam->Prvky())
            if (auto* z = as<TZvlSt>(e)) vlastnik->SmazZvlSt(z);
    }
}

// A list of numbers from a text: the previous elements leave (categories and statutes through their owner's
// deletion, others freed) and one element per part is made, named by the part, in the order of the parts.
void cislaZeSeznamu(TLesniMnozina* seznam, const ClassInfo* trida, const char* property, const std::string& text,
                    const std::string& oddelovac)
{
    // This must run before the elements are freed. Otherwise category and statute rows would be
    // freed without their table rows being marked for deletion.
    odlozRadky(seznam);
    // Only elements of the given class are released; the list's elements of other classes stay.
    seznam->UvolniPrvkyTridy(trida);
    // This makes one element per part of the text and names it by that part.
    seznam->NastavJmenaZeSeznamu(text, oddelovac);
    // This writes each part into the property of the element just made for it. The elements must
    // already exist, so it follows NastavJmenaZeSeznamu.
    seznam->NastavPropertyZeSeznamu(property, text, oddelovac);
}

void kodyZTextu(TNasobny_LongIntMN* seznam, const std::string& text, const std::string& oddelovac)
{
    // Blanks are removed before comparing and storing, so "12 $ 34" is handled as "12$34".
    const std::string t = mat1::RemoveBlanks(text);
    // Text equal to the current joined form changes nothing: with the list already holding 12 and
    // 34, "12$34" keeps the existing rows instead of deleting and remaking them.
    if (t == seznam->SpojHodnotyProperty("CISLO_LongInt", oddelovac)) return;
    cislaZeSeznamu(seznam, &TNasobny_LongInt::staticClassInfo(), "CISLO_LongInt", t, oddelovac);
}

std::string kodyXml(TNasobny_LongIntMN* seznam)
{
    // An empty list is exported as "0", so the exchange field is never blank.
    const std::string t = seznam->SpojHodnotyProperty("CISLO_LongInt", "$");
    return t.empty() ? std::string("0") : t;
}

void kodyXmlZTextu(TNasobny_LongIntMN* seznam, const std::string& text)
{
    // The inverse of kodyXml: "0", with or without blanks around it, reads as an empty list. Any
    // other text is split on "$".
    kodyZTextu(seznam, mat1::RemoveBlanks(text) == "0" ? std::string() : text, "$");
}

// The value of a key of the summary line: after the first "; " + key, up to the next "; ".
std::string hodnotaKlice(const std::string& radek, const std::string& klic)
{
    // The key is searched with "; " in front. This keeps "NP:" from matching inside "; NPP:" and
    // "CHKO:" from matching "; CHKO-Z:". A missing key gives empty text.
    const std::size_t at = radek.find("; " + klic);
    if (at == std::string::npos) return {};
    // The value starts right after the separator and the key. In "; PO:5; CHKO:12", "; CHKO:" is
    // found at 6, so od is 6 + 2 + 5 = 13.
    const std::size_t od = at + 2 + klic.size();
    const std::size_t konec = radek.find("; ", od);
    // With no later "; ", the value runs to the end of the line: the example above gives "12".
    return radek.substr(od, konec == std::string::npos ? std::string::npos : konec - od);
}

TZvlSt* statut(TPorost* por, std::size_t index)
{
    // The position counts over all of the stand's statute rows. Index 1 is the second statute.
    const std::vector<TElement*> prvky = por->ZvlStMN()->Prvky();
    // Past the end, or on a row that is not a TZvlSt, the result is null, which callers read as no
    // statute.
    return index < prvky.size() ? as<TZvlSt>(prvky[index]) : nullptr;
}

}  // namespace

// ---- plot areas: display forms ---------------------------------------------------------------------------------

std::string TBezlesi::GetBZL_P_st() { return zobrazenaPlocha(GetPlocha()); }
// Reading back strips the display padding. The setter writes the field FPlocha directly, while the
// getter reads GetPlocha().
void TBezlesi::SetBZL_P_st(const std::string& value) { FPlocha = bezMezer(value); }
std::string TBezlesi::GetBZL_V_st() { return zobrazenaPlocha(Vymera); }
// Vymera is read and written directly in both forms.
void TBezlesi::SetBZL_V_st(const std::string& value) { Vymera = bezMezer(value); }
std::string TJinyPozemek::GetJP_P_st() { return zobrazenaPlocha(GetPlocha()); }
void TJinyPozemek::SetJP_P_st(const std::string& value) { FPlocha = bezMezer(value); }
std::string TJinyPozemek::GetJP_V_st() { return zobrazenaPlocha(Vymera); }
void TJinyPozemek::SetJP_V_st(const std::string& value) { Vymera = bezMezer(value); }
std::string TOstatni::GetOST_P_st() { return zobrazenaPlocha(GetPlocha()); }
void TOstatni::SetOST_P_st(const std::string& value) { FPlocha = bezMezer(value); }
std::string TOstatni::GetOST_V_st() { return zobrazenaPlocha(Vymera); }
void TOstatni::SetOST_V_st(const std::string& value) { Vymera = bezMezer(value); }
// The afforestation area uses its own field ZAL_P both ways.
std::string TZalesneni::GetZAL_P_st() { return zobrazenaPlocha(ZAL_P); }
void TZalesneni::SetZAL_P_st(const std::string& value) { ZAL_P = bezMezer(value); }

// ---- storey and species areas and codes ------------------------------------------------------------------------

std::string TEtaz::GetETAZ_PP_XML() { return sTeckouNa(ETAZ_PP, 2); }
// Storey areas are parsed after blank removal; the getters format the stored value without
// rounding it to hundredths first.
void TEtaz::SetETAZ_PP_XML(const std::string& value) { ETAZ_PP = bezMezer(value); }
std::string TEtaz::GetETAZ_PS_XML() { return sTeckouNa(ETAZ_PS, 2); }
void TEtaz::SetETAZ_PS_XML(const std::string& value) { ETAZ_PS = bezMezer(value); }
// Rounded to hundredths by setinySudo before formatting, so ties are settled by the half-even step
// and not by the formatter.
std::string TEtaz::GetPRO_P_XML() { return sTeckouNa(setinySudo(PRO_P), 2); }
// Unlike the storey areas, blanks are not stripped before parsing here or in the next two setters.
void TEtaz::SetPRO_P_XML(const std::string& value) { PRO_P = U_string::StrToFloatAny(value); }
std::string TEtaz::GetTV_P_XML() { return sTeckouNa(setinySudo(TV_P), 2); }
void TEtaz::SetTV_P_XML(const std::string& value) { TV_P = U_string::StrToFloatAny(value); }
std::string TEtaz::GetTO_P_XML() { return sTeckouNa(setinySudo(TO_P), 2); }
void TEtaz::SetTO_P_XML(const std::string& value) { TO_P = U_string::StrToFloatAny(value); }
std::string TEtaz::GetTVYB_P_XML() { return sTeckouNa(TVYB_P, 2); }
// TextToFloat is used here instead of StrToFloatAny.
void TEtaz::SetTVYB_P_XML(const std::string& value) { TVYB_P = mat1::TextToFloat(value); }
// The storey code is exported without blanks and read back through ShortCode3Normalized and
// SetETAZ, not stored raw.
std::string TEtaz::GetETAZ_XML() { return mat1::RemoveBlanks(ETAZ); }
void TEtaz::SetETAZ_XML(const std::string& value) { SetETAZ(mat1::ShortCode3Normalized(value)); }

// A storey with nothing in it yet is exported as fully stocked.
int32_t TEtaz::GetZAKM_XML()
{
    // All three must be empty: ZAKM 0, VEK 0 and no species export 10, while ZAKM 0 with VEK 30
    // exports 0.
    if (ZAKM == 0 && VEK == 0 && DrevinaMN()->PocetPrvku() == 0) return 10;
    return ZAKM;
}
// The value is stored as given, so reading back an exported 10 leaves ZAKM at 10 even for an empty
// storey.
void TEtaz::SetZAKM_XML(int32_t value) { ZAKM = value; }

// The species area is rounded to hundredths like the storey proportions.
std::string TDrevina::GetPLOCHA_DREVINY_XML() { return sTeckouNa(setinySudo(PLOCHA_DREVINY), 2); }
void TDrevina::SetPLOCHA_DREVINY_XML(const std::string& value) { PLOCHA_DREVINY = mat1::TextToFloat(value); }
// A site index of 0 is exported as an empty field and read back from its digits.
std::string TDrevina::GetBON_A_XML() { return nenuloveCislo(BON_A); }
void TDrevina::SetBON_A_XML(const std::string& value) { SetBON_A(mat1::DigitsToInt(value)); }
std::string TDrevina::GetBON_R_XML()
{
    // This reads through GetBON_R() rather than the field and, like nenuloveCislo, turns 0 into
    // empty text.
    const std::string t = std::to_string(GetBON_R());
    return t == "0" ? std::string() : t;
}
void TDrevina::SetBON_R_XML(const std::string& value) { SetBON_R(mat1::DigitsToInt(value)); }
std::string TDrevina::GetGEN_PUVOD_OBLAST_ZKR()
{
    // Codes of four or more characters are cut to their first three; shorter ones pass unchanged,
    // so "ABCD" gives "ABC" and "AB" stays "AB".
    return GEN_PUVOD_OBLAST.size() >= 4 ? GEN_PUVOD_OBLAST.substr(0, 3) : GEN_PUVOD_OBLAST;
}

std::string TPoskozeni::GetPOSKOZ_D_xml() { return nenuloveCislo(POSKOZ_D); }
void TPoskozeni::SetPOSKOZ_D_xml(const std::string& value) { SetPOSKOZ_D(mat1::DigitsToInt(value)); }
// The empty test looks at the stored POSKOZ_R, while the text comes from GetPOSKOZ_R10().
std::string TPoskozeni::GetPOSKOZ_R_xml() { return POSKOZ_R == 0 ? std::string() : std::to_string(GetPOSKOZ_R10()); }
// The read number is stored times ten: "3" is kept as 30.
void TPoskozeni::SetPOSKOZ_R_xml(const std::string& value) { POSKOZ_R = mat1::DigitsToInt(value) * 10; }

// ---- keys and designations -------------------------------------------------------------------------------------

std::string TPorostniSkupina::GetPSK_XML() { return mat1::RemoveBlanks(PSK); }
std::string TPorostniSkupina::GetOzn() { return PSK; }
// Non-stand plots are designated by their number as decimal text.
std::string TBezlesi::GetOzn() { return std::to_string(BZL); }
std::string TJinyPozemek::GetOzn() { return std::to_string(JP); }
std::string TOstatni::GetOzn() { return std::to_string(OST); }

int32_t TLHC::GetETAT_TO_XML() { return ETAT_TO; }
void TLHC::SetETAT_TO_XML(int32_t value) { ETAT_TO = value; }
int32_t TLHC::GetETAT_TV_XML() { return ETAT_TV; }
void TLHC::SetETAT_TV_XML(int32_t value) { ETAT_TV = value; }
// Written with two decimals and a '.' point; read back by TextToFloat.
std::string TLHC::GetMVYCH_DO40_XML() { return sTeckouNa(MVYCH_DO40, 2); }
void TLHC::SetMVYCH_DO40_XML(const std::string& value) { MVYCH_DO40 = mat1::TextToFloat(value); }
std::string TLHC::GetVYCH_DO40_XML() { return sTeckouNa(VYCH_DO40, 2); }
void TLHC::SetVYCH_DO40_XML(const std::string& value) { VYCH_DO40 = mat1::TextToFloat(value); }

// ---- owners ----------------------------------------------------------------------------------------------------

std::string TPorost::GetVLASTNIK() { return std::to_string(MAJ_DRUH) + mat1::PadLeft(MAJ_KOD, 5, '0'); }
// The inverse of GetVLASTNIK, which writes the kind digit and then the code padded to five with
// zeros: kind 2 with code "123" gives "200123". Text of any length other than six warns, naming
// the stand, and leaves both fields unchanged.
void TPorost::SetVLASTNIK(const std::string& value)
{
    if (value.size() != 6) {
        notifier().showMessage(MessageKind::Warning, std::string("U porostu ") + GetCeleOznaceni() +
                                                         std::string(" není vlastník \""_cz) + value +
                                                         std::string("\" šestimístný."_cz));
        return;
    }
    // The first character is the owner kind.
    MAJ_DRUH = mat1::DigitsToInt(value.substr(0, 1));
    // The other five characters stay text, so leading zeros survive: "200123" keeps "00123".
    MAJ_KOD = value.substr(1);
}

// Plots and groups belong to their stand's owner.
std::string TLesniPlosnyNeporostniPrvek::GetMAJ_KOD()
{
    // A plot outside any stand reports an empty code.
    TPorost* por = OwnerPorost();
    return por != nullptr ? por->MAJ_KOD : std::string();
}
int32_t TLesniPlosnyNeporostniPrvek::GetMAJ_DRUH()
{
    // Without a stand, the owner kind is 0.
    TPorost* por = OwnerPorost();
    return por != nullptr ? por->MAJ_DRUH : 0;
}
// Names for scripts and field lists per plot kind; each reads the owning stand's values.
std::string TJinyPozemek::GetMAJ_KOD_JP() { return GetMAJ_KOD(); }
int32_t TJinyPozemek::GetMAJ_DRUH_JP() { return GetMAJ_DRUH(); }
std::string TOstatni::GetMAJ_KOD_OST() { return GetMAJ_KOD(); }
int32_t TOstatni::GetMAJ_DRUH_OST() { return GetMAJ_DRUH(); }
// Stand groups read their owner the same way as plots: empty code and kind 0 outside a stand.
std::string TPorostniSkupina::GetMAJ_KOD()
{
    TPorost* por = OwnerPorost();
    return por != nullptr ? por->MAJ_KOD : std::string();
}
int32_t TPorostniSkupina::GetMAJ_DRUH()
{
    TPorost* por = OwnerPorost();
    return por != nullptr ? por->MAJ_DRUH : 0;
}
int32_t TKategorie1::GetKAT_SPEC()
{
    // The stand is found by walking up from the category row; a row outside any stand gives 0.
    auto* por = as<TPorost>(OwnerDleTridy(this, &TPorost::staticClassInfo()));
    return por != nullptr ? por->KAT_SPEC : 0;
}

// ---- forest office and municipality ----------------------------------------------------------------------------

// One field holds both kinds of code: a municipality code carries an offset of 200000.
int32_t TLesniPlosnyPrvek::GetLES_URAD() { return LLES_URAD > 199999 ? LLES_URAD - 200000 : LLES_URAD; }
// ORP and LES_URAD read the same field with the 200000 offset stripped, so the two codes can only
// be told apart by the stored value.
int32_t TLesniPlosnyPrvek::GetORP() { return GetLES_URAD(); }
// Marks the value as a municipality code: 1234 is stored as 201234, and a value already at 200000
// or above is stored unchanged.
void TLesniPlosnyPrvek::SetORP(int32_t value) { LLES_URAD = value < 200000 ? value + 200000 : value; }
// Values of 200000 and above are taken as already marked and stored as they are. Below that, the
// cadastre mode switch decides.
void TLesniPlosnyPrvek::SetLES_URAD(int32_t value)
{
    if (value >= 200000) {
        LLES_URAD = value;
        return;
    }
    // The mode is compared blank-free and upper-cased, so " dleDat " counts as DLEDAT.
    const std::string mode = text::toUpperAscii(mat1::RemoveBlanks(forest::switches().KatastrMode));
    if (mode == "DLEDAT") {
        // DLEDAT keeps the kind already in the field: with 201234 stored, 55 becomes 200055, and
        // with 1234 stored, 55 stays 55.
        LLES_URAD = LLES_URAD < 200000 ? value : value + 200000;
    } else if (mode == "KU6MIST") {
        LLES_URAD = value + 200000;
    } else if (mode == "KU9MIST") {
        // KU9MIST stores the plain value. Any mode other than these three leaves the field
        // unchanged.
        LLES_URAD = value;
    }
}
int32_t TLesniPlosnyPrvek::GetKU_KOD() { return FKU_KOD; }
void TLesniPlosnyPrvek::SetKU_KOD(int32_t value) { FKU_KOD = value; }
// A cadastre code of 0 is exported as an empty field.
std::string TLesniPlosnyPrvek::GetKU_KOD_xml() { return nenuloveCislo(GetKU_KOD()); }

// A cadastre met in imported data joins the unit's cadastre list so that later look-ups know it.
void TLesniPlosnyPrvek::SetKU_KOD_xml(const std::string& value)
{
    // Without the code-list set, or without its cadastre list, only the plot's code is written.
    codelists::TCiselNebix* nebix = GetciselNebix();
    if (codelists::TKodPopisMN* katastry = nebix != nullptr ? nebix->KatastryMN() : nullptr) {
        // NovyPrvek is given the text, and the row it leaves current gets the text as its Kod.
        katastry->NovyPrvek(value);
        if (auto* novy = as<codelists::TKodPopis>(katastry->AktualniPrvek())) novy->Kod = value;
    }
    // The plot keeps the digits of the text as its number, while the cadastre list keeps the text
    // itself.
    SetKU_KOD(mat1::DigitsToInt(value));
}

// Unlike the cadastre, a zero protection code is exported as "0".
std::string TLesniPlosnyPrvek::GetSCHU_KOD_XML() { return std::to_string(SCHU_KOD); }
void TLesniPlosnyPrvek::SetSCHU_KOD_XML(const std::string& value) { SCHU_KOD = mat1::DigitsToInt(value); }
// Plot-kind names over the same cadastre field, for scripts and export field lists.
int32_t TBezlesi::GetKU_KOD_BZL() { return GetKU_KOD(); }
void TBezlesi::SetKU_KOD_BZL(int32_t value) { SetKU_KOD(value); }
int32_t TJinyPozemek::GetKU_KOD_JP() { return GetKU_KOD(); }
void TJinyPozemek::SetKU_KOD_JP(int32_t value) { SetKU_KOD(value); }
int32_t TOstatni::GetKU_KOD_OST() { return GetKU_KOD(); }
void TOstatni::SetKU_KOD_OST(int32_t value) { SetKU_KOD(value); }

// ---- number lists and nature protection of a plot --------------------------------------------------------------

std::string TLesniPlosnyPrvek::GetEVL_KOD() { return GetEVL_KODmn()->SpojHodnotyProperty("CISLO_LongInt", "$"); }
void TLesniPlosnyPrvek::SetEVL_KOD(const std::string& value) { kodyZTextu(GetEVL_KODmn(), value, "$"); }
std::string TLesniPlosnyPrvek::GetEVL_KODLom() { return GetEVL_KODmn()->SpojHodnotyProperty("CISLO_LongInt", "/"); }
void TLesniPlosnyPrvek::SetEVL_KODLom(const std::string& value) { kodyZTextu(GetEVL_KODmn(), value, "/"); }
std::string TLesniPlosnyPrvek::GetEVL_KOD_XML() { return kodyXml(GetEVL_KODmn()); }
void TLesniPlosnyPrvek::SetEVL_KOD_XML(const std::string& value) { kodyXmlZTextu(GetEVL_KODmn(), value); }
std::string TLesniPlosnyPrvek::GetNPP_KOD() { return GetNPP_KODmn()->SpojHodnotyProperty("CISLO_LongInt", "$"); }
void TLesniPlosnyPrvek::SetNPP_KOD(const std::string& value) { kodyZTextu(GetNPP_KODmn(), value, "$"); }
std::string TLesniPlosnyPrvek::GetNPP_KODLom() { return GetNPP_KODmn()->SpojHodnotyProperty("CISLO_LongInt", "/"); }
void TLesniPlosnyPrvek::SetNPP_KODLom(const std::string& value) { kodyZTextu(GetNPP_KODmn(), value, "/"); }
std::string TLesniPlosnyPrvek::GetNPP_KOD_XML() { return kodyXml(GetNPP_KODmn()); }
void TLesniPlosnyPrvek::SetNPP_KOD_XML(const std::string& value) { kodyXmlZTextu(GetNPP_KODmn(), value); }
std::string TLesniPlosnyPrvek::GetNPR_KOD() { return GetNPR_KODmn()->SpojHodnotyProperty("CISLO_LongInt", "$"); }
void TLesniPlosnyPrvek::SetNPR_KOD(const std::string& value) { kodyZTextu(GetNPR_KODmn(), value, "$"); }
std::string TLesniPlosnyPrvek::GetNPR_KODLom() { return GetNPR_KODmn()->SpojHodnotyProperty("CISLO_LongInt", "/"); }
void TLesniPlosnyPrvek::SetNPR_KODLom(const std::string& value) { kodyZTextu(GetNPR_KODmn(), value, "/"); }
std::string TLesniPlosnyPrvek::GetNPR_KOD_XML() { return kodyXml(GetNPR_KODmn()); }
void TLesniPlosnyPrvek::SetNPR_KOD_XML(const std::string& value) { kodyXmlZTextu(GetNPR_KODmn(), value); }

// The telephone numbers export an empty list as "0", like the code lists.
std::string TLesniPlosnyPrvek::GetCISLO_TEL_XML()
{
    const std::string t = CISLO_TELmn()->SpojHodnotyProperty("CISLO_TEL", "$");
    return t.empty() ? std::string("0") : t;
}
void TLesniPlosnyPrvek::SetCISLO_TEL_XML(const std::string& value)
{
    // The read side goes straight to cislaZeSeznamu, without the "0" mapping or the unchanged-text
    // check that the code lists have.
    cislaZeSeznamu(CISLO_TELmn(), &TNasobny_Vlastnik::staticClassInfo(), "CISLO_TEL", value, "$");
}
std::string TLesniPlosnyPrvek::GetCISLO_TEL_Lom() { return CISLO_TELmn()->SpojHodnotyProperty("CISLO_TEL", "/"); }
void TLesniPlosnyPrvek::SetCISLO_TEL_Lom(const std::string& value)
{
    cislaZeSeznamu(CISLO_TELmn(), &TNasobny_Vlastnik::staticClassInfo(), "CISLO_TEL", value, "/");
}
// Adds one number at a time; the list's PridejCislo handles "VymazVse" and duplicates.
void TLesniPlosnyPrvek::SetPridejCislo_TEL(const std::string& value) { CISLO_TELmn()->PridejCislo(value); }

// ---- multi-valued codes and the membership tests -----------------------------------------------------------------

void TNasobny_LongIntMN::PridejCislo(const std::string& text)
{
    // The text "VymazVse" is a command that empties the list; no number is added.
    if (text == "VymazVse") {
        VymazVse();
        return;
    }
    const int32_t cislo = mat1::DigitsToInt(text);
    // Duplicates are judged by the parsed number, so "007" is compared as "7" and skipped when 7
    // is present.
    if (ExistujePodleHodnotyProperty("CISLO_LongInt", std::to_string(cislo))) return;
    auto* v = new TNasobny_LongInt();
    // The new element is handed to NextElement before its number is set.
    NextElement(v);
    v->SetCISLO_LongInt(cislo);
}
bool TNasobny_LongIntMN::ObsahujeCislo(const std::string& text)
{
    return ExistujePodleHodnotyProperty("CISLO_LongInt", text);
}

void TNasobny_VlastnikMN::PridejCislo(const std::string& text)
{
    if (text == "VymazVse") {
        VymazVse();
        return;
    }
    // Unlike TNasobny_LongIntMN::PridejCislo, blank text adds nothing here.
    if (mat1::RemoveBlanks(text).empty()) return;
    const int32_t cislo = mat1::DigitsToInt(text);
    if (ExistujePodleHodnotyProperty("CISLO_TEL", std::to_string(cislo))) return;
    auto* v = new TNasobny_Vlastnik();
    NextElement(v);
    v->SetCISLO_TEL(cislo);
}

// Membership is an exact comparison of the text with each row's KATEGORIE.
bool TKategorie1MN::ObsahujeKategorii(const std::string& kategorie)
{
    return ExistujePodleHodnotyProperty("KATEGORIE", kategorie);
}
bool TZvlStMN::ObsahujeZvlSt(const std::string& statut) { return ExistujePodleHodnotyProperty("ZVL_STATUT", statut); }
// The test runs over the element's own statute list only.
bool TLesniPrvek::MaZvlSt(const std::string& statut) { return ZvlStMN()->ObsahujeZvlSt(statut); }

// Clearing through the "/" setters keeps the unchanged-text check, so lists that are already empty
// are not rebuilt. The scalar codes, including SCHU_KOD, go to 0.
void TLesniPlosnyPrvek::VymazOchranuPrirody()
{
    SetEVL_KODLom("");
    SetNPP_KODLom("");
    SetNPR_KODLom("");
    PO_KOD = 0;
    CHKO_KOD = 0;
    CHKO_Z_KOD = 0;
    NP_KOD = 0;
    NP_Z_KOD = 0;
    PP_KOD = 0;
    PR_KOD = 0;
    SCHU_KOD = 0;
}

// ---- the print switch --------------------------------------------------------------------------------------------

std::string AnoNeRozhodniSeSamNaText(TAnoNeRozhodniSeSam value)
{
    // Any value outside Ano and Ne, not only RozhodniSeSam, reads as "podle dat".
    switch (value) {
    case TAnoNeRozhodniSeSam::Ano: return "tisknout";
    case TAnoNeRozhodniSeSam::Ne: return "netisknout";
    case TAnoNeRozhodniSeSam::RozhodniSeSam: break;
    }
    return "podle dat";
}

TAnoNeRozhodniSeSam TextNaAnoNeRozhodniSeSam(std::string_view text)
{
    // Matching ignores ASCII case. Every other text, "podle dat" included, gives RozhodniSeSam, so
    // the two functions round-trip.
    const std::string t = text::toLowerAscii(text);
    if (t == "netisknout") return TAnoNeRozhodniSeSam::Ne;
    if (t == "tisknout") return TAnoNeRozhodniSeSam::Ano;
    return TAnoNeRozhodniSeSam::RozhodniSeSam;
}

// The plot-kind names use the "/"-joined form of the telephone list.
std::string TBezlesi::GetCISLO_TEL_BZL() { return GetCISLO_TEL_Lom(); }
void TBezlesi::SetCISLO_TEL_BZL(const std::string& value) { SetCISLO_TEL_Lom(value); }
std::string TJinyPozemek::GetCISLO_TEL_JP() { return GetCISLO_TEL_Lom(); }
void TJinyPozemek::SetCISLO_TEL_JP(const std::string& value) { SetCISLO_TEL_Lom(value); }
std::string TOstatni::GetCISLO_TEL_OST() { return GetCISLO_TEL_Lom(); }
void TOstatni::SetCISLO_TEL_OST(const std::string& value) { SetCISLO_TEL_Lom(value); }

// Builds "key:value; " entries in a fixed order: EVL codes 12 and 34 with PO 5 give "EVL:12/34;
// PO:5; ". SetOCHR_PRIR reads this same shape.
std::string TLesniPlosnyPrvek::GetOCHR_PRIR()
{
    std::string t;
    auto seznam = [&](const char* klic, TNasobny_LongIntMN* mn) {
        const std::string cisla = mn->SpojHodnotyProperty("CISLO_LongInt", "/");
        // Lists appear only when they have rows, and scalar codes only when not 0, so an
        // unprotected plot gives empty text.
        if (mn->PocetPrvku() > 0) t += std::string(klic) + cisla + "; ";
    };
    auto kod = [&](const char* klic, int32_t value) {
        if (value != 0) t += std::string(klic) + std::to_string(value) + "; ";
    };
    seznam("EVL:", GetEVL_KODmn());
    kod("PO:", PO_KOD);
    kod("CHKO:", CHKO_KOD);
    kod("CHKO-Z:", CHKO_Z_KOD);
    kod("NP:", NP_KOD);
    kod("NP-Z:", NP_Z_KOD);
    seznam("NPP:", GetNPP_KODmn());
    seznam("NPR:", GetNPR_KODmn());
    kod("PP:", PP_KOD);
    kod("PR:", PR_KOD);
    kod("SCHU:", SCHU_KOD);
    return t;
}

// Every key absent from the line clears its code, so the line replaces the plot's protection as a whole.
void TLesniPlosnyPrvek::SetOCHR_PRIR(const std::string& value)
{
    // A leading "; " is added so the first key, which has nothing in front of it, is found by the
    // same search as the rest: "EVL:12/34; PO:5; " yields EVL "12/34" and PO 5.
    const std::string radek = "; " + value;
    // A scalar key that is missing gives empty text to DigitsToInt.
    auto kod = [&](const char* klic) { return mat1::DigitsToInt(hodnotaKlice(radek, klic)); };
    // The lists go through the "/" setters, so a list whose text is unchanged keeps its rows.
    SetEVL_KODLom(hodnotaKlice(radek, "EVL:"));
    PO_KOD = kod("PO:");
    CHKO_KOD = kod("CHKO:");
    CHKO_Z_KOD = kod("CHKO-Z:");
    NP_KOD = kod("NP:");
    NP_Z_KOD = kod("NP-Z:");
    SetNPP_KODLom(hodnotaKlice(radek, "NPP:"));
    SetNPR_KODLom(hodnotaKlice(radek, "NPR:"));
    PP_KOD = kod("PP:");
    PR_KOD = kod("PR:");
    SCHU_KOD = kod("SCHU:");
}
// Plot-kind names over the same summary line.
std::string TBezlesi::GetOCHR_PRIR_BZL() { return GetOCHR_PRIR(); }
void TBezlesi::SetOCHR_PRIR_BZL(const std::string& value) { SetOCHR_PRIR(value); }
std::string TJinyPozemek::GetOCHR_PRIR_JP() { return GetOCHR_PRIR(); }
void TJinyPozemek::SetOCHR_PRIR_JP(const std::string& value) { SetOCHR_PRIR(value); }
std::string TOstatni::GetOCHR_PRIR_OST() { return GetOCHR_PRIR(); }
void TOstatni::SetOCHR_PRIR_OST(const std::string& value) { SetOCHR_PRIR(value); }

// Only the short names of the areas present, each followed by a space: EVL rows plus PP give "EVL
// PP ". CHKO and NP are not listed.
std::string TLesniPlosnyPrvek::GetOCHR_PRIR_vlorina()
{
    std::string t;
    if (GetEVL_KODmn()->PocetPrvku() > 0) t += "EVL ";
    if (PO_KOD != 0) t += "PO ";
    if (GetNPP_KODmn()->PocetPrvku() > 0) t += "NPP ";
    if (GetNPR_KODmn()->PocetPrvku() > 0) t += "NPR ";
    if (PP_KOD != 0) t += "PP ";
    if (PR_KOD != 0) t += "PR ";
    if (SCHU_KOD != 0) t += "SCHU ";
    return t;
}

int32_t TLesniPlosnyPrvek::GetOCHR_PRIR_pocet_RadkuProTisk()
{
    // One print line per list row plus one per nonzero scalar code: two EVL rows, one NPP row and
    // PO 5 give 4.
    int32_t radky = GetEVL_KODmn()->PocetPrvku() + GetNPP_KODmn()->PocetPrvku() + GetNPR_KODmn()->PocetPrvku();
    for (int32_t kod : {PO_KOD, CHKO_KOD, CHKO_Z_KOD, NP_KOD, NP_Z_KOD, PP_KOD, PR_KOD, SCHU_KOD}) {
        if (kod != 0) ++radky;
    }
    return radky;
}

// Zone codes of 0 print as empty text.
std::string TLesniPlosnyPrvek::GetCHKO_Z_KOD_HEL() { return nenuloveCislo(CHKO_Z_KOD); }
std::string TLesniPlosnyPrvek::GetNP_Z_KOD_HEL() { return nenuloveCislo(NP_Z_KOD); }

// ---- special statutes of a stand -------------------------------------------------------------------------------

std::string TPorost::GetZVL_STATUT()
{
    // The first statute row, or empty text when the stand has none.
    TZvlSt* s = statut(this, 0);
    return s != nullptr ? s->ZVL_STATUT : std::string();
}
void TPorost::SetZVL_STATUT(const std::string& value)
{
    TZvlStMN* seznam = ZvlStMN();
    // A first row is made only for text that is not blank; blank text with no rows changes
    // nothing.
    if (seznam->PocetPrvku() == 0) {
        if (mat1::RemoveBlanks(value).empty()) return;
        seznam->NovyPrvekVzdy(value);
    }
    // With a row present, the value is written into it, even blank text.
    if (TZvlSt* s = statut(this, 0)) s->SetZVL_STATUT(value);
}
std::string TPorost::GetZVL_STATUT2()
{
    TZvlSt* s = statut(this, 1);
    return s != nullptr ? s->ZVL_STATUT : std::string();
}
void TPorost::SetZVL_STATUT2(const std::string& value)
{
    TZvlStMN* seznam = ZvlStMN();
    // An empty list first gets "0" as its first row, so the value lands second: "7" on an empty
    // list leaves "0" and "7". Even blank text leaves that "0" row behind.
    if (seznam->PocetPrvku() == 0) SetZVL_STATUT("0");
    // A second row is made only when exactly one exists and the text is not blank.
    if (seznam->PocetPrvku() == 1) {
        if (mat1::RemoveBlanks(value).empty()) return;
        seznam->NovyPrvekVzdy(value);
    }
    if (TZvlSt* s = statut(this, 1)) s->SetZVL_STATUT(value);
}
std::string TPorost::GetZVL_STATUT3()
{
    TZvlSt* s = statut(this, 2);
    return s != nullptr ? s->ZVL_STATUT : std::string();
}
void TPorost::SetZVL_STATUT3(const std::string& value)
{
    TZvlStMN* seznam = ZvlStMN();
    // SetZVL_STATUT2("0") fills the rows before with "0" as needed: "5" on an empty list leaves
    // "0", "0", "5".
    if (seznam->PocetPrvku() < 2) SetZVL_STATUT2("0");
    if (seznam->PocetPrvku() == 2) {
        if (mat1::RemoveBlanks(value).empty()) return;
        seznam->NovyPrvekVzdy(value);
    }
    if (TZvlSt* s = statut(this, 2)) s->SetZVL_STATUT(value);
}
void TPorost::SetZVL_ST_Pridej(const std::string& value)
{
    // Blanks are removed before use, and blank text adds nothing.
    const std::string kod = mat1::RemoveBlanks(value);
    if (kod.empty()) return;
    TZvlStMN* seznam = ZvlStMN();
    // The row that NovyPrvek leaves current gets the code.
    seznam->NovyPrvek(kod);
    if (auto* novy = as<TZvlSt>(seznam->AktualniPrvek())) novy->SetZVL_STATUT(kod);
}
std::string TPorost::GetZVL_STATUTLom() { return ZvlStMN()->SpojHodnotyProperty("ZVL_STATUT", "/"); }
std::string TPorost::GetZVL_STATUTMezery() { return ZvlStMN()->SpojHodnotyProperty("ZVL_STATUT", " "); }
// Joins each row's ZVL_STATUT_XML, so the mapping of 29 and the dropping of repeats follow
// TZvlSt::GetZVL_STATUT_XML.
std::string TPorost::GetZVL_STATUT_XML() { return ZvlStMN()->SpojHodnotyProperty("ZVL_STATUT_XML", "$"); }

// The text replaces the stand's statutes as a whole; the former rows leave through the stand's deletion.
void TPorost::SetZVL_STATUT_XML(const std::string& value)
{
    TZvlStMN* seznam = ZvlStMN();
    // The rows are handed to the stand's deletion before the list is emptied, so a save deletes
    // their table rows.
    odlozRadky(seznam);
    seznam->VymazVse();
    // Blank text leaves the stand with no statutes.
    if (mat1::RemoveBlanks(value).empty()) return;
    std::size_t od = 0;
    // Splits on '$', and every part becomes a row, empty parts included: "1$29" gives "1" and
    // "29", while "1$$2" gives "1", "" and "2".
    for (;;) {
        const std::size_t at = value.find('$', od);
        const std::string cast = value.substr(od, at == std::string::npos ? std::string::npos : at - od);
        seznam->NovyPrvekVzdy(cast);
        if (auto* s = as<TZvlSt>(seznam->AktualniPrvek())) s->SetZVL_STATUT(cast);
        if (at == std::string::npos) break;
        // Scanning resumes after the '$' just used; the last part has none after it and ends the
        // loop.
        od = at + 1;
    }
}

// Statute 29 is exported as 53 except to the regional plan's exchange.
std::string TZvlSt::GetZVL_STATUT_P()
{
    // Outside a unit, or when the unit does not export for the regional plan, 29 is given as 53.
    if (ZVL_STATUT == "29") {
        TLHC* lhc = OwnerLHC();
        if (lhc == nullptr || !lhc->ExportProZUR) return "53";
    }
    return ZVL_STATUT;
}

// Each value once in the stand's joined form: a row repeating an earlier row's value exports nothing.
std::string TZvlSt::GetZVL_STATUT_XML()
{
    // Compares exported forms, so outside the regional plan's exchange a "53" row followed by a
    // "29" row counts as a repeat.
    const std::string vlastni = GetZVL_STATUT_P();
    if (auto* seznam = as<TZvlStMN>(OwnerDleTridy(this, &TZvlStMN::staticClassInfo()))) {
        for (TElement* e : seznam->Prvky()) {
            // Only earlier rows are checked, so the first row with a value keeps it and later ones
            // export empty text.
            if (e == this) break;
            auto* dalsi = as<TZvlSt>(e);
            if (dalsi != nullptr && dalsi->GetZVL_STATUT_P() == vlastni) return {};
        }
    }
    return vlastni;
}

int32_t TZvlSt::GetCisloZvlStInduktDopredu()
{
    const int32_t cislo = mat1::DigitsToInt(ZVL_STATUT);
    // Only these four values are shifted, by minus 50: 2 gives -48 and 11 gives -39; others come
    // back as their digits.
    if (cislo == 2 || cislo == 6 || cislo == 10 || cislo == 11) return cislo - 50;
    return cislo;
}

// ---- stand-wide setters ----------------------------------------------------------------------------------------

// Only the writing of the common zone means something; reading answers none.
int32_t TPorost::GetCHKO_Z_POR() { return 0; }
void TPorost::SetCHKO_Z_POR(int32_t value)
{
    // Writes the common zone code on every plot of the stand.
    for (TLesniPlosnyPrvek* p : plochyPorostu(this)) p->CHKO_Z_KOD = value;
}
void TPorost::SetKU_KODpor(const std::string& value)
{
    // Each plot goes through SetKU_KOD_xml, so the cadastre list is given the value once per plot.
    for (TLesniPlosnyPrvek* p : plochyPorostu(this)) p->SetKU_KOD_xml(value);
}
void TPorost::SetCIS_TELpor(const std::string& value)
{
    // Each plot rebuilds its telephone list from the "/"-joined text.
    for (TLesniPlosnyPrvek* p : plochyPorostu(this)) p->SetCISLO_TEL_Lom(value);
}

}  // namespace lhp

namespace lhp {

// ---- read forms of stored codes --------------------------------------------------------------------------------

// "0" alone means no method; a code with blanks around it is still a code.
std::string TEtaz::GetTO_ZPUSOB() { return FTO_ZPUSOB == "0" ? std::string() : mat1::RemoveBlanks(FTO_ZPUSOB); }
// Stored as given. The getter compares the raw text with "0" before removing blanks, so " 0" reads
// back as "0".
void TEtaz::SetTO_ZPUSOB(const std::string& value) { FTO_ZPUSOB = value; }
std::string TEtaz::GetTO_DUVOD() { return mat1::RemoveBlanks(FTO_DUVOD); }
void TEtaz::SetTO_DUVOD(const std::string& value) { FTO_DUVOD = value; }
std::string TEtaz::GetTO_NAL() { return mat1::RemoveBlanks(FTO_NAL); }
void TEtaz::SetTO_NAL(const std::string& value) { FTO_NAL = value; }

// The zone is read blank-free and upper-cased.
std::string TPorost::GetPAS_OHR() { return text::toUpperAscii(mat1::RemoveBlanks(FPAS_OHR)); }
void TPorost::SetPAS_OHR(const std::string& value) { FPAS_OHR = value; }
std::string TPorost::GetPAS_OHR_XML()
{
    const std::string pasmo = GetPAS_OHR();
    // An empty zone or "-" is exported as "D".
    return pasmo.empty() || pasmo == "-" ? std::string("D") : pasmo;
}
// Stored raw: an imported "D" stays "D" and is not turned back into empty text.
void TPorost::SetPAS_OHR_XML(const std::string& value) { FPAS_OHR = value; }

// Natural regions are kept in their normalised short form.
std::string TPorost::GetLES_OBL() { return FLES_OBL; }
// Normalised on write, so the getter returns the stored short form unchanged.
void TPorost::SetLES_OBL(const std::string& value) { FLES_OBL = mat1::ShortCodeNormalized(value); }
std::string TPorost::GetLES_PODOBL() { return FLES_PODOBL; }
void TPorost::SetLES_PODOBL(const std::string& value) { FLES_PODOBL = mat1::ShortCodeNormalized(value); }
// The exchange forms drop blanks on export and normalise on import through the plain setters.
std::string TPorost::GetLES_OBL_XML() { return mat1::RemoveBlanks(FLES_OBL); }
void TPorost::SetLES_OBL_XML(const std::string& value) { SetLES_OBL(value); }
std::string TPorost::GetLES_PODOBL_XML() { return mat1::RemoveBlanks(FLES_PODOBL); }
void TPorost::SetLES_PODOBL_XML(const std::string& value) { SetLES_PODOBL(value); }

std::string TPorost::GetOLH_98() { return OLH_98n; }
void TPorost::SetOLH_98(const std::string& value) { OLH_98n = value; }

// The office part of a nine-digit cadastral code, written raw: no offset, no mode.
void TLesniPlosnyPrvek::SetLES_URAD_Z_KU_KOD(int32_t value) { LLES_URAD = value / 100000; }

// ---- categories and special statutes as joined texts -----------------------------------------------------------

std::string TKategorie1MN::GetKategorieVcetnePrekryvu() { return SpojHodnotyProperty("KATEGORIE", "/"); }
// Joins the category rows with spaces instead of "/".
std::string TKategorie1MN::GetKategorieVcetnePrekryvuSMezerama() { return SpojHodnotyProperty("KATEGORIE", " "); }
int32_t TKategorie1MN::GetKATEGORIEint()
{
    const std::vector<TElement*> radky = Prvky();
    // An empty list gives 0.
    if (radky.empty()) return 0;
    if (auto* por = as<TPorost>(OwnerDleTridy(radky[0], &TPorost::staticClassInfo()))) {
        // A list inside a stand answers with the stand's main category, not the first row's.
        return Lescisel::CategoryCodeToInt(por->GetHlavniKATEGORIE());
    }
    // Outside a stand, the first row's category is converted.
    return Lescisel::CategoryCodeToInt(as<TKategorie1>(radky[0])->KATEGORIE);
}

// The text replaces the list as a whole; the replaced rows leave through the owner's deletion.
void TKategorie1MN::SetNovaKategorieVcetnePrekryvu(const std::string& value)
{
    // The "/" separator is used here; the comma variant below splits "a,b" into two rows in the
    // same way.
    cislaZeSeznamu(this, &TKategorie1::staticClassInfo(), "kategorie", value, "/");
}
void TKategorie1MN::SetNovaKategorieVcetnePrekryvuSCarkama(const std::string& value)
{
    cislaZeSeznamu(this, &TKategorie1::staticClassInfo(), "kategorie", value, ",");
}
std::string TZvlStMN::GetZvlStVcetnePrekryvu() { return SpojHodnotyProperty("ZVL_STATUT", "/"); }
// Statute rows are replaced through the same path as categories, so the former rows go to the
// owner's deletion.
void TZvlStMN::SetNovaZvlStVcetnePrekryvu(const std::string& value)
{
    cislaZeSeznamu(this, &TZvlSt::staticClassInfo(), "ZVL_STATUT", value, "/");
}
void TZvlStMN::SetNovaZvlStVcetnePrekryvuSCarkama(const std::string& value)
{
    cislaZeSeznamu(this, &TZvlSt::staticClassInfo(), "ZVL_STATUT", value, ",");
}

// New statutes go first; the stand's earlier ones follow in their former order.
void TZvlStMN::SetZvlStVcetnePrekryvuBezMazani(const std::string& value)
{
    // The former rows are taken out of the list, not freed, so they can be put back after the new
    // ones.
    std::vector<TElement*> stare = Prvky();
    for (TElement* e : stare) ElementToRemove(e);
    NastavJmenaZeSeznamu(value, "/");
    NastavPropertyZeSeznamu("ZVL_STATUT", value, "/");
    // "1" over former rows "5/7" gives "1/5/7". The shown code does not filter a value that
    // appears among both the new and the former rows.
    for (TElement* e : stare) NextElement(e);
}

}  // namespace lhp

namespace lhp {

// ---- export code of the unit -----------------------------------------------------------------------------------

namespace {

// The code a conversion table gives, or none when the table, its row or a number is missing.
bool kodZTabulky(const std::string& soubor, const char* klic, int32_t kod, const char* vysledek, int32_t& out)
{
    try {
        codelists::TTable t(codelists::context().session());
        // The table is looked up in the "ciselnik" folder under the program directory, named by
        // soubor.
        t.SetTableName(paths::programDir() + "\\ciselnik\\" + soubor);
        t.Open();
        // The row is found by the key column holding kod as decimal text, and the result column is
        // read as text.
        const std::string text = codelists::LookupValue(&t, klic, std::to_string(kod), false, vysledek);
        const U_string::ValIntResult r = U_string::ValIntEx(mat1::RemoveBlanks(text));
        // The result must be a whole number and not blank; otherwise out keeps its value and the
        // lookup counts as failed.
        if (!r.whole || mat1::RemoveBlanks(text).empty()) return false;
        out = r.value;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

// Units exported for the regional plan carry that plan's code; the state administration's code otherwise.
int32_t TLHC::GetLHC_KOD_XML()
{
    int32_t kod = LHC_KOD;
    bool nalezen = true;
    // Only two cases are converted: a regional-plan export of a code at or above 100000, and a
    // state-administration export of a code below it. Every other combination exports LHC_KOD as
    // it is.
    if (ExportProZUR && LHC_KOD >= 100000) {
        nalezen = kodZTabulky("LHC_ZUR.DB", "LHC_KOD", LHC_KOD, "LHC_KOD_ZUR", kod);
    } else if (!ExportProZUR && LHC_KOD < 100000) {
        // The reverse table is searched by the plan's code to give back the state administration's
        // code.
        nalezen = kodZTabulky("LHC_SSL_ZUR.DB", "LHC_KOD_ZUR", LHC_KOD, "LHC_KOD", kod);
    }
    // A failed conversion warns and exports the stored code unchanged.
    if (!nalezen) {
        notifier().showMessage(MessageKind::Warning,
                               std::string("V tabulce \"\\ciselnik\\LHC_ZUR.DB\" není uveden LHC_KOD A LHC_KOD_ZUR "
                                           "exportovaného LHC. V XML bude uveden LHC_KOD pro státní správu."_cz));
        return LHC_KOD;
    }
    return kod;
}
// The imported code is stored as given, with no conversion back.
void TLHC::SetLHC_KOD_XML(int32_t value) { LHC_KOD = value; }

}  // namespace lhp
