#include "ConditionFixture.h"

#include "framework/reflect_builder.h"

namespace lhp {

NBX_PROPERTIES(TCondFixture, p)
{
    p.field("ByteProp", &TCondFixture::ByteProp);
    p.field("IntProp", &TCondFixture::IntProp);
    p.field("Colour", &TCondFixture::Colour).typeName("TColor");
    p.field("CharProp", &TCondFixture::CharProp);
    p.field("BoolProp", &TCondFixture::BoolProp);
    p.field("Shape", &TCondFixture::Shape);
    p.field("Shapes", &TCondFixture::Shapes);
    p.field("DoubleProp", &TCondFixture::DoubleProp);
    p.field("StringProp", &TCondFixture::StringProp);
    p.field("Child", &TCondFixture::Child);
    p.field("Empty", &TCondFixture::Empty);
    p.field("Number", &TCondFixture::Number);
}

namespace test {

ConditionFixture::ConditionFixture()
    : tested(new TCondFixture()), bag(new TDynamicProperties()), list(new TStringListElement()),
      vars(new TOwnerEntity()), localVars(new TOwnerEntity())
{
    auto* child = new TStringEntity();
    child->SetName("Dite");
    child->Value = "hodnota";
    child->NextElement(TStringElement::CreateNamed("Vnuk", "x"));
    tested->NextElement(child);
    tested->Child = child;

    bag->SetPropertyInt("Width", 5);
    bag->SetPropertyBool("Visible", true);
    list->AddItem("A", "1,5");
    list->AddItem("B", "007");
    list->AddItem("C", "12345678901");
    list->AddItem("D", "abc");

    vars->NextElement(TIntegerElement::CreateNamed("N", 7));
    vars->NextElement(TStringElement::CreateNamed("S", "text"));
    vars->NextElement(TStringElement::CreateNamed("BOTH", "from Vars"));
    TPointerElement* pointer = TPointerElement::CreateValue(child);
    pointer->SetName("P");
    vars->NextElement(pointer);
    localVars->NextElement(TStringElement::CreateNamed("BOTH", "from LocalVars"));
}

ConditionFixture::~ConditionFixture()
{
    destroy(tested);
    destroy(bag);
    destroy(list);
    destroy(vars);
    destroy(localVars);
}

} // namespace test
} // namespace lhp
