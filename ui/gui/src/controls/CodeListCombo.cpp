/*
 * Editable combo boxes for code lists, plus one that switches compartments. TComboBoxMuj holds the
 * shown items and, when combo::UsesValueList(zpPrevodu_) holds, a parallel list of codes in
 * hodnoty_. It fills both from vectors or from a table through a read-only tables::Cursor, sorts
 * them together, and picks the matching item before its list drops. chosenValue turns the current
 * text into the value to store. The three subclasses write that value when an item is activated or
 * Enter is pressed: into a bound form field, into the current grid cell, or into a table row.
 * SetZpPrevodu must be called before filling, because filling looks at the mode to decide whether
 * codes are kept.
 */
#include "ui_gui/CodeListCombo.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>

#include "codelists_model/ComboWriting.h"
#include "codelists_model/Context.h"
#include "platform/cz.h"
#include "platform/notifier.h"
#include "platform/pump.h"
#include "platform_qt/qstring_bridge.h"
#include "tables/cursor.h"
#include "ui/EKursor.h"
#include "ui/UCasomir.h"
#include "ui_gui/BoundField.h"
#include "ui_gui/BoundForm.h"
#include "ui_gui/BoundGrid.h"

namespace lhp {
using namespace lhp::literals;

namespace {

// The main Enter key and the keypad Enter key both count.
bool isEnter(const QKeyEvent* event) { return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter; }

bool isNumericType(tables::FieldType type)
{
    using tables::FieldType;
    // Only for these value-column types does mode kDleJinehoSloupceCislo read codes through
    // asLargeInt, so codes are kept as whole-number text.
    return type == FieldType::Short || type == FieldType::Long || type == FieldType::Number ||
           type == FieldType::Currency || type == FieldType::AutoInc || type == FieldType::Bcd;
}

} // namespace

// ---- TComboBoxMuj ----

TComboBoxMuj::TComboBoxMuj(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    // Typed text never becomes a new item, so findText in chosenValue matches only loaded items.
    setInsertPolicy(QComboBox::NoInsert);
}

void TComboBoxMuj::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    // Only a programmatic focus change selects the whole text, so the next keystroke replaces it;
    // mouse and Tab focus keep Qt's default behaviour.
    if (event->reason() == Qt::OtherFocusReason && lineEdit()) lineEdit()->selectAll();
}

void TComboBoxMuj::SetZpPrevodu(int mode)
{
    zpPrevodu_ = mode;
    // Leaving a value-list mode drops the codes. Entering one keeps the old codes until the next
    // fill.
    if (!combo::UsesValueList(mode)) hodnoty_.clear();
}

namespace {

// All items in one insertion: a combo of a few hundred codes fills without a model change per item.
QStringList toQStrings(const std::vector<std::string>& items)
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(items.size()));
    for (const std::string& item : items) list.push_back(qt::toQString(item));
    return list;
}

} // namespace

void TComboBoxMuj::NastavPolozky(const std::vector<std::string>& items, const std::vector<std::string>& values)
{
    // No change signals are sent while the list is rebuilt.
    const QSignalBlocker quiet(this);
    clear();
    addItems(toQStrings(items));
    hodnoty_.clear();
    // Codes pass through ValueListEntry for the current mode, and their count may differ from the
    // item count, so later lookups stay within both.
    if (combo::UsesValueList(zpPrevodu_))
        for (const std::string& v : values) hodnoty_.push_back(combo::ValueListEntry(zpPrevodu_, v));
    // An empty list leaves the current index at -1.
    if (count() > 0) setCurrentIndex(0);
}

std::vector<std::string> TComboBoxMuj::Polozky() const
{
    std::vector<std::string> items;
    items.reserve(static_cast<std::size_t>(count()));
    for (int i = 0; i < count(); ++i) items.push_back(qt::fromQString(itemText(i)));
    return items;
}

std::string TComboBoxMuj::HledanyStr() const { return "Blbina"; }

void TComboBoxMuj::selectSearchedValue()
{
    const QSignalBlocker quiet(this);
    if (count() == 0) return;
    // Index 0 is set first, so a search that finds nothing leaves the first item selected.
    setCurrentIndex(0);
    const std::string wanted = HledanyStr();
    // In value-list modes the search string is compared exactly with each code, and only entries
    // that have both an item and a code are checked.
    if (combo::UsesValueList(zpPrevodu_)) {
        // Long value lists let pending messages run between the entries.
        for (std::size_t i = 0; i < hodnoty_.size() && static_cast<int>(i) < count(); ++i) {
            if (hodnoty_[i] == wanted) {
                setCurrentIndex(static_cast<int>(i));
                return;
            }
            messagePump().processPending();
        }
        return;
    }
    // Other modes leave the match to FindValue; a negative result keeps item 0.
    const int found = combo::FindValue(zpPrevodu_, Polozky(), hodnoty_, wanted);
    if (found >= 0) setCurrentIndex(found);
}

std::optional<std::string> TComboBoxMuj::chosenValue() const
{
    // Text typed by hand selects no item even when it equals one: the index is the item whose text it is.
    const int index = findText(currentText(), Qt::MatchExactly);
    // Text that matches no item gives index -1. In value-list modes that -1 is passed on, so
    // ItemValue can return nothing; other modes clamp it to 0. For example, typing "xyz" passes -1
    // in mode 3 but 0 otherwise.
    return combo::ItemValue(zpPrevodu_, qt::fromQString(currentText()), hodnoty_,
                            combo::UsesValueList(zpPrevodu_) ? index : std::max(index, 0));
}

void TComboBoxMuj::showPopup()
{
    selectSearchedValue();
    // The dropped list is at least as wide as its longest item: an item is never cut short however narrow the
    // combo is at its design size.
    int widest = view()->sizeHintForColumn(0) + 2 * view()->frameWidth() + 4;
    // A scroll bar appears only when there are more items than maxVisibleItems, so its width is
    // added only then.
    if (count() > maxVisibleItems()) widest += view()->verticalScrollBar()->sizeHint().width();
    view()->setMinimumWidth(widest);
    QComboBox::showPopup();
}

void TComboBoxMuj::NactiZTabulky(const std::string& path, const std::string& column)
{
    // Reads through the session of the shared code-list context.
    NactiZTabulky(codelists::context().session(), path, column);
}

void TComboBoxMuj::NactiZTabulky(tables::TableSession& session, const std::string& path, const std::string& column)
{
    // The message only informs: loading goes on and fills the items.
    if (combo::UsesValueList(zpPrevodu_))
        notifier().showMessage(MessageKind::Information,
                               std::string("V číselníku \""_cz) + qt::fromQString(objectName()) +
                                   std::string("\" je ZpPrevodu=dleJinehoSloupce. Nelze použít NactiZTabulky."_cz));
    std::vector<std::string> items;
    {
        tables::Cursor table(session);
        table.setTableName(path);
        table.setReadOnly(true);
        table.open();
        tables::Field& field = table.fieldByName(column);
        for (table.first(); !table.eof(); table.next()) items.push_back(field.asString());
    }
    const QSignalBlocker quiet(this);
    clear();
    addItems(toQStrings(items));
    if (count() > 0) setCurrentIndex(0);
}

void TComboBoxMuj::NactiZTabulkyIJinySloupec(const std::string& path, const std::string& textColumn,
                                             const std::string& valueColumn)
{
    NactiZTabulkyIJinySloupec(codelists::context().session(), path, textColumn, valueColumn);
}

void TComboBoxMuj::NactiZTabulkyIJinySloupec(tables::TableSession& session, const std::string& path,
                                             const std::string& textColumn, const std::string& valueColumn)
{
    // With the wrong mode the combo is emptied of both items and codes after the message.
    if (!combo::UsesValueList(zpPrevodu_)) {
        notifier().showMessage(MessageKind::Information,
                               std::string("V číselníku \""_cz) + qt::fromQString(objectName()) +
                                   std::string("\" není ZpPrevodu=dleJinehoSloupce. Nelze použít IJinySloupec."_cz));
        const QSignalBlocker quiet(this);
        clear();
        hodnoty_.clear();
        return;
    }
    // step records the last stage reached and is shown if an exception is caught; from A4 on it
    // also carries the table path.
    std::string step = "A1";
    std::vector<std::string> items;
    std::vector<std::string> values;
    try {
        step = "A2";
        tables::Cursor table(session);
        step = "A3";
        table.setTableName(path);
        table.setReadOnly(true);
        step = path + "A4";
        table.open();
        step = "A5";
        tables::Field& text = table.fieldByName(textColumn);
        step = "A6";
        tables::Field& value = table.fieldByName(valueColumn);
        step = "A7";
        // Whole-number codes are used only in kDleJinehoSloupceCislo with a numeric value column;
        // every other case goes through ValueListEntry.
        const bool integer = zpPrevodu_ == combo::kDleJinehoSloupceCislo && isNumericType(value.type());
        for (table.first(); !table.eof(); table.next()) {
            step = "A8";
            items.push_back(text.asString());
            step = "A9";
            values.push_back(integer ? std::to_string(value.asLargeInt())
                                     : combo::ValueListEntry(zpPrevodu_, value.asString()));
            step = "A10";
        }
        step = "A11";
    } catch (const std::exception&) {
        // The table is closed by now; the combo keeps what it had.
        notifier().showMessage(MessageKind::Information,
                               std::string("Cau pozor chyba NactiZTabulkyIJinySloupec toto číslo potřebuji="_cz) +
                                   step);
        return;
    }
    // The combo is replaced only after the whole table has been read, so a failure part way
    // through changes nothing.
    const QSignalBlocker quiet(this);
    clear();
    addItems(toQStrings(items));
    hodnoty_ = std::move(values);
    if (count() > 0) setCurrentIndex(0);
}

void TComboBoxMuj::TridPolozky(int kind, bool ascending)
{
    const std::vector<std::string> items = Polozky();
    // order is a permutation of item indices. For example, items [b, a] with codes [2, 1] sorted
    // ascending give order [1, 0], items [a, b] and codes [1, 2].
    const std::vector<std::size_t> order = combo::TridPoradi(items, kind, ascending);
    // The value list follows its items, so that a sorted mode-3 or 4 combo still writes the chosen item's code.
    std::vector<std::string> values;
    if (hodnoty_.size() == items.size())
        for (std::size_t i : order) values.push_back(hodnoty_[i]);
    else
        values = hodnoty_;
    const QSignalBlocker quiet(this);
    clear();
    for (std::size_t i : order) addItem(qt::toQString(items[i]));
    hodnoty_ = std::move(values);
}

// ---- TComboBoxCiselnik ----

TComboBoxCiselnik::TComboBoxCiselnik(QWidget* parent) : TComboBoxMuj(parent)
{
    // A row that cannot be stored is reported where the user chose; nothing may leave the event loop.
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int) {
        try {
            Vybrano();
        } catch (const std::exception& e) {
            notifier().showMessage(MessageKind::Error, e.what());
        }
    });
}

void TComboBoxCiselnik::PripojKPoli(TStringGridMujJednoPole* field)
{
    pole_ = field;
    if (!field) return;
    // Lays the combo over the field: one pixel higher, 15 px wider and 21 px tall. This narrow
    // width becomes MinWidth, which restoreGeometry goes back to.
    setGeometry(field->x(), field->y() - 1, field->width() + 15, 21);
    MinWidth = width();
    rememberedLeft_ = x();
}

std::string TComboBoxCiselnik::HledanyStr() const
{
    // The item to select is the bound property's current text.
    return pole_ ? pole_->Binding.StringProperty() : TComboBoxMuj::HledanyStr();
}

void TComboBoxCiselnik::showPopup()
{
    // While the list is open the field is hidden, the combo can grow to MaxWidth and move to
    // MaxLeft; restoreGeometry undoes all three.
    if (pole_) pole_->hide();
    rememberedLeft_ = x();
    if (MaxWidth > 0) resize(MaxWidth, height());
    if (MaxLeft != -1111) move(MaxLeft, y());
    TComboBoxMuj::showPopup();
}

void TComboBoxCiselnik::hidePopup()
{
    QComboBox::hidePopup();
    // While Vybrano runs it restores the geometry itself, so it is not done here as well.
    if (!choosing_) restoreGeometry();
}

void TComboBoxCiselnik::restoreGeometry()
{
    if (pole_) pole_->show();
    if (MinWidth > 0) resize(MinWidth, height());
    // Goes back to the left edge remembered in showPopup.
    if (MaxLeft != -1111) move(rememberedLeft_, y());
}

void TComboBoxCiselnik::Vybrano()
{
    choosing_ = true;
    // The value is read before the geometry changes back.
    const auto value = chosenValue();
    restoreGeometry();
    // Picking the value the property already has writes nothing and does not mark the element as
    // edited.
    if (pole_ && value && pole_->Binding.element() && *value != pole_->Binding.StringProperty()) {
        TObecnyLesniPrvek* element = pole_->Binding.element();
        pole_->Binding.SetStringProperty(*value);
        element->NastavBarvuProperty(pole_->Binding.JmenoProperty, clAqua);
        element->BylEditovan = true;
        // The field reloads its text from the element it has just changed.
        pole_->NactiZElementu();
    }
    choosing_ = false;
    // Focus returns to the field only when the combo no longer has it.
    if (pole_ && !hasFocus()) pole_->setFocus();
}

void TComboBoxCiselnik::keyPressEvent(QKeyEvent* event)
{
    // Only Enter with the list closed is handled here. Enter in an open list goes to Qt, which
    // chooses the item and emits activated.
    if (!isEnter(event) || view()->isVisible()) {
        QComboBox::keyPressEvent(event);
        return;
    }
    UCasomir::Start();
    const std::string name = qt::fromQString(objectName());
    // The next window is looked up before the Enter actions run; the lookup with 1 is the fallback
    // when the first finds none.
    std::string target = EKursor::DalsiOkynko(name, 0);
    EKursor::ProvedAkcePoEntru(name);
    if (target.empty()) target = EKursor::DalsiOkynko(name, 1);
    Vybrano();
    // With a form, NastavOkynko moves to the target; without one the timer started above is
    // stopped here.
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
    // The form is refreshed only when the exit actions return true and a form is still there.
    if (EKursor::ProvedAkcePoExitu(qt::fromQString(objectName())) && form_.get()) form_.get()->refreshForm();
}

// ---- TComboBoxCiselnikProGrid ----

TComboBoxCiselnikProGrid::TComboBoxCiselnikProGrid(QWidget* parent) : TComboBoxMuj(parent)
{
    // A row that cannot be stored is reported where the user chose; nothing may leave the event loop.
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int) {
        try {
            Vybrano();
        } catch (const std::exception& e) {
            notifier().showMessage(MessageKind::Error, e.what());
        }
    });
}

std::string TComboBoxCiselnikProGrid::HledanyStr() const
{
    if (!grid_) return TComboBoxMuj::HledanyStr();
    // The item to select is the current row's cell in the column of JmenoHlProperty.
    return grid_->Binding.Cell(grid_->SloupecDleProperty(qt::toQString(JmenoHlProperty)), grid_->Row());
}

void TComboBoxCiselnikProGrid::Vybrano()
{
    TStringGridMuj* grid = grid_;
    if (!grid) return;
    const int column = grid->SloupecDleProperty(qt::toQString(JmenoHlProperty));
    const int row = grid->Row();
    TObecnyLesniPrvek* element = grid->Binding.RowElement(row);
    // Without that column or a row element, nothing is written.
    if (column < 0 || !element) return;
    // Typed text with no code keeps the cell's current text.
    const std::string value = chosenValue().value_or(grid->Binding.Cell(column, row));
    // Called while the old cell value is still in place, before SetCell overwrites it.
    grid->Binding.ZapamatujPredPsanim(column, row);
    grid->Binding.SetCell(column, row, value);
    element->NastavBarvuProperty(JmenoHlProperty, clAqua);
    element->BylEditovan = true;
    // The grid's content is written back, then the view is repainted and takes the focus.
    grid->Binding.GridDoMnoziny();
    grid->update();
    grid->setFocus();
}

void TComboBoxCiselnikProGrid::keyPressEvent(QKeyEvent* event)
{
    // Enter with the list closed writes the value and is not passed to Qt.
    if (isEnter(event) && !view()->isVisible()) {
        Vybrano();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void TComboBoxCiselnikProGrid::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    if (view()->isVisible()) return;  // the list took the focus
    // The grid's combo hides itself once focus leaves it for anything other than its own list.
    hide();
}

// ---- TComboBoxCiselnikProTabulku ----

TComboBoxCiselnikProTabulku::TComboBoxCiselnikProTabulku(QWidget* parent) : TComboBoxMuj(parent)
{
    // A row that cannot be stored is reported where the user chose; nothing may leave the event loop.
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int) {
        try {
            Vybrano();
        } catch (const std::exception& e) {
            notifier().showMessage(MessageKind::Error, e.what());
        }
    });
}

void TComboBoxCiselnikProTabulku::Vybrano()
{
    if (!Tabulka || !Tabulka->active()) return;
    // Text typed by hand in modes 3 and 4 has no code: nothing is written.
    const auto value = chosenValue();
    if (!value) return;
    // The scope is held through edit and post, and is released on every exit, including the
    // rethrow.
    const codelists::ComboWritingScope writing;
    try {
        Tabulka->edit();
        // The code goes into sloupecTabulkyProVkl and the shown text into
        // sloupecTabulkyProCelyNaz; Znacka is written only when its column is named.
        Tabulka->fieldByName(sloupecTabulkyProVkl).setString(*value);
        Tabulka->fieldByName(sloupecTabulkyProCelyNaz).setString(qt::fromQString(currentText()));
        if (!sloupecTabulkyProZnacku.empty()) Tabulka->fieldByName(sloupecTabulkyProZnacku).setString(Znacka);
        Tabulka->post();
    } catch (...) {
        // A half-written row is not left pending for the next move to post.
        if (Tabulka->state() == tables::CursorState::Edit) Tabulka->cancel();
        // Rethrown so that the activated handler reports the error.
        throw;
    }
}

// ---- TComboBoxMujOdd ----

namespace {

// The selector's window, disabled while the switch runs.
class FormSwitch : public SwitchForm {
public:
    // Presents the form through the SwitchForm interface that PrepniOddeleniSDotazem takes. The
    // form may be gone, so each method checks it.
    explicit FormSwitch(BoundForm* form) { form_ = form; }
    void Disable() override { setEnabled(false); }
    void Enable() override { setEnabled(true); }
    void Refresh() override
    {
        if (BoundForm* f = form_.get()) f->refreshForm();
    }

private:
    void setEnabled(bool enabled)
    {
        if (BoundForm* f = form_.get(); f && f->formWidget()) f->formWidget()->setEnabled(enabled);
    }
    FormRef form_;
};

} // namespace

TComboBoxMujOdd::TComboBoxMujOdd(QWidget* parent) : QComboBox(parent)
{
    // Not editable: only listed compartment numbers can be chosen.
    setEditable(false);
    connect(this, qOverload<int>(&QComboBox::activated), this, &TComboBoxMujOdd::Vybrano);
}

void TComboBoxMujOdd::LesniCelek(CompartmentStore* unit)
{
    unit_ = unit;
    const QSignalBlocker quiet(this);
    clear();
    // A null unit leaves the list empty.
    if (!unit) return;
    for (const std::string& number : unit->SeznamOddeleni()) addItem(qt::toQString(number));
    if (count() > 0) setCurrentIndex(0);
}

void TComboBoxMujOdd::Vybrano(int index)
{
    // A negative index, or no unit, is ignored.
    if (!unit_ || index < 0) return;
    const std::string number = qt::fromQString(itemText(index));
    // The wrapper lives only for the duration of the switch call below.
    FormSwitch form(form_.get());
    U_ZobrComb::PrepniOddeleniSDotazem(&form, *unit_, number, UlozitPredPrepnutim, UlozOddeleni);
    // The list shows the compartment that is current now, also when the switch did not happen.
    const QSignalBlocker quiet(this);
    // Both sides are trimmed, so " 12 " matches "12". If several items match, the last one wins;
    // if none match, the selection stays as it was.
    const QString current = qt::toQString(unit_->CurrentNumber()).trimmed();
    for (int i = 0; i < count(); ++i)
        if (itemText(i).trimmed() == current) setCurrentIndex(i);
}

} // namespace lhp
