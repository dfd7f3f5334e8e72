#include "ui_gui/CodeListCombo.h"

#include <QAbstractItemView>
#include <QKeyEvent>

#include "platform_qt/qstring_bridge.h"
#include "ui/EKursor.h"
#include "ui/UCasomir.h"
#include "ui_gui/BoundField.h"
#include "ui_gui/BoundForm.h"

namespace lhp {

TComboBoxCiselnik::TComboBoxCiselnik(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int) { Vybrano(); });
}

void TComboBoxCiselnik::SetZpPrevodu(int mode)
{
    zpPrevodu_ = mode;
    if (!combo::UsesValueList(mode)) hodnoty_.clear();
}

void TComboBoxCiselnik::NastavPolozky(const std::vector<std::string>& items, const std::vector<std::string>& values)
{
    clear();
    for (const std::string& item : items) addItem(qt::toQString(item));
    hodnoty_.clear();
    if (combo::UsesValueList(zpPrevodu_))
        for (const std::string& v : values) hodnoty_.push_back(combo::ValueListEntry(zpPrevodu_, v));
    if (count() > 0) setCurrentIndex(0);
}

void TComboBoxCiselnik::PripojKPoli(TStringGridMujJednoPole* field)
{
    pole_ = field;
    if (!field) return;
    setGeometry(field->x(), field->y() - 1, field->width() + 15, 21);
    MinWidth = width();
    rememberedLeft_ = x();
}

std::string TComboBoxCiselnik::HledanyStr() const { return pole_ ? pole_->Binding.StringProperty() : "Blbina"; }

void TComboBoxCiselnik::showPopup()
{
    std::vector<std::string> items;
    for (int i = 0; i < count(); ++i) items.push_back(qt::fromQString(itemText(i)));
    const int found = combo::FindValue(zpPrevodu_, items, hodnoty_, HledanyStr());
    if (found >= 0) setCurrentIndex(found);
    if (pole_) pole_->hide();
    rememberedLeft_ = x();
    if (MaxWidth > 0) resize(MaxWidth, height());
    if (MaxLeft != -1111) move(MaxLeft, y());
    QComboBox::showPopup();
}

void TComboBoxCiselnik::hidePopup()
{
    QComboBox::hidePopup();
    if (!choosing_) restoreGeometry();
}

void TComboBoxCiselnik::restoreGeometry()
{
    if (pole_) pole_->show();
    if (MinWidth > 0) resize(MinWidth, height());
    if (MaxLeft != -1111) move(rememberedLeft_, y());
}

void TComboBoxCiselnik::Vybrano()
{
    choosing_ = true;
    const int index = findText(currentText(), Qt::MatchExactly);
    const auto value = combo::ItemValue(zpPrevodu_, qt::fromQString(currentText()), hodnoty_,
                                        combo::UsesValueList(zpPrevodu_) ? index : std::max(index, 0));
    restoreGeometry();
    if (pole_ && value && pole_->Binding.element() && *value != pole_->Binding.StringProperty()) {
        TObecnyLesniPrvek* element = pole_->Binding.element();
        pole_->Binding.SetStringProperty(*value);
        element->NastavBarvuProperty(pole_->Binding.JmenoProperty, clAqua);
        element->BylEditovan = true;
        pole_->NactiZElementu();
    }
    choosing_ = false;
    if (pole_ && !hasFocus()) pole_->setFocus();
}

void TComboBoxCiselnik::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) || view()->isVisible()) {
        QComboBox::keyPressEvent(event);
        return;
    }
    UCasomir::Start();
    const std::string name = qt::fromQString(objectName());
    std::string target = EKursor::DalsiOkynko(name, 0);
    EKursor::ProvedAkcePoEntru(name);
    if (target.empty()) target = EKursor::DalsiOkynko(name, 1);
    Vybrano();
    if (BoundForm* form = form_.get())
        EKursor::NastavOkynko(*form, target, true);
    else
        UCasomir::Stop();
}

void TComboBoxCiselnik::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    if (view()->isVisible()) return;  // the list took the focus
    restoreGeometry();
    if (EKursor::ProvedAkcePoExitu(qt::fromQString(objectName())) && form_.get()) form_.get()->refreshForm();
}

} // namespace lhp
