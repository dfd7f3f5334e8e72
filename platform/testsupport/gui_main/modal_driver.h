#pragma once
// Drives a modal window that a test opens through its real exec(): the code under test blocks in the window's own
// event loop, so the test's actions have to be queued before the call that shows it.
#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace lhp::test {

// Closes every modal window still open; a test whose expected window never came leaves no loop blocking the run.
inline void closeEveryModal()
{
    for (int guard = 0; guard < 32; ++guard) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            return;
        }
        modal->close();
        if (QApplication::activeModalWidget() == modal) {
            modal->hide();
        }
    }
}

// Once a modal window of class T is the active one, runs `act` on it (the act closes it, normally through the
// window's own buttons). Polls from the event loop; after `timeoutMs` every modal window is closed and the test fails.
template <class T>
void whenModal(std::function<void(T*)> act, int timeoutMs = 10000)
{
    struct Poll {
        std::function<void(T*)> act;
        QDeadlineTimer deadline;
    };
    auto poll = std::make_shared<Poll>(Poll{std::move(act), QDeadlineTimer(timeoutMs)});
    auto step = std::make_shared<std::function<void()>>();
    *step = [poll, step] {
        if (auto* window = qobject_cast<T*>(QApplication::activeModalWidget())) {
            auto run = std::move(poll->act);
            *step = nullptr; // breaks the cycle of the shared step
            run(window);
            return;
        }
        if (poll->deadline.hasExpired()) {
            ADD_FAILURE() << "the expected modal window did not open in time";
            *step = nullptr;
            closeEveryModal();
            return;
        }
        QTimer::singleShot(10, *step);
    };
    QTimer::singleShot(0, *step);
}

} // namespace lhp::test
