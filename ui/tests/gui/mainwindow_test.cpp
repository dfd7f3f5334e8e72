// The main window offscreen: its controls as built at the design size, the window settings of kel.ini, the guard of
// the numbered construction group, and the display of a small unit with its edition rules.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QApplication>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

#include "framework/TypeElements.h"
#include <stdexcept>
#include <string>
#include <vector>

#include "codelists/mat1.h"
#include "dataset_generator.h"
#include "datasources_unit/LesniCelek.h"
#include "forest/LesniPrvky.h"
#include "forest_base/ELesObec.h"
#include "platform/cz.h"
#include "platform/paths.h"
#include "platform_qt/qstring_bridge.h"
#include "program_folder.h"
#include "testsupport/recorder_notifier.h"
#include "testsupport/temp_dir.h"
#include "ui/CompartmentSwitch.h"
#include "ui_gui/BoundField.h"
#include "ui_gui/BoundGrid.h"
#include "ui_gui/CodeListCombo.h"
#include "ui_gui/CodeListCombo.h"
#include "ui_gui/MainForm.h"
#include "ui_gui/NameCombo.h"
#include "ui_gui/TextFit.h"
#include "ui_gui/UiNotifier.h"
#include "readable_text.h"

using namespace lhp;
using namespace lhp::literals;

namespace {

using test::ProgramFolder;

// The geometry is returned as a vector so that EXPECT_EQ can compare it against brace lists and
// print all four numbers on failure, and so that a comparison can be cut to the position alone.
std::vector<int> geometryOf(const QWidget* w) { return {w->x(), w->y(), w->width(), w->height()}; }

TEST(mainwindow_build, CountsOfTheRunTimeControls)
{
    // No window is shown; everything is checked on the form as built by its constructor.
    ProgramFolder folder;
    test::RecorderNotifier notes;
    TMainForm form;
    EXPECT_EQ(form.fieldNames().size(), 94u);
    EXPECT_EQ(form.gridNames().size(), 6u);
    EXPECT_EQ(form.comboNames().size(), 27u);
    EXPECT_EQ(form.editorNames().size(), 4u);
    EXPECT_EQ(form.selectorNames().size(), 5u);
    int nameSelectors = 0;
    // A selector counts here only if nameSelector returns a widget for it. Four of the five
    // qualify, and the compartment selector is checked on its own by object name.
    for (const std::string& name : form.selectorNames()) nameSelectors += form.nameSelector(name) != nullptr;
    EXPECT_EQ(nameSelectors, 4);
    EXPECT_EQ(form.compartmentSelector()->objectName(), QStringLiteral("CobODD"));
    for (const std::string& name : form.fieldNames()) {
        ASSERT_NE(form.field(name), nullptr) << name;
        EXPECT_EQ(form.field(name)->parentWidget(), form.Panel1()) << name;
    }
    // Building with the default program folder must say nothing.
    EXPECT_TRUE(notes.messages().empty());
    EXPECT_EQ(form.size(), QSize(735, 520));
    // Panel1 starts at y 26, below the row of top buttons.
    EXPECT_EQ(geometryOf(form.Panel1()), (std::vector<int>{0, 26, 717, 455}));
}

TEST(mainwindow_build, PlacesAtTheDesignSize)
{
    ProgramFolder folder;
    TMainForm form;
    struct Case {
        const char* name;
        // A negative width in the expected geometry means that only the position is compared.
        // LZadnaSkupina uses it because its size depends on its text and font.
        std::vector<int> geometry;
    };
    const Case cases[] = {
        {"StGrm1ODD", {6, 12, 35, 19}},         {"CobODD", {6, 11, 51, 21}},
        {"stGrm1DIL", {58, 12, 20, 19}},        {"CobMunPSK", {6, 97, 120, 21}},
        {"StGrm1PSK", {6, 98, 104, 19}},        {"CobMunETAZ", {6, 254, 52, 21}},
        {"StGrm1ETAZ", {6, 255, 36, 19}},       {"StGrm1POR_V", {145, 43, 40, 19}},
        {"StGrm1POR_TEXT", {6, 65, 708, 22}},   {"StGrm1PLT", {230, 129, 40, 22}},
        {"StGrm1OCHR_PRIR", {6, 157, 660, 22}}, {"stGrm1TYP_POR", {40, 449, 50, 19}},
        {"stGrm1ZAP", {540, 449, 50, 19}},      {"StGrm1ETAZ_PP", {90, 286, 40, 19}},
        {"stGrmDrevina", {0, 307, 604, 133}},   {"stGrmZalesneni", {602, 307, 99, 133}},
        {"stGrmPoskozeni", {612, 307, 104, 133}}, {"stGrmKategorie1", {365, 12, 60, 52}},
        {"ButPrOdd", {6, 34, 22, 20}},          {"ButPrPor", {83, 34, 22, 20}},
        {"ButKopPor", {107, 34, 22, 20}},       {"ButPrPSK", {6, 120, 22, 20}},
        {"ButKopPSK", {35, 120, 22, 20}},       {"ButPrEtaz", {6, 277, 22, 20}},
        {"LZadnaSkupina", {6, 98, -1, -1}},     {"ButNMD_DTO", {671, 162, 44, 26}},
        {"ButUlOdd", {0, 0, 73, 25}},           {"ButHlavLHC", {645, 0, 69, 16}},
    };
    for (const Case& c : cases) {
        QWidget* w = form.control(c.name);
        ASSERT_NE(w, nullptr) << c.name;
        std::vector<int> got = geometryOf(w);
        // Cuts the measured geometry to x and y whenever the expectation gives no size.
        if (c.geometry[2] < 0) got.resize(2);
        std::vector<int> want = c.geometry;
        if (want[2] < 0) want.resize(2);
        EXPECT_EQ(got, want) << c.name;
    }
    // isVisibleTo judges visibility relative to the form, so it works without showing the window.
    EXPECT_FALSE(form.control("stGrmPoskozeni")->isVisibleTo(&form));
    EXPECT_FALSE(form.control("ButBarvy")->isVisibleTo(&form));
    EXPECT_FALSE(form.Edit1()->isVisibleTo(&form));
}

TEST(mainwindow_build, LabelsSitAboveTheirFieldsAndCombosUnderThem)
{
    ProgramFolder folder;
    TMainForm form;
    // Every caption label ends where its field starts and is centred on it; "Skupina" and "Etáž" are not centred.
    for (const std::string& name : form.fieldNames()) {
        // Fields without a caption label are skipped.
        QLabel* label = form.label(name);
        if (!label) continue;
        QWidget* f = form.control(name);
        // The label's bottom edge must coincide with the field's top edge, with no gap or overlap.
        EXPECT_EQ(label->y() + label->height(), f->y()) << name;
        // The group label is placed from its selector's left edge, not from its field.
        if (name == "StGrm1PSK") {
            EXPECT_EQ(label->x(), form.control("CobMunPSK")->x() + 6);
        } else if (name == "StGrm1ETAZ") {
            EXPECT_EQ(label->x(), f->x() + 6);
        } else {
            // Centring uses integer halves of both widths. For a field at x 6 and 35 wide with a
            // label 20 wide, the label's left is 6 + 17 - 10 = 13.
            EXPECT_EQ(label->x(), f->x() + f->width() / 2 - label->width() / 2) << name;
        }
    }
    EXPECT_EQ(form.label("StGrm1HS")->text(), QStringLiteral("HS"));
    EXPECT_EQ(form.label("StGrm1VEK")->text(), qt::toQString("Věk"_cz));

    // Every combo lies under its field: same left, one pixel higher, 15 wider, and created first.
    const QObjectList children = form.Panel1()->children();
    for (const std::string& name : form.comboNames()) {
        TComboBoxCiselnik* combo = form.combo(name);
        ASSERT_NE(combo->Pole(), nullptr) << name;
        TStringGridMujJednoPole* f = combo->Pole();
        // The combo's height is a fixed 21 whatever the field's height, and it sits one pixel
        // above the field and 15 wider.
        EXPECT_EQ(geometryOf(combo), (std::vector<int>{f->x(), f->y() - 1, f->width() + 15, 21})) << name;
        EXPECT_LT(children.indexOf(combo), children.indexOf(f)) << name;
    }
    EXPECT_EQ(geometryOf(form.combo("CobOLH")), (std::vector<int>{275, 42, 82, 21}));
    EXPECT_EQ(form.combo("CobOLH")->ZpPrevodu(), 4);
    EXPECT_EQ(form.combo("CobOLH")->MaxWidth, 200);
    EXPECT_EQ(form.combo("CobHS")->MaxWidth, 60);
    EXPECT_EQ(form.combo("CobHS")->ZpPrevodu(), 2);
    // A widened list that would end closer than 10 pixels to the right edge moves left.
    EXPECT_EQ(form.combo("CobKU_KOD")->MaxLeft, 735 - 200 - 10);
    EXPECT_EQ(form.combo("CobOLH")->MaxLeft, -1111);
    // Selectors must also be created before the field they lie over. The chained conditional pairs
    // each selector with its field.
    for (const std::string& name : form.selectorNames()) {
        const QWidget* selector = form.control(name);
        EXPECT_LT(children.indexOf(const_cast<QWidget*>(selector)),
                  children.indexOf(form.control(name == "CobODD"        ? "StGrm1ODD"
                                                : name == "CobMunDIL"   ? "stGrm1DIL"
                                                : name == "CobMunPOR"   ? "StGrm1POR"
                                                : name == "CobMunPSK"   ? "StGrm1PSK"
                                                                        : "StGrm1ETAZ")))
            << name;
    }
}

TEST(mainwindow_build, SetGridsShowTheirColumnsAndLimits)
{
    ProgramFolder folder;
    TMainForm form;
    struct Case {
        const char* grid;
        const char* property;
        std::string_view caption;
        int width;
        char type;
        int chars;
    };
    // The type letter and character count are compared as the binding stores them. The cases with
    // a blank type and 0 characters are columns without a typed input limit.
    const Case cases[] = {{"stGrmKategorie1", "KATEGORIE", "Překryv"_cz, 35, ' ', 0},
                          {"stGrmCISLO_TEL", "CISLO_TEL", "Čís.tel."_cz, 25, 'I', 5},
                          {"stGrmDrevina", "DR_ZKR", "Dřev."_cz, 30, 'A', 3},
                          {"stGrmDrevina", "Poskozeni_Ciselne_Prelamane", "Pošk."_cz, 35, ' ', 0},
                          {"stGrmZalesneni", "ZAL_P_st", "pl.", 37, 'F', 0},
                          {"stGrmPoskozeni", "POSKOZ_R", "%", 23, 'I', 3}};
    for (const Case& c : cases) {
        GridBinding& b = form.grid(c.grid)->Binding;
        // A negative column index means the property has no visible column, which the loop after
        // this one uses to check the hidden ones.
        const int column = b.SloupecDleProperty(c.property);
        ASSERT_GE(column, 0) << c.grid << " " << c.property;
        TVlastnostiSloupcu* col = b.Column(column);
        EXPECT_EQ(col->Popis, c.caption);
        EXPECT_EQ(col->Sirka, c.width);
        EXPECT_EQ(col->TypPolozky, c.type);
        EXPECT_EQ(col->PocetZnaku, c.chars);
    }
    // Kept invisible until an edition shows them.
    for (const char* hidden : {"POC_JEHL", "TVYB", "TL8_16", "TL72_plus"})
        EXPECT_LT(form.grid("stGrmDrevina")->Binding.SloupecDleProperty(hidden), 0) << hidden;
    // PrvniRadaHeigth differs per grid: 0 for stGrmZvlSt and 12 for the species grid.
    EXPECT_EQ(form.grid("stGrmZvlSt")->PrvniRadaHeigth, 0);
    EXPECT_EQ(form.grid("stGrmDrevina")->PrvniRadaHeigth, 12);
    EXPECT_EQ(form.grid("stGrmKategorie1")->DefaultRowHeight, 20);
}

TEST(mainwindow_build, EveryTextIsCoveredByItsFont)
{
    ProgramFolder folder;
    TMainForm form;
    // The text is walked as UCS-4 code points so that characters outside the basic plane are
    // checked whole rather than as surrogate halves.
    auto covered = [](const QFont& font, const QString& text) {
        const QFontMetrics metrics(font);
        for (char32_t c : text.toUcs4())
            if (!metrics.inFontUcs4(c)) return false;
        return true;
    };
    int texts = 0;
    // Labels and buttons each count one text, and a menu counts one per action. The total must
    // pass 150, so a form whose components yield almost no texts fails instead of passing
    // trivially.
    for (QObject* o : form.components()) {
        if (auto* l = qobject_cast<QLabel*>(o)) {
            EXPECT_TRUE(covered(l->font(), l->text())) << l->objectName().toStdString();
            ++texts;
        } else if (auto* b = qobject_cast<QPushButton*>(o)) {
            EXPECT_TRUE(covered(b->font(), b->text())) << b->objectName().toStdString();
            ++texts;
        } else if (auto* m = qobject_cast<QMenu*>(o)) {
            for (QAction* a : m->actions()) EXPECT_TRUE(covered(m->font(), a->text())) << a->text().toStdString();
            texts += static_cast<int>(m->actions().size());
        }
    }
    EXPECT_GT(texts, 150);
}

// Without a loaded unit a command of the actions popup says why it does nothing, naming what the user clicked.
TEST(mainwindow_build, ACommandWithoutAUnitSaysWhyNamingTheItem)
{
    ProgramFolder folder;
    test::RecorderNotifier notes;
    TMainForm form;
    // Only the items at indices 1 and 3 of the popup are triggered. The recorder is cleared before
    // each one, so exactly one message per command is expected.
    const QList<QAction*> items = form.findChild<QMenu*>(QStringLiteral("PopupMenu1"))->actions();
    for (int item : {1, 3}) {
        notes.clear();
        items.at(item)->trigger();
        const std::string said = std::string("Příkaz \""_cz) + qt::fromQString(items.at(item)->text()) +
                                 std::string("\" nelze provést: není načten lesní celek."_cz);
        EXPECT_EQ(notes.messages(), std::vector<std::string>{said});
    }
}

TEST(mainwindow_build, WindowSettingsOfKelIni)
{
    // The section name is matched regardless of case, while Sirokouhly turns the wide layout on
    // only with the value ANO in capitals. A height that is not a number and a width of 0 both
    // leave the design size 735 x 520.
    struct Case {
        const char* kel;
        QSize size;
        bool wide;
    };
    const Case cases[] = {
        {"[Monitor]\r\nSirokouhly=ANO\r\n", {670, 565}, true},
        {"[Monitor]\r\nSirokouhly=ano\r\n", {735, 520}, false},
        {"[monitor]\r\nSirkaHlavnihoFormulare=900\r\n", {900, 520}, false},
        {"[MONITOR]\r\nVyskaHlavnihoFormulare=abc\r\nSirkaHlavnihoFormulare=0\r\n", {735, 520}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kel);
        // Each case gets its own program folder built from the case's text, so the settings of one
        // case cannot leak into the next.
        ProgramFolder folder(c.kel);
        TMainForm form;
        EXPECT_EQ(form.size(), c.size);
        EXPECT_EQ(form.wideLayout(), c.wide);
        if (c.wide) {
            // Buttons at 82 %, the species and afforestation grids 163 high, fields at least 22 high.
            EXPECT_EQ(geometryOf(form.control("ButUlOdd")), (std::vector<int>{0, 0, 60, 25}));
            EXPECT_EQ(geometryOf(form.control("ButAkce")), (std::vector<int>{62, 0, 34, 25}));
            EXPECT_EQ(form.control("stGrmDrevina")->height(), 163);
            EXPECT_EQ(form.control("stGrmZalesneni")->height(), 163);
            EXPECT_EQ(form.control("StGrm1ODD")->height(), 22);
            EXPECT_EQ(form.Panel1()->size(), QSize(637, 485));
            // The aspect ratio is taken before the wide layout changes the size.
            EXPECT_DOUBLE_EQ(form.aspectRatio(), 520.0 / 735.0);
        } else {
            // Outside the wide layout the ratio comes from the size actually taken. For the 900 px
            // width that is 520 / 900, and the creation width is 900.
            EXPECT_DOUBLE_EQ(form.aspectRatio(), static_cast<double>(c.size.height()) / c.size.width());
            EXPECT_EQ(form.creationWidth(), c.size.width());
        }
    }
}

TEST(mainwindow_build, AFailureInTheNumberedGroupIsReportedAndConstructionGoesOn)
{
    ProgramFolder folder;
    test::RecorderNotifier notes;
    // The hook is process-wide state reached through a reference. Throwing at ordinal 17 makes
    // that one numbered step fail.
    TMainForm::ConstructionStepHook() = [](const std::string& ordinal) {
        if (ordinal == "17") throw std::runtime_error("injected");
    };
    TMainForm form;
    // Cleared right after construction and before any ASSERT, so that a failing assertion cannot
    // leave the throwing hook installed for later forms.
    TMainForm::ConstructionStepHook() = nullptr;
    ASSERT_EQ(notes.messages().size(), 1u);
    EXPECT_EQ(notes.messages()[0], std::string("Pozor chyba toto číslo potřebuji=17"_cz));
    for (const char* name : {"stGrm1KAT_SPEC", "StGrm1PSK", "StGrm1ETAZ", "stGrmDrevina", "cobPOSKOZ_D"})
        EXPECT_NE(form.control(name), nullptr) << name;
    // The step after the failing one was not built.
    EXPECT_EQ(form.control("StGrm1PAS_OHR"), nullptr);
}

// A small unit in memory: compartment 3 with sub-compartments A (stand 1 with groups "1" of three storeys and
// "2", stand 2 without groups) and B (no stands).
struct DemoTree {
    // The tree is released through destroy rather than plain delete.
    struct Deleter {
        void operator()(TElement* e) const { destroy(e); }
    };
    // unit is declared before lhc, so by the time lhc's initializer asks unit for its LHC, unit
    // has already been built.
    std::unique_ptr<datasources::TLesniCelek, Deleter> unit{new datasources::TLesniCelek()};
    TLHC* lhc = unit->GetLHC();
    TOddeleni* odd = nullptr;
    TDilec* dilA = nullptr;
    TDilec* dilB = nullptr;
    TPorost* por1 = nullptr;
    TPorost* por2 = nullptr;
    TPorostniSkupina* psk1 = nullptr;
    TPorostniSkupina* psk2 = nullptr;
    std::vector<TEtaz*> storeys;

    DemoTree()
    {
        // This directory appears at the end of the window caption.
        unit->adresarObecnychDatLHP = "/data/ZDROJ";
        // The compartment list holds the number padded with blanks, which is exactly what the
        // compartment selector shows.
        unit->seznamOddeleni() = std::make_unique<TStringList>(std::vector<std::string>{"  3"});
        odd = new TOddeleni();
        // Each element is linked into its parent's list before its key is set, in every builder
        // below.
        lhc->OddeleniMN()->NextElement(odd);
        odd->SetODD(3);
        auto dilec = [&](const char* key) {
            auto* d = new TDilec();
            odd->DilecMN()->NextElement(d);
            d->SetDIL(key);
            return d;
        };
        dilA = dilec("A");
        dilB = dilec("B");
        auto porost = [&](const char* key) {
            auto* p = new TPorost();
            dilA->PorostMN()->NextElement(p);
            p->SetPOR(key);
            return p;
        };
        por1 = porost("1");
        por2 = porost("2");
        auto skupina = [&](const char* key) {
            auto* s = new TPorostniSkupina();
            por1->PorostniSkupinaMN()->NextElement(s);
            s->SetPSK(key);
            return s;
        };
        psk1 = skupina("1");
        psk2 = skupina("2");
        // Group 2 holds one storey "01". Group 1 holds three storeys of ages 40, 80 and 120, each
        // with the species SM and BK.
        auto* single = new TEtaz();
        psk2->EtazMN()->NextElement(single);
        single->SetETAZ("01");
        for (const char* key : {"01", "02", "03"}) {
            auto* e = new TEtaz();
            psk1->EtazMN()->NextElement(e);
            e->SetETAZ(key);
            // The age is 40 times the storey's position counting from 1, read from the vector
            // before push_back.
            e->VEK = 40 * static_cast<int>(storeys.size() + 1);
            storeys.push_back(e);
            for (const char* species : {"SM", "BK"}) {
                auto* d = new TDrevina();
                e->DrevinaMN()->NextElement(d);
                d->SetDR_ZKR(species);
            }
        }
        // Makes the first element current at every level, so the form starts at A/1/1/01 as the
        // navigation cases assume.
        lhc->OddeleniMN()->NastavNaPrvniRekurz();
        // As read from rows: nothing counts as new or edited.
        int32_t id = 0;
        // Identifiers are numbered from 1 in depth-first order, starting at the compartment.
        markLoaded(odd, id);
        odd->ZrusBylEditovanRekurz();
    }
    static void markLoaded(TElement* e, int32_t& id)
    {
        if (auto* f = as<TObecnyLesniPrvek>(e)) {
            f->RId = ++id;
            f->Puvodni_oznaceni = "nacteno";
            f->BylEditovan = false;
        }
        // Recurses only into entities that have an item list. Leaves without one stop the walk.
        if (auto* entity = as<TEntity>(e); entity && entity->Items())
            for (TElement* child : *entity->Items()) markLoaded(child, id);
    }
};

std::string shown(TMainForm& form, const char* name) { return qt::fromQString(form.field(name)->text()); }

TEST(mainwindow_display, ShowsTheCurrentChainAndTheCaption)
{
    ProgramFolder folder;
    test::RecorderNotifier notes;
    DemoTree tree;
    TMainForm form;
    form.setUnit(tree.unit.get());
    form.ZobrazAktualni();
    // The caption joins a fixed text, the major version and the unit's source directory, with no
    // edition name when no edition flag is set.
    EXPECT_EQ(qt::fromQString(form.windowTitle()), "Pim 20" + mat1::MajorVersionText() + " /data/ZDROJ");
    EXPECT_EQ(shown(form, "StGrm1ODD"), "3");
    EXPECT_EQ(shown(form, "stGrm1DIL"), "A");
    EXPECT_EQ(shown(form, "StGrm1POR"), "1");
    EXPECT_EQ(shown(form, "StGrm1PSK"), tree.psk1->PSK);
    EXPECT_EQ(shown(form, "StGrm1ETAZ"), tree.storeys[0]->ETAZ);
    EXPECT_EQ(shown(form, "StGrm1VEK"), "40");
    EXPECT_EQ(form.compartmentSelector()->currentText(), QStringLiteral("  3"));
    // Two sub-compartments, A and B, are offered; the storey selector lists the three storeys of
    // group 1.
    EXPECT_EQ(form.nameSelector("CobMunDIL")->count(), 2);
    EXPECT_EQ(qt::fromQString(form.nameSelector("CobMunPSK")->currentText()), tree.psk1->PSK);
    EXPECT_EQ(form.nameSelector("CobMunETAZ")->count(), 3);
    TStringGridMuj* species = form.grid("stGrmDrevina");
    // Three rows are one header row plus the two species, so row 1 holds the first species.
    ASSERT_EQ(species->Binding.RowCount(), 3);
    EXPECT_EQ(species->Binding.Cell(species->Binding.SloupecDleProperty("DR_ZKR"), 1), "SM");
    // The storey's stock fields show the recomputed properties from the first display on.
    EXPECT_EQ(form.field("StGrm1Etaz_ZAS_HA")->Binding.JmenoProperty, "Etaz_ZAS_HARozpocit");
    EXPECT_EQ(form.field("StGrm1Etaz_ZAS_HA")->Binding.Rules.PocetZnaku, 4);
    EXPECT_EQ(form.field("StGrm1Etaz_ZAS_CELK")->Binding.Rules.PocetZnaku, 5);

    // Without an edition flag these are hidden.
    form.show();
    for (const char* name : {"StGrm1TypManag", "stGrm1Face", "stGrm1BotanLok", "stGrm1ZoologLok", "stGrm1StupPrir",
                             "StGrm1MNG_REZIM", "StGrm1ZONACE", "StGrm1CISLO_ZONY", "StGrm1STR_VRS", "stGrm1TL_TR",
                             "stGrm1ZAP", "stGrm1TYP_POR", "stGrm1STP", "stGrm1DIL_PLO", "stGrm1ST_PR",
                             "stGrm1SP_MNG", "StGrm1Vyb_Les", "StGrm1BezPrir", "LZadnaSkupina"})
        EXPECT_FALSE(form.control(name)->isVisible()) << name;
    EXPECT_TRUE(form.control("stGrm1Cil_HS")->isVisible());
    EXPECT_TRUE(notes.messages().empty());
}

TEST(mainwindow_display, EditionRules)
{
    struct Case {
        bool park, sedlin, dubrin, tarbin;
        std::vector<const char*> shownControls;
        std::vector<const char*> hiddenControls;
        const char* hsLabel;
        const char* caption;
    };
    const Case cases[] = {
        {true, false, false, false, {"StGrm1MNG_REZIM", "StGrm1ZONACE", "StGrm1STR_VRS", "stGrm1TYP_POR", "stGrm1ZAP"},
         {"stGrmCISLO_TEL", "StGrm1TypManag"}, "TVL", "VLORIN"},
        {false, true, false, false, {"StGrm1Vyb_Les", "StGrm1BezPrir"}, {"StGrm1MNG_REZIM"}, "HS", "SLP Sedlin"},
        {false, false, true, false, {"stGrm1Face", "stGrm1BotanLok", "StGrm1TypManag"},
         {"StGrm1PLT", "CobPLT", "StGrm1VEK", "StGrm1OBMYTI", "CobM_Z_ZASOBY"}, "VTVL(HS)", "DUBRIN"},
        {false, false, false, true, {"StGrm1TypManag"}, {"stGrm1Face"}, "HS", "Tarbin Park"},
        {true, false, true, false, {"StGrm1ZONACE", "stGrm1Face"}, {"stGrmCISLO_TEL"}, "VTVL(HS)", "VLORIN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        ProgramFolder folder;
        DemoTree tree;
        // The flags are set before the form is built and the unit is bound, so both construction
        // and display see them.
        tree.lhc->VerzeProPark1 = c.park;
        tree.lhc->VerzeProSLPSedlin = c.sedlin;
        tree.lhc->VerzeProDubrin = c.dubrin;
        tree.lhc->VerzeProTarbin = c.tarbin;
        TMainForm form;
        form.setUnit(tree.unit.get());
        form.show();
        form.ZobrazAktualni();
        for (const char* name : c.shownControls) EXPECT_TRUE(form.control(name)->isVisible()) << name;
        for (const char* name : c.hiddenControls) EXPECT_FALSE(form.control(name)->isVisible()) << name;
        // In the combined case, the HS label follows the second flag while the caption follows the
        // first.
        EXPECT_EQ(form.label("StGrm1HS")->text(), QString::fromLatin1(c.hsLabel));
        EXPECT_EQ(qt::fromQString(form.windowTitle()),
                  "Pim 20" + mat1::MajorVersionText() + " " + c.caption + " /data/ZDROJ");
    }
}

// The window as a planner reads it: every field shows its value, up to the longest its number format or type
// allows, whole or at a readable size whole in its tooltip, every button its caption, every label its text (or
// elided, whole in the tooltip) and no two labels run into each other, in each edition, at the design size and
// after the window was made larger or smaller.
// The longest text a field's format admits: a number format's width, else an integer's or a decimal's digits;
// nothing for a free text.
QString longestValue(const TStringGridMujJednoPole& f)
{
    auto digits = [](int width, int decimals) {
        // The integer part takes the width minus the decimals and minus one place for the comma,
        // but at least one digit. Width 6 with 2 decimals gives "000,00"; width 1 with 2 decimals
        // gives "0,00".
        QString s(std::max(1, width - decimals - (decimals > 0 ? 1 : 0)), QLatin1Char('0'));
        if (decimals > 0) s += QLatin1Char(',') + QString(decimals, QLatin1Char('0'));
        return s;
    };
    // A number format width takes precedence over the text rules.
    if (f.Binding.DoubleWidth > 0) return digits(f.Binding.DoubleWidth, std::max(0, f.Binding.DoublePrec));
    const TextRules& r = f.Binding.Rules;
    if (r.TypPolozky == 'I' && r.PocetZnaku > 0) return QString(r.PocetZnaku, QLatin1Char('0'));
    if (r.TypPolozky == 'F' && r.PocetZnaku > 0) return digits(r.PocetZnaku, std::max(0, r.DesMista));
    return {};
}

std::string boxOf(const QWidget* w)
{
    return " (" + std::to_string(w->x()) + "," + std::to_string(w->y()) + " " + std::to_string(w->width()) + "x" +
           std::to_string(w->height()) + " " + std::to_string(w->font().pointSizeF()) + "pt)";
}

// What does not read whole, one line each.
std::vector<std::string> unreadable(TMainForm& form)
{
    std::vector<std::string> faults;
    auto name = [](const QObject* o) { return o->objectName().toStdString(); };
    for (const std::string& n : form.fieldNames()) {
        TStringGridMujJednoPole* f = form.field(n);
        if (!f->isVisibleTo(&form)) continue;
        const QString shown = f->text();
        // Each visible field is tried with its longest format value and then with its current
        // text. It is restored at the end, so the check leaves the display as it found it.
        for (const QString& value : {longestValue(*f), shown}) {
            f->setText(value);
            if (!test::fieldReadsWhole(*f))
                faults.push_back(n + " \"" + value.toStdString() + "\" in " + std::to_string(f->TextRoom()) + " px" +
                                 boxOf(f));
        }
        f->setText(shown);
    }
    // Grid cells: the column's longest value and every value shown, in the font the grid draws that value in.
    for (const std::string& n : form.gridNames()) {
        TStringGridMuj* g = form.grid(n);
        if (!g->isVisibleTo(&form)) continue;
        for (int c = 0; c < g->Binding.ColumnCount(); ++c) {
            TVlastnostiSloupcu* col = g->Binding.Column(c);
            if (!col) continue;
            // The room is reported in the fault line only; readability itself is judged from the
            // font the grid picks for the value.
            const int room = g->CellRect(c, 0).width() - 1;
            std::vector<QString> values;
            // Builds the longest value of a numeric column the same way longestValue does for
            // fields.
            if (col->PocetZnaku > 0 && (col->TypPolozky == 'I' || col->TypPolozky == 'F')) {
                const int decimals = col->TypPolozky == 'F' ? std::max(0, col->DesMista) : 0;
                QString digits(std::max(1, col->PocetZnaku - decimals - (decimals > 0 ? 1 : 0)), QLatin1Char('0'));
                if (decimals > 0) digits += QLatin1Char(',') + QString(decimals, QLatin1Char('0'));
                values.push_back(digits);
            }
            // Rows start at 1, leaving out the header row.
            for (int r = 1; r < g->Binding.RowCount(); ++r) values.push_back(qt::toQString(g->Binding.Cell(c, r)));
            // What a column cannot show whole at a readable size it elides, whole in the cell's tooltip.
            for (const QString& value : values)
                if (!test::drawnReadable(g->CellFont(c, value)))
                    faults.push_back(n + "." + col->JmenoProperty + " \"" + value.toStdString() + "\" in " +
                                     std::to_string(room) + " px");
        }
    }
    std::vector<QLabel*> labels;
    for (QObject* o : form.components()) {
        if (auto* b = qobject_cast<QPushButton*>(o); b && b->isVisibleTo(&form)) {
            if (!test::drawnReadable(b->font())) faults.push_back(name(b) + " drawn small" + boxOf(b));
            // A clipped caption is a fault only on a button that does not elide its text.
            if (textWidth(b->font(), b->text()) > captionRoom(*b) && !qobject_cast<ElidingButton*>(b))
                faults.push_back(name(b) + " caption clipped" + boxOf(b));
        } else if (auto* l = qobject_cast<QLabel*>(o); l && l->isVisibleTo(&form) && !l->text().isEmpty()) {
            labels.push_back(l);
        }
    }
    // Adds labels that exist in the widget tree but are not among the form's components, skipping
    // those already collected.
    for (QLabel* l : form.findChildren<QLabel*>())
        if (l->isVisibleTo(&form) && !l->text().isEmpty() && std::find(labels.begin(), labels.end(), l) == labels.end())
            labels.push_back(l);
    // Fields the design lays over each other (shown together in some editions) are left out.
    std::map<QLabel*, QWidget*> over;
    for (const std::string& n : form.fieldNames())
        if (QLabel* l = form.label(n)) over[l] = form.control(n);
    auto fieldsOverlap = [&](QLabel* a, QLabel* b) {
        return over.count(a) && over.count(b) && over[a]->geometry().intersects(over[b]->geometry());
    };
    for (QLabel* a : labels) {
        if (!test::drawnReadable(a->font())) faults.push_back(name(a) + " drawn small" + boxOf(a));
        if (textWidth(a->font(), a->text()) > a->contentsRect().width() && !qobject_cast<ElidingLabel*>(a))
            faults.push_back(name(a) + " text clipped");
        for (QLabel* b : labels)
            if (a < b && a->parentWidget() == b->parentWidget() && a->geometry().intersects(b->geometry()) &&
                !fieldsOverlap(a, b))
                faults.push_back(name(a) + boxOf(a) + " overlaps " + name(b) + boxOf(b));
    }
    return faults;
}

// The code-list combos dropped down: every item of the list reads whole in it.
std::vector<std::string> unreadableItems(TMainForm& form)
{
    std::vector<std::string> faults;
    for (const std::string& n : form.comboNames()) {
        TComboBoxCiselnik* c = form.combo(n);
        // Hidden or empty combos are skipped, since they have no list to drop.
        if (!c->isVisibleTo(&form) || c->count() == 0) continue;
        c->showPopup();
        // Lets the popup lay out, so the viewport width read next is the dropped width. Items need
        // 8 px of margin inside it.
        QApplication::processEvents();
        const QWidget* list = c->view()->viewport();
        for (int i = 0; i < c->count(); ++i)
            if (textWidth(c->view()->font(), c->itemText(i)) > list->width() - 8)
                faults.push_back(n + " item \"" + c->itemText(i).toStdString() + "\" in " +
                                 std::to_string(list->width()) + " px");
        // One dropped list kept to look at: a narrow combo with long items.
        if (n == "CobM_Z_ZASOBY")
            c->view()->window()->grab().save(
                QString::fromStdString(std::string(LHP_GUI_TEST_OUTPUT_DIR) + "/mainwindow_dropped_list.png"));
        // Each popup is closed before the next combo is dropped.
        c->hidePopup();
        QApplication::processEvents();
    }
    return faults;
}

TEST(mainwindow_display, EveryValueCaptionAndLabelReadsWhole)
{
    // The design fonts are installed before any form is built, so measurements use them.
    installDesignFonts();
    struct Case {
        const char* edition;
        bool park, sedlin, dubrin, tarbin;
    };
    const Case cases[] = {{"none", false, false, false, false}, {"park", true, false, false, false},
                          {"sedlin", false, true, false, false}, {"dubrin", false, false, true, false},
                          {"tarbin", false, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edition);
        ProgramFolder folder;
        test::RecorderNotifier notes;
        DemoTree tree;
        tree.lhc->VerzeProPark1 = c.park;
        tree.lhc->VerzeProSLPSedlin = c.sedlin;
        tree.lhc->VerzeProDubrin = c.dubrin;
        tree.lhc->VerzeProTarbin = c.tarbin;
        TMainForm form;
        form.setUnit(tree.unit.get());
        form.show();
        form.ZobrazAktualni();
        EXPECT_EQ(form.size(), QSize(735, 520));
        EXPECT_EQ(unreadable(form), std::vector<std::string>{});
        EXPECT_EQ(unreadableItems(form), std::vector<std::string>{});
        auto* version = form.findChild<QLabel*>(QStringLiteral("LFileVersion"));
        ASSERT_NE(version, nullptr);
        EXPECT_TRUE(version->text().startsWith(QStringLiteral("Verze:")));
        // Values beyond a field's format (a year in a narrow field, an age of three digits) read whole too.
        for (const auto& [field, value] : {std::pair{"StGrm1Rok_zjisteni_zasoby", "2000"}, {"StGrm1VEK", "120"},
                                            {"StGrm1OBMYTI", "100"}, {"StGrm1Etaz_ZAS_CELK", "123456"}}) {
            TStringGridMujJednoPole* f = form.field(field);
            f->setText(QString::fromLatin1(value));
            EXPECT_TRUE(test::fieldReadsWhole(*f)) << field;
        }
        // Proportional resizing, larger and smaller.
        for (const QSize size : {QSize(919, 650), QSize(662, 468)}) {
            form.resize(size);
            QApplication::processEvents();
            form.ZobrazAktualni();
            EXPECT_EQ(unreadable(form), std::vector<std::string>{}) << size.width();
        }
    }
}

TEST(mainwindow_display, MissingLevelsBindTheLaterFieldsToNone)
{
    ProgramFolder folder;
    DemoTree tree;
    TMainForm form;
    form.setUnit(tree.unit.get());
    form.show();
    form.ZobrazAktualni();
    ASSERT_EQ(shown(form, "StGrm1VEK"), "40");

    // A stand without stand groups.
    tree.dilA->PorostMN()->SetAktualniPrvek(tree.por2);
    form.ZobrazAktualni();
    EXPECT_TRUE(form.control("LZadnaSkupina")->isVisible());
    EXPECT_EQ(form.control("LZadnaSkupina")->pos(), form.control("StGrm1PSK")->pos());
    for (const char* name : {"StGrm1PSK", "StGrm1PSK_P", "StGrm1LT", "CobMunPSK"})
        EXPECT_FALSE(form.control(name)->isVisible()) << name;
    for (const char* name : {"StGrm1LVS", "StGrm1VEK", "StGrm1ETAZ"}) {
        EXPECT_EQ(form.field(name)->Binding.element(), nullptr) << name;
        EXPECT_TRUE(form.field(name)->PouzeCteni()) << name;
        EXPECT_TRUE(form.field(name)->text().isEmpty()) << name;
    }
    EXPECT_EQ(shown(form, "StGrm1POR"), "2");

    // A sub-compartment without stands: nothing of an earlier position stays bound.
    tree.odd->DilecMN()->SetAktualniPrvek(tree.dilB);
    form.ZobrazAktualni();
    EXPECT_EQ(form.field("StGrm1ORG_UROVEN1")->Binding.element(), nullptr);
    EXPECT_TRUE(form.field("StGrm1ORG_UROVEN1")->PouzeCteni());
    EXPECT_EQ(form.field("StGrm1POR_P")->Binding.element(), nullptr);
    // Only the header row remains when there is no storey.
    EXPECT_EQ(form.grid("stGrmDrevina")->Binding.RowCount(), 1);
}

// The position as "DIL/POR/PSK/ETAZ" (keys without blanks; "-" for a missing level).
std::string position(DemoTree& tree)
{
    TLHC* l = tree.lhc;
    // Generic over the getter so one helper serves all four levels. A null level prints "-".
    auto key = [](TObecnyLesniPrvek* e, auto get) { return e ? mat1::RemoveBlanks(get(e)) : std::string("-"); };
    TDilec* dil = l->DilecKdyzJe();
    // A lower level is looked at only when the level above exists, so a stale current element
    // below a missing level is never reported.
    TPorost* por = dil ? l->PorostKdyzJe() : nullptr;
    TPorostniSkupina* psk = por ? l->PorostniSkupinaKdyzJe() : nullptr;
    TEtaz* etaz = psk ? l->EtazKdyzJe() : nullptr;
    return key(dil, [](TObecnyLesniPrvek* e) { return static_cast<TDilec*>(e)->DIL; }) + "/" +
           key(por, [](TObecnyLesniPrvek* e) { return static_cast<TPorost*>(e)->POR; }) + "/" +
           key(psk, [](TObecnyLesniPrvek* e) { return static_cast<TPorostniSkupina*>(e)->PSK; }) + "/" +
           key(etaz, [](TObecnyLesniPrvek* e) { return static_cast<TEtaz*>(e)->ETAZ; });
}

struct Press {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};
constexpr Press kDown{Qt::Key_PageDown, Qt::NoModifier};
constexpr Press kUp{Qt::Key_PageUp, Qt::NoModifier};

TEST(mainwindow_navigation, PageKeysWalkTheUnit)
{
    struct Case {
        const char* what;
        std::vector<Press> keys;
        const char* expected;
    };
    // Starting from A/1/1/01, PgDn walks storeys 02 and 03, then group 2, then stand 2, which has
    // no groups. From there PgDn reaches B, which has no stands.
    const Case cases[] = {
        {"PgDn walks the storeys", {kDown, kDown}, "A/1/1/03"},
        {"then the next stand group", {kDown, kDown, kDown}, "A/1/2/01"},
        {"from the last stand group to the next stand", {kDown, kDown, kDown, kDown}, "A/2/-/-"},
        {"PgDn in a stand without groups: the next stand (none in B)", {kDown, kDown, kDown, kDown, kDown}, "B/-/-/-"},
        {"PgUp back from the next stand: the last storey of the last group", {kDown, kDown, kDown, kDown, kUp},
         "A/1/2/01"},
        {"PgUp within the storeys", {kDown, kDown, kUp}, "A/1/1/02"},
        {"PgUp from the second group: its previous group's last storey", {kDown, kDown, kDown, kUp}, "A/1/1/03"},
        {"Shift+PgDn: the next stand", {{Qt::Key_PageDown, Qt::ShiftModifier}}, "A/2/-/-"},
        {"Shift+Ctrl+PgDn acts as Shift+PgDn", {{Qt::Key_PageDown, Qt::ShiftModifier | Qt::ControlModifier}},
         "A/2/-/-"},
        {"Ctrl+PgDn: the next sub-compartment", {{Qt::Key_PageDown, Qt::ControlModifier}}, "B/-/-/-"},
        {"Ctrl+Alt+PgDn acts as Ctrl+PgDn", {{Qt::Key_PageDown, Qt::ControlModifier | Qt::AltModifier}},
         "B/-/-/-"},
        {"Ctrl+PgUp back", {{Qt::Key_PageDown, Qt::ControlModifier}, {Qt::Key_PageUp, Qt::ControlModifier}},
         "A/1/1/01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder folder;
        test::RecorderNotifier notes;
        DemoTree tree;
        TMainForm form;
        form.setUnit(tree.unit.get());
        form.show();
        form.ZobrazAktualni();
        form.field("StGrm1VEK")->setFocus();
        QApplication::processEvents();
        for (const Press& p : c.keys) {
            // Each key goes to the widget holding the focus, falling back to the age field when
            // nothing has it.
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form.field("StGrm1VEK");
            QTest::keyClick(target, p.key, p.modifiers);
        }
        EXPECT_EQ(position(tree), c.expected);
        EXPECT_TRUE(form.isEnabled());
        // After navigation the focus must be back in the age field where it started, and the form
        // must not be left disabled.
        EXPECT_EQ(QApplication::focusWidget(), form.field("StGrm1VEK"));
        // The window shows where the chain is.
        const std::string etaz = position(tree).substr(position(tree).rfind('/') + 1);
        if (etaz != "-") {
            EXPECT_EQ(mat1::RemoveBlanks(shown(form, "StGrm1ETAZ")), etaz);
        }
        EXPECT_TRUE(notes.messages().empty());
    }
}

TEST(mainwindow_navigation, TheEndOfTheUnitBeepsAndStaysInTheCompartment)
{
    ProgramFolder folder;
    test::RecorderNotifier notes;
    DemoTree tree;
    TMainForm form;
    form.setUnit(tree.unit.get());
    form.show();
    form.ZobrazAktualni();
    // Alt+PgDn at the last (and only) entry of the compartment list.
    form.FormKeyDown(Qt::Key_PageDown, Qt::AltModifier);
    ASSERT_EQ(notes.messages().size(), 1u);
    EXPECT_EQ(notes.messages()[0], std::string(" Konec seznamu oddělení."_cz));
    int beeps = 0;
    for (const auto& call : notes.calls()) beeps += call.type == test::RecorderNotifier::CallType::Beep;
    // The end of the list is signalled by exactly 32 beeps, counted from the recorder's calls.
    EXPECT_EQ(beeps, 32);
    EXPECT_EQ(tree.lhc->OddeleniKdyzJe(), tree.odd);
    // Ctrl+PgDn from the last sub-compartment: the end message, then the first sub-compartment again.
    form.FormKeyDown(Qt::Key_PageDown, Qt::ControlModifier);
    form.FormKeyDown(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(notes.messages().size(), 2u);
    EXPECT_EQ(position(tree), "A/1/1/01");
    // Backwards from the first: " Zacatek seznamu oddělení." and the last sub-compartment.
    form.FormKeyDown(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(notes.messages().back(), std::string(" Zacatek seznamu oddělení."_cz));
    EXPECT_EQ(position(tree).substr(0, 1), "B");
}

TEST(mainwindow_navigation, LeavingAChangedCompartmentAsksEvenWithoutTheQuestionSwitch)
{
    ProgramFolder folder;
    test::RecorderNotifier notes;
    DemoTree tree;
    TMainForm form;
    form.setUnit(tree.unit.get());
    form.show();
    form.ZobrazAktualni();
    // A single edit mark on a storey is enough for the whole compartment to count as changed.
    tree.storeys[0]->BylEditovan = true;
    uiSettings().PtatSeNaUkladani = false;
    notes.scriptFormAnswer(QuestionAnswer{});  // "Ne"
    form.FormKeyDown(Qt::Key_PageDown, Qt::AltModifier);
    // The shared switch is set back straight after the key, so later forms in the process see it
    // on again.
    uiSettings().PtatSeNaUkladani = true;
    ASSERT_FALSE(notes.forms().empty());
    EXPECT_EQ(notes.forms()[0].Caption, std::string("Dotaz na uložení."_cz));
    EXPECT_EQ(notes.forms()[0].Label1, std::string("V oddělení 3 byly provedeny změny ."_cz));
    EXPECT_EQ(notes.forms()[0].Label2, std::string("Mají se změny uložit ?"_cz));
    // PgDn never asks with the default save switch.
    const std::size_t asked = notes.forms().size();
    form.FormKeyDown(Qt::Key_PageDown, Qt::NoModifier);
    EXPECT_EQ(notes.forms().size(), asked);
}

TEST(mainwindow_build, AMissingCodeListLeavesItsComboEmptyAndEveryControlIsBuilt)
{
    ProgramFolder folder("", true);
    // Two code-list tables are removed from the folder before the form is built.
    std::filesystem::remove(folder.dir.path() / "CISELNIK" / "DRUH_VLA.DB");
    std::filesystem::remove(folder.dir.path() / "CISELNIK" / "CIS_PAOH.DB");
    test::RecorderNotifier notes;
    TMainForm form;
    EXPECT_EQ(form.combo("CobMAJ_DRUH")->count(), 0);
    EXPECT_EQ(form.fieldNames().size(), 94u);
    EXPECT_EQ(form.comboNames().size(), 27u);
    ASSERT_EQ(notes.messages().size(), 2u);
    // The key-column fill reports its own step; the plain fill names the table.
    EXPECT_NE(notes.messages()[0].find("A4"), std::string::npos);
    // The second message names the table by name, while the first reports the step of the
    // key-column fill.
    EXPECT_NE(notes.messages()[1].find("Druh_VLA.DB"), std::string::npos);
    // A combo whose table is still present fills as usual.
    EXPECT_GT(form.combo("CobDRUH_POZ")->count(), 0);
}

} // namespace
