// Every window the main window opens, as a new user reads it: a Czech title of its own (no internal name), no
// window below the size its contents need, no text in a font too small to read, every grid title whole or wrapped
// and every button caption whole; with the main window at its design size and larger.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "dataset_generator.h"
#include "datasources_unit/LesniCelek.h"
#include "forest/LesniPrvky.h"
#include "modal_driver.h"
#include "platform_qt/qstring_bridge.h"
#include "testsupport/recorder_notifier.h"
#include "ui/CiselnikyRur.h"
#include "ui_gui/MainForm.h"
#include "ui_gui/TextFit.h"
#include "unit_fixture.h"

using namespace lhp;

namespace window_display_tests {

// What a window shows that a reader cannot read whole, one line each.
std::vector<std::string> unreadableWindow(QWidget* window)
{
    std::vector<std::string> faults;
    const QString title = window->windowTitle();
    const QString className = QString::fromLatin1(window->metaObject()->className()).section(QStringLiteral("::"), -1);
    if (title.isEmpty() || title == window->objectName() || title == className || title == className.mid(1) ||
        title.contains(QLatin1Char('_')))
        faults.push_back("title \"" + title.toStdString() + "\"");
    const QSize needed = window->minimumSizeHint();
    if (needed.isValid() && (window->width() < needed.width() || window->height() < needed.height()))
        faults.push_back("opens at " + std::to_string(window->width()) + "x" + std::to_string(window->height()) +
                         ", needs " + std::to_string(needed.width()) + "x" + std::to_string(needed.height()));
    static const char* const english[] = {"Cancel", "Help", "Close", "Apply", "Yes", "No", "Open", "Save"};
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window)) continue;
        const std::string name = w->objectName().toStdString();
        if (w->font().pointSizeF() > 0 && w->font().pointSizeF() < kReadablePoints &&
            (qobject_cast<QAbstractButton*>(w) || w->inherits("QLabel") || w->inherits("QLineEdit")))
            faults.push_back(name + " in " + std::to_string(w->font().pointSizeF()) + " pt");
        if (auto* b = qobject_cast<QPushButton*>(w)) {
            if (textWidth(b->font(), b->text()) > captionRoom(*b)) faults.push_back(name + " caption clipped");
            for (const char* e : english)
                if (b->text().remove(QLatin1Char('&')) == QLatin1String(e)) faults.push_back(name + " \"" + e + "\"");
        }
        if (auto* h = qobject_cast<QHeaderView*>(w); h && h->orientation() == Qt::Horizontal && h->model()) {
            const QFontMetrics metrics(h->font());
            const int margin = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
            for (int s = 0; s < h->count(); ++s) {
                if (h->isSectionHidden(s)) continue;
                const QString text = h->model()->headerData(s, Qt::Horizontal, Qt::DisplayRole).toString();
                const int room = h->sectionSize(s) - margin;
                const bool wraps = h->defaultAlignment() & Qt::TextWordWrap;
                bool whole = metrics.horizontalAdvance(text) <= room;
                if (!whole && wraps) {
                    whole = true;
                    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                        whole = whole && metrics.horizontalAdvance(word) <= room;
                    whole = whole && metrics.boundingRect(QRect(0, 0, room, 1 << 16), Qt::TextWordWrap, text).height() <=
                                         h->height() - 2;
                }
                if (!whole) faults.push_back(name + " title \"" + text.toStdString() + "\" in " + std::to_string(room) + " px");
            }
        }
    }
    return faults;
}

struct Opened {
    std::string title;
    QSize size;
    std::vector<std::string> faults;
};

// Opens a window by `open` (which blocks in the window's exec), looks at it, saves its picture and closes it.
Opened look(const std::string& what, const std::function<void()>& open)
{
    Opened seen;
    bool shown = false;
    test::whenModal<QDialog>([&](QDialog* dialog) {
        shown = true;
        QApplication::processEvents();
        seen = {dialog->windowTitle().toStdString(), dialog->size(), unreadableWindow(dialog)};
        dialog->grab().save(QString::fromStdString(std::string(LHP_GUI_TEST_OUTPUT_DIR) + "/window_" + what + ".png"));
        dialog->reject();
    });
    open();
    if (!shown) test::closeEveryModal();
    EXPECT_TRUE(shown) << what;
    return seen;
}

TEST(mainwindow_display, EveryWindowOfTheMainWindowReadsWhole)
{
    test::RecorderNotifier notes;
    test::UnitFixture fx;
    auto unit = fx.unit();
    tools::writeDemoUnit(fx.root);
    fx.writeKel("");
    fx.chooser.pick(fx.zdroj());
    unit->NastavZdrojDat();
    TOddeleni* odd = unit->NactiOddeleni(2);
    ASSERT_NE(odd, nullptr);
    unit->GetLHC()->OddeleniMN()->NextElement(odd);
    unit->GetLHC()->OddeleniMN()->NastavNaPrvniRekurz();
    TMainForm form;
    form.setUnit(unit.get());
    form.move(0, 0);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.ZobrazAktualni();

    auto click = [&form](const char* button) {
        return [&form, button] { QTest::mouseClick(form.findChild<QPushButton*>(button), Qt::LeftButton); };
    };
    std::vector<std::pair<std::string, std::function<void()>>> windows = {
        {"hlavicka", click("ButHlavLHC")}, {"bezlesi", click("ButBezl")},   {"co_je_noveho", click("ButCoJeNov")},
        {"texty", click("ButNMD_DTO")},     {"kopie_porostu", click("ButKopPor")}, {"kopie_skupiny", click("ButKopPSK")},
        {"ochrana", [&form] { form.OchranaPrirodySkupiny(); }},
    };
    for (int item = 0; item < 12; ++item)
        windows.push_back({"ciselnik" + std::to_string(item),
                           [&form, item] { form.CisRURPolozka(ciselnikyrur::kPolozky[item]); }});

    std::map<std::string, Opened> table;
    for (const QSize size : {QSize(735, 520), QSize(919, 650)}) {
        SCOPED_TRACE(size.width());
        form.resize(size);
        QApplication::processEvents();
        for (const auto& [what, open] : windows) {
            SCOPED_TRACE(what);
            const Opened seen = look(what, open);
            EXPECT_EQ(seen.faults, std::vector<std::string>{});
            table[what] = seen;
        }
    }
    // The table of titles and opening sizes, for the closing note.
    for (const auto& [what, seen] : table)
        std::printf("%-16s %4dx%-4d %s\n", what.c_str(), seen.size.width(), seen.size.height(), seen.title.c_str());
}

} // namespace window_display_tests
