/*
 * Builds the dialog that edits the unit's header and a set of program settings. Four single-cell
 * fields and a one-row grid are bound to the same header element, and whenever one of them writes,
 * on Enter, a click or leaving, the other rereads it. The lower panel holds radio groups, check
 * boxes that write their switch as soon as they are clicked, and the MZD export combo. showEvent
 * calls Obnov, which binds both views to the current unit's header. done first pushes a pending
 * edit into the header from whichever view holds it, then writes the header settings before the
 * dialog closes.
 */
#include "ui_gui/Hla2000Form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>

#include <functional>

#include "datasources_picker/Sp_vyhso.h"
#include "datasources_unit/LesniCelek.h"
#include "forest/LesniPrvky.h"
#include "forest_base/LesniMnozina.h"
#include "forest/Prepinace.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/notifier.h"
#include "platform_qt/qstring_bridge.h"
#include "ui/HlavickaNastaveni.h"
#include "ui/MainWindowSettings.h"
#include "ui_gui/BoundField.h"
#include "ui_gui/BoundGrid.h"

namespace lhp {

using namespace lhp::literals;

namespace {

// Goes through std::string because that is the type the bridge call is given here.
QString hlaText(std::string_view s) { return qt::toQString(std::string(s)); }

// A view of the header that tells its window when it has handled a key or a mouse press: either may have written
// into the header, which the other view must then show.
template <class Base> class HlaPohled : public Base {
public:
    using Base::Base;
    // Runs after the base class has handled the event, so it sees whatever the base wrote; while
    // it is empty, nothing extra runs.
    std::function<void()> poVstupu;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        Base::keyPressEvent(event);
        if (poVstupu) poVstupu();
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        Base::mousePressEvent(event);
        if (poVstupu) poVstupu();
    }
};

// The columns of "stGrmLhc" with their widths; the grid keeps them in the order of the header's properties.
constexpr struct {
    const char* property;
    int width;
} kHlaSloupce[] = {{"LHC_KOD", 45},    {"LHC_KOD_ID", 60}, {"LHC_NAZ", 150},   {"LHP_OD", 70},     {"LHP_DO", 70},
                   {"ETAT_TO", 60},    {"ETAT_TV", 60},    {"ETAT", 60},       {"ETAT_TVYB", 60},  {"LHP_Z_OD", 60},
                   {"LHP_Z_DO", 60},   {"LHP_Z_PIM", 60},  {"LHP_PIM", 90},    {"LHP_LIC", 90},    {"LHP_Z_LIC", 60},
                   {"MVYCH_DO40", 80}, {"TEZ_PROC", 60},   {"NOR_PAS", 60},    {"LHC_PN_PRO", 80}, {"LHC_IND", 60},
                   {"LHC_MAX", 60},    {"LHP_NEZDAR", 80}, {"KU_DATUM", 60},   {"LHO", 20}};

} // namespace

void TFHla2000::Destroy::operator()(TElement* e) const { ::lhp::destroy(e); }

TFHla2000::~TFHla2000() = default;

TFHla2000::TFHla2000(MainWindowSwitches& prepinace, QWidget* parent) : QDialog(parent), prepinace_(prepinace)
{
    setWindowTitle(hlaText("Hlavička a nastavení"_cz));
    resize(900, 640);

    // Each entry gives the bound property, its label, the shared left edge of label and field, and
    // the field's size; labels sit at y 6 and fields at y 24.
    static constexpr struct {
        const char* property;
        std::string_view label;
        int left, width, height;
    } kPole[] = {{"LHC_NAZ", "Název LHC"_cz, 8, 140, 30},
                 {"LHC_KOD", "Kód LHC"_cz, 160, 60, 19},
                 {"LHP_OD", "Počátek platnosti"_cz, 240, 70, 19},
                 {"LHP_DO", "Konec platnosti", 360, 70, 19}};
    // Field i is tied to kPole[i] and stored in hlavicka_[i] in the same order, so hlavicka_
    // follows the order of this table.
    for (std::size_t i = 0; i < std::size(kPole); ++i) {
        auto* l = new QLabel(hlaText(kPole[i].label), this);
        l->move(kPole[i].left, 6);
        auto* f = new HlaPohled<TStringGridMujJednoPole>(this);
        f->setObjectName(QString::fromLatin1(kPole[i].property));
        f->setGeometry(kPole[i].left, 24, kPole[i].width, kPole[i].height);
        f->Binding.JmenoProperty = kPole[i].property;
        // Uses the same PravidlaHlavicky lookup as the grid columns further down, so a property
        // gets the same type and length limits in both views.
        f->Binding.Rules = PravidlaHlavicky(kPole[i].property);
        f->setBoundForm(this);
        // A field writes when Enter is pressed and when it is left.
        f->poVstupu = [this] { obnovMrizku(); };
        f->Hooks.exit = [this] { obnovMrizku(); };
        hlavicka_[i] = f;
        components_ << f;
    }

    // The other figures of the header: one row over a set that shows the unit's header without owning it. The row
    // is wider than the window, so it scrolls sideways under its label.
    auto* labLhc = new QLabel(hlaText("Ostatní údaje za LHC"_cz), this);
    labLhc->move(8, 60);
    panelLhc_ = new QScrollArea(this);
    panelLhc_->setObjectName("PanelLHC");
    panelLhc_->setGeometry(8, 76, 884, 62);
    panelLhc_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    panelLhc_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The set's element class and prefix are set before the grid is bound to it, because
    // VytvorSloupce works on this set.
    lhcMN_.reset(new TLesniMnozinaOdkazu);
    lhcMN_->TridaPrvku = &TLHC::staticClassInfo();
    lhcMN_->PredponaName = "LHC";
    // Created without a parent: setWidget on the scroll area below reparents it.
    auto* g = new HlaPohled<TStringGridMuj>();
    stGrmLhc = g;
    g->setObjectName("stGrmLhc");
    g->setBoundForm(this);
    g->NastavStylVstupu();
    g->DefaultRowHeight = 22;
    g->FZvyrazneni = 1;
    GridBinding& b = g->Binding;
    b.FObLesMN = lhcMN_.get();
    b.VytvorSloupce();
    // Every column starts hidden, and only those named in kHlaSloupce are shown, each with its
    // width, a centred print position, its property name as caption, and the type and length from
    // PravidlaHlavicky; for example, LHC_NAZ becomes 150 wide.
    for (TElement* e : b.FSloupceMN()->Prvky()) {
        auto* col = static_cast<TVlastnostiSloupcu*>(e);
        col->Viditelny = false;
        for (const auto& k : kHlaSloupce)
            if (col->JmenoProperty == k.property) {
                col->Viditelny = true;
                col->Sirka = k.width;
                col->PoziceTisku = TPoziceTisku::uprostred;
                col->Popis = k.property;
                const TextRules rules = PravidlaHlavicky(k.property);
                col->TypPolozky = rules.TypPolozky;
                col->PocetZnaku = rules.PocetZnaku;
            }
    }
    b.NastavSloupce();
    g->MnozinaDoGridu();
    // Sizes the grid to its content: the left edge of the last column plus that column's width,
    // and the top of row 1 plus one row, which gives the header row and one data row.
    const int last = b.ColumnCount() - 1;
    g->resize(g->LevyOkrajSloupce(last) + b.Column(last)->Sirka + 1, g->HorniOkrajRadku(1) + g->DefaultRowHeight + 1);
    panelLhc_->setWidget(g);
    // The panel is made tall enough for the grid, the horizontal scroll bar and the frame on both
    // sides; with the vertical bar turned off, the single row stays fully visible.
    panelLhc_->resize(panelLhc_->width(),
                      g->height() + panelLhc_->horizontalScrollBar()->sizeHint().height() + 2 * panelLhc_->frameWidth());
    // Leaving the grid writes its current row into the header, and then the fields reread it.
    g->Hooks.exit = [this] {
        VystupZMrizky();
        obnovPole();
    };
    // After a key or a click, the fields reread and the current cell's centre is scrolled into
    // view with half its width plus 2 as horizontal margin; a null rectangle, when there is no
    // current cell, skips the scrolling.
    g->poVstupu = [this, g] {
        obnovPole();
        const QRect cell = g->CellRect(g->Col(), g->Row());
        if (!cell.isNull()) panelLhc_->ensureVisible(cell.center().x(), cell.center().y(), cell.width() / 2 + 2, 0);
    };
    components_ << g;
    auto* adr = new QLabel(hlaText("Adresář obecných dat LHP"_cz), this);
    adr->move(480, 6);
    EdAdresar = new QLineEdit(this);
    EdAdresar->setObjectName("EdAdresar");
    EdAdresar->setReadOnly(true);
    EdAdresar->setGeometry(480, 24, 400, 22);
    auto* l1 = new QLabel(hlaText("Adresář  -  P0110"_cz), this);
    l1->setObjectName("Label1");
    l1->move(8, 144);
    EdAdrP0110 = new QLineEdit(this);
    EdAdrP0110->setObjectName("EdAdrP0110");
    EdAdrP0110->setGeometry(8, 162, 500, 22);
    ButNajP0110 = new QPushButton(hlaText("Najdi adr. P0110"), this);
    ButNajP0110->setObjectName("ButNajP0110");
    ButNajP0110->setGeometry(516, 160, 140, 26);
    components_ << EdAdrP0110 << ButNajP0110;
    // The browse starts in the folder part of the current text, the part before its last
    // backslash, or in an empty start when there is none; for example, "C:\data\P0110.dbf" starts
    // in "C:\data". The chosen folder gets "\P0110.dbf" appended, and an empty result or the
    // compared sentinel leaves the field unchanged.
    connect(ButNajP0110, &QPushButton::clicked, this, [this] {
        const std::string text = qt::fromQString(EdAdrP0110->text());
        const auto slash = text.find_last_of('\\');
        const std::string start = slash == std::string::npos ? std::string() : text.substr(0, slash);
        const std::string chosen = datasources::Sp_vyhso::VyberJenAdresar(start, "Vyhledej P0110.DBF .", "P0110.DBF", 0);
        if (!chosen.empty() && chosen != "NicSeNevybralo") EdAdrP0110->setText(qt::toQString(chosen + "\\P0110.dbf"));
    });

    auto* panel = new QWidget(this);
    panel->setObjectName("PanelNast");
    panel->setGeometry(0, 196, 900, 444);
    // Builds one group box whose height is 24 plus 22 per button, so five buttons give 134; the
    // buttons sit at y 20, 42 and so on. It returns them in the order they were given, which the
    // indexing below relies on.
    auto group = [&](std::string_view title, int left, int top, int width,
                     std::initializer_list<std::pair<const char*, std::string_view>> buttons) {
        auto* box = new QGroupBox(hlaText(title), panel);
        box->setGeometry(left, top, width, 24 + 22 * static_cast<int>(buttons.size()));
        auto* g = new QButtonGroup(box);
        std::vector<QRadioButton*> made;
        int y = 20;
        for (const auto& [name, caption] : buttons) {
            auto* r = new QRadioButton(hlaText(caption), box);
            r->setObjectName(name);
            r->move(8, y);
            r->adjustSize();
            g->addButton(r);
            made.push_back(r);
            y += 22;
        }
        return made;
    };
    auto ukl = group("Data ukládat na disk"_cz, 8, 0, 200,
                     {{"RadButOdd", "po ukončení oddělení"_cz}, {"RadButDil", "po ukončení dílce"_cz},
                      {"RadButPor", "po ukončení porostu"_cz}, {"RadButPSK", "po ukončení skupiny"_cz},
                      {"RadButTlac", "Jen tlačitkem ulož"_cz}});
    // The indices follow the order of the list passed to group.
    RadButOdd = ukl[0], RadButDil = ukl[1], RadButPor = ukl[2], RadButPSK = ukl[3], RadButTlac = ukl[4];
    auto nac = group("Načítat oddělění"_cz, 216, 0, 200,
                     {{"RadButOddNaraz", "Naráz celé odd."_cz}, {"RadButPostup", "Postupně - rychle"_cz}});
    RadButOddNaraz = nac[0], RadButPostup = nac[1];
    // Only the "all at once" choice is visible, and it starts checked.
    RadButPostup->hide();
    RadButOddNaraz->setChecked(true);
    auto plochy = group("Načítat plochy najednou do :"_cz, 216, 76, 200,
                        {{"RadButNactOdd", "oddělení"_cz}, {"RadButNactDil", "dílce"_cz},
                         {"RadButNactPor", "porostu"}, {"RadButNactPsk", "porostní skupiny"_cz}});
    RadButNactOdd = plochy[0], RadButNactDil = plochy[1], RadButNactPor = plochy[2], RadButNactPsk = plochy[3];
    auto ku = group("Používat katastr"_cz, 424, 0, 200,
                    {{"RadButKU6", "6-ti místný"_cz}, {"RadButKU9", "9-ti místný"_cz}, {"RadButKUDleDat", "podle dat"}});
    RadButKU6 = ku[0], RadButKU9 = ku[1], RadButKUDleDat = ku[2];
    auto scale = group("Úprava velikosti hlavního okna"_cz, 632, 0, 260,
                       {{"RadButDelatScaleBy", "Měnit i velikosti prvků"_cz},
                        {"RadButNeDelatScaleby", "Neměnit i velikosti prvků"_cz}});
    RadButDelatScaleBy = scale[0], RadButNeDelatScaleby = scale[1];
    // Asks only when the button turns on and Nastavuje is false; the answer is stored in
    // UlozitVelikostOkna.
    connect(RadButDelatScaleBy, &QRadioButton::toggled, this, [this](bool on) {
        if (!on || Nastavuje) return;
        QuestionForm q;
        q.Caption = "Dotaz na uložení."_cz;
        q.Label1 = "Má se uložit velikost hlavního okna zápisníku?"_cz;
        q.FocusAno = true;
        UlozitVelikostOkna = notifier().askForm(q).Odpoved;
    });

    static constexpr struct {
        const char* name;
        std::string_view caption;
    } kBoxy[] = {
        {"Ch_BezKury", "Zobrazovat bez kůry"_cz},
        {"Ch_PtatNaUkla", "Ptát se na ukladaní"_cz},
        {"Ch_MZD999", "Při neznámém MZD navrhnout 999"_cz},
        {"Ch_ZablokovatZmenyVPHS", "Zablokovat změny v číselnících "_cz},
        {"Ch_nesklepStOzn", "Nesklepávat st. označení do nové skupiny"_cz},
        {"Ch_nesklepOchrPrir", "Nesklepávat ochr. přirody do nové skupiny"_cz},
        {"Ch_doplnujTextyZKategPor", "Doplńovat text u porostu z poznámky seznamu kategorií porostů"_cz},
        {"Ch_PocitatHSdleZODAraPostaru", "Počítat HSdleZODAra postaru"_cz},
        {"Ch_CiselnikZvlStBezOchrPrir", "Čiselník zvl.st bez ochrany přirody (projeví se až po restartu Pimu )"_cz},
        {"Ch_DoplnovatKtgZvlOchrZeSamostTabulek", "Doplňovat ktg. zvl.st a  ochranu přírody ze samostatných tabulek"_cz},
        {"Ch_triditKategoriePredHSdleZODARA", "Setřídit kategorie pred HSdleZODARA"_cz},
        {"Ch_CelOddZahrn", "Pokud je celé oddělení v jedné kategorii a dílec v jiné, počítat jako překryv. Totéž pro zvl.st., EVL, NPR a NPP."_cz},
    };
    // Check boxes start at y 186 and step by 20, so the twelve boxes end at y 406, inside the
    // 444-high panel.
    int y = 186;
    for (const auto& b : kBoxy) {
        auto* c = new QCheckBox(hlaText(b.caption), panel);
        c->setObjectName(b.name);
        c->move(8, y);
        c->adjustSize();
        y += 20;
        // This box writes the global switch directly and is kept out of Zaskrtavatka, so the loop
        // below never wires it a second time.
        if (std::string_view(b.name) == "Ch_BezKury") {
            Ch_BezKury = c;
            connect(c, &QCheckBox::clicked, this, [](bool on) { forest::switches().ObjemyBezKury = on; });
        } else {
            Zaskrtavatka[b.name] = c;
        }
    }
    // Every box applies at once: the switch is in force before the dialog closes.
    for (const PrepinacHlavicky& p : PrepinaceHlavicky(prepinace_)) {
        // Switches whose control has no box are skipped. The lambda keeps the raw pointer, so the
        // value it points to must outlive the connection.
        auto it = Zaskrtavatka.find(p.control);
        if (it == Zaskrtavatka.end()) continue;
        bool* hodnota = p.hodnota;
        connect(it->second, &QCheckBox::clicked, this, [hodnota](bool on) { *hodnota = on; });
    }
    auto* labMzd = new QLabel(hlaText("Exportovat povinné MZD:"_cz), panel);
    labMzd->setObjectName("LabExpMZD");
    labMzd->move(632, 80);
    ComboMZD = new QComboBox(panel);
    ComboMZD->setObjectName("ComboMZD");
    ComboMZD->setEditable(true);
    ComboMZD->setInsertPolicy(QComboBox::NoInsert);
    // Items are added in the order 2, 1, 0, so index 0 shows TextZpusobuMZD(2); with NoInsert,
    // typed text is never added as an item, and done reads currentText.
    for (uint8_t z : {2, 1, 0}) ComboMZD->addItem(qt::toQString(TextZpusobuMZD(z)));
    ComboMZD->setGeometry(632, 98, 260, 24);
}

// Rebinds both views to the unit's current header. Without a unit or a header, it returns and the
// views keep whatever they were last bound to.
void TFHla2000::Obnov()
{
    datasources::TLesniCelek* u = Celek.get();
    TLHC* l = u ? u->GetLHC() : nullptr;
    if (!l) return;
    // Properties are ensured and colours cleared before either view reads the element.
    l->ZajistiVlastnosti();
    l->VynulujBarvy();
    EdAdresar->setText(qt::toQString(u->adresarObecnychDatLHP));
    EdAdrP0110->setText(qt::toQString(CtiMevra(u->GetRURNazev())));
    for (TStringGridMujJednoPole* f : hlavicka_) {
        f->Binding.FObLesPrvek = l;
        f->NactiZElementu();
    }
    // Afterwards the set holds exactly one element, the header, which the grid shows as its single
    // row.
    lhcMN_->FreeAll();  // lets go of the header it showed; the unit keeps it
    lhcMN_->NextElement(l);
    stGrmLhc->Binding.FObLesMN = lhcMN_.get();
    stGrmLhc->ObnovZMnoziny();
    stGrmLhc->SetPouzeCteni(false);
}

void TFHla2000::VystupZMrizky()
{
    // The guard holds the grid's hooks for this scope while ProvedExit writes the current row, so
    // the exit hook, which calls this method, is not run from inside it.
    ExitHookPause pause(stGrmLhc->Hooks);
    stGrmLhc->ProvedExit();
}

// Each view is refreshed when the other has written, which happens when it is left or takes a key or a click: then
// the refreshed one holds no typed text of its own (the focus, when it moves, is already on its new control).
void TFHla2000::obnovPole()
{
    for (TStringGridMujJednoPole* f : hlavicka_) f->NactiZElementu();
}

// Copies the set into the grid again, so it shows what a field has just written.
void TFHla2000::obnovMrizku() { stGrmLhc->MnozinaDoGridu(); }

void TFHla2000::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Called after the base handling, so every showing rebinds to the unit as it is now.
    Obnov();
}

void TFHla2000::done(int result)
{
    // A pending edit reaches the header from whichever view holds it; the grid first shows what a field wrote, so
    // that its exit handling, which writes its whole row, does not bring the older value back.
    if (auto* f = qobject_cast<TStringGridMujJednoPole*>(focusWidget())) {
        f->UlozDoElementu();
        obnovMrizku();
    }
    VystupZMrizky();
    // Settings are written only when a unit is set; a failure is shown as an error, and the dialog
    // still closes.
    if (datasources::TLesniCelek* u = Celek.get()) {
        try {
            ZapisNastaveniHlavicky(u->GetRURNazev(), qt::fromQString(ComboMZD->currentText()),
                                   qt::fromQString(EdAdrP0110->text()));
        } catch (const EFrameworkError& e) {
            notifier().showMessage(MessageKind::Error, e.message());
        }
    }
    QDialog::done(result);
}

} // namespace lhp
