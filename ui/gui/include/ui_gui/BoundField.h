#pragma once
// The one-cell field bound to one published property of a forest element: it shows the property's text on the
// property's mark colour, refuses text by the item type, and hands every Enter and leave to the cursor rules.
#include <QColor>
#include <QLineEdit>

#include <memory>

#include "ui/FieldModel.h"
#include "ui/Receivers.h"
#include "ui_gui/BoundForm.h"
#include "ui_gui/BoundGrid.h"

namespace lhp {


// A colour of the model (0x00BBGGRR, or a system colour) as painted.
QColor toQColor(TColor colour);

class TStringGridMujJednoPole : public QLineEdit, public BoundControl {
    Q_OBJECT
public:
    explicit TStringGridMujJednoPole(QWidget* parent = nullptr);
    ~TStringGridMujJednoPole() override;

    FieldBinding Binding;
    // Enter, exit and key (the others are not called for a field).
    GridHooks Hooks;
    // Why the focus came last: a window that gets active again gives its control the focus back without the user
    // entering it.
    Qt::FocusReason LastFocusReason = Qt::OtherFocusReason;
    bool FZmeneno = false;
    bool FProvadetExit = true;
    // Off: the typed text stays in the field for its owner to take (a key whose change writes to the data set).
    bool UkladatDoElementu = true;
    void setBoundForm(BoundForm* form) { form_ = form; }

    void NactiZElementu();
    virtual void UlozDoElementu();
    void SetPouzeCteni(bool readOnly);
    bool PouzeCteni() const { return pouzeCteni_; }

    std::string ControlName() const override;
    void RefreshOwnerForm() override;
    TStringGridMujJednoPoleElement* receiver() const { return receiver_.get(); }

    // The pixels the field gives its text.
    int TextRoom() const;
    // The font the field was given; it draws its value in it, or smaller down to a readable size where the value
    // would not fit.
    const QFont& DesignFont() const { return designFont_; }
    // Fits the font to the value shown again.
    void FitFont();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void enterPressed();
    void updateColours();
    // On while the typed text is being stored: a message the element shows about it takes the focus from the
    // field, and that leave must not store (and refuse, and say so) the same text a second time.
    bool ukladam_ = false;
    // Entered by the keyboard: the whole text is selected, so that typing replaces it.
    void selectForEntry();
    struct Destroy {
        void operator()(TElement* e) const { ::lhp::destroy(e); }
    };
    std::unique_ptr<TStringGridMujJednoPoleElement, Destroy> receiver_;
    FormRef form_;
    bool pouzeCteni_ = false;
    QFont designFont_;
    bool fitting_ = false;
    // Entered by the keyboard and not yet typed into or clicked: the text stays selected when the field reads its
    // value again meanwhile (the rules' actions refresh the window after the focus has moved on).
    bool selectedForEntry_ = false;
};

} // namespace lhp
