// Interpret scripts: the entry tree, the interpret found for an element, the commands' error codes, the passes and
// a script kept in a model file.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "framework/E_Class.h"
#include "framework/InterpretScripts.h"
#include "framework/ModelFile.h"
#include "interpret_fixtures.h"
#include "model_file_support.h"

namespace lhp::test {
namespace {

// A unique_ptr whose deleter calls destroy instead of delete; the capture-free lambda converts to
// the plain function pointer the type needs.
template <class T> using Owned = std::unique_ptr<T, void (*)(T*)>;
template <class T> Owned<T> owned(T* e)
{
    return Owned<T>(e, [](T* x) { destroy(x); });
}

// The entries below an entry, siblings sorted: the shape of the tree whatever the order of addition.
std::string shape(TISInstance* entry)
{
    // Class entries are labelled with their class name, and instance entries with "=" plus the
    // element's name, or "?" when there is none.
    std::string label;
    if (auto* cls = as<TISClass>(entry))
        label = cls->GetElementClassName();
    else
        label = "=" + (entry->GetEntryElement() ? entry->GetEntryElement()->GetName() : std::string("?"));
    std::vector<std::string> below;
    // The script itself also matches TISClass, so it is excluded here and reaches its entries
    // through its own branch below.
    if (auto* cls = as<TISClass>(entry); cls && !as<TInterpretScript>(entry)) {
        TISInstances* entries = cls->GetEntries();
        for (int32_t i = 0; i < entries->Count(); ++i) below.push_back(shape(as<TISInstance>(entries->GetElement(i))));
    } else if (auto* script = as<TInterpretScript>(entry)) {
        TISInstances* entries = script->GetEntries();
        for (int32_t i = 0; i < entries->Count(); ++i) below.push_back(shape(as<TISInstance>(entries->GetElement(i))));
    }
    // Sorting siblings makes the string independent of insertion order; "TIsB[...]" sorts before
    // "TIsD[...]".
    std::sort(below.begin(), below.end());
    if (below.empty()) return label;
    std::string out = label + "[";
    // A comma goes only between items, never before the first.
    for (std::size_t i = 0; i < below.size(); ++i) out += (i ? "," : "") + below[i];
    return out + "]";
}

struct interpret_script : ::testing::Test {
    // Registration must come first, or the class names used by the commands would not resolve.
    void SetUp() override { registerInterpretTestClasses(); }
};

TEST_F(interpret_script, EntriesAddedInAnyOrderGiveOneTree)
{
    // c1 and d1 are appended to this entity and go with it when it is destroyed.
    auto elements = owned(named<TOwnerEntity>("prvky"));
    TIsC* c1 = named<TIsC>("c1", elements.get());
    TIsD* d1 = named<TIsD>("d1", elements.get());
    // Five commands: classes A, B, C, D (C below B below A, D below A) and instance entries of c1 and d1.
    std::vector<int> order{0, 1, 2, 3, 4, 5};
    // The root class entry TElement holds A; B and D sit under A, C under B, and each instance
    // entry under its own class.
    const std::string expected = "TElement[TIsA[TIsB[TIsC[=c1]],TIsD[=d1]]]";
    int permutations = 0;
    // next_permutation starts from the sorted order and stops after the last one, so the loop
    // visits all 6! = 720 orders, including the first.
    do {
        // A new script for each order, so no entry carries over from one order to the next.
        auto script = owned(new TInterpretScript());
        for (int step : order) {
            switch (step) {
            case 0: script->SetNewClassName("TIsA"); break;
            case 1: script->SetNewClassName("TIsB"); break;
            case 2: script->SetNewClassName("TIsC"); break;
            case 3: script->SetNewClassName("TIsD"); break;
            case 4: script->SetNewElement(c1); break;
            case 5: script->SetNewElement(d1); break;
            }
            // Each command must succeed whichever ancestor or descendant entries already exist.
            ASSERT_EQ(script->Error, 0);
        }
        // On failure the message prints the order that broke the tree.
        ASSERT_EQ(shape(script.get()), expected) << "order " << order[0] << order[1] << order[2] << order[3]
                                                 << order[4] << order[5];
        ++permutations;
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_EQ(permutations, 720);
}

TEST_F(interpret_script, FindInterpretTakesTheMostSpecificEntry)
{
    auto elements = owned(named<TOwnerEntity>("prvky"));
    TIsB* b1 = named<TIsB>("b1", elements.get());
    TIsC* c1 = named<TIsC>("c1", elements.get());
    TIsC* c2 = named<TIsC>("c2", elements.get());
    TIsC* c3 = named<TIsC>("c3", elements.get());
    TIsD* d1 = named<TIsD>("d1", elements.get());
    TIsA* a1 = named<TIsA>("a1", elements.get());
    TOwnerEntity* other = named<TOwnerEntity>("jiny", elements.get());

    auto script = owned(new TInterpretScript());
    TLogInterpret* root = logInterpret("koren");
    TLogInterpret* forA = logInterpret("A");
    TLogInterpret* forC = logInterpret("C");
    TLogInterpret* forC1 = logInterpret("c1");
    // The script's own interpret answers for elements whose class has no entry anywhere up its
    // ancestry.
    script->SetInterpret(root);
    script->SetNewClassName("TIsA");
    // SetActualInterpret attaches to the entry most recently created, here the TIsA class entry.
    script->SetActualInterpret(forA);
    script->SetNewClassName("TIsB");  // no interpret of its own
    script->SetNewClassName("TIsC");
    script->SetActualInterpret(forC);
    script->SetNewElement(c1);
    script->SetActualInterpret(forC1);
    script->SetNewElement(c2);  // an instance entry without interpret
    ASSERT_EQ(script->Error, 0);

    const struct {
        TElement* element;
        TInterpret* expected;
    } cases[] = {
        {c1, forC1},       // the instance entry wins over its class entry
        {c2, nullptr},     // an instance entry without interpret answers none
        {c3, forC},        // a class entry without sub-entries, exactly its class
        {b1, nullptr},     // the class entry of B has no interpret
        {d1, forA},        // no entry of D: the ancestor's
        {a1, forA},
        {other, root},     // a class without an entry: the script's own
    };
    // The cases show the lookup order: an instance entry comes first, then the nearest class entry
    // even if it has no interpret (B gives null), then the nearest ancestor with an entry (D gives
    // A), and last the script's own interpret.
    for (const auto& c : cases) EXPECT_EQ(script->FindInterpret(c.element), c.expected) << c.element->GetName();

    // The finders make the entry found the actual item.
    script->SetFindElement(c1);
    EXPECT_EQ(script->GetActualInterpret(), forC1);
    script->SetFindClassName("TIsC");
    EXPECT_EQ(script->GetActualInterpret(), forC);
    // The name match ignores case and searches depth first, so A's entry is reached before C's and
    // c1's.
    script->SetFindInterpretName("tloginterpret");  // depth first, without regard to case: A's entry
    EXPECT_EQ(script->GetActualInterpret(), forA);
    EXPECT_EQ(script->GetActualClassName(), "TIsA");
}

TEST_F(interpret_script, CommandsReportTheirErrorCodes)
{
    auto elements = owned(named<TOwnerEntity>("prvky"));
    TIsC* c1 = named<TIsC>("c1", elements.get());
    TIsD* d1 = named<TIsD>("d1", elements.get());
    auto script = owned(new TInterpretScript());
    // Starting entries: an instance entry for c1 and a class entry for TIsA, which the cases below
    // rely on.
    script->SetNewElement(c1);
    script->SetNewClassName("TIsA");

    // The cases run in order on one script, and later ones depend on earlier state. Codes seen
    // here: 1 nothing found, 2 unknown class, 3 wrong kind of actual item, 4 nil element, 5 no
    // interpret, 8 pass out of range.
    const struct {
        const char* what;
        std::function<void(TInterpretScript&)> command;
        int32_t error;
    } cases[] = {
        {"found", [&](TInterpretScript& s) { s.SetFindElement(c1); }, 0},
        {"element without entry", [&](TInterpretScript& s) { s.SetFindElement(d1); }, 1},
        {"class without entry", [](TInterpretScript& s) { s.SetFindClassName("TIsD"); }, 0},  // A's entry serves
        {"no entry with that interpret", [](TInterpretScript& s) { s.SetFindInterpretName("TLogInterpret"); }, 1},
        {"unknown class", [](TInterpretScript& s) { s.SetNewClassName("TNeznama"); }, 2},
        {"unknown class to find", [](TInterpretScript& s) { s.SetFindClassName("TNeznama"); }, 2},
        {"element of the script", [](TInterpretScript& s) { s.GetActualElement(); }, 3},
        {"class name of an instance entry",
         [&](TInterpretScript& s) {
             s.SetFindElement(c1);
             s.SetActualClassName("TIsB");
         },
         3},
        {"delete",
         [&](TInterpretScript& s) {
             s.SetFindElement(c1);
             s.SetDeleteActualItem(1);
         },
         3},
        {"element nil",
         [](TInterpretScript& s) {
             s.SetFindClassName("TIsA");
             s.SetActualElement(nullptr);
         },
         4},
        {"interpret name without interpret",
         [](TInterpretScript& s) {
             s.SetFindClassName("TIsA");
             s.GetActualInterpretName();
         },
         5},
        {"interpret of an unknown class",
         [](TInterpretScript& s) {
             s.SetFindClassName("TIsA");
             s.SetActualInterpretName("TNeznama");
         },
         2},
        {"pass out of range", [](TInterpretScript& s) { s.SetPass(5); }, 8},
    };
    for (const auto& c : cases) {
        // Each command sets Error anew, to 0 on success, as the "class without entry" case shows
        // after the error 1 before it.
        c.command(*script);
        EXPECT_EQ(script->Error, c.error) << c.what;
        // GetIsError must agree with Error > 0 after every command.
        EXPECT_EQ(script->GetIsError(), c.error > 0) << c.what;
    }
    // The deleted entry is gone, and an unknown interpret name left the entry without interpret.
    EXPECT_EQ(script->FindInstanceEntry(c1), nullptr);
    script->SetFindClassName("TIsA");
    EXPECT_EQ(script->GetActualInterpret(), nullptr);
    // The rejected SetPass(5) left the current pass at 0.
    EXPECT_EQ(script->GetPass(), 0);
    // Through the published properties: a registered interpret by name, answered by name.
    script->SetPropertyValue("ActualInterpretName", "TOtherLogInterpret");
    EXPECT_EQ(script->GetPropertyValue("ActualInterpretName"), "TOtherLogInterpret");
    EXPECT_EQ(script->GetPropertyInt("Error"), 0);
}

TEST_F(interpret_script, PassesAreNamedAndAFreedCurrentPassFallsBackToPassZero)
{
    auto elements = owned(named<TOwnerEntity>("prvky"));
    TIsC* c1 = named<TIsC>("c1", elements.get());
    auto script = owned(new TInterpretScript());
    EXPECT_EQ(script->GetPassesCount(), 0);
    // Setting the count through the property creates passes named "Pass 0", "Pass 1" and "Pass 2".
    script->SetPropertyInt("PassesCount", 3);
    ASSERT_EQ(script->GetPassesCount(), 3);
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(script->PassAt(i)->GetName(), "Pass " + std::to_string(i));
    // Entries made after SetPass go into that pass, so c1's entry lands in pass 2.
    script->SetPass(2);
    script->SetNewElement(c1);
    EXPECT_EQ(script->PassAt(2)->Count(), 1);
    EXPECT_EQ(script->FindInstanceEntry(c1), script->GetActualItem());

    // Shrinking the count frees the passes above it; pass 2 was current, so the pass falls back to
    // 0 and the actual item to the script.
    script->SetPassesCount(1);  // frees the current pass with its entry
    EXPECT_EQ(script->GetPassesCount(), 1);
    EXPECT_EQ(script->GetPass(), 0);
    EXPECT_EQ(script->GetActualItem(), script.get());  // the freed entry reads as the script
    EXPECT_EQ(script->FindInstanceEntry(c1), nullptr);
    script->SetNewElement(c1);
    EXPECT_EQ(script->PassAt(0)->Count(), 1);
    // The script keeps its default name through these changes.
    EXPECT_EQ(script->GetName(), "Interpret Script");
}

TEST_F(interpret_script, ATwoPassScriptSurvivesAModelFile)
{
    // Raw pointers here: root owns the tree, including the script, and freeTree releases it.
    auto* root = named<TOwnerEntity>("koren");
    auto* elements = named<TOwnerEntity>("prvky", root);
    TIsC* c1 = named<TIsC>("c1", elements);
    TIsD* d1 = named<TIsD>("d1", elements);
    auto* script = new TInterpretScript();
    root->NextElement(script);
    script->SetPassesCount(2);
    script->SetPass(0);
    script->SetNewClassName("TIsA");
    // Pass 0 gets a TIsA class entry with A0 and an instance entry for c1; pass 1 gets only a TIsD
    // entry with D1.
    script->SetActualInterpret(logInterpret("A0"));
    script->SetNewElement(c1);
    script->SetActualInterpret(logInterpret("c1"));
    script->SetPass(1);
    script->SetNewClassName("TIsD");
    script->SetActualInterpret(logInterpret("D1"));

    // For each pass, asks for c's interpret and then d's, writing "-" where there is no log
    // interpret.
    auto answers = [](TInterpretScript& s, TElement* c, TElement* d) {
        std::vector<std::string> out;
        for (int32_t pass = 0; pass < 2; ++pass) {
            s.SetPass(pass);
            for (TElement* e : {c, d}) {
                auto* interpret = as<TLogInterpret>(s.FindInterpret(e));
                out.push_back(interpret ? interpret->Tag : "-");
            }
        }
        return out;
    };
    const std::vector<std::string> before = answers(*script, c1, d1);
    // Pass 0: c1 takes its own instance entry and d1 falls back to A0 through TIsA. Pass 1: c1 has
    // no entry along its chain and the script has no interpret, giving "-", while d1 gets D1.
    EXPECT_EQ(before, (std::vector<std::string>{"c1", "A0", "-", "D1"}));

    RecordingEvents events;
    // The original tree is freed before reading, so the read tree cannot share any object with it.
    const std::string bytes = modelfile::writeModel(events, root, "skript.nbx");
    freeTree(root);
    TElement* back = modelfile::readModel(events, bytes, "skript.nbx");
    auto* readRoot = as<TOwnerEntity>(back);
    ASSERT_NE(readRoot, nullptr);
    // The objects are new after reading, so they are looked up again by name and by class.
    auto* readElements = as<TEntity>(readRoot->FindElementByName("prvky"));
    auto* readScript = readRoot->FindElementByClass<TInterpretScript>();
    ASSERT_NE(readElements, nullptr);
    ASSERT_NE(readScript, nullptr);
    EXPECT_EQ(readScript->GetPassesCount(), 2);
    EXPECT_EQ(answers(*readScript, readElements->FindElementByName("c1"), readElements->FindElementByName("d1")),
              before);
    // The streamed message is evaluated only on failure, when the list is not empty.
    EXPECT_TRUE(events.texts().empty()) << events.texts().front();
    freeTree(back);
    modelfile::clearKeepAlive();
}

} // namespace
} // namespace lhp::test
