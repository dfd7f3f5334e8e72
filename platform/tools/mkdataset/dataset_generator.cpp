#include "dataset_generator.h"

#include "tables/catalogue.h"
#include "tables/cursor.h"
#include "tables/schema.h"
#include "tables/statements.h"
#include "tables/write_batch.h"

#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <shapefil.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <numbers>
#include <random>
#include <span>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace lhp::tools {

namespace {

using namespace lhp::literals;
using lhp::tables::Cursor;
using lhp::tables::TableSession;
using lhp::tables::Value;
namespace cat = lhp::tables::catalogue;

// splitmix64: the same sequence on every platform and library.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t next()
    {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int range(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<uint64_t>(hi - lo + 1)); }

private:
    uint64_t state_;
};

fs::path folderOf(const fs::path& target, cat::Folder f)
{
    return target / std::string(cat::folderName(f));
}

std::string native(const fs::path& p)
{
    return paths::fromNative(p);
}

// A cursor that appends rows by field name.
class Writer {
public:
    // `lenient`: values of columns the table does not have are left out (the older layout lacks some).
    Writer(TableSession& session, const fs::path& db, bool lenient = false) : cursor_(session), lenient_(lenient)
    {
        cursor_.setTableName(native(db));
        cursor_.open();
    }
    Writer& row()
    {
        cursor_.append();
        return *this;
    }
    Writer& set(std::string_view field, const Value& v)
    {
        auto it = index_.find(std::string(field));
        if (it == index_.end()) {
            if (lenient_ && cursor_.findField(field) == nullptr) {
                return *this;
            }
            it = index_.emplace(std::string(field), cursor_.fieldByName(field).index()).first;
        }
        cursor_.field(it->second).setValue(v);
        return *this;
    }
    void post() { cursor_.post(); }

private:
    Cursor cursor_;
    bool lenient_;
    std::map<std::string, int> index_;
};

// Parent of child j when `children` rows are spread evenly over `parents` (in order, so keys stay sorted).
int parentOf(int j, int parents, int children)
{
    return static_cast<int>(static_cast<int64_t>(j) * parents / children);
}

// The tree species of the program's species list: the species whose growth the site-index curves know, by their
// common Czech, Latin and German names (UTF-8 here).
struct Species {
    const char* code;
    const char* czech;
    const char* latin;
    const char* german;
};
constexpr std::array<Species, 13> kTreeSpecies{{
    {"SM", "smrk ztepilý", "Picea abies", "Fichte"},
    {"BO", "borovice lesní", "Pinus sylvestris", "Kiefer"},
    {"MD", "modřín opadavý", "Larix decidua", "Lärche"},
    {"JD", "jedle bělokorá", "Abies alba", "Tanne"},
    {"DB", "dub letní", "Quercus robur", "Stieleiche"},
    {"BK", "buk lesní", "Fagus sylvatica", "Rotbuche"},
    {"JS", "jasan ztepilý", "Fraxinus excelsior", "Esche"},
    {"BR", "bříza bělokorá", "Betula pendula", "Sandbirke"},
    {"OL", "olše lepkavá", "Alnus glutinosa", "Schwarzerle"},
    {"TP", "topol", "Populus", "Pappel"},
    {"HB", "habr obecný", "Carpinus betulus", "Hainbuche"},
    {"AK", "trnovník akát", "Robinia pseudoacacia", "Robinie"},
    {"DG", "douglaska tisolistá", "Pseudotsuga menziesii", "Douglasie"},
}};

// The species list: one row per species, numbered in this order.
void fillSpeciesRows(Writer& w)
{
    int number = 0;
    for (const Species& s : kTreeSpecies) {
        ++number;
        w.row().set("CKOD", std::string(s.code)).set("POPIS_CS", text::utf8ToCp1250(s.czech))
            .set("NKOD", static_cast<long long>(number)).set("POPIS_INT", std::string(s.latin))
            .set("CISLO_SLHP", static_cast<long long>(number)).set("POP_NEMEC", text::utf8ToCp1250(s.german))
            .set("KOD_NEM", std::string(s.code));
        w.post();
    }
}

// The rows of the program's code lists: a code and its Czech name (UTF-8 here). They are examples of the kinds of
// entry each list holds, taken from common forestry usage and from the codes the program itself knows (the kinds
// of protected area, the forest categories, the vegetation zones); they are no official register. Every list
// that a combo reads by its POPIS column gets POPIS "<code> - <name>", the form the combos take the code from.
struct CodeRow {
    const char* code;
    const char* name;
    const char* extra = ""; // KATEGORI.KATEGOR, ORP.KN
};
struct CodeList {
    std::string_view file;
    std::vector<CodeRow> rows;
};

const std::vector<CodeList>& codeListRows()
{
    static const std::vector<CodeList> lists{
        {"ZPUSOB.DB", {{"1", "holosečný"}, {"2", "násečný"}, {"3", "podrostní"}, {"4", "výběrný"}}},
        {"CIS_ZJZ.DB", {{"1", "porostní tabulky"}, {"2", "relaskopická metoda"}, {"3", "průměrný kmen"},
                        {"4", "celoplošná inventarizace"}}},
        {"ZVL_STAT.DB", {{"1", "národní park"}, {"2", "národní park, I. zóna"}, {"3", "národní park, II. zóna"},
                         {"4", "národní park, III. zóna"}, {"5", "chráněná krajinná oblast"},
                         {"6", "CHKO, I. zóna"}, {"7", "CHKO, II. zóna"}, {"8", "CHKO, III. zóna"},
                         {"10", "národní přírodní rezervace"}, {"11", "přírodní rezervace"},
                         {"12", "národní přírodní památka"}, {"13", "přírodní památka"},
                         {"55", "evropsky významná lokalita"}, {"56", "ptačí oblast"},
                         {"57", "smluvně chráněné území"}}},
        {"DRUH_VLA.DB", {{"1", "státní"}, {"2", "obecní"}, {"3", "krajské"}, {"4", "soukromé"}, {"5", "církevní"},
                         {"6", "družstevní"}}},
        {"CIS_PAOH.DB", {{"0", "mimo pásma ohrožení"}, {"A", "pásmo ohrožení A"}, {"B", "pásmo ohrožení B"},
                         {"C", "pásmo ohrožení C"}, {"D", "pásmo ohrožení D"}}},
        {"CIS_LEOB.DB", {{"1", "Krušné hory"}, {"7", "Brdská vrchovina"}, {"10", "Středočeská pahorkatina"},
                         {"13", "Šumava"}, {"16", "Českomoravská vrchovina"}, {"22", "Krkonoše"},
                         {"27", "Hrubý Jeseník"}, {"40", "Moravskoslezské Beskydy"}}},
        {"CISLOB99.DB", {{"1", "Krušné hory"}, {"13", "Šumava"}, {"16", "Českomoravská vrchovina"},
                         {"22", "Krkonoše"}, {"40", "Moravskoslezské Beskydy"}}},
        {"CisLeOb99.db", {{"1", "Krušné hory"}, {"13", "Šumava"}, {"16", "Českomoravská vrchovina"},
                          {"22", "Krkonoše"}, {"40", "Moravskoslezské Beskydy"}}},
        {"Cis_Podob.db", {{"13a", "Šumava, vrcholová část"}, {"13b", "Šumava, podhůří"},
                          {"16a", "Českomoravská vrchovina, sever"}, {"16b", "Českomoravská vrchovina, jih"}}},
        {"SDR_POR.DB", {{"S", "sdružený porost"}, {"N", "nesdružený porost"}}},
        {"DRUH_POZ.DB", {{"2", "orná půda"}, {"5", "zahrada"}, {"7", "trvalý travní porost"}, {"10", "lesní pozemek"},
                         {"11", "vodní plocha"}, {"13", "zastavěná plocha"}, {"14", "ostatní plocha"}}},
        {"POT_VLA.DB", {{"0", "vlastník beze změny"}, {"1", "nárok na vydání"}, {"2", "převod na obec"},
                        {"3", "vlastník nezjištěn"}}},
        {"CIS_LT.DB", {{"3K1", "kyselá dubová bučina"}, {"4S1", "svěží bučina"}, {"5K1", "kyselá jedlová bučina"},
                       {"5S1", "svěží jedlová bučina"}, {"6K1", "kyselá smrková bučina"},
                       {"7K1", "kyselá buková smrčina"}}},
        {"Cis_SLT.DB", {{"3K", "kyselá dubová bučina"}, {"3S", "svěží dubová bučina"}, {"4K", "kyselá bučina"},
                        {"4S", "svěží bučina"}, {"5K", "kyselá jedlová bučina"}, {"5S", "svěží jedlová bučina"},
                        {"6K", "kyselá smrková bučina"}, {"7K", "kyselá buková smrčina"}, {"8K", "kyselá smrčina"}}},
        {"CIS_PLT.DB", {{"4S", "svěží bučina"}, {"5K", "kyselá jedlová bučina"}, {"5S", "svěží jedlová bučina"},
                        {"6K", "kyselá smrková bučina"}}},
        {"CIS_TETY.DB", {{"1", "rovina"}, {"2", "mírný svah"}, {"3", "příkrý svah"}, {"4", "velmi příkrý svah"},
                         {"5", "terén s překážkami"}}},
        {"technTyp.DB", {{"1", "kolová technika"}, {"2", "pásová technika"}, {"3", "lanovka"}, {"4", "koně"}}},
        {"CIS_LDU.DB", {{"1", "Lesní úřad Horní Lhota"}, {"2", "Lesní úřad Dolní Lhota"}}},
        {"KVAL_P.DB", {{"1", "plocha změřená"}, {"2", "plocha z katastru nemovitostí"}, {"3", "plocha odhadnutá"}}},
        {"DUV_TEZB.DB", {{"1", "mýtní úmyslná těžba"}, {"2", "nahodilá těžba - vítr"}, {"3", "nahodilá těžba - sníh"},
                         {"4", "nahodilá těžba - hmyz"}, {"5", "nahodilá těžba - imise"}}},
        {"DRUH_ZAL.DB", {{"1", "první zalesnění"}, {"2", "opakované zalesnění"}, {"3", "přirozená obnova"},
                         {"4", "podsadba"}}},
        {"CIS_DAN.DB", {{"A", "osvobozeno od daně"}, {"N", "neosvobozeno"}}},
        {"TVAR.DB", {{"V", "vysoký les"}, {"S", "střední les"}, {"N", "nízký les"}}},
        {"CIS_NALEKomb.DB", {{"0", "bez naléhavosti"}, {"1", "naléhavé"}, {"2", "odložitelné"}, {"3", "nutné"}}},
        {"Cis_nale.db", {{"0", "bez naléhavosti"}, {"1", "naléhavé"}, {"2", "odložitelné"}, {"3", "nutné"}}},
        {"GEN_KLAS.DB", {{"A", "uznaný zdroj osiva"}, {"B", "vhodný ke sběru osiva"}, {"C", "nevhodný ke sběru osiva"},
                         {"D", "neklasifikovaný"}}},
        {"IMISE.DB", {{"0", "bez poškození"}, {"1", "slabé poškození"}, {"2", "střední poškození"},
                      {"3", "silné poškození"}, {"4", "odumírající porost"}}},
        {"IMISE99.DB", {{"0", "bez poškození"}, {"1", "slabé poškození"}, {"2", "střední poškození"},
                        {"3", "silné poškození"}, {"4", "odumírající porost"}}},
        {"PUVOD_DR.DB", {{"1", "přirozená obnova"}, {"2", "umělá obnova sadbou"}, {"3", "umělá obnova síjí"},
                         {"4", "výmladky"}}},
        {"CISPOSK1.DB", {{"1", "okus zvěří"}, {"2", "ohryz zvěří"}, {"3", "loupání zvěří"}, {"4", "hmyz"},
                         {"5", "houbové choroby"}, {"6", "vítr"}, {"7", "sníh"}}},
        {"Cis_Posk.DB", {{"1", "okus zvěří"}, {"2", "ohryz zvěří"}, {"3", "loupání zvěří"}, {"4", "hmyz"},
                         {"5", "houbové choroby"}, {"6", "vítr"}, {"7", "sníh"}}},
        {"KATEGORI.DB", {{"10", "les hospodářský", "hospodářský"},
                         {"21a", "mimořádně nepříznivá stanoviště", "ochranný"},
                         {"21b", "vysokohorské lesy", "ochranný"},
                         {"21c", "lesy v klečovém stupni", "ochranný"},
                         {"31a", "ochranná pásma vodních zdrojů", "zvláštního určení"},
                         {"31c", "národní parky a NPR", "zvláštního určení"},
                         {"32a", "1. zóny CHKO, PR a PP", "zvláštního určení"},
                         {"32b", "lázeňské lesy", "zvláštního určení"},
                         {"32c", "příměstské a rekreační lesy", "zvláštního určení"},
                         {"32e", "půdoochranné a vodoochranné lesy", "zvláštního určení"}}},
        {"Cis_jine.DB", {{"A", "orná půda"}, {"B", "louka"}, {"C", "vodní plocha"}, {"D", "zastavěná plocha"}}},
        {"CIS_BEZL.DB", {{"A", "lesní cesta"}, {"B", "průsek"}, {"C", "skládka dříví"}, {"D", "políčko pro zvěř"},
                         {"E", "lesní školka"}}},
        {"Cis_ost.db", {{"A", "silnice"}, {"B", "železnice"}, {"C", "vodní tok"}, {"D", "elektrické vedení"}}},
        {"ZP_TEZBY.DB", {{"1", "holá seč"}, {"2", "násek"}, {"3", "clonná seč"}, {"4", "výběrná seč"},
                         {"5", "podrostní seč"}}},
        {"ODV_TEZ.DB", {{"A", "s odvozem těžby"}, {"N", "bez odvozu těžby"}}},
        {"Biotop.DB", {{"L2.2", "údolní jasanovo-olšové luhy"}, {"L3.1", "hercynské dubohabřiny"},
                       {"L5.1", "květnaté bučiny"}, {"L5.4", "acidofilní bučiny"},
                       {"L9.2", "rašelinné a podmáčené smrčiny"}}},
        {"C_OCHR_ZONY.DB", {{"0", "bez zonace"}, {"1", "I. zóna"}, {"2", "II. zóna"}, {"3", "III. zóna"}}},
        {"C_OCHR_EVL.DB", {{"0", "bez ochrany"}, {"310001", "Horní údolí"}, {"310002", "Lesní potok"}}},
        {"C_OCHR_PO.DB", {{"0", "bez ochrany"}, {"101", "Horské louky"}, {"102", "Rybniční soustava"}}},
        {"C_OCHR_CHKO.DB", {{"0", "bez ochrany"}, {"201", "Vrchovina"}, {"202", "Pahorkatina"}}},
        {"C_OCHR_NP.DB", {{"0", "bez ochrany"}, {"301", "Horský hřbet"}, {"302", "Pískovcové skály"}}},
        {"C_OCHR_NPP.DB", {{"0", "bez ochrany"}, {"401", "Skalní brána"}, {"402", "Jeskyně pod hradem"}}},
        {"C_OCHR_NPR.DB", {{"0", "bez ochrany"}, {"501", "Pralesní údolí"}, {"502", "Černé jezero"}}},
        {"C_OCHR_PP.DB", {{"0", "bez ochrany"}, {"601", "Lom pod vrchem"}, {"602", "Pramen u kapličky"}}},
        {"C_OCHR_PR.DB", {{"0", "bez ochrany"}, {"701", "Bukový vrch"}, {"702", "Rašeliniště"}}},
        {"CIS_Gen_PUV.DB", {{"1", "autochtonní"}, {"2", "pravděpodobně autochtonní"}, {"3", "nepůvodní"},
                            {"4", "neznámý"}}},
        {"CIS_LVS.DB", {{"0", "bory"}, {"1", "dubový"}, {"2", "buko-dubový"}, {"3", "dubo-bukový"}, {"4", "bukový"},
                        {"5", "jedlo-bukový"}, {"6", "smrko-bukový"}, {"7", "buko-smrkový"}, {"8", "smrkový"},
                        {"9", "klečový"}}},
        {"CISManag.DB", {{"BEZ", "bez zásahu"}, {"OMEZ", "omezené zásahy"}, {"BLIZ", "přírodě blízké hospodaření"}}},
        // The offices and cadastral areas of the program's own examples: consistent with Obce, KU and KuOrpKraj.
        {"ORP.DB", {{"101", "Horní Lhota", "1"}, {"102", "Dolní Lhota", "2"}}},
        {"9_6_WIN.db", {{"600001", "Lhota u Lesa"}, {"600002", "Podlesí"}}},
        {"KU6.DB", {{"600001", "Lhota u Lesa"}, {"600002", "Podlesí"}}},
    };
    return lists;
}

const CodeList* rowsOf(std::string_view file)
{
    for (const CodeList& l : codeListRows()) {
        if (text::sameTextAscii(l.file, file)) {
            return &l;
        }
    }
    return nullptr;
}

// A code list's rows by its columns: the code (a number where the column is one), POPIS "<code> - <name>", the
// name alone in NAZEV, a running number in ID.
void fillListedRows(Writer& w, const cat::Table& t, const CodeList& list)
{
    int number = 0;
    for (const CodeRow& r : list.rows) {
        ++number;
        const std::string name = text::utf8ToCp1250(r.name);
        w.row();
        for (const tables::ColumnSpec& c : cat::columns(t)) {
            const bool numeric = c.type != tables::FieldType::Alpha;
            std::string text;
            if (text::sameTextAscii(c.name, "Kod") || c.name == "KOD_ST") {
                text = r.code;
            } else if (c.name == "POPIS") {
                text = r.code + std::string(" - ") + name;
            } else if (c.name == "NAZEV") {
                text = name;
            } else if (c.name == "KATEGOR" || c.name == "KN") {
                text = text::utf8ToCp1250(r.extra);
            } else if (c.name == "ID") {
                text = std::to_string(number);
            }
            if (numeric) {
                w.set(c.name, Value(std::stoll(text.empty() ? "0" : text)));
            } else if (text.size() > static_cast<size_t>(c.width)) {
                // A row is never written cut short: the list's rows are made to fit their columns.
                throw EInOutError("mkdataset: " + std::string(t.file) + "." + c.name + " is too narrow for \"" +
                                  text::cp1250ToUtf8(text) + "\"");
            } else {
                w.set(c.name, text);
            }
        }
        w.post();
    }
}

// The site-index table's rows: per species and site index an age range with its increments.
void fillGrowthRows(Writer& w)
{
    static constexpr std::array<std::string_view, 3> kSpecies{"SM", "BO", "BK"};
    for (int i = 1; i <= 3; ++i) {
        w.row().set("DRUH", std::string(kSpecies[static_cast<size_t>(i - 1)])).set("BON_A", 20 + i)
            .set("VEK1", i * 10).set("VEK2", i * 10).set("BEZNPRIR", i * 10).set("Z_HR_H", i * 10)
            .set("CELKPROD", i * 10);
        w.post();
    }
}

// The cadastral chain of the examples: area -> municipality -> office.
void fillCadastreRows(Writer& w, std::string_view file)
{
    const std::array<std::array<int, 3>, 2> chain{{{600001, 500001, 101}, {600002, 500002, 102}}};
    for (const auto& [area, municipality, office] : chain) {
        w.row();
        if (file == "KU.DB") {
            w.set("KODKU6", area).set("KODOB", municipality);
        } else if (file == "Obce.db") {
            w.set("KODOB", municipality).set("CISORP", office);
        } else {
            w.set("KU_KOD", area).set("ORP", office);
        }
        w.post();
    }
}

// The site and forest-type pairs of the examples: forest type and natural forest area to the site set.
void fillSiteRows(Writer& w)
{
    for (const auto& [lt, plo, plt] : std::array<std::array<const char*, 3>, 4>{
             {{"4S1", "13", "4S"}, {"5K1", "13", "5K"}, {"5S1", "16", "5S"}, {"6K1", "16", "6K"}}}) {
        w.row().set("LT", std::string(lt)).set("PLO", std::string(plo)).set("PLT", std::string(plt))
            .set("CIHO", std::string(plt));
        w.post();
    }
}

// Fills the code lists of `cis` that `wanted` accepts (all of them when it is empty).
void fillCodeLists(TableSession& session, const fs::path& cis, int unit,
                   const std::function<bool(const cat::Table&)>& wanted = {})
{
    tables::WriteBatch batch(session, std::vector<fs::path>{cis}, "mkdataset");
    for (const cat::Table& t : cat::tables()) {
        if (t.folder != cat::Folder::Ciselnik || (wanted && !wanted(t))) {
            continue;
        }
        Writer w(session, cis / std::string(t.file));
        if (t.file == "CisDokum.DB") {
            int number = 0;
            for (const char* title : {"Lesní hospodářský plán", "Porostní mapa", "Textová část plánu"}) {
                ++number;
                w.row().set("Typ_Dokum", "LHP").set("Kod", std::to_string(number))
                    .set("Popis", text::utf8ToCp1250(title));
                w.post();
            }
        } else if (t.file == "CIS_DREV.DB") {
            fillSpeciesRows(w);
        } else if (t.file == "SEZLHC00.DB") {
            w.row().set("LHC_KOD", unit).set("LHP_OD", "1.1.2020").set("LHP_DO", "31.12.2029")
                .set("LHC_NAZ", std::string("Lesn\xED hospod\xE1\xF8sk\xFD celek ") + std::to_string(unit));
            w.post();
        } else if (t.file == "RustTab.DB") {
            fillGrowthRows(w);
        } else if (t.file == "KU.DB" || t.file == "Obce.db" || t.file == "KuOrpKraj.DB") {
            fillCadastreRows(w, t.file);
        } else if (t.file == "PLT_LT.DB") {
            fillSiteRows(w);
        } else if (const CodeList* list = rowsOf(t.file)) {
            fillListedRows(w, t, *list);
        } else {
            throw EInOutError("mkdataset: no rows for the code list " + std::string(t.file));
        }
    }
    batch.commit();
}

void fillRur(TableSession& session, const fs::path& target)
{
    const fs::path rur = folderOf(target, cat::Folder::Rur);
    tables::WriteBatch batch(session, std::vector<fs::path>{rur}, "mkdataset");
    {
        // Management sets by the kind of site, as the unit's own list names them (examples).
        Writer w(session, rur / "TAB_HS.DB");
        int hs = 0;
        for (const char* name : {"exponovaná stanoviště", "kyselá stanoviště", "živná stanoviště"}) {
            ++hs;
            w.row().set("CISLO_HS", hs).set("NAZEV_HS", text::utf8ToCp1250(name)).set("OBMYTI", 100.0)
                .set("OBN_DOBA", 20.0);
            w.post();
        }
    }
    for (const auto& [table, name] : std::array<std::pair<const char*, const char*>, 2>{
             {{"ORGUR1.DB", "Lesní správa Horní Lhota"}, {"ORGUR2.DB", "Revír Podlesí"}}}) {
        Writer w(session, rur / table);
        w.row().set("KOD", 1).set("POPIS", text::utf8ToCp1250(name));
        w.post();
    }
    batch.commit();
    IniFile ini(native(rur / "RUR.INI"));
    for (const cat::IniEntry& e : cat::rurIniDefaults()) {
        ini.writeString("ObecneParametry", e.key, e.value);
    }
}

// A part of a storey or group key of digits as the program keeps it: one digit between blanks, two followed by a
// blank, longer ones as they are.
std::string keyPart(const std::string& digits)
{
    if (digits.size() == 1) return " " + digits + " ";
    if (digits.size() == 2) return digits + " ";
    return digits;
}

void fillUnit(TableSession& session, const fs::path& target, const DatasetOptions& options)
{
    const fs::path z = folderOf(target, cat::Folder::Zdroj);
    tables::WriteBatch batch(session, std::vector<fs::path>{z}, "mkdataset");
    {
        Writer lhc(session, z / "LHC.DB", options.olderLayout);
        lhc.row().set("ID", 1).set("LHC_KOD", options.unit);
        lhc.post();
    }
    std::map<std::string, int> lastId;
    if (options.large) {
        const LargeUnitCounts& n = options.counts;
        Random rnd(options.seed);
        static const std::array<const char*, 8> kSpecies{"SM", "JD", "BO", "MD", "BK", "DB", "HB", "BR"};
        {
            Writer w(session, z / "ODDELENI.DB", options.olderLayout);
            for (int i = 1; i <= n.compartments; ++i) {
                w.row().set("VAZBA", 1).set("ODD", i).set("ID", i);
                w.post();
            }
        }
        auto children = [&](const char* table, int parents, int count, auto&& fill) {
            Writer w(session, z / table, options.olderLayout);
            int prevParent = -1;
            int ordinal = 0;
            for (int j = 0; j < count; ++j) {
                const int parent = parentOf(j, parents, count) + 1;
                ordinal = parent == prevParent ? ordinal + 1 : 0;
                prevParent = parent;
                w.row();
                fill(w, parent, ordinal, j + 1);
                w.post();
            }
            lastId[table] = count;
        };
        lastId["ODDELENI"] = n.compartments;
        children("DILEC.DB", n.compartments, n.subCompartments, [&](Writer& w, int p, int k, int id) {
            w.set("VAZBA", p).set("DIL", std::string(1, static_cast<char>('a' + k))).set("ID", id);
        });
        children("POROST.DB", n.subCompartments, n.stands, [&](Writer& w, int p, int k, int id) {
            w.set("VAZBA", p).set("POR", std::string(1, static_cast<char>('a' + k))).set("ID", id)
                .set("MAJ_KOD", "1").set("KATEGORIE", rnd.range(10, 32));
        });
        children("PS.DB", n.stands, n.standGroups, [&](Writer& w, int p, int k, int id) {
            w.set("VAZBA", p).set("PSK", keyPart(std::to_string(p)) + "/" + keyPart(std::to_string(k + 1))).set("ID", id)
                .set("PSK_P", rnd.range(1, 500) / 100.0).set("LT", std::to_string(rnd.range(1, 9)) + "S");
        });
        children("ETAZ.DB", n.standGroups, n.storeys, [&](Writer& w, int p, int k, int id) {
            w.set("VAZBA", p).set("ETAZ", keyPart("0" + std::to_string(k + 1))).set("ID", id).set("HS", rnd.range(1, 3))
                .set("VEK", rnd.range(1, 160)).set("PODIL_ET", 100 / (k + 1));
        });
        // A storey never lists one species twice (the loader reports that as an error in the data); the draw is
        // made for every row so the rest of the generated values stay what they were.
        int firstSpecies = 0;
        children("DREVINA.DB", n.storeys, n.species, [&](Writer& w, int p, int k, int id) {
            const int drawn = rnd.range(0, 7);
            if (k == 0) firstSpecies = drawn;
            w.set("VAZBA", p).set("ID", id).set("DR_ZKR", std::string(kSpecies[static_cast<size_t>((firstSpecies + k) % 8)]) + " ")
                .set("ZAST", rnd.range(1, 10) * 10).set("TLOUSTKA", rnd.range(5, 60));
        });
        children("NAVRH.DB", n.storeys, n.proposals, [&](Writer& w, int p, int k, int id) {
            w.set("Vazba", p).set("N_Druh_vykonu", k + 1).set("ID", id).set("N_Plocha", rnd.range(1, 300) / 100.0)
                .set("N_Procento", rnd.range(5, 40));
        });
        children("POSKOZ.DB", n.storeys, n.damages, [&](Writer& w, int p, int k, int) {
            w.set("VAZBA", p).set("Druh_poskozeni", k + 1).set("Stupen_poskozeni", rnd.range(1, 4));
        });
        lastId.erase("POSKOZ.DB"); // its ID stays empty
        const int third = n.plots / 3;
        children("BEZLESI.DB", n.stands, third, [&](Writer& w, int p, int k, int id) {
            w.set("VAZBA", p).set("BZL", k + 1).set("ID", id).set("BZL_P", rnd.range(1, 100) / 100.0);
        });
        children("JINE_POZ.DB", n.stands, third, [&](Writer& w, int p, int k, int id) {
            w.set("VAZBA", p).set("JP", k + 1).set("ID", id).set("JP_P", rnd.range(1, 100) / 100.0);
        });
        children("OST_POZ.DB", n.stands, n.plots - 2 * third, [&](Writer& w, int p, int k, int id) {
            w.set("VAZBA", p).set("OST", k + 1).set("ID", id).set("OST_P", rnd.range(1, 100) / 100.0);
        });
        children("POR_POZN.DB", n.stands, n.stands, [&](Writer& w, int p, int, int) {
            w.set("VAZBA", p).set("ID", 1).set("Poznamka", "Pozn\xE1mka k porostu " + std::to_string(p));
        });
        lastId.erase("POR_POZN.DB"); // chunk numbers, no counter
        children("PS_POZN.DB", n.standGroups, n.standGroups, [&](Writer& w, int p, int, int) {
            w.set("VAZBA", p).set("ID", 1).set("Poznamka", "Pozn\xE1mka ke skupin\xEC " + std::to_string(p));
        });
        lastId.erase("PS_POZN.DB");
        Writer ids(session, z / "ID.DB", options.olderLayout);
        for (const auto& [table, last] : lastId) {
            const std::string name = table.substr(0, table.find('.'));
            ids.row().set("Tabulka", name).set("ID", static_cast<double>(last));
            ids.post();
        }
    }
    batch.commit();
}

} // namespace

std::vector<tables::ColumnSpec> olderColumns(const cat::Table& t)
{
    std::vector<tables::ColumnSpec> columns = cat::columns(t);
    const std::string_view stem = t.file.substr(0, t.file.find('.'));
    std::vector<std::string> added;
    for (const tables::statements::ModuleUpgrade& u : tables::statements::kModuleUpgrades) {
        if (text::sameTextAscii(u.table, stem)) {
            for (const tables::ColumnSpec& c : tables::parseAddClauses(u.statement)) {
                added.push_back(c.name);
            }
        }
    }
    std::erase_if(columns, [&](const tables::ColumnSpec& c) {
        return std::any_of(added.begin(), added.end(), [&](const std::string& a) { return text::sameTextAscii(a, c.name); });
    });
    for (tables::ColumnSpec& c : columns) {
        if (c.name == "BZL_VYUZ" || c.name == "JP_VYUZ" || c.name == "OST_VYUZ") {
            c.width = 50;
        }
    }
    if (stem == "ETAZ") {
        columns.push_back({"EKOL_HOD", tables::FieldType::Alpha, 3});
    }
    return columns;
}

void makeDataset(const fs::path& target, const DatasetOptions& options)
{
    TableSession session;
    for (cat::Folder f : {cat::Folder::Zdroj, cat::Folder::Rur, cat::Folder::Ciselnik}) {
        fs::create_directories(folderOf(target, f));
    }
    for (cat::Folder f : {cat::Folder::Zdroj, cat::Folder::Rur, cat::Folder::Ciselnik}) {
        const fs::path folder = folderOf(target, f);
        tables::WriteBatch batch(session, std::vector<fs::path>{folder}, "mkdataset");
        // The older layout's own tables, with the program's code lists beside its one extra code list.
        const bool older = options.olderLayout && f != cat::Folder::Ciselnik;
        std::vector<const cat::Table*> wanted;
        for (const cat::Table& t : older ? cat::olderLayoutTables() : cat::tables()) {
            wanted.push_back(&t);
        }
        if (options.olderLayout && f == cat::Folder::Ciselnik) {
            for (const cat::Table& t : cat::olderLayoutTables()) {
                wanted.push_back(&t);
            }
        }
        for (const cat::Table* t : wanted) {
            if (t->folder == f) {
                tables::createTable(session, native(folder / std::string(t->file)),
                                    !options.olderLayout && options.olderColumns ? olderColumns(*t) : cat::columns(*t),
                                    static_cast<int>(t->key.size()), std::string(t->indexName));
            }
        }
        batch.commit();
    }
    fillCodeLists(session, folderOf(target, cat::Folder::Ciselnik), options.unit);
    fillRur(session, target);
    fillUnit(session, target, options);
}

namespace {

// Synthetic volume tables: the volume of a cylinder of the tree's diameter and height times 0.45, in hundredths.
constexpr std::array<std::string_view, 7> kUltTables{"JD_41", "JD_81", "JD_121", "BO_41", "BO_81", "SM", "BK"};
constexpr int kMinHeight = 4, kMaxHeight = 44, kHeightStep = 2;
constexpr int kMinDiameter = 6, kMaxDiameter = 90, kDiameterStep = 2;

std::string heightHead(std::string_view label)
{
    std::string line(label);
    for (int h = kMinHeight; h <= kMaxHeight; h += kHeightStep) {
        line += "\t" + std::to_string(h);
    }
    return line + "\r\n";
}

std::string ultFile(std::string_view name)
{
    if (name == "ULT_Dreviny.txt") {
        return "JD=JD\r\nBO=BO\r\nSM=SM\r\nBK=BK\r\nMD=SM\r\nDB=BK\r\n";
    }
    if (name == "HT_VV.txt") {
        std::string text = heightHead("VV");
        for (std::string_view table : kUltTables) {
            std::string line(table);
            for (int h = kMinHeight; h <= kMaxHeight; h += kHeightStep) {
                line += "\t" + std::to_string(static_cast<int>(std::lround(0.45 * h * 100)));
            }
            text += line + "\r\n";
        }
        return text;
    }
    // HT_<table>.txt: each age variant a little fuller than the one before, so the tables differ.
    const std::string_view table = name.substr(3, name.size() - 7);
    const double scale = 1.0 + 0.02 * static_cast<double>(std::find(kUltTables.begin(), kUltTables.end(), table) -
                                                         kUltTables.begin());
    std::string text = heightHead("d");
    for (int d = kMinDiameter; d <= kMaxDiameter; d += kDiameterStep) {
        std::string line = std::to_string(d);
        for (int h = kMinHeight; h <= kMaxHeight; h += kHeightStep) {
            const double volume = std::numbers::pi * d * d / 40000.0 * h * 0.45 * scale;
            line += "\t" + std::to_string(static_cast<long>(std::lround(volume * 100)));
        }
        text += line + "\r\n";
    }
    return text;
}

// The existing folder of that name in any letter case, else the name as given (created).
fs::path folderIn(const fs::path& parent, std::string_view name)
{
    if (auto found = paths::resolve(native(parent / std::string(name)))) {
        return *found;
    }
    fs::create_directories(parent / std::string(name));
    return parent / std::string(name);
}

// The templates of a new data set: PRAZDDATA\ZDROJ and PRAZDDATA\RUR, an empty data set's two folders. Only the
// files that are missing are written, each copied from a data set made aside.
void makeTemplates(const fs::path& folder)
{
    const fs::path templates = folderIn(folder, "PRAZDDATA");
    const std::array<cat::Folder, 2> parts{cat::Folder::Zdroj, cat::Folder::Rur};
    bool anyMissing = !paths::resolve(native(templates / "RUR" / "RUR.INI"));
    for (const cat::Table& t : cat::tables()) {
        if ((t.folder == cat::Folder::Zdroj || t.folder == cat::Folder::Rur) &&
            !paths::resolve(native(templates / std::string(cat::folderName(t.folder)) / std::string(t.file)))) {
            anyMissing = true;
        }
    }
    if (!anyMissing) {
        return;
    }
    std::vector<std::pair<fs::path, fs::path>> missing; // made aside, destination
    const fs::path aside = fs::temp_directory_path() / ("lhp-prazddata-" + std::to_string(std::random_device{}()));
    fs::remove_all(aside);
    struct RemoveAside {
        fs::path path;
        ~RemoveAside()
        {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    } removeAside{aside};
    makeDataset(aside);
    for (cat::Folder f : parts) {
        const fs::path made = folderOf(aside, f);
        const fs::path target = folderIn(templates, cat::folderName(f));
        for (const auto& entry : fs::directory_iterator(made)) {
            if (!entry.is_regular_file()) {
                continue;
            }
            if (!paths::resolve(native(target / entry.path().filename()))) {
                missing.emplace_back(entry.path(), target / entry.path().filename());
            }
        }
    }
    for (const auto& [from, to] : missing) {
        fs::copy_file(from, to);
    }
}

} // namespace

void makeProgramFiles(const fs::path& folder)
{
    fs::create_directories(folder);
    TableSession session;
    const fs::path cis = folderIn(folder, "CISELNIK");
    // The program's code lists serve both Paradox layouts: the older layout's module opens one more.
    std::vector<const cat::Table*> missing;
    for (std::span<const cat::Table> listing : {cat::tables(), cat::olderLayoutTables()}) {
        for (const cat::Table& t : listing) {
            if (t.folder == cat::Folder::Ciselnik && !paths::resolve(native(cis / std::string(t.file)))) {
                missing.push_back(&t);
            }
        }
    }
    if (!missing.empty()) {
        tables::WriteBatch batch(session, std::vector<fs::path>{cis}, "mkdataset");
        for (const cat::Table* t : missing) {
            tables::createTable(session, native(cis / std::string(t->file)), cat::columns(*t),
                                static_cast<int>(t->key.size()), std::string(t->indexName));
        }
        batch.commit();
        fillCodeLists(session, cis, 1, [&](const cat::Table& t) {
            return std::any_of(missing.begin(), missing.end(), [&](const cat::Table* m) { return m->file == t.file; });
        });
    }
    const fs::path ult = folderIn(folder, "ObjULT");
    std::vector<std::string> files{"ULT_Dreviny.txt", "HT_VV.txt"};
    for (std::string_view table : kUltTables) {
        files.push_back("HT_" + std::string(table) + ".txt");
    }
    for (const std::string& file : files) {
        if (paths::resolve(native(ult / file))) {
            continue;
        }
        std::ofstream out(ult / file, std::ios::binary);
        out << ultFile(file);
        if (!out) {
            throw EInOutError(std::string("Nelze zapsat soubor "_cz) + native(ult / file));
        }
    }
    // The rules by which the area import fills a compartment from the map's area table: each stand group's and
    // non-forest plot's area from the sum of its mapped areas.
    if (!paths::resolve(native(folder / "P0110NAC.INI"))) {
        std::ofstream out(folder / "P0110NAC.INI", std::ios::binary);
        out << "[PolozkyVyberu_P0110_skupina]\r\nODDELENI=ODD\r\nDILEC=DIL\r\nPOROST=POR\r\nPOROSTNISKUPINA=PSK\r\n"
               "BEZLESI=BZL\r\n[podminkypolozekVyberu_P0110_skupina]\r\nODD=ODDELENI\r\nDIL=DILEC\r\nPOR=POROST\r\n"
               "PSK=SKUPINA\r\nBZL=SKUPINA\r\n[plnenePolozkyVObjektech_P0110_skupina]\r\nPOROSTNISKUPINA=PSK_V\r\n"
               "BEZLESI=BZL_P\r\n[naplneniPolozek_P0110_skupina]\r\nPSK_V=SUM:PLOCHA\r\nBZL_P=SUM:PLOCHA\r\n";
        if (!out) throw EInOutError(std::string("Nelze zapsat soubor "_cz) + native(folder / "P0110NAC.INI"));
    }
    makeTemplates(folder);
}

void writeDemoUnit(const fs::path& target, const DatasetOptions& options)
{
    // Three compartments with sub-compartments A and B and stands a and b: one stand without stand groups, groups
    // of one to three storeys, two species rows in every storey. Every value is in the form the program keeps it
    // and consistent with what it derives: a group is named by its storeys (the highest first, as the program
    // names a group after a storey is deleted), a storey's actual area is its share of the group's area, the
    // stock of a species is its stock per hectare on that area, note pieces are numbered from 0. So loading and
    // saving a compartment changes nothing, and a close asks nothing.
    struct Group {
        std::vector<int> storeys; // storey numbers, the oldest first
        double area;
        const char* lt;
        const char* text;
    };
    struct Stand {
        const char* por;
        int owner; // 0 or 1: kDemoOwners
        const char* text;
        std::vector<Group> groups;
    };
    struct SubCompartment {
        const char* dil;
        std::vector<Stand> stands;
    };
    struct Compartment {
        int odd;
        std::vector<SubCompartment> subs;
    };
    using Groups = std::vector<Group>;
    using Stands = std::vector<Stand>;
    using Subs = std::vector<SubCompartment>;
    // Storey numbers are unique within a sub-compartment, so that each storey can also stand as a group of its own
    // (the older text records know one storey per group and tell groups apart by the storey alone). Areas divide
    // into the storeys' shares in whole hundredths.
    const std::vector<Compartment> unit{
        Compartment{1, Subs{SubCompartment{"A", Stands{Stand{"a", 0, "Smrkový porost na mírném svahu nad cestou.", Groups{Group{{1, 2, 3}, 2.4, "5S1", "Smrková tyčovina s modřínem, místy poškozená zvěří."},
                                                                       Group{{4}, 1.2, "5K1", ""}}},
                                                   Stand{"b", 0, "", Groups{}}}},
                            SubCompartment{"B", Stands{Stand{"a", 0, "Bukový porost při cestě.", Groups{Group{{1, 2}, 3.4, "4S1", "Bukové mlaziny při cestě."}}}}}}},
        Compartment{2, Subs{SubCompartment{"A", Stands{Stand{"a", 0, "", Groups{Group{{1}, 4.05, "5S1", "Žádné zvláštní údaje."}}}}},
                            SubCompartment{"B", Stands{Stand{"a", 0, "", Groups{Group{{1}, 0.8, "5K1", ""}}},
                                                   Stand{"b", 1, "", Groups{Group{{2, 3}, 1.6, "6K1", "Porost u Černého potoka."}}}}}}},
        Compartment{7, Subs{SubCompartment{"A", Stands{Stand{"a", 0, "Smíšený porost s jedlí.", Groups{Group{{1}, 5.0, "5S1", ""},
                                                                         Group{{2}, 2.1, "6K1", "Jedle ve skupinách."}}}}}}},
    };
    static constexpr const char* kSpecies[2] = {"SM ", "BK "};
    // The owners: a municipality and a cooperative (examples, no real persons). Their codes are ones the older text
    // records can hold (the kind, then the code's last digits and its hundreds).
    struct Owner {
        const char* code;
        int kind;
        const char* name;
    };
    static constexpr Owner kDemoOwners[2] = {{"10", 2, "Obec Horní Lhota"}, {"20", 6, "Lesní družstvo Podlesí"}};
    // The mark code of a value entered by hand.
    constexpr int kHandEntered = 5;
    // Stored results of the last computation, storey by storey (the first the oldest): the species' site index
    // from its height and age, and its stock per hectare at full stocking as the program finds it in the volume
    // tables mkdataset --program-files writes beside it (for the species' height, diameter, age and site index).
    static constexpr int kSiteIndex[2][3] = {{26, 28, 30}, {26, 26, 28}};
    static constexpr double kTableStock[2][3] = {{554.0177, 374.3054, 217.8415}, {419.5024, 283.7855, 168.8218}};
    // What a save stores as the program computes it, storey by storey: the relative site index of the growth
    // tables for the storey's age and site index, and the felling percentage of the oldest storey (aged 95 at a
    // rotation of 100), and a species' genetic class, the program's "C" for the storeys old enough to be classed.
    static constexpr int kRelativeSiteIndex[3] = {4, 3, 2};
    static constexpr int kFellingPercent[3] = {67, 0, 0};
    static constexpr const char* kGeneticClass[3] = {"C", "C", ""};
    // A storey key and a group key in the form the program keeps: " 1 ", and the storeys' keys joined by "/",
    // the highest first.
    auto etazKey = [](int k) { return " " + std::to_string(k) + " "; };
    auto groupKey = [&](const Group& g) {
        std::vector<int> order = g.storeys;
        std::sort(order.rbegin(), order.rend());
        std::string key;
        for (int k : order) key += (key.empty() ? "" : "/") + etazKey(k);
        return key;
    };
    // The stored figures round as the program rounds: halves to the even neighbour.
    auto rounded = [](double x) { return static_cast<int>(std::nearbyint(x)); };

    const bool older = options.olderLayout;
    TableSession session;
    const fs::path z = folderOf(target, cat::Folder::Zdroj);
    tables::WriteBatch batch(session, std::vector<fs::path>{z}, "mkdataset");
    std::map<std::string, int> ids;
    auto nextId = [&](const char* table) { return ++ids[table]; };
    Writer odd(session, z / "ODDELENI.DB", older), dil(session, z / "DILEC.DB", older),
        por(session, z / "POROST.DB", older), ps(session, z / "PS.DB", older), pozn(session, z / "PS_POZN.DB", older),
        etaz(session, z / "ETAZ.DB", older), drevina(session, z / "DREVINA.DB", older),
        prekryv(session, z / "PREKRYV.DB", older), porPozn(session, z / "POR_POZN.DB", older);
    bool marked = false;
    for (const Compartment& c : unit) {
        const int oddId = nextId("ODDELENI");
        odd.row().set("VAZBA", 1).set("ODD", c.odd).set("ID", oddId);
        odd.post();
        for (const SubCompartment& d : c.subs) {
            const int dilId = nextId("DILEC");
            dil.row().set("VAZBA", oddId).set("DIL", d.dil).set("ID", dilId);
            dil.post();
            for (const Stand& st : d.stands) {
                const int porId = nextId("POROST");
                const Owner& owner = kDemoOwners[st.owner];
                // Commercial forest; the cooperative's stand by the brook is a forest of special purpose. The
                // stand keeps the main category's number, its categories are listed in PREKRYV.
                const std::string category = st.owner == 1 ? "32a" : "10";
                const int categoryNumber = category == "10" ? 100 : 321;
                por.row().set("VAZBA", dilId).set("POR", st.por).set("ID", porId)
                    .set("MAJ_KOD", older ? Value(std::stoll(owner.code)) : Value(owner.code))
                    .set("MAJ_DRUH", owner.kind).set("KATEGORIE", categoryNumber).set("ORG_UROVEN1", 1)
                    .set("ORG_UROVEN2", 1);
                por.post();
                prekryv.row().set("VAZBA", porId).set("ID", nextId("PREKRYV")).set("KTG_STR", category);
                prekryv.post();
                if (*st.text) {
                    porPozn.row().set("VAZBA", porId).set("ID", 0).set("Poznamka", text::utf8ToCp1250(st.text));
                    porPozn.post();
                }
                for (const Group& g : st.groups) {
                    const int psId = nextId("PS");
                    ps.row().set("VAZBA", porId).set("PSK", groupKey(g)).set("ID", psId).set("PSK_P", g.area)
                        .set("PSK_V", g.area).set("HOSP_ZP", 1).set("KVAL_P", 1).set("LT", std::string(g.lt))
                        .set("SLT", std::string(g.lt, 2));
                    ps.post();
                    if (*g.text) {
                        pozn.row().set("VAZBA", psId).set("ID", 0).set("Poznamka", text::utf8ToCp1250(g.text));
                        pozn.post();
                    }
                    const int storeys = static_cast<int>(g.storeys.size());
                    // The management set the program derives from the group's forest type (the demo's model
                    // files in RUR): acid sites 2, rich sites 3; its rotation and regeneration period as the unit's
                    // list gives them, the regeneration starting at ((100 - 20 / 2) / 10) * 10 + 1.
                    const int managementSet = g.lt[1] == 'K' ? 2 : 3;
                    for (int i = 0; i < storeys; ++i) {
                        const int k = i + 1; // the storey's place in its group, the oldest first
                        const int etId = nextId("ETAZ");
                        const int podil = storeys == 1 ? 100 : k == 1 ? 70 : 30 / (storeys - 1);
                        const double actual = storeys == 1 ? g.area : rounded(g.area * podil) / 100.0;
                        etaz.row().set("VAZBA", psId).set("ETAZ", etazKey(g.storeys[static_cast<size_t>(i)]))
                            .set("ID", etId).set("HS", managementSet).set("ETAZ_PS", actual).set("ETAZ_PP", actual)
                            .set("PODIL_ET", podil).set("VEK", 95 - 30 * (k - 1)).set(older ? "ZAKM" : "ZAKM_ET", 9)
                            .set("OBMYTI", 100).set("OBN_DOBA", 20).set("POC_OBNOVY", 91);
                        if (kFellingPercent[k - 1] > 0) etaz.set("PROC_HS", kFellingPercent[k - 1]);
                        if (!marked && k == 1 && !older) {
                            etaz.set("VEK_br", kHandEntered);
                            marked = true;
                        }
                        etaz.post();
                        for (int s = 0; s < 2; ++s) {
                            const int share = s == 0 ? 60 : 40;
                            // The program's stock from the species' share: the table stock at the storey's stocking
                            // and the species' share, per hectare rounded, in total from the unrounded figure.
                            const double stock = kTableStock[s][k - 1] * 0.9 * share / 100.0;
                            const int perHectare = rounded(stock);
                            drevina.row().set("VAZBA", etId).set("ID", nextId("DREVINA"))
                                .set("DR_ZKR", std::string(kSpecies[s])).set("ZAST", share)
                                .set("TLOUSTKA", 30 - 8 * (k - 1)).set("VYSKA", 26 - 6 * (k - 1))
                                .set("BON_A", kSiteIndex[s][k - 1]).set("ZAS_TAB_HA", rounded(kTableStock[s][k - 1]))
                                .set("DR_ZAS_HA", perHectare).set("DR_ZAS_CELK", rounded(stock * actual))
                                .set("BON_R", kRelativeSiteIndex[k - 1]).set("GEN_KLAS", std::string(kGeneticClass[k - 1]));
                            drevina.post();
                        }
                    }
                }
            }
        }
    }
    Writer counters(session, z / "ID.DB", older);
    for (const auto& [table, last] : ids) {
        counters.row().set("Tabulka", table).set("ID", static_cast<double>(last));
        counters.post();
    }
    batch.commit();

    // The unit's own lists of its owners, forest manager and cadastral area (examples, no real persons).
    const fs::path rur = folderOf(target, cat::Folder::Rur);
    tables::WriteBatch rurBatch(session, std::vector<fs::path>{rur}, "mkdataset");
    {
        Writer owners(session, rur / "MAJETKY.DB", older);
        for (const Owner& o : kDemoOwners) {
            owners.row().set("MAJ_KOD", std::string(o.code)).set("MAJ_NAZ", text::utf8ToCp1250(o.name)).set("OLH", "1");
            owners.post();
        }
        Writer managers(session, rur / "OLH.DB", older);
        managers.row().set("KOD", "1").set("POPIS", text::utf8ToCp1250("Lesní hospodář obce Horní Lhota"))
            .set("OLH_LIC", "L-1");
        managers.post();
        Writer areas(session, rur / "KATASTRY.DB", older);
        areas.row().set("KOD", 600001).set("POPIS", "Lhota u Lesa");
        areas.post();
    }
    rurBatch.commit();

    // The map's area table of the unit (GIS\P0110.dbf): one mapped area per stand group, of the group's area, so
    // that the area import has the unit's areas to read; the header names it as the unit's area table.
    const fs::path gis = target / "GIS";
    fs::create_directories(gis);
    DBFHandle h = DBFCreate((gis / "P0110.dbf").c_str());
    if (!h) throw EInOutError(std::string("Nelze zapsat soubor "_cz) + native(gis / "P0110.dbf"));
    DBFAddField(h, "ODDELENI", FTInteger, 4, 0);
    DBFAddField(h, "DILEC", FTString, 1, 0);
    DBFAddField(h, "POROST", FTString, 1, 0);
    DBFAddField(h, "SKUPINA", FTString, 12, 0);
    DBFAddField(h, "PLOCHA", FTDouble, 10, 2);
    DBFAddField(h, "CISLO", FTInteger, 6, 0);
    int row = 0;
    for (const Compartment& c : unit)
        for (const SubCompartment& d : c.subs)
            for (const Stand& st : d.stands)
                for (const Group& g : st.groups) {
                    std::string skupina = groupKey(g);
                    std::erase(skupina, ' ');
                    DBFWriteIntegerAttribute(h, row, 0, c.odd);
                    DBFWriteStringAttribute(h, row, 1, d.dil);
                    DBFWriteStringAttribute(h, row, 2, st.por);
                    DBFWriteStringAttribute(h, row, 3, skupina.c_str());
                    DBFWriteDoubleAttribute(h, row, 4, g.area);
                    DBFWriteIntegerAttribute(h, row, 5, row + 1);
                    ++row;
                }
    DBFClose(h);
    IniFile(native(rur / "RUR.INI")).writeString("DATABASE", "MEVRA", native(gis / "P0110.dbf"));
}

} // namespace lhp::tools
