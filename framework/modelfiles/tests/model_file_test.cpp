/*
 * Tests the model-file writer and reader against byte-exact streams built with NbxBuilder. Each
 * test writes a tree with writeModel, compares the hex of the result with a hand-built stream,
 * then reads it back with readModel and checks values, references, IDs and the lines
 * RecordingEvents recorded. The ModelFile fixture registers the classes, empties the keep-alive
 * list and compares the live counts of TMfValue and TMfBox before and after every test. Every tree
 * that a test builds or reads must therefore be freed with freeTree. Malformed streams, streams in
 * the older format and streams written by changed classes check the reported errors and messages.
 */
#include <gtest/gtest.h>

#include "model_file_fixtures.h"
#include "model_file_support.h"
#include "framework/E_Class.h"
#include "platform/cz.h"

using namespace lhp;
using namespace lhp::test;
using namespace lhp::literals;

namespace {

// The definition the writer emits for TMfValue: inherited properties first, then the fields and
// Check in registration order, each with its kind number. Indices into this list are the property
// numbers that propInt and propString take, so Name is 1, Number is 5, Label is 9 and Link is 10.
const PropList& valueProps()
{
    static const PropList props = {
        {"ID", 1}, {"Name", 10}, {"OwnersCount", 1}, {"Size", 1}, {"WholeSize", 1}, {"Number", 1},
        {"Flag", 3}, {"Letter", 2}, {"Ratio", 4}, {"Label", 10}, {"Link", 7}, {"Check", 1},
    };
    return props;
}

// The definition for TMfBox: the entity's inherited properties, several with kind 7 like Link,
// then Label at index 13.
const PropList& boxProps()
{
    static const PropList props = {
        {"ID", 1}, {"Name", 10}, {"OwnersCount", 1}, {"Size", 1}, {"WholeSize", 1}, {"NextElement", 7},
        {"ElementToFree", 7}, {"ElementToRemove", 7}, {"AddAllFrom", 7}, {"AddAllFromRev", 7},
        {"WholeCount", 1}, {"Count", 1}, {"LastIndex", 1}, {"Label", 10},
    };
    return props;
}

// Sets a name only when one is given, so unnamed elements have no stored name, which reading
// checks with IsNameStored.
template <class T> T* make(const std::string& name = "")
{
    auto* e = new T();
    if (!name.empty()) e->SetName(name);
    return e;
}

class ModelFile : public ::testing::Test {
protected:
    // The live counts are taken after the keep-alive list is emptied, which is the same state
    // TearDown compares against.
    void SetUp() override
    {
        registerModelFileTestClasses();
        modelfile::clearKeepAlive();
        valuesBefore = TMfValue::alive;
        boxesBefore = TMfBox::alive;
    }
    // Inline elements that nobody owns stay in the keep-alive list until it is cleared. So it is
    // cleared before counting, and any difference from SetUp's counts means a leak or a double
    // free.
    void TearDown() override
    {
        modelfile::clearKeepAlive();
        EXPECT_EQ(TMfValue::alive, valuesBefore) << "value elements leaked or freed twice";
        EXPECT_EQ(TMfBox::alive, boxesBefore) << "boxes leaked or freed twice";
    }
    // The fixed name "test.nbx" appears in error messages and in progress texts.
    std::string write(TElement* root) { return modelfile::writeModel(events, root, "test.nbx"); }
    TElement* read(std::string_view bytes) { return modelfile::readModel(events, bytes, "test.nbx"); }
    // Returns a tag plus the message for the two exception types that the cases expect. On success
    // it returns "no error" after freeing the tree. Any other exception propagates and fails the
    // test.
    std::string readError(std::string_view bytes)
    {
        try {
            TElement* root = read(bytes);
            freeTree(root);
            return "no error";
        } catch (const EBadStream& e) {
            return "EBadStream: " + e.message();
        } catch (const EReadError& e) {
            return "EReadError: " + e.message();
        }
    }

    RecordingEvents events;
    int valuesBefore = 0;
    int boxesBefore = 0;
};

} // namespace

TEST_F(ModelFile, WritesStoredValuesByKind)
{
    // Zero ordinals and floats, false Booleans and empty strings are left out; a character is always written.
    auto* box = make<TMfBox>("Box");
    auto* zero = make<TMfValue>();
    auto* full = make<TMfValue>("V");
    full->Number = 300;
    full->Flag = true;
    full->Letter = 'q';
    full->Ratio = 1.5;
    full->Label = "\xF8"; // CP1250 r with caron
    // NextElement appends in order, so in post-order writing zero becomes record 0, full record 1,
    // and the box, written after its children, record 2.
    box->NextElement(zero);
    box->NextElement(full);

    const std::string bytes = write(box);
    // record takes a class index and a record number. Each class definition comes right before its
    // class's first record. The zero element carries only its character, written as a
    // one-character string holding #0. The box's children list names records 0 and 1.
    const std::string expected = NbxBuilder()
                                     .header()
                                     .classDef("TMfValue", 0, valueProps())
                                     .record(0, 0).integer(7).string(std::string(1, '\0')).children()
                                     .record(0, 1)
                                     .propString(1, "V")
                                     .propInt(5, 300)
                                     .propInt(6, 1)
                                     .integer(7).string("q")
                                     .propFloat(8, 1.5)
                                     .propString(9, "\xF8")
                                     .children()
                                     .classDef("TMfBox", 1, boxProps())
                                     .record(1, 2).propString(1, "Box").children({0, 1})
                                     .end()
                                     .bytes();
    EXPECT_EQ(hex(bytes), hex(expected));
    // The writer leaves each written element's record number in its ID.
    EXPECT_EQ(zero->ID, 0);
    EXPECT_EQ(full->ID, 1);
    EXPECT_EQ(box->ID, 2);
    EXPECT_TRUE(events.texts().empty());
    EXPECT_EQ(events.busy, 0);

    TElement* back = read(bytes);
    auto* readBox = as<TMfBox>(back);
    ASSERT_NE(readBox, nullptr);
    EXPECT_EQ(readBox->GetName(), "Box");
    // Elements created by reading carry ID -1, not the numbers from the file.
    EXPECT_EQ(readBox->ID, -1);
    ASSERT_EQ(readBox->Count(), 2);
    auto* v0 = as<TMfValue>(readBox->GetElement(0));
    auto* v1 = as<TMfValue>(readBox->GetElement(1));
    ASSERT_TRUE(v0 && v1);
    EXPECT_EQ(v0->Letter.value, '\0');
    // The unnamed element wrote no Name entry, so nothing is stored on reading.
    EXPECT_FALSE(v0->IsNameStored());
    EXPECT_EQ(v1->Number, 300);
    EXPECT_TRUE(v1->Flag);
    EXPECT_EQ(v1->Letter.value, 'q');
    EXPECT_EQ(v1->Ratio, 1.5);
    EXPECT_EQ(v1->Label, "\xF8");
    // The box is the only owner of the read value.
    EXPECT_EQ(v1->OwnersCount(), 1);
    // Writing what was read gives the same bytes.
    EXPECT_EQ(hex(write(back)), hex(bytes));
    freeTree(back);
    freeTree(box);
}

TEST_F(ModelFile, ReferencesBackwardInlineAndForward)
{
    // Two elements of the tree refer to one element outside it: the first writes it inline, the second its number.
    auto* box = make<TMfBox>();
    auto* a = make<TMfValue>();
    auto* b = make<TMfValue>();
    auto* outside = make<TMfValue>("C");
    box->NextElement(a);
    box->NextElement(b);
    a->Link = outside;
    b->Link = outside;
    const std::string shared = write(box);
    // The outside element is written as an inline list (begin to end) inside a's Link entry after
    // the value -2, and it takes the next number, 1. That makes b record 2, whose Link simply
    // names 1. The box lists only records 0 and 2, since record 1 is not its child.
    EXPECT_EQ(hex(shared), hex(NbxBuilder()
                                   .header()
                                   .classDef("TMfValue", 0, valueProps())
                                   .record(0, 0).integer(7).string(std::string(1, '\0')).integer(10).integer(-2)
                                   .begin().record(0, 1).propString(1, "C").integer(7).string(std::string(1, '\0')).children().end()
                                   .children()
                                   .record(0, 2).integer(7).string(std::string(1, '\0')).propInt(10, 1).children()
                                   .classDef("TMfBox", 1, boxProps())
                                   .record(1, 3).children({0, 2})
                                   .end()
                                   .bytes()));
    // The number given to the inline element is only used during the write. Afterwards its ID is
    // back to -1.
    EXPECT_EQ(outside->ID, -1);
    EXPECT_EQ(b->ID, 2);

    TElement* back = read(shared);
    auto* readBox = as<TMfBox>(back);
    ASSERT_TRUE(readBox && readBox->Count() == 2);
    auto* ra = as<TMfValue>(readBox->GetElement(0));
    auto* rb = as<TMfValue>(readBox->GetElement(1));
    // Both links resolve to the same read element, not to two copies.
    ASSERT_TRUE(ra->Link.get() && ra->Link.get() == rb->Link.get());
    EXPECT_EQ(ra->Link->GetName(), "C");
    EXPECT_EQ(ra->Link->ID, -1);
    EXPECT_EQ(modelfile::keepAlive().Count(), 1);  // nobody owns the inline element
    freeTree(back);

    // A reference to an element written later is patched in; such files say so in their comment.
    a->Link = b;
    b->Link = nullptr;
    const std::string forward = write(box);
    // Because of the forward reference, the header carries a different comment and the Link entry
    // is written as raw bytes, before record 1 exists.
    EXPECT_EQ(hex(forward), hex(NbxBuilder()
                                    .header("Forward references")
                                    .classDef("TMfValue", 0, valueProps())
                                    .record(0, 0).integer(7).string(std::string(1, '\0')).integer(10).raw(std::string_view("\x04\x01\x00\x00\x00", 5)).children()
                                    .record(0, 1).integer(7).string(std::string(1, '\0')).children()
                                    .classDef("TMfBox", 1, boxProps())
                                    .record(1, 2).children({0, 1})
                                    .end()
                                    .bytes()));
    back = read(forward);
    readBox = as<TMfBox>(back);
    EXPECT_EQ(as<TMfValue>(readBox->GetElement(0))->Link.get(), readBox->GetElement(1));
    freeTree(back);

    // The same bytes under the usual comment, as files of the format's first writer were: the number lies beyond
    // the elements read, so the reference is lost with a message.
    std::string old = forward;
    // Replaces the 20 bytes that start two before the comment text, that is its prefix plus the 18
    // characters of "Forward references", with a 12-byte prefixed "No comment". The file then
    // reads like one from the first writer.
    old.replace(old.find("Forward references") - 2, 20, std::string("\x06\x0ANo comment", 12));
    back = read(old);
    EXPECT_EQ(as<TMfValue>(as<TMfBox>(back)->GetElement(0))->Link.get(), nullptr);
    // One message, naming the class and the property whose reference was lost.
    EXPECT_EQ(events.texts(), std::vector<std::string>{"Loader Error: TMfValue ClassProperty Link"});
    freeTree(back);

    // An element outside the tree that still carries a number of an earlier write is written inline.
    a->Link = outside;
    // A stale ID of 0 must not be taken for record 0, so the element is written inline again, and
    // the writer leaves its ID at 0.
    outside->ID = 0;
    const std::string stale = write(box);
    back = read(stale);
    auto* target = as<TMfValue>(as<TMfValue>(as<TMfBox>(back)->GetElement(0))->Link.get());
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->GetName(), "C");
    EXPECT_EQ(outside->ID, 0);
    freeTree(back);
    freeTree(box);
    freeTree(outside);
}

TEST_F(ModelFile, RootIsTheLastTopLevelRecord)
{
    // The root refers to an element outside the tree, whose record begins inside the root's and so later.
    auto* root = make<TMfValue>("root");
    auto* outside = make<TMfValue>("out");
    root->Link = outside;
    // Reading returns the last top-level record. The outside element's inline record nests inside
    // the root's record, so the root still comes last.
    TElement* back = read(write(root));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetName(), "root");
    EXPECT_EQ(as<TMfValue>(back)->Link->GetName(), "out");
    // The copy of the outside element that was read carries ID -1 like every other read element.
    EXPECT_EQ(as<TMfValue>(back)->Link->ID, -1);
    freeTree(back);
    freeTree(root);
    freeTree(outside);
}

TEST_F(ModelFile, ReadsOldFilesTheWayTheyWereWritten)
{
    // Two inline copies of one element stay two elements; a visit stamp in place of a number gives none.
    const std::string bytes = NbxBuilder()
                                  .header()
                                  .classDef("TMfValue", 0, valueProps())
                                  .record(0, 0).integer(10).integer(-2)
                                  .begin().record(0, 1).propString(1, "C").children().end()
                                  .children()
                                  .record(0, 2).integer(10).integer(-2)
                                  .begin().record(0, 3).propString(1, "C").children().end()
                                  .children()
                                  .record(0, 4).propInt(10, -5).children()
                                  .record(0, 5).propInt(10, -7).children()
                                  .classDef("TMfBox", 1, boxProps())
                                  .record(1, 6).children({0, 2, 4, 5})
                                  .end()
                                  .bytes();
    TElement* back = read(bytes);
    auto* box = as<TMfBox>(back);
    ASSERT_TRUE(box && box->Count() == 4);
    auto link = [&](int i) { return as<TMfValue>(box->GetElement(i))->Link.get(); };
    ASSERT_TRUE(link(0) && link(1));
    // Each inline copy became a separate element.
    EXPECT_NE(link(0), link(1));
    EXPECT_EQ(link(2), nullptr);
    EXPECT_EQ(link(3), nullptr);
    // One message for each dropped link, for records 4 and 5. The inline copies report nothing.
    EXPECT_EQ(events.texts(), (std::vector<std::string>{"Loader Error: TMfValue ClassProperty Link",
                                                        "Loader Error: TMfValue ClassProperty Link"}));
    freeTree(back);
}

TEST_F(ModelFile, UnknownClassesLostPropertiesAndChangedKinds)
{
    // Starts from the current definition and changes the kinds of four properties, so the stream
    // looks as if an older class wrote it.
    PropList valueDef = valueProps();
    valueDef[5].second = 10;  // Number: was a string
    valueDef[7].second = 10;  // Letter: was a string
    valueDef[9].second = 1;   // Label: was an integer
    valueDef[10].second = 10; // Link: was a string, cannot become a reference
    // TGhostX is not registered. Its definition names Name at index 0 and Extra at index 1, so
    // propString(0) and propInt(1) address them.
    const std::string bytes = NbxBuilder()
                                  .header()
                                  .classDef("TMfValue", 0, valueDef)
                                  .record(0, 0)
                                  .propString(5, "12")
                                  .propString(7, "")
                                  .propInt(9, 5)
                                  .propString(10, "x")
                                  .children()
                                  .classDef("TGhostX", 1, {{"Name", 10}, {"Extra", 1}})
                                  .record(1, 1).propString(0, "G").propInt(1, 5).children({0})
                                  .end()
                                  .bytes();
    TElement* back = read(bytes);
    ASSERT_NE(back, nullptr);
    // An unknown class is read as a TOwnerEntity that keeps the name and the children.
    EXPECT_EQ(back->ClassName(), "TOwnerEntity");
    EXPECT_EQ(back->GetName(), "G");
    auto* v = as<TMfValue>(as<TEntity>(back)->GetElement(0));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Number, 12);
    // Converted from an empty string of the changed kind, Letter becomes '-'.
    EXPECT_EQ(v->Letter.value, '-');
    EXPECT_EQ(v->Label, "5");
    // A string cannot become a reference, so Link stays empty and the result is a type error
    // rather than a conversion.
    EXPECT_EQ(v->Link.get(), nullptr);
    // Messages for the value's properties come in property order, then the unknown class and its
    // lost property.
    EXPECT_EQ(events.texts(), (std::vector<std::string>{
                                  "TMfValue property \"Number\" type conv.: tkLString to tkInteger",
                                  "TMfValue property \"Letter\" type conv.: tkLString to tkChar",
                                  "TMfValue property \"Label\" type conv.: tkInteger to tkLString",
                                  "TMfValue property \"Link\" type error: 10",
                                  "TGhostX - Unknown class !",
                                  "TGhostX ? lost property: Extra",
                              }));
    freeTree(back);
}

TEST_F(ModelFile, MalformedFilesRaiseAndFreeWhatWasRead)
{
    // A valid stream that serves as the base of the cut and altered cases and is finally read
    // without an error.
    const std::string good = NbxBuilder()
                                 .header()
                                 .classDef("TMfValue", 0, valueProps())
                                 .record(0, 0).propString(9, "abc").children()
                                 .classDef("TMfBox", 1, boxProps())
                                 .record(1, 1).children({0})
                                 .end()
                                 .bytes();
    // Seventy records, each opening an inline list in its Link entry and never closing it. The
    // case expects a bad-record error.
    auto deepInline = [] {
        NbxBuilder b;
        b.header().classDef("TMfValue", 0, valueProps());
        for (int i = 0; i < 70; ++i) b.record(0, i).integer(10).integer(-2).begin();
        return b.bytes();
    };
    // A chain of 1001 boxes in which each box lists the one before as its only child, so the root
    // sits 1000 levels above the first box.
    auto deepTree = [] {
        NbxBuilder b;
        b.header().classDef("TMfBox", 0, boxProps()).record(0, 0).children();
        for (int i = 1; i <= 1000; ++i) b.record(0, i).children({i - 1});
        return b.end().bytes();
    };
    // Only the header, followed in the huge-length case by a value whose length runs far beyond
    // the stream.
    const std::string header = NbxBuilder().header().bytes();
    // error is the expected start of the message. Messages that end in a position are compared
    // only up to it, so the position itself is not checked.
    struct Case {
        const char* what;
        std::string bytes;
        std::string_view error;
    } cases[] = {
        {"unknown magic", "ABCD" + good.substr(4), "EBadStream: test.nbx ... neznámý typ souboru"_cz},
        {"one byte", "N", "EReadError: Stream read error"},
        {"cut in a record", good.substr(0, good.size() - 5),
         "EBadStream: test.nbx ... chybný záznam na pozici "_cz},
        {"cut header", good.substr(0, 20), "EReadError: Stream read error (test.nbx, pozice "_cz},
        {"undefined class", NbxBuilder().header().record(3, 0).children().end().bytes(),
         "EBadStream: test.nbx ... chybný záznam na pozici "_cz},
        {"number out of order", NbxBuilder().header().classDef("TMfValue", 0, valueProps()).record(0, 5).children().end().bytes(),
         "EBadStream: test.nbx ... chybný záznam na pozici "_cz},
        {"property beyond the definition",
         NbxBuilder().header().classDef("TMfValue", 0, valueProps()).record(0, 0).propInt(12, 1).children().end().bytes(),
         "EBadStream: test.nbx ... chybný záznam na pozici "_cz},
        {"wrong value tag",
         NbxBuilder().header().classDef("TMfValue", 0, valueProps()).record(0, 0).propString(5, "1").children().end().bytes(),
         "EBadStream: test.nbx ... chybný záznam na pozici "_cz},
        {"inline lists nested too deep", deepInline(), "EBadStream: test.nbx ... chybný záznam na pozici "_cz},
        {"tree too deep", deepTree(), "EBadStream: test.nbx ... chybný záznam na pozici "_cz},
        // A setter that appends the referenced tool to the element's own elements: an element owning itself,
        // directly or through a reference resolved at the end, makes walks endless and frees it twice.
        {"element owning itself through a setter",
         NbxBuilder().header().classDef("TSelectTechnology", 0, {{"ElseTool", 7}}).record(0, 0).propInt(0, 0)
             .children().end().bytes(),
         "EBadStream: test.nbx ... chybný záznam na pozici "_cz},
        {"cycle through a forward reference",
         NbxBuilder().header("Forward references").classDef("TSelectTechnology", 0, {{"ElseTool", 7}})
             .record(0, 0).propInt(0, 1).children().record(0, 1).children({0}).end().bytes(),
         "EBadStream: test.nbx ... chybný záznam na pozici "_cz},
        {"huge string length", header + std::string("\x02\xFF\x0C\xFF\xFF\xFF\x7F", 7),
         "EReadError: Stream read error (test.nbx, pozice "_cz},
    };
    for (const auto& c : cases) {
        const std::string error = readError(c.bytes);
        // Only the length of the expected text is compared, so trailing positions and file names
        // may vary.
        EXPECT_EQ(error.substr(0, c.error.size()), std::string(c.error)) << c.what << ": " << error;
    }
    // The unaltered base stream reads cleanly, so each case fails because of its own change.
    EXPECT_EQ(readError(good), "no error");
    // Empty record lists give no root, in both formats.
    EXPECT_EQ(read(NbxBuilder().header().end().bytes()), nullptr);
    EXPECT_EQ(read(std::string("TPF0\x01\x00", 6)), nullptr);
}

TEST_F(ModelFile, ChildrenListsNameOnlyEarlierElements)
{
    // A list naming the element itself, or one that comes later, would make an element own itself.
    const std::string bytes = NbxBuilder()
                                  .header()
                                  .classDef("TMfBox", 0, boxProps())
                                  .record(0, 0).children({0, 1})
                                  .record(0, 1).children({0, 1, 0})
                                  .end()
                                  .bytes();
    TElement* back = read(bytes);
    auto* box = as<TMfBox>(back);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Count(), 2);  // element 0 twice
    auto* first = as<TMfBox>(box->GetElement(0));
    // Element 0's own list named only itself and a later record, so it holds nothing.
    EXPECT_EQ(first->Count(), 0);
    // The root owns element 0 once for each of its two entries.
    EXPECT_EQ(first->OwnersCount(), 2);
    freeTree(back);
}

TEST_F(ModelFile, ProgressOfLargeTrees)
{
    auto* box = make<TMfBox>();
    // 1199 elements with 90-character labels make the write report at 500 and 1000. They also make
    // the stream larger than 102400 bytes, since 1199 × 90 = 107910, so the read reports as well.
    for (int i = 0; i < 1199; ++i) {
        auto* v = make<TMfValue>();
        v->Label = std::string(90, 'x');
        box->NextElement(v);
    }
    const std::string bytes = write(box);
    // The write counts elements: it starts with the range 0 to 1199, gives a value and a text at
    // 500 and 1000, then ends.
    EXPECT_EQ(events.lines, (std::vector<std::string>{
                                std::string("10 Ukládání modelu do souboru test.nbx -celkem 1199 Elementů 0 1199"_cz),
                                "11 500", std::string("14 Uloženo 500 elementů"_cz),
                                "11 1000", std::string("14 Uloženo 1000 elementů"_cz),
                                "13"}));
    EXPECT_EQ(events.busy, 0);
    // Records in post-order: the entity last.
    EXPECT_EQ(box->GetElement(0)->ID, 0);
    EXPECT_EQ(box->ID, 1199);

    events.lines.clear();
    TElement* back = read(bytes);
    const std::string size = std::to_string(bytes.size());
    // The read counts bytes: its range runs from 0 to the stream size, and for this stream it
    // reports once, at 102400.
    EXPECT_EQ(events.lines, (std::vector<std::string>{
                                std::string("10 Načítání modelu ze souboru test.nbx 0 "_cz) + size,
                                "11 102400", std::string("14 102400 bytů z celkových "_cz) + size,
                                "13"}));
    EXPECT_EQ(as<TMfBox>(back)->Count(), 1199);
    freeTree(back);
    freeTree(box);
}

TEST_F(ModelFile, WriterErrorsAndUnregisteredClasses)
{
    auto* box = make<TMfBox>();
    for (int i = 0; i < 3; ++i) box->NextElement(make<TMfValue>());
    as<TMfValue>(box->GetElement(2))->failRead = true;
    // The getter's exception reaches the caller, and the busy count is still balanced afterwards.
    EXPECT_THROW(write(box), EConvertError);
    EXPECT_EQ(events.busy, 0);
    freeTree(box);

    // A class that is not registered is registered on the way and reported once.
    ASSERT_EQ(E_Class::FindElementClass("TMfStray"), nullptr);
    auto* strays = make<TMfBox>();
    strays->NextElement(new TMfStray());
    strays->NextElement(new TMfStray());
    // The two strays share one class, so the unknown class is reported only once.
    write(strays);
    EXPECT_EQ(events.texts(), std::vector<std::string>{"TMfStray - Unknown class !"});
    // The write registered the class, so FindElementClass now finds it.
    EXPECT_EQ(E_Class::FindElementClass("TMfStray"), &TMfStray::staticClassInfo());
    freeTree(strays);
}

TEST_F(ModelFile, OlderFormat)
{
    auto* box = make<TMfBox>();
    auto* v = make<TMfValue>("B");
    v->Number = 5;
    box->NextElement(v);
    box->MarkAll();
    const std::string bytes = modelfile::writeOldFormat(events, box);
    // Per element the older format writes the class name, the number and the name. An entity adds
    // its children's numbers in a nested list. The box had no name, so its class name fills the
    // name slot. No property values appear.
    EXPECT_EQ(hex(bytes), hex(NbxBuilder()
                                  .magic("TPF0").begin()
                                  .string("TMfValue").integer(0).string("B")
                                  .string("TMfBox").integer(1).begin().integer(0).end().string("TMfBox")
                                  .end()
                                  .bytes()));
    TElement* back = read(bytes);
    auto* readBox = as<TMfBox>(back);
    ASSERT_TRUE(readBox && readBox->Count() == 1);
    EXPECT_EQ(readBox->GetName(), "TMfBox");  // the class name written as the name is stored on reading
    EXPECT_EQ(readBox->GetElement(0)->GetName(), "B");
    EXPECT_EQ(as<TMfValue>(readBox->GetElement(0))->Number, 0);  // published values are not in this format
    freeTree(back);
    freeTree(box);

    // Every broken stream in the older format yields a null root and exactly one error box instead
    // of an exception.
    struct Case {
        std::string bytes;
        std::string_view box;
    } cases[] = {
        {NbxBuilder().magic("TPF0").begin().string("TGhost").integer(0).string("x").end().bytes(),
         "box Neregistrovaný element: TGhost"_cz},
        {NbxBuilder().magic("TPF0").begin().string("TMfValue").integer(0).string("a")
             .string("TMfBox").integer(1).begin().integer(4).end().string("b").end().bytes(),
         "box Chyba při čtení elementu: TMfBox"_cz},
        {NbxBuilder().magic("TPF0").begin().string("TMfValue").integer(0).bytes(),
         "box Chyba při čtení elementu: TMfValue"_cz},
        // A chain deeper than walks and destruction may recurse.
        {[] {
             NbxBuilder b;
             // Box 0 is the innermost box, with an empty children list. Boxes 1 to 1000 each list
             // the one before.
             b.magic("TPF0").begin().string("TMfBox").integer(0).begin().end().string("b");
             for (int i = 1; i <= 1000; ++i) b.string("TMfBox").integer(i).begin().integer(i - 1).end().string("b");
             return b.end().bytes();
         }(),
         "box Chyba při čtení elementu: TMfBox"_cz},
    };
    for (const auto& c : cases) {
        events.lines.clear();
        EXPECT_EQ(read(c.bytes), nullptr);
        EXPECT_EQ(events.lines, std::vector<std::string>{std::string(c.box)});
    }
    // A wrong magic given straight to readOldFormat throws EReadError instead of showing a box.
    try {
        modelfile::readOldFormat(events, "TPF1\x01\x00");
        ADD_FAILURE() << "no error";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.message(), "Invalid stream format");
    }
}

TEST_F(ModelFile, CharactersFromAnyString)
{
    struct Case {
        std::string value;  // the encoded string value
        char expected;
    } cases[] = {
        {std::string("\x06\x00", 2), '\0'},
        {std::string("\x06\x02" "ab", 4), 'a'},
        {std::string("\x14\x02\x00\x00\x00\xC5\x99", 7), '\xF8'},  // UTF-8 r with caron
        {std::string("\x12\x01\x00\x00\x00\x2D\x4E", 7), '?'},     // UTF-16 outside the code page
    };
    // Each encoded value stands in for the Letter entry of record 0, which is both the only record
    // and the root.
    for (const auto& c : cases) {
        TElement* back = read(NbxBuilder()
                                  .header()
                                  .classDef("TMfValue", 0, valueProps())
                                  .record(0, 0).integer(7).raw(c.value).children()
                                  .end()
                                  .bytes());
        EXPECT_EQ(as<TMfValue>(back)->Letter.value, c.expected);
        freeTree(back);
    }
}
