/*
 * Exercises how sets are loaded from and saved to model files on disk. It covers the newer-twin
 * rule on load, refusal of missing, damaged or foreign files, unwrapping a wrapper root, backup
 * rotation on save, and the lock file that says who may write a shared set. The Files fixture
 * gives each test a temporary directory, a pump for deferred calls, and a notifier that records
 * messages and scripted question forms. Files are written either through bytesOf, which serialises
 * an element silently, or through UlozDoBloku, and read back with NactiZBloku. The helper klic
 * reduces each loaded result to its first element's name.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "codelists/mat1.h"
#include "forest_base/LesniMnozina.h"
#include "forest_testsupport/test_elements.h"
#include "framework/E_Class.h"
#include "framework/ModelFile.h"
#include "framework/reflect_builder.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "testsupport/deque_pump.h"
#include "testsupport/recorder_notifier.h"
#include "testsupport/temp_dir.h"

using namespace lhp;
using namespace lhp::literals;
using lhp::test::DequePump;
using lhp::test::RecorderNotifier;
using lhp::test::TempDir;
using lhp::test::TTestMnozina;
using lhp::test::TTestPrvek;
namespace fs = std::filesystem;

namespace {

// An element whose getter fails while the writer reads it.
class TVadnyPrvek : public TTestPrvek {
    NBX_CLASS(TVadnyPrvek, TTestPrvek, "ForestTest")
public:
    // Set just before saving, so the Vadna getter throws while the writer reads properties and the
    // save fails partway.
    bool selhat = false;
    std::string GetVadna() const
    {
        if (selhat) throw EConvertError("getter");
        return "ok";
    }
    void SetVadna(const std::string&) {}
};

struct Files : ::testing::Test {
    void SetUp() override
    {
        test::registerForestTestClasses();
        // The static flag keeps TVadnyPrvek from being registered again by later tests in the same
        // process.
        static bool registered = false;
        if (!registered) E_Class::RegisterElementClass(&TVadnyPrvek::staticClassInfo());
        registered = true;
    }
    // Turns a path under the temporary directory into the framework's path form, which also
    // appears in the messages.
    std::string jmeno(const std::string& relative) const { return paths::fromNative(dir.path() / relative); }
    // Sorted relative paths of everything under the directory, so two snapshots compare equal only
    // if no file was added, removed or renamed.
    std::vector<std::string> listing() const
    {
        std::vector<std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(dir.path()))
            out.push_back(e.path().lexically_relative(dir.path()).string());
        std::sort(out.begin(), out.end());
        return out;
    }
    std::string bytesOf(TElement* e)
    {
        modelfile::SilentEvents silent;
        return modelfile::writeModel(silent, e, "x");
    }
    TempDir dir;
    DequePump pump;
    RecorderNotifier rec;
};

// Makes a POR set with one element for key, which klic later reports as POR key.
std::unique_ptr<TTestMnozina> sada(const std::string& key)
{
    std::unique_ptr<TTestMnozina> set(new TTestMnozina("POR"));
    set->NovyPrvek(key);
    return set;
}

// Gives ? when the loaded root is not a TTestMnozina or has no elements, so a failed load shows up
// as a mismatch rather than a crash.
std::string klic(TElement* loaded)
{
    auto* set = as<TTestMnozina>(loaded);
    return set && set->PocetPrvku() > 0 ? set->Prvky()[0]->GetName() : "?";
}

TEST_F(Files, NewerTwinIsLoadedAndAnOlderOrEqualOneDeleted)
{
    struct Case {
        int twinAgeSeconds;  // relative to the model file
        bool twinLoaded;
    };
    // Twin offsets of +10, -10 and 0 seconds. Only the strictly newer twin is loaded and kept; an
    // older or equally old twin is deleted and the model is loaded instead.
    for (const Case& c : {Case{+10, true}, Case{-10, false}, Case{0, false}}) {
        const auto model = dir.writeFile("a/ciselnik.nbx", bytesOf(sada("model").get()));
        const auto twin = dir.writeFile("a/ciselniknn.nbx", bytesOf(sada("twin").get()));
        const auto t = fs::last_write_time(model);
        fs::last_write_time(twin, t + std::chrono::seconds(c.twinAgeSeconds));
        std::unique_ptr<TElement> loaded(ELesObec::NactiZBloku(jmeno("a/ciselnik.nbx"), true));
        EXPECT_EQ(klic(loaded.get()), c.twinLoaded ? "POR twin" : "POR model");
        EXPECT_EQ(fs::exists(twin), c.twinLoaded);
        EXPECT_TRUE(fs::exists(model));
        // Removing the directory lets the next case start with neither file present.
        fs::remove_all(dir.path() / "a");
    }
    EXPECT_TRUE(rec.messages().empty());
}

TEST_F(Files, MissingGarbageAndForeignRoots)
{
    // With the second argument false, a missing file gives nullptr silently; with it true, the
    // same call records one message.
    EXPECT_EQ(ELesObec::NactiZBloku(jmeno("none.nbx"), false), nullptr);
    EXPECT_TRUE(rec.messages().empty());
    EXPECT_EQ(ELesObec::NactiZBloku(jmeno("none.nbx"), true), nullptr);
    dir.writeFile("bad.nbx", "NBX0 garbage");
    EXPECT_EQ(ELesObec::NactiZBloku(jmeno("bad.nbx"), true), nullptr);
    const std::string good = bytesOf(sada("1").get());
    // Half of a valid file is refused with the same message as garbage.
    dir.writeFile("cut.nbx", good.substr(0, good.size() / 2));
    EXPECT_EQ(ELesObec::NactiZBloku(jmeno("cut.nbx"), true), nullptr);
    // A well-formed file whose root has another class is refused with a message of its own.
    std::unique_ptr<TBooleanElement> foreign(new TBooleanElement());
    dir.writeFile("foreign.nbx", bytesOf(foreign.get()));
    EXPECT_EQ(ELesObec::NactiZBloku(jmeno("foreign.nbx"), true), nullptr);
    // The messages come in call order, one for each reported failure.
    EXPECT_EQ(rec.messages(), (std::vector<std::string>{
                                  "Soubor \"" + jmeno("none.nbx") + "\" neexistuje.",
                                  "Soubor \"" + jmeno("bad.nbx") + std::string("\" nejde načíst jako Nbx."_cz),
                                  "Soubor \"" + jmeno("cut.nbx") + std::string("\" nejde načíst jako Nbx."_cz),
                                  "Soubor \"" + jmeno("foreign.nbx") + "\" neobsahuje TOwnerEntity.",
                              }));
}

TEST_F(Files, WrapperRootGivesItsFirstElementAndGoes)
{
    std::unique_ptr<TOwnerEntity> wrapper(new TOwnerEntity());
    wrapper->SetName("BaUKL");
    // The wrapper takes the set as its child, so the unique_ptr lets go of it.
    wrapper->NextElement(sada("in").release());
    dir.writeFile("w.nbx", bytesOf(wrapper.get()));
    std::unique_ptr<TOwnerEntity> empty(new TOwnerEntity());
    empty->SetName("BaUKL");
    dir.writeFile("e.nbx", bytesOf(empty.get()));
    // Counted after writing, so only the objects made by loading are measured against it.
    const std::size_t before = liveObjectCount();
    {
        std::unique_ptr<TElement> loaded(ELesObec::NactiZBloku(jmeno("w.nbx"), true));
        EXPECT_EQ(klic(loaded.get()), "POR in");
        // The set comes back with no owner, detached from the wrapper.
        EXPECT_EQ(loaded->OwnersCount(), 0);
        EXPECT_EQ(liveObjectCount(), before + 2);  // the set and its element; the wrapper is gone
    }
    // An empty wrapper has nothing to hand out, so the load gives nullptr with one message and
    // leaves no object behind.
    EXPECT_EQ(ELesObec::NactiZBloku(jmeno("e.nbx"), true), nullptr);
    EXPECT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(liveObjectCount(), before);
}

TEST_F(Files, SavesRotateBackupsAndAFailedSaveChangesNothing)
{
    const std::string file = jmeno("b.c/data/ciselnik.nbx");
    // Three saves keeping 2 backups. Each save shifts the previous file to ciselnik1 and that one
    // to ciselnik2, and the first save creates the missing directories.
    for (const char* key : {"1", "2", "3"}) sada(key)->UlozDoBloku(file, 2);
    EXPECT_TRUE(rec.messages().empty());
    struct Gen {
        const char* name;
        const char* key;
    };
    // After saving keys 1, 2 and 3, the current file holds 3, the first backup 2 and the second
    // backup 1.
    for (const Gen& g : {Gen{"ciselnik.nbx", "POR 3"}, Gen{"ciselnik1.nbx", "POR 2"}, Gen{"ciselnik2.nbx", "POR 1"}}) {
        std::unique_ptr<TElement> loaded(ELesObec::NactiZBloku(jmeno(std::string("b.c/data/") + g.name), true));
        EXPECT_EQ(klic(loaded.get()), g.key) << g.name;
    }

    // A name without an extension, in a directory whose name contains a dot: the backup number is
    // appended to the file name, giving bezpripony1.
    const std::string plain = jmeno("b.c/bezpripony");
    sada("x")->UlozDoBloku(plain, 1);
    sada("y")->UlozDoBloku(plain, 1);
    EXPECT_TRUE(fs::exists(dir.path() / "b.c" / "bezpripony1"));
    // Loading the plain name gives the latest save, y.
    std::unique_ptr<TElement> twinTest(ELesObec::NactiZBloku(plain, true));
    EXPECT_EQ(klic(twinTest.get()), "POR y");

    // Snapshot of the model bytes and the directory listing, to show that the failing save touches
    // neither.
    const std::string modelBytes = TempDir::readFile(dir.path() / "b.c/data/ciselnik.nbx");
    const auto before = listing();
    std::unique_ptr<TTestMnozina> set(sada("4"));
    auto* bad = new TVadnyPrvek();
    bad->selhat = true;
    set->NextElement(bad);
    set->UlozDoBloku(file, 2);
    EXPECT_EQ(TempDir::readFile(dir.path() / "b.c/data/ciselnik.nbx"), modelBytes);
    EXPECT_EQ(listing(), before);
    ASSERT_FALSE(rec.messages().empty());
    // The message ends with the number of the step where saving stopped, here 5.
    EXPECT_EQ(rec.messages().back(), std::string("Chyba při ukládání do bloku \""_cz) + file + std::string("\"  č.5"_cz));
    // The failure leaves at least three deferred calls queued, which the pump runs here.
    EXPECT_GE(pump.processPendingCalls(), 3);

    // A plain file named soubor blocks creating soubor/pod, so this save stops at step 1 instead.
    dir.writeFile("soubor", "x");
    rec.clear();
    sada("5")->UlozDoBloku(jmeno("soubor/pod/c.nbx"), 2);
    EXPECT_EQ(rec.messages(), std::vector<std::string>{std::string("Chyba při ukládání do bloku \""_cz) +
                                                       jmeno("soubor/pod/c.nbx") + std::string("\"  č.1"_cz)});
}

TEST_F(Files, SharingLock)
{
    const std::string model = jmeno("l.d/sada.nbx");
    // The lock file sits beside the model, with the same stem and the UZI extension. Its Sdileni
    // section names the current writer under Prave_uziva.
    const std::string lock = jmeno("l.d/sada.UZI");
    dir.makeDir("l.d");
    const std::string me = mat1::ComputerName();
    auto holder = [&] { return mat1::ReadIniString(lock, "Sdileni", "Prave_uziva", "?"); };
    std::unique_ptr<TTestMnozina> set(new TTestMnozina("S"));
    set->AdresaNbxu = model;
    set->KontrolovatSdileni = true;

    set->SetPouzeCteni(false);  // no lock file: nobody holds it
    EXPECT_EQ(holder(), me);
    EXPECT_FALSE(set->PouzeCteni());
    set->SetPouzeCteni(false);  // held by this computer: asks nothing
    // Going read-only releases the lock by writing nikdo.
    set->SetPouzeCteni(true);
    EXPECT_EQ(holder(), "nikdo");
    EXPECT_TRUE(set->PouzeCteni());

    // Another computer now holds the lock.
    mat1::WriteIniString(lock, "Sdileni", "Prave_uziva", "JINY-PC");
    const std::string lockBytes = TempDir::readFile(dir.path() / "l.d/sada.UZI");
    // The scripted answer refuses, so the set stays read-only and the lock file keeps its bytes.
    rec.scriptFormAnswer(QuestionAnswer{false, false});
    set->SetPouzeCteni(false);
    EXPECT_TRUE(set->PouzeCteni());
    EXPECT_EQ(TempDir::readFile(dir.path() / "l.d/sada.UZI"), lockBytes);
    ASSERT_EQ(rec.forms().size(), 1u);
    // The question names the file and the holder, with focus off the yes button and neither
    // all-button shown.
    const QuestionForm form = rec.forms()[0];
    EXPECT_EQ(form.Caption, "");
    EXPECT_EQ(form.Label1, "Soubor \"" + model + "\"");
    EXPECT_EQ(form.Label2, std::string("je uživatelem \"JINY-PC\" již otevřen pro zápis."_cz));
    EXPECT_EQ(form.Label3,
              std::string("Pokud jej přepišete, nemusí se zapsat některé změny. Chcete přesto zapsat?"_cz));
    EXPECT_FALSE(form.FocusAno);
    EXPECT_FALSE(form.ShowAnoVsem);
    EXPECT_FALSE(form.ShowNeVsem);
    EXPECT_EQ(form.Left, 10);
    EXPECT_EQ(form.Width, 620);

    set->SetPouzeCteni(true);  // another computer's lock is left alone
    set->UvolniSdileni();
    EXPECT_EQ(TempDir::readFile(dir.path() / "l.d/sada.UZI"), lockBytes);

    // Accepting the question takes the lock for this computer, and releasing it writes nikdo back.
    rec.scriptFormAnswer(QuestionAnswer{true, false});
    set->SetPouzeCteni(false);
    EXPECT_FALSE(set->PouzeCteni());
    EXPECT_EQ(holder(), me);
    set->UvolniSdileni();
    EXPECT_EQ(holder(), "nikdo");
    EXPECT_TRUE(rec.messages().empty());

    // A lock file of arbitrary bytes does not stop the set from getting write access.
    dir.writeFile("l.d/smeti.UZI", std::string("\0\1[[\xff", 5));
    std::unique_ptr<TTestMnozina> garbage(new TTestMnozina("S"));
    garbage->AdresaNbxu = jmeno("l.d/smeti.nbx");
    garbage->KontrolovatSdileni = true;
    garbage->SetPouzeCteni(false);
    EXPECT_FALSE(garbage->PouzeCteni());

    // A set with no file address gets write access without creating any file.
    const auto files = listing();
    std::unique_ptr<TTestMnozina> nowhere(new TTestMnozina("S"));
    nowhere->KontrolovatSdileni = true;
    nowhere->SetPouzeCteni(false);
    EXPECT_FALSE(nowhere->PouzeCteni());
    EXPECT_EQ(listing(), files);

    std::unique_ptr<TTestMnozina> missing(new TTestMnozina("S"));
    missing->AdresaNbxu = jmeno("neni/sada.nbx");
    missing->KontrolovatSdileni = true;
    // The lock's directory does not exist, so the call records three lines: the method with an
    // error number, the address, and the history.
    missing->SetPouzeCteni(false);
    EXPECT_EQ(rec.messages(), (std::vector<std::string>{" chyba v TLesniMnozina.SetPouzeCteni chy=18",
                                                        "AO=" + jmeno("neni/sada.nbx"), "historie=h"}));
}

// Publishes Vadna, so the writer reads it through the getter that can throw.
NBX_PROPERTIES(TVadnyPrvek, p) { p.prop("Vadna", &TVadnyPrvek::GetVadna, &TVadnyPrvek::SetVadna); }

} // namespace
