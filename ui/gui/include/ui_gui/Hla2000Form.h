#pragma once
// The header of the unit and the working settings: the header fields write into the unit's header element, the
// check boxes into their switches at once; closing writes the data set's switches and the GIS path.
#include <QDialog>

#include <array>
#include <map>
#include <string>

#include "forest_base/ELesObec.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace lhp {

namespace datasources {
class TLesniCelek;
}
struct MainWindowSwitches;
class TStringGridMujJednoPole;

class TFHla2000 : public QDialog {
    Q_OBJECT
public:
    // The check boxes edit these switches (the window's own and the model's).
    explicit TFHla2000(MainWindowSwitches& prepinace, QWidget* parent = nullptr);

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

    void Obnov();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::array<TStringGridMujJednoPole*, 4> hlavicka_{};
    MainWindowSwitches& prepinace_;

};

} // namespace lhp
