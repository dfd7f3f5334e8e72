#include "datasources/Dtbles98.h"
#include "datasources/Ovr98.h"

#include "codelists/vrattab.h"
#include "element_dump.h"
#include "forest/LesniPrvky.h"
#include "forest_base/ELesObec.h"
#include "forest_base/Vlastnosti.h"
#include "framework/U_props.h"
#include "framework_testsupport/golden.h"
#include "ovr98_fixture.h"
#include "pxlib_crosscheck.h"
#include "pxlib_rows.h"
#include "platform/cz.h"
#include "platform/ini.h"
#include "table_rows.h"
#include "tables/cursor.h"
#include "tables/file_ops.h"
#include "tables/session.h"
#include "tables/write_batch.h"
#include "testsupport/linkless_file_ops.h"
#include "testsupport/recorder_notifier.h"
#include "testsupport/still_times_file_ops.h"
#include "testsupport/two_processes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <latch>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

using namespace lhp;
using namespace lhp::datasources;
using namespace lhp::literals;
using lhp::test::dumpOf;

namespace {

struct SaveDeleter {
    void operator()(TElement* e) const { destroy(e); }
};
using OwnedOdd = std::unique_ptr<TOddeleni, SaveDeleter>;

// The real file system without its flushes (this is about what a failure leaves, not about durability), except
// that the step-th write, link, rename, folder sync or removal fails like a full disk. Each step is logged as its
// operation and the kind of name it acts on.
class FailingOps : public tables::FileOps {
public:
    int failAt = 0;
    std::vector<std::string> log;
    int steps() const { return static_cast<int>(log.size()); }

    void writeFile(const std::filesystem::path& p, std::span<const uint8_t> b) override
    {
        step("write", p);
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
        if (!out.flush()) throw tables::FileOpError("cannot write " + p.string(), EIO);
    }
    void syncFolder(const std::filesystem::path& p) override { step("sync", p); }
    void link(const std::filesystem::path& a, const std::filesystem::path& b) override
    {
        step("link", b);
        tables::systemFileOps().link(a, b);
    }
    void rename(const std::filesystem::path& a, const std::filesystem::path& b) override
    {
        step("rename", a);
        tables::systemFileOps().rename(a, b);
    }
    void remove(const std::filesystem::path& p) override
    {
        step("remove", p);
        tables::systemFileOps().remove(p);
    }

private:
    void step(const char* operation, const std::filesystem::path& p)
    {
        const std::string name = p.filename().string();
        const std::string kind = name.starts_with(".lhp-davka") ? name : std::string("table file");
        log.push_back(std::string(operation) + " " + kind);
        if (steps() == failAt) throw tables::FileOpError("No space left on device", ENOSPC);
    }
};

const std::string kStandText = std::string(300, 'p') + "konec";

// A small generated unit plus one compartment (7) with values, twins, texts and proposal rows at every level.
struct SaveTemplate {
    test::TempDir dir;
    explicit SaveTemplate(const std::string& standText)
    {
        tools::DatasetOptions o;
        o.large = true;
        o.counts = {2, 3, 4, 5, 6, 8, 0, 0, 3};
        tools::makeDataset(dir.path(), o);
        row("ODDELENI.DB", {{"VAZBA", 1}, {"ODD", 7}, {"ID", 500}, {"ODD_br", 2}});
        row("DILEC.DB", {{"VAZBA", 500}, {"DIL", "c"}, {"ID", 500}, {"DIL_br", 1}});
        row("POROST.DB", {{"VAZBA", 500}, {"POR", "2"}, {"ID", 500}, {"MAJ_KOD", "X1"}, {"MAJ_DRUH", 3},
                          {"MAJ_DRUH_br", 5}, {"KAT_SPEC", 4}, {"OLH", 12}, {"ORG_UROVEN1", 0}, {"ORG_UROVEN2", 5},
                          {"ORG_UROVEN3", 0}, {"SDR_POR", "A"}, {"LES_OBL", "35"}});
        row("POR_POZN.DB", {{"VAZBA", 500}, {"ID", 0}, {"Poznamka", standText.substr(0, 255)}, {"Poznamka_br", 5}});
        row("POR_POZN.DB", {{"VAZBA", 500}, {"ID", 1}, {"Poznamka", standText.substr(255)}, {"Poznamka_br", 5}});
        row("PREKRYV.DB", {{"VAZBA", 500}, {"ID", 500}, {"KTG_STR", "10a"}, {"KTG_STR_br", 0}});
        row("BEZLESI.DB", {{"VAZBA", 500}, {"BZL", 1}, {"ID", 500}, {"BZL_P", 0.5}, {"BZL_P_br", 5}, {"KVAL_P", 2},
                           {"LT", "3K1"}, {"LT_br", 2}});
        row("JINE_POZ.DB", {{"VAZBA", 500}, {"JP", 3}, {"ID", 500}, {"JP_P", 0.25}, {"DRUH_POZ", "1a"}});
        row("PS.DB", {{"VAZBA", 500}, {"PSK", "2/1"}, {"ID", 500}, {"TER_TYP", "4"}, {"PSK_P", 1.25},
                      {"PSK_P_br", 5}, {"PSK_P0", 2.5}, {"LES_URAD", 123456}, {"KU_KOD", 654321}});
        row("PS_POZN.DB", {{"VAZBA", 500}, {"ID", 0}, {"Poznamka", "skupina"}, {"Poznamka_br", 2}});
        row("ETAZ.DB", {{"VAZBA", 500}, {"ETAZ", "01"}, {"ID", 500}, {"HS", 3}, {"HS_br", 1}, {"VEK", 45},
                        {"ZAKM_ET", 7}, {"PODIL_ET", 100}, {"Rok_zjisteni_zasoby", 5}, {"ETAZ_PS", 1.25},
                        {"MZD", "12"}});
        row("DREVINA.DB", {{"VAZBA", 500}, {"ID", 500}, {"DR_ZKR", "BK"}, {"ZAST", 60}, {"DR_ZAS_HA", 100},
                           {"VYSKA", 20}, {"IMISE", "0"}});
        row("DREVINA.DB", {{"VAZBA", 500}, {"ID", 501}, {"DR_ZKR", "SM"}, {"ZAST", 40}, {"ZAST_br", 2}});
        row("NAVRH.DB", {{"Vazba", 500}, {"N_Druh_vykonu", 12}, {"ID", 900}, {"N_Zkratka_dreviny", "000"},
                         {"N_Plocha", 0.5}, {"N_Nalehavost", "1"}, {"Pocet_Zasahu", 2}});
        row("NAVRH.DB", {{"Vazba", 500}, {"N_Druh_vykonu", 11}, {"ID", 901}, {"N_Zkratka_dreviny", "BK"},
                         {"N_Objem", 10}, {"N_Plocha", 1.5}, {"N_Nalehavost", "2"}, {"Pocet_Zasahu", 1}});
        row("NAVRH.DB", {{"Vazba", 500}, {"N_Druh_vykonu", 3}, {"ID", 903}, {"N_Zkratka_dreviny", "SM"},
                         {"N_Plocha", 0.25}, {"N_Procento", 30}, {"N_Druh_vykonu_br", 2}});
        row("POSKOZ.DB", {{"VAZBA", 501}, {"Druh_poskozeni", 3}, {"Stupen_poskozeni", 2}});
        // The counters stay above every ID the rows above took.
        test::raiseIdCounters(dir.path() / "ZDROJ");
    }
    void row(const char* file, std::initializer_list<std::pair<const char*, tables::Value>> values)
    {
        test::appendTableRow(dir.path() / "ZDROJ", file, values);
    }
};

struct SaveRun {
    test::Ovr98Fixture fx{false};
    tables::TableSession session;
    vrattab::MzdTables mzd;
    std::unique_ptr<TOvr98> module;
    const std::string standText = kStandText;

    // `more` adds rows to the copy before the module reads it.
    explicit SaveRun(void (*more)(SaveRun&) = nullptr)
    {
        registerForestBaseClasses();
        registerForestClasses();
        // Generated once; every run works on its own copy.
        static const SaveTemplate tmpl(standText);
        for (const char* folder : {"ZDROJ", "RUR", "CISELNIK"})
            std::filesystem::copy(tmpl.dir.path() / folder, fx.root / folder, std::filesystem::copy_options::recursive);
        if (more) more(*this);
        module = std::make_unique<TOvr98>(2, session, mzd);
        module->FormCreate();
    }
    void row(const char* file, std::initializer_list<std::pair<const char*, tables::Value>> values)
    {
        test::appendTableRow(fx.zdroj(), file, values);
    }
    OwnedOdd load(std::string_view number) { return OwnedOdd(NactiOddeleni_DB98(number, *module)); }
    // Every row of every ZDROJ table as text, the way the codec decodes it; all columns, only the twins ("_br")
    // or all but the twins.
    enum class Sloupce { Vse, JenDvojcata, BezDvojcat };
    std::map<std::string, std::vector<std::string>> rows(Sloupce which = Sloupce::Vse) const
    {
        std::map<std::string, std::vector<std::string>> out;
        tables::TableSession own;
        for (const char* file : {"ODDELENI.DB", "DILEC.DB", "POROST.DB", "POR_POZN.DB", "PREKRYV.DB", "BEZLESI.DB",
                                 "JINE_POZ.DB", "OST_POZ.DB", "PS.DB", "PS_POZN.DB", "ETAZ.DB", "DREVINA.DB",
                                 "NAVRH.DB", "POSKOZ.DB", "ZvlSt.DB", "ID.DB"}) {
            tables::Cursor c(own);
            c.setTableName(paths::fromNative(fx.zdroj() / file));
            c.open();
            for (c.first(); !c.eof(); c.next()) {
                std::string line;
                for (int i = 0; i < c.fieldCount(); ++i) {
                    const std::string& name = c.field(i).name();
                    const bool twin = name.ends_with("_br") || name.ends_with("_BR");
                    if (which == Sloupce::Vse || twin == (which == Sloupce::JenDvojcata))
                        line += c.field(i).asString() + "|";
                }
                out[file].push_back(line);
            }
        }
        return out;
    }
};

void markEdited(TElement* e)
{
    if (auto* f = as<TObecnyLesniPrvek>(e)) f->BylEditovan = true;
    if (auto* owner = as<TOwnerEntity>(e))
        for (int i = 0; i < owner->Count(); ++i) markEdited(owner->GetElement(i));
}

void makeNew(TElement* e)
{
    if (auto* f = as<TObecnyLesniPrvek>(e)) {
        f->RId = -1;
        f->Puvodni_oznaceni = std::string(kNovyKlic);
    }
    if (auto* owner = as<TOwnerEntity>(e))
        for (int i = 0; i < owner->Count(); ++i) makeNew(owner->GetElement(i));
}

// Saves compartment 7 with every element edited: the rows then hold what the writers write (keys in their set
// form, conversions applied).
OwnedOdd savedOnce(SaveRun& run)
{
    OwnedOdd odd = run.load("7");
    EXPECT_NE(odd, nullptr);
    markEdited(odd.get());
    test::RecorderNotifier recorder;
    EXPECT_TRUE(UlozOddeleniDavkou(*odd, *run.module, false, nullptr));
    EXPECT_TRUE(recorder.messages().empty()) << recorder.messages().front();
    return run.load("7");
}

TEST(CompartmentSave, EverythingEditedSavesBackTheSameRows)
{
    SaveRun run;
    OwnedOdd odd = savedOnce(run);
    ASSERT_NE(odd, nullptr);
    const auto before = run.rows();
    const auto tree = dumpOf(odd.get());
    markEdited(odd.get());
    test::RecorderNotifier recorder;
    ASSERT_TRUE(UlozOddeleniDavkou(*odd, *run.module, false, nullptr));
    const auto after = run.rows();
    for (const auto& [file, lines] : before) {
        const auto& other = after.at(file);
        EXPECT_EQ(other.size(), lines.size()) << file;
        for (size_t i = 0; i < std::min(lines.size(), other.size()); ++i) EXPECT_EQ(other[i], lines[i]) << file;
    }
    OwnedOdd again = run.load("7");
    EXPECT_EQ(dumpOf(again.get()), tree);
    // The 305-byte stand text in two chunks reads back byte for byte.
    EXPECT_EQ(again->DilecPodleIndexu(0)->PorostPodleIndexu(0)->GetPOR_TEXT_Vse(), kStandText);
    const auto& chunks = before.at("POR_POZN.DB");
    EXPECT_EQ(std::count_if(chunks.begin(), chunks.end(), [](const std::string& l) { return l.starts_with("500|"); }),
              2);
    // The stand's OLH and natural region went through their accessors and back.
    const std::string& stand = before.at("POROST.DB").back();
    EXPECT_NE(stand.find("|12|"), std::string::npos) << stand;
    EXPECT_NE(stand.find("|35|"), std::string::npos) << stand;
}

TEST(CompartmentSave, ANeverStoredCompartmentIsWrittenWholeAndReadsBackTheSame)
{
    for (bool bezZnacek : {false, true}) {
        SCOPED_TRACE(bezZnacek);
        SaveRun run;
        OwnedOdd odd = savedOnce(run);
        ASSERT_NE(odd, nullptr);
        if (bezZnacek) odd.reset(NactiOddeleni_DB98("7", *run.module, true));
        const auto tree = dumpOf(odd.get(), false);
        makeNew(odd.get());
        odd->SetODD(8);
        const auto countsBefore = run.rows();
        test::RecorderNotifier recorder;
        ASSERT_TRUE(UlozOddeleniDavkou(*odd, *run.module, bezZnacek, nullptr));
        // Every element took its row's identity, under its parent's row.
        EXPECT_NE(odd->RId, -1);
        TDilec* dil = odd->DilecPodleIndexu(0);
        EXPECT_EQ(dil->Vazba, odd->RId);
        EXPECT_EQ(dil->PorostPodleIndexu(0)->Vazba, dil->RId);
        EXPECT_FALSE(odd->BylNoveVytvoren());
        const auto after = run.rows();
        for (const char* file : {"DILEC.DB", "POROST.DB", "PS.DB", "ETAZ.DB", "DREVINA.DB", "POR_POZN.DB"})
            EXPECT_GT(after.at(file).size(), countsBefore.at(file).size()) << file;
        OwnedOdd again(NactiOddeleni_DB98("8", *run.module, bezZnacek));
        ASSERT_NE(again, nullptr);
        std::vector<std::string> got = dumpOf(again.get(), false);
        // Only the compartment's own line differs (its number).
        ASSERT_EQ(got.size(), tree.size());
        for (size_t i = 1; i < got.size(); ++i) EXPECT_EQ(got[i], tree[i]);
    }
}

// The compartment written as a new one and read back by its number, pinned line by line (path, class, name, row
// identity, stored designation, stored properties, mark codes). After an intended change of the readers or
// writers, regenerate the file with
//   LHP_WRITE_GOLDEN=1 build/dev/datasources/datasources_tests --gtest_filter='*CheckedInDump*'
// and review its diff like code.
// More of compartment 7: a second sub-compartment with a stand, three non-forest plots numbered 5, another other
// area, two statutes, a second category, a 600-byte stand text, a 256-byte group text, afforestation rows of kinds
// 0-7, and twins holding every code 1-5 (3 and 4 are no mark the program writes: they read as unknown and are
// written back as -1).
void enrichCompartment7(SaveRun& run)
{
    run.row("DILEC.DB", {{"VAZBA", 500}, {"DIL", "d"}, {"ID", 501}, {"DIL_br", 3}});
    run.row("POROST.DB", {{"VAZBA", 501}, {"POR", "1"}, {"ID", 501}, {"MAJ_KOD", "X2"}});
    run.row("POR_POZN.DB", {{"VAZBA", 500}, {"ID", 2}, {"Poznamka", std::string(255, 'q')}, {"Poznamka_br", 5}});
    run.row("POR_POZN.DB", {{"VAZBA", 500}, {"ID", 3}, {"Poznamka", std::string(40, 'r')}, {"Poznamka_br", 5}});
    run.row("PS_POZN.DB", {{"VAZBA", 500}, {"ID", 1}, {"Poznamka", std::string(249, 's')}, {"Poznamka_br", 2}});
    for (int i = 0; i < 3; ++i)
        run.row("BEZLESI.DB", {{"VAZBA", 500}, {"BZL", 5}, {"ID", 501 + i}, {"BZL_P", 0.1 * (i + 1)}, {"BZL_P_br", 4}});
    run.row("OST_POZ.DB", {{"VAZBA", 500}, {"OST", 2}, {"ID", 501}, {"OST_P", 0.4}});
    run.row("ZvlSt.DB", {{"VAZBA", 500}, {"ID", 501}, {"ZVL_STATUT", "21a"}, {"ZVL_STATUT_BR", 3}});
    run.row("ZvlSt.DB", {{"VAZBA", 500}, {"ID", 502}, {"ZVL_STATUT", "32"}, {"ZVL_STATUT_BR", 1}});
    run.row("PREKRYV.DB", {{"VAZBA", 500}, {"ID", 501}, {"KTG_STR", "32a"}, {"KTG_STR_br", 4}});
    const char* const species[] = {"SM", "BK", "JD", "BO", "DB", "MD", "HB", "BR"};
    for (int kind = 0; kind <= 7; ++kind) {
        if (kind == 3) continue; // the template's row
        run.row("NAVRH.DB", {{"Vazba", 500}, {"N_Druh_vykonu", kind}, {"ID", 910 + kind},
                             {"N_Zkratka_dreviny", species[kind]}, {"N_Plocha", 0.05 * (kind + 1)},
                             {"N_Procento", 10 + kind}, {"N_Druh_vykonu_br", 1 + kind % 5}});
    }
}

// Values away from their defaults in the edition columns of compartment 7's first stand, group, storey and species.
struct EditionColumns {
    const char* file;
    std::vector<std::pair<const char*, tables::Value>> values;
};
const EditionColumns kEditionColumns[] = {
    {"POROST.DB", {{"Vyb_Les", "V"}, {"BezPrir", 3}, {"ZONACE", "A1"}, {"CISLO_ZONY", 7}}},
    {"PS.DB",
     {{"FACE", "F"}, {"BOTANLOK", "bot 1"}, {"ZOOLLOK", "zoo 2"}, {"StupPrir", "S3"}, {"TYPMANAG", "M12"},
      {"TYP_POR", 4}, {"STP", "st5"}, {"DIL_PLO", "dp6"}, {"ST_PR", "pr7"}, {"SP_MNG", "mg8"}}},
    {"ETAZ.DB", {{"STR_VRS", "v9"}, {"TL_TR", "tr10"}, {"ZAP", 11}}},
    {"DREVINA.DB",
     {{"TVyb", 12}, {"TL8_16", 13}, {"TL16_24", 14}, {"TL24_36", 15}, {"TL36_52", 16}, {"TL52_72", 17},
      {"TL72_plus", 18}}},
};

// What those columns hold now, as text.
std::vector<std::string> editionColumnsOf7(const SaveRun& run)
{
    std::vector<std::string> out;
    tables::TableSession own;
    for (const EditionColumns& t : kEditionColumns) {
        tables::Cursor c(own);
        c.setTableName(paths::fromNative(run.fx.zdroj() / t.file));
        c.open();
        for (c.first(); !c.eof(); c.next())
            if (c.fieldByName("ID").asInteger() == 500)
                for (const auto& [name, value] : t.values)
                    out.push_back(std::string(t.file) + " " + name + "=" + c.fieldByName(name).asString());
    }
    return out;
}

// The edition columns filled while every edition is off: the readers leave them alone (the dump shows the
// defaults) and the writers leave their stored bytes.
void enrichCompartment7EditionsOff(SaveRun& run)
{
    enrichCompartment7(run);
    for (const EditionColumns& t : kEditionColumns) test::editTableRow(run.fx.zdroj(), t.file, 500, t.values);
}

// The same in a data set with every edition switched on: the values must be read, written and read again.
void enrichCompartment7EveryEdition(SaveRun& run)
{
    enrichCompartment7EditionsOff(run);
    IniFile rurIni(paths::fromNative(run.fx.rur() / "RUR.INI"));
    for (const char* edition : {"VerzeProZeverirAvar", "VerzeProSLPSedlin", "VerzeProDUBRIN", "VerzeProTarbinPark"})
        rurIni.writeString("ObecneParametry", edition, "ANO");
}

struct CheckedInDump {
    const char* file;
    void (*compartment)(SaveRun&);
    const char* what; // the head of the file's comment: what was saved
};

const CheckedInDump kCheckedInDumps[] = {
    {"compartment_saved_as_new.txt", enrichCompartment7EditionsOff,
     "# Compartment 7 of the save tests' unit with the rows enrichCompartment7 adds and the edition columns\n"
     "# enrichCompartment7EditionsOff fills while every edition is off, written as the new\n"},
    {"compartment_saved_as_new_every_edition.txt", enrichCompartment7EveryEdition,
     "# Compartment 7 of the save tests' unit with the rows enrichCompartment7 adds and the edition columns\n"
     "# enrichCompartment7EditionsOff fills, every edition switched on, written as the new\n"},
};

TEST(CompartmentSave, ACompartmentSavedAsNewReadsBackAsTheCheckedInDump)
{
    for (const CheckedInDump& c : kCheckedInDumps) {
        SCOPED_TRACE(c.file);
        SaveRun run(c.compartment);
        const std::vector<std::string> editions = editionColumnsOf7(run);
        OwnedOdd odd = savedOnce(run);
        ASSERT_NE(odd, nullptr);
        // Written back the same in their edition, left as stored outside it.
        EXPECT_EQ(editionColumnsOf7(run), editions);
        makeNew(odd.get());
        odd->SetODD(8);
        test::RecorderNotifier recorder;
        ASSERT_TRUE(UlozOddeleniDavkou(*odd, *run.module, false, nullptr));
        OwnedOdd again = run.load("8");
        ASSERT_NE(again, nullptr);
        const std::vector<std::string> lines = dumpOf(again.get());
        const std::filesystem::path path = std::filesystem::path(LHP_DATASOURCES_GOLDEN_DIR) / c.file;
        if (std::getenv("LHP_WRITE_GOLDEN") != nullptr) {
            std::ofstream out(path, std::ios::binary);
            out << c.what
                << "# compartment 8 and read back by its number.\n"
                   "# One line per element: path, class, name, RId, Vazba, Puvodni_oznaceni, stored properties in\n"
                   "# registry order, mark codes. Regenerate: see compartment_save_test.cpp.\n";
            for (const std::string& line : lines) out << line << "\n";
        }
        ASSERT_TRUE(std::filesystem::exists(path)) << "cannot open " << path;
        const std::string diff = lhp::test::describeDifferences(lines, lhp::test::readGoldenLines(path));
        EXPECT_TRUE(diff.empty()) << diff;
        // Saved again with everything edited, the rows of the new compartment stay as they are.
        const auto before = run.rows();
        markEdited(again.get());
        ASSERT_TRUE(UlozOddeleniDavkou(*again, *run.module, false, nullptr));
        EXPECT_EQ(run.rows(), before);
        EXPECT_TRUE(recorder.messages().empty()) << recorder.messages().front();
    }
}

// Gives every mark of the tree another code the writers know.
void changeMarks(TElement* e)
{
    if (auto* f = as<TObecnyLesniPrvek>(e); f && f->SeznamVlastnosti()) {
        for (TElement* m : f->SeznamVlastnosti()->Prvky()) {
            auto* mark = as<TVlastnosti>(m);
            const int32_t code = ELesObec::BarvaNaCislo(mark->GetUklBarva());
            mark->SetUklBarva(ELesObec::CisloNaBarvu(code == 0 ? 1 : code == 1 ? 2 : code == 2 ? 5 : 0));
        }
    }
    if (auto* owner = as<TOwnerEntity>(e))
        for (int i = 0; i < owner->Count(); ++i) changeMarks(owner->GetElement(i));
}

int countMarkLists(TElement* e)
{
    int n = 0;
    if (auto* f = as<TObecnyLesniPrvek>(e); f && f->SeznamVlastnosti()) ++n;
    if (auto* owner = as<TOwnerEntity>(e))
        for (int i = 0; i < owner->Count(); ++i) n += countMarkLists(owner->GetElement(i));
    return n;
}

// With the no-marks flag a save writes the values only: every twin keeps its stored bytes whatever marks the tree
// holds, and a tree read without marks gets no mark list from the save.
TEST(CompartmentSave, WithoutMarksEveryTwinKeepsItsStoredBytes)
{
    struct Case {
        const char* name;
        bool readWithMarks; // then every mark is changed before the save
        bool saveWithoutMarks;
    };
    const Case cases[] = {
        {"marks changed, saved with marks", true, false},
        {"marks changed, saved without marks", true, true},
        {"read and saved without marks", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveRun run(enrichCompartment7);
        OwnedOdd odd = savedOnce(run);
        ASSERT_NE(odd, nullptr);
        if (c.readWithMarks) {
            ASSERT_GT(countMarkLists(odd.get()), 0);
            changeMarks(odd.get());
        } else {
            odd.reset(NactiOddeleni_DB98("7", *run.module, true));
            ASSERT_NE(odd, nullptr);
            ASSERT_EQ(countMarkLists(odd.get()), 0);
        }
        markEdited(odd.get());
        const auto values = run.rows(SaveRun::Sloupce::BezDvojcat);
        const auto twins = run.rows(SaveRun::Sloupce::JenDvojcata);
        test::RecorderNotifier recorder;
        ASSERT_TRUE(UlozOddeleniDavkou(*odd, *run.module, c.saveWithoutMarks, nullptr));
        EXPECT_TRUE(recorder.messages().empty()) << recorder.messages().front();
        EXPECT_EQ(run.rows(SaveRun::Sloupce::BezDvojcat), values);
        if (c.saveWithoutMarks)
            EXPECT_EQ(run.rows(SaveRun::Sloupce::JenDvojcata), twins);
        else
            EXPECT_NE(run.rows(SaveRun::Sloupce::JenDvojcata), twins); // the changed marks are what a save writes
        if (!c.readWithMarks) {
            EXPECT_EQ(countMarkLists(odd.get()), 0);
        }
    }
}

TEST(CompartmentSave, NothingChangedWritesNothing)
{
    SaveRun run;
    OwnedOdd odd = run.load("7");
    ASSERT_NE(odd, nullptr);
    const auto files = run.fx.snapshot();
    EXPECT_TRUE(UlozOddeleniDavkou(*odd, *run.module, false, nullptr));
    EXPECT_EQ(run.fx.snapshot(), files);
}

TEST(CompartmentSave, AStoreyValueRewritesTheStoreyAndItsSpeciesOnly)
{
    SaveRun run;
    OwnedOdd odd = run.load("7");
    ASSERT_NE(odd, nullptr);
    TPorost* por = odd->DilecPodleIndexu(0)->PorostPodleIndexu(0);
    auto* psk = as<TPorostniSkupina>(por->PorostniSkupinaMN()->GetElement(0));
    auto* etaz = as<TEtaz>(psk->EtazMN()->GetElement(0));
    etaz->VEK = 50;
    etaz->BylEditovan = true;
    const auto before = run.fx.snapshot();
    ASSERT_TRUE(UlozOddeleniDavkou(*odd, *run.module, false, nullptr));
    const auto after = run.fx.snapshot();
    for (const char* file : {"ODDELENI.DB", "DILEC.DB", "POROST.DB", "POR_POZN.DB", "POSKOZ.DB", "BEZLESI.DB"}) {
        const std::string path = (run.fx.zdroj() / file).string();
        EXPECT_EQ(after.at(path), before.at(path)) << file;
    }
    OwnedOdd again = run.load("7");
    auto* et2 = as<TEtaz>(as<TPorostniSkupina>(again->DilecPodleIndexu(0)->PorostPodleIndexu(0)
                                                   ->PorostniSkupinaMN()->GetElement(0))
                              ->EtazMN()->GetElement(0));
    EXPECT_EQ(et2->VEK, 50);
}

// The stand's rows of a category or statute table, as the engine and as pxlib read them: one text per row.
std::vector<std::string> standRows(SaveRun& run, const char* file, const char* column)
{
    std::vector<std::string> out;
    tables::TableSession own;
    tables::Cursor c(own);
    c.setTableName(paths::fromNative(run.fx.zdroj() / file));
    c.open();
    for (c.first(); !c.eof(); c.next())
        if (c.fieldByName("VAZBA").asInteger() == 500) out.push_back(c.fieldByName(column).asString());
    std::sort(out.begin(), out.end());
    std::vector<std::string> columns{"VAZBA", column};
    std::vector<std::string> px;
    for (const std::string& row : test::pxlibRows(paths::fromNative(run.fx.zdroj() / file), columns)) {
        const size_t bar = row.find('|');
        if (std::stod(row.substr(0, bar)) == 500) px.push_back(row.substr(bar + 1, row.size() - bar - 2));
    }
    std::sort(px.begin(), px.end());
    EXPECT_EQ(px, out) << file << " as pxlib reads it";
    return out;
}

TEST(CompartmentSave, ARewrittenCategoryOrStatuteListLeavesOnlyTheNewRows)
{
    using Rows = std::vector<std::string>;
    const struct {
        const char* what;
        bool statuteList;  // else the category list
        const char* property;
        const char* value;
        Rows categories, statutes;
    } cases[] = {
        {"categories", false, "NovaKategorieVcetnePrekryvu", "21b/32c", {"21b", "32c"}, {"1", "21"}},
        {"categories, comma form", false, "NovaKategorieVcetnePrekryvuSCarkama", "10", {"10"}, {"1", "21"}},
        {"statutes", true, "NovaZvlStVcetnePrekryvu", "45/2", {"10a", "32a"}, {"2", "45"}},
        {"statutes, comma form", true, "NovaZvlStVcetnePrekryvuSCarkama", "3", {"10a", "32a"}, {"3"}},
        {"statutes, exchange form", true, "ZVL_STATUT_XML", "7$21", {"10a", "32a"}, {"21", "7"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The stand of compartment 7 holds categories 10a and 32a and statutes 1 and 21.
        SaveRun run([](SaveRun& r) {
            r.row("PREKRYV.DB", {{"VAZBA", 500}, {"ID", 510}, {"KTG_STR", "32a"}});
            r.row("ZvlSt.DB", {{"VAZBA", 500}, {"ID", 510}, {"ZVL_STATUT", "1"}});
            r.row("ZvlSt.DB", {{"VAZBA", 500}, {"ID", 511}, {"ZVL_STATUT", "21"}});
        });
        ASSERT_EQ(standRows(run, "PREKRYV.DB", "KTG_STR"), (Rows{"10a", "32a"}));
        ASSERT_EQ(standRows(run, "ZvlSt.DB", "ZVL_STATUT"), (Rows{"1", "21"}));
        OwnedOdd odd = run.load("7");
        ASSERT_NE(odd, nullptr);
        TPorost* por = odd->DilecPodleIndexu(0)->PorostPodleIndexu(0);
        ASSERT_EQ(por->Kategorie1MN()->PocetPrvku(), 2);
        ASSERT_EQ(por->ZvlStMN()->PocetPrvku(), 2);
        TElement* cil = por;
        if (std::string_view(c.property).starts_with("Nova")) {
            cil = c.statuteList ? static_cast<TElement*>(por->ZvlStMN()) : static_cast<TElement*>(por->Kategorie1MN());
        }
        cil->SetPropertyValue(c.property, c.value);

        test::RecorderNotifier recorder;
        ASSERT_TRUE(UlozOddeleniDavkou(*odd, *run.module, false, nullptr));
        EXPECT_TRUE(recorder.messages().empty());
        EXPECT_EQ(standRows(run, "PREKRYV.DB", "KTG_STR"), c.categories);
        EXPECT_EQ(standRows(run, "ZvlSt.DB", "ZVL_STATUT"), c.statutes);
        OwnedOdd again = run.load("7");
        ASSERT_NE(again, nullptr);
        TPorost* znovu = again->DilecPodleIndexu(0)->PorostPodleIndexu(0);
        Rows kategorie, statuty;
        for (TElement* e : znovu->Kategorie1MN()->Prvky()) kategorie.push_back(as<TKategorie1>(e)->KATEGORIE);
        for (TElement* e : znovu->ZvlStMN()->Prvky()) statuty.push_back(as<TZvlSt>(e)->ZVL_STATUT);
        std::sort(kategorie.begin(), kategorie.end());
        std::sort(statuty.begin(), statuty.end());
        EXPECT_EQ(kategorie, c.categories);
        EXPECT_EQ(statuty, c.statutes);
    }
}

TEST(CompartmentSave, TheGroupAreaIsWrittenAsItsGetterReadsIt)
{
    SaveRun run;
    OwnedOdd odd = run.load("7");
    ASSERT_NE(odd, nullptr);
    auto* psk = as<TPorostniSkupina>(odd->DilecPodleIndexu(0)->PorostPodleIndexu(0)->PorostniSkupinaMN()->GetElement(0));
    psk->FPlocha = 2.345;  // rounds to 2.35 halves away from zero
    psk->BylEditovan = true;
    ASSERT_TRUE(UlozOddeleniDavkou(*odd, *run.module, false, nullptr));
    tables::TableSession own;
    tables::Cursor c(own);
    c.setTableName(paths::fromNative(run.fx.zdroj() / "PS.DB"));
    c.open();
    std::vector<double> plochy;
    for (c.first(); !c.eof(); c.next())
        if (c.fieldByName("ID").asInteger() == 500) plochy.push_back(c.fieldByName("PSK_P").asFloat());
    EXPECT_EQ(plochy, std::vector<double>{2.35});
    std::vector<std::string> columns{"ID", "PSK_P"};
    std::vector<std::string> px;
    for (const std::string& row : test::pxlibRows(paths::fromNative(run.fx.zdroj() / "PS.DB"), columns)) {
        const size_t bar = row.find('|');
        if (std::stod(row.substr(0, bar)) == 500) px.push_back(row.substr(bar + 1));
    }
    EXPECT_EQ(px, std::vector<std::string>{"2.350000|"}) << "as pxlib reads it";
}

TEST(CompartmentSave, NewGroupUnderAStoredStandHangsUnderItsRows)
{
    SaveRun run;
    OwnedOdd odd = run.load("7");
    TPorost* por = odd->DilecPodleIndexu(0)->PorostPodleIndexu(0);
    TPorostniSkupinaMN* list = por->PorostniSkupinaMN();
    list->NovyPrvek("2/2");
    auto* s = as<TPorostniSkupina>(list->AktualniPrvek());
    ASSERT_NE(s, nullptr);
    s->SetPSK("2/2");
    s->PSK_TEXT = "nova";
    s->EtazMN()->NovyPrvek("01");
    auto* e = as<TEtaz>(s->EtazMN()->AktualniPrvek());
    ASSERT_NE(e, nullptr);
    e->SetETAZ("01");
    e->VEK = 20;
    ASSERT_TRUE(s->BylNoveVytvoren());
    ASSERT_TRUE(UlozOddeleniDavkou(*odd, *run.module, false, nullptr));
    EXPECT_EQ(s->Vazba, por->RId);
    EXPECT_EQ(e->Vazba, s->RId);
    OwnedOdd again = run.load("7");
    TPorost* por2 = again->DilecPodleIndexu(0)->PorostPodleIndexu(0);
    ASSERT_EQ(por2->PorostniSkupinaMN()->Count(), 2);
    TPorostniSkupina* s2 = nullptr;
    for (TElement* x : por2->PorostniSkupinaMN()->Prvky())
        if (as<TPorostniSkupina>(x)->RId == s->RId) s2 = as<TPorostniSkupina>(x);
    ASSERT_NE(s2, nullptr);
    EXPECT_EQ(s2->PSK_TEXT, "nova");
    EXPECT_EQ(as<TEtaz>(s2->EtazMN()->GetElement(0))->VEK, 20);
}

// A save that cannot be written leaves every file as it was and the tree as before it, whatever step fails.
TEST(CompartmentSave, AFailedWriteLeavesFilesAndTreeAsTheyWere)
{
    // Edits at every level, a new group and a removed stand.
    auto edit = [](TOddeleni& odd) {
        markEdited(&odd);
        odd.DilecPodleIndexu(0)->PorostPodleIndexu(0)->PorostniSkupinaMN()->NovyPrvek("2/9");
        TDilec* second = odd.DilecPodleIndexu(1);
        second->SmazPorost(second->PorostPodleIndexu(0));
    };
    std::vector<std::string> log;
    {
        SaveRun run(enrichCompartment7);
        FailingOps counting;
        run.session.writeState().settings.fileOps = &counting;
        OwnedOdd odd = run.load("7");
        edit(*odd);
        ASSERT_TRUE(UlozOddeleniDavkou(*odd, *run.module, false, nullptr));
        log = counting.log;
    }
    ASSERT_GT(log.size(), 3u);
    // The first and the last of every run of one operation on one kind of name (leftover removals, the journal,
    // the temp files, the backup links, the renames, the folder flushes, the mark, the clean-up): the steps
    // between repeat them on other tables.
    std::vector<int> failing;
    for (size_t i = 0; i < log.size(); ++i)
        if (i == 0 || i + 1 == log.size() || log[i] != log[i - 1] || log[i] != log[i + 1])
            failing.push_back(static_cast<int>(i) + 1);
    for (int k : failing) {
        SCOPED_TRACE(std::to_string(k) + ": " + log[static_cast<size_t>(k) - 1]);
        SaveRun run(enrichCompartment7);
        FailingOps failingOps;
        failingOps.failAt = k;
        run.session.writeState().settings.fileOps = &failingOps;
        OwnedOdd odd = run.load("7");
        edit(*odd);
        ASSERT_TRUE(odd->MaSmazanyRekurz());
        const auto tree = dumpOf(odd.get());
        const auto files = run.fx.snapshot();
        const size_t stands = run.rows().at("POROST.DB").size();
        test::RecorderNotifier recorder;
        const bool saved = UlozOddeleniDavkou(*odd, *run.module, false, nullptr);
        if (saved) {
            // Past the commit mark only the clean-up fails, and the save stands (its own test below); every
            // later step is clean-up too.
            EXPECT_GT(k, static_cast<int>(log.size()) / 2);
            break;
        }
        std::map<std::string, std::string> bytesBefore, bytesAfter;
        for (const auto& [path, v] : files) bytesBefore[path] = v.first;
        for (const auto& [path, v] : run.fx.snapshot()) bytesAfter[path] = v.first;
        EXPECT_EQ(bytesAfter, bytesBefore);
        const auto restored = dumpOf(odd.get());
        ASSERT_EQ(restored.size(), tree.size());
        for (size_t i = 0; i < tree.size(); ++i) EXPECT_EQ(restored[i], tree[i]);
        // The removed stand waits for the next save.
        EXPECT_TRUE(odd->MaSmazanyRekurz());
        ASSERT_FALSE(recorder.messages().empty());
        // A backup that cannot be made is told in the planner's words.
        const std::string cause = log[static_cast<size_t>(k) - 1].starts_with("link ")
                                      ? std::string("nelze uložit jeho zálohu: na disku není dost místa"_cz)
                                      : std::string("No space left on device");
        EXPECT_NE(recorder.messages().back().find(cause), std::string::npos) << recorder.messages().back();
        // Without the fault the same save goes through.
        failingOps.failAt = 0;
        EXPECT_TRUE(UlozOddeleniDavkou(*odd, *run.module, false, nullptr));
        EXPECT_EQ(run.rows().at("POROST.DB").size(), stands - 1);
        EXPECT_FALSE(odd->MaSmazanyRekurz());
    }
}

TEST(CompartmentSave, ACompartmentWhoseRowIsGoneIsNotSaved)
{
    SaveRun run;
    OwnedOdd odd = run.load("7");
    odd->BylEditovan = true;
    odd->RId = 4711; // its row is not there
    const auto files = run.fx.snapshot();
    test::RecorderNotifier recorder;
    EXPECT_FALSE(UlozOddeleniDavkou(*odd, *run.module, false, nullptr));
    ASSERT_GE(recorder.messages().size(), 2u);
    EXPECT_EQ(recorder.messages()[0],
              std::string(" Nepodařilo se mi nastavit oddělení 7 pravděpodobně není vyplněna vazba v tabulce "
                          "ODDELENI.DB. Změny nebudou uloženy."_cz));
    std::map<std::string, std::string> a, b;
    for (const auto& [p, v] : files) a[p] = v.first;
    for (const auto& [p, v] : run.fx.snapshot()) b[p] = v.first;
    EXPECT_EQ(a, b);
    EXPECT_EQ(odd->RId, 4711);
    EXPECT_TRUE(odd->BylEditovan);
}

} // namespace

namespace {

// The column's text in the row of that ID.
std::string columnOf(SaveRun& run, const char* file, int32_t id, const char* column)
{
    tables::TableSession own;
    tables::Cursor c(own);
    c.setTableName(paths::fromNative(run.fx.zdroj() / file));
    c.open();
    for (c.first(); !c.eof(); c.next())
        if (c.fieldByName("ID").asInteger() == id) {
            tables::Field& f = c.fieldByName(column);
            if (f.type() != tables::FieldType::Number) return f.asString();
            char text[32];
            std::snprintf(text, sizeof text, "%.10g", f.asFloat());
            return text;
        }
    return "(no row)";
}

TEST(CompartmentSave, ValuesAreWrittenInTheirColumnForms)
{
    SaveRun run;
    OwnedOdd odd = run.load("7");
    TPorost* por = odd->DilecPodleIndexu(0)->PorostPodleIndexu(0);
    auto* psk = as<TPorostniSkupina>(por->PorostniSkupinaMN()->GetElement(0));
    auto* etaz = as<TEtaz>(psk->EtazMN()->GetElement(0));
    auto* jp = as<TJinyPozemek>(por->JinyPozemekMN()->GetElement(0));
    struct Case {
        int32_t year;
        std::string terTyp;
        double psk0;
        std::string druhPoz;
        std::map<std::pair<std::string, std::string>, std::string> expected; // (file, column) -> text
    };
    const std::vector<Case> cases{
        {2005, "", 1.005, "1a", {{{"ETAZ.DB", "Rok_zjisteni_zasoby"}, "5"}, {{"PS.DB", "TER_TYP"}, "0"},
                                 {{"PS.DB", "PSK_P0"}, "1.01"}, {{"JINE_POZ.DB", "DRUH_POZ"}, "1"}}},
        {1975, "2 3", 2.344999, "", {{{"ETAZ.DB", "Rok_zjisteni_zasoby"}, "75"}, {{"PS.DB", "TER_TYP"}, "23"},
                                      {{"PS.DB", "PSK_P0"}, "2.34"}, {{"JINE_POZ.DB", "DRUH_POZ"}, "0"}}},
        {1000, "4", -1.005, "7", {{{"ETAZ.DB", "Rok_zjisteni_zasoby"}, "1000"}, {{"PS.DB", "PSK_P0"}, "-1.01"}}},
        // A year of 0 leaves the column as it was.
        {0, "4", 2.5, "7", {{{"ETAZ.DB", "Rok_zjisteni_zasoby"}, "1000"}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.year);
        etaz->Rok_zjisteni_zasoby = k.year;
        psk->TER_TYP = k.terTyp;
        psk->Plocha0 = k.psk0;
        jp->DRUH_POZ = k.druhPoz;
        for (TObecnyLesniPrvek* e : std::initializer_list<TObecnyLesniPrvek*>{etaz, psk, jp}) e->BylEditovan = true;
        test::RecorderNotifier recorder;
        ASSERT_TRUE(UlozOddeleniDavkou(*odd, *run.module, false, nullptr));
        for (const auto& [where, text] : k.expected)
            EXPECT_EQ(columnOf(run, where.first.c_str(), 500, where.second.c_str()), text) << where.second;
    }
}

} // namespace

namespace {

// A changed element whose row another program deleted is not saved: the whole save is refused, saying that another
// program changed the compartment.
TEST(CompartmentSave, AChangedElementWhoseRowIsGoneRefusesTheWholeSave)
{
    SaveRun run;
    OwnedOdd odd = run.load("7");
    TPorost* por = odd->DilecPodleIndexu(0)->PorostPodleIndexu(0);
    auto* psk = as<TPorostniSkupina>(por->PorostniSkupinaMN()->GetElement(0));
    auto* etaz = as<TEtaz>(psk->EtazMN()->GetElement(0));
    odd->DilecPodleIndexu(0)->BylEditovan = true; // written before the storey is looked for
    etaz->VEK = 99;
    etaz->BylEditovan = true;
    {
        tables::TableSession other;
        tables::Cursor c(other);
        c.setTableName(paths::fromNative(run.fx.zdroj() / "ETAZ.DB"));
        c.open();
        for (c.first(); !c.eof();) {
            if (c.fieldByName("ID").asInteger() == 500)
                c.remove();
            else
                c.next();
        }
    }
    std::map<std::string, std::string> before, after;
    for (const auto& [p, v] : run.fx.snapshot()) before[p] = v.first;
    const auto tree = dumpOf(odd.get());
    test::RecorderNotifier recorder;
    EXPECT_FALSE(UlozOddeleniDavkou(*odd, *run.module, false, nullptr));
    for (const auto& [p, v] : run.fx.snapshot()) after[p] = v.first;
    EXPECT_EQ(after, before);
    EXPECT_EQ(dumpOf(odd.get()), tree);
    EXPECT_EQ(recorder.messages(),
              std::vector<std::string>{std::string("Oddělení 7 mezitím změnil jiný program; změny nebyly uloženy."_cz)});
}

} // namespace

namespace {

// The real file system, except that no LHC.DB holding an LHO column can be written (a full disk at the start).
class RefusingLhoOps : public tables::FileOps {
public:
    void writeFile(const std::filesystem::path& p, std::span<const uint8_t> b) override
    {
        static const std::string kLho("\0LHO\0", 5);
        const std::string name = p.filename().string();
        if (name.starts_with("LHC.DB.") && name.ends_with(".tmp") && std::string_view(reinterpret_cast<const char*>(b.data()), b.size()).find(kLho) !=
                                                 std::string_view::npos)
            throw tables::FileOpError("No space left on device", ENOSPC);
        tables::systemFileOps().writeFile(p, b);
    }
    void syncFolder(const std::filesystem::path& p) override { tables::systemFileOps().syncFolder(p); }
    void link(const std::filesystem::path& a, const std::filesystem::path& b) override { tables::systemFileOps().link(a, b); }
    void rename(const std::filesystem::path& a, const std::filesystem::path& b) override
    {
        tables::systemFileOps().rename(a, b);
    }
    void remove(const std::filesystem::path& p) override { tables::systemFileOps().remove(p); }
};

// A data set of the older layout whose header column could not be added when the module was made: the save names
// the missing columns in one message and writes nothing.
TEST(CompartmentSave, ColumnsMissingForTheWritersStopTheSaveBeforeAnyWrite)
{
    registerForestBaseClasses();
    registerForestClasses();
    test::Ovr98Fixture fx(false);
    tools::DatasetOptions o;
    o.large = true;
    o.olderColumns = true;
    o.counts = {2, 3, 4, 5, 6, 8, 0, 0, 3};
    tools::makeDataset(fx.root, o);
    tables::TableSession session;
    vrattab::MzdTables mzd;
    TOvr98 module(2, session, mzd);
    {
        RefusingLhoOps refusing;
        session.writeState().settings.fileOps = &refusing;
        test::RecorderNotifier creation;
        module.FormCreate();
        session.writeState().settings.fileOps = nullptr;
        EXPECT_EQ(creation.messages(), std::vector<std::string>{std::string("Nejde přidat LHO do tabulky LHC"_cz)});
    }
    ASSERT_EQ(module.ChybaVytvoreni(), "");
    const std::vector<std::string> missing = module.KontrolaSloupcuProZapis();
    ASSERT_EQ(missing, std::vector<std::string>{"LHC.DB.LHO"});
    OwnedOdd odd(NactiOddeleni_DB98("1", module));
    ASSERT_NE(odd, nullptr);
    markEdited(odd.get());
    TPorost* por = odd->DilecPodleIndexu(0)->PorostPodleIndexu(0);
    por->PorostniSkupinaMN()->NovyPrvek("1/9");
    const auto tree = dumpOf(odd.get());
    const auto files = fx.snapshot();
    test::RecorderNotifier recorder;
    EXPECT_FALSE(UlozOddeleniDavkou(*odd, module, false, nullptr));
    EXPECT_EQ(fx.snapshot(), files);
    EXPECT_EQ(dumpOf(odd.get()), tree);
    ASSERT_EQ(recorder.messages().size(), 2u);
    EXPECT_EQ(recorder.messages()[0], std::string(" V tabulkách chybí sloupce pro zápis: LHC.DB.LHO"_cz));
    EXPECT_EQ(recorder.messages()[1].rfind("Oddělení nebylo uloženo. Neuloženo:\n"_cz, 0), 0u) << recorder.messages()[1];
}

} // namespace

namespace {

// The real file system with every operation logged; the step-th one fails like a full disk, and once the journal
// carries its commit mark, so may every later clean-up step.
class JournalStepOps : public tables::FileOps {
public:
    struct Op {
        char kind; // w(rite), s(ync), l(ink), r(ename), d(elete), p(atch in place)
        std::filesystem::path from, to;
    };
    std::vector<Op> log;
    int failAt = 0;
    bool failCleanUp = false;
    bool failJournalRemoval = false; // the removal of the open journal, which commits a save that only patches
    bool marked = false;
    bool journalPlaced = false;

    void writeFile(const std::filesystem::path& p, std::span<const uint8_t> b) override
    {
        step({'w', p, {}});
        tables::systemFileOps().writeFile(p, b);
    }
    void syncFolder(const std::filesystem::path& p) override
    {
        step({'s', p, {}});
        if (marked && failCleanUp) fail();
        tables::systemFileOps().syncFolder(p);
    }
    void link(const std::filesystem::path& a, const std::filesystem::path& b) override
    {
        step({'l', a, b});
        tables::systemFileOps().link(a, b);
    }
    void rename(const std::filesystem::path& a, const std::filesystem::path& b) override
    {
        step({'r', a, b});
        tables::systemFileOps().rename(a, b);
        // The journal is put in place whole at the start; replacing it later is the commit mark.
        if (b.filename() == tables::kJournalName) marked = std::exchange(journalPlaced, true);
    }
    void remove(const std::filesystem::path& p) override
    {
        step({'d', p, {}});
        if (marked && failCleanUp) fail();
        if (failJournalRemoval && journalPlaced && !marked && p.filename() == tables::kJournalName) fail();
        tables::systemFileOps().remove(p);
    }
    void patchFile(const std::filesystem::path& p, std::span<const tables::FilePatch> ranges) override
    {
        step({'p', p, {}});
        FileOps::patchFile(p, ranges);
    }

private:
    [[noreturn]] static void fail() { throw tables::FileOpError("No space left on device", ENOSPC); }
    void step(Op op)
    {
        log.push_back(std::move(op));
        if (static_cast<int>(log.size()) == failAt) fail();
    }
};

bool isLeftover(const std::filesystem::path& p)
{
    const std::string name = p.filename().string();
    return name.ends_with(".bak") || name.ends_with(".tmp") || name.ends_with(".undo") || name.starts_with(".lhp-davka");
}

// The bytes of every file of ZDROJ and RUR, and the names of the batch's leftovers apart.
struct FolderBytes {
    std::map<std::string, std::string> tables;
    std::vector<std::string> leftovers;
};

FolderBytes folderBytes(const test::Ovr98Fixture& fx)
{
    FolderBytes out;
    for (const auto& folder : {fx.zdroj(), fx.rur()})
        for (const auto& e : std::filesystem::directory_iterator(folder)) {
            // The lock file holds the commit record, which a commit undone or cut short may have raised.
            if (!e.is_regular_file() || e.path().filename() == tables::kFolderLockName) continue;
            if (isLeftover(e.path()))
                out.leftovers.push_back(e.path().filename().string());
            else
                out.tables[e.path().string()] = test::TempDir::readFile(e.path());
        }
    return out;
}

// Edits at every level and a new group under the first stand.
TEtaz* editForCrash(TOddeleni& odd)
{
    markEdited(&odd);
    TPorost* por = odd.DilecPodleIndexu(0)->PorostPodleIndexu(0);
    auto* etaz = as<TEtaz>(as<TPorostniSkupina>(por->PorostniSkupinaMN()->GetElement(0))->EtazMN()->GetElement(0));
    etaz->VEK = 77;
    por->PorostniSkupinaMN()->NovyPrvek("2/9");
    return etaz;
}

int vekOfFirstStorey(SaveRun& run)
{
    OwnedOdd again = run.load("7");
    TPorost* por = again->DilecPodleIndexu(0)->PorostPodleIndexu(0);
    return as<TEtaz>(as<TPorostniSkupina>(por->PorostniSkupinaMN()->GetElement(0))->EtazMN()->GetElement(0))->VEK;
}

// Once the journal is marked committed the save stands: a clean-up that cannot remove the backups and the journal
// leaves them for the next lock of the folder, which removes them without touching a table. A save that only
// patches is committed by the journal's removal; one that cannot remove it marks it committed instead.
TEST(CompartmentSaveCrash, AFailedCleanUpAfterTheCommitMarkLeavesTheSaveCommitted)
{
    for (const bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "patched" : "replaced");
        SaveRun run;
        JournalStepOps ops;
        ops.failCleanUp = true;
        ops.failJournalRemoval = inPlace;
        run.session.writeState().settings.fileOps = &ops;
        run.session.writeState().settings.patchInPlace = inPlace;
        OwnedOdd odd = run.load("7");
        editForCrash(*odd);
        test::RecorderNotifier recorder;
        ASSERT_TRUE(UlozOddeleniDavkou(*odd, *run.module, false, nullptr));
        EXPECT_TRUE(ops.marked);
        EXPECT_EQ(std::any_of(ops.log.begin(), ops.log.end(), [](const JournalStepOps::Op& op) { return op.kind == 'p'; }),
                  inPlace);
        EXPECT_TRUE(recorder.messages().empty()) << recorder.messages().front();
        const FolderBytes saved = folderBytes(run.fx);
        EXPECT_FALSE(saved.leftovers.empty());
        run.session.writeState().settings.fileOps = nullptr;
        {
            tables::WriteBatch next(run.session,
                                    std::vector<std::string>{run.module->AdresarDat(), run.module->AdresarRUR()}, "next");
            next.commit();
        }
        const FolderBytes after = folderBytes(run.fx);
        EXPECT_TRUE(after.leftovers.empty()) << after.leftovers.front();
        EXPECT_EQ(after.tables, saved.tables);
        EXPECT_EQ(vekOfFirstStorey(run), 77);
    }
}

// The table engine's crash mode leaves the journal of a commit that died among its renames: the next batch on the
// folders, in another program, puts back the very bytes of before; the module's own retry then saves.
TEST(CompartmentSaveCrash, AJournalLeftBehindIsUndoneByTheNextBatch)
{
    int failAt = 0;
    {
        SaveRun run;
        JournalStepOps counting;
        run.session.writeState().settings.fileOps = &counting;
        OwnedOdd odd = run.load("7");
        editForCrash(*odd);
        ASSERT_TRUE(UlozOddeleniDavkou(*odd, *run.module, false, nullptr));
        // The second table file put in place or patched: one original is changed already, others are not yet.
        int renames = 0;
        for (size_t i = 0; i < counting.log.size() && failAt == 0; ++i) {
            const auto& op = counting.log[i];
            const bool tableChanged =
                (op.kind == 'r' && !op.to.filename().string().starts_with(".lhp-davka")) || op.kind == 'p';
            if (tableChanged && ++renames == 2)
                failAt = static_cast<int>(i) + 1;
        }
    }
    ASSERT_GT(failAt, 0);
    SaveRun run;
    JournalStepOps crashing;
    crashing.failAt = failAt;
    run.session.writeState().settings.fileOps = &crashing;
    run.session.writeState().settings.rollbackOnFailure = false;
    OwnedOdd odd = run.load("7");
    editForCrash(*odd);
    const auto tree = dumpOf(odd.get());
    const FolderBytes before = folderBytes(run.fx);
    ASSERT_TRUE(before.leftovers.empty());
    {
        test::RecorderNotifier recorder;
        EXPECT_FALSE(UlozOddeleniDavkou(*odd, *run.module, false, nullptr));
    }
    const FolderBytes crashed = folderBytes(run.fx);
    EXPECT_NE(crashed.tables, before.tables);
    EXPECT_NE(std::find(crashed.leftovers.begin(), crashed.leftovers.end(), tables::kJournalName),
              crashed.leftovers.end());
    EXPECT_EQ(dumpOf(odd.get()), tree);
    {
        tables::TableSession other;
        tables::WriteBatch next(other, std::vector<std::filesystem::path>{run.fx.zdroj(), run.fx.rur()}, "next");
        next.commit();
    }
    const FolderBytes restored = folderBytes(run.fx);
    EXPECT_EQ(restored.tables, before.tables);
    EXPECT_TRUE(restored.leftovers.empty()) << restored.leftovers.front();
    run.session.writeState().settings.fileOps = nullptr;
    run.session.writeState().settings.rollbackOnFailure = true;
    test::RecorderNotifier recorder;
    ASSERT_TRUE(UlozOddeleniDavkou(*odd, *run.module, false, nullptr));
    EXPECT_EQ(vekOfFirstStorey(run), 77);
}

} // namespace

namespace {

// Compartment 9: one row in every data table, holding its identity, link and key and nothing else but what no row
// of the program lacks (the group's area, the stand's category and statute codes that PREKRYV and ZvlSt give); keys
// in the forms the
// writers give them. The text tables hold none: its stand and group have no text.
void addBareCompartment9(SaveRun& run)
{
    run.row("ODDELENI.DB", {{"VAZBA", 1}, {"ODD", 9}, {"ID", 600}});
    run.row("DILEC.DB", {{"VAZBA", 600}, {"DIL", "a"}, {"ID", 600}});
    run.row("POROST.DB", {{"VAZBA", 600}, {"POR", "1"}, {"ID", 600}, {"KATEGORIE", 101}, {"ZVL_STATUS", "3"}});
    run.row("PREKRYV.DB", {{"VAZBA", 600}, {"ID", 600}, {"KTG_STR", "10a"}});
    run.row("ZvlSt.DB", {{"VAZBA", 600}, {"ID", 600}, {"ZVL_STATUT", "3"}, {"IZVL_STAT", 3}});
    run.row("BEZLESI.DB", {{"VAZBA", 600}, {"BZL", 1}, {"ID", 600}});
    run.row("JINE_POZ.DB", {{"VAZBA", 600}, {"JP", 2}, {"ID", 600}});
    run.row("OST_POZ.DB", {{"VAZBA", 600}, {"OST", 3}, {"ID", 600}});
    run.row("PS.DB", {{"VAZBA", 600}, {"PSK", " 1 "}, {"ID", 600}, {"PSK_P", 1.25}});
    run.row("ETAZ.DB", {{"VAZBA", 600}, {"ETAZ", "01 "}, {"ID", 600}});
    run.row("DREVINA.DB", {{"VAZBA", 600}, {"ID", 600}, {"DR_ZKR", "SM "}});
    run.row("POSKOZ.DB", {{"VAZBA", 600}, {"Druh_poskozeni", 3}});
    run.row("NAVRH.DB", {{"Vazba", 600}, {"N_Druh_vykonu", 12}, {"ID", 950}, {"N_Zkratka_dreviny", "000"}});
    run.row("NAVRH.DB", {{"Vazba", 600}, {"N_Druh_vykonu", 11}, {"ID", 951}, {"N_Zkratka_dreviny", "SM"}});
    run.row("NAVRH.DB", {{"Vazba", 600}, {"N_Druh_vykonu", 3}, {"ID", 952}, {"N_Zkratka_dreviny", "SM"}});
}

const char* const kDataTables[] = {"ODDELENI.DB", "DILEC.DB", "POROST.DB", "POR_POZN.DB", "PREKRYV.DB",
                                   "ZvlSt.DB",    "BEZLESI.DB", "JINE_POZ.DB", "OST_POZ.DB", "PS.DB",
                                   "PS_POZN.DB",  "ETAZ.DB",  "DREVINA.DB", "NAVRH.DB", "POSKOZ.DB"};

// Every row of the data tables as pxlib reads it, column by column, NULL apart from an empty or zero value.
std::map<std::string, std::vector<std::vector<std::pair<std::string, std::string>>>> pxlibTables(SaveRun& run)
{
    std::map<std::string, std::vector<std::vector<std::pair<std::string, std::string>>>> out;
    for (const char* file : kDataTables) {
        const std::string bytes = test::TempDir::readFile(*paths::resolve(paths::fromNative(run.fx.zdroj() / file)));
        const paradox::ParadoxTable t = paradox::crosscheck::readWithPxlib(
            std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        auto& rows = out[file];
        for (size_t r = 0; r < t.rows.rowCount(); ++r) {
            auto& row = rows.emplace_back();
            for (size_t f = 0; f < t.header.fields.size(); ++f) {
                std::string value = "<null>";
                if (!t.rows.isNull(r, f)) {
                    switch (paradox::slotKind(t.header.fields[f].type)) {
                    case paradox::SlotKind::Integer: value = std::to_string(t.rows.integer(r, f)); break;
                    case paradox::SlotKind::Real: value = std::to_string(t.rows.real(r, f)); break;
                    case paradox::SlotKind::Bytes: value = "'" + std::string(t.rows.bytes(r, f)) + "'"; break;
                    }
                }
                row.emplace_back(t.header.fields[f].name, value);
            }
        }
    }
    return out;
}

// "FILE row COLUMN: before -> after" for every value that differs; rows added or removed as whole lines.
std::vector<std::string> differences(SaveRun& run, const decltype(pxlibTables(run))& before)
{
    std::vector<std::string> out;
    const auto after = pxlibTables(run);
    for (const auto& [file, rows] : before) {
        const auto& now = after.at(file);
        for (size_t r = 0; r < std::max(rows.size(), now.size()); ++r) {
            if (r >= rows.size() || r >= now.size()) {
                std::string line = file + " row " + std::to_string(r) + (r >= rows.size() ? " added:" : " removed:");
                for (const auto& [name, value] : (r >= rows.size() ? now : rows)[r]) line += " " + name + "=" + value;
                out.push_back(line);
                continue;
            }
            for (size_t f = 0; f < rows[r].size(); ++f) {
                if (rows[r][f].second != now[r][f].second)
                    out.push_back(file + " " + rows[r][f].first + ": " + rows[r][f].second + " -> " +
                                  now[r][f].second);
            }
        }
    }
    return out;
}

// Another program on the same data set: its own session and data module.
struct OtherProgram {
    tables::TableSession session;
    vrattab::MzdTables mzd;
    std::unique_ptr<TOvr98> module;
    std::vector<std::string> notices;
    // `before` prepares the session before the module opens anything.
    explicit OtherProgram(const std::function<void(tables::TableSession&, std::vector<std::string>&)>& before = {})
    {
        if (before) before(session, notices);
        module = std::make_unique<TOvr98>(2, session, mzd);
        module->FormCreate();
    }
    OwnedOdd load(std::string_view number) { return OwnedOdd(NactiOddeleni_DB98(number, *module)); }
};

TEtaz* firstStorey(TOddeleni& odd)
{
    TPorost* por = odd.DilecPodleIndexu(0)->PorostPodleIndexu(0);
    return as<TEtaz>(as<TPorostniSkupina>(por->PorostniSkupinaMN()->GetElement(0))->EtazMN()->GetElement(0));
}

std::map<std::string, std::string> bytesOfFiles(const test::Ovr98Fixture& fx)
{
    std::map<std::string, std::string> out;
    for (const auto& [p, v] : fx.snapshot())
        if (std::filesystem::path(p).filename() != tables::kFolderLockName) out[p] = v.first;
    return out;
}

const std::string kChangedMeanwhile = std::string("Oddělení 7 mezitím změnil jiný program; změny nebyly uloženy."_cz);

// Two programs load compartment 7 and edit different fields of one storey. The first save wins; the second is
// refused with one message, writes nothing and keeps its edits; its reload shows the winner's state. A program
// that loads after the other saved saves as usual.
TEST(CompartmentSaveConflict, TheSecondOfTwoProgramsSavingOneCompartmentIsRefused)
{
    SaveRun run;
    OtherProgram other;
    OwnedOdd mine = run.load("7");
    OwnedOdd theirs = other.load("7");
    firstStorey(*mine)->VEK = 77;
    firstStorey(*mine)->BylEditovan = true;
    firstStorey(*theirs)->ZAKM = 9;
    firstStorey(*theirs)->BylEditovan = true;
    {
        test::RecorderNotifier recorder;
        ASSERT_TRUE(UlozOddeleniDavkou(*theirs, *other.module, false, nullptr));
        EXPECT_TRUE(recorder.messages().empty());
    }
    const auto winner = bytesOfFiles(run.fx);
    const auto tree = dumpOf(mine.get());
    {
        test::RecorderNotifier recorder;
        EXPECT_FALSE(UlozOddeleniDavkou(*mine, *run.module, false, nullptr));
        EXPECT_EQ(recorder.messages(), std::vector<std::string>{kChangedMeanwhile});
    }
    EXPECT_EQ(bytesOfFiles(run.fx), winner);
    EXPECT_EQ(dumpOf(mine.get()), tree);
    EXPECT_EQ(firstStorey(*mine)->VEK, 77);
    // The reload (the selector's "Ne") shows the other program's state; saving from it works.
    OwnedOdd again = run.load("7");
    EXPECT_EQ(firstStorey(*again)->ZAKM, 9);
    EXPECT_EQ(firstStorey(*again)->VEK, 45);
    firstStorey(*again)->VEK = 78;
    firstStorey(*again)->BylEditovan = true;
    test::RecorderNotifier recorder;
    ASSERT_TRUE(UlozOddeleniDavkou(*again, *run.module, false, nullptr));
    EXPECT_EQ(columnOf(run, "ETAZ.DB", 500, "VEK"), "78");
    EXPECT_EQ(columnOf(run, "ETAZ.DB", 500, "ZAKM_ET"), "9");
    // The other program's own next save of what it loaded sees this one's change and is refused in turn.
    firstStorey(*theirs)->ZAKM = 8;
    firstStorey(*theirs)->BylEditovan = true;
    EXPECT_FALSE(UlozOddeleniDavkou(*theirs, *other.module, false, nullptr));
    EXPECT_EQ(columnOf(run, "ETAZ.DB", 500, "ZAKM_ET"), "9");
}

// Whatever another program did under the compartment since this one read it (a row changed, added or removed at
// any level), the save is refused and every file stays as the other program left it.
TEST(CompartmentSaveConflict, AnyChangeUnderTheCompartmentByAnotherProgramRefusesTheSave)
{
    struct Case {
        const char* name;
        void (*act)(SaveRun&);
    };
    const std::vector<Case> cases{
        {"species added", [](SaveRun& r) { r.row("DREVINA.DB", {{"VAZBA", 500}, {"ID", 777}, {"DR_ZKR", "JD"}}); }},
        {"damage added", [](SaveRun& r) { r.row("POSKOZ.DB", {{"VAZBA", 500}, {"Druh_poskozeni", 4}}); }},
        {"stand text added", [](SaveRun& r) { r.row("POR_POZN.DB", {{"VAZBA", 500}, {"ID", 2}, {"Poznamka", "x"}}); }},
        {"proposal changed", [](SaveRun& r) {
             tables::TableSession s;
             tables::Cursor c(s);
             c.setTableName(paths::fromNative(r.fx.zdroj() / "NAVRH.DB"));
             c.open();
             for (c.first(); !c.eof(); c.next())
                 if (c.fieldByName("ID").asInteger() == 901) {
                     c.edit();
                     c.fieldByName("N_Objem").setFloat(11);
                     c.post();
                 }
         }},
        {"sub-compartment removed", [](SaveRun& r) {
             tables::TableSession s;
             tables::Cursor c(s);
             c.setTableName(paths::fromNative(r.fx.zdroj() / "DILEC.DB"));
             c.open();
             for (c.first(); !c.eof();)
                 if (c.fieldByName("ID").asInteger() == 500)
                     c.remove();
                 else
                     c.next();
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SaveRun run;
        OwnedOdd odd = run.load("7");
        firstStorey(*odd)->VEK = 66;
        firstStorey(*odd)->BylEditovan = true;
        k.act(run);
        const auto files = bytesOfFiles(run.fx);
        test::RecorderNotifier recorder;
        EXPECT_FALSE(UlozOddeleniDavkou(*odd, *run.module, false, nullptr));
        EXPECT_EQ(recorder.messages(), std::vector<std::string>{kChangedMeanwhile});
        EXPECT_EQ(bytesOfFiles(run.fx), files);
        EXPECT_EQ(firstStorey(*odd)->VEK, 66);
    }
}

// Two programs (two processes) load compartment 7, wait for each other, edit the same storey and save at once:
// exactly one save succeeds, the other is refused with the message, and the files hold the winner's value.
TEST(CompartmentSaveConflict, TwoProcessesSavingAtOnceLeaveOneWinner)
{
    SaveRun run;
    const std::filesystem::path scratch = run.fx.dir.path() / "scratch";
    std::filesystem::create_directories(scratch);
    const auto result = test::runInTwoProcesses(scratch, [&]() {
        OtherProgram program;
        OwnedOdd odd = program.load("7");
        const int vek = 100 + static_cast<int>(::getpid() % 800);
        std::ofstream(scratch / ("loaded." + std::to_string(::getpid()))) << "x";
        for (int i = 0; i < 3000; ++i) {
            int loaded = 0;
            for (const auto& e : std::filesystem::directory_iterator(scratch))
                loaded += e.path().filename().string().starts_with("loaded.");
            if (loaded >= 2) break;
            ::usleep(10000);
        }
        firstStorey(*odd)->VEK = vek;
        firstStorey(*odd)->BylEditovan = true;
        test::RecorderNotifier recorder;
        const bool saved = UlozOddeleniDavkou(*odd, *program.module, false, nullptr);
        std::vector<std::string> out{saved ? "saved " + std::to_string(vek) : "refused"};
        for (const std::string& m : recorder.messages()) out.push_back(m);
        return out;
    });
    ASSERT_TRUE(result.childOk) << result.childError;
    ASSERT_FALSE(result.parentLines.empty());
    ASSERT_FALSE(result.childLines.empty());
    const bool parentWon = result.parentLines[0].starts_with("saved");
    const std::vector<std::string>& winner = parentWon ? result.parentLines : result.childLines;
    const std::vector<std::string>& loser = parentWon ? result.childLines : result.parentLines;
    ASSERT_TRUE(winner[0].starts_with("saved")) << winner[0];
    EXPECT_EQ(loser, (std::vector<std::string>{"refused", kChangedMeanwhile}));
    EXPECT_EQ(columnOf(run, "ETAZ.DB", 500, "VEK"), winner[0].substr(6));
}

// Two programs in one process, each on a thread of its own with its own session, load compartment 7, edit the same
// storey and are let go to save at the same moment: one wins, the other is refused, the files hold the winner's.
TEST(CompartmentSaveConflict, TwoThreadsSavingAtOnceLeaveOneWinner)
{
    SaveRun run;
    OtherProgram other;
    OwnedOdd mine = run.load("7");
    OwnedOdd theirs = other.load("7");
    firstStorey(*mine)->VEK = 81;
    firstStorey(*mine)->BylEditovan = true;
    firstStorey(*theirs)->VEK = 82;
    firstStorey(*theirs)->BylEditovan = true;
    test::RecorderNotifier recorder;
    std::latch go(2);
    bool saved[2] = {false, false};
    auto save = [&go](TOddeleni& odd, TOvr98& module, bool& out) {
        go.arrive_and_wait();
        out = UlozOddeleniDavkou(odd, module, false, nullptr);
    };
    std::thread first(save, std::ref(*mine), std::ref(*run.module), std::ref(saved[0]));
    std::thread second(save, std::ref(*theirs), std::ref(*other.module), std::ref(saved[1]));
    first.join();
    second.join();
    ASSERT_NE(saved[0], saved[1]) << "both saves answered " << saved[0];
    EXPECT_EQ(recorder.messages(), std::vector<std::string>{kChangedMeanwhile});
    EXPECT_EQ(columnOf(run, "ETAZ.DB", 500, "VEK"), saved[0] ? "81" : "82");
    const FolderBytes left = folderBytes(run.fx);
    EXPECT_TRUE(left.leftovers.empty()) << left.leftovers.front();
}

// The two saves a planner makes most: one storey value (its tables patched in place, every file keeping its
// identity and size) and every level edited with a new group (tables replaced whole).
const std::vector<std::pair<const char*, std::function<void(TOddeleni&, int)>>> kSecondSaves{
    {"one storey value",
     [](TOddeleni& odd, int vek) {
         firstStorey(odd)->VEK = vek;
         firstStorey(odd)->BylEditovan = true;
     }},
    {"every level and a new group", [](TOddeleni& odd, int vek) { editForCrash(odd)->VEK = vek; }},
};

// Two programs save one compartment within one second of a file system whose times do not move (whole seconds,
// or a share's server setting them), in either order: the first save wins, the second is refused with the
// message and writes nothing, and a reload in either program shows the winner's value.
TEST(CompartmentSaveConflict, WhereFileTimesDoNotMoveTheSecondOfTwoSavesIsRefusedInEitherOrder)
{
    for (const auto& [what, edit] : kSecondSaves) {
        for (const bool mineFirst : {true, false}) {
            SCOPED_TRACE(std::string(what) + (mineFirst ? ", this program first" : ", the other program first"));
            SaveRun run;
            test::StillTimesFileOps still;
            run.session.writeState().settings.fileOps = &still;
            OtherProgram other([&](tables::TableSession& s, std::vector<std::string>&) {
                s.writeState().settings.fileOps = &still;
            });
            OwnedOdd mine = run.load("7");
            OwnedOdd theirs = other.load("7");
            edit(*mine, 81);
            edit(*theirs, 82);
            auto save = [&](bool m) {
                return m ? UlozOddeleniDavkou(*mine, *run.module, false, nullptr)
                         : UlozOddeleniDavkou(*theirs, *other.module, false, nullptr);
            };
            {
                test::RecorderNotifier recorder;
                ASSERT_TRUE(save(mineFirst));
                EXPECT_TRUE(recorder.messages().empty()) << recorder.messages().front();
            }
            const auto winner = bytesOfFiles(run.fx);
            {
                test::RecorderNotifier recorder;
                EXPECT_FALSE(save(!mineFirst));
                EXPECT_EQ(recorder.messages(), std::vector<std::string>{kChangedMeanwhile});
            }
            EXPECT_EQ(bytesOfFiles(run.fx), winner);
            const int won = mineFirst ? 81 : 82;
            EXPECT_EQ(columnOf(run, "ETAZ.DB", 500, "VEK"), std::to_string(won));
            EXPECT_EQ(firstStorey(*run.load("7"))->VEK, won);
            EXPECT_EQ(firstStorey(*other.load("7"))->VEK, won);
        }
    }
}

// A program keeps the data set's tables open (it has read compartment 7) while another one saves the compartment on
// a file system whose times do not move. Its next load of the compartment shows the saved values, not those it
// read before, and a save of its own edit of them goes through; a reload in either program shows that edit.
TEST(CompartmentSaveConflict, WhereFileTimesDoNotMoveALoadAfterAnotherProgramsSaveShowsIt)
{
    for (const auto& [what, edit] : kSecondSaves) {
        SCOPED_TRACE(what);
        SaveRun run;
        test::StillTimesFileOps still;
        run.session.writeState().settings.fileOps = &still;
        OtherProgram other([&](tables::TableSession& s, std::vector<std::string>&) {
            s.writeState().settings.fileOps = &still;
        });
        const int before = firstStorey(*other.load("7"))->VEK;
        OwnedOdd mine = run.load("7");
        edit(*mine, 81);
        ASSERT_NE(before, 81);
        ASSERT_TRUE(UlozOddeleniDavkou(*mine, *run.module, false, nullptr));
        OwnedOdd again = other.load("7");
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(firstStorey(*again)->VEK, 81);
        firstStorey(*again)->VEK = 83;
        firstStorey(*again)->BylEditovan = true;
        {
            test::RecorderNotifier recorder;
            EXPECT_TRUE(UlozOddeleniDavkou(*again, *other.module, false, nullptr));
            EXPECT_TRUE(recorder.messages().empty()) << recorder.messages().front();
        }
        EXPECT_EQ(columnOf(run, "ETAZ.DB", 500, "VEK"), "83");
        EXPECT_EQ(firstStorey(*run.load("7"))->VEK, 83);
        EXPECT_EQ(firstStorey(*other.load("7"))->VEK, 83);
    }
}

// The same with two processes on such a file system, each saving after the other has loaded: whichever saves first
// wins, the other is refused with the message, and the files hold the winner's value.
TEST(CompartmentSaveConflict, WhereFileTimesDoNotMoveTwoProcessesSavingInTurnLeaveTheFirstAsWinner)
{
    for (const auto& [what, edit] : kSecondSaves) {
        for (const bool parentFirst : {true, false}) {
            SCOPED_TRACE(std::string(what) + (parentFirst ? ", the test's process first" : ", the child first"));
            SaveRun run;
            const std::filesystem::path scratch = run.fx.dir.path() / "scratch";
            std::filesystem::create_directories(scratch);
            const pid_t parent = ::getpid();
            auto waitFor = [&](const std::string& prefix, int count) {
                for (int i = 0; i < 3000; ++i) {
                    int found = 0;
                    for (const auto& e : std::filesystem::directory_iterator(scratch))
                        found += e.path().filename().string().starts_with(prefix);
                    if (found >= count) return;
                    ::usleep(10000);
                }
            };
            const auto result = test::runInTwoProcesses(scratch, [&]() {
                test::StillTimesFileOps still;
                OtherProgram program([&](tables::TableSession& s, std::vector<std::string>&) {
                    s.writeState().settings.fileOps = &still;
                });
                OwnedOdd odd = program.load("7");
                const bool isParent = ::getpid() == parent;
                const int vek = isParent ? 101 : 102;
                std::ofstream(scratch / ("loaded." + std::to_string(::getpid()))) << "x";
                waitFor("loaded.", 2);
                if (isParent != parentFirst) waitFor("saved", 1);
                edit(*odd, vek);
                test::RecorderNotifier recorder;
                const bool saved = UlozOddeleniDavkou(*odd, *program.module, false, nullptr);
                std::ofstream(scratch / ("saved." + std::to_string(::getpid()))) << "x";
                std::vector<std::string> out{saved ? "saved " + std::to_string(vek) : "refused"};
                for (const std::string& m : recorder.messages()) out.push_back(m);
                return out;
            });
            ASSERT_TRUE(result.childOk) << result.childError;
            const std::vector<std::string>& first = parentFirst ? result.parentLines : result.childLines;
            const std::vector<std::string>& second = parentFirst ? result.childLines : result.parentLines;
            const std::string won = parentFirst ? "101" : "102";
            EXPECT_EQ(first, std::vector<std::string>{"saved " + won});
            EXPECT_EQ(second, (std::vector<std::string>{"refused", kChangedMeanwhile}));
            EXPECT_EQ(columnOf(run, "ETAZ.DB", 500, "VEK"), won);
        }
    }
}

// A program that ends at any file operation of a compartment save: the next program's data module, which opens the
// tables first thing, finds them as before the save or as after it, never a mix, and hears of the recovery. Both a
// save of edits at every level with a new group (tables replaced whole and patched) and a save of one storey value
// (its tables patched in place only).
TEST(CompartmentSaveConflict, AProgramEndingAtAnyFileOperationOfASaveIsRecoveredWhenTheNextOneOpens)
{
    const std::vector<std::pair<const char*, std::function<void(TOddeleni&)>>> edits{
        {"every level and a new group", [](TOddeleni& odd) { editForCrash(odd); }},
        {"one storey value",
         [](TOddeleni& odd) {
             firstStorey(odd)->VEK = 66;
             firstStorey(odd)->BylEditovan = true;
         }},
    };
    for (const auto& [what, edit] : edits) {
        SCOPED_TRACE(what);
        int steps = 0;
        int marks = 0;
        std::map<std::string, std::vector<std::string>> before, after;
        {
            SaveRun run;
            before = run.rows();
            JournalStepOps counting;
            run.session.writeState().settings.fileOps = &counting;
            OwnedOdd odd = run.load("7");
            edit(*odd);
            ASSERT_TRUE(UlozOddeleniDavkou(*odd, *run.module, false, nullptr));
            steps = static_cast<int>(counting.log.size());
            // A save that only patches commits by removing its journal: no step leaves it marked committed.
            marks = static_cast<int>(std::count_if(counting.log.begin(), counting.log.end(), [](const JournalStepOps::Op& op) {
                return op.kind == 'r' && op.to.filename() == tables::kJournalName;
            })) - 1;
            after = run.rows();
            EXPECT_TRUE(std::any_of(counting.log.begin(), counting.log.end(),
                                    [](const JournalStepOps::Op& op) { return op.kind == 'p'; }));
        }
        ASSERT_NE(before, after);
        int rolledBack = 0, completed = 0;
        for (int k = 1; k <= steps; ++k) {
            SaveRun run;
            {
                JournalStepOps crashing;
                crashing.failAt = k;
                run.session.writeState().settings.fileOps = &crashing;
                run.session.writeState().settings.rollbackOnFailure = false;
                OwnedOdd odd = run.load("7");
                edit(*odd);
                test::RecorderNotifier quiet;
                UlozOddeleniDavkou(*odd, *run.module, false, nullptr);
                run.module.reset();
                run.session.writeState().settings.fileOps = nullptr;
            }
            OtherProgram next([&](tables::TableSession& s, std::vector<std::string>& notices) {
                s.setNoticeSink([&notices](const std::string& m) { notices.push_back(m); });
            });
            const auto now = run.rows();
            EXPECT_TRUE(now == before || now == after) << "ended at step " << k;
            for (const std::string& n : next.notices) {
                rolledBack += n.find("přerušený zápis byl vrácen zpět"_cz) != std::string::npos;
                completed += n.find("zbytky dokončeného zápisu byly odstraněny"_cz) != std::string::npos;
            }
            const FolderBytes left = folderBytes(run.fx);
            EXPECT_TRUE(left.leftovers.empty()) << "ended at step " << k << ": " << left.leftovers.front();
        }
        EXPECT_GT(rolledBack, 0);
        EXPECT_EQ(completed > 0, marks > 0);
    }
}

// A change another program made to another compartment is no conflict.
TEST(CompartmentSaveConflict, AnotherCompartmentChangedMeanwhileIsNoConflict)
{
    SaveRun run;
    OwnedOdd odd = run.load("7");
    OtherProgram other;
    OwnedOdd first = other.load("1");
    ASSERT_NE(first, nullptr);
    markEdited(first.get());
    ASSERT_TRUE(UlozOddeleniDavkou(*first, *other.module, false, nullptr));
    firstStorey(*odd)->VEK = 66;
    firstStorey(*odd)->BylEditovan = true;
    test::RecorderNotifier recorder;
    EXPECT_TRUE(UlozOddeleniDavkou(*odd, *run.module, false, nullptr));
    EXPECT_EQ(columnOf(run, "ETAZ.DB", 500, "VEK"), "66");
}

} // namespace

// Species codes beside the two compartment 7's first storey has.
const char* const kMoreSpecies[] = {"JD", "BO", "MD", "DG", "VJ", "LB", "DB", "HB", "JS", "JV",
                                    "BR", "OL", "LP", "TP", "OS", "VR", "JR", "KL", "AK", "JL"};

// Compartment 7's first storey with every species of kMoreSpecies too.
void moreSpeciesInTheFirstStorey(SaveRun& run)
{
    int id = 700;
    for (const char* code : kMoreSpecies) run.row("DREVINA.DB", {{"VAZBA", 500}, {"ID", id++}, {"DR_ZKR", code}});
    test::raiseIdCounters(run.fx.zdroj());
}

// A data folder on a disk without hard links (FAT refuses every link): a save that grows DREVINA.DB by species
// added and one that shrinks it by species deleted both go through, the tables they replace whole backed up by
// copies, with nothing left behind; the rows read back as saved, by the engine and by pxlib.
TEST(CompartmentSave, WithoutHardLinksASaveThatGrowsOrShrinksATableGoesThrough)
{
    std::vector<std::string> more(std::begin(kMoreSpecies), std::end(kMoreSpecies));
    std::vector<std::string> all = more;
    all.insert(all.end(), {"BK", "SM"});
    std::sort(all.begin(), all.end());
    struct Case {
        const char* what;
        void (*fixture)(SaveRun&);
        std::function<void(TOddeleni&)> edit;
        std::vector<std::string> before, after; // the first storey's species, as pxlib reads DREVINA.DB
    };
    const std::vector<Case> cases{
        {"species added", nullptr,
         [&](TOddeleni& odd) {
             TEtaz* etaz = firstStorey(odd);
             for (const std::string& code : more) {
                 etaz->DrevinaMN()->NovyPrvek(code);
                 auto* d = as<TDrevina>(etaz->DrevinaMN()->AktualniPrvek());
                 d->SetDR_ZKR(code);
                 d->BylEditovan = true;
             }
         },
         {"BK", "SM"}, all},
        {"species deleted", moreSpeciesInTheFirstStorey,
         [&](TOddeleni& odd) {
             TEtaz* etaz = firstStorey(odd);
             for (int i = etaz->DrevinaMN()->Count() - 1; i >= 0; --i) {
                 TDrevina* d = etaz->DrevinaPodleIndexu(i);
                 if (d->GetDR_ZKR() != "BK" && d->GetDR_ZKR() != "SM") etaz->SmazDrevinu(d);
             }
         },
         all, {"BK", "SM"}},
    };
    // The species codes of the storey's rows (VAZBA 500) without their quotes and padding, in order.
    auto storeyAsPxlibReadsIt = [](const auto& tables) {
        std::vector<std::string> out;
        for (const auto& row : tables.at("DREVINA.DB")) {
            std::map<std::string, std::string> values(row.begin(), row.end());
            if (values.at("VAZBA") != "500") continue;
            std::string code = values.at("DR_ZKR");
            code = code.substr(1, code.find_last_not_of(" '"));
            out.push_back(code);
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SaveRun run(k.fixture);
        const auto before = pxlibTables(run);
        ASSERT_EQ(storeyAsPxlibReadsIt(before), k.before);
        const size_t rowsBefore = run.rows().at("DREVINA.DB").size();
        const auto sizeBefore = std::filesystem::file_size(run.fx.zdroj() / "DREVINA.DB");
        test::LinklessFileOps linkless;
        run.session.writeState().settings.fileOps = &linkless;
        OwnedOdd odd = run.load("7");
        k.edit(*odd);
        test::RecorderNotifier recorder;
        ASSERT_TRUE(UlozOddeleniDavkou(*odd, *run.module, false, nullptr));
        EXPECT_TRUE(recorder.messages().empty()) << recorder.messages().front();
        EXPECT_NE(std::filesystem::file_size(run.fx.zdroj() / "DREVINA.DB"), sizeBefore);
        EXPECT_GT(linkless.linksRefused, 0);
        EXPECT_NE(std::find(linkless.copied.begin(), linkless.copied.end(), run.fx.zdroj() / "DREVINA.DB"),
                  linkless.copied.end());
        EXPECT_TRUE(folderBytes(run.fx).leftovers.empty()) << folderBytes(run.fx).leftovers.front();
        const size_t expected = rowsBefore + k.after.size() - k.before.size();
        EXPECT_EQ(run.rows().at("DREVINA.DB").size(), expected);
        const auto after = pxlibTables(run);
        EXPECT_EQ(after.at("DREVINA.DB").size(), expected);
        EXPECT_EQ(storeyAsPxlibReadsIt(after), k.after);
        OwnedOdd again = run.load("7");
        EXPECT_EQ(firstStorey(*again)->DrevinaMN()->Count(), static_cast<int>(k.after.size()));
    }
}

// A save writes back what it read: in compartment 9 every column the rows leave NULL reads as empty and is written
// back NULL, so that with every element rewritten, one value edited in each, only the edited columns change.
TEST(CompartmentSave, ColumnsReadAsNullAreWrittenBackNullAndOnlyEditedValuesChange)
{
    SaveRun run(addBareCompartment9);
    const auto before = pxlibTables(run);
    OwnedOdd odd = run.load("9");
    ASSERT_NE(odd, nullptr);
    TPorost* por = odd->DilecPodleIndexu(0)->PorostPodleIndexu(0);
    ASSERT_NE(por, nullptr);
    TPorostniSkupina* psk = por->PorostniSkupinaPodleIndexu(0);
    ASSERT_NE(psk, nullptr);
    TEtaz* etaz = psk->EtazPodleIndexu(0);
    ASSERT_NE(etaz, nullptr);
    TDrevina* dr = etaz->DrevinaPodleIndexu(0);
    ASSERT_NE(dr, nullptr);
    // One value of each element, each in a column of its own.
    const struct {
        TPersistent* element;
        const char* property;
        const char* value;
    } edits[] = {
        {por, "SDR_POR", "A"},
        {por->BezlesiMN()->GetElement(0), "KVAL_P", "3"},
        {por->JinyPozemekMN()->GetElement(0), "INV_CIS", "7"},
        {por->OstatniMN()->GetElement(0), "SKUPPARC", "5"},
        {psk, "PRIB_VZD", "4"},
        {etaz, "VEK", "50"},
        {etaz, "PRO_POC", "2"},
        {etaz, "TV_POC", "3"},
        {etaz->ZalesneniMN()->GetElement(0), "ZAL_DR_P", "30"},
        {dr, "ZAST", "70"},
        {dr, "N_ProcentoTV", "20"},
        {dr->PoskozeniMN()->GetElement(0), "POSKOZ_R", "2"},
    };
    for (const auto& edit : edits) {
        ASSERT_NE(edit.element, nullptr) << edit.property;
        ASSERT_TRUE(U_props::SetPropValueByName(edit.element, edit.property, edit.value)) << edit.property;
    }
    markEdited(odd.get());
    test::RecorderNotifier recorder;
    ASSERT_TRUE(UlozOddeleniDavkou(*odd, *run.module, false, nullptr));
    EXPECT_TRUE(recorder.messages().empty()) << recorder.messages().front();
    // By table name, then row.
    EXPECT_EQ(differences(run, before), (std::vector<std::string>{
                                            "BEZLESI.DB KVAL_P: <null> -> 3",
                                            "DREVINA.DB ZAST: <null> -> 70",
                                            "ETAZ.DB VEK: <null> -> 50",
                                            "JINE_POZ.DB INV_CIS: <null> -> '7'",
                                            "NAVRH.DB N_Procento: <null> -> 30",
                                            "NAVRH.DB Pocet_Zasahu: <null> -> 3",
                                            "NAVRH.DB N_Procento: <null> -> 20",
                                            "NAVRH.DB Pocet_Zasahu: <null> -> 2",
                                            "OST_POZ.DB SKUPPARC: <null> -> '5'",
                                            "POROST.DB SDR_POR: <null> -> 'A'",
                                            "POSKOZ.DB Stupen_poskozeni: <null> -> 2",
                                            "PS.DB PRIB_VZD: <null> -> 4",
                                        }));
    // Read back, the edited values are there and the empty ones stay empty.
    OwnedOdd again = run.load("9");
    ASSERT_NE(again, nullptr);
    TEtaz* etaz2 = again->DilecPodleIndexu(0)->PorostPodleIndexu(0)->PorostniSkupinaPodleIndexu(0)->EtazPodleIndexu(0);
    EXPECT_EQ(etaz2->VEK, 50);
    EXPECT_EQ(U_props::GetPropValueByName(etaz2, "Rok_zjisteni_zasoby"), "0");
}

namespace {

// A data folder the save cannot lock (nothing can be created in it; here the lock's name is taken by a folder, as
// root writes everywhere) refuses the save with the save's own message, answers false and writes nothing.
TEST(CompartmentSave, AFolderThatCannotBeLockedAnswersFalseWithTheSavesMessage)
{
    SaveRun run;
    OwnedOdd odd = run.load("7");
    firstStorey(*odd)->VEK = 55;
    firstStorey(*odd)->BylEditovan = true;
    std::filesystem::remove(run.fx.zdroj() / tables::kFolderLockName);
    std::filesystem::create_directory(run.fx.zdroj() / tables::kFolderLockName);
    const auto files = bytesOfFiles(run.fx);
    test::RecorderNotifier recorder;
    bool saved = true;
    EXPECT_NO_THROW(saved = UlozOddeleniDavkou(*odd, *run.module, false, nullptr));
    EXPECT_FALSE(saved);
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_TRUE(recorder.messages()[0].starts_with(std::string("Oddělení nebylo uloženo. Neuloženo:"_cz)))
        << recorder.messages()[0];
    EXPECT_NE(recorder.messages()[0].find("do složky nelze zapisovat"_cz), std::string::npos) << recorder.messages()[0];
    EXPECT_EQ(bytesOfFiles(run.fx), files);
    EXPECT_EQ(firstStorey(*odd)->VEK, 55);
}

} // namespace
