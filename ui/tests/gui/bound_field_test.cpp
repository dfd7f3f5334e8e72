/*
 * Drives TStringGridMujJednoPole fields in a shown Qt window through real key, mouse and paint
 * events. FieldWindow is both the widget and the BoundForm the fields report to; it lists its
 * children in the order they were added and counts refreshForm calls. The ui_grid fixture hooks a
 * DequePump into a CursorWorld and adds a cursor rule plus Entry and Exit actions for StGrm1VEK.
 * It then binds two fields to properties of one test element. Actions run only when processPending
 * is called, so tests call it before counting.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

#include "../cursor_fixture.h"
#include "forest_testsupport/test_elements.h"
#include "testsupport/deque_pump.h"
#include "testsupport/recorder_notifier.h"
#include "ui_gui/BoundField.h"
#include "ui_gui/BoundForm.h"

using namespace lhp;
using lhp::test::TCountingPresenter;

namespace {

// Its refreshForm only counts calls, so a test can see that the rules' actions asked the form to
// refresh.
class FieldWindow : public QWidget, public BoundForm {
public:
    FieldWindow()
    {
        auto* layout = new QVBoxLayout(this);
        // The object names are the keys the rules in SetUp are written against; the line edit's
        // empty name leaves it unnamed.
        vek = add(new TStringGridMujJednoPole, "StGrm1VEK");
        zakm = add(new TStringGridMujJednoPole, "StGrm1ZAKM");
        unbound = add(new TStringGridMujJednoPole, "StGrm1POZN");
        unnamed = add(new QLineEdit, "");
        for (QObject* o : list) layout->addWidget(static_cast<QWidget*>(o));
        // Only the three grid fields get this form; the plain line edit is never bound.
        for (auto* f : {vek, zakm, unbound}) f->setBoundForm(this);
    }
    template <class W> W* add(W* w, const char* name)
    {
        w->setObjectName(QString::fromLatin1(name));
        list << w;
        return w;
    }
    QWidget* formWidget() override { return this; }
    QList<QObject*> components() const override { return list; }
    void refreshForm() override { ++refreshes; }

    QList<QObject*> list;
    TStringGridMujJednoPole* vek;
    TStringGridMujJednoPole* zakm;
    TStringGridMujJednoPole* unbound;
    QLineEdit* unnamed;
    int refreshes = 0;
};

class ui_grid : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::registerForestTestClasses();
        w.world()->InstallMessageHook(pump);
        // A cursor rule leads from StGrm1VEK to StGrm1ZAKM; the Entry and Exit actions that follow
        // are counted by TCountingPresenter.
        w.rule("StGrm1VEK", "r1", "VZDY", "StGrm1ZAKM");
        w.rule<TAkcePoEntru>("StGrm1VEK", "DoplnMZD", "VZDY");
        w.rule<TAkcePoExitu>("StGrm1VEK", "VypoctiZakmeneni", "VZDY");
        storey->Cislo = 80;
        storey->Text = "pozn";
        storey->ZajistiVlastnosti();
        bind(window.vek, "Cislo", {'I', 3, 0, true});
        bind(window.zakm, "Text", {' ', 0, 0, true});
        // StGrm1POZN is loaded with no element or property, which is what makes it the unbound
        // field.
        window.unbound->NactiZElementu();
        window.show();
        // Waits for the window to become active so that the focus changes made by the tests take
        // effect.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        window.vek->setFocus();
    }
    void TearDown() override
    {
        // Actions still queued are run before the hook is cleared, so none is left pending after
        // the test.
        pump.processPending();
        pump.setHook(nullptr);
    }
    void bind(TStringGridMujJednoPole* f, const char* property, TextRules rules)
    {
        f->Binding.FObLesPrvek = storey.get();
        f->Binding.JmenoProperty = property;
        f->Binding.Rules = rules;
        f->NactiZElementu();
    }
    int beeps() const
    {
        int n = 0;
        for (const auto& c : recorder.calls()) n += c.type == test::RecorderNotifier::CallType::Beep;
        return n;
    }
    test::RecorderNotifier recorder;
    test::DequePump pump;
    test::CursorWorld w;
    // Declared before the window, so the window and its fields, which point at this element, are
    // destroyed first.
    std::unique_ptr<test::TTestPrvek> storey = std::make_unique<test::TTestPrvek>();
    FieldWindow window;
};

TEST_F(ui_grid, TypedValueIsWrittenMarkedAndTheRulesMoveTheFocus)
{
    EXPECT_EQ(window.vek->text(), QStringLiteral("80"));
    window.vek->selectAll();
    QTest::keyClicks(window.vek, "120");
    QTest::keyClick(window.vek, Qt::Key_Return);
    EXPECT_EQ(storey->Cislo, 120);
    EXPECT_EQ(storey->BarvaProperty("Cislo"), clAqua);
    EXPECT_TRUE(storey->BylEditovan);
    EXPECT_EQ(QApplication::focusWidget(), window.zakm);
    // The Enter and Exit actions wait in the pump's queue, while the focus move has already
    // happened.
    EXPECT_EQ(TCountingPresenter::doplnMzdCalls, 0);  // deferred until the pump runs
    pump.processPending();
    EXPECT_EQ(TCountingPresenter::doplnMzdCalls, 1);
    EXPECT_EQ(TCountingPresenter::vypoctiCalls, 1);
    EXPECT_EQ(window.refreshes, 1);
    EXPECT_EQ(beeps(), 0);
}

TEST_F(ui_grid, AFieldEnteredByTheKeyboardHasItsTextSelectedSoTypingReplacesIt)
{
    struct Case {
        const char* name;
        std::function<void()> enter;  // brings the cursor into the second field
        bool refreshed;               // the rules' actions read the field again before the user types
        const char* expected;
    };
    // The first three cases enter by keyboard and expect the old text to be replaced by "8". The
    // mouse click near the right edge puts the cursor after "pozn", so the key is inserted there.
    const Case cases[] = {
        {"Enter and the cursor rule", [&] { QTest::keyClick(window.vek, Qt::Key_Return); }, false, "8"},
        {"Enter, then the window refreshed", [&] { QTest::keyClick(window.vek, Qt::Key_Return); }, true, "8"},
        {"Tab", [&] { QTest::keyClick(window.vek, Qt::Key_Tab); }, false, "8"},
        {"a click puts the cursor where it points",
         [&] { QTest::mouseClick(window.zakm, Qt::LeftButton, {}, QPoint(window.zakm->width() - 3, 5)); }, false,
         "pozn8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storey->Text = "pozn";
        window.zakm->NactiZElementu();
        window.vek->setFocus(Qt::MouseFocusReason);
        c.enter();
        ASSERT_EQ(QApplication::focusWidget(), window.zakm);
        if (c.refreshed) {
            pump.processPending();
            window.zakm->NactiZElementu();
        }
        QTest::keyClicks(window.zakm, "8");
        EXPECT_EQ(window.zakm->text(), QString::fromLatin1(c.expected));
        // Escape reloads the property, undoing the typed 8 before the next case.
        QTest::keyClick(window.zakm, Qt::Key_Escape);
    }
    // Enter that keeps the cursor in its field (no rule leads elsewhere) selects the text too.
    window.list.removeOne(window.unnamed);
    // With the unnamed line edit gone from the components, no widget follows StGrm1ZAKM, so Enter
    // keeps the focus there.
    window.zakm->setFocus(Qt::MouseFocusReason);
    // The cursor is put inside the text, so a fully replaced text shows that it was selected and
    // not typed into.
    window.zakm->setCursorPosition(2);
    QTest::keyClick(window.zakm, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), window.zakm);
    QTest::keyClicks(window.zakm, "x");
    EXPECT_EQ(window.zakm->text(), QStringLiteral("x"));
}

TEST_F(ui_grid, DigitsFieldSwallowsLettersAndAFourthDigit)
{
    window.vek->selectAll();
    QTest::keyClick(window.vek, Qt::Key_Delete);
    QTest::keyClicks(window.vek, "a");
    EXPECT_EQ(window.vek->text(), QString());
    QTest::keyClicks(window.vek, "1234");
    EXPECT_EQ(window.vek->text(), QStringLiteral("123"));
    // With the third digit selected, the length check lets a fourth key in because that key
    // replaces the digit.
    window.vek->setSelection(2, 1);
    QTest::keyClicks(window.vek, "9");
    EXPECT_EQ(window.vek->text(), QStringLiteral("129"));
    EXPECT_EQ(beeps(), 0);
    QTest::keyClick(window.vek, Qt::Key_Escape);  // reloads the property's text
    EXPECT_EQ(window.vek->text(), QStringLiteral("80"));
}

TEST_F(ui_grid, DollarTogglesTheMarkAndMovesOnLikeEnter)
{
    storey->NastavBarvuProperty("Cislo", clAqua);
    // The property starts as clAqua, so the first $ turns it clYellow and the second turns it
    // back.
    QTest::keyClicks(window.vek, "$");
    EXPECT_EQ(storey->BarvaProperty("Cislo"), clYellow);
    EXPECT_TRUE(storey->BylEditovan);
    EXPECT_EQ(QApplication::focusWidget(), window.zakm);
    window.vek->setFocus();
    QTest::keyClicks(window.vek, "$");
    EXPECT_EQ(storey->BarvaProperty("Cislo"), clAqua);
}

TEST_F(ui_grid, UnknownPropertyShowsAStarAndAnUnboundFieldTakesNoKeys)
{
    window.zakm->Binding.JmenoProperty = "NENI";
    window.zakm->NactiZElementu();
    EXPECT_EQ(window.zakm->text(), QStringLiteral("*"));
    window.unbound->setFocus();
    QTest::keyClicks(window.unbound, "12");
    // Neither the keys nor Enter have any effect: the text stays empty and the focus stays put.
    QTest::keyClick(window.unbound, Qt::Key_Return);
    EXPECT_EQ(window.unbound->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), window.unbound);
}

TEST_F(ui_grid, FieldsPaintTheirMarkErrorCornerAndUnboundBackground)
{
    storey->NastavBarvuProperty("Cislo", clAqua);
    storey->NastavChybuProperty("Cislo", 5);
    // Focus goes to the line edit, so the first image shows no focus colour.
    window.unnamed->setFocus();  // no field is highlighted
    window.vek->NactiZElementu();
    const QImage vek = window.vek->grab().toImage();
    EXPECT_EQ(vek.pixelColor(2, vek.height() / 2), QColor(0, 255, 255));
    // The error corner is painted red near the right edge, low down in the field.
    EXPECT_EQ(vek.pixelColor(vek.width() - 2, static_cast<int>(vek.height() * 0.85)), QColor(255, 0, 0));
    const QImage unbound = window.unbound->grab().toImage();
    EXPECT_EQ(unbound.pixelColor(2, unbound.height() / 2), QColor(255, 255, 225));
    window.vek->setFocus();
    const QImage focused = window.vek->grab().toImage();
    EXPECT_EQ(focused.pixelColor(2, 2), QColor(0, 0, 128));
}

} // namespace
