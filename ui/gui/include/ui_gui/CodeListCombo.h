#pragma once
// The code-list combo over a one-cell field: it shows the items of a code list, finds the field's value among
// them when it drops down, and writes the chosen item's value into the field by its conversion mode.
#include <QComboBox>

#include <string>
#include <vector>

#include "ui/ComboModel.h"
#include "ui_gui/BoundForm.h"

namespace lhp {

class TStringGridMujJednoPole;

class TComboBoxCiselnik : public QComboBox {
    Q_OBJECT
public:
    explicit TComboBoxCiselnik(QWidget* parent = nullptr);

    // The conversion mode; 3 and 4 keep a value list parallel to the items.
    int ZpPrevodu() const { return zpPrevodu_; }
    void SetZpPrevodu(int mode);
    // Items, and for modes 3 and 4 their values (a table cell each; mode 4 stores integers as decimal text).
    void NastavPolozky(const std::vector<std::string>& items, const std::vector<std::string>& values = {});
    const std::vector<std::string>& HodnotyMN() const { return hodnoty_; }

    // Binds the combo to its field and places it over it.
    void PripojKPoli(TStringGridMujJednoPole* field);
    TStringGridMujJednoPole* Pole() const { return pole_; }
    void setBoundForm(BoundForm* form) { form_ = form; }
    // The value the drop-down looks for: the field's text of its property.
    std::string HledanyStr() const;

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
    int zpPrevodu_ = 0;
    std::vector<std::string> hodnoty_;
    TStringGridMujJednoPole* pole_ = nullptr;
    FormRef form_;
    int rememberedLeft_ = 0;
    bool choosing_ = false;
};

} // namespace lhp
