// Moving through the unit: the page keys, the eight moves with their cascading at the ends of the lists, the
// selectors' change handling with the save switch, and the switch between compartments.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>

#include "codelists/mat1.h"
#include "datasources_unit/LesniCelek.h"
#include "forest/LesniPrvky.h"
#include "platform/cz.h"
#include "platform/notifier.h"
#include "platform/pump.h"
#include "platform/text.h"
#include "platform_qt/qstring_bridge.h"
#include "ui/CompartmentSwitch.h"
#include "ui/LesniCelekStore.h"
#include "ui_gui/BoundField.h"
#include "ui_gui/BoundGrid.h"
#include "ui_gui/MainForm.h"
#include "ui_gui/NameCombo.h"

namespace lhp {

using namespace lhp::literals;

namespace {

// The key of a list's element as its selector lists it.
std::string keyOf(TLesniMnozina* set, TElement* element)
{
    // Strips the list's name prefix and the one character after it. For example, a prefix of 3
    // characters and an element name of 6 gives its last 2 characters. A name no longer than
    // prefix plus one gives an empty key.
    const std::string name = element->GetName();
    const std::size_t cut = set->PredponaName.size() + 1;
    return cut < name.size() ? name.substr(cut) : std::string();
}

// Finds the element `step` places from the current one in the list's order. An empty list gives
// null. If no element is current, a positive step gives the first element and any other step the
// last. Stepping past either end gives null, so the movers check isLast or isFirst before calling
// it.
TElement* neighbour(TLesniMnozina* set, int step)
{
    const std::vector<TElement*> items = set->Prvky();
    if (items.empty()) return nullptr;
    TElement* current = set->AktualniPrvek();
    auto it = std::find(items.begin(), items.end(), current);
    if (it == items.end()) return step > 0 ? items.front() : items.back();  // none current: the first or last
    const auto index = (it - items.begin()) + step;
    if (index < 0 || index >= static_cast<long>(items.size())) return nullptr;
    return items[static_cast<std::size_t>(index)];
}

// An empty list counts as being at its end. This makes the movers cascade to the next higher level
// instead of stepping inside a list with nothing in it.
bool isLast(TLesniMnozina* set)
{
    const std::vector<TElement*> items = set->Prvky();
    return items.empty() || set->AktualniPrvek() == items.back();
}

bool isFirst(TLesniMnozina* set)
{
    const std::vector<TElement*> items = set->Prvky();
    return items.empty() || set->AktualniPrvek() == items.front();
}

// An empty list keeps whatever was current.
void makeFirstCurrent(TLesniMnozina* set)
{
    const std::vector<TElement*> items = set->Prvky();
    if (!items.empty()) set->SetAktualniPrvek(items.front());
}

void makeLastCurrent(TLesniMnozina* set)
{
    const std::vector<TElement*> items = set->Prvky();
    if (!items.empty()) set->SetAktualniPrvek(items.back());
}

} // namespace

// Only "Dilci", "Porostu" and "PorSkupine" make a selector save (see selectorSaves). With any
// other value, changing a selector never saves or reloads the compartment.
void TMainForm::setSaveSwitch(const std::string& ukladatNaDiskPo) { ukladatNaDiskPo_ = ukladatNaDiskPo; }

// Page keys are taken over only for widgets in this window and only while it is enabled.
// FormKeyDown disables the window for the length of a move, so a key arriving meanwhile goes the
// normal way and does not start a nested move.
bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        if ((key->key() == Qt::Key_PageDown || key->key() == Qt::Key_PageUp) && widget && widget->window() == this &&
            isEnabled()) {
            FormKeyDown(key->key(), key->modifiers());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::FormKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (!unit()) return;
    messagePump().processPending();
    QWidget* focused = QApplication::focusWidget();
    // A bound grid ends its edit and runs its leave rules before the move.
    if (qobject_cast<TStringGridMujJednoPole*>(focused) || qobject_cast<TStringGridMuj*>(focused)) {
        focused->clearFocus();
    }
    setEnabled(false);
    const bool down = key == Qt::Key_PageDown;
    // Shift is tested first, then Control, then Alt. For example, Shift+Ctrl+PageDown moves to the
    // next stand, not the next sub-compartment. Without a modifier the move steps through storeys
    // and stand groups.
    if (modifiers & Qt::ShiftModifier) {
        down ? DalsiPorost() : PredchoziPorost();
    } else if (modifiers & Qt::ControlModifier) {
        down ? DalsiDilec() : PredchoziDilec();
    } else if (modifiers & Qt::AltModifier) {
        down ? DalsiOddeleni() : PredchoziOddeleni();
    } else {
        down ? DalsiSkupina() : PredchoziSkupina();
    }
    // The display runs once, after the whole cascade, instead of after each level's step.
    Repaint();
    setEnabled(true);
    // Disabling the window took the focus away: it goes back unless the move focused another control.
    QWidget* now = QApplication::focusWidget();
    // Focus is restored only if the move left it nowhere or on the window itself, and the old
    // control is still in this window and visible.
    if (focused && (!now || now == this) && focused->window() == this && focused->isVisible()) focused->setFocus();
}

TLHC* TMainForm::lhc() const
{
    datasources::TLesniCelek* u = unit();
    return u ? u->GetLHC() : nullptr;
}

// Sets a level's selector with its signals blocked, so the combo does not report the change
// itself. It then calls that level's change handler directly, which may save or reload the
// compartment.
void TMainForm::selectThrough(const char* selector, TLesniMnozina* set, TElement* element)
{
    // The key is taken before the handler runs. The final lookup then needs only the string, not
    // the element passed in.
    const std::string key = keyOf(set, element);
    if (TComboBoxMujName* box = nameSelector(selector)) {
        const QSignalBlocker quiet(box);
        box->setCurrentIndex(box->findText(qt::toQString(key)));
    }
    std::string name(selector);
    // Maps selector names to levels: "CobMunDIL" is level 3, "CobMunPOR" is level 2, and any other
    // name, as used here "CobMunPSK", is level 1.
    if (name == "CobMunDIL") {
        ComboBox3Change();
    } else if (name == "CobMunPOR") {
        ComboBox2Change();
    } else {
        ComboBox1Change();
    }
    // The neighbour of the element current before the key, found again by its key when the compartment was
    // reloaded meanwhile.
    TLHC* l = lhc();
    if (!l) return;
    // The list is looked up again through lhc(), because a reload in the handler can replace the
    // whole chain under the compartment.
    TLesniMnozina* list = nullptr;
    if (name == "CobMunDIL") {
        if (TOddeleni* odd = l->OddeleniKdyzJe()) list = odd->DilecMN();
    } else if (name == "CobMunPOR") {
        if (TDilec* dil = l->DilecKdyzJe()) list = dil->PorostMN();
    } else {
        if (TPorost* por = l->PorostKdyzJe()) list = por->PorostniSkupinaMN();
    }
    if (list) list->SetJmenoAktualnihoPrvku(key);
}

// Forward order inside a stand: the next storey of the current group, then the next group, then
// the first group and storey of the next stand. For example, on the last storey of the last group,
// the move goes to DalsiPorost. A stand without groups is skipped the same way.
void TMainForm::DalsiSkupina()
{
    TLHC* l = lhc();
    TPorost* por = l ? l->PorostKdyzJe() : nullptr;
    if (!por) return;
    // Reads the stand again after DalsiPorost, since that move may have changed sub-compartment or
    // compartment.
    auto firstGroupOf = [this] {
        TPorost* now = lhc()->PorostKdyzJe();
        if (!now || now->PorostniSkupinaMN()->PocetPrvku() == 0) return;
        makeFirstCurrent(now->PorostniSkupinaMN());
        if (auto* psk = as<TPorostniSkupina>(now->PorostniSkupinaMN()->AktualniPrvek()))
            makeFirstCurrent(psk->EtazMN());
    };
    TLesniMnozina* groups = por->PorostniSkupinaMN();
    if (groups->PocetPrvku() == 0) {
        DalsiPorost();
        firstGroupOf();
        return;
    }
    auto* psk = as<TPorostniSkupina>(groups->AktualniPrvekKdyzJe());
    if (psk) {
        TLesniMnozina* storeys = psk->EtazMN();
        // Stepping within the storeys needs a current storey that is not the last. Otherwise the
        // move goes on to the group level.
        if (storeys->AktualniPrvekKdyzJe() && !isLast(storeys)) {
            storeys->SetAktualniPrvek(neighbour(storeys, 1));
            return;
        }
    }
    if (isLast(groups)) {
        DalsiPorost();
        firstGroupOf();
        return;
    }
    TElement* next = neighbour(groups, 1);
    selectThrough("CobMunPSK", groups, next);
    // After selectThrough the group is taken from the chain again, because a reload may have
    // replaced it. Its first storey is then made current.
    if (TPorost* now = lhc()->PorostKdyzJe())
        if (auto* nowPsk = as<TPorostniSkupina>(now->PorostniSkupinaMN()->AktualniPrvek()))
            makeFirstCurrent(nowPsk->EtazMN());
}

void TMainForm::PredchoziSkupina()
{
    TLHC* l = lhc();
    TPorost* por = l ? l->PorostKdyzJe() : nullptr;
    if (!por) return;
    // Backward moves call Repaint before selectThrough. The display refills "CobMunPSK" with the
    // new stand's groups, so findText can find the last one. The forward cascade only sets the
    // first element current and needs no selector text.
    auto lastGroupOfPrevious = [this] {
        PredchoziPorost();
        TPorost* now = lhc()->PorostKdyzJe();
        if (!now || now->PorostniSkupinaMN()->PocetPrvku() == 0) return;
        Repaint();
        TLesniMnozina* groups = now->PorostniSkupinaMN();
        selectThrough("CobMunPSK", groups, groups->Prvky().back());
        if (TPorost* after = lhc()->PorostKdyzJe())
            if (auto* psk = as<TPorostniSkupina>(after->PorostniSkupinaMN()->AktualniPrvek()))
                makeLastCurrent(psk->EtazMN());
    };
    TLesniMnozina* groups = por->PorostniSkupinaMN();
    if (groups->PocetPrvku() == 0) {
        lastGroupOfPrevious();
        return;
    }
    auto* psk = as<TPorostniSkupina>(groups->AktualniPrvekKdyzJe());
    if (psk) {
        TLesniMnozina* storeys = psk->EtazMN();
        // With a single storey, isFirst already holds, so the count check only spares the lookup.
        if (storeys->PocetPrvku() > 1 && storeys->AktualniPrvekKdyzJe() && !isFirst(storeys)) {
            storeys->SetAktualniPrvek(neighbour(storeys, -1));
            return;
        }
    }
    // Not at the first group: step back one and make that group's last storey current, so the
    // backward move runs through storeys in reverse.
    if (!isFirst(groups)) {
        selectThrough("CobMunPSK", groups, neighbour(groups, -1));
        if (TPorost* now = lhc()->PorostKdyzJe())
            if (auto* nowPsk = as<TPorostniSkupina>(now->PorostniSkupinaMN()->AktualniPrvek()))
                makeLastCurrent(nowPsk->EtazMN());
        return;
    }
    lastGroupOfPrevious();
}

void TMainForm::DalsiPorost()
{
    TLHC* l = lhc();
    TDilec* dil = l ? l->DilecKdyzJe() : nullptr;
    if (!dil) return;
    TLesniMnozina* stands = dil->PorostMN();
    // At the last stand, or with no stands, the move goes to the next sub-compartment and makes
    // its first stand current.
    if (isLast(stands)) {
        DalsiDilec();
        if (TDilec* now = lhc()->DilecKdyzJe()) makeFirstCurrent(now->PorostMN());
        return;
    }
    selectThrough("CobMunPOR", stands, neighbour(stands, 1));
}

void TMainForm::PredchoziPorost()
{
    TLHC* l = lhc();
    TDilec* dil = l ? l->DilecKdyzJe() : nullptr;
    if (!dil) return;
    TLesniMnozina* stands = dil->PorostMN();
    if (!isFirst(stands)) {
        selectThrough("CobMunPOR", stands, neighbour(stands, -1));
        return;
    }
    // After the step back, Repaint lists the new sub-compartment's stands in "CobMunPOR" before
    // its last stand is selected by key.
    PredchoziDilec();
    Repaint();
    if (TDilec* now = lhc()->DilecKdyzJe())
        if (now->PorostMN()->PocetPrvku() > 0)
            selectThrough("CobMunPOR", now->PorostMN(), now->PorostMN()->Prvky().back());
}

void TMainForm::DalsiDilec()
{
    TLHC* l = lhc();
    TOddeleni* odd = l ? l->OddeleniKdyzJe() : nullptr;
    if (!odd) return;
    TLesniMnozina* subs = odd->DilecMN();
    // Same cascade one level up: at the last sub-compartment, the move goes to the next
    // compartment.
    if (isLast(subs)) {
        DalsiOddeleni();
        if (TOddeleni* now = lhc()->OddeleniKdyzJe()) makeFirstCurrent(now->DilecMN());
        return;
    }
    selectThrough("CobMunDIL", subs, neighbour(subs, 1));
}

void TMainForm::PredchoziDilec()
{
    TLHC* l = lhc();
    TOddeleni* odd = l ? l->OddeleniKdyzJe() : nullptr;
    if (!odd) return;
    TLesniMnozina* subs = odd->DilecMN();
    if (!isFirst(subs)) {
        selectThrough("CobMunDIL", subs, neighbour(subs, -1));
        return;
    }
    // Repaint refills "CobMunDIL" for the previous compartment before its last sub-compartment is
    // selected through it.
    PredchoziOddeleni();
    Repaint();
    if (TOddeleni* now = lhc()->OddeleniKdyzJe())
        if (now->DilecMN()->PocetPrvku() > 0) selectThrough("CobMunDIL", now->DilecMN(), now->DilecMN()->Prvky().back());
}

bool TMainForm::DalsiOddeleni() { return sousedniOddeleni(1); }
bool TMainForm::PredchoziOddeleni() { return sousedniOddeleni(-1); }

// Saves or asks first, then finds the current number in the unit's list as a 3-wide, left-padded
// entry (7 becomes "  7"). It steps `step` entries and loads that compartment. It returns true
// only when a compartment was loaded and made current.
bool TMainForm::sousedniOddeleni(int step)
{
    datasources::TLesniCelek* u = unit();
    TLHC* l = lhc();
    TOddeleni* odd = l ? l->OddeleniKdyzJe() : nullptr;
    if (!u || !odd) return false;
    const std::string number = std::to_string(odd->ODD);
    // A failed save stops the move: the compartment stays current with its changes.
    if (UlozOddeleniPriOdchodu(OdchodZOddeleni::Presun) == U_ZobrComb::SaveResult::Failed) return false;
    const std::vector<std::string>& list = u->SeznamOddeleni().Lines;
    const std::string entry = mat1::PadLeft(number, 3, ' ');
    const auto it = std::find(list.begin(), list.end(), entry);
    // A number missing from the list gives index -1. The move then stops with the end-of-list beep
    // and message in either direction.
    const long index = it == list.end() ? -1 : static_cast<long>(it - list.begin()) + step;
    if (index < 0 || index >= static_cast<long>(list.size())) {
        mat1::BeepRepeated();
        notifier().showMessage(MessageKind::Information,
                               step > 0 ? " Konec seznamu oddělení."_cz : " Zacatek seznamu oddělení."_cz);
        return false;
    }
    const std::string next = list[static_cast<std::size_t>(index)];
    TOddeleni* loaded = u->NactiOddeleni(mat1::DigitsToInt(next));
    if (!loaded) {
        notifier().showMessage(MessageKind::Warning, std::string("Nemohu načíst oddělění "_cz) + next + ".");
        return false;
    }
    l->OddeleniMN()->NextElement(loaded);
    // The new compartment starts at its first elements, recursively down the chain.
    loaded->DilecMN()->NastavNaPrvniRekurz();
    return true;
}

// Checks run in this order. A selector exit with button-only saving returns without looking at
// changes. No unit, no compartment or no changes counts as saved. Read-only data return
// SaveCommandOnly. Then the user may be asked, and a refusal returns Declined. Only after all that
// is the store asked to save.
U_ZobrComb::SaveResult TMainForm::UlozOddeleniPriOdchodu(OdchodZOddeleni jak)
{
    using U_ZobrComb::SaveResult;
    datasources::TLesniCelek* u = unit();
    TLHC* l = lhc();
    TOddeleni* odd = l ? l->OddeleniKdyzJe() : nullptr;
    if (jak == OdchodZOddeleni::Vyber && uiSettings().UkladatJenTlacitkem) return SaveResult::SaveCommandOnly;
    if (!u || !odd || !(odd->BylEditovanNeboNoveVytvorenRekurz() || odd->MaSmazanyRekurz())) return SaveResult::Saved;
    // Data that cannot be saved are not offered for saving: the changes stay for the computations until the
    // compartment is left, and only the save command says why they are not stored.
    if (dataJenProCteni_) return SaveResult::SaveCommandOnly;
    const std::string number = std::to_string(odd->ODD);
    // A move always asks when there are changes. A selector exit or close asks only when
    // PtatSeNaUkladani is set.
    if (jak == OdchodZOddeleni::Presun || uiSettings().PtatSeNaUkladani) {
        QuestionForm q;
        q.Caption = "Dotaz na uložení."_cz;
        q.Label1 = std::string("V oddělení "_cz) + number +
                   std::string(jak == OdchodZOddeleni::Zavreni ? " byly provedeny změny."_cz : " byly provedeny změny ."_cz);
        q.Label2 = "Mají se změny uložit ?"_cz;
        q.FocusAno = true;
        if (!notifier().askForm(q).Odpoved) return SaveResult::Declined;
    }
    // The entry methods go into their stored fields from the marks before the save, on every path alike.
    if (LesniCelekStore(u).SaveCurrent()) return SaveResult::Saved;
    // The message's kind follows the exit: a warning for a move, information for a selector, an
    // error for closing.
    switch (jak) {
    case OdchodZOddeleni::Presun: notifier().showMessage(MessageKind::Warning, "Přidané oddělení nelze uložit"_cz); break;
    case OdchodZOddeleni::Vyber:
        notifier().showMessage(MessageKind::Information, "Nepodařilo se uložit stávající oddělení."_cz);
        break;
    case OdchodZOddeleni::Zavreni:
        notifier().showMessage(MessageKind::Error, "Oddeleni " + number + std::string(" se neuložilo správně."_cz));
        break;
    }
    return SaveResult::Failed;
}

// The save switch's values for which a selector saves or reloads the compartment.
bool TMainForm::selectorSaves(int level) const
{
    const std::string& s = ukladatNaDiskPo_;
    // The values nest. "PorSkupine" saves at every level, "Porostu" at levels 2 and 3, and "Dilci"
    // only at level 3. Any level other than 2 or 3 is treated as level 1.
    switch (level) {
    case 3: return s == "Dilci" || s == "Porostu" || s == "PorSkupine";
    case 2: return s == "Porostu" || s == "PorSkupine";
    default: return s == "PorSkupine";
    }
}

void TMainForm::selectorChange(int level)
{
    datasources::TLesniCelek* u = unit();
    TLHC* l = lhc();
    if (!u || !l) return;
    // A group selector change in a stand without groups neither saves nor reloads.
    if (level == 1) {
        TPorost* por = l->PorostKdyzJe();
        if (!por || por->PorostniSkupinaMN()->PocetPrvku() == 0) return;
    }
    if (!selectorSaves(level)) return;
    const U_ZobrComb::SaveResult result = UlozOddeleniPriOdchodu(OdchodZOddeleni::Vyber);
    TOddeleni* odd = l->OddeleniKdyzJe();
    // A successful save, or nothing to save, clears the edit marks through the whole compartment.
    if (result == U_ZobrComb::SaveResult::Saved) {
        if (odd) odd->ZrusBylEditovanRekurz();
        return;
    }
    // A failed save keeps the changes in memory (its message was shown); only the user's "Ne" drops them.
    if (result != U_ZobrComb::SaveResult::Declined || !odd) return;
    setEnabled(false);
    // The current names are read before the reload. Afterwards they are matched against the
    // reloaded elements to restore the position.
    const std::string dil = l->DilecKdyzJe() ? l->DilecKdyzJe()->DIL : std::string();
    const std::string por = l->PorostKdyzJe() ? l->PorostKdyzJe()->POR : std::string();
    const std::string psk = l->PorostniSkupinaKdyzJe() ? l->PorostniSkupinaKdyzJe()->PSK : std::string();
    // If the reload fails, the chain is left as it was. The window is still re-enabled and
    // repainted.
    if (TOddeleni* reloaded = u->NactiOddeleni(odd->ODD)) {
        l->OddeleniMN()->NextElement(reloaded);
        reloaded->DilecMN()->NastavNaPrvniRekurz();
        if (TDilec* d = reloaded->DilecJmenem(dil)) {
            reloaded->DilecMN()->SetAktualniPrvek(d);
            // How deep the position is restored follows the level. Level 3 restores only the
            // sub-compartment, level 2 also the stand, and level 1 also the group. Groups are
            // compared with blanks removed, and the last match wins.
            if (level <= 2) {
                if (TPorost* p = d->PorostJmenem(por)) {
                    d->PorostMN()->SetAktualniPrvek(p);
                    if (level == 1) {
                        for (TElement* e : p->PorostniSkupinaMN()->Prvky())
                            if (auto* s = as<TPorostniSkupina>(e);
                                s && mat1::RemoveBlanks(s->PSK) == mat1::RemoveBlanks(psk))
                                p->PorostniSkupinaMN()->SetAktualniPrvek(s);
                    }
                }
            }
        }
    }
    setEnabled(true);
    Repaint();
}

// The numbers are levels: 3 is the sub-compartment selector, 2 the stand selector, 1 the
// stand-group selector.
void TMainForm::ComboBox3Change() { selectorChange(3); }
void TMainForm::ComboBox2Change() { selectorChange(2); }
void TMainForm::ComboBox1Change() { selectorChange(1); }

} // namespace lhp
