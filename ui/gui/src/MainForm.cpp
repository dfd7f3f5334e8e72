#include "ui_gui/MainForm.h"

#include <QCloseEvent>

namespace lhp {

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle("PIM 2011");
    resize(735, 520);
    move(150, 64);
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    if (event->isAccepted()) emit closed();
}

} // namespace lhp
