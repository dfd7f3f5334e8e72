// The property table of the tests' counting presenter (shared by the model and the window tests).
#include "cursor_fixture.h"

#include "framework/reflect_builder.h"

namespace lhp::test {
NBX_PROPERTIES(TCountingPresenter, p)
{
    p.prop("ZAKM", &TCountingPresenter::GetZAKM, &TCountingPresenter::SetZAKM);
    p.prop("DoplnMZD", &TCountingPresenter::GetDoplnMZD, &TCountingPresenter::SetDoplnMZD);
    p.prop("VypoctiZakmeneni", &TCountingPresenter::GetVypoctiZakmeneni, &TCountingPresenter::SetVypoctiZakmeneni);
}
} // namespace lhp::test
