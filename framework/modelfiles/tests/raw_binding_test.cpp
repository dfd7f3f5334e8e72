#include <gtest/gtest.h>

#include "framework/E_Class.h"
#include "framework/ModelFile.h"
#include "framework/reflect_builder.h"
#include "model_file_support.h"

using namespace lhp;
using namespace lhp::test;

namespace {

// A property whose published setter converts (here: doubles) and counts its calls, backed by a field.
class TRawProbe : public TOwnerElement {
    NBX_CLASS(TRawProbe, TOwnerElement, "Tests")
public:
    int32_t Stored = 0;
    std::string Text;
    int32_t GetValue() const { return Stored; }
    void SetValue(int32_t v)
    {
        ++setterCalls;
        Stored = 2 * v;
    }
    std::string GetText() const { return Text; }
    static inline int setterCalls = 0;
};

} // namespace

NBX_PROPERTIES(TRawProbe, p)
{
    p.prop("Value", &TRawProbe::GetValue, &TRawProbe::SetValue).raw(&TRawProbe::Stored);
    p.readOnly("Text", &TRawProbe::GetText).raw(&TRawProbe::Text);
}

namespace {

TEST(RawBinding, CopiesAndModelFilesMoveTheFieldWithoutTheSetter)
{
    registerModelFileTestClasses();
    static const bool once = [] {
        E_Class::RegisterElementClass(&TRawProbe::staticClassInfo());
        return true;
    }();
    (void)once;
    auto* probe = new TRawProbe();
    probe->SetName("sonda");
    probe->Stored = 21;
    probe->Text = "jen pro cteni";
    TRawProbe::setterCalls = 0;

    auto* copy = as<TRawProbe>(E_Class::CloneElement(probe));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Stored, 21);
    EXPECT_EQ(copy->Text, "jen pro cteni");

    RecordingEvents events;
    const std::string bytes = modelfile::writeModel(events, probe, "raw.nbx");
    TElement* back = modelfile::readModel(events, bytes, "raw.nbx");
    auto* read = as<TRawProbe>(back);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Stored, 21);
    EXPECT_EQ(read->Text, "jen pro cteni");
    EXPECT_EQ(TRawProbe::setterCalls, 0);
    EXPECT_TRUE(events.texts().empty());

    // By name the published setter still runs.
    read->SetPropertyInt("Value", 5);
    EXPECT_EQ(read->Stored, 10);
    EXPECT_EQ(TRawProbe::setterCalls, 1);

    destroy(copy);
    freeTree(back);
    destroy(probe);
}

} // namespace
