#pragma once
// The one-cell field bound to one published property of a forest element: it shows the property's text on the
// property's mark colour, refuses text by the item type, and hands every Enter and leave to the cursor rules.
#include <QColor>
#include <QLineEdit>

#include <memory>

#include "ui/FieldModel.h"
#include "ui/Receivers.h"
#include "ui_gui/BoundForm.h"

namespace lhp {


// A colour of the model (0x00BBGGRR, or a system colour) as painted.
QColor toQColor(TColor colour);

class TStringGridMujJednoPole : public QLineEdit, public BoundControl {
    Q_OBJECT
public:
    explicit TStringGridMujJednoPole(QWidget* parent = nullptr);
    ~TStringGridMujJednoPole() override;

    FieldBinding Binding;
    bool FZmeneno = false;
    bool FProvadetExit = true;
    void setBoundForm(BoundForm* form) { form_ = form; }

    void NactiZElementu();
    virtual void UlozDoElementu();
    void SetPouzeCteni(bool readOnly);
    bool PouzeCteni() const { return pouzeCteni_; }

    std::string ControlName() const override;
    void RefreshOwnerForm() override;
    TStringGridMujJednoPoleElement* receiver() const { return receiver_.get(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void enterPressed();
    void updateColours();
    struct Destroy {
        void operator()(TElement* e) const { ::lhp::destroy(e); }
    };
    std::unique_ptr<TStringGridMujJednoPoleElement, Destroy> receiver_;
    FormRef form_;
    bool pouzeCteni_ = false;
};

} // namespace lhp
