#pragma once
// The code-list combos: they show the items of a code list, find the bound value among them when they drop down,
// and write the chosen item's value by their conversion mode into what they are bound to: a one-cell field, a
// cell of a multi-row grid, or the current row of a table. Also the compartment selector.
#include <QComboBox>
#include <QPointer>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/ComboModel.h"
#include "ui/CompartmentSwitch.h"
#include "ui_gui/BoundField.h"
#include "ui_gui/BoundForm.h"
#include "ui_gui/BoundGrid.h"

namespace lhp {

namespace tables {
class Cursor;
class TableSession;
} // namespace tables

class TStringGridMujJednoPole;

// The base of the code-list combos: editable, typed text is never inserted as an item.
class TComboBoxMuj : public QComboBox {
    Q_OBJECT
public:
    explicit TComboBoxMuj(QWidget* parent = nullptr);

    // The conversion mode; 3 and 4 keep a value list parallel to the items.
    int ZpPrevodu() const { return zpPrevodu_; }
    void SetZpPrevodu(int mode);
    // Items, and for modes 3 and 4 their values (a table cell each; mode 4 stores integers as decimal text).
    void NastavPolozky(const std::vector<std::string>& items, const std::vector<std::string>& values = {});
    const std::vector<std::string>& HodnotyMN() const { return hodnoty_; }
    std::vector<std::string> Polozky() const;

    // The value the drop-down looks for among the items (a text no item is expected to match here).
    virtual std::string HledanyStr() const;

    // The texts of one column of a Paradox or dBASE table (by its full path), in table order; item 0 selected.
    // Open and read failures propagate. The code lists' table session serves unless one is given.
    void NactiZTabulky(const std::string& path, const std::string& column);
    void NactiZTabulky(tables::TableSession& session, const std::string& path, const std::string& column);
    // Modes 3 and 4: the items from the text column, the value list from the value column. Failures are shown
    // with the step they happened at.
    void NactiZTabulkyIJinySloupec(const std::string& path, const std::string& textColumn,
                                   const std::string& valueColumn);
    void NactiZTabulkyIJinySloupec(tables::TableSession& session, const std::string& path,
                                   const std::string& textColumn, const std::string& valueColumn);
    // Sorts the items: key kind 0 by number, 1 alphabetically after the "-", 2 the whole item.
    void TridPolozky(int kind, bool ascending);

    void showPopup() override;
    void setBoundForm(BoundForm* form) { form_ = form; }

protected:
    // Entered by the keyboard (Tab, Enter, a cursor rule), the typed text is selected, as in a field.
    void focusInEvent(QFocusEvent* event) override;
    // Selects item 0, then the first item whose value is HledanyStr().
    void selectSearchedValue();
    // The value of the selected item by the mode; none in modes 3 and 4 without a selected item.
    std::optional<std::string> chosenValue() const;
    FormRef form_;

private:
    int zpPrevodu_ = 0;
    std::vector<std::string> hodnoty_;
};

// The code-list combo over a one-cell field.
class TComboBoxCiselnik : public TComboBoxMuj {
    Q_OBJECT
public:
    explicit TComboBoxCiselnik(QWidget* parent = nullptr);

    // Binds the combo to its field and places it over it.
    void PripojKPoli(TStringGridMujJednoPole* field);
    TStringGridMujJednoPole* Pole() const { return pole_; }
    // The field's text of its property.
    std::string HledanyStr() const override;

    int MinWidth = 0;
    int MaxWidth = 0;
    int MaxLeft = -1111;  // not set

    void showPopup() override;
    void hidePopup() override;
    // Writes the chosen item's value into the field (the change event).
    void Vybrano();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void restoreGeometry();
    QPointer<TStringGridMujJednoPole> pole_;
    int rememberedLeft_ = 0;
    bool choosing_ = false;
};

// The in-place code-list combo of a grid column: it edits the cell of the grid's current row in the column of
// JmenoHlProperty. The owner places it over the cell, drops it down and shows it; leaving hides it.
class TComboBoxCiselnikProGrid : public TComboBoxMuj {
    Q_OBJECT
public:
    explicit TComboBoxCiselnikProGrid(QWidget* parent = nullptr);

    void SetGrid(TStringGridMuj* grid) { grid_ = grid; }
    TStringGridMuj* Grid() const { return grid_; }
    std::string JmenoHlProperty;

    // The cell's text.
    std::string HledanyStr() const override;
    // Writes the chosen item's value into the cell and its element (the change event).
    void Vybrano();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QPointer<TStringGridMuj> grid_;
};

// The code-list combo over the current row of a table: choosing writes the value, the whole item text and
// optionally a fixed mark into the row and posts it, marked meanwhile as a combo writing (ComboWriting.h).
class TComboBoxCiselnikProTabulku : public TComboBoxMuj {
    Q_OBJECT
public:
    explicit TComboBoxCiselnikProTabulku(QWidget* parent = nullptr);

    // The table is not owned; the owner unbinds it (nullptr) before it goes.
    tables::Cursor* Tabulka = nullptr;
    std::string sloupecTabulkyProVkl;
    std::string sloupecTabulkyProCelyNaz;
    std::string sloupecTabulkyProZnacku;  // optional
    std::string Znacka;

    void Vybrano();
};

// The compartment selector: lists the loaded unit's compartments; choosing one switches to it, asking first
// about the changes of the compartment being left.
class TComboBoxMujOdd : public QComboBox {
    Q_OBJECT
public:
    explicit TComboBoxMujOdd(QWidget* parent = nullptr);

    // Binds the unit (none allowed) and lists its compartments; item 0 selected. Not owned.
    void LesniCelek(CompartmentStore* unit);
    CompartmentStore* Celek() const { return unit_; }
    void setBoundForm(BoundForm* form) { form_ = form; }
    bool UlozitPredPrepnutim = true;
    // The window's way of leaving a compartment, installed by the window; the selector's own question without it.
    U_ZobrComb::UlozeniPriOdchodu UlozOddeleni;

    // Switches to the compartment of the item (the change event).
    void Vybrano(int index);

private:
    CompartmentStore* unit_ = nullptr;
    FormRef form_;
};

} // namespace lhp
