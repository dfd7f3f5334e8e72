#pragma once
// The demo unit opened from its folder, with a main window the record dialogs' tests open their dialogs from. Each
// test loads what it needs, then shows the window.
#include <QTest>

#include <memory>
#include <string>

#include "dataset_generator.h"
#include "datasources_unit/LesniCelek.h"
#include "forest/LesniPrvky.h"
#include "forest/Prepinace.h"
#include "ui/CompartmentSwitch.h"
#include "ui_gui/MainForm.h"
#include "unit_fixture.h"

namespace lhp::test {

struct DialogDemo {
    UnitFixture fx;
    std::unique_ptr<datasources::TLesniCelek, UnitDeleter> unit = fx.unit();
    UiSettings settings = uiSettings();
    forest::ScopedForestSwitches switches;
    std::unique_ptr<TMainForm> form;

    explicit DialogDemo(const std::string& kel = "")
    {
        tools::writeDemoUnit(fx.root);
        fx.writeKel(kel);
        fx.chooser.pick(fx.zdroj());
        unit->NastavZdrojDat();
    }
    ~DialogDemo()
    {
        form.reset();
        uiSettings() = settings;
    }
    DialogDemo(const DialogDemo&) = delete;
    DialogDemo& operator=(const DialogDemo&) = delete;

    // Compartment 1 loaded and current, its marks coloured by the entry methods unless told not to.
    TOddeleni* nactiPrvni(bool barvy = true)
    {
        TOddeleni* odd = unit->NactiOddeleni(1);
        unit->GetLHC()->OddeleniMN()->NextElement(odd);
        odd->DilecMN()->NastavNaPrvniRekurz();
        if (barvy) odd->NastavBarvyDleZpZad();
        return odd;
    }
    // The main window over the unit, shown and active.
    void ukaz()
    {
        form = std::make_unique<TMainForm>();
        form->setUnit(unit.get());
        form->ZobrazAktualni();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
};

} // namespace lhp::test
