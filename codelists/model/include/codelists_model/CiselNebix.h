#pragma once
// The code lists of one forest unit kept as forest sets: the regional plan's tables, the management sets with
// their measures, organisational units, protected areas, forest managers, cadastral areas, owners and decision
// types. The unit holds it as its child "CiselNebix".
#include "forest_base/LesniMnozina.h"

#include <array>
#include <cstdint>
#include <string>

namespace lhp::codelists {

class THospSoubRurMN;
class TLesTypRurMN;
class TDrKtgRurMN;
class TSpecPodHSRurMN;
class TProbirkaRurMN;
class TDubrinRSHMN;
class TCisHsMN;
class TMZDHospSoubMN;
class TOrgUrMN;
class TCisSCHUMN;
class TOLHMN;
class TKodPopisMN;
class TmajetkyMN;
class TTypRozhodnutiMN;

class TCiselNebix : public TObecnyLesniPrvek {
    NBX_CLASS(TCiselNebix, TObecnyLesniPrvek, "LesCisOr")
public:
    TCiselNebix();

    // Where central-register names come from; not owned, nil unless someone sets it.
    WeakRef<TElement> NameSource;

    // The sets; the five regional-plan sets loaded from model files are nil while their file is missing.
    THospSoubRurMN* HospSoubRurMN() const;
    TLesTypRurMN* LesTypRurMN() const;
    TDrKtgRurMN* DrKtgRurMN() const;
    TSpecPodHSRurMN* SpecPodHSRurMN() const;
    TProbirkaRurMN* ProbirkaRurMN() const;
    TDubrinRSHMN* DubrinRSHMN() const;
    TCisHsMN* CisHsMN() const;
    TMZDHospSoubMN* MZDHospSoubMN() const;
    // Organisational units of level 1, 2 or 3; nil for any other level.
    TOrgUrMN* OrgUrMN(int level) const;
    TCisSCHUMN* CisSCHUMN() const;
    TOLHMN* GetOLHMN() const;
    TKodPopisMN* KatastryMN() const;
    TmajetkyMN* MajetkyMN() const;
    TTypRozhodnutiMN* TypRozhodnutiMN() const;

    // A set appended while its place is empty (a set loaded or made in place of a missing one) takes that place.
    void NextElement(TElement* element) override;

    // The measure code of the management set numbered so at the age; "neni soubor" when there is no such set.
    std::string InterventionByRur(int32_t number, int32_t age);

    // Fills the decision types from a Paradox table, one element per type and code (the first row wins). Any
    // failure shows "Problémy v tabulce ..." with the last code filled and the step reached, and ends the load.
    void LoadDecisionTypes(const std::string& fileName);

    // The five regional-plan sets as model files in the folder, two backups each. A nil set touches neither its
    // file nor its backups.
    void SaveRurTables(const std::string& folder);
    // Frees the five and reads them again from the folder's files; an unreadable or missing file leaves its set nil
    // (reported as the model-file reader does, a missing one only when asked).
    void LoadRurTables(const std::string& folder, bool reportMissing);

private:
    static constexpr int kSets = 16;
    std::array<WeakRef<TLesniMnozina>, kSets> sets_;
};

// The unit's child "CiselNebix": made, appended and given the decision types of the program's
// "\ciselnik\CisDokum.DB" on first use.
TCiselNebix& EnsureCiselNebix(TOwnerEntity& unit);

} // namespace lhp::codelists
