/*
 * Tests the Sp_vyhso folder and file routines by scripting the chooser window instead of a user.
 * PickerScript records each request and the number of remembered sources the window was given,
 * then runs the next queued action or leaves the window. PickerFixture makes a temporary program
 * folder and registers the element classes. It builds data folders whose LHC.DB holds one unit
 * row. Each test queues its actions before calling the routine that uses them, because the window
 * asks the script only during that call. Remembered sources are kept in ZdrojeAdr.Nbx in the
 * program folder and are read back through NactiZdroje into a holder that destroys the list.
 */
#include "datasources_picker/Sp_vyhso.h"

#include "dataset_generator.h"
#include "forest_base/ELesObec.h"
#include "framework/E_Class.h"
#include "platform/cz.h"
#include "platform/dates.h"
#include "platform/paths.h"
#include "tables/cursor.h"
#include "tables/schema.h"
#include "tables/write_batch.h"
#include "testsupport/manual_clock.h"
#include "testsupport/recorder_notifier.h"
#include "testsupport/temp_dir.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>

using namespace lhp;
using namespace lhp::datasources;
using namespace lhp::literals;
namespace fs = std::filesystem;

namespace {

// Plays the user: each choice runs the next scripted action on the window's model.
class PickerScript : public VyhledaniSouboru {
public:
    using Action = std::function<void(TS_VyhlSoub1Model&)>;
    // scope_ is built from this object, so the script is the installed chooser for as long as it
    // lives. Because actions_ is declared before scope_, the queue exists before the script is
    // installed and outlives it.
    PickerScript() : scope_(*this) {}
    void then(Action a) { actions_.push_back(std::move(a)); }
    void vyber(TS_VyhlSoub1Model& model) override
    {
        // The request and source count are recorded before any action runs, so a test can inspect
        // every call, including ones where the queue was empty.
        requests.push_back(model.Pozadavek());
        sourcesSeen.push_back(model.ZdrojeMN().PocetPrvku());
        // With no action left the script leaves the window; the routines then answer
        // "NicSeNevybralo", as the third call in the first test relies on.
        if (actions_.empty()) {
            model.Opustit();
            return;
        }
        // The action is taken off the queue before it runs, so the next window call gets the next
        // action.
        Action a = std::move(actions_.front());
        actions_.pop_front();
        a(model);
    }
    std::vector<PozadavekVyhledani> requests;
    std::vector<int> sourcesSeen;

private:
    std::deque<Action> actions_;
    ScopedVyhledaniSouboru scope_;
};

struct PickerFixture {
    test::TempDir dir;
    // This uses dir, which is declared first and so is already built.
    fs::path program = dir.path() / "prog";
    PickerScript script;

    PickerFixture()
    {
        // Registration comes before any model is stored or read, and setProgramDir decides where
        // ZdrojeAdr.Nbx is kept.
        registerForestBaseClasses();
        registerDataSourceClasses();
        fs::create_directories(program);
        paths::setProgramDir(program);
    }
    // Program settings are reset so the next test does not inherit this temporary program folder.
    ~PickerFixture() { paths::resetSettings(); }

    // The raw bytes of the list file, so a test can check that a call left it byte for byte
    // unchanged.
    std::string nbx() const { return test::TempDir::readFile(program / "ZdrojeAdr.Nbx"); }
    std::string text(const fs::path& p) const { return paths::fromNative(p); }

    // A data folder whose LHC.DB names the unit.
    fs::path dataFolder(const std::string& name, int unit)
    {
        const fs::path folder = dir.path() / name;
        fs::create_directories(folder);
        tables::TableSession session;
        const std::string table = text(folder / "LHC.DB");
        {
            // The table is created and committed in its own batch inside this block, so that batch
            // ends before the batch that writes the row begins.
            tables::WriteBatch create(session, std::vector<fs::path>{folder}, "test");
            tables::createTable(session, table,
                {{"ID", tables::FieldType::Long, 0}, {"LHC_KOD", tables::FieldType::Long, 0},
                 {"LHC_NAZ", tables::FieldType::Alpha, 40}},
                1);
            create.commit();
        }
        tables::WriteBatch batch(session, std::vector<fs::path>{folder}, "test");
        tables::Cursor c(session);
        c.setTableName(table);
        c.open();
        c.append();
        c.fieldByName("ID").setInteger(1);
        // The unit code and the name "Les <unit>": unit 8 gives "Les 8", which the list entry
        // later carries.
        c.fieldByName("LHC_KOD").setInteger(unit);
        c.fieldByName("LHC_NAZ").setString("Les " + std::to_string(unit));
        c.post();
        c.close();
        batch.commit();
        return folder;
    }

    std::string choose(const std::string& folder)
    {
        // The folder is captured by value because the action runs later, inside VyberAdresar.
        script.then([folder](TS_VyhlSoub1Model& m) {
            m.ZmenAdresar(folder);
            m.Vybrat(folder);
        });
        // The call starts at "C:" with no alias or new-folder button, and its answer is returned
        // to the caller.
        return Sp_vyhso::VyberAdresar(false, "C:", "t", 0, false, "*.*");
    }

    std::vector<TZdroje*> remembered(std::unique_ptr<TZdrojeMN, void (*)(TElement*)>& holder)
    {
        // reset destroys any list read earlier, so pointers from a previous call are no longer
        // valid; the returned pointers live only as long as the holder keeps this list.
        holder.reset(NactiZdroje());
        return holder->Zdroje();
    }
};

// A plain function, so it can serve as the function-pointer deleter of the holders below.
void destroyElement(TElement* e)
{
    destroy(e);
}

} // namespace

TEST(Picker, RoutinesAnswerTheFolderAliasEditLineOrNothing)
{
    // The five calls below map in order onto requests[0] to requests[4].
    PickerFixture fx;
    const std::string folder = fx.text(fx.dir.makeDir("data"));
    fx.script.then([&](TS_VyhlSoub1Model& m) { m.ZmenAdresar(folder); m.Vybrat(folder + "\\x.txt"); });
    EXPECT_EQ(Sp_vyhso::VyberAdresar(true, folder, "t", 0, true, "*.*"), folder);
    fx.script.then([](TS_VyhlSoub1Model& m) { m.Alias(); });
    EXPECT_EQ(Sp_vyhso::VyberAdresar(true, folder, "t", 0, true, "*.*"), "ALIAS");
    // No action is queued for this call, so the script leaves the window.
    EXPECT_EQ(Sp_vyhso::VyberAdresarDB(false, folder, "t", 1), "NicSeNevybralo");
    fx.script.then([&](TS_VyhlSoub1Model& m) { m.ZmenAdresar(folder); m.ZvolSoubor(folder + "\\x.txt"); m.Vybrat(m.EditLine); });
    // The start file does not exist; the action selects x.txt and answers with the edit line.
    EXPECT_EQ(Sp_vyhso::VyberSoubor(folder + "\\nothere.txt", "t", "*.txt", 1), folder + "\\x.txt");
    fx.script.then([&](TS_VyhlSoub1Model& m) { m.Vybrat(folder + "\\y"); });
    EXPECT_EQ(Sp_vyhso::VyberSouborZAdresare(folder, "t", "*.*", 0), folder + "\\y");

    ASSERT_EQ(fx.script.requests.size(), 5u);
    EXPECT_TRUE(fx.script.requests[0].AliasViditelny);
    EXPECT_TRUE(fx.script.requests[0].NovyAdresarViditelny);
    EXPECT_EQ(fx.script.requests[2].Maska, "*.DB");
    EXPECT_FALSE(fx.script.requests[2].AliasViditelny);
    EXPECT_TRUE(fx.script.requests[3].VyberSouboru);
    // A start that is not there opens at the root of C:.
    EXPECT_EQ(fx.script.requests[3].Start, "C:\\");
    EXPECT_EQ(fx.script.requests[4].Start, folder);
    // Plain folders and files change no remembered source.
    EXPECT_FALSE(fs::exists(fx.program / "ZdrojeAdr.Nbx"));
}

TEST(Picker, NoChooserInstalledRaisesInsteadOfWaiting)
{
    // No fixture and no PickerScript here, so no chooser is installed.
    test::TempDir dir;
    EXPECT_THROW(vyhledaniSouboru(), std::logic_error);
    EXPECT_THROW(Sp_vyhso::VyberJenAdresar("C:", "t", "*.*", 1), std::logic_error);
}

TEST(Picker, TenthFolderReplacesTheOldestAndARepeatRefreshesItsEntry)
{
    PickerFixture fx;
    test::ManualClock clock(1000.0);
    std::vector<std::string> folders;
    // Ten data folders d0 to d9 with units 100 to 109.
    for (int i = 0; i < 10; ++i) {
        folders.push_back(fx.text(fx.dataFolder("d" + std::to_string(i), 100 + i)));
    }
    // Only nine are chosen, at times 1000 to 1008, so d0 is the oldest entry and d1 the next
    // oldest.
    for (int i = 0; i < 9; ++i) {
        clock.setNow(1000.0 + i);
        EXPECT_EQ(fx.choose(folders[i]), folders[i]);
    }
    // Chosen again, in another case and with blanks: its own entry, refreshed.
    const std::string again = " " + fx.text(fx.dir.path()) + "/D0 ";
    clock.setNow(2000.0);
    fx.script.then([&](TS_VyhlSoub1Model& m) { m.Vybrat(again); });
    // The entry count stays at 9 and the first entry keeps the text exactly as chosen, blanks and
    // case included, with the new time 2000.
    Sp_vyhso::VyberAdresar(false, "C:", "t", 0, false, "*.*");
    std::unique_ptr<TZdrojeMN, void (*)(TElement*)> list(nullptr, destroyElement);
    auto entries = fx.remembered(list);
    ASSERT_EQ(entries.size(), 9u);
    EXPECT_EQ(entries[0]->ZDROJ_ADR, again);
    EXPECT_EQ(entries[0]->LHC_KOD, 100);
    EXPECT_EQ(entries[0]->MDateTime, 2000.0);

    // The tenth replaces the one chosen longest ago (d1 now).
    clock.setNow(3000.0);
    // d0 was refreshed to 2000, so d1 at time 1001 is now the oldest and is the one replaced.
    fx.choose(folders[9]);
    entries = fx.remembered(list);
    ASSERT_EQ(entries.size(), 9u);
    std::map<std::string, int> codes;
    for (TZdroje* z : entries) codes[z->ZDROJ_ADR] = z->LHC_KOD;
    EXPECT_EQ(codes.count(folders[1]), 0u);
    EXPECT_EQ(codes[folders[9]], 109);
    EXPECT_EQ(codes[again], 100);
    // On this last call the window was given the nine remembered sources.
    EXPECT_EQ(fx.script.sourcesSeen.back(), 9);
}

TEST(Picker, FolderWithoutLhcCountsAndLeavesTheListFile)
{
    PickerFixture fx;
    test::ManualClock clock(500.0);
    const std::string data = fx.text(fx.dataFolder("data", 7));
    // One data folder is chosen so the list file has content to compare.
    fx.choose(data);
    const std::string before = fx.nbx();
    ASSERT_FALSE(before.empty());
    const std::string plain = fx.text(fx.dir.makeDir("plain"));
    // The plain folder is answered, but it has no LHC.DB, so the file stays as it was.
    EXPECT_EQ(fx.choose(plain), plain);
    EXPECT_EQ(fx.nbx(), before);
    // A removed row is saved with the next successful choice.
    fx.script.then([&](TS_VyhlSoub1Model& m) {
        m.UberRadek(0);
        m.Opustit();
    });
    // The window was left, so the removed row is not saved.
    EXPECT_EQ(Sp_vyhso::VyberAdresar(false, plain, "t", 0, false, "*.*"), "NicSeNevybralo");
    EXPECT_EQ(fx.nbx(), before);
    const std::string other = fx.text(fx.dataFolder("other", 8));
    fx.script.then([&](TS_VyhlSoub1Model& m) {
        m.UberRadek(0);
        m.Vybrat(other);
    });
    // The first row is removed in the window, and choosing "other" then saves the list, so only
    // "other" remains.
    Sp_vyhso::VyberAdresar(false, plain, "t", 0, false, "*.*");
    std::unique_ptr<TZdrojeMN, void (*)(TElement*)> list(nullptr, destroyElement);
    auto entries = fx.remembered(list);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]->ZDROJ_ADR, other);
    EXPECT_EQ(entries[0]->LHC_KOD, 8);
    EXPECT_EQ(entries[0]->LHC_NAZ, "Les 8");
    // The clock stays at 500 for the whole test, so the stored time is 500 and its negative is
    // -500.
    EXPECT_EQ(entries[0]->GetSDateTime(), formatDateTime(500.0));
    EXPECT_EQ(entries[0]->GetDateTimeJakoMinusFloat(), -500.0);
}

TEST(Picker, DamagedListReadsEmptyAndIsKept)
{
    PickerFixture fx;
    // Invalid content in the list file.
    fx.dir.writeFile("prog/ZdrojeAdr.Nbx", "garbage that is no model file");
    test::RecorderNotifier rec;
    std::unique_ptr<TZdrojeMN, void (*)(TElement*)> list(nullptr, destroyElement);
    // Reading it yields an empty list without rewriting the file.
    EXPECT_TRUE(fx.remembered(list).empty());
    EXPECT_EQ(fx.nbx(), "garbage that is no model file");
}

TEST(Picker, NewDataFolderFromTheTemplates)
{
    PickerFixture fx;
    test::RecorderNotifier rec;
    // makeProgramFiles puts the PRAZDDATA templates in the program folder.
    tools::makeProgramFiles(fx.program);
    ASSERT_TRUE(fs::exists(fx.program / "PRAZDDATA" / "ZDROJ" / "LHC.DB"));
    ASSERT_TRUE(fs::exists(fx.program / "PRAZDDATA" / "RUR" / "RUR.INI"));
    const fs::path lhp = fx.dir.makeDir("LHP");

    // A fresh folder made by the window's button: the templates and a RUR folder from the chosen template.
    const std::string rurTemplate = fx.text(fx.program / "PRAZDDATA" / "RUR");
    fx.script.then([&](TS_VyhlSoub1Model& m) {
        // The name "  zdroj2 " is trimmed, so the new folder is LHP/zdroj2.
        ASSERT_TRUE(m.NovyAdresar(fx.text(lhp), "  zdroj2 "));
        EXPECT_EQ(m.Adresar, fx.text(lhp) + "/zdroj2");
        m.Vybrat(m.EditLine);
    });
    // This second action answers the follow-up window (Rezim 1) that asks for a RUR template.
    fx.script.then([&](TS_VyhlSoub1Model& m) {
        EXPECT_EQ(m.Pozadavek().Titulek, "U nově založeného zdroje chybí adresář RUR. Vyhledej RUR"_cz);
        EXPECT_EQ(m.Pozadavek().Rezim, 1);
        m.ZmenAdresar(rurTemplate);
        m.Vybrat(rurTemplate);
    });
    EXPECT_EQ(Sp_vyhso::VyberAdresar(true, fx.text(lhp), "t", 0, true, "*.*"), fx.text(lhp) + "/zdroj2");
    // The RUR request starts at the program's template RUR folder.
    EXPECT_EQ(fx.script.requests[1].Start, fx.text(fx.program) + "\\PRAZDDATA\\RUR");
    EXPECT_TRUE(fs::exists(lhp / "zdroj2" / "ODDELENI.DB"));
    EXPECT_TRUE(fs::exists(lhp / "RUR" / "RUR.INI"));
    // The new source is remembered with its unit from the template's LHC.DB.
    std::unique_ptr<TZdrojeMN, void (*)(TElement*)> list(nullptr, destroyElement);
    ASSERT_EQ(fx.remembered(list).size(), 1u);

    // A folder that holds data already, and the answer "Ne": nothing is copied.
    const fs::path old = fx.dir.makeDir("LHP2/old");
    fx.dir.writeFile("LHP2/old/oddeleni.db", "mine");
    // The scripted form answer is the "Ne" answer to the overwrite question.
    rec.scriptFormAnswer(QuestionAnswer{false, false});
    // The call asks about overwriting because old already holds a .DB file.
    Sp_vyhso::ZalozNovyZdroj(fx.text(old));
    ASSERT_EQ(rec.forms().size(), 1u);
    EXPECT_EQ(rec.forms()[0].Caption, "Dotaz na přepsání zdroje"_cz);
    EXPECT_EQ(rec.forms()[0].Label1, std::string("Adresář "_cz) + fx.text(old) + std::string(" už obsahuje .DB soubory."_cz));
    EXPECT_EQ(rec.forms()[0].Label2, "Mám je přepsat ?"_cz);
    EXPECT_EQ(test::TempDir::readFile(old / "oddeleni.db"), "mine");
    EXPECT_EQ(std::distance(fs::directory_iterator(old), fs::directory_iterator()), 1);
    EXPECT_FALSE(fs::exists(fx.dir.path() / "LHP2" / "RUR"));

    // No RUR beside it and the template choice cancelled: no RUR, the data templates still copied.
    const fs::path fresh = fx.dir.makeDir("LHP3/new");
    // No picker action is queued, so the template choice is left and no RUR folder is made.
    Sp_vyhso::ZalozNovyZdroj(fx.text(fresh));
    EXPECT_FALSE(fs::exists(fx.dir.path() / "LHP3" / "RUR"));
    EXPECT_TRUE(fs::exists(fresh / "ODDELENI.DB"));
}

TEST(Picker, RememberedSourcesRoundTrip)
{
    PickerFixture fx;
    {
        // The list is saved in this block and destroyed when the block ends, so the reading below
        // comes only from the file.
        std::unique_ptr<TZdrojeMN, void (*)(TElement*)> list(new TZdrojeMN(), destroyElement);
        auto* z = new TZdroje();
        z->SetName("Zdroje 1");
        z->LHC_KOD = 42;
        z->LHC_NAZ = "Bílý les"_cz;
        z->ZDROJ_ADR = "D:\\LHP\\zdroj";
        z->MDateTime = 45000.5;
        list->NextElement(z);
        // It is saved to the same file that NactiZdroje reads.
        list->UlozDoBloku(souborZdroju(), 0);
    }
    std::unique_ptr<TZdrojeMN, void (*)(TElement*)> list(nullptr, destroyElement);
    auto entries = fx.remembered(list);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]->LHC_KOD, 42);
    EXPECT_EQ(entries[0]->LHC_NAZ, "Bílý les"_cz);
    EXPECT_EQ(entries[0]->ZDROJ_ADR, "D:\\LHP\\zdroj");
    EXPECT_EQ(entries[0]->MDateTime, 45000.5);
}
