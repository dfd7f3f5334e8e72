// The main window offscreen, resized as a user drags its edges: the size it takes and how its contents follow.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "dataset_generator.h"
#include "forest/LesniPrvky.h"
#include "forest_base/ELesObec.h"
#include "platform/paths.h"
#include "program_folder.h"
#include "testsupport/recorder_notifier.h"
#include "testsupport/temp_dir.h"
#include "ui/MainWindowScaling.h"
#include "ui_gui/BoundField.h"
#include "ui_gui/BoundGrid.h"
#include "ui_gui/CodeListCombo.h"
#include "ui_gui/MainForm.h"

using namespace lhp;

namespace {

// Each of x, y, width and height goes through scaledBy on its own, so the right and bottom edges
// follow from the scaled width and height rather than being scaled themselves.
QRect scaledRect(const QRect& r, int M, int D)
{
    return QRect(scaledBy(r.x(), M, D), scaledBy(r.y(), M, D), scaledBy(r.width(), M, D), scaledBy(r.height(), M, D));
}

TEST(mainwindow_build, ResizingKeepsTheAspectRatioAndScalesTheContentsWithTheHeight)
{
    test::ProgramFolder folder("", true);
    test::RecorderNotifier notes;
    // The design size is 735 x 520, and the ratio the contents follow is M / D. When both edges
    // grow, the smaller growth governs and the other edge follows the design ratio. For 1000 x 600
    // the height wins and the width becomes 600 * 735 / 520 = 848. For 800 x 1000 the width wins
    // and the height becomes 800 * 520 / 735 = 566. A change of width alone keeps the asked size
    // but moves nothing. With the switch off, the asked size is taken as it is.
    struct Case {
        const char* what;
        bool scaleOn;
        QSize asked;
        QSize taken;
        int M, D;  // M == D: nothing moves
    } cases[] = {
        {"bottom edge alone", true, {735, 1040}, {1470, 1040}, 1040, 520},
        {"wider more than higher", true, {1000, 600}, {848, 600}, 600, 520},
        {"higher more than wider", true, {800, 1000}, {800, 566}, 566, 520},
        {"right edge alone", true, {1200, 520}, {1200, 520}, 1, 1},
        {"switch off", false, {735, 1040}, {735, 1040}, 1, 1},
    };
    // Every case builds a fresh form, so the geometry snapshot and the switch of one case never
    // carry into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TMainForm form;
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        ASSERT_EQ(form.size(), QSize(735, 520));
        // The snapshot is keyed by object name. Only direct children of Panel1 are compared, not
        // widgets nested inside them.
        std::map<std::string, QRect> before;
        for (QWidget* w : form.Panel1()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            before[w->objectName().toStdString()] = w->geometry();
        const std::vector<int> columnsBefore = form.grid("stGrmDrevina")->Binding.ColumnWidths();
        const int maxWidthBefore = form.combo("CobOLH")->MaxWidth;
        const int fontBefore = form.control("StGrm1VEK")->font().pointSize();

        // The switch is set before the resize so that this resize already obeys it.
        form.setScaleOnResize(c.scaleOn);
        form.resize(c.asked);
        // Lets the resize events be handled before the taken size and the geometries are read.
        QApplication::processEvents();
        EXPECT_EQ(form.size(), c.taken);

        // Every control not laid under a combo or a selector is placed and sized by M / D; one under them shows
        // only their arrow beside it.
        std::map<std::string, QWidget*> under;
        // Maps each field lying under a combo or a selector to that control. Such a field keeps
        // only the arrow of the control beside it, so its expected width is the control's width
        // minus 15.
        for (const std::string& combo : form.comboNames())
            under[form.combo(combo)->Pole()->objectName().toStdString()] = form.combo(combo);
        const char* selectors[][2] = {{"CobODD", "StGrm1ODD"}, {"CobMunDIL", "stGrm1DIL"}, {"CobMunPOR", "StGrm1POR"},
                                      {"CobMunPSK", "StGrm1PSK"}, {"CobMunETAZ", "StGrm1ETAZ"}};
        for (const auto& pair : selectors) under[pair[1]] = form.control(pair[0]);
        int checked = 0;
        for (QWidget* w : form.Panel1()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const std::string name = w->objectName().toStdString();
            // Skips unnamed children and any child created after the snapshot, which has nothing
            // to compare against.
            if (name.empty() || !before.count(name)) continue;
            ++checked;
            const QRect want = scaledRect(before[name], c.M, c.D);
            if (c.M == c.D) {
                EXPECT_EQ(w->geometry(), before[name]) << name;
            } else if (under.count(name)) {
                EXPECT_EQ(w->pos(), want.topLeft()) << name;
                EXPECT_EQ(w->height(), want.height()) << name;
                EXPECT_EQ(w->width(), under[name]->width() - 15) << name;
            } else {
                EXPECT_EQ(w->geometry(), want) << name;
            }
        }
        // Guards against a loop that compared almost nothing, for example if Panel1 had lost its
        // direct children.
        EXPECT_GT(checked, 136);
        // A combo whose widened list would end closer than 10 px to the right edge moves left when dropped down.
        const int W = scaledBy(735, c.M, c.D);
        for (const std::string& name : form.comboNames()) {
            const TComboBoxCiselnik* combo = form.combo(name);
            if (c.M == c.D) continue;
            if (W - 10 >= combo->x() + combo->MaxWidth)
                EXPECT_EQ(combo->MaxLeft, -1111) << name;
            else
                EXPECT_EQ(combo->MaxLeft, W - combo->MaxWidth - 10) << name;
        }
        // Values that are not geometry scale by the same M / D: the widened list width, the font
        // size, every column width of the species grid, and the alternative left of StGrm1PSK_P,
        // which is 186 at the design size.
        EXPECT_EQ(form.combo("CobOLH")->MaxWidth, scaledBy(maxWidthBefore, c.M, c.D));
        EXPECT_EQ(form.control("StGrm1VEK")->font().pointSize(), scaledBy(fontBefore, c.M, c.D));
        std::vector<int> columnsWanted;
        for (int width : columnsBefore) columnsWanted.push_back(scaledBy(width, c.M, c.D));
        EXPECT_EQ(form.grid("stGrmDrevina")->Binding.ColumnWidths(), columnsWanted);
        EXPECT_EQ(form.alternativeLefts().at("StGrm1PSK_P"), scaledBy(186, c.M, c.D));
    }
}

} // namespace
