/*
 * Tests the query-column element and its list. It covers how the setters normalise the export flag
 * and the type-kind name, creation by class name, naming of new list entries, a round trip through
 * model files, and that a truncated file throws without leaking. The fixture registers the forest
 * classes before each test and gives each test its own temp directory. It also records
 * notifications, so tests can assert that none were raised. Loaded and created elements are held
 * by Ptr, which releases them with destroy.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "forest/KolonkaDotazu.h"
#include "forest/LesniPrvky.h"
#include "framework/E_Class.h"
#include "framework/ModelFileTools.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "testsupport/recorder_notifier.h"
#include "testsupport/temp_dir.h"

using namespace lhp;
using lhp::test::RecorderNotifier;
using lhp::test::TempDir;

namespace {

// Releases framework elements through destroy. The last test relies on this to bring
// liveObjectCount back to its baseline.
struct QueryColumnsDeleter {
    void operator()(TElement* e) const { destroy(e); }
};
template <class T> using Ptr = std::unique_ptr<T, QueryColumnsDeleter>;

struct QueryColumns : ::testing::Test {
    // Registration has to come before any creation by name or any load.
    void SetUp() override { registerForestClasses(); }
    // Builds a path inside the temp directory and converts it with paths::fromNative for the save
    // and load factories.
    std::string file(const std::string& name) const { return paths::fromNative(dir.path() / name); }
    void save(TElement* root, const std::string& name)
    {
        // The saver takes the root through SetInput; Execute writes the file.
        std::unique_ptr<TSave> saver(TSave::CreateForFile(file(name)));
        saver->SetInput(root);
        saver->Execute();
    }
    Ptr<TElement> load(const std::string& name)
    {
        std::unique_ptr<TLoad> loader(TLoad::CreateForFile(file(name)));
        loader->Execute();
        // The loaded tree is handed to a Ptr, so the test owns it and frees it with destroy.
        return Ptr<TElement>(loader->GetOutput());
    }
    TempDir dir;
    // Tests end by asserting that rec saw no messages.
    RecorderNotifier rec;
};

TEST_F(QueryColumns, ExportFlagIsNormalisedAndTypeKindTakesOnlyExactNames)
{
    struct Case {
        const char* written;
        const char* read;
    };
    // These cases expect leading and trailing spaces to be skipped and case to be ignored. " ano "
    // and "Ale" read as ANO; "Ne", "x" and even "" read as NE.
    for (const Case& c : {Case{" ano ", "ANO"}, Case{"Ne", "NE"}, Case{"x", "NE"}, Case{"", "NE"},
                          Case{"Ale", "ANO"}}) {
        TKolonkaDotazu k;
        k.SetPropertyValue("Exportovat", c.written);
        EXPECT_EQ(k.GetPropertyValue("Exportovat"), c.read) << '"' << c.written << '"';
    }
    TKolonkaDotazu k;
    // A flag that was never set reads as empty. That differs from the NE produced by writing "".
    EXPECT_EQ(k.GetPropertyValue("Exportovat"), "");
    EXPECT_EQ(k.GetPropertyValue("TypeKind_nazev"), "Unknown");
    k.SetPropertyValue("TypeKind_nazev", "Float");
    EXPECT_EQ(k.GetPropertyValue("TypeKind_nazev"), "Float");
    // The numeric kind is checked as 4 after "Float" and as 17 after "DynArray".
    EXPECT_EQ(k.TypeKind(), 4);
    // These near misses differ in case, prefix, suffix, emptiness or a trailing space. Each one is
    // ignored, leaving the previous "Float".
    for (const char* other : {"float", "tkFloat", "Float64", "", "DynArray "}) {
        k.SetPropertyValue("TypeKind_nazev", other);
        EXPECT_EQ(k.GetPropertyValue("TypeKind_nazev"), "Float") << other;
    }
    k.SetPropertyValue("TypeKind_nazev", "DynArray");
    EXPECT_EQ(k.TypeKind(), 17);
    EXPECT_TRUE(rec.messages().empty());
}

TEST_F(QueryColumns, ListMakesPrefixedCurrentColumnsAndBothCreateByName)
{
    // Both the exact and the lower-case class name must resolve.
    for (const char* name : {"TKolonkaDotazu", "tkolonkadotazumn"}) {
        const ClassInfo* cls = E_Class::GetElementClass(name);
        ASSERT_NE(cls, nullptr) << name;
        Ptr<TElement> made(as<TElement>(cls->create()));
        EXPECT_TRUE(made->Is<TObecnyLesniPrvek>()) << name;
    }
    Ptr<TKolonkaDotazuMN> list(new TKolonkaDotazuMN());
    // NovyPrvek adds one column, makes it current and names it "KOL_DOT " followed by its
    // argument.
    list->NovyPrvek("ODD");
    ASSERT_EQ(list->PocetPrvku(), 1);
    auto* column = as<TKolonkaDotazu>(list->AktualniPrvek());
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->GetName(), "KOL_DOT ODD");
}

TEST_F(QueryColumns, ListRoundTripsThroughModelFilesAndLoadsThroughTheSetters)
{
    Ptr<TKolonkaDotazuMN> list(new TKolonkaDotazuMN());
    list->Nazev = "Export porostu";
    list->OdkudPochazi = "ruzne";
    list->NovyPrvek("ODD");
    auto* odd = as<TKolonkaDotazu>(list->AktualniPrvek());
    odd->Kolonka = "ODD";
    odd->Objekt = "TOddeleni";
    odd->Podminka = "ODD > 3";
    // Values go through the setters, so the stored forms are ANO and Integer.
    odd->SetExportovat("ano");
    odd->SetTypeKind_nazev("Integer");
    odd->DelkaFtString = 6;
    list->NovyPrvek("LT");
    auto* lt = as<TKolonkaDotazu>(list->AktualniPrvek());
    lt->Kolonka = "LT";
    lt->SetTypeKind_nazev("String");
    lt->DelkaFtString = 5;
    save(list.get(), "kolonky.nbx");

    Ptr<TElement> back = load("kolonky.nbx");
    auto* read = as<TKolonkaDotazuMN>(back.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Nazev, "Export porostu");
    EXPECT_EQ(read->OdkudPochazi, "ruzne");
    ASSERT_EQ(read->PocetPrvku(), 2);
    auto* a = as<TKolonkaDotazu>(read->Prvky()[0]);
    auto* b = as<TKolonkaDotazu>(read->Prvky()[1]);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->GetName(), "KOL_DOT ODD");
    EXPECT_EQ(a->Objekt, "TOddeleni");
    EXPECT_EQ(a->Podminka, "ODD > 3");
    EXPECT_EQ(a->GetExportovat(), "ANO");
    EXPECT_EQ(a->GetTypeKind_nazev(), "Integer");
    EXPECT_EQ(a->DelkaFtString, 6);
    EXPECT_EQ(b->Kolonka, "LT");
    // An export flag that was never set survives the round trip as empty, not NE.
    EXPECT_EQ(b->GetExportovat(), "");
    EXPECT_EQ(b->GetTypeKind_nazev(), "String");
    EXPECT_EQ(b->DelkaFtString, 5);

    // Values written by something else: the setters decide what a load keeps.
    std::string bytes = TempDir::readFile(dir.path() / "kolonky.nbx");
    // Requires the text to occur exactly once, so each edit hits a single field. A failed ASSERT
    // inside the lambda leaves only the lambda, but it still marks the test failed.
    const auto replaceOnce = [&bytes](const std::string& from, const std::string& to) {
        const auto at = bytes.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        ASSERT_EQ(bytes.find(from, at + 1), std::string::npos) << from;
        bytes.replace(at, from.size(), to);
    };
    // The lower-case "ano" is normalised back to ANO on load. "Float64" is rejected, so the fresh
    // column keeps its default, Unknown.
    replaceOnce("ANO", "ano");
    replaceOnce("Integer", "Float64");
    dir.writeFile("cizi.nbx", bytes);
    Ptr<TElement> foreign = load("cizi.nbx");
    auto* first = as<TKolonkaDotazu>(as<TKolonkaDotazuMN>(foreign.get())->Prvky()[0]);
    EXPECT_EQ(first->GetExportovat(), "ANO");
    EXPECT_EQ(first->GetTypeKind_nazev(), "Unknown");
    EXPECT_TRUE(rec.messages().empty());
}

TEST_F(QueryColumns, DamagedFileIsAnErrorAndLeavesNothingBehind)
{
    Ptr<TKolonkaDotazuMN> list(new TKolonkaDotazuMN());
    list->NovyPrvek("ODD");
    save(list.get(), "kolonky.nbx");
    const std::string bytes = TempDir::readFile(dir.path() / "kolonky.nbx");
    // Dropping the last 7 bytes cuts the file short.
    dir.writeFile("cut.nbx", bytes.substr(0, bytes.size() - 7));
    // The baseline is taken before the load, so anything the failed load leaves alive shows as a
    // difference.
    const std::size_t live = liveObjectCount();
    std::unique_ptr<TLoad> loader(TLoad::CreateForFile(file("cut.nbx")));
    // The load must throw EFrameworkError and leave its output null.
    EXPECT_THROW(loader->Execute(), EFrameworkError);
    EXPECT_EQ(loader->GetOutput(), nullptr);
    // Only after the loader is gone must the count be back at the baseline.
    loader.reset();
    EXPECT_EQ(liveObjectCount(), live);
}

} // namespace
