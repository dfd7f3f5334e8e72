// The failure messages of the writers (the species writer's step label, the storey writer's counter, the progress
// marks of a species in the save walk) and the stand's category code.
#include "datasources/Dtbles98.h"
#include "datasources/Ovr98.h"

#include "codelists/mat1.h"
#include "codelists/vrattab.h"
#include "forest/LesniPrvky.h"
#include "framework/U_props.h"
#include "ovr98_fixture.h"
#include "platform/cz.h"
#include "table_rows.h"
#include "tables/cursor.h"
#include "tables/schema.h"
#include "tables/session.h"
#include "testsupport/recorder_notifier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace lhp;
using namespace lhp::datasources;
using namespace lhp::literals;

namespace {

struct KrokyDeleter {
    // Releases an element through destroy, so a loaded compartment can be held in a unique_ptr.
    void operator()(TElement* e) const { destroy(e); }
};
using KrokyOdd = std::unique_ptr<TOddeleni, KrokyDeleter>;

// A small generated unit plus compartment 7: one stand with a category, one group, one storey with cleaning and
// tending values, two species (BK carries the tending area).
struct KrokySablona {
    test::TempDir dir;
    KrokySablona()
    {
        tools::DatasetOptions o;
        o.large = true;
        o.counts = {2, 3, 4, 5, 6, 8, 0, 0, 3};
        tools::makeDataset(dir.path(), o);
        // Every hand-added row of compartment 7 has ID 500 and points to its parent through VAZBA
        // 500. Only the compartment row points to 1.
        row("ODDELENI.DB", {{"VAZBA", 1}, {"ODD", 7}, {"ID", 500}});
        row("DILEC.DB", {{"VAZBA", 500}, {"DIL", "a"}, {"ID", 500}});
        row("POROST.DB", {{"VAZBA", 500}, {"POR", "1"}, {"ID", 500}, {"MAJ_KOD", "X1"}});
        // KTG_STR holds the stand's category text, 10a, which the category test reloads.
        row("PREKRYV.DB", {{"VAZBA", 500}, {"ID", 500}, {"KTG_STR", "10a"}});
        row("PS.DB", {{"VAZBA", 500}, {"PSK", "1/1"}, {"ID", 500}, {"PSK_P", 2.0}});
        row("ETAZ.DB", {{"VAZBA", 500}, {"ETAZ", "01"}, {"ID", 500}, {"HS", 3}, {"VEK", 45},
                        {"ZAKM_ET", 7}, {"PODIL_ET", 100}, {"ETAZ_PP", 2.0}});
        row("DREVINA.DB", {{"VAZBA", 500}, {"ID", 500}, {"DR_ZKR", "BK"}, {"ZAST", 60}, {"VYSKA", 20}});
        row("DREVINA.DB", {{"VAZBA", 500}, {"ID", 501}, {"DR_ZKR", "SM"}, {"ZAST", 40}});
        // Two proposal rows: one stored under "000" with an area only, and one for BK with a
        // volume and an area.
        row("NAVRH.DB", {{"Vazba", 500}, {"N_Druh_vykonu", 12}, {"ID", 900}, {"N_Zkratka_dreviny", "000"},
                         {"N_Plocha", 0.5}, {"N_Nalehavost", "1"}, {"Pocet_Zasahu", 2}});
        row("NAVRH.DB", {{"Vazba", 500}, {"N_Druh_vykonu", 11}, {"ID", 901}, {"N_Zkratka_dreviny", "BK"},
                         {"N_Objem", 10}, {"N_Plocha", 1.5}, {"N_Nalehavost", "2"}, {"Pocet_Zasahu", 1}});
        // Run after the rows with fixed IDs are added, so rows a save appends later do not reuse
        // them.
        test::raiseIdCounters(dir.path() / "ZDROJ");
    }
    void row(const char* file, std::initializer_list<std::pair<const char*, tables::Value>> values)
    {
        test::appendTableRow(dir.path() / "ZDROJ", file, values);
    }
};

struct KrokyBeh {
    test::Ovr98Fixture fx{false};
    tables::TableSession session;
    vrattab::MzdTables mzd;
    std::unique_ptr<TOvr98> module;
    KrokyOdd odd;

    // `uprav` changes the copied data set before the module opens it.
    explicit KrokyBeh(const std::function<void(const std::filesystem::path&)>& uprav = {})
    {
        registerForestBaseClasses();
        registerForestClasses();
        // The template is built once per test program. Each run copies its folders, so one run's
        // edits and saves never reach another run.
        static const KrokySablona tmpl;
        for (const char* folder : {"ZDROJ", "RUR", "CISELNIK"})
            std::filesystem::copy(tmpl.dir.path() / folder, fx.root / folder, std::filesystem::copy_options::recursive);
        // Changes such as dropping a column are made to the copy before the module opens it.
        if (uprav) uprav(fx.zdroj());
        module = std::make_unique<TOvr98>(2, session, mzd);
        module->FormCreate();
        // Catches the messages loading gives for a dropped column, so they do not reach the
        // recorder each test makes afterwards.
        test::RecorderNotifier loadReports; // a table without a column reports it while loading
        odd.reset(NactiOddeleni_DB98("7", *module));
    }
    // The first stand of the first sub-compartment: the only stand in compartment 7.
    TPorost* porost() { return odd->DilecPodleIndexu(0)->PorostPodleIndexu(0); }
    TEtaz* etaz() { return as<TEtaz>(as<TPorostniSkupina>(porost()->PorostniSkupinaMN()->GetElement(0))->EtazMN()->GetElement(0)); }
    // Index 0 is BK and index 1 is SM, in the order the template's rows were added.
    TDrevina* drevina(int i) { return as<TDrevina>(etaz()->DrevinaMN()->GetElement(i)); }
    std::map<std::string, std::string> bytes() const
    {
        std::map<std::string, std::string> out;
        for (const auto& [path, v] : fx.snapshot()) out[path] = v.first;
        return out;
    }
    // Reads the file through its own session, so it shows what the save actually stored. It
    // returns "(no row)" when no row has that ID.
    std::string column(const char* file, int32_t id, const char* name) const
    {
        tables::TableSession own;
        tables::Cursor c(own);
        c.setTableName(paths::fromNative(fx.zdroj() / file));
        c.open();
        for (c.first(); !c.eof(); c.next())
            if (c.fieldByName("ID").asInteger() == id) return c.fieldByName(name).asString();
        return "(no row)";
    }
};

void dropKrokySloupec(const std::filesystem::path& zdroj, const char* file, const char* column)
{
    tables::TableSession own;
    tables::dropColumn(own, paths::fromNative(zdroj / file), column);
}

// A NaN value makes a writer fail at the step that writes it.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct KrokyPripad {
    const char* name;
    std::function<void(const std::filesystem::path&)> uprav; // the data set, before loading
    std::function<TObecnyLesniPrvek*(KrokyBeh&)> pokazit;    // the tree, after loading: the element that fails
    std::function<std::string(KrokyBeh&)> zprava;            // the writer's message
};

// Each failure shows the writer's message first, then the refused save names the element; no file changes.
void overPripady(const std::vector<KrokyPripad>& cases)
{
    for (const KrokyPripad& k : cases) {
        SCOPED_TRACE(k.name);
        KrokyBeh run(k.uprav);
        // The case only counts if compartment 7 loaded.
        ASSERT_NE(run.odd, nullptr);
        TObecnyLesniPrvek* failing = k.pokazit(run);
        const std::string expected = k.zprava(run);
        // Taken after the failure is set up and before the save, so any bytes written by the
        // failed save would show.
        const auto before = run.bytes();
        test::RecorderNotifier recorder;
        // The save is called without a status target.
        EXPECT_FALSE(UlozOddeleniDavkou(*run.odd, *run.module, false, nullptr));
        const auto messages = recorder.messages();
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[0], expected);
        // The second message names the failing element by its full designation.
        EXPECT_NE(messages[1].find(U_props::GetPropValueByName(failing, "CeleOznaceni")), std::string::npos)
            << messages[1];
        EXPECT_EQ(run.bytes(), before);
    }
}

TEST(WriterSteps, ASpeciesRowThatCannotBeWrittenShowsTheStepLabel)
{
    // The species writer's message is the bare step label, so each case expects only that text.
    auto label = [](const char* text) { return [text](KrokyBeh&) { return std::string(text); }; };
    overPripady({
        {"no VYSKA column", [](const auto& z) { dropKrokySloupec(z, "DREVINA.DB", "VYSKA"); },
         [](KrokyBeh& r) {
             // BylEditovan makes the save write this species' row, so the missing column is
             // reached.
             r.drevina(0)->BylEditovan = true;
             return r.drevina(0);
         },
         label("4")},
        {"basal area not a number", {},
         [](KrokyBeh& r) {
             // SM, at index 1, gets the NaN basal area.
             r.drevina(1)->VYCETNI_ZAKLADNA = kNaN;
             r.drevina(1)->BylEditovan = true;
             return r.drevina(1);
         },
         label("10")},
        // The species carrying the storey's tending area writes it into its tending row.
        {"tending area not a number", {},
         [](KrokyBeh& r) {
             // The storey's tending area is written by BK, at index 0, so BK is the species marked
             // edited.
             r.etaz()->TV_P = kNaN;
             r.drevina(0)->BylEditovan = true;
             return r.drevina(0);
         },
         label("53")},
    });
}

TEST(WriterSteps, AStoreyThatCannotBeWrittenNamesTheCounter)
{
    auto storey = [](const char* ic) {
        return [ic](KrokyBeh& r) {
            // The storey writer's message names the storey and the counter at which it failed.
            return std::string("Nemohu uložit etáž \""_cz) + r.etaz()->GetCeleOznaceni() + "\" do tabulky DB ic=" + ic;
        };
    };
    // Takes a pointer to a double member of TEtaz, so each case sets a different field to NaN with
    // the same code.
    auto edited = [](double TEtaz::*value) {
        return [value](KrokyBeh& r) {
            r.etaz()->*value = kNaN;
            r.etaz()->BylEditovan = true;
            return static_cast<TObecnyLesniPrvek*>(r.etaz());
        };
    };
    overPripady({
        {"ETAZ_PP", {}, edited(&TEtaz::ETAZ_PP), storey("3")},
        {"TBH_P", {}, edited(&TEtaz::TBH_P), storey("17")},
        {"cleaning area", {}, edited(&TEtaz::PRO_P), storey("50")},
    });
}

// A failure outside the species writer shows the species' progress text with the marks of the steps passed.
TEST(WriterSteps, AFailureBesideTheSpeciesWriterShowsItsProgressMarks)
{
    // Adds a new damage entry to SM, with degree 5 and R 2. Because the degree column is dropped,
    // the save fails outside the species writer itself.
    auto newDamage = [](bool speciesEdited) {
        return [speciesEdited](KrokyBeh& r) {
            TDrevina* d = r.drevina(1);
            d->BylEditovan = speciesEdited;
            d->PoskozeniMN()->NovyPrvek("5");
            auto* p = as<TPoskozeni>(d->PoskozeniMN()->AktualniPrvek());
            p->SetPOSKOZ_D(5);
            p->POSKOZ_R = 2;
            return static_cast<TObecnyLesniPrvek*>(d);
        };
    };
    auto progress = [](const char* marks) {
        // The expected text is "caj", the species' full designation, "**", then the marks of the
        // steps passed.
        return [marks](KrokyBeh& r) { return "caj" + r.drevina(1)->GetCeleOznaceni() + "**" + marks; };
    };
    auto noDegree = [](const auto& z) { dropKrokySloupec(z, "POSKOZ.DB", "Stupen_poskozeni"); };
    overPripady({
        {"new damage", noDegree, newDamage(false), progress(" 1 9 10 11 12")},
        {"edited species, new damage", noDegree, newDamage(true), progress(" 1 6 7 8 9 10 11 12")},
    });
}

// The stand's KATEGORIE is the number of its main (first) category; the categories themselves read from PREKRYV.
TEST(WriterSteps, TheStandsCategoryCodeComesFromItsCategoryList)
{
    struct Case {
        const char* category; // "" keeps the loaded one
        const char* stored;
    };
    // Keeping the loaded 10a stores 101, 32 stores 320, and 21B stores 212.
    for (const Case& k : {Case{"", "101"}, Case{"32", "320"}, Case{"21B", "212"}}) {
        SCOPED_TRACE(k.category);
        KrokyBeh run;
        TPorost* por = run.porost();
        auto* kat = as<TKategorie1>(por->Kategorie1MN()->GetElement(0));
        ASSERT_NE(kat, nullptr);
        if (*k.category) {
            kat->KATEGORIE = k.category;
            kat->BylEditovan = true;
        }
        // Marking the stand edited makes the save rewrite its POROST row, including KATEGORIE.
        por->BylEditovan = true;
        test::RecorderNotifier recorder;
        ASSERT_TRUE(UlozOddeleniDavkou(*run.odd, *run.module, false, nullptr));
        EXPECT_TRUE(recorder.messages().empty());
        EXPECT_EQ(run.column("POROST.DB", 500, "KATEGORIE"), k.stored);
        // Reloading through the same module shows the category text as it was, not as the number
        // stored in POROST.
        KrokyOdd again(NactiOddeleni_DB98("7", *run.module));
        TPorost* por2 = again->DilecPodleIndexu(0)->PorostPodleIndexu(0);
        ASSERT_EQ(por2->Kategorie1MN()->Count(), 1);
        EXPECT_EQ(as<TKategorie1>(por2->Kategorie1MN()->GetElement(0))->KATEGORIE,
                  *k.category ? k.category : "10a");
    }
}

struct KrokyStatus : mat1::StatusTarget {
    std::vector<std::string> texts;
    // Keeps every status text the save sets, in order.
    void setStatusText(std::string_view text) override { texts.emplace_back(text); }
};

// Marks the element and, through every owner, all its descendants as never stored: RId -1 and the
// new-key designation. The save then inserts every row instead of updating one.
void krokyJakoNove(TElement* e)
{
    if (auto* f = as<TObecnyLesniPrvek>(e)) {
        f->RId = -1;
        f->Puvodni_oznaceni = std::string(kNovyKlic);
    }
    if (auto* owner = as<TOwnerEntity>(e))
        for (int i = 0; i < owner->Count(); ++i) krokyJakoNove(owner->GetElement(i));
}

// A never-stored compartment saved through the one save shows its progress in the caller's status line.
TEST(WriterSteps, ANewCompartmentsSaveShowsItsProgressInTheStatusLine)
{
    KrokyBeh run;
    krokyJakoNove(run.odd.get());
    // Number 8 keeps the new compartment apart from compartment 7, which stays stored in the data
    // set.
    run.odd->SetODD(8);
    const std::string stand = run.porost()->GetCeleOznaceni();
    KrokyStatus status;
    test::RecorderNotifier recorder;
    ASSERT_TRUE(UlozOddeleniDavkou(*run.odd, *run.module, false, &status));
    // The expected texts follow the save's steps in order; the lines for the sub-compartment and
    // the stand carry their designations.
    EXPECT_EQ(status.texts, (std::vector<std::string>{
                                "V UlozOddeleni_DB98 8", "Pred uloz polozky 8", "Za uloz polozky 8",
                                "Pred uloz dilec  8a", "Pred uloz porost  " + stand, "Za uloz dilec  8a",
                                "Pred afterInsert 8", "Koncim UlozOddeleni_DB98 8"}));
    // The walk over a stored compartment shows nothing, also when it appends a new sub-compartment.
    status.texts.clear();
    run.etaz()->VEK = 60;
    run.etaz()->BylEditovan = true;
    // The save that follows appends a new sub-compartment b with one new stand, besides the edited
    // storey.
    run.odd->DilecMN()->NovyPrvek("b");
    auto* dil = as<TDilec>(run.odd->DilecMN()->AktualniPrvek());
    ASSERT_NE(dil, nullptr);
    dil->SetDIL("b");
    dil->PorostMN()->NovyPrvek("1");
    auto* por = as<TPorost>(dil->PorostMN()->AktualniPrvek());
    ASSERT_NE(por, nullptr);
    por->SetPOR("1");
    ASSERT_TRUE(UlozOddeleniDavkou(*run.odd, *run.module, false, &status));
    EXPECT_TRUE(recorder.messages().empty());
    EXPECT_TRUE(status.texts.empty());
    // The new stand's Vazba is the RId the same save gave its new sub-compartment.
    EXPECT_EQ(por->Vazba, dil->RId);
}

} // namespace
