#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include "../cursor_fixture.h"
#include "forest_testsupport/test_elements.h"
#include "testsupport/deque_pump.h"
#include "testsupport/recorder_notifier.h"
#include "ui_gui/BoundGrid.h"

using namespace lhp;
using lhp::test::TCountingPresenter;

namespace {

class GridWindow : public QWidget, public BoundForm {
public:
    GridWindow()
    {
        resize(500, 300);
        grid->setObjectName("stGrmDrevina");
        grid->setGeometry(0, 0, 400, 200);
        other->setGeometry(0, 220, 100, 20);
        grid->setBoundForm(this);
        list << grid << other;
    }
    QWidget* formWidget() override { return this; }
    QList<QObject*> components() const override { return list; }
    void controlLeft(QWidget* control) override { left = control; }
    TStringGridMuj* grid = new TStringGridMuj(this);
    QLineEdit* other = new QLineEdit(this);
    QList<QObject*> list;
    QWidget* left = nullptr;
};

class ui_grid_rows : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::registerForestTestClasses();
        w.world()->InstallMessageHook(pump);
        for (const char* name : {"BK", "JD", "DB"}) {
            set->NovyPrvekVzdy(name);
            auto* e = static_cast<test::TTestPrvek*>(set->AktualniPrvek());
            e->Text = name;
            e->Cislo = 12;
            e->ZajistiVlastnosti();
        }
        set->SetAktualniPrvek(set->Prvky()[0]);
        GridBinding& b = window.grid->Binding;
        b.FObLesMN = set.get();
        b.VytvorSloupce();
        for (TElement* e : b.FSloupceMN()->Prvky()) {
            auto* col = static_cast<TVlastnostiSloupcu*>(e);
            col->Viditelny = col->JmenoProperty == "Text" || col->JmenoProperty == "Cislo";
            col->TypPolozky = col->JmenoProperty == "Cislo" ? 'I' : 'A';
            col->PocetZnaku = 3;
            col->Sirka = 60;
        }
        b.NastavSloupce();
        cislo = b.SloupecDleProperty("Cislo");
        text = b.SloupecDleProperty("Text");
        window.grid->MnozinaDoGridu();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        window.grid->setFocus();
    }
    void TearDown() override
    {
        pump.processPending();
        pump.setHook(nullptr);
    }
    int beeps() const
    {
        int n = 0;
        for (const auto& c : recorder.calls()) n += c.type == test::RecorderNotifier::CallType::Beep;
        return n;
    }
    test::TTestPrvek* row(int r) const { return static_cast<test::TTestPrvek*>(window.grid->Binding.RowElement(r)); }
    test::RecorderNotifier recorder;
    test::DequePump pump;
    test::CursorWorld w;
    std::unique_ptr<test::TTestMnozina> set = std::make_unique<test::TTestMnozina>("DR");
    GridWindow window;
    int cislo = -1;
    int text = -1;
};

TEST_F(ui_grid_rows, RefusedTextBeepsAndLeavesCellAndMarkAlone)
{
    ASSERT_EQ(window.grid->Binding.RowCount(), 4);
    window.grid->setCurrentColumn(cislo);
    const TColor mark = row(1)->BarvaProperty("Cislo");
    QTest::keyClicks(window.grid, "a");
    EXPECT_EQ(beeps(), 32);
    EXPECT_EQ(window.grid->Binding.Cell(cislo, 1), "12");
    EXPECT_EQ(row(1)->BarvaProperty("Cislo"), mark);
    EXPECT_FALSE(row(1)->BylEditovan);

    QTest::keyClicks(window.grid, "40");
    EXPECT_EQ(window.grid->Binding.Cell(cislo, 1), "40");
    EXPECT_EQ(row(1)->BarvaProperty("Cislo"), clAqua);
    EXPECT_TRUE(row(1)->BylEditovan);
}

TEST_F(ui_grid_rows, EnterWithoutRulesMovesAlongTheRowThenToTheUnnamedWidget)
{
    window.other->setObjectName("");
    window.grid->setCurrentColumn(0);
    QTest::keyClick(window.grid, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), window.grid);
    EXPECT_EQ(window.grid->Col(), 1);
    QTest::keyClick(window.grid, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), window.other);
    EXPECT_EQ(window.left, window.grid);
}

TEST_F(ui_grid_rows, LeavingPostsTheCellsAndTheGridsExitActions)
{
    w.rule<TAkcePoExitu>("stGrmDrevina#Text", "DoplnMZD", "VZDY");
    w.rule<TAkcePoExitu>("stGrmDrevina", "VypoctiZakmeneni", "VZDY");
    window.grid->setCurrentColumn(text);
    window.other->setFocus();
    EXPECT_EQ(TCountingPresenter::doplnMzdCalls, 0);
    pump.processPending();
    EXPECT_EQ(TCountingPresenter::doplnMzdCalls, 1);
    EXPECT_EQ(TCountingPresenter::vypoctiCalls, 1);
}

TEST_F(ui_grid_rows, RowOperationsAndAnUnboundGrid)
{
    window.grid->SetLRow(3);
    window.grid->UberRadek();
    EXPECT_EQ(window.grid->Binding.RowCount(), 3);
    EXPECT_EQ(window.grid->Row(), 2);
    window.grid->PridejRadek();
    EXPECT_EQ(window.grid->Binding.RowCount(), 4);
    EXPECT_EQ(window.grid->Row(), 3);

    window.grid->Binding.FObLesMN = nullptr;
    window.grid->MnozinaDoGridu();
    EXPECT_EQ(window.grid->Binding.RowCount(), 1);
    EXPECT_TRUE(window.grid->PouzeCteni());
    window.grid->PridejRadek();
    window.grid->UberRadek();
    window.grid->ZkopirujRadek();
    EXPECT_EQ(window.grid->Binding.RowCount(), 1);
    EXPECT_EQ(set->PocetPrvku(), 3);
}

TEST_F(ui_grid_rows, CellsPaintMarksErrorsAndTheHighlight)
{
    row(1)->NastavBarvuProperty("Cislo", clAqua);
    row(2)->NastavChybuProperty("Cislo", 5);
    window.grid->FZvyrazneni = 1;
    window.grid->SetLRow(3);
    window.grid->setCurrentColumn(text);
    const QImage image = window.grid->grab().toImage();
    const QRect aqua = window.grid->CellRect(cislo, 1);
    EXPECT_EQ(image.pixelColor(aqua.left() + 1, aqua.top() + 1), QColor(0, 255, 255));
    const QRect error = window.grid->CellRect(cislo, 2);
    EXPECT_EQ(image.pixelColor(error.right() - 1, error.top() + static_cast<int>(error.height() * 0.85)),
              QColor(255, 0, 0));
    const QRect current = window.grid->CellRect(text, 3);
    EXPECT_EQ(image.pixelColor(current.left() + 1, current.top() + 1), QColor(0, 0, 128));
}

TEST_F(ui_grid_rows, ALongTextGrowsItsRowByEvenStepsUntilItFits)
{
    row(2)->Text = "velmi dlouhy text ktery se nevejde";
    window.grid->MnozinaDoGridu();
    window.grid->FVyskaRadkuDleTextu = true;
    const int before = window.grid->RowHeight(2);
    window.grid->grab();
    const int after = window.grid->RowHeight(2);
    EXPECT_GT(after, before);
    EXPECT_EQ((after - before) % 2, 0);
    EXPECT_EQ(window.grid->RowHeight(1), before);
}

} // namespace
