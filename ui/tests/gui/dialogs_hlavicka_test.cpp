// The header-and-settings dialog opened by the main window's "Hlavička LHC": the GIS path read and written, the MZD
// fill mode, check boxes that apply at once, the window-size question and the header's save question.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>

#include "dataset_generator.h"
#include "datasources_unit/LesniCelek.h"
#include "forest/LesniPrvky.h"
#include "forest/Prepinace.h"
#include "modal_driver.h"
#include "platform/cz.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform_qt/qstring_bridge.h"
#include "codelists_model/Context.h"
#include "tables/session.h"
#include "tables/write_batch.h"
#include "testsupport/recorder_notifier.h"
#include "testsupport/refusing_file_ops.h"
#include "ui_gui/BoundField.h"
#include "ui_gui/BoundGrid.h"
#include "ui_gui/Hla2000Form.h"
#include "ui_gui/MainForm.h"
#include "dialog_demo.h"
#include "unit_fixture.h"

using namespace lhp;
using namespace lhp::literals;

namespace dialogs_hlavicka_tests {

struct HlaDemo : test::DialogDemo {
    // The optional argument goes unchanged to DialogDemo; the GIS-path tests pass INI text with a
    // DATABASE/MEVRA key, and kelIni() later reads that key back. Each demo calls
    // nactiPrvni(false) and then ukaz() before any dialog is opened.
    explicit HlaDemo(const std::string& kel = "") : DialogDemo(kel)
    {
        nactiPrvni(false);
        ukaz();
    }
    // RUR.INI sits in the folder GetRURNazev() names, joined with a backslash. The tests read and
    // write its DATABASE/MEVRA key and its ObecneParametry keys.
    std::string rurIni() const { return unit->GetRURNazev() + "\\RUR.INI"; }
    // kel.ini lives in the program folder. The tests check its DATABASE/MEVRA path and its
    // monitor/SirkaHlavnihoFormulare width.
    std::string kelIni() const { return paths::programDir() + "\\kel.ini"; }
    // Registers a handler for the next TFHla2000 and then clicks ButHlavLHC to open it. Returns
    // whether the handler ran, so a test wrapped in ASSERT_TRUE fails when no dialog appeared. If
    // it didn't, the act and the assertions inside it never ran.
    bool otevri(std::function<void(TFHla2000*)> act)
    {
        bool ran = false;
        // The handler must be registered before the click below opens the dialog; ran is captured
        // by reference so the result survives the modal run.
        test::whenModal<TFHla2000>([&ran, act = std::move(act)](TFHla2000* d) {
            ran = true;
            // Activating the dialog and draining events makes it the window that receives focus,
            // so the QTest key clicks in act reach its widgets.
            QApplication::setActiveWindow(d);
            d->activateWindow();
            QApplication::processEvents();
            act(d);
        });
        QTest::mouseClick(form->findChild<QPushButton*>("ButHlavLHC"), Qt::LeftButton);
        return ran;
    }
};

// The header row of "stGrmLhc": a cell clicked by its property, and what the grid shows there.
QPoint hlaBunka(TStringGridMuj* g, const char* property)
{
    // Looks the column up by its property name. EXPECT_GE reports an unknown property by name but
    // still returns a point. Row 1 is the header's own row: the grid has two rows, as the first
    // test asserts.
    const int column = g->SloupecDleProperty(QString::fromLatin1(property));
    EXPECT_GE(column, 0) << property;
    return g->CellRect(column, 1).center();
}
std::string hlaText(TStringGridMuj* g, const char* property)
{
    // Reads the text from the grid's binding for row 1, which is what the grid holds, not what a
    // screenshot shows.
    return g->Binding.Cell(g->SloupecDleProperty(QString::fromLatin1(property)), 1);
}
void hlaGrab(QWidget* w, const char* name)
{
    // Writes a screenshot of the widget into LHP_GUI_TEST_OUTPUT_DIR under the given name. A later
    // grab with the same name overwrites it.
    w->grab().save(QString::fromStdString((std::filesystem::path(LHP_GUI_TEST_OUTPUT_DIR) / name).string()));
}

TEST(dialogs_hlavicka, TheHeaderRowIsEditedInTheGridAndAsked)
{
    // The notifier records messages and form questions. The scripted Yes answers the question
    // asked when an edited header is closed.
    test::RecorderNotifier notes;
    HlaDemo demo;
    TLHC* l = demo.unit->GetLHC();
    // The weak reference tells, after closing, whether the header object still exists.
    const WeakRef<TLHC> lRef(l);
    const std::string name = l->GetName();
    QuestionAnswer ano;
    ano.Odpoved = true;
    notes.scriptFormAnswer(ano);
    ASSERT_TRUE(demo.otevri([&](TFHla2000* d) {
        auto* g = d->findChild<TStringGridMuj*>("stGrmLhc");
        ASSERT_NE(g, nullptr);
        // The columns in the order of the header's properties, captioned by their names.
        std::vector<std::string> captions;
        // Captions come from each bound column's Popis, so the expected list fixes both the column
        // order and the names.
        for (int c = 0; c < g->Binding.ColumnCount(); ++c) captions.push_back(g->Binding.Column(c)->Popis);
        EXPECT_EQ(captions, (std::vector<std::string>{"MVYCH_DO40", "LHC_KOD", "LHC_KOD_ID", "ETAT_TO", "ETAT_TV",
                                                      "ETAT", "ETAT_TVYB", "TEZ_PROC", "NOR_PAS", "LHC_PN_PRO",
                                                      "LHC_IND", "LHC_MAX", "LHP_NEZDAR", "LHC_NAZ", "LHP_OD",
                                                      "LHP_DO", "LHP_Z_OD", "LHP_Z_DO", "LHP_Z_PIM", "LHP_PIM",
                                                      "LHP_LIC", "LHP_Z_LIC", "KU_DATUM", "LHO"}));
        ASSERT_EQ(g->Binding.RowCount(), 2);
        EXPECT_EQ(hlaText(g, "LHC_KOD"), std::to_string(l->LHC_KOD));

        // Clicking the ETAT cell, typing and pressing Enter writes straight into the live header:
        // l->ETAT is 1234 before the dialog closes.
        QTest::mouseClick(g, Qt::LeftButton, {}, hlaBunka(g, "ETAT"));
        QTest::keyClicks(g, "1234");
        QTest::keyClick(g, Qt::Key_Enter);
        EXPECT_EQ(l->ETAT, 1234);
        // Far to the right, where the row scrolls into view as the cursor moves.
        auto* panel = d->findChild<QScrollArea*>("PanelLHC");
        // Starting at LHP_NEZDAR (index 12 in the caption list), ten Right keys reach index 22,
        // KU_DATUM. Moving there must scroll PanelLHC so the current cell's centre lies inside its
        // viewport.
        QTest::mouseClick(g, Qt::LeftButton, {}, hlaBunka(g, "LHP_NEZDAR"));
        for (int i = 0; i < 10; ++i) QTest::keyClick(g, Qt::Key_Right);
        EXPECT_EQ(g->Binding.Column(g->Col())->JmenoProperty, "KU_DATUM");
        EXPECT_GT(panel->horizontalScrollBar()->value(), 0);
        EXPECT_TRUE(panel->viewport()->rect().contains(
            g->mapTo(panel->viewport(), g->CellRect(g->Col(), 1).center())));
        // The date is typed without Enter; the later re-read still finds "1.1.2020", so closing
        // the dialog commits a cell still being edited.
        QTest::keyClicks(g, "1.1.2020");
        hlaGrab(d, "dialogs_hlavicka_grid.png");
        d->close();
    }));
    // Exactly one form question was asked on closing: the one about changes made in the header.
    ASSERT_EQ(notes.forms().size(), 1u);
    EXPECT_EQ(notes.forms()[0].Label1, "V hlavičce LHC byly provedeny změny ."_cz);
    ASSERT_TRUE(lRef.get());  // the dialog's set let go of the header without freeing it
    EXPECT_EQ(l->GetName(), name);
    // After the dialog lets go of it, the header has one owner left.
    EXPECT_EQ(l->OwnersCount(), 1);
    // Reading the header again from the data set shows that the edits were saved, not only held in
    // memory.
    demo.unit->NactiHlavickuLHC();
    l = demo.unit->GetLHC();
    EXPECT_EQ(l->ETAT, 1234);
    EXPECT_EQ(l->GetKU_DATUM(), "1.1.2020");
}

// Both views edit the one header: whatever one of them wrote, the other shows before the user can edit it there,
// so no view writes an older value back, whichever of them the dialog is closed from.
TEST(dialogs_hlavicka, TheFieldsAndTheGridShowOneHeader)
{
    // act performs the edits and leaves the dialog in the view the case closes from; naz and od
    // are the LHC_NAZ and LHP_OD values expected after saving and reading again.
    struct Case {
        const char* what;
        std::function<void(TFHla2000*, TStringGridMuj*, TStringGridMujJednoPole* naz, TStringGridMujJednoPole* od)> act;
        const char* naz;
        const char* od;
    };
    // A line edit is fully selected first so the typed text replaces its content. The grid takes
    // the keys with no selection made.
    auto napis = [](QWidget* w, const char* text) {
        if (auto* f = qobject_cast<QLineEdit*>(w)) f->selectAll();
        QTest::keyClicks(w, text);
    };
    const Case cases[] = {
        {"a field's edit, then the grid closed from",
         [&](TFHla2000*, TStringGridMuj* g, TStringGridMujJednoPole* naz, TStringGridMujJednoPole*) {
             QTest::mouseClick(naz, Qt::LeftButton);
             napis(naz, "Z pole");
             // Clicking into the grid after typing in the field: the grid's LHC_NAZ cell already
             // shows the field's text before anything is typed there.
             QTest::mouseClick(g, Qt::LeftButton, {}, hlaBunka(g, "LHP_OD"));
             EXPECT_EQ(hlaText(g, "LHC_NAZ"), "Z pole");
             // Typed into the LHP_OD cell without Enter; the dialog is then closed with the grid
             // still holding the edit.
             QTest::keyClicks(g, "1999");
         },
         "Z pole", "1999"},
        {"the grid's edit, then its field entered and left unchanged",
         [&](TFHla2000*, TStringGridMuj* g, TStringGridMujJednoPole* naz, TStringGridMujJednoPole* od) {
             QTest::mouseClick(g, Qt::LeftButton, {}, hlaBunka(g, "LHC_NAZ"));
             QTest::keyClicks(g, "Z mrizky");
             QTest::keyClick(g, Qt::Key_Enter);
             EXPECT_EQ(naz->text(), QStringLiteral("Z mrizky"));  // at once, not only after leaving the grid
             // Entering the name field and leaving it unchanged must not write its earlier value
             // back over the grid's edit.
             QTest::mouseClick(naz, Qt::LeftButton);
             QTest::mouseClick(od, Qt::LeftButton);
             napis(od, "2001");
         },
         "Z mrizky", "2001"},
        {"a field's Enter, then the grid left",
         [&](TFHla2000*, TStringGridMuj* g, TStringGridMujJednoPole* naz, TStringGridMujJednoPole* od) {
             // Enter in the LHP_OD field pushes "2002" into the grid's cell at once, as the next
             // check shows.
             QTest::mouseClick(od, Qt::LeftButton);
             napis(od, "2002");
             QTest::keyClick(od, Qt::Key_Enter);
             EXPECT_EQ(hlaText(g, "LHP_OD"), "2002");
             // "Obe" is typed into the grid without Enter, and clicking the name field leaves the
             // grid. Closing must then keep "Obe" and the field's "2002".
             QTest::mouseClick(g, Qt::LeftButton, {}, hlaBunka(g, "LHC_NAZ"));
             QTest::keyClicks(g, "Obe");
             QTest::mouseClick(naz, Qt::LeftButton);
         },
         "Obe", "2002"},
    };
    // Each case builds its own notifier and demo, so scripted answers and recorded questions never
    // carry over between cases.
    for (const Case& c : cases) {
        test::RecorderNotifier notes;
        HlaDemo demo;
        QuestionAnswer ano;
        ano.Odpoved = true;
        notes.scriptFormAnswer(ano);
        ASSERT_TRUE(demo.otevri([&](TFHla2000* d) {
            c.act(d, d->findChild<TStringGridMuj*>("stGrmLhc"), d->findChild<TStringGridMujJednoPole*>("LHC_NAZ"),
                  d->findChild<TStringGridMujJednoPole*>("LHP_OD"));
            d->close();
        }));
        EXPECT_EQ(notes.forms().size(), 1u) << c.what;
        demo.unit->NactiHlavickuLHC();
        EXPECT_EQ(demo.unit->GetLHC()->LHC_NAZ, c.naz) << c.what;
        EXPECT_EQ(demo.unit->GetLHC()->LHP_OD, c.od) << c.what;
    }
}

// Texts and numbers longer than the LHC table keeps: each view stops taking characters at the column's width (a
// number at the digits that always fit, letters refused), so what the dialog shows is what the save keeps.
TEST(dialogs_hlavicka, LongTextsInTheHeaderStopAtWhatTheTableKeeps)
{
    struct Case {
        bool grid;
        const char* property;
        std::string typed;
        std::string kept;
    };
    // The name is longer than 40 characters; the LHC_NAZ field keeps only its first 40, substr(0,
    // 40).
    const std::string nazev = "Lesni hospodarsky celek s velmi dlouhym nazvem, ktery se nevejde";
    // Worked widths: 50 'p's in the LHP_PIM cell keep 30. The 13 digits in LHC_KOD keep the first
    // 9. In "12a34567890123" for LHP_NEZDAR the letter is refused and the digits stop at 9, giving
    // "123456789".
    const Case cases[] = {
        {false, "LHC_NAZ", nazev, nazev.substr(0, 40)},
        {true, "LHP_PIM", std::string(50, 'p'), std::string(30, 'p')},
        {false, "LHC_KOD", "1234567890123", "123456789"},
        {true, "LHP_NEZDAR", "12a34567890123", "123456789"},
    };
    test::RecorderNotifier notes;
    HlaDemo demo;
    QuestionAnswer ano;
    ano.Odpoved = true;
    notes.scriptFormAnswer(ano);
    std::vector<std::string> shown;
    ASSERT_TRUE(demo.otevri([&](TFHla2000* d) {
        auto* g = d->findChild<TStringGridMuj*>("stGrmLhc");
        for (const Case& c : cases) {
            if (c.grid) {
                // Columns far to the right may lie outside PanelLHC's viewport, so the panel is
                // scrolled to the cell's x first and the click lands on a shown cell.
                d->findChild<QScrollArea*>("PanelLHC")->ensureVisible(hlaBunka(g, c.property).x(), 0);
                QTest::mouseClick(g, Qt::LeftButton, {}, hlaBunka(g, c.property));
                QTest::keyClicks(g, QString::fromLatin1(c.typed));
                QTest::keyClick(g, Qt::Key_Enter);
                shown.push_back(hlaText(g, c.property));
            } else {
                auto* f = d->findChild<TStringGridMujJednoPole*>(c.property);
                QTest::mouseClick(f, Qt::LeftButton);
                // Selecting everything makes the typed text replace the demo's value instead of
                // adding to it.
                f->selectAll();
                QTest::keyClicks(f, QString::fromLatin1(c.typed));
                // Tab leaves the field, so its text is taken before the next case and before the
                // screenshot.
                QTest::keyClick(f, Qt::Key_Tab);
                shown.push_back(qt::fromQString(f->text()));
            }
        }
        hlaGrab(d, "dialogs_hlavicka_dlouhe.png");
        d->close();
    }));
    ASSERT_EQ(notes.forms().size(), 1u);
    demo.unit->NactiHlavickuLHC();
    TLHC* l = demo.unit->GetLHC();
    // Each case is checked twice: what the view showed, and what a fresh read of the saved header
    // holds. Both must equal the cut value.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(shown[i], cases[i].kept) << cases[i].property;
        EXPECT_EQ(l->GetPropertyValue(cases[i].property), cases[i].kept) << cases[i].property;
    }
}

TEST(dialogs_hlavicka, TheGisPathComesFromKelAndIsWrittenToBothWhenItDiffers)
{
    // Each case sets RUR.INI's MEVRA key, optionally types over the shown path, and states the
    // path shown on opening and both files' MEVRA afterwards.
    struct Case {
        const char* rur;    // RUR.INI's MEVRA before; none: the key is missing
        const char* typed;  // typed over the shown path; none: left as shown
        const char* shown;
        const char* rurAfter;
        const char* kelAfter;
    };
    // With no key in RUR.INI, kel.ini's path is shown and written to both files. With RUR.INI
    // holding its own path, that path is shown. Typing it again with other letter case and a space
    // writes neither file. A really different path goes to both.
    const Case cases[] = {
        {nullptr, nullptr, "D:\\GIS\\P0110.dbf", "D:\\GIS\\P0110.dbf", "D:\\GIS\\P0110.dbf"},
        {"E:\\Mapy\\P0110.dbf", "e:\\mapy\\ P0110.DBF", "E:\\Mapy\\P0110.dbf", "E:\\Mapy\\P0110.dbf", "D:\\GIS\\P0110.dbf"},
        {"E:\\Mapy\\P0110.dbf", "F:\\Jine\\P0110.dbf", "E:\\Mapy\\P0110.dbf", "F:\\Jine\\P0110.dbf", "F:\\Jine\\P0110.dbf"},
    };
    for (const Case& c : cases) {
        test::RecorderNotifier notes;
        // Every case starts with kel.ini holding D:\GIS\P0110.dbf; RUR.INI is then changed before
        // the dialog opens.
        HlaDemo demo("[DATABASE]\r\nMEVRA=D:\\GIS\\P0110.dbf\r\n");
        if (c.rur) IniFile(demo.rurIni()).writeString("DATABASE", "MEVRA", c.rur);
        else IniFile(demo.rurIni()).deleteKey("DATABASE", "MEVRA");
        ASSERT_TRUE(demo.otevri([&](TFHla2000* d) {
            EXPECT_EQ(d->EdAdrP0110->text(), QString::fromLatin1(c.shown));
            if (c.typed) {
                QTest::mouseClick(d->EdAdrP0110, Qt::LeftButton);
                d->EdAdrP0110->selectAll();
                QTest::keyClicks(d->EdAdrP0110, QString::fromLatin1(c.typed));
            }
            d->close();
        }));
        // The empty default makes a missing key read as "", which would fail every case since each
        // expects a path.
        EXPECT_EQ(IniFile(demo.rurIni()).readString("DATABASE", "MEVRA", ""), c.rurAfter) << c.shown;
        EXPECT_EQ(IniFile(demo.kelIni()).readString("DATABASE", "MEVRA", ""), c.kelAfter) << c.shown;
    }
}

// "Najdi adr. P0110": the search opens in the folder of the path shown (at "C:\" where that folder is not there)
// and a confirmed folder becomes the path of its P0110.dbf; leaving the search keeps the path.
TEST(dialogs_hlavicka, TheP0110SearchStartsAtTheShownFolderAndTakesTheChosenOne)
{
    // start is the folder the search is expected to open in, with "<gis>" expanded the same way as
    // typed.
    struct Case {
        const char* typed;  // "<gis>" stands for an existing folder
        bool chosen;
        const char* start;
    };
    // An existing folder is the starting point and the chooser answers with Mapy. A folder that
    // isn't there (Q:\Neni), or a bare file name with no folder, starts at "C:\" and the search is
    // left.
    const Case cases[] = {{"<gis>\\P0110.dbf", true, "<gis>"},
                          {"Q:\\Neni\\P0110.dbf", false, "C:\\"},
                          {"P0110.dbf", false, "C:\\"}};
    for (const Case& c : cases) {
        test::RecorderNotifier notes;
        HlaDemo demo;
        // Both folders are made under the fixture's root: GIS is the shown path's folder, and Mapy
        // is the folder the chooser returns.
        std::filesystem::create_directories(demo.fx.root / "GIS");
        std::filesystem::create_directories(demo.fx.root / "Mapy");
        const std::string gis = paths::fromNative(demo.fx.root / "GIS");
        const std::string mapy = paths::fromNative(demo.fx.root / "Mapy");
        auto expand = [&](std::string text) {
            // Replaces the five characters of "<gis>" with the GIS folder's path.
            if (const auto at = text.find("<gis>"); at != std::string::npos) text.replace(at, 5, gis);
            return text;
        };
        // Only the confirmed case queues an answer for the chooser; the other cases leave the
        // search without choosing.
        if (c.chosen) demo.fx.chooser.pick(mapy);
        // Counting the requests first makes the check below count only the search this dialog
        // made.
        const std::size_t asked = demo.fx.chooser.requests.size();
        const std::string typed = expand(c.typed);
        std::string shown;
        ASSERT_TRUE(demo.otevri([&](TFHla2000* d) {
            QTest::mouseClick(d->EdAdrP0110, Qt::LeftButton);
            d->EdAdrP0110->selectAll();
            QTest::keyClicks(d->EdAdrP0110, qt::toQString(typed));
            QTest::mouseClick(d->ButNajP0110, Qt::LeftButton);
            shown = qt::fromQString(d->EdAdrP0110->text());
            d->close();
        }));
        ASSERT_EQ(demo.fx.chooser.requests.size(), asked + 1) << c.typed;
        const datasources::PozadavekVyhledani& r = demo.fx.chooser.requests.back();
        EXPECT_EQ(r.Start, expand(c.start)) << c.typed;
        // The search asks for the file P0110.DBF with the title shown and mode 0.
        EXPECT_EQ(r.Titulek, "Vyhledej P0110.DBF .");
        EXPECT_EQ(r.Maska, "P0110.DBF");
        EXPECT_EQ(r.Rezim, 0);
        // A confirmed folder becomes that folder plus "\P0110.dbf"; otherwise the typed text
        // stays. Either way both RUR.INI and kel.ini get the result on closing.
        const std::string expected = c.chosen ? mapy + "\\P0110.dbf" : typed;
        EXPECT_EQ(shown, expected) << c.typed;
        EXPECT_EQ(IniFile(demo.rurIni()).readString("DATABASE", "MEVRA", ""), expected) << c.typed;
        EXPECT_EQ(IniFile(demo.kelIni()).readString("DATABASE", "MEVRA", ""), expected) << c.typed;
    }
}

// RUR.INI or kel.ini that cannot be read (a folder of its name): the path shown falls back to the other file or
// "C:\", the closing names the file it cannot write, the switches stay in force, the other file gets its values,
// and the unreadable one is left as it is.
TEST(dialogs_hlavicka, AnUnreadableSettingsFileIsNamedOnClosingAndNothingElseIsLost)
{
    // Runs once with RUR.INI made unreadable and once with kel.ini made unreadable.
    for (const bool rurNelze : {true, false}) {
        test::RecorderNotifier notes;
        // kel.ini holds a path and RUR.INI's key is removed, so which path shows on opening
        // depends on which file can be read.
        HlaDemo demo("[DATABASE]\r\nMEVRA=D:\\GIS\\P0110.dbf\r\n");
        IniFile(demo.rurIni()).deleteKey("DATABASE", "MEVRA");
        // The settings file is replaced by a folder of the same name, so reading and writing it as
        // a file fail.
        const std::filesystem::path vadny = *paths::resolveForCreate(rurNelze ? demo.rurIni() : demo.kelIni());
        std::filesystem::remove(vadny);
        std::filesystem::create_directory(vadny);
        // Switch and scaling start off, so the clicks in the dialog turn them on and the checks
        // below can see them applied.
        forest::switches().CelOddZahrn = false;
        demo.form->setScaleOnResize(false);
        QuestionAnswer ano;
        ano.Odpoved = true;
        notes.scriptFormAnswer(ano);  // the window's size is to be stored in kel.ini too
        ASSERT_TRUE(demo.otevri([&](TFHla2000* d) {
            // With RUR.INI unreadable, kel.ini's path is shown. With kel.ini unreadable, RUR.INI
            // has no key left, so "C:\" is shown.
            EXPECT_EQ(d->EdAdrP0110->text(), rurNelze ? QStringLiteral("D:\\GIS\\P0110.dbf") : QStringLiteral("C:\\"));
            QTest::mouseClick(d->RadButDelatScaleBy, Qt::LeftButton);
            QTest::mouseClick(d->Zaskrtavatka.at("Ch_CelOddZahrn"), Qt::LeftButton);
            QTest::mouseClick(d->EdAdrP0110, Qt::LeftButton);
            d->EdAdrP0110->selectAll();
            QTest::keyClicks(d->EdAdrP0110, "E:\\Nova\\P0110.dbf");
            d->close();
        }));
        // RUR.INI: the settings written on closing; kel.ini: the GIS path and the window's size.
        const auto messages = notes.messages();
        // One failed write when RUR.INI is the folder, two when kel.ini is. Each message names the
        // file it could not write.
        EXPECT_EQ(messages.size(), rurNelze ? 1u : 2u);
        for (const std::string& m : messages) {
            EXPECT_NE(m.find("Nelze zapsat soubor"), std::string::npos) << m;
            EXPECT_NE(m.find(rurNelze ? "RUR.INI" : "kel.ini"), std::string::npos) << m;
        }
        // The folder standing in place of the file is left as it is.
        EXPECT_TRUE(std::filesystem::is_directory(vadny));
        EXPECT_TRUE(forest::switches().CelOddZahrn);
        EXPECT_TRUE(demo.form->scaleOnResize());
        EXPECT_EQ(notes.forms().size(), 1u);  // the size question only: the header was not edited
        // kel.ini keeps the D: path it had, not the typed one, and gets the main window's width.
        // With kel.ini unreadable, RUR.INI gets the switch as "ANO" and the typed path.
        if (rurNelze) {
            const IniFile kel(demo.kelIni());
            EXPECT_EQ(kel.readString("DATABASE", "MEVRA", ""), "D:\\GIS\\P0110.dbf");
            EXPECT_EQ(kel.readString("monitor", "SirkaHlavnihoFormulare", ""), std::to_string(demo.form->width()));
        } else {
            const IniFile rur(demo.rurIni());
            EXPECT_EQ(rur.readString("ObecneParametry", "CelOddZahrn", ""), "ANO");
            EXPECT_EQ(rur.readString("DATABASE", "MEVRA", ""), "E:\\Nova\\P0110.dbf");
        }
    }
}

TEST(dialogs_hlavicka, TheMzdModeCheckBoxesAndTheLoadingMode)
{
    struct Case {
        int item;           // chosen from the list; -1: `text` typed
        const char* text;
        const char* ini;
        uint8_t mode;  // the unit's mode after
    };
    // Item 2 stores "normalne" and mode 0, and item 0 stores "dleDomsky2011" and mode 2. A typed
    // text not on the list leaves the mode at the 1 set before opening, while RUR.INI gets
    // "dleDomsky2011".
    const Case cases[] = {{2, nullptr, "normalne", 0},  // "původní"
                          {0, nullptr, "dleDomsky2011", 2},
                          {-1, "jinak", "dleDomsky2011", 1}};
    for (const Case& c : cases) {
        test::RecorderNotifier notes;
        HlaDemo demo;
        // The unit's mode starts at 1 and both switches start off, so every change the dialog
        // makes can be seen.
        demo.unit->GetLHC()->ZpusobVyplneniPovinnehoMZD = 1;
        forest::switches().UkladatMZD999 = false;
        forest::switches().CelOddZahrn = false;
        bool applied = false;
        ASSERT_TRUE(demo.otevri([&](TFHla2000* d) {
            // On opening, RadButPostup is hidden and RadButOddNaraz is checked.
            EXPECT_FALSE(d->RadButPostup->isVisible());
            EXPECT_TRUE(d->RadButOddNaraz->isChecked());
            QTest::mouseClick(d->ComboMZD->lineEdit(), Qt::LeftButton);
            if (c.item >= 0) {
                // The popup's Home key goes to the first item, then c.item Down keys and Return
                // choose it.
                d->ComboMZD->showPopup();
                QAbstractItemView* view = d->ComboMZD->view();
                QTest::keyClick(view, Qt::Key_Home);
                for (int i = 0; i < c.item; ++i) QTest::keyClick(view, Qt::Key_Down);
                QTest::keyClick(view, Qt::Key_Return);
            } else {
                d->ComboMZD->lineEdit()->selectAll();
                QTest::keyClicks(d->ComboMZD->lineEdit(), QString::fromLatin1(c.text));
            }
            // Each check box click applies its switch straight away, as the value read right after
            // shows.
            QTest::mouseClick(d->Zaskrtavatka.at("Ch_MZD999"), Qt::LeftButton);
            QTest::mouseClick(d->Zaskrtavatka.at("Ch_CelOddZahrn"), Qt::LeftButton);
            applied = forest::switches().UkladatMZD999;  // at once, before closing
            d->grab().save(QString::fromStdString(
                (std::filesystem::path(LHP_GUI_TEST_OUTPUT_DIR) / "dialogs_hlavicka.png").string()));
            d->close();
        }));
        EXPECT_TRUE(applied);
        EXPECT_TRUE(forest::switches().UkladatMZD999);
        EXPECT_EQ(demo.unit->GetLHC()->ZpusobVyplneniPovinnehoMZD, c.mode);
        const IniFile rur(demo.rurIni());
        EXPECT_EQ(rur.readString("ObecneParametry", "ZpusobVyplneniPovinnehoMZD", ""), c.ini);
        EXPECT_EQ(rur.readString("ObecneParametry", "CelOddZahrn", ""), "ANO");
        // No form question is asked: none of these edits touch the header.
        EXPECT_TRUE(notes.forms().empty());
    }
}

TEST(dialogs_hlavicka, TheWindowSizeIsStoredOnlyWhenAgreed)
{
    for (bool ano : {false, true}) {
        test::RecorderNotifier notes;
        HlaDemo demo;
        // Scaling starts off, so clicking RadButDelatScaleBy changes it; that change brings the
        // question about the window's size.
        demo.form->setScaleOnResize(false);
        QuestionAnswer a;
        a.Odpoved = ano;
        notes.scriptFormAnswer(a);
        ASSERT_TRUE(demo.otevri([&](TFHla2000* d) {
            QTest::mouseClick(d->RadButDelatScaleBy, Qt::LeftButton);
            d->close();
        }));
        ASSERT_EQ(notes.forms().size(), 1u);
        // The size question opens with the focus on its Yes answer.
        EXPECT_TRUE(notes.forms()[0].FocusAno);
        EXPECT_EQ(notes.forms()[0].Label1, "Má se uložit velikost hlavního okna zápisníku?"_cz);
        EXPECT_TRUE(demo.form->scaleOnResize());
        const std::string w = IniFile(demo.kelIni()).readString("monitor", "SirkaHlavnihoFormulare", "");
        // The width goes into kel.ini only on Yes. On No the key stays missing and reads as the
        // empty default.
        EXPECT_EQ(w, ano ? std::to_string(demo.form->width()) : std::string()) << ano;
    }
}

TEST(dialogs_hlavicka, AnEditedHeaderIsSavedOrReadAgain)
{
    for (bool ano : {true, false}) {
        test::RecorderNotifier notes;
        HlaDemo demo;
        // The name before editing, expected back after a No.
        const std::string pred = demo.unit->GetLHC()->LHC_NAZ;
        QuestionAnswer a;
        a.Odpoved = ano;
        notes.scriptFormAnswer(a);
        ASSERT_TRUE(demo.otevri([&](TFHla2000* d) {
            auto* f = d->findChild<TStringGridMujJednoPole*>("LHC_NAZ");
            ASSERT_NE(f, nullptr);
            QTest::mouseClick(f, Qt::LeftButton);
            f->selectAll();
            QTest::keyClicks(f, "Novy nazev");
            QTest::keyClick(f, Qt::Key_Tab);
            d->close();
        }));
        ASSERT_EQ(notes.forms().size(), 1u);
        EXPECT_EQ(notes.forms()[0].Label1, "V hlavičce LHC byly provedeny změny ."_cz);
        // The edit mark is cleared whichever answer is given.
        EXPECT_FALSE(demo.unit->GetLHC()->BylEditovan);
        // On Yes the new name stays. On No the header holds the earlier name again, and a fresh
        // read from the data set agrees.
        EXPECT_EQ(demo.unit->GetLHC()->LHC_NAZ, ano ? std::string("Novy nazev") : pred);
        // What the data set holds: a fresh read of the header.
        demo.unit->NactiHlavickuLHC();
        EXPECT_EQ(demo.unit->GetLHC()->LHC_NAZ, ano ? std::string("Novy nazev") : pred);
    }
}

TEST(dialogs_hlavicka, AHeaderThatCannotBeSavedKeepsItsEditAndIsAskedAgain)
{
    test::RecorderNotifier notes;
    HlaDemo demo;
    // The refusing file operations are installed in the session's write settings, so saving the
    // header fails.
    test::RefusingFileOps ops;
    codelists::context().session().writeState().settings.fileOps = &ops;
    // The destructor removes the refusing operations even when an ASSERT leaves the test early, so
    // later tests write normally.
    struct Restore {
        ~Restore() { codelists::context().session().writeState().settings.fileOps = nullptr; }
    } restore;
    QuestionAnswer ano;
    ano.Odpoved = true;
    notes.scriptFormAnswer(ano);
    ASSERT_TRUE(demo.otevri([&](TFHla2000* d) {
        auto* f = d->findChild<TStringGridMujJednoPole*>("LHC_NAZ");
        QTest::mouseClick(f, Qt::LeftButton);
        f->selectAll();
        QTest::keyClicks(f, "Jiny nazev");
        QTest::keyClick(f, Qt::Key_Tab);
        d->close();
    }));
    EXPECT_EQ(notes.forms().size(), 1u);
    EXPECT_FALSE(notes.messages().empty());  // the failed save is reported
    // After the failed save, the header keeps both its edit mark and the typed name in memory.
    EXPECT_TRUE(demo.unit->GetLHC()->BylEditovan);
    EXPECT_EQ(demo.unit->GetLHC()->LHC_NAZ, "Jiny nazev");
    // Writable again: the next closing asks again and saves.
    ops.refusing = false;
    notes.scriptFormAnswer(ano);
    // Closing without any new edit asks again, because the edit mark is still set; the notifier
    // has then recorded two questions in all.
    ASSERT_TRUE(demo.otevri([&](TFHla2000* d) { d->close(); }));
    EXPECT_EQ(notes.forms().size(), 2u);
    // This time the save goes through: the mark is cleared and a fresh read finds "Jiny nazev".
    EXPECT_FALSE(demo.unit->GetLHC()->BylEditovan);
    demo.unit->NactiHlavickuLHC();
    EXPECT_EQ(demo.unit->GetLHC()->LHC_NAZ, "Jiny nazev");
}

} // namespace dialogs_hlavicka_tests
