#pragma once
// The check of an area import: the part's stand groups and plots beside the number of mapped areas of each, and
// the mapped areas the data lack, in a grid the planner reads before the import goes on.
#include "datasources_gis/NactiPlochy.h"
#include "ui_gui/BoundGrid.h"

#include <QDialog>

class QFrame;
class QGroupBox;

namespace lhp::datasources {

class TFSP_KonNactiPl : public QDialog {
    Q_OBJECT
public:
    explicit TFSP_KonNactiPl(QWidget* parent = nullptr);

    // Binds the lines and copies them into the grid.
    void Napln(TSumNactP0110Mn& radky);
    // Copies the bound lines into the grid again.
    void Zobraz();

    QFrame* Panel1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    TStringGridMuj* StGrmSumNact = nullptr;

protected:
    // The lines may have changed since they were shown: the grid is refilled before every repaint.
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Shows the check modally; installed by the program.
class KontrolaPlochOkno : public KontrolaNacitanychPloch {
public:
    explicit KontrolaPlochOkno(QWidget* parent = nullptr) : parent_(parent) {}
    void zobraz(TSumNactP0110Mn& radky, TLesniCelek& celek, TOddeleni& oddeleni, int uroven) override;

private:
    QWidget* parent_;
};

// The program's presenter of the check, for the start to install.
KontrolaPlochOkno& kontrolaPlochOkno();

} // namespace lhp::datasources
