#pragma once
// The stand-category editor: the category table in a grid, nine protected-area combos writing into its current
// row, sorting of the combos, row copies, the merge of another category table, the bulk fill and the conversion
// into the side tables.
#include "codelists_gui/EditorForm.h"
#include "tables/cursor.h"

#include <array>
#include <memory>

class QLabel;
class QPushButton;
class QWidget;

namespace lhp {
class TDBGrid;
class TComboBoxCiselnikProTabulku;
}

namespace lhp::codelists {

class TFSP_KatPor : public TCodeListEditorForm {
    Q_OBJECT
public:
    explicit TFSP_KatPor(QWidget* parent = nullptr);
    ~TFSP_KatPor() override;

    // The opened category table (not owned): the grid, the combos and the store rule go to it.
    void setTable(TTable* table);
    TTable* Table1() const { return table_; }
    // The two notices that the unit uses the side tables instead.
    void setSideTablesUsed(bool used);

    TDBGrid* DBGrid1;
    QWidget* Panel1;
    QWidget* Panel2;
    QLabel* LabCis;
    QPushButton* ButAbec;
    QPushButton* ButDleCisla;
    QPushButton* ButDopln;
    QPushButton* Button1;
    QPushButton* ButPripoj;
    QPushButton* ButKopPorost;
    QPushButton* ButKategPorDoPorKTG;
    QLabel* LabNepouziva;
    QLabel* LabZrusteZaskrtnuti;
    // In the order of creation: EVL, NPR, NPP, PO, CHKO, NP, PP, PR, SCHU.
    std::array<TComboBoxCiselnikProTabulku*, 9> combos{};

    void ButAbecClick();
    void ButDleCislaClick();
    void ButDoplnClick();
    void Button1Click();
    void ButKopPorostClick();
    void ButPripojClick();
    void ButKategPorDoPorKTGClick();

protected:
    void showEvent(QShowEvent* event) override;
    void applyReadOnly() override;
    void closing() override;

private:
    void rememberCell();
    void columnLeft(int column);
    std::string labelOf(int column) const;
    // Runs an action, showing its failure.
    template <typename F>
    void guarded(F action);
    void detachRule();

    TTable* table_ = nullptr;
    tables::CursorHooks::Hook previousRule_;
    bool ruleAttached_ = false;
    QString remembered_;
};

} // namespace lhp::codelists
