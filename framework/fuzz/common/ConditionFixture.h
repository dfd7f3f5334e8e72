#pragma once
// The fixture of the condition evaluation tests and of the condition fuzz target: a tested element publishing one
// property of each declared type the property read distinguishes, a dynamic property bag, a string list with
// numbers as text, a child entity with named children and two variable scopes.
#include "framework/InstanceProperties.h"

#include <cstdint>

namespace lhp {

enum class TFixtureShape : uint8_t { fsRound, fsSquare };
NBX_ENUM(TFixtureShape, "TFixtureShape", "fsRound", "fsSquare")

// One published property of each declared type the property read distinguishes.
class TCondFixture : public TOwnerEntity {
    NBX_CLASS(TCondFixture, TOwnerEntity, "ConditionFixture")
public:
    uint8_t ByteProp = 200;
    int32_t IntProp = 61;
    int32_t Colour = 255;  // declared "TColor": an integer type
    AnsiChar CharProp = 'Q';
    bool BoolProp = true;
    TFixtureShape Shape = TFixtureShape::fsSquare;
    Set<TFixtureShape> Shapes {TFixtureShape::fsRound};
    double DoubleProp = 5.5;
    Text StringProp = "Smrk";
    TElement* Child = nullptr;  // a class-typed property
    TElement* Empty = nullptr;
    int32_t Number = 12345;  // an integer that is no live handle
};

namespace test {

struct ConditionFixture {
    TCondFixture* tested;
    TDynamicProperties* bag;
    TStringListElement* list;
    TOwnerEntity* vars;
    TOwnerEntity* localVars;

    ConditionFixture();
    ~ConditionFixture();
    ConditionFixture(const ConditionFixture&) = delete;
    ConditionFixture& operator=(const ConditionFixture&) = delete;
};

} // namespace test
} // namespace lhp
