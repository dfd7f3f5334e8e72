// The main window's damage grid over the species grid, the deletion of a compartment with the neighbour that
// follows it, the stand-group developer button and the wide layout's set-grid titles.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QHelpEvent>
#include <QDeadlineTimer>

#include <set>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../cursor_fixture.h"
#include "codelists/mat1.h"
#include "framework/E_Class.h"
#include "scripting/CommandLine.h"
#include "ui/Registration.h"
#include "dataset_generator.h"
#include "datasources_unit/LesniCelek.h"
#include "forest/LesniPrvky.h"
#include "forest/Prepinace.h"
#include "forest_base/ELesObec.h"
#include "platform/cz.h"
#include "platform/paths.h"
#include "platform_qt/qstring_bridge.h"
#include "testsupport/recorder_notifier.h"
#include "testsupport/temp_dir.h"
#include "ui_gui/BoundGrid.h"
#include "ui_gui/BoundField.h"
#include "ui_gui/CodeListCombo.h"
#include "ui_gui/MainForm.h"
#include "ui_gui/TextFit.h"
#include "program_folder.h"
#include "readable_text.h"
#include "unit_fixture.h"

using namespace lhp;
using namespace lhp::literals;

namespace mainwindow_display_tests {

using test::ProgramFolder;

// One storey in memory: compartment 5, sub-compartment A, stand 1, stand group 1, storey 01 with the species rows
// given (a blank code makes a row without a species).
struct Storey {
    std::unique_ptr<datasources::TLesniCelek, test::UnitDeleter> unit{new datasources::TLesniCelek()};
    TLHC* lhc = unit->GetLHC();
    TOddeleni* odd = new TOddeleni();
    TPorost* por = new TPorost();
    TPorostniSkupina* psk = new TPorostniSkupina();
    TEtaz* etaz = new TEtaz();
    std::vector<TDrevina*> species;

    explicit Storey(const std::vector<std::string>& codes)
    {
        unit->adresarObecnychDatLHP = "/data/ZDROJ";
        unit->seznamOddeleni() = std::make_unique<TStringList>(std::vector<std::string>{"  5"});
        lhc->OddeleniMN()->NextElement(odd);
        odd->SetODD(5);
        auto* dil = new TDilec();
        odd->DilecMN()->NextElement(dil);
        dil->SetDIL("A");
        dil->PorostMN()->NextElement(por);
        por->SetPOR("1");
        por->PorostniSkupinaMN()->NextElement(psk);
        psk->SetPSK("1");
        auto* second = new TPorostniSkupina();
        por->PorostniSkupinaMN()->NextElement(second);
        second->SetPSK("2");
        psk->EtazMN()->NextElement(etaz);
        etaz->SetETAZ("01");
        int32_t id = 100;
        for (const std::string& code : codes) {
            auto* d = new TDrevina();
            etaz->DrevinaMN()->NextElement(d);
            d->SetDR_ZKR(code);
            d->RId = ++id;
            species.push_back(d);
        }
        lhc->OddeleniMN()->NastavNaPrvniRekurz();
        por->PorostniSkupinaMN()->SetAktualniPrvek(psk);
    }
    void current(TDrevina* d) { etaz->DrevinaMN()->SetAktualniPrvek(d); }
};

struct DamageSwitch {
    forest::ScopedForestSwitches scope;
    explicit DamageSwitch(bool on)
    {
        forest::ForestSwitches s;
        s.ZobrazovatPoskozeni = on;
        forest::switches() = s;
    }
};

TEST(mainwindow_display, PridejPoskozeniAddsOneEmptyDamageRowToTheCurrentSpeciesRow)
{
    ProgramFolder program;
    test::RecorderNotifier notes;
    TMainForm form;

    // No species row at all.
    Storey bare({});
    form.setUnit(bare.unit.get());
    form.PridejPoskozeni();
    ASSERT_EQ(notes.messages().size(), 1u);
    EXPECT_EQ(notes.messages()[0], std::string("Napřed přidej drevinu"_cz));

    Storey storey({"SM", "BK"});
    form.setUnit(storey.unit.get());
    storey.current(storey.species[1]);
    form.PridejPoskozeni();
    TPoskozeniMN* damages = storey.species[1]->PoskozeniMN();
    ASSERT_EQ(damages->PocetPrvku(), 1);
    auto* row = as<TPoskozeni>(damages->AktualniPrvek());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->POSKOZ_D, 0);
    EXPECT_EQ(row->Vazba, storey.species[1]->RId);
    EXPECT_EQ(row->RId, -1);
    EXPECT_TRUE(row->BylNoveVytvoren());
    EXPECT_EQ(storey.species[0]->PoskozeniMN()->PocetPrvku(), 0);
    EXPECT_EQ(notes.messages().size(), 1u);

    // The empty row is there already: it stays the only one and becomes current.
    auto* other = new TPoskozeni();
    damages->NextElement(other);
    other->SetPOSKOZ_D(7);
    form.PridejPoskozeni();
    EXPECT_EQ(damages->PocetPrvku(), 2);
    EXPECT_EQ(damages->AktualniPrvek(), row);
    ASSERT_EQ(notes.messages().size(), 2u);
    EXPECT_EQ(notes.messages()[1],
              std::string("Prázdný řádek poškození existuje. Zobrazuji existujicí řádek poškození."_cz));
}

// Where the damage grid must lie for the species grid's current row: its title row above that row, from the left
// edge of the column before the damage column, and never below the species grid.
QRect expectedDamageRect(TMainForm& form, int columnsBefore)
{
    TStringGridMuj* species = form.grid("stGrmDrevina");
    TStringGridMuj* damage = form.grid("stGrmPoskozeni");
    const int k = species->Binding.SloupecDleProperty("Poskozeni_Ciselne_Prelamane");
    const int r = species->Binding.RadekAktualnihoPrvku();
    int width = 0;
    for (int c = k - columnsBefore; c <= k; ++c) width += species->CellRect(c, r).width();
    const int height = (damage->DefaultRowHeight + 1) * std::max(damage->Binding.RowCount() - 1, 1) +
                       damage->RowHeight(0) + 5;
    int top = species->y() + species->CellRect(k, r).y() - species->RowHeight(0);
    top = std::min(top, species->y() + species->height() - height);
    return {species->x() + species->CellRect(k - 1, r).x(), top, width, height};
}

TEST(mainwindow_display, TheDamageGridLiesOverTheCurrentSpeciesRow)
{
    struct Case {
        const char* what;
        bool switchOn;
        bool editorShown;
        bool dubrin;
        int rows;     // species rows; the last is current
        bool scrolled;
    };
    const Case cases[] = {
        {"the damage switch on", true, false, false, 2, false},
        {"the damage editor shown", false, true, false, 2, false},
        {"Dubrin: the damage column and the three before it", true, false, true, 2, false},
        {"a scrolled species grid: level with the row as shown, kept inside the grid", true, false, false, 12, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder program;
        test::RecorderNotifier notes;
        DamageSwitch damageSwitch(c.switchOn);
        std::vector<std::string> codes;
        for (int i = 0; i < c.rows; ++i) codes.push_back(i % 2 ? "BK" : "SM");
        Storey storey(codes);
        storey.lhc->VerzeProDubrin = c.dubrin;
        storey.current(storey.species.back());
        TMainForm form;
        form.setUnit(storey.unit.get());
        form.show();
        if (c.editorShown) form.control("cobPOSKOZ_D")->show();
        form.ZobrazAktualni();
        TStringGridMuj* species = form.grid("stGrmDrevina");
        if (c.scrolled) {
            species->SetTopRow(6);
            form.ZobrazAktualni();
            ASSERT_GT(species->TopRow(), 1);
        }
        TStringGridMuj* damage = form.grid("stGrmPoskozeni");
        EXPECT_TRUE(damage->isVisible());
        EXPECT_EQ(damage->geometry(), expectedDamageRect(form, c.dubrin ? 3 : 1));
        EXPECT_LE(damage->geometry().bottom(), species->geometry().bottom());
        // The current species row had no damage rows: one empty row was added and is shown.
        TPoskozeniMN* damages = storey.species.back()->PoskozeniMN();
        ASSERT_EQ(damages->PocetPrvku(), 1);
        EXPECT_EQ(damage->Binding.FObLesMN.get(), damages);
        EXPECT_EQ(damage->Binding.RowCount(), 2);
        EXPECT_TRUE(notes.messages().empty());
    }
}

TEST(mainwindow_display, TheDamageGridStaysOverARowWithoutCodeAndHidesWhenNotAskedFor)
{
    ProgramFolder program;
    test::RecorderNotifier notes;
    DamageSwitch damageSwitch(true);
    Storey storey({"SM", "BK", "   "});
    storey.current(storey.species[1]);
    TMainForm form;
    form.setUnit(storey.unit.get());
    form.show();
    form.ZobrazAktualni();
    TStringGridMuj* damage = form.grid("stGrmPoskozeni");
    ASSERT_TRUE(damage->isVisible());
    const QRect placed = damage->geometry();

    // A row without a species code: the grid keeps its place and stays shown; no damage row is made for it.
    storey.current(storey.species[2]);
    form.ZobrazAktualni();
    EXPECT_TRUE(damage->isVisible());
    EXPECT_EQ(damage->geometry(), placed);
    EXPECT_EQ(storey.species[2]->PoskozeniMN()->PocetPrvku(), 0);

    // The first row: the grid moves up with it and shows that row's damages.
    storey.current(storey.species[0]);
    form.ZobrazAktualni();
    EXPECT_EQ(damage->geometry(), expectedDamageRect(form, 1));
    EXPECT_LT(damage->y(), placed.y());
    EXPECT_EQ(damage->Binding.FObLesMN.get(), storey.species[0]->PoskozeniMN());

    // Neither the switch nor the editor: hidden.
    forest::switches().ZobrazovatPoskozeni = false;
    form.ZobrazAktualni();
    EXPECT_FALSE(damage->isVisible());
    EXPECT_TRUE(notes.messages().empty());
}

TEST(mainwindow_display, UpravVyskuPoskozeniFitsTheRows)
{
    ProgramFolder program;
    DamageSwitch damageSwitch(true);
    Storey storey({"SM", "BK"});
    storey.current(storey.species[0]);
    for (int code : {3, 4, 5}) {
        auto* p = new TPoskozeni();
        storey.species[0]->PoskozeniMN()->NextElement(p);
        p->SetPOSKOZ_D(code);
    }
    TMainForm form;
    form.setUnit(storey.unit.get());
    form.show();
    form.ZobrazAktualni();
    TStringGridMuj* damage = form.grid("stGrmPoskozeni");
    TStringGridMuj* species = form.grid("stGrmDrevina");
    ASSERT_EQ(damage->Binding.RowCount(), 4);
    EXPECT_EQ(damage->height(), (damage->DefaultRowHeight + 1) * 3 + damage->RowHeight(0) + 5);
    EXPECT_EQ(damage->geometry(), expectedDamageRect(form, 1));
    // A grid taller than the room below the row is moved up to end with the species grid.
    damage->setGeometry(damage->x(), species->geometry().bottom() - 10, damage->width(), 20);
    form.UpravVyskuPoskozeni();
    EXPECT_EQ(damage->geometry().bottom(), species->geometry().bottom());
    EXPECT_EQ(damage->height(), (damage->DefaultRowHeight + 1) * 3 + damage->RowHeight(0) + 5);
}

// A demo unit of its own (compartments 1, 2 and 7) opened from its folder, with one compartment loaded.
struct DemoFolder {
    test::UnitFixture fx;
    std::unique_ptr<datasources::TLesniCelek, test::UnitDeleter> unit = fx.unit();

    explicit DemoFolder(int loaded)
    {
        tools::writeDemoUnit(fx.root);
        fx.writeKel("");
        fx.chooser.pick(fx.zdroj());
        unit->NastavZdrojDat();
        TOddeleni* odd = unit->NactiOddeleni(loaded);
        if (odd) unit->GetLHC()->OddeleniMN()->NextElement(odd);
    }
    TOddeleni* current() { return unit->GetLHC()->OddeleniKdyzJe(); }
    std::vector<std::string> listed() { return unit->SeznamOddeleni().Lines; }
};

std::vector<std::string> selectorItems(TMainForm& form)
{
    std::vector<std::string> items;
    for (int i = 0; i < form.compartmentSelector()->count(); ++i)
        items.push_back(qt::fromQString(form.compartmentSelector()->itemText(i)));
    return items;
}

TEST(mainwindow_display, OdeberOddeleniMakesTheNeighbouringEntryCurrent)
{
    test::RecorderNotifier notes;
    DemoFolder demo(2);
    ASSERT_NE(demo.current(), nullptr);
    ASSERT_EQ(demo.listed(), (std::vector<std::string>{"  1", "  2", "  7"}));
    TMainForm form;
    form.setUnit(demo.unit.get());
    form.ZobrazAktualni();

    struct Step {
        int deleted;
        std::vector<std::string> left;
        int current;  // 0: none
    };
    const Step steps[] = {
        {2, {"  1", "  7"}, 7},  // the entry that took the removed one's place
        {7, {"  1"}, 1},         // the last entry: the next lower one
        {1, {}, 0},              // the only one: none
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.deleted);
        ASSERT_NE(demo.current(), nullptr);
        ASSERT_EQ(demo.current()->ODD, s.deleted);
        form.OdeberOddeleni(*demo.current());
        form.ZobrazAktualni();
        EXPECT_EQ(demo.listed(), s.left);
        EXPECT_EQ(selectorItems(form), s.left);
        if (s.current == 0) {
            EXPECT_EQ(demo.current(), nullptr);
            EXPECT_EQ(demo.unit->GetLHC()->OddeleniMN()->PocetPrvku(), 0);
            EXPECT_TRUE(form.field("StGrm1ODD")->text().isEmpty());
        } else {
            ASSERT_NE(demo.current(), nullptr);
            EXPECT_EQ(demo.current()->ODD, s.current);
            EXPECT_EQ(demo.unit->GetLHC()->OddeleniMN()->PocetPrvku(), 1);
            EXPECT_EQ(form.field("StGrm1ODD")->text(), QString::number(s.current));
        }
        // Deleted from the data set: a new look at the folder no longer lists it.
        demo.unit->ObnovSeznamOddeleni();
        EXPECT_EQ(demo.listed(), s.left);
    }
    EXPECT_TRUE(notes.messages().empty());
}

TEST(mainwindow_display, OdeberOddeleniFailures)
{
    ProgramFolder program;
    test::RecorderNotifier notes;

    // A source that cannot delete: nothing changes.
    Storey storey({"SM"});
    TMainForm form;
    form.setUnit(storey.unit.get());
    form.OdeberOddeleni(*storey.odd);
    ASSERT_EQ(notes.messages().size(), 1u);
    EXPECT_EQ(notes.messages()[0], std::string("Oddělení nejde smazat."_cz));
    EXPECT_EQ(storey.lhc->OddeleniKdyzJe(), storey.odd);
    EXPECT_EQ(storey.unit->SeznamOddeleni().Lines, (std::vector<std::string>{"  5"}));

    // The neighbouring entry cannot be loaded: the message, and no compartment is current.
    DemoFolder demo(7);
    demo.unit->SeznamOddeleni().Lines.push_back("  9");
    TMainForm second;
    second.setUnit(demo.unit.get());
    second.OdeberOddeleni(*demo.current());
    ASSERT_EQ(notes.messages().size(), 2u);
    EXPECT_EQ(notes.messages()[1], std::string("Nemohu načíst oddělění   9."_cz));
    EXPECT_EQ(demo.current(), nullptr);
    EXPECT_EQ(demo.listed(), (std::vector<std::string>{"  1", "  2", "  9"}));
}

TEST(mainwindow_display, Button3MarksTheStandGroupsOfTheCurrentStand)
{
    ProgramFolder program;
    test::RecorderNotifier notes;
    Storey storey({"SM"});
    TMainForm form;
    form.setUnit(storey.unit.get());
    const std::vector<TElement*> groups = storey.por->PorostniSkupinaMN()->Prvky();
    ASSERT_EQ(groups.size(), 2u);
    auto* first = as<TPorostniSkupina>(groups[0]);
    auto* second = as<TPorostniSkupina>(groups[1]);
    first->ZajistiVlastnosti();
    first->NastavChybuProperty("PSK", 5);
    ASSERT_EQ(second->SeznamVlastnosti(), nullptr);
    form.Button3Click();
    EXPECT_EQ(first->BarvaProperty("PSK_TEXT"), clYellow);
    EXPECT_EQ(first->ChybaProperty("PSK"), 0);
    EXPECT_NE(second->SeznamVlastnosti(), nullptr);
    EXPECT_NE(second->BarvaProperty("PSK_TEXT"), clYellow);
    EXPECT_TRUE(notes.messages().empty());

    // Without a stand nothing happens.
    Storey empty({});
    empty.odd->DilecMN()->VymazVse();
    form.setUnit(empty.unit.get());
    form.Button3Click();
    EXPECT_TRUE(notes.messages().empty());
}

// A field's font follows the value it shows, never below the readable size: a "0" in a field made for three or
// four digits keeps the design size; a year typed into its narrow field and a note of 193 characters keep a
// readable size, scroll in the field and read whole in its tooltip.
TEST(mainwindow_display, AFieldDrawsItsValueAtAReadableSizeWholeInItsTooltip)
{
    ProgramFolder program;
    test::RecorderNotifier notes;
    Storey storey({"SM"});
    std::string note;
    while (note.size() < 193) note += "Porost s výraznou příměsí modřínu a jedle, obnova clonnou sečí; "_cz;
    note.resize(193);
    storey.psk->PSK_TEXT = note;
    TMainForm form;
    form.setUnit(storey.unit.get());
    form.show();
    form.ZobrazAktualni();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    auto save = [](QWidget* w, const char* picture) {
        w->grab().save(QString::fromStdString(std::string(LHP_GUI_TEST_OUTPUT_DIR) + "/" + picture + ".png"));
    };
    for (const char* name : {"StGrm1Rok_zjisteni_zasoby", "stGrm1Cil_HS"}) {
        SCOPED_TRACE(name);
        TStringGridMujJednoPole* f = form.field(name);
        ASSERT_EQ(f->text(), QStringLiteral("0"));
        EXPECT_EQ(f->font().pointSizeF(), f->DesignFont().pointSizeF());
        EXPECT_TRUE(test::fieldReadsWhole(*f));
        save(f, name);
    }
    TStringGridMujJednoPole* rok = form.field("StGrm1Rok_zjisteni_zasoby");
    rok->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(rok, "2023");
    EXPECT_EQ(rok->text(), QStringLiteral("2023"));
    EXPECT_TRUE(test::fieldReadsWhole(*rok)) << test::drawnPoints(rok->font());
    save(rok, "mainwindow_typed_year");
    TStringGridMujJednoPole* text = form.field("StGrm1PSK_TEXT");
    ASSERT_EQ(qt::fromQString(text->text()), note);
    EXPECT_EQ(text->toolTip(), text->text());
    EXPECT_TRUE(test::fieldReadsWhole(*text)) << test::drawnPoints(text->font());
    save(text, "mainwindow_long_group_text");
}

// Fitting makes a text smaller half a point at a time while that makes it fit, never below the readable size; a
// text that fits at no readable size is given the readable size (its control shows the rest).
TEST(mainwindow_display, FittingStopsAtTheReadableSize)
{
    const QFont design("DejaVu Sans", 10);
    const QString text = QStringLiteral("2023");
    const struct {
        const char* what;
        double roomAtPoints;  // the room is the text's width at this size
        bool fits;
    } cases[] = {
        {"room to spare", 12, true}, {"a little smaller", 8, true}, {"just readable", 7, true},
        {"too narrow even at the readable size", 4.5, false}, {"no room", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int room = c.roomAtPoints > 0 ? textWidth(QFont("DejaVu Sans", c.roomAtPoints), text) : 0;
        const QFont fitted = fittedFont(design, text, room);
        EXPECT_EQ(fitted.family(), design.family());
        EXPECT_GE(fitted.pointSizeF(), kReadablePoints);
        EXPECT_LE(fitted.pointSizeF(), design.pointSizeF());
        if (!c.fits) {
            EXPECT_EQ(fitted.pointSizeF(), kReadablePoints);
            continue;
        }
        // The largest that fits.
        EXPECT_LE(textWidth(fitted, text), room);
        QFont larger = fitted;
        larger.setPointSizeF(fitted.pointSizeF() + 0.5);
        if (fitted.pointSizeF() < design.pointSizeF()) {
            EXPECT_GT(textWidth(larger, text), room);
        }
    }
    // A design below the readable size is never made larger, and an empty text keeps the design.
    EXPECT_EQ(fittedFont(QFont("DejaVu Sans", 6), text, 1).pointSizeF(), 6);
    EXPECT_EQ(fittedFont(design, QString(), 1).pointSizeF(), 10);
}

// A caption too wide for its label or button at the readable size is drawn elided and read whole in the tooltip;
// one that fits has no tooltip.
TEST(mainwindow_display, ACaptionTooWideIsElidedAndWholeInItsTooltip)
{
    const QString caption = QString::fromUtf8("Interní poznámka");
    QWidget window;
    window.resize(300, 100);
    ElidingLabel label(caption, &window);
    ElidingButton button(caption, &window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto tipOver = [](QWidget& control) {
        QToolTip::hideText();
        for (QDeadlineTimer deadline(3000); QToolTip::isVisible() && !deadline.hasExpired();) QTest::qWait(20);
        const QPoint centre = control.rect().center();
        QHelpEvent help(QEvent::ToolTip, centre, control.mapToGlobal(centre));
        QApplication::sendEvent(&control, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    const struct {
        const char* what;
        QWidget* control;
        std::function<bool()> elided;
    } controls[] = {{"label", &label, [&] { return label.elided(); }},
                    {"button", &button, [&] { return button.elided(); }}};
    for (const auto& c : controls) {
        SCOPED_TRACE(c.what);
        c.control->setFont(QFont(QStringLiteral("DejaVu Sans"), 7));
        c.control->setGeometry(0, 0, 200, 20);
        EXPECT_FALSE(c.elided());
        EXPECT_EQ(tipOver(*c.control), QString());
        c.control->setGeometry(0, 0, 40, 20);
        EXPECT_TRUE(c.elided());
        EXPECT_EQ(tipOver(*c.control), caption);
        c.control->grab().save(
            QString::fromStdString(std::string(LHP_GUI_TEST_OUTPUT_DIR) + "/elided_" + c.what + ".png"));
    }
}

TEST(mainwindow_build, TheWideLayoutGivesTheSetGridsTallRowsAndTheDesignTitleFont)
{
    for (const bool wide : {true, false}) {
        SCOPED_TRACE(wide);
        ProgramFolder program(wide ? "[Monitor]\r\nSirokouhly=ANO\r\n" : "");
        TMainForm form;
        for (const std::string& name : form.gridNames()) {
            TStringGridMuj* grid = form.grid(name);
            EXPECT_EQ(grid->TitleFont.family() == QStringLiteral("MS Sans Serif"), wide) << name;
            if (wide) {
                EXPECT_EQ(grid->DefaultRowHeight, 22) << name;
            }
        }
    }
}

// Enter from the stand's first field, by the program's own rules, reaches the species grid through the rows of
// fields without ever showing a field that the unit's edition keeps hidden.
TEST(mainwindow_navigation, EnterLeadsThroughTheShownFieldsToTheSpecies)
{
    struct Case {
        const char* edition;
        bool park, sedlin, tarbin;
    };
    const Case cases[] = {
        {"none", false, false, false},
        {"VerzeProPark1", true, false, false},
        {"VerzeProSLPSedlin", false, true, false},
        {"VerzeProTarbin", false, false, true},
    };
    registerFrameworkClasses();
    registerScriptingClasses();
    registerUiClasses();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edition);
        ProgramFolder program;
        test::RecorderNotifier notes;
        test::CursorWorld world;
        EKursor::NactiPohybKurzoru(LHP_RULE_SCRIPT);
        ASSERT_NE(EKursor::RuleSet(), nullptr);
        Storey storey({"SM", "BK"});
        storey.lhc->VerzeProPark1 = c.park;
        storey.lhc->VerzeProSLPSedlin = c.sedlin;
        storey.lhc->VerzeProTarbin = c.tarbin;
        TMainForm form;
        form.setUnit(storey.unit.get());
        form.show();
        form.ZobrazAktualni();
        std::set<QWidget*> hidden;
        for (QObject* o : form.components())
            if (auto* w = qobject_cast<QWidget*>(o); w && w->isHidden()) hidden.insert(w);

        form.field("StGrm1POR")->setFocus();
        QApplication::processEvents();
        // Entering the nature-protection field opens its dialog (and the group's texts field may open the texts):
        // each is put away as it comes, and the walk goes on from the field.
        QTimer closer;
        int dialogs = 0;
        QObject::connect(&closer, &QTimer::timeout, [&dialogs, &form] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ++dialogs;
                modal->hide();
                QApplication::setActiveWindow(&form);
                form.activateWindow();
            }
        });
        closer.start(20);
        std::vector<std::string> walked{"StGrm1POR"};
        QWidget* species = form.control("stGrmDrevina");
        while (walked.size() < 120 && QApplication::focusWidget() != species) {
            QWidget* from = QApplication::focusWidget();
            ASSERT_NE(from, nullptr) << walked.back();
            QTest::keyClick(from, Qt::Key_Return);
            QApplication::processEvents();
            QWidget* to = QApplication::focusWidget();
            ASSERT_NE(to, from) << "Enter stays in " << walked.back();
            walked.push_back(to ? to->objectName().toStdString() : std::string("-"));
            EXPECT_FALSE(hidden.contains(to)) << walked.back();
        }
        EXPECT_EQ(QApplication::focusWidget(), species);
        EXPECT_TRUE(std::find(walked.begin(), walked.end(), "StGrm1ZAKM") != walked.end());
        EXPECT_TRUE(notes.messages().empty());
        EXPECT_LE(dialogs, 2);
    }
}

} // namespace mainwindow_display_tests
