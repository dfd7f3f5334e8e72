#pragma once
// The nature-protection dialog: the single codes of one area element in fields with code-list combos, its three
// multi-code lists in grids with in-place combos, and a check of the codes when it closes. Every value goes
// straight into the element.
#include <QDialog>

#include <array>
#include <string>

#include "forest_base/ELesObec.h"
#include "ui_gui/BoundForm.h"

class QLabel;
class QPushButton;

namespace lhp {

namespace datasources {
class TLesniCelek;
}
class TComboBoxCiselnik;
class TComboBoxCiselnikProGrid;
class TStringGridMuj;
class TStringGridMujJednoPole;
class TNasobny_LongIntMN;

class TFOchrPrir : public QDialog, public BoundForm {
    Q_OBJECT
public:
    // Fills the code-list combos; a code-list table that cannot be read raises here.
    explicit TFOchrPrir(QWidget* parent = nullptr);
    ~TFOchrPrir() override;

    WeakRef<datasources::TLesniCelek> Celek;
    WeakRef<TObecnyLesniPrvek> Prvek;

    void Obnov();
    void ButTridCisOchrClick();

    QWidget* formWidget() override { return this; }
    QList<QObject*> components() const override { return components_; }
    void refreshForm() override { Obnov(); }
    // Esc goes through the same check as the close box.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Seznam {
        TStringGridMuj* grid = nullptr;
        TComboBoxCiselnikProGrid* combo = nullptr;
        const char* property = nullptr;
    };
    TNasobny_LongIntMN* seznamPrvku(int index) const;
    void pripojSeznam(int index);
    bool opustSeznam(int index);
    void ukazCombo(int index);
    std::array<TStringGridMujJednoPole*, 4> hlavicka_{};
    std::array<TStringGridMujJednoPole*, 8> pole_{};
    std::array<TComboBoxCiselnik*, 8> comba_{};
    std::array<Seznam, 3> seznamy_{};
    // The leave handlings and the check of the codes; false when the user keeps the dialog open.
    bool muzeZavrit();
    bool zkontrolovano_ = false;  // the closing in progress has passed the check
    QPushButton* butTrid_ = nullptr;
    QList<QObject*> components_;
};

// Opens the dialog for an element of the unit; false when its code lists could not be read (shown to the user).
bool OtevriOchranuPrirody(datasources::TLesniCelek* celek, TObecnyLesniPrvek* prvek, QWidget* parent);

} // namespace lhp
