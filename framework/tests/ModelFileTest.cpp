#include <gtest/gtest.h>

#include "ModelFileFixtures.h"
#include "ModelFileTestSupport.h"
#include "framework/E_Class.h"
#include "platform/cz.h"

using namespace lhp;
using namespace lhp::test;
using namespace lhp::literals;

namespace {

const PropList& valueProps()
{
    static const PropList props = {
        {"ID", 1}, {"Name", 10}, {"OwnersCount", 1}, {"Size", 1}, {"WholeSize", 1}, {"Number", 1},
        {"Flag", 3}, {"Letter", 2}, {"Ratio", 4}, {"Label", 10}, {"Link", 7}, {"Check", 1},
    };
    return props;
}

const PropList& boxProps()
{
    static const PropList props = {
        {"ID", 1}, {"Name", 10}, {"OwnersCount", 1}, {"Size", 1}, {"WholeSize", 1}, {"NextElement", 7},
        {"ElementToFree", 7}, {"ElementToRemove", 7}, {"AddAllFrom", 7}, {"AddAllFromRev", 7},
        {"WholeCount", 1}, {"Count", 1}, {"LastIndex", 1}, {"Label", 10},
    };
    return props;
}

template <class T> T* make(const std::string& name = "")
{
    auto* e = new T();
    if (!name.empty()) e->SetName(name);
    return e;
}

class ModelFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerModelFileTestClasses();
        modelfile::clearKeepAlive();
        valuesBefore = TMfValue::alive;
        boxesBefore = TMfBox::alive;
    }
    void TearDown() override
    {
        modelfile::clearKeepAlive();
        EXPECT_EQ(TMfValue::alive, valuesBefore) << "value elements leaked or freed twice";
        EXPECT_EQ(TMfBox::alive, boxesBefore) << "boxes leaked or freed twice";
    }
    std::string write(TElement* root) { return modelfile::writeModel(events, root, "test.nbx"); }
    TElement* read(std::string_view bytes) { return modelfile::readModel(events, bytes, "test.nbx"); }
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
    box->NextElement(zero);
    box->NextElement(full);

    const std::string bytes = write(box);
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
    EXPECT_EQ(zero->ID, 0);
    EXPECT_EQ(full->ID, 1);
    EXPECT_EQ(box->ID, 2);
    EXPECT_TRUE(events.texts().empty());
    EXPECT_EQ(events.busy, 0);

    TElement* back = read(bytes);
    auto* readBox = as<TMfBox>(back);
    ASSERT_NE(readBox, nullptr);
    EXPECT_EQ(readBox->GetName(), "Box");
    EXPECT_EQ(readBox->ID, -1);
    ASSERT_EQ(readBox->Count(), 2);
    auto* v0 = as<TMfValue>(readBox->GetElement(0));
    auto* v1 = as<TMfValue>(readBox->GetElement(1));
    ASSERT_TRUE(v0 && v1);
    EXPECT_EQ(v0->Letter.value, '\0');
    EXPECT_FALSE(v0->IsNameStored());
    EXPECT_EQ(v1->Number, 300);
    EXPECT_TRUE(v1->Flag);
    EXPECT_EQ(v1->Letter.value, 'q');
    EXPECT_EQ(v1->Ratio, 1.5);
    EXPECT_EQ(v1->Label, "\xF8");
    EXPECT_EQ(v1->OwnersCount(), 1);
    // Writing what was read gives the same bytes.
    EXPECT_EQ(hex(write(back)), hex(bytes));
    freeTree(back);
    freeTree(box);
}
