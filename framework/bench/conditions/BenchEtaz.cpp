#include "BenchEtaz.h"

#include <string>
#include <utility>

#include "framework/reflect_builder.h"

namespace lhp {

namespace {

template <std::size_t I> int32_t getFiller(const TBenchEtaz& e) { return e.Fillers[I]; }
template <std::size_t I> void setFiller(TBenchEtaz& e, int32_t v) { e.Fillers[I] = v; }

template <std::size_t... I> void describeFillers(PropBuilder<TBenchEtaz>& p, std::index_sequence<I...>)
{
    (p.prop("F" + std::to_string(I), &getFiller<I>, &setFiller<I>), ...);
}

} // namespace

NBX_PROPERTIES(TBenchEtaz, p)
{
    describeFillers(p, std::make_index_sequence<TBenchEtaz::FillerCount>());
    p.field("VEK", &TBenchEtaz::VEK);
    p.field("DR", &TBenchEtaz::DR);
    p.field("ZAKM", &TBenchEtaz::ZAKM);
}

NBX_PROPERTIES(TBenchOther, p) {}

} // namespace lhp
