#pragma once
// The watch window: a small table of line-command expressions, each evaluated by the window's own interpreter on
// the element its opener sets. A failing row shows the interpreter's error line in its value cell.
#include <QWidget>

#include <memory>

#include "framework/Services.h"

class QHeaderView;
class QTableWidget;

namespace lhp {

class TCommandLine;

class TWatchForm : public QWidget, public WatchWindow {
    Q_OBJECT
public:
    // Shown at once; its close box hides it.
    explicit TWatchForm(QWidget* parent = nullptr);
    ~TWatchForm() override;

    TCommandLine* Interpreter() const { return interpreter_; }
    void UpdateWatches();

    void setActiveElement(TElement* element) override;
    void updateWatches() override { UpdateWatches(); }

    QHeaderView* Header;
    QTableWidget* SG;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitColumns();

    TCommandLine* interpreter_;
};

std::unique_ptr<WatchWindow> createWatchForm();

} // namespace lhp
