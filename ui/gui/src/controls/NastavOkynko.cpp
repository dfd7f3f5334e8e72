#include <QComboBox>
#include <QLabel>
#include <QWidget>

#include "platform/cz.h"
#include "platform/notifier.h"
#include "platform/text.h"
#include "platform_qt/qstring_bridge.h"
#include "ui/EKursor.h"
#include "ui/UCasomir.h"
#include "ui_gui/BoundForm.h"

namespace lhp::EKursor {
using namespace lhp::literals;

namespace {

// Labels are drawn by their window: they cannot take the focus.
bool isWindowed(QObject* component)
{
    auto* widget = qobject_cast<QWidget*>(component);
    return widget && !qobject_cast<QLabel*>(widget);
}

void activate(QWidget* widget)
{
    if (widget->isHidden()) widget->show();
    widget->setFocus(Qt::OtherFocusReason);
}

} // namespace

void NastavOkynko(BoundForm& form, const std::string& target, bool dropDown)
{
    const Target split = SplitTarget(target);
    QWidget* chosen = nullptr;
    for (QObject* component : form.components()) {
        if (text::toUpperAscii(qt::fromQString(component->objectName())) != split.control) continue;
        if (isWindowed(component)) {
            chosen = static_cast<QWidget*>(component);
            break;
        }
        if (!split.control.empty())
            notifier().showMessage(MessageKind::Information, std::string("Nastavovaná kontrola \""_cz) +
                                                                 split.control + "\" neni typu TWinControl");
    }
    // A control hidden for a missing level would cover what the window shows in its place: the cursor stays.
    if (chosen && chosen->isHidden() && form.keepsHidden(chosen)) chosen = nullptr;
    if (chosen) {
        activate(chosen);
        if (auto* grid = dynamic_cast<RowColumnTarget*>(chosen)) {
            grid->selectCurrentElementRow();
            // A column the grid does not have leaves its current column.
            const int column = grid->SloupecDleProperty(qt::toQString(split.column));
            if (column >= 0) grid->setCurrentColumn(column);
            activate(chosen);
        } else if (auto* combo = qobject_cast<QComboBox*>(chosen); combo && dropDown) {
            combo->showPopup();
        }
    }
    UCasomir::Stop();
}

} // namespace lhp::EKursor
