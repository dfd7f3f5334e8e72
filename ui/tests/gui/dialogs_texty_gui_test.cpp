// The stand-group texts dialog opened from the main window: the length limit of "Ulož", the close box, the pick
// lists kept in the RUR folder, the skipped opening after an add, and the joined text written into the group.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QLineEdit>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "codelists_model/CodeListSets.h"
#include "dataset_generator.h"
#include "datasources_unit/LesniCelek.h"
#include "forest/LesniPrvky.h"
#include "forest/Prepinace.h"
#include "modal_driver.h"
#include "platform/cz.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform_qt/qstring_bridge.h"
#include "testsupport/recorder_notifier.h"
#include "ui/TextySkupiny.h"
#include "ui_gui/BoundField.h"
#include "ui_gui/MainForm.h"
#include "ui_gui/SpPskTxtForm.h"
#include "dialog_demo.h"
#include "unit_fixture.h"

using namespace lhp;
using namespace lhp::literals;

namespace dialogs_texty_gui_tests {

struct TextyDemo : test::DialogDemo {
    TextyDemo()
    {
        nactiPrvni();
        ukaz();
    }
    // Returns the stand group of the unit's LHC, which can be null, so each test asserts it before
    // use.
    TPorostniSkupina* skupina() { return unit->GetLHC()->PorostniSkupinaKdyzJe(); }
    // Clicks "NMD,DTO"; `act` runs in the dialog. False when no dialog came.
    bool otevri(std::function<void(TFSpPskTxt*)> act)
    {
        bool ran = false;
        // The handler is armed before the click that opens the dialog; 3000 is passed to whenModal
        // as its limit.
        test::whenModal<TFSpPskTxt>([&ran, act = std::move(act)](TFSpPskTxt* d) {
            ran = true;
            // Making the dialog the active window before `act` runs lets QTest::keyClicks and
            // keyClick on QApplication::focusWidget() reach the dialog's own controls.
            QApplication::setActiveWindow(d);
            d->activateWindow();
            QApplication::processEvents();
            act(d);
        }, 3000);
        QTest::mouseClick(form->findChild<QPushButton*>("ButNMD_DTO"), Qt::LeftButton);
        return ran;
    }
};

// Saves a screenshot of the widget under LHP_GUI_TEST_OUTPUT_DIR; QWidget::grab().save picks the
// image format from the suffix of `name`.
void textyGrab(QWidget* w, const std::string& name)
{
    w->grab().save(QString::fromStdString((std::filesystem::path(LHP_GUI_TEST_OUTPUT_DIR) / name).string()));
}

// Builds n copies of one letter, e.g. delky(3) is "xxx"; the tests use it for lengths against the
// 1019 limit.
QString delky(int n, char16_t letter = u'x') { return QString(n, QChar(letter)); }

TEST(dialogs_texty, SaveChecksTheLengthAndWritesTheJoinedText)
{
    struct Case {
        int pozn, nmd, dto;
        bool closes;
        char16_t letter = u'x';
    };
    // Bytes of the code page are counted: a Czech letter is one.
    const Case cases[] = {{1019, 0, 0, true},         {1000, 10, 10, false},    {1019, 0, 0, true, u'\u0159'},
                          {1010, 5, 5, false, u'\u0159'}, {5000, 0, 0, false},      {0, 0, 5000, false}};
    for (const Case& c : cases) {
        // The letter is traced as a number, 120 for 'x', so the plain and the Czech cases can be
        // told apart in a failure.
        SCOPED_TRACE(std::to_string(c.pozn) + "/" + std::to_string(c.nmd) + "/" + std::to_string(c.dto) + " " +
                     std::to_string(static_cast<int>(c.letter)));
        test::RecorderNotifier notes;
        TextyDemo demo;
        TPorostniSkupina* s = demo.skupina();
        ASSERT_NE(s, nullptr);
        // Cleared first, so a true value after the save can only come from the dialog.
        s->BylEditovan = false;
        bool open = false;
        bool flag = false;
        ASSERT_TRUE(demo.otevri([&](TFSpPskTxt* d) {
            d->CombPozn->setEditText(delky(c.pozn, c.letter));
            d->CombNMD->setEditText(delky(c.nmd, c.letter));
            d->CombDTO->setEditText(delky(c.dto, c.letter));
            QTest::mouseClick(d->ButUloz, Qt::LeftButton);
            // Visibility and Ulozit are read right after the click, inside the dialog; a refused
            // save leaves it open, so it is closed here to let otevri return.
            open = d->isVisible();
            flag = d->Ulozit;
            if (open) d->close();
        }));
        EXPECT_EQ(open, !c.closes) << c.pozn;
        EXPECT_EQ(flag, c.closes);
        if (c.closes) {
            EXPECT_TRUE(notes.messages().empty());
            // With only the note filled in, the joined text is exactly those 1019 letters, and the
            // size check shows it holds 1019 bytes even for ř.
            EXPECT_EQ(s->PSK_TEXT, qt::fromQString(delky(1019, c.letter)));
            EXPECT_EQ(s->PSK_TEXT.size(), 1019u);
            EXPECT_TRUE(s->BylEditovan);
            // A saved text also colours the group's PSK_TEXT property clAqua and refreshes the
            // main window's field.
            EXPECT_EQ(s->BarvaProperty("PSK_TEXT"), clAqua);
            EXPECT_EQ(demo.form->field("StGrm1PSK_TEXT")->text().size(), 1019);
        } else {
            // A refusal gives exactly one message, and the group stays unedited.
            EXPECT_EQ(notes.messages(), std::vector<std::string>{std::string("Součet délek textů nesmí být vyšší než 1019"_cz)});
            EXPECT_FALSE(s->BylEditovan);
        }
    }
}

TEST(dialogs_texty, TheCloseBoxAndNeukladatKeepTheTextAndTheListsStay)
{
    test::RecorderNotifier notes;
    TextyDemo demo;
    TPorostniSkupina* s = demo.skupina();
    ASSERT_NE(s, nullptr);
    const std::string pred = s->PSK_TEXT;
    s->BylEditovan = false;
    ASSERT_TRUE(demo.otevri([&](TFSpPskTxt* d) {
        QTest::mouseClick(d->CombPozn->lineEdit(), Qt::LeftButton);
        // Selecting all makes the typed "Mlaz" replace whatever text the combo held.
        d->CombPozn->lineEdit()->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), "Mlaz");
        QTest::mouseClick(d->ButVlozPozn, Qt::LeftButton);
        QTest::mouseClick(d->ButVlozPozn, Qt::LeftButton);
        // The list count is checked after each button: two after the adds and one after the
        // delete, with "Mlaz" still the edit text.
        EXPECT_EQ(d->CombPozn->count(), 2);
        QTest::mouseClick(d->ButVymazPozn, Qt::LeftButton);
        EXPECT_EQ(d->CombPozn->count(), 1);
        EXPECT_EQ(d->CombPozn->currentText(), QStringLiteral("Mlaz"));
        // Enter walks the three texts to "Ulož".
        QTest::mouseClick(d->CombPozn->lineEdit(), Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(d->CombNMD->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(d->CombDTO->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), d->ButUloz);
        textyGrab(d, "dialogs_texty.png");
        // Closed without "Ulož", so the group text and BylEditovan must stay as they were.
        d->close();  // the close box
    }));
    EXPECT_EQ(s->PSK_TEXT, pred);
    EXPECT_FALSE(s->BylEditovan);
    // The list is in the RUR folder: a fresh read of it and the next opening (after "Neukládat") show the item.
    codelists::TPoznNmdDto stored;
    stored.LoadFromFolder(demo.unit->GetRURNazev());
    ASSERT_NE(stored.Poznamky(), nullptr);
    EXPECT_EQ(ZMnozinyDoComba(*stored.Poznamky(), "VybTxt"), std::vector<std::string>{"Mlaz"});
    // The unit's own lists are reloaded so that the second opening fills its combo from the stored
    // file.
    demo.unit->PoznNmdDto().LoadFromFolder(demo.unit->GetRURNazev());
    ASSERT_TRUE(demo.otevri([&](TFSpPskTxt* d) {
        EXPECT_EQ(d->CombPozn->count(), 1);
        QTest::mouseClick(d->ButNeukl, Qt::LeftButton);
    }));
    EXPECT_EQ(s->PSK_TEXT, pred);
    EXPECT_TRUE(notes.messages().empty());
}

TEST(dialogs_texty, AnAddSkipsOneOpeningOfTheTextField)
{
    test::RecorderNotifier notes;
    TextyDemo demo;
    forest::switches().NezobrazovatNMD_DTO = true;
    // Were a dialog to open, the guard closes it and says so.
    bool opened = false;
    // The guard runs 500 ms after the click; it only records and closes a dialog if one is modal
    // then.
    QTimer::singleShot(500, [&] {
        if (qobject_cast<TFSpPskTxt*>(QApplication::activeModalWidget())) opened = true;
        test::closeEveryModal();
    });
    QTest::mouseClick(demo.form->findChild<QPushButton*>("ButNMD_DTO"), Qt::LeftButton);
    EXPECT_FALSE(opened);
    // One skipped opening clears the switch.
    EXPECT_FALSE(forest::switches().NezobrazovatNMD_DTO);
    // The flag is spent: the next click opens it.
    EXPECT_TRUE(demo.otevri([](TFSpPskTxt* d) { d->close(); }));
    // Waits past the 500 ms guard so it fires while `opened` and the demo it captures by reference
    // still exist.
    QTest::qWait(600);
}

TEST(dialogs_texty, AMissingReasonIsMarkedOnItsLabelAndItsComboHasTheFocus)
{
    struct Case {
        const char* name;
        double toP;   // above 1 the storey must have a DTO
        int32_t vek;  // above 80 it must have an MZD
        bool mzdLow;  // its MZD below the one its management set asks
        const char* text;
        bool dto, nmd;
    };
    const Case cases[] = {
        {"DTO missing", 2.0, 50, false, "Pozn", true, false},
        {"DTO of blanks", 2.0, 50, false, "Pozn DTO:   ", true, false},
        {"DTO given", 2.0, 50, false, "Pozn DTO:tezba", false, false},
        {"NMD missing", 0.0, 100, true, "Pozn", false, true},
        {"NMD given", 0.0, 100, true, "Pozn NMD:duvod", false, false},
        {"both missing", 2.0, 50, true, "", true, true},
        {"nothing needed", 0.0, 100, false, "Pozn", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::RecorderNotifier notes;
        TextyDemo demo;
        TPorostniSkupina* s = demo.skupina();
        TEtaz* e = demo.unit->GetLHC()->EtazVzdy();
        ASSERT_TRUE(s && e);
        // TO_DUVOD is emptied and MZD set to 100, so whether a reason is missing depends only on
        // TO_P, the MZD share and the group text.
        e->TO_P = c.toP;
        e->VEK = c.vek;
        e->SetTO_DUVOD("");
        e->MZD = 100;
        s->LT = "1A1";  // a forest type the built-in MZD table asks a share for
        // The share asked by the management set must be 1 to 100: then MZD 100 meets it and
        // dleHs-1, at least 0, falls below it.
        const int32_t dleHs = e->GetMZDDleHS();
        ASSERT_GT(dleHs, 0);
        ASSERT_LE(dleHs, 100);
        if (c.mzdLow) e->MZD = dleHs - 1;
        // Checks that each case really needs a DTO exactly when TO_P is above 1, and that an MZD
        // is asked in every case, so c.nmd turns on mzdLow and the text.
        ASSERT_EQ(e->GetMusiBytDTO() && e->GetHS_JdeDoSestavDTO(), c.toP > 1);
        ASSERT_TRUE(e->GetMusiBytMZD());
        s->PSK_TEXT = c.text;
        const QString nutno = QStringLiteral(" Nutno doplnit!");
        ASSERT_TRUE(demo.otevri([&](TFSpPskTxt* d) {
            // "DTO of blanks" is still marked: a DTO: part with nothing but spaces counts as
            // missing.
            EXPECT_EQ(d->LabDTO->text().endsWith(nutno), c.dto);
            EXPECT_EQ(d->LabNMD->text().endsWith(nutno), c.nmd);
            EXPECT_FALSE(d->LabPozn->text().contains(nutno));
            // Each marked label must be bold, 10 points and red; an unmarked one is not checked
            // for style.
            for (auto [label, marked] : {std::pair{d->LabDTO, c.dto}, std::pair{d->LabNMD, c.nmd}}) {
                if (!marked) continue;
                EXPECT_TRUE(label->font().bold());
                EXPECT_EQ(label->font().pointSize(), 10);
                EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::red));
            }
            // The NMD mark comes last: with both missing its combo keeps the focus.
            QComboBox* focused = c.nmd ? d->CombNMD : c.dto ? d->CombDTO : d->CombPozn;
            EXPECT_TRUE(focused->hasFocus());
            if (c.dto && c.nmd) textyGrab(d, "dialogs_texty_nutno.png");
            QTest::mouseClick(d->ButNeukl, Qt::LeftButton);
        }));
        // Leaving by "Neukládat" keeps the group text as set before opening.
        EXPECT_EQ(s->PSK_TEXT, c.text);
    }
}

// The files of one pick list in the RUR folder (the list and its backups), by name, with their bytes.
std::map<std::string, std::string> textySoubory(const std::string& rur, const std::string& stem)
{
    std::map<std::string, std::string> files;
    // An unresolved folder gives an empty map.
    const auto folder = paths::resolve(rur);
    if (!folder) return files;
    for (const auto& f : std::filesystem::directory_iterator(*folder)) {
        const std::string name = f.path().filename().string();
        // Names are matched on their first stem.size() characters, ignoring ASCII case, so backups
        // that share the stem are taken too.
        if (!text::sameTextAscii(name.substr(0, stem.size()), stem)) continue;
        // Read in binary, so the map holds the exact bytes for comparing before and after.
        std::ifstream in(f.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[name] = bytes.str();
    }
    return files;
}

TEST(dialogs_texty, AnUnreadableNoteListIsNotWrittenOverAndTheTextsStillSave)
{
    test::RecorderNotifier notes;
    TextyDemo demo;
    TPorostniSkupina* s = demo.skupina();
    ASSERT_NE(s, nullptr);
    const std::string rur = demo.unit->GetRURNazev();
    {
        codelists::TPoznNmdDto stored;
        stored.LoadFromFolder(rur);
        ASSERT_NE(stored.Nmd(), nullptr);
        // A readable NMD list holding "n1" is stored first, so only the note list is broken later.
        ZCombaDoMnoziny({"n1"}, *stored.Nmd(), "VybTxt");
        stored.SaveToFolder(rur);
    }
    const auto pozn = paths::resolve(rur + "\\VybPozn.Nbx");
    ASSERT_TRUE(pozn.has_value());
    // The temporary stream is closed at the end of this statement, so the junk is on disk before
    // the snapshot below.
    std::ofstream(*pozn, std::ios::binary | std::ios::trunc) << "not a model file\x01\x02";
    const auto pred = textySoubory(rur, "VybPozn");
    ASSERT_FALSE(pred.empty());

    // Loading reports the unreadable note file once, naming it.
    demo.unit->PoznNmdDto().LoadFromFolder(rur);
    ASSERT_EQ(notes.messages().size(), 1u);
    EXPECT_NE(notes.messages()[0].find(std::string("nejde načíst"_cz)), std::string::npos);
    EXPECT_NE(notes.messages()[0].find("VybPozn.Nbx"), std::string::npos);
    ASSERT_TRUE(demo.otevri([&](TFSpPskTxt* d) {
        // The note list opens empty while the NMD list still shows its one item.
        EXPECT_EQ(d->CombPozn->count(), 0);
        ASSERT_EQ(d->CombNMD->count(), 1);
        d->CombPozn->setEditText(QStringLiteral("Mlaz"));
        QTest::mouseClick(d->ButVlozPozn, Qt::LeftButton);
        // Adding to the unreadable list adds a second message that it was not stored, yet the
        // dialog stays usable.
        ASSERT_EQ(notes.messages().size(), 2u);
        EXPECT_EQ(notes.messages()[1], std::string("Seznam textů nebyl uložen: soubor \""_cz) + rur +
                                           std::string("\\VybPozn.Nbx\" nejde načíst."_cz));
        d->CombNMD->setEditText(QStringLiteral("n2"));
        QTest::mouseClick(d->ButVlozNMD, Qt::LeftButton);
        QTest::mouseClick(d->ButUloz, Qt::LeftButton);
        EXPECT_FALSE(d->isVisible());
    }));
    // The joined text is the note followed by " NMD:" and the NMD text.
    EXPECT_EQ(s->PSK_TEXT, "Mlaz NMD:n2");
    EXPECT_TRUE(s->BylEditovan);
    EXPECT_EQ(notes.messages().size(), 2u);
    // The unreadable file and its backups are as they were; the NMD list was stored.
    EXPECT_EQ(textySoubory(rur, "VybPozn"), pred);
    codelists::TPoznNmdDto znovu;
    znovu.LoadFromFolder(rur);
    EXPECT_EQ(znovu.Poznamky(), nullptr);
    ASSERT_NE(znovu.Nmd(), nullptr);
    EXPECT_EQ(ZMnozinyDoComba(*znovu.Nmd(), "VybTxt"), (std::vector<std::string>{"n1", "n2"}));
}

TEST(dialogs_texty, ALongTextIsKeptWholeInThePickListAndALongGroupTextStaysUnsaved)
{
    test::RecorderNotifier notes;
    TextyDemo demo;
    TPorostniSkupina* s = demo.skupina();
    ASSERT_NE(s, nullptr);
    // A group text longer than the dialog lets through, as another program may have stored it.
    const std::string dlouhy = qt::fromQString(delky(2000, u'\u0161')) + " NMD:" + std::string(3000, 'n');
    s->PSK_TEXT = dlouhy;
    s->BylEditovan = false;
    const QString polozka = delky(5000, u'\u017e');
    ASSERT_TRUE(demo.otevri([&](TFSpPskTxt* d) {
        // Opening splits the text at " NMD:": the note keeps its trailing space and the NMD part
        // gets all 3000 letters.
        EXPECT_EQ(qt::fromQString(d->CombPozn->currentText()), qt::fromQString(delky(2000, u'\u0161')) + " ");
        EXPECT_EQ(d->CombNMD->currentText().size(), 3000);
        QTest::mouseClick(d->ButUloz, Qt::LeftButton);
        EXPECT_TRUE(d->isVisible());
        d->CombDTO->setEditText(polozka);
        // A 5000-letter item goes into the DTO pick list, which is not held to the group text's
        // limit.
        QTest::mouseClick(d->ButVlozDTO, Qt::LeftButton);
        QTest::mouseClick(d->ButNeukl, Qt::LeftButton);
    }));
    EXPECT_EQ(notes.messages(), std::vector<std::string>{std::string("Součet délek textů nesmí být vyšší než 1019"_cz)});
    EXPECT_EQ(s->PSK_TEXT, dlouhy);
    EXPECT_FALSE(s->BylEditovan);
    codelists::TPoznNmdDto znovu;
    znovu.LoadFromFolder(demo.unit->GetRURNazev());
    ASSERT_NE(znovu.Dto(), nullptr);
    // The reloaded DTO list holds the 5000-letter item whole.
    EXPECT_EQ(ZMnozinyDoComba(*znovu.Dto(), "VybTxt"), std::vector<std::string>{qt::fromQString(polozka)});
}

} // namespace dialogs_texty_gui_tests
