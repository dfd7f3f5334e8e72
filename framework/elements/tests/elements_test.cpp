/*
 * Tests the element and entity model. It covers who destroys a shared element and when, list
 * operations at and past their bounds, searches by name and by class (including the index kept
 * beside long lists), the change counters, searches up the owner graph, FreeAll's message pumping,
 * traversal stamps, duplication, aliases and owner records. The fixture resets the counting
 * classes and notes how many TPersistent objects are alive. TearDown requires that number to be
 * unchanged, so a leak shows up as a rise and a second destruction as a fall. RecordingServices
 * collects the notifier's messages and counts message pumps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "element_fixtures.h"
#include "framework/E_Class.h"
#include "framework/reflect_builder.h"
#include "platform/cz.h"

using namespace lhp;
using namespace lhp::literals;
using lhp::test::RecordingServices;
using lhp::test::TCounted;
using lhp::test::TCountedName;

namespace {

class ElementsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerFrameworkClasses();  // the global registry lives for the whole run
        TCounted::reset();
        TCountedName::reset();
        // Taken after the fixture's members exist, so anything they hold is already in the
        // baseline.
        live_ = liveObjectCount();
    }
    void TearDown() override { EXPECT_EQ(liveObjectCount(), live_) << "objects leaked or freed twice"; }
    RecordingServices services;

private:
    std::size_t live_ = 0;
};

// ---------------------------------------------------------------------------------------------------------------
// Freeing: who destroys a shared element, and when.

struct FreeCase {
    const char* name;
    std::function<void()> run;  // builds, frees, and checks the state in between
    int destroyedAfter;         // TCounted + TCountedName destructions when run() is done
};

TEST_F(ElementsTest, FreeingRules)
{
    const FreeCase cases[] = {
        {"two owners: first FreeElement detaches, second destroys",
         [] {
             // x gets one owner record from each owner-tracking entity it is appended to. Freeing
             // it from a only removes that record, and the last owner destroys it.
             auto a = std::make_unique<TOwnerEntity>(), b = std::make_unique<TOwnerEntity>();
             auto* x = new TCounted();
             a->NextElement(x);
             b->NextElement(x);
             a->FreeElement(x);
             EXPECT_EQ(TCounted::destroyed, 0);
             EXPECT_EQ(x->OwnersCount(), 1);
             EXPECT_EQ(x->GetOwner(0), b.get());
             b->FreeElement(x);
         },
         1},
        {"appended twice to one entity: one FreeElement removes one entry and one owner record",
         [] {
             // A plain TEntity still records itself as an owner on each append, so appending twice
             // gives two entries and two records.
             auto a = std::make_unique<TEntity>();
             auto* x = new TCounted();
             a->NextElement(x);
             a->NextElement(x);
             EXPECT_EQ(a->Count(), 2);
             EXPECT_EQ(x->OwnersCount(), 2);
             a->FreeElement(x);
             EXPECT_EQ(TCounted::destroyed, 0);
             EXPECT_EQ(a->Count(), 1);
             EXPECT_EQ(x->OwnersCount(), 1);
             a->FreeElement(x);
             EXPECT_EQ(a->Count(), 0);
         },
         1},
        {"a destroyed TOwnerEntity disappears from both lists",
         [] {
             auto a = std::make_unique<TEntity>(), b = std::make_unique<TEntity>();
             auto* o = new TOwnerEntity();
             o->NextElement(new TCounted());
             a->NextElement(o);
             b->NextElement(new TCountedName());
             b->NextElement(o);
             // Destroying o removes it from both lists and destroys its own entry. Its TCounted is
             // one of the two destructions, and the TCountedName that b still lists is the other,
             // destroyed when b goes out of scope.
             destroy(o);
             EXPECT_EQ(a->Count(), 0);
             EXPECT_EQ(b->Count(), 1);
             EXPECT_EQ(b->IndexOf(o), -1);
         },
         2},
        {"fixed: an ownerless element listed by two entities survives the first FreeAll",
         [] {
             auto a = std::make_unique<TEntity>(), b = std::make_unique<TEntity>();
             // A TCountedName keeps no owner list, so only the second list's FreeAll may destroy
             // it.
             auto* x = new TCountedName();
             a->NextElement(x);
             b->NextElement(x);
             a->FreeAll();
             EXPECT_EQ(TCountedName::destroyed, 0);
             EXPECT_EQ(b->GetElement(0), x);
             b->FreeAll();
         },
         1},
        {"fixed: an ownerless element listed twice by one entity is destroyed exactly once",
         [] {
             auto a = std::make_unique<TEntity>();
             auto* x = new TCountedName();
             a->NextElement(x);
             a->NextElement(x);
             // The two entries refer to one object, and it must be destroyed only once.
             a->FreeAll();
             EXPECT_EQ(a->Count(), 0);
         },
         1},
        {"fixed: FreeElement of an ownerless element that another entity lists only removes the entry",
         [] {
             auto a = std::make_unique<TEntity>(), b = std::make_unique<TEntity>();
             auto* x = new TCountedName();
             a->NextElement(x);
             // AddAllFrom copies a's entries into b, so x is listed twice and destroyed only on
             // the last FreeElement.
             b->AddAllFrom(a.get());
             a->FreeElement(x);
             EXPECT_EQ(TCountedName::destroyed, 0);
             b->FreeElement(x);
         },
         1},
        {"fixed: a quick entity destroyed while a TOwnerEntity owns one of its entries leaves it alive",
         [] {
             auto owner = std::make_unique<TOwnerEntity>();
             auto quick = std::make_unique<TQuickEntity>();
             auto* owned = new TCounted();
             auto* loose = new TCounted();
             quick->NextElement(owned);
             quick->NextElement(loose);
             owner->NextElement(owned);
             EXPECT_EQ(owned->OwnersCount(), 1);  // the quick entity records nothing
             quick.reset();
             EXPECT_EQ(TCounted::destroyed, 1);  // only the entry nobody else holds
             EXPECT_EQ(owner->GetElement(0), owned);
         },
         2},
        {"fixed: a PutElement entry is not destroyed by a list that does not own it",
         [] {
             auto owner = std::make_unique<TOwnerEntity>();
             auto other = std::make_unique<TEntity>();
             auto* x = new TCounted();
             owner->NextElement(x);
             // PutElement into an empty list appends without an owner record, so destroying other
             // leaves x to its owner.
             other->PutElement(0, x);
             EXPECT_EQ(x->OwnersCount(), 1);
             other.reset();
             EXPECT_EQ(TCounted::destroyed, 0);
         },
         1},
        {"ClearIt keeps the entries alive for their owner",
         [] {
             auto owner = std::make_unique<TOwnerEntity>();
             auto quick = std::make_unique<TQuickEntity>();
             auto* x = new TCounted();
             quick->NextElement(x);
             owner->NextElement(x);
             // ClearIt is a published boolean; setting it empties the quick entity's list without
             // freeing anything.
             quick->SetPropertyBool("ClearIt", true);
             EXPECT_EQ(quick->Count(), 0);
             quick.reset();
             EXPECT_EQ(TCounted::destroyed, 0);
         },
         1},
    };
    // The counters are reset per case. destroyedAfter also counts the destructions when run's
    // unique_ptrs leave scope, and alive() == 0 shows nothing was left behind.
    for (const FreeCase& c : cases) {
        SCOPED_TRACE(c.name);
        TCounted::reset();
        TCountedName::reset();
        c.run();
        EXPECT_EQ(TCounted::destroyed + TCountedName::destroyed, c.destroyedAfter);
        EXPECT_EQ(TCounted::alive() + TCountedName::alive(), 0);
    }
    // No case destroyed an element that some list still held.
    EXPECT_EQ(danglingListingReports(), 0u);
}

TEST_F(ElementsTest, EntityWithSharedOwnerTrackingEntryOnlyDetachesIt)
{
    auto keeper = std::make_unique<TOwnerEntity>();
    auto* box = new TOwnerEntity();
    auto* x = new TCounted();
    box->NextElement(x);
    keeper->NextElement(x);
    keeper->NextElement(box);
    // When box is destroyed, x loses its owner record for box and keeps the one for keeper.
    keeper->FreeElement(box);  // box has one owner: destroyed, x only detached from it
    EXPECT_EQ(TCounted::destroyed, 0);
    EXPECT_EQ(x->OwnersCount(), 1);
    EXPECT_EQ(x->GetOwner(0), keeper.get());
}

// An entity whose list can be dropped without touching the entries (they may be gone).
class TRawEntity : public TEntity {
    NBX_CLASS(TRawEntity, TEntity, "Tests")
public:
    // Clears the list directly, without touching the entries, which may already be destroyed.
    void dropList() { List().Clear(); }
};
NBX_PROPERTIES(TRawEntity, p) {}

TEST_F(ElementsTest, DestroyingAnOwnedElementDirectlyIsReported)
{
    const auto before = danglingListingReports();
    auto e = std::make_unique<TRawEntity>();
    auto* x = new TCountedName();
    e->NextElement(x);
    // After ClearList x is no longer listed, so destroying it by hand is not reported.
    e->ClearList();  // the list lets go without freeing
    destroy(x);
    EXPECT_EQ(danglingListingReports(), before);
    auto* y = new TCountedName();
    e->NextElement(y);
    destroy(y);  // still listed: reported
    EXPECT_EQ(danglingListingReports(), before + 1);
    // Drops the entry that refers to the destroyed y before e's own destructor walks the list.
    e->dropList();
}

// ---------------------------------------------------------------------------------------------------------------
// List operations

TEST_F(ElementsTest, ListOperationsWithoutAndWithAList)
{
    {  // GetElement on a new entity creates the list and answers none; with a list a bad index raises
        TEntity e;
        EXPECT_EQ(e.GetElement(5), nullptr);
        // GetElement has created the list, so Items is no longer null and the conjunction is
        // false.
        EXPECT_FALSE(e.IsEmpty() && e.Items() == nullptr);
        auto* x = new TCounted();
        e.NextElement(x);
        // Once a list exists, an index past the end and a negative index both raise EListError.
        EXPECT_THROW(e.GetElement(5), EListError);
        EXPECT_THROW(e.GetElement(-1), EListError);
    }
    {  // Count creates the list, so GetElement raises afterwards
        TEntity e;
        EXPECT_EQ(e.Count(), 0);
        EXPECT_THROW(e.GetElement(0), EListError);
    }
    {  // Insert without a list: index 3 does nothing, index 0 appends and records the owner
        TEntity e;
        auto* x = new TCounted();
        e.Insert(3, x);
        EXPECT_TRUE(e.IsEmpty());
        EXPECT_EQ(x->OwnersCount(), 0);
        e.Insert(0, x);
        EXPECT_EQ(e.Count(), 1);
        EXPECT_EQ(x->OwnersCount(), 1);
        auto* y = new TCounted();
        // With a list present, index 3 past the count raises EListError and adds no owner record.
        // y is then destroyed by hand, since no list holds it.
        EXPECT_THROW(e.Insert(3, y), EListError);
        EXPECT_EQ(y->OwnersCount(), 0);
        destroy(y);
        e.Insert(0, new TCounted());
        // Inserting at 0 moves x to index 1.
        EXPECT_EQ(e.GetElement(1), x);
    }
    {  // PutElement on an empty entity appends without an owner record; elsewhere it overwrites
        TEntity e;
        TOwnerEntity holder;
        auto* x = new TCounted();
        holder.NextElement(x);
        e.PutElement(0, x);
        EXPECT_EQ(e.Count(), 1);
        EXPECT_EQ(x->OwnersCount(), 1);
        // Outside an empty list PutElement only overwrites, so index 1 in a one-entry list raises
        // EListError.
        EXPECT_THROW(e.PutElement(1, x), EListError);
        // Putting none leaves a null entry in place rather than removing it.
        e.PutElement(0, nullptr);
        EXPECT_EQ(e.GetElement(0), nullptr);
    }
    {  // FreeAt and RemoveAt outside the range do nothing; inside they act on the entry
        TCounted::reset();
        TEntity e;
        e.FreeAt(0);
        e.RemoveAt(0);
        auto* x = new TCounted();
        auto* y = new TCounted();
        e.NextElement(x);
        e.NextElement(y);
        // FreeAt(2) and RemoveAt(-1) are both outside the two entries and do nothing.
        e.FreeAt(2);
        e.RemoveAt(-1);
        EXPECT_EQ(e.Count(), 2);
        // RemoveAt takes x out and drops its owner record without destroying it, which is why x is
        // destroyed by hand at the end.
        e.RemoveAt(0);
        EXPECT_EQ(x->OwnersCount(), 0);
        EXPECT_EQ(e.GetElement(0), y);
        e.FreeAt(0);
        EXPECT_EQ(TCounted::destroyed, 1);
        destroy(x);
    }
    {  // none is ignored everywhere
        TEntity e;
        e.NextElement(nullptr);
        e.Insert(0, nullptr);
        e.ElementToRemove(nullptr);
        e.FreeElement(nullptr);
        EXPECT_TRUE(e.IsEmpty());
    }
}

TEST_F(ElementsTest, ElementToRemoveDetachesWithoutFreeing)
{
    TOwnerEntity e;
    auto* x = new TCounted();
    e.NextElement(x);
    // These published properties act as commands that take an object's handle in decimal, the text
    // that class-kind properties are written in.
    e.SetPropertyValue("ElementToRemove", std::to_string(x->Handle()));
    EXPECT_EQ(e.Count(), 0);
    EXPECT_EQ(x->OwnersCount(), 0);
    EXPECT_EQ(TCounted::destroyed, 0);
    e.SetPropertyValue("NextElement", std::to_string(x->Handle()));
    EXPECT_EQ(e.GetElement(0), x);
    e.SetPropertyValue("ElementToFree", std::to_string(x->Handle()));
    EXPECT_EQ(TCounted::destroyed, 1);
}

TEST_F(ElementsTest, AddAllFromInBothDirectionsAndCountOfClass)
{
    TOwnerEntity source;
    auto* a = new TCounted();
    auto* b = new TCountedName();
    auto* c = new TCounted();
    source.NextElement(a);
    source.NextElement(b);
    source.NextElement(c);
    TEntity forward, backward;
    forward.AddAllFrom(&source);
    backward.AddAllFromRev(&source);
    // A source that is not an entity adds nothing.
    forward.AddAllFrom(a);  // not an entity: nothing
    ASSERT_EQ(forward.Count(), 3);
    EXPECT_EQ(forward.GetElement(0), a);
    EXPECT_EQ(backward.GetElement(0), c);
    // a holds owner records for source, forward and backward.
    EXPECT_EQ(a->OwnersCount(), 3);
    EXPECT_EQ(forward.CountOfClass(&TCounted::staticClassInfo()), 2);
    // CountOfClass also counts instances of subclasses: TElement matches all three entries.
    EXPECT_EQ(forward.CountOfClass(&TElement::staticClassInfo()), 3);
    EXPECT_EQ(forward.FindElementByClass<TCountedName>(), b);
    // Adding an entity's own entries to itself appends each once more, so 3 becomes 6.
    source.AddAllFrom(&source);  // its own entries, once more
    EXPECT_EQ(source.Count(), 6);
}

TEST_F(ElementsTest, AssignChild)
{
    TOwnerEntity e;
    TCounted* field = nullptr;
    auto* x = new TCounted();
    e.NextElement(x);
    e.AssignChild(field, x);  // empty field, element already listed: not appended again
    EXPECT_EQ(field, x);
    EXPECT_EQ(e.Count(), 1);
    e.AssignChild(field, x);  // the element it already holds: nothing changes
    EXPECT_EQ(e.Count(), 1);
    EXPECT_EQ(TCounted::destroyed, 0);
    EXPECT_EQ(x->OwnersCount(), 1);
    auto* y = new TCounted();
    e.AssignChild(field, y);  // the old one is freed, the new one appended
    EXPECT_EQ(TCounted::destroyed, 1);
    EXPECT_EQ(field, y);
    EXPECT_EQ(e.GetElement(0), y);
    // Assigning none frees the element the field held, and the field is cleared.
    e.AssignChild(field, static_cast<TCounted*>(nullptr));
    EXPECT_EQ(field, nullptr);
    EXPECT_TRUE(e.IsEmpty());
}

// ---------------------------------------------------------------------------------------------------------------
// Names, searches and owners

TEST_F(ElementsTest, NamesAndSizes)
{
    TElement plain;
    TNameElement named;
    TNameEntity entity;
    // TElement keeps no name: GetName answers the class name, and SetName is ignored.
    EXPECT_EQ(plain.GetName(), "TElement");
    plain.SetName("x");
    EXPECT_EQ(plain.GetName(), "TElement");
    EXPECT_FALSE(plain.IsNameStored());
    EXPECT_EQ(named.GetName(), "TNameElement");
    EXPECT_EQ(plain.Size(), static_cast<int32_t>(sizeof(TElement)));
    EXPECT_EQ(named.Size(), static_cast<int32_t>(sizeof(TNameElement)) + 1);  // one more even without a name
    EXPECT_EQ(entity.Size(), static_cast<int32_t>(sizeof(TNameEntity)));
    named.SetName("abc");
    entity.SetName("abc");
    EXPECT_TRUE(named.IsNameStored());
    // A name adds its length plus one to TNameElement's size: "abc" adds 4.
    EXPECT_EQ(named.Size(), static_cast<int32_t>(sizeof(TNameElement)) + 4);
    // TNameEntity adds the same 4 for "abc" but nothing when unnamed.
    EXPECT_EQ(entity.Size(), static_cast<int32_t>(sizeof(TNameEntity)) + 4);
    // A new plain element carries ID -1.
    EXPECT_EQ(plain.ID, -1);
}

TEST_F(ElementsTest, FindElementByNameFoldsCzechLettersFindOwnerByNameIsExact)
{
    TOwnerEntity root;
    root.SetName(std::string("Kořen"_cz));
    auto* turnip = new TOwnerEntity();
    turnip->SetName(std::string("řepa"_cz));
    root.NextElement(new TCountedName());
    root.NextElement(turnip);
    // FindElementByName folds Czech letters to one case but keeps their accents, so "repa" does
    // not find the entry. FindOwnerByName compares exactly, so an upper-case spelling finds
    // nothing.
    EXPECT_EQ(root.FindElementByName("ŘEPA"_cz), turnip);
    EXPECT_EQ(root.FindElementByName("repa"), nullptr);
    EXPECT_EQ(turnip->FindOwnerByName(std::string("Kořen"_cz)), &root);
    EXPECT_EQ(turnip->FindOwnerByName(std::string("KOŘEN"_cz)), nullptr);
    EXPECT_TRUE(E_Class::SameElementName(turnip, "ŘEPA"_cz));
    TEntity empty;
    EXPECT_EQ(empty.FindElementByName("x"), nullptr);
    EXPECT_EQ(empty.FindElementByClass<TElement>(), nullptr);
}

// A name worked out from a field, as a file element works its name out from the file name. Such a class says it
// keeps no name text, or a look-up would compare the name it inherits.
class TWorkedOutName : public TOwnerElement {
    NBX_CLASS(TWorkedOutName, TOwnerElement, "Tests")
public:
    std::string source;
    std::string GetName() const override { return "W " + source; }
    // Answering no name text tells look-ups that the name must be read through GetName each time.
    std::optional<std::string_view> NameText() const override { return std::nullopt; }
};
NBX_PROPERTIES(TWorkedOutName, p) {}

TCountedName* namedEntry(const std::string& name)
{
    auto* e = new TCountedName();
    e->SetName(name);
    return e;
}

// Looked up twice, so that a list long enough is indexed by the second look-up; both must agree.
TElement* lookedUpTwice(const TEntity& list, std::string_view name)
{
    // The second look-up may go through an index built by the first, so the two answers must
    // agree.
    TElement* first = list.FindElementByName(name);
    TElement* second = list.FindElementByName(name);
    EXPECT_EQ(first, second) << name;
    return second;
}

// Long lists are searched through an index kept beside the list; every answer must be the one a walk of the
// entries gives, whatever happened to the list or to its entries' names since the last look-up.
TEST_F(ElementsTest, LookUpsByNameFollowChangesOfTheListAndOfTheNames)
{
    struct Case {
        const char* name;
        std::function<void(TOwnerEntity&)> run;
    };
    const Case cases[] = {
        {"repeated names: the first in the list wins, the next once the first goes",
         [](TOwnerEntity& list) {
             TElement* a = namedEntry("dup");
             // "DUP" and "Dup" match regardless of case, and the earlier entry wins.
             TElement* b = namedEntry("DUP");
             list.NextElement(a);
             list.NextElement(b);
             EXPECT_EQ(lookedUpTwice(list, "Dup"), a);
             list.FreeElement(a);
             EXPECT_EQ(lookedUpTwice(list, "dup"), b);
         }},
        {"a rename after a look-up: found under the new name only",
         [](TOwnerEntity& list) {
             auto* x = namedEntry("old");
             list.NextElement(x);
             EXPECT_EQ(lookedUpTwice(list, "old"), x);
             x->SetName("new");
             EXPECT_EQ(lookedUpTwice(list, "old"), nullptr);
             EXPECT_EQ(lookedUpTwice(list, "NEW"), x);
         }},
        {"a rename of an earlier entry to a name found before makes it the answer",
         [](TOwnerEntity& list) {
             auto* a = namedEntry("p");
             auto* b = namedEntry("q");
             list.Insert(0, a);
             list.NextElement(b);
             EXPECT_EQ(lookedUpTwice(list, "q"), b);
             a->SetName("Q");
             EXPECT_EQ(lookedUpTwice(list, "q"), a);
             // Renaming b to the name it already has must not disturb a's place as the answer.
             b->SetName("q");  // the same name again changes nothing
             EXPECT_EQ(lookedUpTwice(list, "q"), a);
         }},
        {"entries appended, inserted and put after a look-up are found",
         [](TOwnerEntity& list) {
             EXPECT_EQ(lookedUpTwice(list, "late"), nullptr);
             auto* appended = namedEntry("late");
             list.NextElement(appended);
             EXPECT_EQ(lookedUpTwice(list, "late"), appended);
             auto* inserted = namedEntry("LATE");
             list.Insert(0, inserted);
             EXPECT_EQ(lookedUpTwice(list, "late"), inserted);
             auto* put = new TOwnerEntity();
             put->SetName("late");
             // PutElement records no owner, so the test adds the owner record itself and destroys
             // the replaced entry by hand.
             list.PutElement(0, put);  // in place of the inserted one
             put->AddOwner(&list);
             destroy(inserted);
             EXPECT_EQ(lookedUpTwice(list, "late"), put);
         }},
        {"an entry whose name is worked out is read afresh",
         [](TOwnerEntity& list) {
             auto* w = new TWorkedOutName();
             w->source = "1";
             list.NextElement(w);
             EXPECT_EQ(lookedUpTwice(list, "w 1"), w);
             w->source = "2";
             EXPECT_EQ(lookedUpTwice(list, "w 1"), nullptr);
             EXPECT_EQ(lookedUpTwice(list, "W 2"), w);
         }},
        {"an unnamed entry answers its class name; Czech letters fold",
         [](TOwnerEntity& list) {
             auto* unnamed = new TCountedName();
             auto* turnip = namedEntry(std::string("řepa"_cz));
             list.NextElement(unnamed);
             list.NextElement(turnip);
             // An unnamed entry is found by its class name, in any case.
             EXPECT_EQ(lookedUpTwice(list, "tcountedname"), unnamed);
             EXPECT_EQ(lookedUpTwice(list, "ŘEPA"_cz), turnip);
             EXPECT_EQ(lookedUpTwice(list, "repa"), nullptr);
         }},
        {"the parts of a name are put together before they are compared",
         [](TOwnerEntity& list) {
             auto* mark = namedEntry("VLAS DR_TV");
             list.NextElement(mark);
             for (int i = 0; i < 2; ++i) {
                 // The parts are joined before comparison: "vlas" + " " + "dr_tv" matches. Parts
                 // without the space, or with a trailing space, do not. The loop asks twice so
                 // that any index built by the first round is used in the second.
                 EXPECT_EQ(list.FindElementByNameParts({"vlas", " ", "dr_tv"}), mark);
                 EXPECT_EQ(list.FindElementByNameParts({"VLAS D", "R_TV"}), mark);
                 EXPECT_EQ(list.FindElementByNameParts({"VLAS", "DR_TV"}), nullptr);
                 EXPECT_EQ(list.FindElementByNameParts({"VLAS ", "DR_TV", " "}), nullptr);
             }
         }},
        {"names asked together follow renames, additions and removals",
         [](TOwnerEntity& list) {
             static const NameList names{"a", "B"};
             auto* a = namedEntry("VLAS A");
             auto* b = namedEntry("vlas b");
             list.NextElement(a);
             list.NextElement(b);
             TElement* found[NameList::kMax] = {};
             auto askTwice = [&](std::string_view head, TElement* first, TElement* second) {
                 for (int i = 0; i < 2; ++i) {
                     // Each name in the list is appended to the joined head, and found[i] gets the
                     // match for names[i]: "Vlas" + " " + "a" matches "VLAS A".
                     list.FindElementsByName({head, " "}, names, found);
                     EXPECT_EQ(found[0], first);
                     EXPECT_EQ(found[1], second);
                 }
             };
             askTwice("Vlas", a, b);
             // The same names under a different head must not reuse the answers from before.
             askTwice("X", nullptr, nullptr);  // another head, the same names
             a->SetName("VLAS C");
             // After a's rename, only "VLAS B" still matches.
             askTwice("VLAS", nullptr, b);
             auto* again = namedEntry("VLAS a");
             list.Insert(0, again);
             // The inserted entry, now first in the list, becomes the match for "a".
             askTwice("VLAS", again, b);
             list.FreeElement(b);
             askTwice("VLAS", again, nullptr);
         }},
        {"several name lists asked in turn keep their own answers",
         [](TOwnerEntity& list) {
             static const NameList first{"a"}, second{"b"}, third{"c"};
             auto* a = namedEntry("P a");
             auto* c = namedEntry("P c");
             list.NextElement(a);
             list.NextElement(c);
             TElement* found[NameList::kMax] = {};
             // The three name lists alternate over three rounds, and each must keep its own answer
             // rather than another list's.
             for (int round = 0; round < 3; ++round)
                 for (auto [names, expected] : {std::pair{&first, static_cast<TElement*>(a)},
                                                std::pair{&second, static_cast<TElement*>(nullptr)},
                                                std::pair{&third, static_cast<TElement*>(c)}}) {
                     list.FindElementsByName({"P", " "}, *names, found);
                     EXPECT_EQ(found[0], expected) << "round " << round;
                 }
         }},
        {"names asked together of a class: the first of the name counts, none when of another class",
         [](TOwnerEntity& list) {
             static const NameList names{"x"};
             auto* other = new TOwnerEntity();
             other->SetName("P x");
             auto* counted = namedEntry("P X");
             list.NextElement(other);
             list.NextElement(counted);
             TElement* found[NameList::kMax] = {};
             for (int i = 0; i < 2; ++i) {
                 list.FindElementsByName({"P", " "}, names, found, &TCountedName::staticClassInfo());
                 // The first entry named "P x" is of another class, so with the class filter the
                 // answer is none, not the later TCountedName.
                 EXPECT_EQ(found[0], nullptr);
                 list.FindElementsByName({"P", " "}, names, found);
                 EXPECT_EQ(found[0], other);
             }
             list.FreeElement(other);
             list.FindElementsByName({"P", " "}, names, found, &TCountedName::staticClassInfo());
             // With the other-class entry gone, the TCountedName becomes the first of that name
             // and answers.
             EXPECT_EQ(found[0], counted);
         }},
        {"emptied and filled again",
         [](TOwnerEntity& list) {
             auto* a = namedEntry("a");
             list.NextElement(a);
             EXPECT_EQ(lookedUpTwice(list, "a"), a);
             list.FreeAll();
             EXPECT_EQ(lookedUpTwice(list, "a"), nullptr);
             auto* again = namedEntry("A");
             list.NextElement(again);
             EXPECT_EQ(lookedUpTwice(list, "a"), again);
         }},
    };
    for (const Case& c : cases)
        for (int fillers : {0, 3, 12}) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(fillers) + " other entries");
            TOwnerEntity list;
            for (int i = 0; i < fillers; ++i) list.NextElement(namedEntry("f" + std::to_string(i)));
            c.run(list);
        }
}

// A list does not own what it lists, and hears of no rename: a rename of an entry that another list owns is seen.
TEST_F(ElementsTest, ARenameIsSeenByAListThatDoesNotOwnTheEntry)
{
    TOwnerEntity owner;
    TQuickEntity quick;
    std::vector<TCountedName*> entries;
    for (int i = 0; i < 12; ++i) {
        entries.push_back(namedEntry("e" + std::to_string(i)));
        owner.NextElement(entries.back());
        // Every entry is owned by owner and only listed by quick.
        quick.NextElement(entries.back());
    }
    EXPECT_EQ(lookedUpTwice(quick, "e5"), entries[5]);
    entries[5]->SetName("renamed");
    EXPECT_EQ(lookedUpTwice(quick, "e5"), nullptr);
    EXPECT_EQ(lookedUpTwice(quick, "RENAMED"), entries[5]);
    // Empties quick's list without freeing anything, leaving the entries to owner.
    quick.ClearList();
}

// An entity whose entries' changes are counted in a counter of the test.
class TCountingListEntity : public TOwnerEntity {
public:
    // Registers counter with the entity, so each change to its list of entries increments
    // *counter.
    explicit TCountingListEntity(uint64_t* counter) { CountListChangesIn(counter); }
};

// What a cache over many lists or up the owner graph keeps is stale after any change of an entry of any list, of a
// listed name or of an owner list, and only then.
TEST_F(ElementsTest, ACountedListCountsEveryChangeOfItsEntriesAndRenamesAndOwnerChangesAreCounted)
{
    uint64_t changes = 0;
    TCountingListEntity counted(&changes);
    TOwnerEntity other;
    TCountedName* a = namedEntry("a");
    TCountedName* b = namedEntry("b");
    TCountedName* loose = namedEntry("loose");
    struct Step {
        const char* name;
        std::function<void()> run;
        bool changesEntries;
    };
    const std::vector<Step> steps{
        {"appended", [&] { counted.NextElement(a); }, true},
        {"inserted first", [&] { counted.Insert(0, b); }, true},
        {"looked up, counted, found by index", [&] {
             (void)lookedUpTwice(counted, "a");
             (void)counted.Count();
             (void)counted.IndexOf(a);
         }, false},
        {"another entity's list changed", [&] { other.NextElement(namedEntry("x")); }, false},
        {"an entry replaced in place", [&] { counted.PutElement(0, b); }, true},
        {"an entry taken out", [&] { counted.ElementToRemove(b); }, true},
        {"an entry freed", [&] { counted.FreeElement(a); }, true},
        {"appended again and all freed", [&] {
             counted.NextElement(b);
             counted.FreeAll();
         }, true},
    };
    for (const Step& step : steps) {
        const uint64_t before = changes;
        step.run();
        // Only whether the counter moved is checked, not by how much.
        EXPECT_EQ(changes != before, step.changesEntries) << step.name;
    }
    // Renames: of an element some list holds, not of a loose one, not to the same name.
    TCountedName* listed = namedEntry("listed");
    other.NextElement(listed);
    uint64_t renames = listedRenameCount();
    listed->SetName("renamed");
    // Renaming an element that some list holds raises listedRenameCount.
    EXPECT_GT(listedRenameCount(), renames);
    renames = listedRenameCount();
    listed->SetName("renamed");
    loose->SetName("other");
    // A rename to the same name, or of an element no list holds, leaves the count unchanged.
    EXPECT_EQ(listedRenameCount(), renames);
    destroy(loose);
    // Owners of an owner-tracking element: added or removed, not looked at.
    auto* tracked = new TCounted();
    uint64_t owners = ownerChangeCount();
    other.NextElement(tracked);
    // Appending an owner-tracking element to an owner-tracking entity adds an owner record, which
    // raises ownerChangeCount.
    EXPECT_GT(ownerChangeCount(), owners);
    owners = ownerChangeCount();
    EXPECT_EQ(tracked->GetOwner(0), &other);
    EXPECT_EQ(tracked->OwnersCount(), 1);
    // Reading owners does not change the count.
    EXPECT_EQ(ownerChangeCount(), owners);
    other.ElementToRemove(tracked);
    // Removing the element drops its owner record and raises the count again.
    EXPECT_GT(ownerChangeCount(), owners);
    destroy(tracked);
}

TEST_F(ElementsTest, SearchesUpTheOwnerGraphAndThroughEnvelopes)
{
    auto* top = new test::TProbe();  // class the searches look for
    top->SetName("top");
    TOwnerEntity root;
    root.NextElement(top);
    auto* envelope = new TEnvelopeEntity();
    top->NextElement(envelope);  // the envelope's Element is now top; no owner recorded
    EXPECT_EQ(envelope->Element.get(), top);
    EXPECT_EQ(envelope->OwnersCount(), 0);
    auto* inner = new TOwnerEntity();
    inner->SetName("inner");
    envelope->NextElement(inner);
    auto* leaf = new TCounted();
    inner->NextElement(leaf);

    const ClassInfo* probe = &test::TProbe::staticClassInfo();
    EXPECT_EQ(inner->FindOwnerByClass(&TEntity::staticClassInfo()), top);  // the envelope stands for top
    EXPECT_EQ(inner->FindOwnerByName("top"), top);
    EXPECT_EQ(leaf->FindOwnerByClass(&TOwnerEntity::staticClassInfo()), inner);
    EXPECT_EQ(leaf->FindUp(probe), top);
    // FindUp starts at the element itself.
    EXPECT_EQ(leaf->FindUp<TCounted>(), leaf);
    // Nothing on the way up is of that class, so the answer is none.
    EXPECT_EQ(leaf->FindUp(&TNebixClass::staticClassInfo()), nullptr);
    // FindOwnerByClass also tests the element itself first.
    EXPECT_EQ(envelope->FindOwnerByClass(&TEnvelopeEntity::staticClassInfo()), envelope);
    EXPECT_EQ(envelope->FindOwnerByClass(probe), top);
    // owned by: the first element of the class whose owner list holds the given owner
    EXPECT_EQ(leaf->FindUpOwnedBy(probe, &root), top);
    EXPECT_EQ(leaf->FindUpOwnedBy(&TOwnerEntity::staticClassInfo(), &root), top);  // inner is not owned by root
    EXPECT_EQ(leaf->FindFirstUpOwnedBy(&TOwnerEntity::staticClassInfo(), &root), nullptr);  // inner ends the path
    EXPECT_EQ(leaf->FindFirstUpOwnedBy(probe, &root), top);
    EXPECT_EQ(envelope->FindUpOwnedBy(&TEnvelopeEntity::staticClassInfo(), top), nullptr);  // envelopes own none
    TElement loose;
    // An element with no owners finds nothing.
    EXPECT_EQ(loose.FindUp(probe), nullptr);
}

TEST_F(ElementsTest, CanFreeAsksEveryOwner)
{
    TOwnerEntity a, b;
    auto* x = new TCounted();
    EXPECT_TRUE(x->CanFree());
    a.NextElement(x);
    // One owner can still free x; a second makes CanFree false.
    EXPECT_TRUE(x->CanFree());
    b.NextElement(x);
    EXPECT_FALSE(x->CanFree());  // AllowFree is false everywhere
    EXPECT_TRUE(x->HasOwner(&a));
    EXPECT_FALSE(x->IsOwnerless());
    TCountedName plain;
    // An index with no owner answers none instead of raising.
    EXPECT_EQ(plain.GetOwner(0), nullptr);
    EXPECT_FALSE(plain.HasOwner(&a));
    EXPECT_TRUE(plain.IsOwnerless());
}

TEST_F(ElementsTest, OwnerListReportsAnEmptyEntry)
{
    auto* e = new TOwnerEntity();
    e->SetName("E");
    // Inserting none as an owner is accepted, and reading it back gives none.
    e->InsertOwner(0, nullptr);
    EXPECT_EQ(e->GetOwner(0), nullptr);
    EXPECT_EQ(e->GetOwner(1), nullptr);
    destroy(e);  // the empty entry is reported and skipped
    // The first message comes from GetOwner finding the empty entry, the second from the
    // destructor skipping it.
    EXPECT_EQ(services.messages(), (std::vector<std::string>{
                                       std::string("TOwnerEntity(E).GetOwner: Objekt vlastníka je prázdný"_cz),
                                       std::string("TOwnerEntity.Destroy: Špatný vlastník"_cz)}));
}

// ---------------------------------------------------------------------------------------------------------------
// FreeAll

TEST_F(ElementsTest, FreeAllProcessesPendingMessagesAbove200Entries)
{
    for (int n : {200, 201}) {
        SCOPED_TRACE(n);
        const int before = services.pumps();
        TOwnerEntity e;
        for (int i = 0; i < n; ++i) e.NextElement(new TCounted());
        e.FreeAll();
        // FreeAll pumps pending messages once for more than 200 entries: 200 entries give no pump
        // and 201 give one.
        EXPECT_EQ(services.pumps() - before, n > 200 ? 1 : 0);
        EXPECT_TRUE(e.IsEmpty());
    }
    EXPECT_EQ(TCounted::alive(), 0);
}

TEST_F(ElementsTest, FreeAllReadsItsCountAfterThePump)
{
    TOwnerEntity e;
    for (int i = 0; i < 250; ++i) e.NextElement(new TCounted());
    // The handler frees 100 entries during the pump. FreeAll must then use the 150 left, and
    // together they destroy all 250.
    services.onPump = [&] {
        for (int i = 0; i < 100; ++i) e.FreeAt(e.LastIndex());  // a handler removes entries
    };
    e.FreeAll();
    EXPECT_EQ(services.pumps(), 1);
    EXPECT_EQ(TCounted::destroyed, 250);
    EXPECT_TRUE(e.IsEmpty());
}

TEST_F(ElementsTest, FreeAllReportsAnErrorAndKeepsOnlyLiveEntries)
{
    TOwnerEntity e;
    e.SetName("Box");
    for (int i = 0; i < 201; ++i) e.NextElement(new TCounted());
    // A failing pump is reported through the notifier as the entity's name, "TEntity.FreeAll",
    // CRLF and the exception text, and FreeAll does not throw.
    services.onPump = [] { throw EInvalidOp("boom"); };
    e.FreeAll();
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.messages()[0], "Box TEntity.FreeAll\r\nboom");
    EXPECT_EQ(e.Count(), 201);  // nothing was freed before the error
    // Removes the throwing hook, so nothing throws when e and its 201 entries are destroyed at
    // scope end.
    services.onPump = nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Visit stamps and walks

TEST_F(ElementsTest, StampsAreNeverZeroMinusOneOrMinusTwoAndNeverRepeatTheLastOne)
{
    int32_t previous = Elements::CurrentStamp();
    // 40000 stamps are more than the roughly 32000 values from -3 down to -31999, so the wrap back
    // to -3 is exercised.
    for (int i = 0; i < 40000; ++i) {
        const int32_t s = Elements::NewTraversalStamp();
        ASSERT_NE(s, previous);
        ASSERT_LE(s, -3);
        ASSERT_GT(s, -32000);
        EXPECT_EQ(s, Elements::CurrentStamp());
        previous = s;
    }
}

TEST_F(ElementsTest, WholeCountWalksASharedEntityOnce)
{
    TOwnerEntity p;
    auto* q = new TOwnerEntity();
    q->NextElement(new TCounted());
    q->NextElement(new TCounted());
    p.NextElement(q);
    p.NextElement(q);
    p.NextElement(new TCountedName());
    // All three entries of p count, but q's two entries count only once even though q is listed
    // twice.
    EXPECT_EQ(p.WholeCount(), 3 + 2);
    EXPECT_EQ(p.GetPropertyInt("WholeCount"), 5);
    // Every element the walk visited carries the current stamp in its ID.
    EXPECT_EQ(q->ID, Elements::CurrentStamp());
    EXPECT_EQ(p.GetElement(2)->ID, Elements::CurrentStamp());
}

TEST_F(ElementsTest, AWalkVisitsElementsWhoseIdEqualsTheNewStamp)
{
    TOwnerEntity p;
    auto* q = new TOwnerEntity();
    auto* r = new TCounted();
    q->NextElement(r);
    p.NextElement(q);
    // the next stamp is the current one minus one (or -3 after a wrap)
    const int32_t now = Elements::CurrentStamp();
    // The next stamp is predicted: a current stamp of -10 gives -11, and -31999 or anything above
    // -3 gives -3.
    const int32_t next = (now > -3 || now <= -31999) ? -3 : now - 1;
    p.ID = q->ID = r->ID = next;
    // Although their IDs already equal the new stamp, q and r are still visited and counted.
    EXPECT_EQ(p.WholeCount(), 2);
    // WholeSize is a second walk with a fresh stamp, and all three sizes are included.
    EXPECT_EQ(p.WholeSize(), p.Size() + q->Size() + r->Size());
    p.MarkAll();
    // MarkAll, another walk, leaves r stamped.
    EXPECT_TRUE(r->IsStamped());
}

TEST_F(ElementsTest, WholeSizeCountsEachElementOnce)
{
    TOwnerEntity p;
    auto* x = new TCountedName();
    x->SetName("ab");
    p.NextElement(x);
    p.NextElement(x);
    // x is listed twice but its size is added once.
    EXPECT_EQ(p.WholeSize(), p.Size() + x->Size());
    EXPECT_EQ(x->WholeSize(), x->Size());
}

// ---------------------------------------------------------------------------------------------------------------
// Duplicate, aliases

TEST_F(ElementsTest, DuplicateOfAPlainElementAndOfAnEntity)
{
    TNameElement a;
    a.SetName("a");
    a.ID = 17;
    std::unique_ptr<TElement> copy(a.Duplicate());
    EXPECT_EQ(copy->ClassName(), "TNameElement");
    // The copy keeps the class, but its ID is 0, not 17, and its name gains a prefix.
    EXPECT_EQ(copy->ID, 0);
    EXPECT_EQ(copy->GetName(), std::string("Obálka: a"_cz));

    TOwnerEntity e;
    auto* shared = new TCounted();
    auto* own = new TCountedName();
    own->SetName("own");
    e.NextElement(shared);
    e.NextElement(own);
    std::unique_ptr<TElement> dup(e.Duplicate());
    auto* d = as<TEntity>(dup.get());
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->Count(), 2);
    // An owner-tracking entry is shared and gains an owner record, while an ownerless entry is
    // duplicated.
    EXPECT_EQ(d->GetElement(0), shared);  // shared: one more owner
    EXPECT_EQ(shared->OwnersCount(), 2);
    EXPECT_NE(d->GetElement(1), own);  // ownerless: duplicated
    EXPECT_EQ(d->GetElement(1)->GetName(), std::string("Obálka: own"_cz));
    dup.reset();
    // Destroying the duplicate removes its owner record from the shared entry and destroys the
    // copied TCountedName, leaving the original.
    EXPECT_EQ(shared->OwnersCount(), 1);
    EXPECT_EQ(TCountedName::alive(), 1);
}

TEST_F(ElementsTest, AliasesPointAtElementsOfTheEntity)
{
    TOwnerEntity e;
    auto* x = new TCounted();
    auto* y = new TCounted();
    // SetAlias puts a TAliases element into e and lists x. FindByAliasOrName matches the alias in
    // any case.
    Elements::SetAlias(&e, "Vstup", x);
    EXPECT_EQ(Elements::FindByAliasOrName(&e, "VSTUP"), x);
    Elements::SetAlias(&e, "Vstup", x);  // already held: nothing changes
    EXPECT_EQ(TCounted::destroyed, 0);
    EXPECT_EQ(e.Count(), 2);  // the alias table and x
    // Replacing an alias target frees the old target from the entity, destroying x.
    Elements::SetAlias(&e, "Vstup", y);  // the old one is freed from the entity
    EXPECT_EQ(TCounted::destroyed, 1);
    EXPECT_EQ(Elements::FindByAliasOrName(&e, "Vstup"), y);
    auto* named = new TNameElement();
    named->SetName("Jiny");
    e.NextElement(named);
    // A name that is not an alias falls back to the entity's names, in any case.
    EXPECT_EQ(Elements::FindByAliasOrName(&e, "jiny"), named);
    auto* aliases = e.FindElementByClass<TAliases>();
    ASSERT_NE(aliases, nullptr);
    aliases->SetTarget("Vstup", nullptr);  // ignored
    EXPECT_EQ(aliases->GetTarget("Vstup"), y);
    EXPECT_EQ(aliases->GetTarget("Nic"), nullptr);
    e.FreeElement(y);
    EXPECT_EQ(aliases->GetTarget("Vstup"), nullptr);  // a weak target
}

TEST_F(ElementsTest, AddNewAndFindOrAddNamedCreateThroughTheRegistry)
{
    registerFrameworkClasses();
    TOwnerEntity e;
    // The registry matches the class name in any case. The new element is named, listed and owned
    // by e, and an unknown class gives none.
    TElement* created = e.AddNew("tstringentity", "s");
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->ClassName(), "TStringEntity");
    EXPECT_EQ(created->GetName(), "s");
    EXPECT_EQ(created->OwnersCount(), 1);
    EXPECT_EQ(e.AddNew("TNeni", "x"), nullptr);
    // FindOrAddNamed finds the existing entry, an instance of a subclass, by a name in another
    // case, and creates one only when none matches.
    EXPECT_EQ(e.FindOrAddNamed(&TNameEntity::staticClassInfo(), "S"), created);
    TElement* added = e.FindOrAddNamed(&TNameEntity::staticClassInfo(), "t");
    EXPECT_EQ(added->ClassName(), "TNameEntity");
    EXPECT_EQ(e.Count(), 2);
}

TEST_F(ElementsTest, CascadeHookPassesThroughEntities)
{
    TOwnerEntity p;
    auto* q = new TOwnerEntity();
    p.NextElement(q);
    q->NextElement(new TCounted());
    p.CascadeHook();  // reaches every entry without effect
    EXPECT_EQ(p.WholeCount(), 2);
}

// The owner records answer as a plain list of owners, a none among them included, however many there are: the
// first is held apart from the others until a second comes.
TEST_F(ElementsTest, OwnerRecordsAreAPlainListOfOwners)
{
    TOwnerEntity a, b;
    const struct {
        std::vector<std::pair<int, TEntity*>> inserted;  // (index, owner)
        std::vector<TEntity*> removed;
        std::vector<TEntity*> left;
    } cases[] = {
        {{{0, nullptr}}, {}, {nullptr}},
        {{{0, nullptr}}, {nullptr}, {}},
        {{{0, &a}, {0, nullptr}}, {}, {nullptr, &a}},
        {{{0, nullptr}, {1, &a}}, {&a}, {nullptr}},
        {{{0, &a}, {1, &b}, {1, nullptr}}, {&a}, {nullptr, &b}},
        {{{0, &a}}, {&b}, {&a}},
        {{{0, &a}}, {nullptr}, {&a}},
    };
    for (const auto& c : cases) {
        TOwnerElement x;
        // Each case inserts (index, owner) pairs, removes some owners, then checks that the
        // records read back as the plain list in left. The cases cover a lone none, a none put in
        // front of an owner, a none left behind, and removing an owner that is not there.
        for (const auto& [index, owner] : c.inserted) x.InsertOwner(index, owner);
        for (TEntity* owner : c.removed) x.RemoveOwner(owner);
        ASSERT_EQ(x.OwnersCount(), static_cast<int32_t>(c.left.size()));
        EXPECT_EQ(x.IsOwnerless(), c.left.empty());
        for (std::size_t i = 0; i < c.left.size(); ++i) {
            EXPECT_EQ(x.GetOwner(static_cast<int>(i)), c.left[i]) << i;
        }
        for (TEntity* owner : {static_cast<TEntity*>(nullptr), static_cast<TEntity*>(&a), static_cast<TEntity*>(&b)}) {
            EXPECT_EQ(x.HasOwner(owner), std::find(c.left.begin(), c.left.end(), owner) != c.left.end());
        }
        // An index one past the end of the records raises EListError.
        EXPECT_THROW(x.InsertOwner(static_cast<int>(c.left.size()) + 1, &a), EListError);
        while (x.OwnersCount() > 0) x.RemoveOwner(x.GetOwner(0));
    }
}

} // namespace
