#pragma once
// The stand group's texts dialog: the note, the NMD and the DTO reason, each typed or picked from a list kept
// in the data set's RUR folder; "Ulož" checks their length and sets the save flag.
#include <QDialog>

#include "forest_base/ELesObec.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace lhp {

namespace datasources {
class TLesniCelek;
}

class TFSpPskTxt : public QDialog {
    Q_OBJECT
public:
    explicit TFSpPskTxt(QWidget* parent = nullptr);

    WeakRef<datasources::TLesniCelek> Celek;
    bool Ulozit = false;  // the save flag: set only by "Ulož"

    QLabel* LabPozn;
    QComboBox* CombPozn;
    QPushButton* ButVlozPozn;
    QPushButton* ButVymazPozn;
    QLabel* LabNMD;
    QComboBox* CombNMD;
    QPushButton* ButVlozNMD;
    QPushButton* ButVymazNMD;
    QLabel* LabDTO;
    QComboBox* CombDTO;
    QPushButton* ButVlozDTO;
    QPushButton* ButVymazDTO;
    QPushButton* ButUloz;
    QPushButton* ButNeukl;

    // Marks the label as required (" Nutno doplnit!", bold, red) and focuses its combo.
    void OznacPovinne(QLabel* label, QComboBox* combo);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void vloz(int kind);
    void vymaz(int kind);
    void uloz(int kind);
    QComboBox* combo(int kind) const;
};

// The texts command of the main window: the dialog for the current stand group, its texts joined into the
// group's text when saved. `vzdy` off: only when the group has reasons or its storey lacks the MZD it must have.
// True when the group's text changed.
bool TextySkupiny(datasources::TLesniCelek* celek, bool vzdy, QWidget* parent);

} // namespace lhp
