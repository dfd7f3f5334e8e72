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

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <numbers>
#include <random>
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

// Three plausible rows of a code list, by its columns: texts that read as codes or descriptions, small numbers.
void fillCodeRows(Writer& w, const cat::Table& t)
{
    static constexpr std::array<std::string_view, 3> kSpecies{"SM", "BO", "BK"};
    const bool speciesKeyed = t.file == "RustTab.DB";
    // The protection code lists also know the code 0 (no protection), as the elements carry it by default.
    const bool protection = t.file.substr(0, 7) == "C_OCHR_";
    for (int i = protection ? 0 : 1; i <= 3; ++i) {
        w.row();
        for (const tables::ColumnSpec& c : cat::columns(t)) {
            const std::string n = std::to_string(i);
            if (c.type != tables::FieldType::Alpha) {
                w.set(c.name, Value(static_cast<long long>(c.name == "BON_A" ? 20 + i : i * 10)));
            } else if (speciesKeyed && (c.name == "CKOD" || c.name == "DRUH")) {
                w.set(c.name, std::string(kSpecies[static_cast<size_t>(i - 1)]));
            } else if (protection && c.name == "POPIS") {
                // The protection code lists name their code first, as the combos that pick from them read it.
                w.set(c.name, n + std::string(" - Polo\x9Eka ") + n);
            } else if (c.width >= 20) {
                w.set(c.name, (std::string("Polo\x9Eka ") + n).substr(0, static_cast<size_t>(c.width)));
            } else {
                w.set(c.name, n.substr(0, static_cast<size_t>(c.width)));
            }
        }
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
            for (int i = 1; i <= 3; ++i) {
                w.row().set("Typ_Dokum", "LHP").set("Kod", std::to_string(i)).set("Popis", "Dokument " + std::to_string(i));
                w.post();
            }
        } else if (t.file == "CIS_DREV.DB") {
            fillSpeciesRows(w);
        } else if (t.file == "SEZLHC00.DB") {
            w.row().set("LHC_KOD", unit).set("LHP_OD", "1.1.2020").set("LHP_DO", "31.12.2029")
                .set("LHC_NAZ", std::string("Lesn\xED hospod\xE1\xF8sk\xFD celek ") + std::to_string(unit));
            w.post();
        } else {
            fillCodeRows(w, t);
        }
    }
    batch.commit();
}

void fillRur(TableSession& session, const fs::path& target)
{
    const fs::path rur = folderOf(target, cat::Folder::Rur);
    tables::WriteBatch batch(session, std::vector<fs::path>{rur}, "mkdataset");
    {
        Writer w(session, rur / "TAB_HS.DB");
        for (int hs = 1; hs <= 3; ++hs) {
            w.row().set("CISLO_HS", hs).set("NAZEV_HS", "HS " + std::to_string(hs)).set("OBMYTI", 100.0);
            w.post();
        }
    }
    for (const char* t : {"ORGUR1.DB", "ORGUR2.DB"}) {
        Writer w(session, rur / t);
        w.row().set("KOD", 1).set("POPIS", "1");
        w.post();
    }
    batch.commit();
    IniFile ini(native(rur / "RUR.INI"));
    for (const cat::IniEntry& e : cat::rurIniDefaults()) {
        ini.writeString("ObecneParametry", e.key, e.value);
    }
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
            w.set("VAZBA", p).set("POR", std::string(1, static_cast<char>('1' + k))).set("ID", id)
                .set("MAJ_KOD", "1").set("KATEGORIE", rnd.range(10, 32));
        });
        children("PS.DB", n.stands, n.standGroups, [&](Writer& w, int p, int k, int id) {
            w.set("VAZBA", p).set("PSK", std::to_string(p) + "/" + std::to_string(k + 1)).set("ID", id)
                .set("PSK_P", rnd.range(1, 500) / 100.0).set("LT", std::to_string(rnd.range(1, 9)) + "S");
        });
        children("ETAZ.DB", n.standGroups, n.storeys, [&](Writer& w, int p, int k, int id) {
            w.set("VAZBA", p).set("ETAZ", "0" + std::to_string(k + 1)).set("ID", id).set("HS", rnd.range(1, 3))
                .set("VEK", rnd.range(1, 160)).set("PODIL_ET", 100 / (k + 1));
        });
        // A storey never lists one species twice (the loader reports that as an error in the data); the draw is
        // made for every row so the rest of the generated values stay what they were.
        int firstSpecies = 0;
        children("DREVINA.DB", n.storeys, n.species, [&](Writer& w, int p, int k, int id) {
            const int drawn = rnd.range(0, 7);
            if (k == 0) firstSpecies = drawn;
            w.set("VAZBA", p).set("ID", id).set("DR_ZKR", kSpecies[static_cast<size_t>((firstSpecies + k) % 8)])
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
    std::vector<std::string> missing;
    for (const cat::Table& t : cat::tables()) {
        if (t.folder == cat::Folder::Ciselnik && !paths::resolve(native(cis / std::string(t.file)))) {
            missing.emplace_back(t.file);
        }
    }
    if (!missing.empty()) {
        tables::WriteBatch batch(session, std::vector<fs::path>{cis}, "mkdataset");
        for (const cat::Table& t : cat::tables()) {
            if (std::find(missing.begin(), missing.end(), t.file) != missing.end()) {
                tables::createTable(session, native(cis / std::string(t.file)), cat::columns(t),
                                    static_cast<int>(t.key.size()), std::string(t.indexName));
            }
        }
        batch.commit();
        fillCodeLists(session, cis, 1, [&](const cat::Table& t) {
            return std::find(missing.begin(), missing.end(), t.file) != missing.end();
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
    makeTemplates(folder);
}

void writeDemoUnit(const fs::path& target)
{
    // Three compartments with sub-compartments A and B and stands 1 and 2: one stand without stand groups, one
    // stand group of three storeys, two species rows in every storey. Areas are consistent (the storeys' actual
    // areas equal their group's area, no felling areas), so loading changes nothing and a close asks nothing.
    struct Group {
        const char* psk;
        double area;
        int storeys;
        const char* text;
    };
    struct Stand {
        const char* por;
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
    const std::vector<Compartment> unit{
        Compartment{1, Subs{SubCompartment{"A", Stands{Stand{"1", Groups{Group{"1", 2.35, 3, "Smrková tyčovina s modřínem, místy poškozená zvěří."},
                                                               Group{"2", 1.2, 1, ""}}},
                                                   Stand{"2", Groups{}}}},
                            SubCompartment{"B", Stands{Stand{"1", Groups{Group{"1", 3.4, 2, "Bukové mlaziny při cestě."}}}}}}},
        Compartment{2, Subs{SubCompartment{"A", Stands{Stand{"1", Groups{Group{"1", 4.05, 1, "Žádné zvláštní údaje."}}}}},
                            SubCompartment{"B", Stands{Stand{"1", Groups{Group{"1", 0.8, 1, ""}}},
                                                   Stand{"2", Groups{Group{"1", 1.65, 2, "Porost u Černého potoka."}}}}}}},
        Compartment{7, Subs{SubCompartment{"A", Stands{Stand{"1", Groups{Group{"1", 5.0, 1, ""},
                                                                         Group{"2", 2.1, 1, "Jedle ve skupinách."}}}}}}},
    };
    static constexpr const char* kSpecies[2] = {"SM", "BK"};
    // The mark code of a value entered by hand.
    constexpr int kHandEntered = 5;
    // Stored results of the last computation, storey by storey (the first the oldest): the species' site index
    // from its height and age, and its stock per hectare at full stocking from the yield tables.
    static constexpr int kSiteIndex[2][3] = {{26, 28, 30}, {26, 26, 28}};
    static constexpr int kTableStock[2][3] = {{510, 330, 160}, {430, 270, 120}};

    TableSession session;
    const fs::path z = folderOf(target, cat::Folder::Zdroj);
    tables::WriteBatch batch(session, std::vector<fs::path>{z}, "mkdataset");
    std::map<std::string, int> ids;
    auto nextId = [&](const char* table) { return ++ids[table]; };
    Writer odd(session, z / "ODDELENI.DB"), dil(session, z / "DILEC.DB"), por(session, z / "POROST.DB"),
        ps(session, z / "PS.DB"), pozn(session, z / "PS_POZN.DB"), etaz(session, z / "ETAZ.DB"),
        drevina(session, z / "DREVINA.DB"), prekryv(session, z / "PREKRYV.DB");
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
                // Commercial forest; the stand by the brook is a forest of special purpose. The stand keeps the
                // main category's number, its categories are listed in PREKRYV.
                const std::string category = c.odd == 2 && std::string(d.dil) == "B" && std::string(st.por) == "2"
                                                 ? "32a"
                                                 : "10";
                const int categoryNumber = category == "10" ? 100 : 321;
                por.row().set("VAZBA", dilId).set("POR", st.por).set("ID", porId).set("MAJ_KOD", "1")
                    .set("MAJ_DRUH", 1).set("KATEGORIE", categoryNumber).set("ORG_UROVEN1", 1).set("ORG_UROVEN2", 1);
                por.post();
                prekryv.row().set("VAZBA", porId).set("ID", nextId("PREKRYV")).set("KTG_STR", category);
                prekryv.post();
                for (const Group& g : st.groups) {
                    const int psId = nextId("PS");
                    ps.row().set("VAZBA", porId).set("PSK", g.psk).set("ID", psId).set("PSK_P", g.area)
                        .set("PSK_V", g.area).set("HOSP_ZP", 1).set("KVAL_P", 1);
                    ps.post();
                    if (*g.text) {
                        pozn.row().set("VAZBA", psId).set("ID", 1).set("Poznamka", text::utf8ToCp1250(g.text));
                        pozn.post();
                    }
                    for (int k = 1; k <= g.storeys; ++k) {
                        const int etId = nextId("ETAZ");
                        const int podil = g.storeys == 1 ? 100 : k == 1 ? 70 : 30 / (g.storeys - 1);
                        etaz.row().set("VAZBA", psId).set("ETAZ", "0" + std::to_string(k)).set("ID", etId)
                            .set("HS", 1).set("ETAZ_PS", g.area).set("ETAZ_PP", g.area).set("PODIL_ET", podil)
                            .set("VEK", 95 - 30 * (k - 1)).set("ZAKM_ET", 9).set("OBMYTI", 100).set("OBN_DOBA", 20);
                        if (!marked && k == 1) {
                            etaz.set("VEK_br", kHandEntered);
                            marked = true;
                        }
                        etaz.post();
                        for (int s = 0; s < 2; ++s) {
                            const int share = s == 0 ? 60 : 40;
                            const int stock = static_cast<int>(std::lround(kTableStock[s][k - 1] * 0.9 * share / 100.0));
                            drevina.row().set("VAZBA", etId).set("ID", nextId("DREVINA"))
                                .set("DR_ZKR", kSpecies[s]).set("ZAST", share)
                                .set("TLOUSTKA", 30 - 8 * (k - 1)).set("VYSKA", 26 - 6 * (k - 1))
                                .set("BON_A", kSiteIndex[s][k - 1]).set("ZAS_TAB_HA", kTableStock[s][k - 1])
                                .set("DR_ZAS_HA", stock)
                                .set("DR_ZAS_CELK", static_cast<int>(std::lround(stock * g.area * podil / 100.0)));
                            drevina.post();
                        }
                    }
                }
            }
        }
    }
    Writer counters(session, z / "ID.DB");
    for (const auto& [table, last] : ids) {
        counters.row().set("Tabulka", table).set("ID", static_cast<double>(last));
        counters.post();
    }
    batch.commit();
}

} // namespace lhp::tools
