#pragma once
// The combo that lists the keys of a forest set's elements and makes the chosen one the set's current element.
#include <QComboBox>

#include "forest_base/LesniMnozina.h"
#include "ui_gui/BoundForm.h"

namespace lhp {


class TComboBoxMujName : public QComboBox {
    Q_OBJECT
public:
    explicit TComboBoxMujName(QWidget* parent = nullptr);
    // Binds a set (none allowed) and lists its keys; the current element's key is selected.
    void SetObLesMN(TLesniMnozina* set);
    TLesniMnozina* ObLesMN() const { return set_.get(); }
    void setBoundForm(BoundForm* form) { form_ = form; }
    void showPopup() override;
    // Makes the element of the chosen key current and refreshes the window.
    void Vybrano(int index);

private:
    void listKeys();
    WeakRef<TLesniMnozina> set_;
    FormRef form_;
};

} // namespace lhp
