#pragma once
// The multi-row grid's binding to a forest set: one row per element after the title row, one column per visible
// column of a column layout. The grid widget shows these texts; the binding reads and writes the elements.
#include <memory>
#include <string>
#include <vector>

#include "forest_base/LesniMnozina.h"
#include "forest_base/Vlastnosti.h"

namespace lhp {

class GridBinding {
public:
    GridBinding();
    ~GridBinding();
    GridBinding(const GridBinding&) = delete;
    GridBinding& operator=(const GridBinding&) = delete;

    WeakRef<TLesniMnozina> FObLesMN;
    // The column layout (created on demand, owned by the grid).
    TVlastnostiSloupcuMN* FSloupceMN();

    // Creates the layout from the set's element class when there is none yet, then applies it.
    void VytvorSloupce();
    // Renumbers the visible columns and takes them in their order.
    void NastavSloupce();
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    TVlastnostiSloupcu* Column(int column) const;
    // Rows including the title row.
    int RowCount() const { return static_cast<int>(rows_.size()) + 1; }
    TObecnyLesniPrvek* RowElement(int row) const;
    const std::string& Cell(int column, int row) const;  // data rows only (row >= 1)
    void SetCell(int column, int row, const std::string& text);

    // Copies the set into the rows (with no set: only the title row). True when a cell text changed.
    bool MnozinaDoGridu();
    // Writes every cell of every data row back into its element. A cell whose text its element refuses (a key it
    // may not take, said by the element) shows what the element keeps, with the mark and edited flag it had before
    // the typing: the refusal is said once, not again at the next store. A call made while the cells are being
    // written (by a leave that the element's message caused) does nothing.
    void GridDoMnoziny();
    bool Uklada() const { return ukladam_; }
    // The cell's mark and its row's edited flag before the planner typed into it, kept for a refusal.
    void ZapamatujPredPsanim(int column, int row);
    // Each returns the row to make current afterwards (-1: nothing done).
    int PridejRadek();
    int ZkopirujRadek(int currentRow);
    int UberRadek(int currentRow);
    // The row of the set's current element (the last match), 0 when none.
    int RadekAktualnihoPrvku() const;
    // The column showing the property, compared without regard to case (the last match); -1 when none.
    int SloupecDleProperty(const std::string& property) const;
    bool PouzeCteni() const;

    // The rule key of a cell: "<grid>#<property>".
    std::string CellKey(const std::string& gridName, int column) const;
    // Where Enter goes in a cell whose key has no rules: the next column of the same row, none after the last.
    std::string NextColumnTarget(const std::string& gridName, int column) const;
    std::vector<int> ColumnWidths() const;
    // Every column width times M / D, rounded half to even.
    void SkalujSirkySloupcu(int M, int D);

private:
    struct Destroy {
        void operator()(TElement* e) const;
    };
    std::unique_ptr<TVlastnostiSloupcuMN, Destroy> sloupce_;
    std::vector<WeakRef<TVlastnostiSloupcu>> columns_;
    std::vector<WeakRef<TObecnyLesniPrvek>> rowElements_;
    std::vector<std::vector<std::string>> rows_;
    struct PredPsanim {
        WeakRef<TObecnyLesniPrvek> prvek;
        std::string property;
        TColor barva;
        bool bylEditovan;
    };
    std::vector<PredPsanim> predPsanim_;
    bool ukladam_ = false;
};

} // namespace lhp
