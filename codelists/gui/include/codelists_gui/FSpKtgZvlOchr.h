#pragma once
// The per-stand side tables in eleven pages: categories, special statutes and one table per kind of protected
// area. Nine combos write a chosen protected area into the current row of their kind's table.
#include "codelists_gui/EditorForm.h"
#include "tables/cursor.h"

#include <array>

class QLabel;
class QPushButton;
class QTabWidget;

namespace lhp {
class TDBGrid;
class TComboBoxCiselnikProTabulku;
}

namespace lhp::codelists {

class TFSpKtgZvlOchr : public TCodeListEditorForm {
    Q_OBJECT
public:
    static constexpr int kPages = 11;
    explicit TFSpKtgZvlOchr(QWidget* parent = nullptr);
    ~TFSpKtgZvlOchr() override;

    // The data module's side tables in page order (categories, special statutes, PO, EVL, NP, CHKO, NPP, NPR, PP,
    // PR, SCHU); not owned. Each gets the form's store rule while the form lives, its own rule back after.
    void setTables(const std::array<TTable*, kPages>& tables);
    // The notices show only while the unit does not use the side tables.
    void setSideTablesUsed(bool used);

    QTabWidget* PageControl1;
    std::array<TDBGrid*, kPages> grids{};
    QLabel* LabCis;
    QPushButton* ButAbec;
    QPushButton* ButDleCisla;
    QLabel* LabNotice1;
    QLabel* LabNotice2;
    // EVL, NPR, NPP, PO, CHKO, NP, PP, PR, SCHU.
    std::array<TComboBoxCiselnikProTabulku*, 9> combos{};

protected:
    void applyReadOnly() override;
    void closing() override;

private:
    void restoreRules();

    std::array<TTable*, kPages> tables_{};
    std::array<tables::CursorHooks::Hook, kPages> ownRules_{};
    bool attached_ = false;
};

} // namespace lhp::codelists
