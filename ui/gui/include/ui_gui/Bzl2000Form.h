#pragma once
// The land rows of the current stand: non-forest land, other land and other areas, each in an entry grid that
// writes into the rows, with a kind combo per grid and the nature-protection dialog per row.
#include <QDialog>

#include <array>

#include "forest_base/ELesObec.h"
#include "ui_gui/BoundForm.h"

namespace lhp {

namespace datasources {
class TLesniCelek;
}
class TComboBoxCiselnikProGrid;
class TLesniMnozina;
class TStringGridMuj;
class TStringGridMujJednoPole;
class TPorost;

class TFBzl2000 : public QDialog, public BoundForm {
    Q_OBJECT
public:
    // Fills the kind combos from the code lists beside the program.
    explicit TFBzl2000(QWidget* parent = nullptr);
    ~TFBzl2000() override;

    WeakRef<datasources::TLesniCelek> Celek;

    void Obnov();
    // Adds a row numbered 0 to the list (0 non-forest land, 1 other land, 2 other areas) of the current stand.
    void PridejRadek(int list);

    QWidget* formWidget() override { return this; }
    QList<QObject*> components() const override { return components_; }
    void refreshForm() override { Obnov(); }

protected:
    void showEvent(QShowEvent* event) override;
    // Every way of closing (Esc, the close box) ends here: the grids are left on each.
    void done(int result) override;

private:
    struct Mrizka {
        QWidget* panel = nullptr;
        TStringGridMuj* grid = nullptr;
        TComboBoxCiselnikProGrid* combo = nullptr;
    };
    TLesniMnozina* seznam(int list) const;
    void pripoj(int list);
    void opust(int list);
    bool jeOchrana(int list, int column) const;
    void ochranaRadku(int list, int row);
    TPorost* porost() const;
    std::array<TStringGridMujJednoPole*, 3> hlavicka_{};
    std::array<Mrizka, 3> mrizky_{};
    bool dialogBezi_ = false;  // one nature dialog per user action
    QList<QObject*> components_;
};

// The main window's command: the dialog for the unit's current stand.
void BezlesiJinePozemkyOstatni(datasources::TLesniCelek* celek, QWidget* parent);

} // namespace lhp
