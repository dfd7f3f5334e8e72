/*
 * Registers the property tables of the test classes. The two counting classes add none of their
 * own. TProbe publishes one field of each kind, plus a read-only getter and a write-only setter,
 * and its Label counts as stored only when IsLabelStored says so.
 */
#include "element_fixtures.h"

#include "framework/reflect_builder.h"

namespace lhp::test {

NBX_PROPERTIES(TCounted, p) {}
NBX_PROPERTIES(TCountedName, p) {}

NBX_PROPERTIES(TProbe, p)
{
    p.field("Number", &TProbe::Number);
    p.field("Small", &TProbe::Small);
    p.field("Flag", &TProbe::Flag);
    p.field("Letter", &TProbe::Letter);
    p.field("Ratio", &TProbe::Ratio);
    p.field("Label", &TProbe::Label).storedIf(&TProbe::IsLabelStored);
    p.field("Short", &TProbe::Short);
    p.field("Colour", &TProbe::Colour);
    p.field("Colours", &TProbe::Colours);
    p.field("Model", &TProbe::Model);
    p.field("Link", &TProbe::Link);
    p.field("Handler", &TProbe::Handler);
    p.field("Big", &TProbe::Big);
    p.field("When", &TProbe::When);
    p.readOnly("Fixed", &TProbe::GetFixed);
    p.writeOnly("Sink", &TProbe::SetSink);
}

} // namespace lhp::test
