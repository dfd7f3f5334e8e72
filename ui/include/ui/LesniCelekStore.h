#pragma once
// The compartment switch over the loaded forest unit.
#include "forest/LesniPrvky.h"
#include "ui/CompartmentSwitch.h"

namespace lhp {

namespace datasources {
class TLesniCelek;
}

class LesniCelekStore : public CompartmentStore {
public:
    // The unit is not owned; with none (or once it is freed) the store holds no compartments.
    explicit LesniCelekStore(datasources::TLesniCelek* unit);

    std::vector<std::string> SeznamOddeleni() const override;
    std::string CurrentNumber() const override;
    bool CurrentChanged() const override;
    bool Load(int number) override;
    bool MarksFromEntryMethods() override;
    void SwitchToLoaded() override;
    void DropLoaded() override;
    bool SaveCurrent() override;

private:
    TLHC* lhc() const;
    WeakRef<datasources::TLesniCelek> unit_;
    WeakRef<TOddeleni> remembered_;
    WeakRef<TOddeleni> loaded_;
};

} // namespace lhp
