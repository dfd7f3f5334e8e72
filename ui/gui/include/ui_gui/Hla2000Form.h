#pragma once
// The header of the unit and the working settings: the header fields write into the unit's header element, the
// check boxes into their switches at once; closing writes the data set's switches and the GIS path.
#include <QDialog>

#include <QList>

#include <array>
#include <map>
#include <memory>
#include <string>

#include "forest_base/ELesObec.h"
#include "ui_gui/BoundForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace lhp {

namespace datasources {
class TLesniCelek;
}
struct MainWindowSwitches;
class TLesniMnozinaOdkazu;
class TStringGridMuj;
class TStringGridMujJednoPole;

// The header is shown twice, in the four fields and in the row of "stGrmLhc": both views edit the one header element,
// and each shows what the other wrote before the user can edit it, so neither writes an older value back.
class TFHla2000 : public QDialog, public BoundForm {
    Q_OBJECT
public:
    // The check boxes edit these switches (the window's own and the model's).
    explicit TFHla2000(MainWindowSwitches& prepinace, QWidget* parent = nullptr);
    ~TFHla2000() override;

    WeakRef<datasources::TLesniCelek> Celek;
    bool UlozitVelikostOkna = false;  // the user agreed to store the main window's size
    bool Nastavuje = false;  // on while program code sets the controls: nothing is asked

    QRadioButton *RadButOdd, *RadButDil, *RadButPor, *RadButPSK, *RadButTlac;
    QRadioButton *RadButOddNaraz, *RadButPostup;
    QRadioButton *RadButNactOdd, *RadButNactDil, *RadButNactPor, *RadButNactPsk;
    QRadioButton *RadButKU6, *RadButKU9, *RadButKUDleDat;
    QRadioButton *RadButDelatScaleBy, *RadButNeDelatScaleby;
    QCheckBox* Ch_BezKury;
    std::map<std::string, QCheckBox*> Zaskrtavatka;  // by name: the boxes of PrepinaceHlavicky
    QComboBox* ComboMZD;
    QLineEdit* EdAdrP0110;
    QLineEdit* EdAdresar;
    QPushButton* ButNajP0110;
    TStringGridMuj* stGrmLhc;

    void Obnov();
    // The grid's exit handling without its own hook coming back: the pending cell reaches the header.
    void VystupZMrizky();

    QWidget* formWidget() override { return this; }
    QList<QObject*> components() const override { return components_; }
    void refreshForm() override { Obnov(); }

protected:
    void showEvent(QShowEvent* event) override;
    // Every way of closing (Esc, the close box, a button) ends here: the settings are written on each.
    void done(int result) override;

private:
    void obnovPole();
    void obnovMrizku();
    struct Destroy {
        void operator()(TElement* e) const;
    };
    std::array<TStringGridMujJednoPole*, 4> hlavicka_{};
    std::unique_ptr<TLesniMnozinaOdkazu, Destroy> lhcMN_;
    QScrollArea* panelLhc_ = nullptr;
    QList<QObject*> components_;
    MainWindowSwitches& prepinace_;

};

} // namespace lhp
