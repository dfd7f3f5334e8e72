/*
 * Mirrors a set of forest elements in a text grid. Data rows start at 1, so grid row r holds
 * element r-1, and each column shows the property of a visible column description. MnozinaDoGridu
 * reads the elements into cell texts, and GridDoMnoziny writes the texts back property by
 * property. Where a written text is refused, the marks saved by ZapamatujPredPsanim are restored.
 * Row commands add, copy or free elements in the set and then read the grid again. The column
 * layout is made on first use.
 */
#include "ui/GridBinding.h"
#include "ui/MainWindowScaling.h"

#include <algorithm>

#include "forest/LesniPrvky.h"
#include "framework/U_props.h"
#include "platform/text.h"

namespace lhp {

void GridBinding::Destroy::operator()(TElement* e) const { destroy(e); }

GridBinding::GridBinding() = default;
GridBinding::~GridBinding() = default;

// Created on first use, and owned by the binding until it is destroyed.
TVlastnostiSloupcuMN* GridBinding::FSloupceMN()
{
    if (!sloupce_) sloupce_.reset(new TVlastnostiSloupcuMN);
    return sloupce_.get();
}

// The layout is built from the set's element class only when it has no columns, so a layout
// already present is kept.
void GridBinding::VytvorSloupce()
{
    TVlastnostiSloupcuMN* layout = FSloupceMN();
    if (layout->PocetPrvku() == 0)
        if (TLesniMnozina* set = FObLesMN.get()) layout->CreateZTridy(set->TridaPrvku);
    NastavSloupce();
}

// Visible columns are ordered by Poradi; the stable sort keeps layout order for equal Poradi. Row
// texts are only resized to the new column count and are not moved with their columns.
void GridBinding::NastavSloupce()
{
    TVlastnostiSloupcuMN* layout = FSloupceMN();
    layout->PrecislujViditelne();
    std::vector<TVlastnostiSloupcu*> visible;
    for (TElement* e : layout->Prvky())
        if (auto* col = as<TVlastnostiSloupcu>(e); col && col->Viditelny) visible.push_back(col);
    std::stable_sort(visible.begin(), visible.end(),
                     [](const TVlastnostiSloupcu* a, const TVlastnostiSloupcu* b) { return a->Poradi < b->Poradi; });
    columns_.assign(visible.begin(), visible.end());
    for (auto& row : rows_) row.resize(columns_.size());
}

TVlastnostiSloupcu* GridBinding::Column(int column) const
{
    if (column < 0 || column >= ColumnCount()) return nullptr;
    return columns_[static_cast<std::size_t>(column)].get();
}

TObecnyLesniPrvek* GridBinding::RowElement(int row) const
{
    if (row < 1 || row >= RowCount()) return nullptr;
    return rowElements_[static_cast<std::size_t>(row - 1)].get();
}

// Out-of-range cells return a shared empty string rather than throwing.
const std::string& GridBinding::Cell(int column, int row) const
{
    static const std::string none;
    if (row < 1 || row >= RowCount() || column < 0 || column >= ColumnCount()) return none;
    return rows_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column)];
}

void GridBinding::SetCell(int column, int row, const std::string& text)
{
    if (row < 1 || row >= RowCount() || column < 0 || column >= ColumnCount()) return;
    rows_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column)] = text;
}

// Returns whether any cell text changed; without a set it returns whether there were rows to
// clear. An element that is not a TObecnyLesniPrvek gets a row of empty texts.
bool GridBinding::MnozinaDoGridu()
{
    TLesniMnozina* set = FObLesMN.get();
    if (!set) {
        const bool had = !rows_.empty();
        rows_.clear();
        rowElements_.clear();
        return had;
    }
    const auto& elements = set->Prvky();
    rows_.resize(elements.size());
    rowElements_.resize(elements.size());
    bool changed = false;
    for (std::size_t r = 0; r < elements.size(); ++r) {
        auto* element = as<TObecnyLesniPrvek>(elements[r]);
        rowElements_[r] = element;
        rows_[r].resize(columns_.size());
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            TVlastnostiSloupcu* col = columns_[c].get();
            std::string text;
            if (element && col) {
                try {
                    text = U_props::GetPropValueByIndex(element, col->IndexProperty);
                } catch (const std::exception&) {
                    text = "###";  // a property that cannot be read leaves the grid usable
                }
            }
            if (rows_[r][c] != text) {
                rows_[r][c] = std::move(text);
                changed = true;
            }
        }
    }
    return changed;
}

// ukladam_ stops a nested call while a write runs. Konec clears that flag and the remembered marks
// on every exit, exceptions included.
void GridBinding::GridDoMnoziny()
{
    if (!FObLesMN.get() || ukladam_) return;
    ukladam_ = true;
    struct Konec {
        GridBinding& grid;
        ~Konec()
        {
            grid.ukladam_ = false;
            grid.predPsanim_.clear();
        }
    } konec{*this};
    // The rows may change under the loop: a message box lets other events run.
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        TObecnyLesniPrvek* element = rowElements_[r].get();
        if (!element) continue;
        for (std::size_t c = 0; c < columns_.size() && r < rows_.size(); ++c) {
            TVlastnostiSloupcu* col = columns_[c].get();
            if (!col) continue;
            const uint64_t odmitnuto = PocetOdmitnutychKlicu();
            U_props::SetPropValueByIndex(element, col->IndexProperty, rows_[r][c]);
            // Accepted texts move on. So does a row that shrank away or now holds another element.
            // A refused text gets the property's current text back and the remembered mark and
            // edited flag.
            if (PocetOdmitnutychKlicu() == odmitnuto || r >= rows_.size() || rowElements_[r].get() != element) continue;
            rows_[r][c] = U_props::GetPropValueByIndex(element, col->IndexProperty);
            for (const PredPsanim& p : predPsanim_)
                if (p.prvek.get() == element && p.property == col->JmenoProperty) {
                    element->NastavBarvuProperty(p.property, p.barva);
                    element->BylEditovan = p.bylEditovan;
                }
        }
    }
}

// Keeps one entry per element and property, the first, so the state before any typing survives.
void GridBinding::ZapamatujPredPsanim(int column, int row)
{
    TObecnyLesniPrvek* element = RowElement(row);
    TVlastnostiSloupcu* col = Column(column);
    if (!element || !col) return;
    for (const PredPsanim& p : predPsanim_)
        if (p.prvek.get() == element && p.property == col->JmenoProperty) return;
    predPsanim_.push_back({element, col->JmenoProperty, element->BarvaProperty(col->JmenoProperty), element->BylEditovan});
}

// The new element is named by the old count: a set of 3 adds "3". Returns the last row, or -1
// without a set.
int GridBinding::PridejRadek()
{
    TLesniMnozina* set = FObLesMN.get();
    if (!set) return -1;
    set->NovyPrvekVzdy(std::to_string(set->PocetPrvku()));
    MnozinaDoGridu();
    return RowCount() - 1;
}

int GridBinding::ZkopirujRadek(int currentRow)
{
    TLesniMnozina* set = FObLesMN.get();
    TObecnyLesniPrvek* element = RowElement(currentRow);
    if (!set || !element) return -1;
    // An element that cannot be copied leaves the set as it is, but the grid is still read again.
    if (TObecnyLesniPrvek* copy = element->KopieJakoNovy()) {
        // An area's copy is protected as its source is: the codes it holds several of live in lists the element
        // copy leaves out.
        if (auto* plocha = as<TLesniPlosnyPrvek>(copy)) plocha->PrevezmiKodyOchrany(as<TLesniPlosnyPrvek>(element));
        set->NextElement(copy);
        if (!set->ObsahujePrvek(copy)) destroy(copy);  // refused (a set that makes no elements): no one holds it
    }
    MnozinaDoGridu();
    return RowCount() - 1;
}

int GridBinding::UberRadek(int currentRow)
{
    TLesniMnozina* set = FObLesMN.get();
    TObecnyLesniPrvek* element = RowElement(currentRow);
    // -1 without a set, with RowCount() at most 1, or for a row with no element.
    if (!set || RowCount() <= 1 || !element) return -1;
    set->FreeElement(element);
    MnozinaDoGridu();
    // The same row number is kept, clamped to the last row when the freed row was the last.
    return std::min(currentRow, RowCount() - 1);
}

// 0 when there is no current element or no row holds it; if several rows hold it, the last one
// wins.
int GridBinding::RadekAktualnihoPrvku() const
{
    TLesniMnozina* set = FObLesMN.get();
    TElement* current = set ? set->AktualniPrvek() : nullptr;
    int row = 0;
    if (!current) return 0;
    for (std::size_t r = 0; r < rowElements_.size(); ++r)
        if (rowElements_[r].get() == current) row = static_cast<int>(r) + 1;
    return row;
}

// Property names are compared case-insensitively, the last match wins, and -1 means none.
int GridBinding::SloupecDleProperty(const std::string& property) const
{
    int found = -1;
    for (int c = 0; c < ColumnCount(); ++c)
        if (TVlastnostiSloupcu* col = Column(c); col && text::sameText(col->JmenoProperty, property)) found = c;
    return found;
}

bool GridBinding::PouzeCteni() const
{
    TLesniMnozina* set = FObLesMN.get();
    // Without a set the grid counts as read-only.
    return set ? set->PouzeCteni() : true;
}

// "grid#Property", the form SplitTarget splits. A column out of range gives "grid#".
std::string GridBinding::CellKey(const std::string& gridName, int column) const
{
    TVlastnostiSloupcu* col = Column(column);
    return gridName + "#" + (col ? col->JmenoProperty : std::string());
}

std::string GridBinding::NextColumnTarget(const std::string& gridName, int column) const
{
    // The last column has no next target and answers empty.
    if (column + 1 >= ColumnCount()) return {};
    return CellKey(gridName, column + 1);
}

std::vector<int> GridBinding::ColumnWidths() const
{
    std::vector<int> widths;
    for (const auto& col : columns_) widths.push_back(col.get() ? col.get()->Sirka : 0);
    return widths;
}

// The scaled widths are written into the column descriptions, so they replace the stored widths.
void GridBinding::SkalujSirkySloupcu(int M, int D)
{
    for (const auto& col : columns_)
        if (col.get()) col.get()->Sirka = scaledBy(col.get()->Sirka, M, D);
}

} // namespace lhp
