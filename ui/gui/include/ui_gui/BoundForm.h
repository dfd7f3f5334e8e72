#pragma once
// What the cursor rules need of a window: its components in order (the rule targets are their names), and a
// refresh of everything it shows.
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <string>

class QWidget;

namespace lhp {

class BoundForm {
public:
    virtual ~BoundForm() = default;
    // Expires when the window's own part is gone: its child widgets lose the focus while the window is destroyed.
    std::weak_ptr<const int> lifetime() const { return alive_; }
    virtual QWidget* formWidget() = 0;
    // The window's own components in creation order (not the inner parts of composite widgets).
    virtual QList<QObject*> components() const = 0;
    virtual void refreshForm() {}
    // A bound control lost the focus (the window remembers the control left last).
    virtual void controlLeft(QWidget* control) { (void)control; }
    // A bound field stored its text in its element (values computed from it may show something else now).
    virtual void valueStored(QWidget* control) { (void)control; }
    // A control the window hides because the current position lacks its level: no rule shows it or moves the
    // cursor into it.
    virtual bool keepsHidden(const QWidget* control) const
    {
        (void)control;
        return false;
    }

private:
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

// A control's reference to its window, none once the window is being destroyed (windows list QWidget before
// BoundForm among their bases, so that their own part goes first).
class FormRef {
public:
    FormRef& operator=(BoundForm* form)
    {
        form_ = form;
        alive_ = form ? form->lifetime() : std::weak_ptr<const int>();
        return *this;
    }
    BoundForm* get() const { return alive_.expired() ? nullptr : form_; }

private:
    BoundForm* form_ = nullptr;
    std::weak_ptr<const int> alive_;
};

// A multi-row grid as a rule target: its row follows the bound set's current element and its column a property.
class RowColumnTarget {
public:
    virtual ~RowColumnTarget() = default;
    // Selects the row of the bound set's current element without running any rule.
    virtual void selectCurrentElementRow() = 0;
    // The grid column showing the property (compared without regard to case); -1 when none does.
    virtual int SloupecDleProperty(const QString& property) const = 0;
    virtual void setCurrentColumn(int column) = 0;
};

namespace EKursor {
// Moves the focus to the target ("name" or "grid#property"); an empty target focuses the first windowed
// component without a name. The key stopwatch is stopped in every case.
void NastavOkynko(BoundForm& form, const std::string& target, bool dropDown);
} // namespace EKursor

} // namespace lhp
