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
#include "ui_gui/Hla2000Form.h"
#include "ui_gui/MainForm.h"
#include "dialog_demo.h"
#include "unit_fixture.h"

using namespace lhp;
using namespace lhp::literals;

namespace dialogs_hlavicka_tests {

struct HlaDemo : test::DialogDemo {
    explicit HlaDemo(const std::string& kel = "") : DialogDemo(kel)
    {
        nactiPrvni(false);
        ukaz();
    }
    std::string rurIni() const { return unit->GetRURNazev() + "\\RUR.INI"; }
    std::string kelIni() const { return paths::programDir() + "\\kel.ini"; }
    bool otevri(std::function<void(TFHla2000*)> act)
    {
        bool ran = false;
        test::whenModal<TFHla2000>([&ran, act = std::move(act)](TFHla2000* d) {
            ran = true;
            QApplication::setActiveWindow(d);
            d->activateWindow();
            QApplication::processEvents();
            act(d);
        });
        QTest::mouseClick(form->findChild<QPushButton*>("ButHlavLHC"), Qt::LeftButton);
        return ran;
    }
};

TEST(dialogs_hlavicka, TheGisPathComesFromKelAndIsWrittenToBothWhenItDiffers)
{
    struct Case {
        const char* rur;    // RUR.INI's MEVRA before; none: the key is missing
        const char* typed;  // typed over the shown path; none: left as shown
        const char* shown;
        const char* rurAfter;
        const char* kelAfter;
    };
    const Case cases[] = {
        {nullptr, nullptr, "D:\\GIS\\P0110.dbf", "D:\\GIS\\P0110.dbf", "D:\\GIS\\P0110.dbf"},
        {"E:\\Mapy\\P0110.dbf", "e:\\mapy\\ P0110.DBF", "E:\\Mapy\\P0110.dbf", "E:\\Mapy\\P0110.dbf", "D:\\GIS\\P0110.dbf"},
        {"E:\\Mapy\\P0110.dbf", "F:\\Jine\\P0110.dbf", "E:\\Mapy\\P0110.dbf", "F:\\Jine\\P0110.dbf", "F:\\Jine\\P0110.dbf"},
    };
    for (const Case& c : cases) {
        test::RecorderNotifier notes;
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
        EXPECT_EQ(IniFile(demo.rurIni()).readString("DATABASE", "MEVRA", ""), c.rurAfter) << c.shown;
        EXPECT_EQ(IniFile(demo.kelIni()).readString("DATABASE", "MEVRA", ""), c.kelAfter) << c.shown;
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
    const Case cases[] = {{2, nullptr, "normalne", 0},  // "původní"
                          {0, nullptr, "dleDomsky2011", 2},
                          {-1, "jinak", "dleDomsky2011", 1}};
    for (const Case& c : cases) {
        test::RecorderNotifier notes;
        HlaDemo demo;
        demo.unit->GetLHC()->ZpusobVyplneniPovinnehoMZD = 1;
        forest::switches().UkladatMZD999 = false;
        forest::switches().CelOddZahrn = false;
        bool applied = false;
        ASSERT_TRUE(demo.otevri([&](TFHla2000* d) {
            EXPECT_FALSE(d->RadButPostup->isVisible());
            EXPECT_TRUE(d->RadButOddNaraz->isChecked());
            QTest::mouseClick(d->ComboMZD->lineEdit(), Qt::LeftButton);
            if (c.item >= 0) {
                d->ComboMZD->showPopup();
                QAbstractItemView* view = d->ComboMZD->view();
                QTest::keyClick(view, Qt::Key_Home);
                for (int i = 0; i < c.item; ++i) QTest::keyClick(view, Qt::Key_Down);
                QTest::keyClick(view, Qt::Key_Return);
            } else {
                d->ComboMZD->lineEdit()->selectAll();
                QTest::keyClicks(d->ComboMZD->lineEdit(), QString::fromLatin1(c.text));
            }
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
        EXPECT_TRUE(notes.forms().empty());
    }
}

TEST(dialogs_hlavicka, TheWindowSizeIsStoredOnlyWhenAgreed)
{
    for (bool ano : {false, true}) {
        test::RecorderNotifier notes;
        HlaDemo demo;
        demo.form->setScaleOnResize(false);
        QuestionAnswer a;
        a.Odpoved = ano;
        notes.scriptFormAnswer(a);
        ASSERT_TRUE(demo.otevri([&](TFHla2000* d) {
            QTest::mouseClick(d->RadButDelatScaleBy, Qt::LeftButton);
            d->close();
        }));
        ASSERT_EQ(notes.forms().size(), 1u);
        EXPECT_TRUE(notes.forms()[0].FocusAno);
        EXPECT_EQ(notes.forms()[0].Label1, "Má se uložit velikost hlavního okna zápisníku?"_cz);
        EXPECT_TRUE(demo.form->scaleOnResize());
        const std::string w = IniFile(demo.kelIni()).readString("monitor", "SirkaHlavnihoFormulare", "");
        EXPECT_EQ(w, ano ? std::to_string(demo.form->width()) : std::string()) << ano;
    }
}

TEST(dialogs_hlavicka, AnEditedHeaderIsSavedOrReadAgain)
{
    for (bool ano : {true, false}) {
        test::RecorderNotifier notes;
        HlaDemo demo;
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
        EXPECT_FALSE(demo.unit->GetLHC()->BylEditovan);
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
    test::RefusingFileOps ops;
    codelists::context().session().writeState().settings.fileOps = &ops;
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
    EXPECT_TRUE(demo.unit->GetLHC()->BylEditovan);
    EXPECT_EQ(demo.unit->GetLHC()->LHC_NAZ, "Jiny nazev");
    // Writable again: the next closing asks again and saves.
    ops.refusing = false;
    notes.scriptFormAnswer(ano);
    ASSERT_TRUE(demo.otevri([&](TFHla2000* d) { d->close(); }));
    EXPECT_EQ(notes.forms().size(), 2u);
    EXPECT_FALSE(demo.unit->GetLHC()->BylEditovan);
    demo.unit->NactiHlavickuLHC();
    EXPECT_EQ(demo.unit->GetLHC()->LHC_NAZ, "Jiny nazev");
}

} // namespace dialogs_hlavicka_tests
