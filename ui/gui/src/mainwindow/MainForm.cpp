/*
 * Builds and runs the main window. The constructor first makes the top-row buttons, labels, menus
 * and panel. It then reads the window size and the wide switch from kel.ini and builds the
 * selectors, one-value fields, code-list combos, grids and grid editors from the kFields,
 * kSelectors, kCombos, kGrids, kEditors and kColumns tables. Each built control is registered in
 * byName_, components_ and a per-kind name list, and every later lookup goes through byName_. A
 * resize becomes a multiplier/divisor pair that scaleContents applies to geometry, fonts, combo
 * limits and grid rows, after which fitTexts shrinks texts to the readable size. The first show
 * runs the registered start sequence once, and a close waits for a running display and for
 * FormClose.
 */
#include "ui_gui/MainForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>
#include <map>
#include <cmath>
#include <stdexcept>

#include "codelists/mat1.h"
#include "codelists_model/CiselNebix.h"
#include "datasources/CiselnikyRur.h"
#include "datasources_unit/LesniCelek.h"
#include "forest/LesniPrvky.h"
#include "forest_base/Vlastnosti.h"
#include "framework/World.h"
#include "mainwindow/MainFormTable.h"
#include "platform/errors.h"
#include "platform/ini.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform_qt/qstring_bridge.h"
#include "ui_gui/BoundField.h"
#include "ui_gui/BoundGrid.h"
#include "ui_gui/CodeListCombo.h"
#include "ui/LesniCelekStore.h"
#include "ui/MainWindowScaling.h"
#include "ui/CiselnikyRur.h"
#include "ui/Zaloha.h"
#include "codelists_gui/FSPCisHS.h"
#include "codelists_gui/FSP_KatPor.h"
#include "codelists_gui/FSP_MzdHs.h"
#include "codelists_gui/FSP_Probir.h"
#include "codelists_gui/FSpKtgZvlOchr.h"
#include "codelists_gui/GridEditors.h"
#include "codelists_gui/S_OznBZ.h"
#include "codelists_model/Ciselnik.h"
#include <QCheckBox>
#include "platform/pump.h"
#include "ui_gui/NameCombo.h"
#include "ui_gui/TextFit.h"

namespace lhp {

using namespace lhp::literals;
using namespace lhp::mainwindow;

namespace {

// The design's caption labels are 11 pixels high ("Small Fonts" 7); the tables' tops follow from it.
constexpr int kLabelHeight = 11;
// Caption height used instead of kLabelHeight when wide_ is set. buildField still adds
// kLabelHeight to its bottom-row top of 438, so in the wide layout those labels start at 449 − 13
// = 436 instead of 438.
constexpr int kLabelHeightWide = 13;


// value × mul / div rounded to the nearest integer, halves to the even neighbour, exactly (0.82 is 82 / 100: in
// floating point 75 × 0.82 falls just below 61.5).
int scaleHalfEven(int value, int mul, int div)
{
    // The product is formed in 64 bits, so value × mul cannot overflow int before the division;
    // for example, 75 × 82 = 6150.
    const long long n = static_cast<long long>(value) * mul;
    // C++ division truncates toward zero, so a negative n gives a negative remainder. The
    // correction below turns this into floor division with r in [0, div), assuming div is
    // positive: n = −7, div = 2 gives q = −3, r = −1, which becomes r = 1, q = −4.
    long long q = n / div;
    long long r = n % div;
    if (r < 0) {
        r += div;
        --q;
    }
    // A remainder over half rounds up; exactly half rounds up only when q is odd. 6150 / 100 gives
    // q = 61, r = 50, and 61 is odd, so the result is 62; 25 / 2 gives q = 12, r = 1, and 12 is
    // even, so it stays 12.
    if (2 * r > div || (2 * r == div && (q & 1) != 0)) ++q;
    // A result outside the int range throws instead of wrapping, so a bad geometry stops the
    // caller rather than yielding a wrong size.
    if (q > 2147483647LL || q < -2147483648LL) throw std::out_of_range("window geometry out of range");
    return static_cast<int>(q);
}

// Linear search by exact, case-sensitive name over kFields; returns null when no row matches.
const FieldRow* findField(std::string_view name)
{
    for (const FieldRow& row : kFields)
        if (row.name == name) return &row;
    return nullptr;
}

// Makes a new list object of the class matching the enumerator; the caller owns it (buildGrid
// hands it to lhp::destroy). A value outside the listed enumerators gives null.
TLesniMnozina* newTemplateList(TemplateList list)
{
    switch (list) {
    case TemplateList::Kategorie1: return new TKategorie1MN();
    case TemplateList::ZvlSt: return new TZvlStMN();
    case TemplateList::NasobnyVlastnik: return new TNasobny_VlastnikMN();
    case TemplateList::Drevina: return new TDrevinaMN();
    case TemplateList::Zalesneni: return new TZalesneniMN();
    case TemplateList::Poskozeni: return new TPoskozeniMN();
    }
    return nullptr;
}

// Where a code-list combo's items came from, as "<path> (<text column>[ / <key column>])"; a combo filled by the
// start has none until then.
constexpr const char* kSourceProperty = "zdroj";
// Value stored under kSourceProperty on a combo. For path "t", text column "a" and key column "k"
// it yields "t (a / k)"; an empty key column drops the " / k" part.
QString sourceText(std::string_view path, std::string_view textColumn, std::string_view keyColumn)
{
    std::string text = std::string(path) + " (" + std::string(textColumn);
    if (!keyColumn.empty()) text += " / " + std::string(keyColumn);
    return QString::fromStdString(text + ")");
}

// The numbered group: its controls in construction order ("+" marks the placement of the level's buttons).
constexpr std::string_view kNumberedGroup[] = {
    "CobODD", "StGrm1ODD", "+ButPrOdd", "CobMunDIL", "stGrm1DIL", "+ButPrDil", "CobMunPOR", "StGrm1POR",
    "+ButPrPor", "StGrm1POR_P", "StGrm1ORG_UROVEN2", "StGrm1ORG_UROVEN1", "StGrm1PAS_OHR"};

} // namespace

// Function-local static shared by every TMainForm and starting at 0; Button2Click and Button5Click
// set it to 0 and 1 before repainting.
int& TMainForm::DisplayMode()
{
    static int mode = 0;
    return mode;
}

// Shared hook that buildControls calls with the current ordinal on each numbered construction
// step. While it is empty, nothing is called.
std::function<void(const std::string&)>& TMainForm::ConstructionStepHook()
{
    static std::function<void(const std::string&)> hook;
    return hook;
}


namespace {
// File-local storage for the start routine: setStartSequence replaces it and the first
// setVisible(true) runs it.
std::function<void(TMainForm&)>& startSequence()
{
    static std::function<void(TMainForm&)> start;
    return start;
}
} // namespace

// A window that has already run its start keeps its startRun_ set, so replacing the routine
// afterwards affects only windows not yet shown.
void TMainForm::setStartSequence(std::function<void(TMainForm&)> start) { startSequence() = std::move(start); }

// Hiding, and every show after the first, goes straight to QMainWindow. Only the first show runs
// the start sequence, and the window appears after it only if the start neither deleted nor closed
// it.
void TMainForm::setVisible(bool visible)
{
    if (!visible || startRun_) {
        QMainWindow::setVisible(visible);
        return;
    }
    // Set before the start runs, so a show requested from inside the start passes straight through
    // instead of running the start again.
    startRun_ = true;
    // The start may delete the window. The guarded pointer is then null and nothing more is
    // touched, including no startEnded signal.
    QPointer<TMainForm> self(this);
    if (startSequence()) startSequence()(*this);
    if (!self) return;
    // A window closed during its start is never shown, and startEnded is emitted at once rather
    // than through the message loop.
    if (closed_) {
        emit startEnded();
        return;
    }
    QMainWindow::setVisible(true);
    // Once the window is there: whoever shows it learns of the start's end from the message loop.
    QTimer::singleShot(0, this, [this] { emit startEnded(); });
}

// The order matters. The design parts must exist before the version labels are looked up. The
// first wide half runs before buildControls, so its 82 % shrink reaches only the top-row buttons
// and labels. The second wide half runs after, because it works on fields and grids.
TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle("PIM 2011");
    move(150, 64);
    resize(735, 520);
    client_ = new QWidget(this);
    setCentralWidget(client_);
    // Set before any child exists, so the design parts created next inherit this font unless they
    // set their own.
    client_->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    buildDesignParts();

    // Step 1: version labels, as wide as their texts.
    if (auto* l = findChild<QLabel*>("LFileVersion")) {
        l->setText(qt::toQString("Verze:" + mat1::ProgramVersion()));
        l->adjustSize();
    }
    if (auto* l = findChild<QLabel*>("LPopisVerze")) {
        l->setText(qt::toQString(mat1::ReleaseLabel()));
        // LPopisVerze sits at y 12. When the adjusted LFileVersion is taller than that gap, the
        // code below cuts it back so the two texts do not overlap.
        l->adjustSize();
        // The first line ends where the second begins.
        if (auto* first = findChild<QLabel*>("LFileVersion"); first && first->y() + first->height() > l->y())
            first->resize(first->width(), l->y() - first->y());
    }

    // Step 2: the window's settings.
    const IniFile kel(paths::programDir() + "\\kel.ini");
    // Wide only when the value reads exactly "ANO"; a missing key gives "NE".
    wide_ = kel.readString("Monitor", "Sirokouhly", "NE") == "ANO";
    // A missing key gives "0", and a zero in either dimension keeps the current 735 × 520 value
    // for that side.
    const int width = mat1::DigitsToInt(kel.readString("monitor", "SirkaHlavnihoFormulare", "0"));
    const int height = mat1::DigitsToInt(kel.readString("monitor", "VyskaHlavnihoFormulare", "0"));
    // This resize comes before aspect_ and creationWidth_ are taken, so the configured size
    // becomes the reference for every later scaling.
    resize(width != 0 ? width : this->width(), height != 0 ? height : this->height());

    // Step 3.
    scaleOnResize_ = true;
    // Height over width, for example 520 / 735 ≈ 0.707; resizeEvent hands it to FormCanResize on
    // every resize.
    aspect_ = static_cast<double>(this->height()) / this->width();
    creationWidth_ = this->width();
    // Left positions kept by control name; scaleContents scales them with each resize so they stay
    // proportional to the window.
    altLeft_ = {{"StGrm1PSK_P", 186}, {"StGrm1PSK_V", 229}, {"StGrm1LT", 233}, {"StGrm1LTwidth", 30},
                {"StGrm1LVS", 265}, {"StGrm1SLT", 278}, {"StGrm1Terenni_skupina", 304}, {"StGrm1TypManag", 125}};

    // Step 4.
    if (wide_) applyWideLayoutFirstHalf();
    // Step 5.
    buildControls();
    // Step 6.
    unit_ = nullptr;
    // Step 7.
    if (wide_) applyWideLayoutSecondHalf();
    // Runs once every control exists, so each field, button and label starts with a font fitted to
    // its text.
    fitTexts();
    attachRecordHandlers();
    attachDialogHandlers();
    attachDerivedRefresh();
    // Key preview: the page keys reach the window before the focused control.
    qApp->installEventFilter(this);
}

// Qt deletes the children only after this body, and they can lose focus on the way. Emptying the
// hooks of every field and grid first keeps those focus changes from calling into a half-destroyed
// form.
TMainForm::~TMainForm()
{
    // The controls outlive this body (Qt deletes the children later) and lose the focus meanwhile: the handlers
    // attached to them go first.
    for (const std::string& name : fieldNames_)
        if (TStringGridMujJednoPole* f = field(name)) f->Hooks = {};
    for (const std::string& name : gridNames_)
        if (TStringGridMuj* g = grid(name)) g->Hooks = {};
    // The compartment selector is given null, so it no longer refers to the data set this form
    // held.
    if (cobODD_) cobODD_->LesniCelek(nullptr);
}

// The button is registered under its name, and a second button with the same name would replace
// the first in byName_. Qt::TabFocus lets it take focus only by Tab, not by a click.
QPushButton* TMainForm::makeButton(QWidget* parent, const char* name, std::string_view caption, int left, int top,
                                   int width, int height, bool visible)
{
    auto* b = new ElidingButton(qt::toQString(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(left, top, width, height);
    b->setVisible(visible);
    b->setFocusPolicy(Qt::TabFocus);
    byName_[name] = b;
    components_ << b;
    return b;
}

// The command name is inserted between quotes in the information message shown when no data set is
// loaded.
void TMainForm::bezCelku(const std::string& name)
{
    notifier().showMessage(MessageKind::Information, std::string("Příkaz \""_cz) + name +
                                                         std::string("\" nelze provést: není načten lesní celek."_cz));
}

// The point comes from BodPopupu, fed with the window's position, the panel's top and the button's
// place and height. at() throws if ButCisRUR was never made, and buildDesignParts makes it.
QPoint TMainForm::BodPopupuCisRUR() const
{
    const QWidget* button = byName_.at("ButCisRUR");
    const ciselnikyrur::BodNabidky bod =
        ciselnikyrur::BodPopupu(x(), y(), panel_->y(), button->x(), button->y(), button->height());
    return {bod.x, bod.y};
}

namespace {

// The form of an item, set up from its prepared tables (the read-only switch first: the MZD form opens its lower
// table by it). None for an item whose form is not there.
std::unique_ptr<codelists::TCodeListEditorForm> formularPolozky(ciselnikyrur::PripravaPolozky& p,
                                                                codelists::tciselnik* manager, QWidget* parent)
{
    using ciselnikyrur::Polozka;
    // Shared by the five forms that need only the read-only switch and one table: Majetky, OLH,
    // Katastry, PltDleLt and SmluvniChrUzemi.
    auto withTable = [&](auto form) -> std::unique_ptr<codelists::TCodeListEditorForm> {
        form->setReadOnly(p.FormularJenProCteni());
        form->setTable(p.Tabulka());
        return form;
    };
    switch (p.polozka()) {
    case Polozka::CiselnikyHS: {
        auto form = std::make_unique<codelists::TFSPCisHS>(parent);
        form->setReadOnly(p.FormularJenProCteni());
        form->setManager(manager);
        form->setLists(dynamic_cast<codelists::TCiselNebix*>(p.CiselNebix()));
        form->setRurFolder(p.RUR());
        return form;
    }
    // The upper table must be set before NastavRozlozeni lays the form out.
    case Polozka::MzdDleLtAHs: {
        auto form = std::make_unique<codelists::TFSP_MzdHs>(parent);
        form->setReadOnly(p.FormularJenProCteni());
        form->setRurFolder(p.RUR());
        form->setUpperTable(p.Tabulka());
        form->NastavRozlozeni();
        return form;
    }
    case Polozka::KategoriePorostu: {
        auto form = std::make_unique<codelists::TFSP_KatPor>(parent);
        form->setReadOnly(p.FormularJenProCteni());
        form->setManager(manager);
        form->setSideTablesUsed(p.SamostatneTabulky());
        form->setTable(p.Tabulka());
        return form;
    }
    case Polozka::Majetky: return withTable(std::make_unique<codelists::TFSP_Majet>(parent));
    case Polozka::OLH: return withTable(std::make_unique<codelists::TS_OLH>(parent));
    case Polozka::Katastry: return withTable(std::make_unique<codelists::TFSP_Katast>(parent));
    case Polozka::SpravyARevire: {
        auto form = std::make_unique<codelists::TFSP_OrgUr>(parent);
        form->setReadOnly(p.FormularJenProCteni());
        // The form takes three prepared tables, at indices 0, 1 and 2.
        form->setTables(p.Tabulka(0), p.Tabulka(1), p.Tabulka(2));
        return form;
    }
    case Polozka::Probirky: {
        auto form = std::make_unique<codelists::TFSP_Probir>(parent);
        form->setReadOnly(p.FormularJenProCteni());
        // The two check boxes start from the preparation's flags; CisRURPolozka copies their
        // states back after the dialog closes.
        form->Ch_probZTab->setChecked(p.ProbirkyZTabulky);
        form->Ch_ZasetrovatHodnotnePrimesy->setChecked(p.ZasetrovatHodnotnePrimesy);
        form->setTable(p.Tabulka());
        return form;
    }
    case Polozka::PltDleLt: return withTable(std::make_unique<codelists::TFPLT_LT>(parent));
    case Polozka::SmluvniChrUzemi: return withTable(std::make_unique<codelists::TFSmlChrUz>(parent));
    case Polozka::KtgZvlOchr: {
        auto form = std::make_unique<codelists::TFSpKtgZvlOchr>(parent);
        form->setReadOnly(p.FormularJenProCteni());
        form->setManager(manager);
        form->setSideTablesUsed(p.SamostatneTabulky());
        // One prepared table per page, kPages of them. They start as null and are filled from
        // index 0 upward.
        std::array<codelists::TTable*, codelists::TFSpKtgZvlOchr::kPages> tables{};
        for (std::size_t i = 0; i < tables.size(); ++i) tables[i] = p.Tabulka(i);
        form->setTables(tables);
        return form;
    }
    // MezeBezlesi has its own dialog in CisRURPolozka, so no form is made here; like any unlisted
    // value, it yields null.
    case Polozka::MezeBezlesi: break;
    }
    return nullptr;
}

} // namespace

// Pending messages are processed before, between and after each dialog. A failing Priprav shows
// its message and skips PoZavreni. A failing form build shows its message, but PoZavreni still
// runs.
void TMainForm::CisRURPolozka(ciselnikyrur::Polozka polozka)
{
    using ciselnikyrur::Polozka;
    // The code lists are the opened data set's.
    if (polozka != Polozka::MezeBezlesi && !unit_) return;
    messagePump().processPending();
    if (polozka == Polozka::MezeBezlesi) {
        {
            codelists::TS_OznBZ form(this);
            form.exec();
        }
        messagePump().processPending();
        return;
    }
    // The switch ZablokovatZmenyVPHS is passed into the preparation. unit_ is known to be set here
    // because of the early return above.
    ciselnikyrur::PripravaPolozky priprava(polozka, *unit_.get(), switches_.ZablokovatZmenyVPHS);
    try {
        priprava.Priprav();
    } catch (const std::exception& e) {
        // A table that cannot be opened or made: no form.
        notifier().showMessage(MessageKind::Error, e.what());
        messagePump().processPending();
        return;
    }
    {
        // The inner block destroys the form before PoZavreni runs, so PoZavreni sees only the
        // values copied back into priprava.
        std::unique_ptr<codelists::TCodeListEditorForm> form;
        try {
            // The cast yields null when the code list is not a tciselnik, and the forms that take
            // a manager then get null.
            form = formularPolozky(priprava, dynamic_cast<codelists::tciselnik*>(unit_->Ciselnik()), this);
        } catch (const std::exception& e) {
            notifier().showMessage(MessageKind::Error, e.what());
        }
        if (form) {
            form->exec();
            // Only the CisHS form reports a reload request, and only the Probir form has the two
            // check boxes read back. Both are copied while the form still exists.
            if (auto* sets = dynamic_cast<codelists::TFSPCisHS*>(form.get())) priprava.NacistZnovu = sets->reloadRequested();
            if (auto* probir = dynamic_cast<codelists::TFSP_Probir*>(form.get())) {
                priprava.ProbirkyZTabulky = probir->Ch_probZTab->isChecked();
                priprava.ZasetrovatHodnotnePrimesy = probir->Ch_ZasetrovatHodnotnePrimesy->isChecked();
            }
        }
    }
    priprava.PoZavreni();
    messagePump().processPending();
}

// The PresunOkno callback lets Zalohuj move the window to 308, 12 when it chooses to; the program
// folder is passed as given by paths.
void TMainForm::ButZalohClick()
{
    if (!unit_) return;
    ZalohaVolby volby;
    volby.PresunOkno = [this] { move(308, 12); };
    Zalohuj(*unit_.get(), paths::programDir(), volby);
}

// Makes the controls that do not come from the field tables: the top row at y 0, the version
// labels, the hidden developer row at y 490, the panel with its side buttons and placeholder
// buttons, and the two menus.
void TMainForm::buildDesignParts()
{
    struct WindowButton {
        const char* name;
        std::string_view caption;
        int left, width;
        bool visible;
    };
    // Each entry holds name, caption, left, width and visibility; every one gets top 0 and height
    // 25, and only ButBarvy starts hidden.
    const WindowButton buttons[] = {
        {"ButUlOdd", "Ulož oddělení"_cz, 0, 73, true}, {"ButAkce", "Akce"_cz, 75, 41, true},
        {"ButZaloh", "Zálohuj"_cz, 117, 41, true},     {"ButPror", "Pror"_cz, 166, 33, true},
        {"ButTV", "TV"_cz, 207, 33, true},             {"ButTO", "TO"_cz, 248, 33, true},
        {"ButZales", "Zales"_cz, 289, 33, true},       {"ButNacPlochy", "Načtení ploch"_cz, 330, 73, true},
        {"ButBarvy", "Chyby"_cz, 397, 20, false},      {"Button9", "POK"_cz, 413, 28, true},
        {"Button8", "Barva"_cz, 444, 38, true},        {"ButNebix", "Nebix-les"_cz, 486, 41, true},
        {"ButSvet", "Svět"_cz, 531, 33, true},
    };
    for (const WindowButton& b : buttons) makeButton(client_, b.name, b.caption, b.left, 0, b.width, 25, b.visible);

    // Each label is placed at its point and sized to its text, so the empty version labels start
    // at their minimum size until the constructor sets their texts.
    auto windowLabel = [this](const char* name, std::string_view text, int left, int top) {
        auto* l = new ElidingLabel(qt::toQString(text), client_);
        l->setObjectName(QString::fromLatin1(name));
        l->move(left, top);
        l->adjustSize();
        byName_[name] = l;
        components_ << l;
        return l;
    };
    windowLabel("LFileVersion", "", 571, 0);
    windowLabel("LPopisVerze", "", 571, 12);
    windowLabel("LTest", "", 691, 0);

    // Hidden and frameless at 264, 448, and registered like the other parts so scaling and lookups
    // reach it.
    edit1_ = new QLineEdit(QStringLiteral("Edit1"), client_);
    edit1_->setObjectName("Edit1");
    edit1_->setGeometry(264, 448, 193, 14);
    edit1_->setFrame(false);
    edit1_->hide();
    byName_["Edit1"] = edit1_;
    components_ << edit1_;

    const char* developer[] = {"Button2", "Button3", "ButLaden", "Button5", "Button4", "Button6"};
    const std::string_view developerCaptions[] = {"Button2", "Button3", "Ladění"_cz, "Button5", "Button4", "Button6"};
    // The six hidden buttons stand 60 px apart from left 8 (8, 68, … 308), each 57 × 25 at y 490.
    for (int i = 0; i < 6; ++i) makeButton(client_, developer[i], developerCaptions[i], 8 + 60 * i, 490, 57, 25, false);
    connect(static_cast<QPushButton*>(byName_["ButLaden"]), &QPushButton::clicked, this, [this] { ButLadenClick(); });
    connect(static_cast<QPushButton*>(byName_["Button3"]), &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(static_cast<QPushButton*>(byName_["Button5"]), &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(static_cast<QPushButton*>(byName_["Button2"]), &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(static_cast<QPushButton*>(byName_["Button4"]), &QPushButton::clicked, this, [this] { Button4Click(); });

    // Holds every table-built control below the top row, starting at y 26; BodPopupuCisRUR reads
    // its top.
    panel_ = new QWidget(client_);
    panel_->setObjectName("Panel1");
    panel_->setGeometry(0, 26, 717, 455);
    byName_["Panel1"] = panel_;
    components_ << panel_;

    struct PanelButton {
        const char* name;
        std::string_view caption;
        int top;
    };
    const PanelButton panelButtons[] = {{"ButHlavLHC", "Hlavička LHC"_cz, 0},
                                        {"ButBezl", "Bezlesí,jiné,ost"_cz, 16},
                                        {"ButCisRUR", "Číselníky RUR"_cz, 32},
                                        {"ButCoJeNov", "Co je nového"_cz, 48}};
    // The four side buttons are stacked 16 px apart at x 645, each 69 × 16.
    for (const PanelButton& b : panelButtons) makeButton(panel_, b.name, b.caption, 645, b.top, 69, 16);
    // Made at 0, 0; buildControls moves ButNMD_DTO and the Pr and Kop buttons next to the controls
    // they serve.
    makeButton(panel_, "ButNMD_DTO", "NMD,DTO"_cz, 0, 0, 44, 20);
    for (const char* name : {"ButPrOdd", "ButPrDil", "ButPrPor", "ButPrPSK", "ButPrEtaz"})
        makeButton(panel_, name, "Pr", 0, 0, 22, 20);
    for (const char* name : {"ButKopPor", "ButKopPSK"}) makeButton(panel_, name, "Kop", 0, 0, 22, 20);

    auto panelLabel = [this](const char* name, std::string_view text) {
        auto* l = new ElidingLabel(qt::toQString(text), panel_);
        l->setObjectName(QString::fromLatin1(name));
        l->adjustSize();
        byName_[name] = l;
        components_ << l;
    };
    // Both labels are sized to their texts here and placed by buildControls beside StGrm1PSK and
    // ButKopPSK.
    panelLabel("LZadnaSkupina", "Porost neobsahuje žádnou skupinu. "_cz);
    panelLabel("L_Odkor", "Odkorněno"_cz);

    popupMenu1_ = new QMenu(this);
    popupMenu1_->setObjectName("PopupMenu1");
    for (std::string_view item :
         {"Výpočet zastoupení, zakmenění"_cz, "Výpočet bonit"_cz,
          "Určení kategorie porostu , zvl.statutu a ochr. přírody"_cz, "Určení hospodářského souboru"_cz,
          "Návrh hospodářských opatření"_cz, "Uprav ID v ODDELENI.DB"_cz, "Vlož porost do dílce"_cz,
          "První znak PSK dle Dubrin"_cz, "Vygeneruj data pro Dubrin"_cz}) {
        popupMenu1_->addAction(qt::toQString(item));
    }
    components_ << popupMenu1_;
    popupCisRUR_ = new QMenu(this);
    popupCisRUR_->setObjectName("PopupCisRUR");
    // One action per item of kPolozky, each capturing its item by value and running CisRURPolozka
    // with it.
    for (ciselnikyrur::Polozka item : ciselnikyrur::kPolozky)
        popupCisRUR_->addAction(qt::toQString(ciselnikyrur::Popisek(item)), this, [this, item] { CisRURPolozka(item); });
    components_ << popupCisRUR_;
    auto* zaloh = static_cast<QPushButton*>(byName_["ButZaloh"]);
    // Dropping this button's earlier connections to the form before connecting means one click
    // runs exactly one handler of this form.
    zaloh->disconnect(this);
    connect(zaloh, &QPushButton::clicked, this, [this] { ButZalohClick(); });
    // The two menu buttons open their menus.
    auto* akce = static_cast<QPushButton*>(byName_["ButAkce"]);
    akce->disconnect(this);
    // The menu opens at the button's bottom-left corner, mapped to screen coordinates.
    connect(akce, &QPushButton::clicked, this,
            [this, akce] { popupMenu1_->popup(akce->mapToGlobal(QPoint(0, akce->height()))); });
    auto* cisRur = static_cast<QPushButton*>(byName_["ButCisRUR"]);
    cisRur->disconnect(this);
    connect(cisRur, &QPushButton::clicked, this, [this] { popupCisRUR_->popup(BodPopupuCisRUR()); });
}

// The label's name is "Lbl" plus the control name, and a label that already exists is returned as
// it is, without being moved. The top argument is the label's bottom edge: with top 100 and a
// height of 11, the label spans y 89 to 99. Its width is the text's advance plus 2.
QLabel* TMainForm::makeLabel(const std::string& controlName, std::string_view text, int top)
{
    const std::string name = "Lbl" + controlName;
    if (auto it = byName_.find(name); it != byName_.end()) return static_cast<QLabel*>(it->second);
    auto* l = new ElidingLabel(qt::toQString(text), panel_);
    l->setObjectName(QString::fromStdString(name));
    l->setFont(QFont(QStringLiteral("Small Fonts"), 7));
    const int height = wide_ ? kLabelHeightWide : kLabelHeight;
    l->setGeometry(0, top - height, l->fontMetrics().horizontalAdvance(l->text()) + 2, height);
    byName_[name] = l;
    components_ << l;
    return l;
}

// Only y changes: the control's top becomes the label's bottom edge.
void TMainForm::placeBelowLabel(QWidget* control, QLabel* label, int)
{
    control->move(control->x(), label->y() + label->height());
}

// Integer halves are used: over x 40, width 51 and a label 20 wide give 40 + 25 − 10 = 55.
void TMainForm::centreLabel(QLabel* label, QWidget* over)
{
    label->move(over->x() + over->width() / 2 - label->width() / 2, label->y());
}

// The numbered group is built first, counting each step into ordinal_ and calling the step hook,
// so a failure can be reported by number. The remaining tables are then built level by level, with
// each field's selector and combo made before the field. Finally the buttons and labels that
// depend on the built controls are placed.
void TMainForm::buildControls()
{
    // The numbered group under one guard: a failure stops it and construction goes on after it.
    int step = 0;
    auto record = [&] {
        ordinal_ = std::to_string(++step);
        if (ConstructionStepHook()) ConstructionStepHook()(ordinal_);
    };
    // record is kept in step_ only while the numbered group is built, and step_ is cleared after
    // the guard.
    step_ = record;
    try {
        // Entries starting with "+" place an already-made button, entries starting with "Cob"
        // build a selector, and the rest build a field with its combo first.
        for (std::string_view name : kNumberedGroup) {
            record();
            if (name == "+ButPrOdd" || name == "+ButPrDil") {
                QWidget* selector = byName_[name == "+ButPrOdd" ? "CobODD" : "CobMunDIL"];
                // The Pr button goes 2 px below the selector at the same x.
                byName_[std::string(name.substr(1))]->move(selector->x(), selector->y() + selector->height() + 2);
            } else if (name == "+ButPrPor") {
                QWidget* selector = byName_["CobMunPOR"];
                QWidget* pr = byName_["ButPrPor"];
                // ButPrPor is centred on the selector's left edge: with width 22, it starts 11 px
                // to the left. ButKopPor follows after a gap of width/8, which is 2 px.
                pr->move(selector->x() - pr->width() / 2, selector->y() + selector->height() + 2);
                record();
                byName_["ButKopPor"]->move(pr->x() + pr->width() + pr->width() / 8, pr->y());
            } else if (name.starts_with("Cob")) {
                for (int i = 0; i < static_cast<int>(std::size(kSelectors)); ++i)
                    if (kSelectors[i].name == name) buildSelector(i);
            } else {
                const FieldRow* row = findField(name);
                if (!row->combo.empty()) {
                    for (int i = 0; i < static_cast<int>(std::size(kCombos)); ++i)
                        if (kCombos[i].name == row->combo) buildCombo(i);
                }
                record();
                buildField(static_cast<int>(row - kFields));
            }
        }
        ordinal_ = "146";
    } catch (const std::exception&) {
        notifier().showMessage(MessageKind::Error, std::string("Pozor chyba toto číslo potřebuji="_cz) + ordinal_);
    }
    step_ = nullptr;

    // The rest, level by level; a combo or selector before the field that lies on it.
    // The controls of the numbered group after a failing step stay unbuilt.
    auto built = [this](std::string_view name) {
        if (byName_.count(name) != 0) return true;
        for (std::string_view n : kNumberedGroup)
            if (n == name) return true;
        return name == "CobPAS_OHR";
    };
    // A selector lying on this field is built first, which also makes the field's label; the
    // field's combo comes next, and the field last, since buildField attaches to the combo.
    auto buildWithCombo = [&](const FieldRow& row) {
        if (built(row.name)) return;
        for (int i = 0; i < static_cast<int>(std::size(kSelectors)); ++i)
            if (kSelectors[i].field == row.name && !built(kSelectors[i].name)) buildSelector(i);
        if (!row.combo.empty())
            for (int i = 0; i < static_cast<int>(std::size(kCombos)); ++i)
                if (kCombos[i].name == row.combo) buildCombo(i);
        buildField(static_cast<int>(&row - kFields));
    };
    // The grid is built before its editors, because buildEditor looks the grid up by name.
    auto buildGridNamed = [&](std::string_view name) {
        for (int i = 0; i < static_cast<int>(std::size(kGrids)); ++i)
            if (kGrids[i].name == name) buildGrid(i);
        for (int i = 0; i < static_cast<int>(std::size(kEditors)); ++i)
            if (kEditors[i].grid == name) buildEditor(i);
    };
    // Order: stand fields, two grids, group fields, one grid, level fields, then the last three
    // grids. Those three take their top from StGrm1ETAZ_PP, which must exist by then.
    for (const FieldRow& row : kFields)
        if (row.level == Uroven::Porost) buildWithCombo(row);
    buildGridNamed("stGrmKategorie1");
    buildGridNamed("stGrmZvlSt");
    for (const FieldRow& row : kFields)
        if (row.level == Uroven::Skupina) {
            // The labels of the bottom row move to 438 before their fields are placed.
            buildWithCombo(row);
        }
    buildGridNamed("stGrmCISLO_TEL");
    for (const FieldRow& row : kFields)
        if (row.level == Uroven::Etaz) buildWithCombo(row);
    for (std::string_view name : {"stGrmDrevina", "stGrmZalesneni", "stGrmPoskozeni"}) buildGridNamed(name);

    // The buttons and labels placed from the controls.
    auto* prPsk = byName_["ButPrPSK"];
    auto* cobPsk = byName_["CobMunPSK"];
    // ButPrPSK goes 2 px below CobMunPSK. ButKopPSK starts at the same x plus ButPrPSK's width
    // plus 7, leaving a 7 px gap.
    prPsk->move(cobPsk->x(), cobPsk->y() + cobPsk->height() + 2);
    auto* cobEtaz = byName_["CobMunETAZ"];
    byName_["ButPrEtaz"]->move(cobEtaz->x(), cobEtaz->y() + cobEtaz->height() + 2);
    auto* kopPsk = byName_["ButKopPSK"];
    kopPsk->move(cobPsk->x() + prPsk->width() + 7, prPsk->y());
    auto* psk = byName_["StGrm1PSK"];
    byName_["LZadnaSkupina"]->move(psk->x(), psk->y());
    byName_["L_Odkor"]->move(kopPsk->x() + kopPsk->width() + 2, kopPsk->y());
    auto* nmd = byName_["ButNMD_DTO"];
    // 1.3 times the Kop button's height, rounded half to even: 20 becomes 26. The button is
    // right-aligned 2 px inside the panel, its bottom 1 px above StGrm1PSK_TEXT.
    const int nmdHeight = scaleHalfEven(kopPsk->height(), 13, 10);
    auto* pskText = byName_["StGrm1PSK_TEXT"];
    nmd->setGeometry(panel_->width() - nmd->width() - 2, pskText->y() - nmdHeight - 1, nmd->width(), nmdHeight);
    // Raised above the fields built later, which would otherwise cover them where they overlap.
    for (QWidget* w : {prPsk, kopPsk, byName_["ButPrEtaz"], nmd}) w->raise();
}

namespace {

// The selectors' list rows keep the design's height whatever the font and the style.
class SelectorItemHeight : public QStyledItemDelegate {
public:
    // Keeps the base delegate's width and replaces only the height.
    SelectorItemHeight(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(height_);
        return size;
    }

private:
    int height_;
};

// Row height, in pixels, of every selector's drop-down list.
constexpr int kSelectorItemHeight = 12;

} // namespace

// The label is made for the field under the selector, from that field's row, so when the field is
// built later makeLabel returns the same label. The box is first placed at y 0, then put below the
// label and raised one pixel.
void TMainForm::buildSelector(int index)
{
    const SelectorRow& row = kSelectors[index];
    const FieldRow* field = findField(row.field);
    QLabel* label = makeLabel(std::string(row.field), field->label, field->top);
    step();
    QComboBox* box = nullptr;
    if (row.name == "CobODD") {
        cobODD_ = new TComboBoxMujOdd(panel_);
        cobODD_->setBoundForm(this);
        // The selector leaves a compartment as the page keys and the close do.
        cobODD_->UlozOddeleni = [this] { return UlozOddeleniPriOdchodu(OdchodZOddeleni::Vyber); };
        box = cobODD_;
    } else {
        auto* named = new TComboBoxMujName(panel_);
        named->setBoundForm(this);
        box = named;
        if (row.name == "CobMunDIL")
            connect(named, qOverload<int>(&QComboBox::activated), this, [this] { ComboBox3Change(); });
        if (row.name == "CobMunPOR")
            connect(named, qOverload<int>(&QComboBox::activated), this, [this] { ComboBox2Change(); });
        if (row.name == "CobMunPSK")
            connect(named, qOverload<int>(&QComboBox::activated), this, [this] { ComboBox1Change(); });
    }
    box->setObjectName(QString::fromLatin1(row.name.data(), static_cast<int>(row.name.size())));
    step();
    box->setGeometry(row.left, 0, row.width, row.height);
    step();
    box->setMaxVisibleItems(row.dropDownRows);
    // The delegate is parented to the box, so it is deleted with it.
    box->setItemDelegate(new SelectorItemHeight(kSelectorItemHeight, box));
    step();
    placeBelowLabel(box, label, 0);
    box->move(box->x(), box->y() - 1);
    byName_[std::string(row.name)] = box;
    components_ << box;
    selectorNames_.emplace_back(row.name);
}

// Makes the one-value field at its design geometry and fills its binding from the row; float62
// sets width 6 and precision 2. Only StGrm1OCHR_PRIR is drawn with a frame. The field then goes
// below its label, and a field with a combo gets that combo attached, filled and limited.
void TMainForm::buildField(int index)
{
    const FieldRow& row = kFields[index];
    auto* f = new TStringGridMujJednoPole(panel_);
    step();
    f->setBoundForm(this);
    step();
    f->setObjectName(QString::fromLatin1(row.name.data(), static_cast<int>(row.name.size())));
    step();
    f->setGeometry(row.left, row.top, row.width, row.height);
    step();
    f->Binding.JmenoProperty = std::string(row.property);
    step();
    f->Binding.Rules.PocetZnaku = row.pocetZnaku;
    f->Binding.Rules.TypPolozky = row.typPolozky;
    f->Binding.Rules.DesMista = row.desMista;
    if (row.float62) {
        f->Binding.DoubleWidth = 6;
        f->Binding.DoublePrec = 2;
    }
    f->setFrame(row.name == "StGrm1OCHR_PRIR");
    byName_[std::string(row.name)] = f;
    components_ << f;
    fieldNames_.emplace_back(row.name);
    step();
    if (!row.label.empty()) {
        static constexpr std::string_view kBottomRow[] = {"stGrm1TYP_POR", "stGrm1STP",   "stGrm1DIL_PLO",
                                                          "stGrm1ST_PR",   "stGrm1SP_MNG", "stGrm1TL_TR",
                                                          "stGrm1ZAP"};
        // The bottom-row labels get a common bottom edge at 438 + kLabelHeight instead of the
        // row's top.
        const bool bottom = std::find(std::begin(kBottomRow), std::end(kBottomRow), row.name) != std::end(kBottomRow);
        QLabel* label = makeLabel(std::string(row.name), row.label, bottom ? 438 + kLabelHeight : row.top);
        placeBelowLabel(f, label, 0);
        // The ETAZ label starts 6 px right of its field, the PSK label 6 px right of CobMunPSK,
        // and all others are centred over their fields.
        if (row.name == "StGrm1ETAZ") {
            label->move(f->x() + 6, label->y());
        } else if (row.name == "StGrm1PSK") {
            label->move(byName_["CobMunPSK"]->x() + 6, label->y());
        } else {
            centreLabel(label, f);
        }
    } else if (row.name == "StGrm1POR_TEXT") {
        QWidget* v = byName_["StGrm1POR_V"];
        f->move(f->x(), v->y() + v->height() + 3);
    }
    if (!row.combo.empty()) {
        auto* combo = static_cast<TComboBoxCiselnik*>(byName_[std::string(row.combo)]);
        step();
        // The combo is attached to the field before it is filled, and MaxLeft is computed last
        // from the window's current width.
        combo->PripojKPoli(f);
        step();
        for (int i = 0; i < static_cast<int>(std::size(kCombos)); ++i)
            if (kCombos[i].name == row.combo) fillCombo(*combo, i);
        step();
        NastavMaxLeft(*combo, width());
    }
}

// The code-list combo is only created, named and configured here. buildField attaches it to its
// field and fills it.
void TMainForm::buildCombo(int index)
{
    const ComboRow& row = kCombos[index];
    auto* c = new TComboBoxCiselnik(panel_);
    step();
    c->setBoundForm(this);
    c->setObjectName(QString::fromLatin1(row.name.data(), static_cast<int>(row.name.size())));
    step();
    c->SetZpPrevodu(row.mode);
    c->MaxWidth = row.maxWidth;
    c->setMaxVisibleItems(row.dropDownRows);
    byName_[std::string(row.name)] = c;
    components_ << c;
    comboNames_.emplace_back(row.name);
}

// An empty path leaves the combo unfilled and without a source property. Only the text-only branch
// catches read errors; an exception from the key-column branch reaches the caller, which inside
// the numbered group is its guard.
void TMainForm::fillCombo(TComboBoxCiselnik& combo, int index)
{
    const ComboRow& row = kCombos[index];
    if (row.path.empty()) return;  // filled by the start
    combo.setProperty(kSourceProperty, sourceText(row.path, row.textColumn, row.keyColumn));
    const std::string path = paths::programDir() + std::string(row.path);
    if (row.keyColumn.empty()) {
        // A table that cannot be read leaves its combo empty, with one message naming it; construction goes on.
        try {
            combo.NactiZTabulky(path, std::string(row.textColumn));
        } catch (const std::exception& e) {
            combo.clear();
            notifier().showMessage(MessageKind::Error, e.what());
        }
    } else {
        combo.NactiZTabulkyIJinySloupec(path, std::string(row.textColumn), std::string(row.keyColumn));
    }
}

// The grid editor starts hidden at 0, 0, 100 × 19 in mode 3, bound to the grid of its row, which
// is null if no such grid was built. It is filled only when its row has a path.
void TMainForm::buildEditor(int index)
{
    const EditorRow& row = kEditors[index];
    auto* c = new TComboBoxCiselnikProGrid(panel_);
    c->setObjectName(QString::fromLatin1(row.name.data(), static_cast<int>(row.name.size())));
    c->SetZpPrevodu(3);
    c->SetGrid(grid(std::string(row.grid)));
    c->JmenoHlProperty = std::string(row.column);
    c->setGeometry(0, 0, 100, 19);
    c->hide();
    if (!row.path.empty()) {
        c->setProperty(kSourceProperty, sourceText(row.path, row.textColumn, row.keyColumn));
        c->NactiZTabulkyIJinySloupec(paths::programDir() + std::string(row.path), std::string(row.textColumn),
                                     std::string(row.keyColumn));
    }
    byName_[std::string(row.name)] = c;
    components_ << c;
    editorNames_.emplace_back(row.name);
}

// Height is 163 for the Drevina and Zalesneni grids in the wide layout. A negative left aligns the
// grid 105 px from the panel's right. The template list serves only to produce the column
// descriptions; FObLesMN is reset to null before the list is destroyed at the end of this scope.
void TMainForm::buildGrid(int index)
{
    const GridRow& row = kGrids[index];
    auto* g = new TStringGridMuj(panel_);
    g->setBoundForm(this);
    g->setObjectName(QString::fromLatin1(row.name.data(), static_cast<int>(row.name.size())));
    const int height = (wide_ && (row.list == TemplateList::Drevina || row.list == TemplateList::Zalesneni))
                           ? 163 : row.height;
    int top = row.top;
    if (row.list == TemplateList::Drevina || row.list == TemplateList::Zalesneni ||
        row.list == TemplateList::Poskozeni) {
        QWidget* pp = byName_["StGrm1ETAZ_PP"];
        top = pp->y() + pp->height() + 2;
    }
    g->setGeometry(row.left < 0 ? panel_->width() - 105 : row.left, top, row.width, height);
    // The entry look, the current cell highlighted.
    g->DefaultRowHeight = row.defaultRowHeight != 0 ? row.defaultRowHeight : 18;
    g->PrvniRadaHeigth = row.titleRow ? 12 : 0;
    g->FZvyrazneni = 1;
    g->FVyskaRadkuDleTextu = row.rowsFitText;
    // Columns from the template list's element class: all hidden, then the listed ones.
    std::unique_ptr<TLesniMnozina, void (*)(TLesniMnozina*)> templ(newTemplateList(row.list),
                                                                    [](TLesniMnozina* s) { ::lhp::destroy(s); });
    GridBinding& b = g->Binding;
    b.FObLesMN = templ.get();
    b.VytvorSloupce();
    for (TElement* e : b.FSloupceMN()->Prvky()) static_cast<TVlastnostiSloupcu*>(e)->Viditelny = false;
    // The listed columns show in the order of the list (the species code first), not in the order in which the
    // element class publishes its properties; the others follow, hidden.
    {
        TVlastnostiSloupcuMN* layout = b.FSloupceMN();
        // Each kColumns row of this grid appends its case-insensitively matching columns once, in
        // list order; the rest follow in their old order. With columns A, B, C, D and rows C, A,
        // the order becomes C, A, B, D, written back by index.
        const std::vector<TElement*> was = layout->Prvky();
        std::vector<TElement*> order;
        for (const ColumnRow& c : kColumns) {
            if (c.grid != row.name) continue;
            for (TElement* e : was)
                if (text::sameText(static_cast<TVlastnostiSloupcu*>(e)->JmenoProperty, c.property) &&
                    std::find(order.begin(), order.end(), e) == order.end())
                    order.push_back(e);
        }
        for (TElement* e : was)
            if (std::find(order.begin(), order.end(), e) == order.end()) order.push_back(e);
        for (std::size_t i = 0; i < order.size(); ++i) layout->PutElement(static_cast<int>(i), order[i]);
    }
    // The listed rows then set caption, width, print position, rules and visibility. Unlisted
    // columns stay hidden from the earlier pass.
    for (const ColumnRow& c : kColumns) {
        if (c.grid != row.name) continue;
        for (TElement* e : b.FSloupceMN()->Prvky()) {
            auto* col = static_cast<TVlastnostiSloupcu*>(e);
            if (!text::sameText(col->JmenoProperty, c.property)) continue;
            col->Popis = std::string(c.caption);
            col->Sirka = c.width;
            col->PoziceTisku = c.position;
            col->PocetZnaku = c.pocetZnaku;
            col->TypPolozky = c.typPolozky;
            col->DesMista = c.desMista;
            col->Viditelny = c.visible;
        }
    }
    // The columns are applied before FObLesMN is cleared and before MnozinaDoGridu loads the grid.
    b.NastavSloupce();
    b.FObLesMN = nullptr;
    g->MnozinaDoGridu();
    g->setVisible(row.visible);
    // With a label, the grid's top becomes the label's bottom edge, which is row.top; this
    // replaces the top chosen above.
    if (!row.label.empty()) {
        QLabel* label = makeLabel(std::string(row.name), row.label, row.top);
        placeBelowLabel(g, label, 0);
        centreLabel(label, g);
    }
    byName_[std::string(row.name)] = g;
    components_ << g;
    gridNames_.emplace_back(row.name);
}

// The marker value −1111 is used when x + MaxWidth fits within windowWidth − 10. Otherwise MaxLeft
// is windowWidth − MaxWidth − 10: width 735, x 600 and MaxWidth 200 give 525.
void TMainForm::NastavMaxLeft(TComboBoxCiselnik& combo, int windowWidth)
{
    combo.MaxLeft = windowWidth - 10 >= combo.x() + combo.MaxWidth ? -1111 : windowWidth - combo.MaxWidth - 10;
}

// Scaling is off for the 670 × 565 resize, so FormCanResize receives it unscaled. Labels change
// family and keep their size. Buttons shrink x, width and font to 82 %, keeping y and height:
// ButAkce's left 75 becomes 61.5, which rounds to 62, and a font of 8 becomes 6.56, which rounds
// to 7.
void TMainForm::applyWideLayoutFirstHalf()
{
    scaleOnResize_ = false;
    resize(670, 565);
    panel_->resize(637, 485);
    scaleOnResize_ = true;
    for (QObject* o : components_) {
        if (auto* l = qobject_cast<QLabel*>(o)) l->setFont(QFont(QStringLiteral("MS Sans Serif"), l->font().pointSize()));
        if (auto* b = qobject_cast<QPushButton*>(o)) {
            QFont f(QStringLiteral("MS Sans Serif"));
            f.setPointSize(scaleHalfEven(b->font().pointSize(), 82, 100));
            b->setFont(f);
            b->setGeometry(scaleHalfEven(b->x(), 82, 100), b->y(), scaleHalfEven(b->width(), 82, 100), b->height());
        }
    }
}

// Fields lower than 22 px grow to 22, every grid row becomes 22 px high, and grid titles change
// family.
void TMainForm::applyWideLayoutSecondHalf()
{
    for (const std::string& name : fieldNames_) {
        QWidget* f = byName_[name];
        if (f->height() < 22) f->resize(f->width(), 22);
    }
    for (const std::string& name : gridNames_) {
        auto* grid = static_cast<TStringGridMuj*>(byName_[name]);
        grid->DefaultRowHeight = 22;
        grid->TitleFont.setFamily(QStringLiteral("MS Sans Serif"));
    }
}

// resizing_ keeps the correcting resize below from being handled again. FormCanResize decides
// whether to scale, by which M/D, and which size to keep; the contents are scaled from the old
// width, and the window is resized again only when the kept size differs.
void TMainForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // The pending resize of a window that is not shown yet has no size to compare with.
    if (resizing_ || !event->oldSize().isValid()) return;
    const QSize old = event->oldSize();
    const QSize now = event->size();
    const ZmenaVelikosti z =
        FormCanResize(scaleOnResize_, aspect_, old.width(), old.height(), now.width(), now.height());
    if (z.scale) scaleContents(z.M, z.D, old.width());
    if (z.width != now.width() || z.height != now.height()) {
        resizing_ = true;
        resize(z.width, z.height);
        resizing_ = false;
    }
}

// Scales the contents by M/D, taking the current width as the window width.
void TMainForm::ZmenVelikostiPrvku(int M, int D) { scaleContents(M, D, width()); }

// M equal to D changes nothing, and D of 0 would divide by zero, so both return at once. Every old
// geometry and font is collected before any is set. The walk goes down only into plain QWidget and
// QFrame containers, matched by exact class, and skips separate windows.
void TMainForm::scaleContents(int M, int D, int windowWidth)
{
    if (M == D || D == 0) return;
    // 1. Places, sizes and fonts of everything inside the window. The fonts are taken before any is set, so that a
    // font inherited from a scaled parent is not scaled twice. Composite controls place their own parts.
    struct Was {
        QPointer<QWidget> widget;
        QRect geometry;
        QFont font;
    };
    std::vector<Was> all;
    // A null QRect keeps client_'s own geometry untouched, so only its font is scaled.
    all.push_back({client_, QRect(), client_->font()});
    std::vector<QWidget*> containers {client_};
    while (!containers.empty()) {
        QWidget* parent = containers.back();
        containers.pop_back();
        for (QObject* o : parent->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || w->isWindow()) continue;
            // A fitted font is scaled from the font it was fitted from, or a window made smaller and larger
            // again would end with smaller texts than it had.
            auto* field = qobject_cast<TStringGridMujJednoPole*>(w);
            all.push_back({w, w->geometry(), field ? field->DesignFont() : designFont(*w)});
            const QMetaObject* m = w->metaObject();
            if (m == &QWidget::staticMetaObject || m == &QFrame::staticMetaObject) containers.push_back(w);
        }
    }
    for (const Was& was : all) {
        // The guarded pointer skips any widget that was deleted while the earlier ones were being
        // set.
        if (!was.widget) continue;
        if (!was.geometry.isNull())
            was.widget->setGeometry(scaledBy(was.geometry.x(), M, D), scaledBy(was.geometry.y(), M, D),
                                    scaledBy(was.geometry.width(), M, D), scaledBy(was.geometry.height(), M, D));
        if (was.font.pointSize() > 0) {
            // A window made smaller than its design still draws no text below the readable size.
            QFont f = was.font;
            // The scaled size is raised to the design size or to kReadablePoints, whichever is
            // smaller. A design of 8 halved gives 4, which is then raised to that floor.
            const int smallest = std::min(was.font.pointSize(), static_cast<int>(kReadablePoints));
            f.setPointSize(std::max(smallest, scaledBy(was.font.pointSize(), M, D)));
            setDesignFont(*was.widget, f);
        }
    }
    // 2.
    for (auto& [name, left] : altLeft_) left = scaledBy(left, M, D);
    // 3. (A one-property grid's design size is its widget size.)
    if (!wide_) {
        // Outside the wide layout, sizes above 7 points use one family and smaller ones the small
        // family, for labels and buttons only.
        for (QObject* o : components_) {
            if (!qobject_cast<QLabel*>(o) && !qobject_cast<QPushButton*>(o)) continue;
            auto* w = static_cast<QWidget*>(o);
            QFont f = designFont(*w);
            f.setFamily(f.pointSize() > 7 ? QStringLiteral("MS Sans Serif") : QStringLiteral("Small Fonts"));
            setDesignFont(*w, f);
        }
    }
    // 4. Only the arrow of a combo shows beside its field.
    for (const SelectorRow& row : kSelectors) {
        QWidget* selector = control(std::string(row.name));
        QWidget* under = control(std::string(row.field));
        // The field is made 15 px narrower than its selector or combo, so the combo's arrow stays
        // visible beside it.
        if (selector && under) under->resize(selector->width() - 15, under->height());
    }
    for (const std::string& name : comboNames_) {
        auto* combo = static_cast<TComboBoxCiselnik*>(byName_[name]);
        if (TStringGridMujJednoPole* under = combo->Pole()) under->resize(combo->width() - 15, under->height());
    }
    // 5.
    const int scaledWidth = scaledBy(windowWidth, M, D);
    for (const std::string& name : comboNames_) {
        auto* combo = static_cast<TComboBoxCiselnik*>(byName_[name]);
        combo->MinWidth = combo->width();
        combo->MaxWidth = scaledBy(combo->MaxWidth, M, D);
        NastavMaxLeft(*combo, scaledWidth);
    }
    for (const std::string& name : gridNames_) {
        auto* grid = static_cast<TStringGridMuj*>(byName_[name]);
        grid->DefaultRowHeight = scaledBy(grid->DefaultRowHeight, M, D);
        if (grid->PrvniRadaHeigth >= 0) {
            grid->PrvniRadaHeigth = scaledBy(grid->PrvniRadaHeigth, M, D);
            // The titles keep the readable size in a title row scaled lower than the design's.
            const int size = num::roundHalfEven(grid->PrvniRadaHeigth / 12.0 * 7);
            if (size > 0)
                grid->TitleFont.setPointSize(
                    std::max(size, std::min(grid->TitleFont.pointSize(), static_cast<int>(kReadablePoints))));
            if (!wide_)
                grid->TitleFont.setFamily(size > 7 ? QStringLiteral("MS Sans Serif") : QStringLiteral("Small Fonts"));
        }
        // Column widths are scaled by the binding, and the grid is redrawn after its row and title
        // changes.
        grid->Binding.SkalujSirkySloupcu(M, D);
        grid->update();
    }
    // Fonts are fitted again, because the scaled rooms no longer match the texts.
    fitTexts();
}

QWidget* TMainForm::control(const std::string& name) const
{
    // find is used rather than operator[], so an unknown name yields null without adding an empty
    // entry.
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

TStringGridMujJednoPole* TMainForm::field(const std::string& name) const
{
    // Null both for an unknown name and for a control of another type.
    return qobject_cast<TStringGridMujJednoPole*>(control(name));
}
TStringGridMuj* TMainForm::grid(const std::string& name) const { return qobject_cast<TStringGridMuj*>(control(name)); }
TComboBoxCiselnik* TMainForm::combo(const std::string& name) const
{
    return qobject_cast<TComboBoxCiselnik*>(control(name));
}
TComboBoxMujName* TMainForm::nameSelector(const std::string& name) const
{
    return qobject_cast<TComboBoxMujName*>(control(name));
}
QLabel* TMainForm::label(const std::string& controlName) const
{
    return qobject_cast<QLabel*>(control("Lbl" + controlName));
}

// These accessors return copies, so callers can iterate them while the form builds more controls.
std::vector<std::string> TMainForm::fieldNames() const { return fieldNames_; }
std::vector<std::string> TMainForm::gridNames() const { return gridNames_; }
std::vector<std::string> TMainForm::comboNames() const { return comboNames_; }
std::vector<std::string> TMainForm::editorNames() const { return editorNames_; }
std::vector<std::string> TMainForm::selectorNames() const { return selectorNames_; }

// Every value and caption is read at a readable size: a field's font is fitted to the value it shows, a button's
// to its caption, a label's to its text, each made smaller down to the readable size at most (a caption still too
// wide is elided, whole in its tooltip). Once the display has chosen which labels show, two labels side by side
// that would run into each other are made smaller, each keeping its height and its place over its field (its
// centre, or its left edge when it is not centred); where they still meet at the readable size, the two share the
// room between them and draw their texts elided, whole in the tooltip.
void TMainForm::fitTexts()
{
    // Fields fit themselves first; buttons are fitted from their design font into captionRoom, and
    // fonts are set only when they differ from the current one.
    for (const std::string& name : fieldNames_) static_cast<TStringGridMujJednoPole*>(byName_[name])->FitFont();
    for (QObject* o : components_) {
        auto* b = qobject_cast<QPushButton*>(o);
        if (!b) continue;
        const QFont fitted = fittedFont(designFont(*b), b->text(), captionRoom(*b));
        if (fitted != b->font()) b->setFont(fitted);
    }
    // A label too narrow for its text (after the window was scaled) keeps its place and size; its font gives way.
    for (QLabel* l : findChildren<QLabel*>()) {
        if (l->text().isEmpty()) continue;
        const QFont fitted = fittedFont(designFont(*l), l->text(), l->contentsRect().width());
        if (fitted != l->font()) l->setFont(fitted);
    }
    // The overlap pass below runs only after the display has decided which labels show.
    if (!displayed_) return;
    std::map<QLabel*, QWidget*> over;
    // Maps each field's label to its field, for the centred test and the rule that skips labels of
    // overlapping fields.
    for (const std::string& name : fieldNames_)
        if (QLabel* l = label(name)) over[l] = byName_[name];
    std::vector<QLabel*> labels;
    // Only direct, shown, non-empty labels of client_ and panel_ take part.
    for (QWidget* parent : {client_, panel_})
        for (QObject* o : parent->children())
            if (auto* l = qobject_cast<QLabel*>(o); l && !l->isHidden() && !l->text().isEmpty()) labels.push_back(l);
    // A label keeps its place over its field: its centre when it is centred on it, else its left edge.
    auto centredOver = [&over](QLabel* l) {
        const auto field = over.find(l);
        return field != over.end() && l->x() == field->second->x() + field->second->width() / 2 - l->width() / 2;
    };
    // A centred label keeps its centre through the new width; any other label keeps its left edge.
    auto place = [&centredOver](QLabel* l, const QFont& font, int width) {
        const bool centred = centredOver(l);
        const int centre = l->x() + l->width() / 2;
        l->setFont(font);
        l->resize(width, l->height());
        if (centred) l->move(centre - l->width() / 2, l->y());
    };
    // Steps down by half a point and refuses a step below kReadablePoints; the new width is the
    // text's advance plus margins plus 2.
    auto shrink = [&place](QLabel* l) {
        QFont f = l->font();
        if (f.pointSizeF() - 0.5 < kReadablePoints) return false;
        f.setPointSizeF(f.pointSizeF() - 0.5);
        place(l, f, QFontMetrics(f).horizontalAdvance(l->text()) + 2 * l->margin() + 2);
        return true;
    };
    // A text the display changed gets the room it needs.
    for (QLabel* l : labels)
        if (l->sizeHint().width() > l->width()) place(l, l->font(), l->sizeHint().width());
    // Each same-parent pair is taken with a left of a at or before b; two labels at the same x are
    // taken in both orders.
    for (QLabel* a : labels)
        for (QLabel* b : labels) {
            if (a == b || a->parentWidget() != b->parentWidget() || a->x() > b->x()) continue;
            // Fields laid over each other by the design keep their labels as they are.
            const auto fa = over.find(a);
            const auto fb = over.find(b);
            if (fa != over.end() && fb != over.end() && fa->second->geometry().intersects(fb->second->geometry()))
                continue;
            // Both labels shrink half a point per round until they part or neither can shrink
            // further.
            while (a->geometry().intersects(b->geometry())) {
                const bool smallerA = shrink(a);
                const bool smallerB = shrink(b);
                if (!smallerA && !smallerB) break;
            }
            if (!a->geometry().intersects(b->geometry())) continue;
            // At the readable size the two still meet: each gives up half of the overlap (and a pixel between).
            const int overlap = a->geometry().right() - b->x() + 2;
            const int fromA = (overlap + 1) / 2;
            // A centred label loses twice its share, so each edge moves by the share while its
            // centre stays put.
            place(a, a->font(), std::max(1, a->width() - (centredOver(a) ? 2 * fromA : fromA)));
            place(b, b->font(), std::max(1, b->width() - (centredOver(b) ? 2 * (overlap - fromA) : overlap - fromA)));
            if (!centredOver(b) && a->geometry().intersects(b->geometry())) b->move(a->geometry().right() + 2, b->y());
        }
}

// Remembers the control focus last left.
void TMainForm::controlLeft(QWidget* control) { lastLeft_ = control; }

void TMainForm::ButLadenClick()
{
    // Without a world nothing is posted; otherwise two text messages with code 8 go to the world's
    // main tool.
    if (!WCSWorld) return;
    WCSWorld->PostTextMessage(8, "Pokusna zprava nazdar A", WCSWorld->MainTool());
    WCSWorld->PostTextMessage(8, std::string("Ladící zpráva Ahoj B"_cz), WCSWorld->MainTool());
}

// A developer's check of the stand-group columns and marks: the column list of the stand-group class without its
// first eight columns and the three name columns, fresh marks on every stand group of the current stand, and on the
// first one a yellow text mark and a cleared error on its key.
void TMainForm::Button3Click()
{
    // Nothing happens without a current stand.
    TLHC* l = lhc();
    TPorost* por = l ? l->PorostKdyzJe() : nullptr;
    if (!por) return;
    TPorostniSkupinaMN* groups = por->PorostniSkupinaMN();
    // The column list is made from the stand-group class and freed with lhp::destroy when this
    // method returns.
    std::unique_ptr<TVlastnostiSloupcuMN, void (*)(TVlastnostiSloupcuMN*)> columns(
        new TVlastnostiSloupcuMN(), [](TVlastnostiSloupcuMN* c) { ::lhp::destroy(c); });
    columns->CreateZTridy(groups->TridaPrvku);
    int index = 0;
    for (TElement* e : columns->Prvky()) {
        auto* column = static_cast<TVlastnostiSloupcu*>(e);
        // The counter hides the first eight columns whatever their names, along with the three
        // named columns.
        if (index++ < 8 || text::sameText(column->JmenoProperty, "NazevKatastru") ||
            text::sameText(column->JmenoProperty, "NazevLES_URAD") || text::sameText(column->JmenoProperty, "KU_NAZ"))
            column->Viditelny = false;
    }
    columns->PrecislujViditelne();
    const std::vector<TElement*> items = groups->Prvky();
    // Marks only where there are none: a second mark list would shadow the first.
    for (TElement* e : items)
        if (auto* psk = as<TObecnyLesniPrvek>(e)) psk->ZajistiVlastnosti();
    // An empty stand stops here, after the marks pass.
    if (items.empty()) return;
    if (auto* first = as<TObecnyLesniPrvek>(items.front())) {
        first->NastavBarvuProperty("PSK_TEXT", clYellow);
        first->NastavChybuProperty("PSK", 0);
    }
}

void TMainForm::Button5Click()
{
    // Mode 1 is stored in the shared display mode before the repaint.
    DisplayMode() = 1;
    Repaint();
}

void TMainForm::Button2Click()
{
    // Mode 0 is stored in the shared display mode before the repaint.
    DisplayMode() = 0;
    Repaint();
}

void TMainForm::Button4Click()
{
    datasources::TLesniCelek* u = unit();
    auto* ciselNebix = u != nullptr ? as<codelists::TCiselNebix>(u->CiselNebix()) : nullptr;
    if (ciselNebix == nullptr) return;
    // Only EFrameworkError is turned into a message; any other exception leaves this handler.
    try {
        datasources::NactiCiselNebix_DB98(*ciselNebix, u->Ovr98());
    } catch (const EFrameworkError& e) {
        notifier().showMessage(MessageKind::Error, e.message());
    }
}

// While the display runs, the close is declined and asked for again on each pass of the message
// loop until the display ends. A false FormClose keeps the window open.
void TMainForm::closeEvent(QCloseEvent* event)
{
    // The display processes pending messages while it reloads the grids; a close asked for meanwhile waits for
    // its end, so that the window is not destroyed under it.
    if (displaying_) {
        event->ignore();
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    if (!FormClose()) {
        event->ignore();
        return;
    }
    // Reset before the base handler runs.
    closeHandling_ = false;
    QMainWindow::closeEvent(event);
    // closed_ and the closed signal follow only an accepted close; setVisible reads closed_ after
    // the start sequence.
    if (!event->isAccepted()) return;
    closed_ = true;
    emit closed();
}

} // namespace lhp
