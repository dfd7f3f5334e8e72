#pragma once
// The program's real message boxes in a GUI test, closed from the keyboard as the planner closes them.
#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <string>
#include <vector>

#include "platform/notifier.h"
#include "platform_qt/qstring_bridge.h"
#include "platform_qt/qt_notifier.h"

namespace lhp::test {

// Installs the program's real boxes for its life (each takes the focus while it is open): every box that opens
// meanwhile is closed with Return on its focused button, and its text kept.
class BoxesClosedByReturn {
public:
    BoxesClosedByReturn() : use_(boxes_)
    {
        QObject::connect(&closer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            texts.push_back(qt::fromQString(box->text()));
            QWidget* focused = QApplication::focusWidget();
            QTest::keyClick(focused && focused->window() == box ? focused : box, Qt::Key_Return);
        });
        closer_.start(20);
    }
    BoxesClosedByReturn(const BoxesClosedByReturn&) = delete;
    BoxesClosedByReturn& operator=(const BoxesClosedByReturn&) = delete;

    std::vector<std::string> texts;  // CP1250

private:
    qt::QtNotifier boxes_;
    ScopedNotifier use_;
    QTimer closer_;
};

} // namespace lhp::test
