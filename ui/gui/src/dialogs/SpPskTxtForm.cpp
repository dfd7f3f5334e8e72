/*
 * Edits the three texts of a stand group, a note, an NMD reason and a DTO reason, each in an
 * editable combo that offers the unit's stored list for that kind. The insert and delete buttons
 * change a combo's item list and write that list straight back to the unit's list files. Enter
 * moves the focus from combo to combo and then to Save. TextySkupiny decides whether to show the
 * dialog, fills it, marks the required texts, runs it modally and, on Save, joins the three texts
 * into the group's PSK_TEXT when it has changed.
 */
#include "ui_gui/SpPskTxtForm.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "codelists/mat1.h"
#include "codelists_model/CodeListSets.h"
#include "datasources_unit/LesniCelek.h"
#include "forest/LesniPrvky.h"
#include "forest/Prepinace.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/notifier.h"
#include "platform_qt/qstring_bridge.h"
#include "ui/TextySkupiny.h"

namespace lhp {

using namespace lhp::literals;

namespace {

// Kind 0 is the notes, 1 is NMD and any other value is DTO; returns null without a unit.
codelists::TVybTextMN* sadaTextu(datasources::TLesniCelek* u, int kind)
{
    if (!u) return nullptr;
    codelists::TPoznNmdDto& t = u->PoznNmdDto();
    return kind == 0 ? t.Poznamky() : kind == 1 ? t.Nmd() : t.Dto();
}

std::string textComba(const QComboBox* c) { return qt::fromQString(c->currentText()); }

} // namespace

TFSpPskTxt::TFSpPskTxt(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(qt::toQString("Poznámka u porostní skupiny"_cz));
    setFixedSize(774, 297);
    QFont f = font();
    f.setPixelSize(16);
    // All labels, combos and buttons share the 16-pixel font f.
    auto label = [&](const char* name, std::string_view text, int top) {
        auto* l = new QLabel(qt::toQString(std::string(text)), this);
        l->setObjectName(name);
        l->setFont(f);
        l->setGeometry(8, top, 753, 20);
        return l;
    };
    auto combo = [&](const char* name, int top) {
        auto* c = new QComboBox(this);
        c->setObjectName(name);
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setFont(f);
        c->setGeometry(8, top, 753, 26);
        // The filter is installed on both the combo and its line edit, because an editable combo's
        // typing goes to its line edit; eventFilter accepts either one.
        c->installEventFilter(this);
        c->lineEdit()->installEventFilter(this);
        return c;
    };
    auto button = [&](const char* name, std::string_view text, int left, int top, int width) {
        auto* b = new QPushButton(qt::toQString(std::string(text)), this);
        b->setObjectName(name);
        b->setFont(f);
        b->setGeometry(left, top, width, 26);
        return b;
    };
    LabPozn = label("LabPozn", "Poznámka:"_cz, 4);
    CombPozn = combo("CombPozn", 24);
    ButVlozPozn = button("ButVlozPozn", "Vlož pozn."_cz, 8, 54, 120);
    ButVymazPozn = button("ButVymazPozn", "Vymaž pozn."_cz, 136, 54, 120);
    LabNMD = label("LabNMD", "Důvod nedodržení MZD(NMD):"_cz, 86);
    CombNMD = combo("CombNMD", 106);
    ButVlozNMD = button("ButVlozNMD", "Vlož NMD"_cz, 8, 136, 120);
    ButVymazNMD = button("ButVymazNMD", "Vymaž NMD"_cz, 136, 136, 120);
    LabDTO = label("LabDTO", "Důvod těžby obnovní -DTO (u težeb pod 80 let nebo nad 1ha): "_cz, 168);
    CombDTO = combo("CombDTO", 188);
    ButVlozDTO = button("ButVlozDTO", "Vlož DTO"_cz, 8, 218, 120);
    ButVymazDTO = button("ButVymazDTO", "Vymaž DTO"_cz, 136, 218, 120);
    ButUloz = button("ButUloz", "Ulož"_cz, 8, 260, 120);
    ButNeukl = button("ButNeukl", "Neukládat"_cz, 136, 260, 120);
    // With autoDefault off, Enter does not press one of these buttons through the dialog's
    // default-button handling.
    ButUloz->setAutoDefault(false);
    ButNeukl->setAutoDefault(false);
    for (QPushButton* b : {ButVlozPozn, ButVymazPozn, ButVlozNMD, ButVymazNMD, ButVlozDTO, ButVymazDTO})
        b->setAutoDefault(false);
    connect(ButVlozPozn, &QPushButton::clicked, this, [this] { vloz(0); });
    connect(ButVlozNMD, &QPushButton::clicked, this, [this] { vloz(1); });
    connect(ButVlozDTO, &QPushButton::clicked, this, [this] { vloz(2); });
    connect(ButVymazPozn, &QPushButton::clicked, this, [this] { vymaz(0); });
    connect(ButVymazNMD, &QPushButton::clicked, this, [this] { vymaz(1); });
    connect(ButVymazDTO, &QPushButton::clicked, this, [this] { vymaz(2); });
    connect(ButUloz, &QPushButton::clicked, this, [this] {
        // The three current texts together must fit kMaxDelkaTextuSkupiny; when they do not, the
        // message is shown and the dialog stays open.
        const std::size_t delka = textComba(CombPozn).size() + textComba(CombNMD).size() + textComba(CombDTO).size();
        if (delka > kMaxDelkaTextuSkupiny) {
            notifier().showMessage(MessageKind::Information, "Součet délek textů nesmí být vyšší než 1019"_cz);
            return;
        }
        Ulozit = true;
        accept();
    });
    connect(ButNeukl, &QPushButton::clicked, this, [this] {
        Ulozit = false;
        reject();
    });
}

QComboBox* TFSpPskTxt::combo(int kind) const { return kind == 0 ? CombPozn : kind == 1 ? CombNMD : CombDTO; }

void TFSpPskTxt::OznacPovinne(QLabel* label, QComboBox* c)
{
    label->setText(label->text() + qt::toQString(" Nutno doplnit!"));
    QFont f = label->font();
    f.setPointSize(10);
    f.setBold(true);
    label->setFont(f);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(p);
    c->setFocus(Qt::OtherFocusReason);
}

void TFSpPskTxt::showEvent(QShowEvent* event)
{
    // Reset on each showing, so any close other than Save leaves it false.
    Ulozit = false;
    QDialog::showEvent(event);
}

bool TFSpPskTxt::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Enter moves from note to NMD, from NMD to DTO and from DTO to Save, and is consumed;
        // Enter on any other watched object passes on.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            auto is = [watched](QComboBox* c) { return watched == c || watched == c->lineEdit(); };
            if (is(CombPozn)) CombNMD->setFocus(Qt::TabFocusReason);
            else if (is(CombNMD)) CombDTO->setFocus(Qt::TabFocusReason);
            else if (is(CombDTO)) ButUloz->setFocus(Qt::TabFocusReason);
            else return QDialog::eventFilter(watched, event);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Adds the current text as an item, keeps it in the edit line and writes the whole list for that
// kind.
void TFSpPskTxt::vloz(int kind)
{
    QComboBox* c = combo(kind);
    const QString text = c->currentText();
    c->addItem(text);
    c->setEditText(text);
    uloz(kind);
}

void TFSpPskTxt::vymaz(int kind)
{
    QComboBox* c = combo(kind);
    const QString text = c->currentText();
    // Removes only the first item equal to the text; the text stays in the edit line, and the list
    // is written.
    for (int i = 0; i < c->count(); ++i) {
        if (c->itemText(i) == text) {
            c->removeItem(i);
            break;
        }
    }
    c->setEditText(text);
    uloz(kind);
}

// Rebuilds the stored set from all of the combo's items, then saves all three lists to the unit's
// folder; a failure to save is shown as an error.
void TFSpPskTxt::uloz(int kind)
{
    datasources::TLesniCelek* u = Celek.get();
    codelists::TVybTextMN* set = sadaTextu(u, kind);
    if (!set) {
        // A list whose file could not be read is not written over; the user learns the item was not kept.
        if (u) {
            // Indexed by kind, in the same order as sadaTextu.
            static constexpr const char* kSoubory[] = {"\\VybPozn.Nbx", "\\VybNMD.Nbx", "\\VybDTO.Nbx"};
            notifier().showMessage(MessageKind::Error, std::string("Seznam textů nebyl uložen: soubor \""_cz) +
                                                           u->GetRURNazev() + kSoubory[kind] +
                                                           std::string("\" nejde načíst."_cz));
        }
        return;
    }
    QComboBox* c = combo(kind);
    std::vector<std::string> items;
    for (int i = 0; i < c->count(); ++i) items.push_back(qt::fromQString(c->itemText(i)));
    ZCombaDoMnoziny(items, *set, "VybTxt");
    try {
        u->PoznNmdDto().SaveToFolder(u->GetRURNazev());
    } catch (const EFrameworkError& e) {
        notifier().showMessage(MessageKind::Error, e.message());
    }
}

bool TextySkupiny(datasources::TLesniCelek* celek, bool vzdy, QWidget* parent)
{
    // The switch suppresses exactly one call: it is cleared and nothing is shown.
    if (forest::switches().NezobrazovatNMD_DTO) {
        forest::switches().NezobrazovatNMD_DTO = false;
        return false;
    }
    TLHC* l = celek ? celek->GetLHC() : nullptr;
    if (!l) return false;
    TPorostniSkupina* skupina = l->PorostniSkupinaVzdy();
    TEtaz* etaz = l->EtazVzdy();
    if (!skupina) return false;
    // Unless vzdy is set, the dialog appears only when the group has NMD or DTO present, or when
    // the storey needs an MZD that is below the one given by HS.
    if (!vzdy) {
        const bool chybiMzd = etaz && etaz->GetMusiBytMZD() && etaz->MZD < etaz->GetMZDDleHS();
        if (!skupina->GetJePritomenNMD_DTO() && !chybiMzd) return false;
    }
    // The group is reached again through this reference after the modal run, and nothing is
    // written if it is gone by then.
    WeakRef<TPorostniSkupina> ref(skupina);
    TFSpPskTxt dialog(parent);
    dialog.Celek = celek;
    for (int kind = 0; kind < 3; ++kind) {
        QComboBox* c = kind == 0 ? dialog.CombPozn : kind == 1 ? dialog.CombNMD : dialog.CombDTO;
        if (codelists::TVybTextMN* set = sadaTextu(celek, kind))
            for (const std::string& item : ZMnozinyDoComba(*set, "VybTxt")) c->addItem(qt::toQString(item));
    }
    dialog.CombPozn->setFocus(Qt::OtherFocusReason);
    const std::string nmd = skupina->GetNMD_Text();
    const std::string dto = skupina->GetDTO_Text();
    dialog.CombNMD->setEditText(qt::toQString(nmd));
    dialog.CombDTO->setEditText(qt::toQString(dto));
    dialog.CombPozn->setEditText(qt::toQString(skupina->GetPoznamka_Text()));
    // DTO counts as missing when it is empty after its blanks are removed, and NMD only when it is
    // literally empty. When both are marked, NMD's mark comes last and so takes the focus.
    if (etaz && etaz->GetMusiBytDTO() && etaz->GetHS_JdeDoSestavDTO() && mat1::RemoveBlanks(dto).empty())
        dialog.OznacPovinne(dialog.LabDTO, dialog.CombDTO);
    if (etaz && etaz->GetMZDi() < etaz->GetMZDDleHS() && etaz->GetMusiBytMZD() && nmd.empty())
        dialog.OznacPovinne(dialog.LabNMD, dialog.CombNMD);
    dialog.exec();
    const std::string text = SpojTextySkupiny(textComba(dialog.CombPozn), textComba(dialog.CombNMD),
                                              textComba(dialog.CombDTO));
    TPorostniSkupina* s = ref.get();
    // Returns true only when Save was pressed and the joined text differs from the stored one; the
    // group is then marked as edited and its PSK_TEXT is coloured.
    if (!s || !dialog.Ulozit || text == s->PSK_TEXT) return false;
    s->PSK_TEXT = text;
    s->BylEditovan = true;
    s->ZajistiVlastnosti();
    s->NastavBarvuProperty("PSK_TEXT", clAqua);
    return true;
}

} // namespace lhp
