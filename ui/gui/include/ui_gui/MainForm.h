#pragma once
// The main window: for now only what the program start needs of it (the main tool, its flag, caption and size).
#include <QMainWindow>

#include "framework/MainTool.h"

namespace lhp {

class TMainForm : public QMainWindow, public TPersistent {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);

    WeakRef<TOldMainTool> MainTool;
    // Set to false by the main tool.
    bool MainToolFlag = true;

signals:
    // The window has closed: the program ends.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace lhp
