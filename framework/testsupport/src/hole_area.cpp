/*
 * Gives the test area a hole list that is created on first use as a plain TRectEntity, destroyed
 * with the area, and published read-only and unstored as HOLES.
 */
#include "framework_testsupport/hole_area.h"

#include "framework/E_Class.h"
#include "framework/reflect_builder.h"

namespace lhp::test {

THoleTestArea::~THoleTestArea() { destroy(holes_); }

TRectEntity* THoleTestArea::holes()
{
    if (!holes_) holes_ = as<TRectEntity>(TRectEntity::staticClassInfo().create());
    return holes_;
}

NBX_PROPERTIES(THoleTestArea, p) { p.readOnly("HOLES", &THoleTestArea::GetHoles).stored(false); }

} // namespace lhp::test
