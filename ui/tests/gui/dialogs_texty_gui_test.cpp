// The stand-group texts dialog opened from the main window: the length limit of "Ulož", the close box, the pick
// lists kept in the RUR folder, the skipped opening after an add, and the joined text written into the group.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QLineEdit>

#include <filesystem>
#include <memory>
#include <string>

#include "codelists_model/CodeListSets.h"
#include "dataset_generator.h"
#include "datasources_unit/LesniCelek.h"
#include "forest/LesniPrvky.h"
#include "forest/Prepinace.h"
#include "modal_driver.h"
#include "platform/cz.h"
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
    TPorostniSkupina* skupina() { return unit->GetLHC()->PorostniSkupinaKdyzJe(); }
    // Clicks "NMD,DTO"; `act` runs in the dialog. False when no dialog came.
    bool otevri(std::function<void(TFSpPskTxt*)> act)
    {
        bool ran = false;
        test::whenModal<TFSpPskTxt>([&ran, act = std::move(act)](TFSpPskTxt* d) {
            ran = true;
            QApplication::setActiveWindow(d);
            d->activateWindow();
            QApplication::processEvents();
            act(d);
        }, 3000);
        QTest::mouseClick(form->findChild<QPushButton*>("ButNMD_DTO"), Qt::LeftButton);
        return ran;
    }
};

void textyGrab(QWidget* w, const std::string& name)
{
    w->grab().save(QString::fromStdString((std::filesystem::path(LHP_GUI_TEST_OUTPUT_DIR) / name).string()));
}

QString delky(int n) { return QString(n, QLatin1Char('x')); }

TEST(dialogs_texty, SaveChecksTheLengthAndWritesTheJoinedText)
{
    struct Case {
        int pozn, nmd, dto;
        bool closes;
    };
    const Case cases[] = {{1019, 0, 0, true}, {1000, 10, 10, false}};
    for (const Case& c : cases) {
        test::RecorderNotifier notes;
        TextyDemo demo;
        TPorostniSkupina* s = demo.skupina();
        ASSERT_NE(s, nullptr);
        s->BylEditovan = false;
        bool open = false;
        bool flag = false;
        ASSERT_TRUE(demo.otevri([&](TFSpPskTxt* d) {
            d->CombPozn->setEditText(delky(c.pozn));
            d->CombNMD->setEditText(delky(c.nmd));
            d->CombDTO->setEditText(delky(c.dto));
            QTest::mouseClick(d->ButUloz, Qt::LeftButton);
            open = d->isVisible();
            flag = d->Ulozit;
            if (open) d->close();
        }));
        EXPECT_EQ(open, !c.closes) << c.pozn;
        EXPECT_EQ(flag, c.closes);
        if (c.closes) {
            EXPECT_TRUE(notes.messages().empty());
            EXPECT_EQ(s->PSK_TEXT, std::string(1019, 'x'));
            EXPECT_TRUE(s->BylEditovan);
            EXPECT_EQ(s->BarvaProperty("PSK_TEXT"), clAqua);
            EXPECT_EQ(demo.form->field("StGrm1PSK_TEXT")->text().size(), 1019);
        } else {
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
        d->CombPozn->lineEdit()->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), "Mlaz");
        QTest::mouseClick(d->ButVlozPozn, Qt::LeftButton);
        QTest::mouseClick(d->ButVlozPozn, Qt::LeftButton);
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
        d->close();  // the close box
    }));
    EXPECT_EQ(s->PSK_TEXT, pred);
    EXPECT_FALSE(s->BylEditovan);
    // The list is in the RUR folder: a fresh read of it and the next opening (after "Neukládat") show the item.
    codelists::TPoznNmdDto stored;
    stored.LoadFromFolder(demo.unit->GetRURNazev());
    ASSERT_NE(stored.Poznamky(), nullptr);
    EXPECT_EQ(ZMnozinyDoComba(*stored.Poznamky(), "VybTxt"), std::vector<std::string>{"Mlaz"});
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
    QTimer::singleShot(500, [&] {
        if (qobject_cast<TFSpPskTxt*>(QApplication::activeModalWidget())) opened = true;
        test::closeEveryModal();
    });
    QTest::mouseClick(demo.form->findChild<QPushButton*>("ButNMD_DTO"), Qt::LeftButton);
    EXPECT_FALSE(opened);
    EXPECT_FALSE(forest::switches().NezobrazovatNMD_DTO);
    // The flag is spent: the next click opens it.
    EXPECT_TRUE(demo.otevri([](TFSpPskTxt* d) { d->close(); }));
    QTest::qWait(600);
}

} // namespace dialogs_texty_gui_tests
