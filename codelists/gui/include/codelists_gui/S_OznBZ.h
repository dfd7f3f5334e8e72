#pragma once
// The dialog of the lowest numbers that designate non-forest land, other land and the remaining areas.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace lhp::codelists {

class TS_OznBZ : public QDialog {
    Q_OBJECT
public:
    explicit TS_OznBZ(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

    // Reads the limits from the settings file and shows them.
    void FormShow();
    // Converts all three texts before storing any; a text that is no integer shows the conversion error and
    // leaves the limits, the file and the dialog as they are. Otherwise stores and writes them and closes (a
    // settings file that cannot be written shows its error).
    void OKBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace lhp::codelists
