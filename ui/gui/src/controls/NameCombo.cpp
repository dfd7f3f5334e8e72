/*
 * Lists the elements of a forest set by name, with the set's name prefix cut off, and makes the
 * element the user picks the set's current one. The list is rebuilt from the set each time a set
 * is assigned and each time the popup opens. After a pick, the bound form is refreshed.
 */
#include "ui_gui/NameCombo.h"

#include "platform/notifier.h"
#include "platform_qt/qstring_bridge.h"
#include "ui_gui/BoundForm.h"

namespace lhp {

TComboBoxMujName::TComboBoxMujName(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    connect(this, qOverload<int>(&QComboBox::activated), this, &TComboBoxMujName::Vybrano);
}

void TComboBoxMujName::SetObLesMN(TLesniMnozina* set)
{
    set_ = set;
    listKeys();
}

void TComboBoxMujName::listKeys()
{
    // Blocks the combo's own signals while it is cleared and refilled, so rebuilding the list does
    // not look like a change of choice.
    const QSignalBlocker quiet(this);
    clear();
    TLesniMnozina* set = set_.get();
    if (!set) return;
    try {
        // Cuts the prefix and one separator character. With the prefix "ODD", cut is 4, so
        // "ODD_12" shows as "12". A name no longer than the cut shows as an empty item.
        const std::size_t cut = set->PredponaName.size() + 1;
        for (TElement* e : set->Prvky()) {
            const std::string name = e->GetName();
            addItem(qt::toQString(cut < name.size() ? name.substr(cut) : std::string()));
        }
        if (set->AktualniPrvek()) setCurrentIndex(findText(qt::toQString(set->JmenoAktualnihoPrvku())));
    } catch (const std::exception&) {
        notifier().showMessage(MessageKind::Information,
                               "bacha Bacha TComboBoxMujName.SetObLesMN.Name=\"" + set->GetName() + "\"");
    }
}

void TComboBoxMujName::showPopup()
{
    const QString shown = currentText();
    listKeys();
    // Rebuilding loses the selection. When the set has no current element, the text shown before
    // is picked again. If that text is gone, findText gives -1 and the combo shows nothing
    // selected.
    if (!set_.get() || !set_.get()->AktualniPrvek()) setCurrentIndex(findText(shown));
    QComboBox::showPopup();
}

void TComboBoxMujName::Vybrano(int index)
{
    TLesniMnozina* set = set_.get();
    if (!set || index < 0) return;
    const std::string key = qt::fromQString(itemText(index));
    // The name is written only when it differs, so picking the element that is already current
    // does not set it again.
    if (set->JmenoAktualnihoPrvku() != key) set->SetJmenoAktualnihoPrvku(key);
    if (BoundForm* form = form_.get()) form->refreshForm();
}

} // namespace lhp
