#pragma once
// The copy dialog: the current stand group, or the current stand with everything in it, to the compartment,
// sub-compartment, stand (and stand-group designation) typed as the target.
#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace lhp {

struct KopieCil;

class TFDilPorPsk : public QDialog {
    Q_OBJECT
public:
    explicit TFDilPorPsk(QWidget* parent = nullptr);

    // Runs the copy to the target; true when copied (the dialog then closes).
    std::function<bool(bool skupina, const KopieCil& cil)> Zkopiruj;
    bool Zkopirovano = false;

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10;
    QLineEdit *EdOdd, *EdDil, *EdPor, *EdPSK;
    QLineEdit *EdOddKam, *EdDilKam, *EdPorKam, *EdPSKKam;
    QPushButton* ButOK;
    QPushButton* ButCancel;

    // Stand-group mode while the target designation is shown.
    bool RezimSkupiny() const;
    void ButOKClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace lhp
