#include "demo_rur.h"

#include "codelists_model/CiselNebix.h"
#include "codelists_model/CodeListSets.h"
#include "codelists_model/RurMatrix.h"
#include "platform/paths.h"

#include <array>
#include <string>

namespace lhp::tools {

void writeDemoRurModels(const std::filesystem::path& target)
{
    using namespace codelists;
    TCiselNebix lists;
    // The demo's site sets, one column each; the forest types 4S1 to 6K1 are found by their first two characters.
    static constexpr std::array<const char*, 4> kSites{"4S", "5K", "5S", "6K"};
    // Acid sites belong to the management set 2 ("kyselá stanoviště"), rich ones to 3 ("živná stanoviště").
    static constexpr std::array<const char*, 4> kSets{"3", "2", "3", "2"};
    auto* types = new TLesTypRur;
    auto* row = new THospSoubRur;
    row->CisRad1 = 1;
    for (size_t i = 0; i < kSites.size(); ++i) {
        types->SlLesTyp[i] = kSites[i];
        row->SlHospSoub[i] = kSets[i];
    }
    lists.LesTypRurMN()->NextElement(types);
    lists.HospSoubRurMN()->NextElement(row);
    // Spruce and beech as main species of commercial forest and of the forest of special purpose the demo has.
    for (const char* category : {"10", "32a"}) {
        auto* species = new TDrKtgRur;
        species->CisRadku = 1;
        species->Ktg_ZvlSt = category;
        species->KtgRur = category;
        species->ZkrDrev = "SM,BK";
        lists.DrKtgRurMN()->NextElement(species);
    }
    lists.SaveRurTables(paths::fromNative(target / "RUR"));
}

} // namespace lhp::tools
