#pragma once
// The small windows the rest of the system uses instead of stock message boxes: the question form, the input
// form, the progress window and the what's-new window. Each is created fresh for one use.
#include <QDialog>
#include <QPointer>
#include <string>
#include <string_view>
#include <QWidget>

#include "platform/notifier.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace lhp {

// The modal question form: three lines, "Ano" and "Ne", on request "Ano všem" and "Ne všem". "Ne" has the focus
// unless the caller asks otherwise, so Enter answers no; Esc presses "Ne"; the title-bar close answers neither.
class TdotazF1 : public QDialog {
    Q_OBJECT
public:
    explicit TdotazF1(QWidget* parent = nullptr);

    // Caption, lines, the "všem" buttons, the focus, the "Ne" caption and the width of the form (it opens over the
    // window that asks).
    void apply(const QuestionForm& form);

    QFrame* Bevel;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QPushButton* OKBtn;       // "Ano"
    QPushButton* CancelBtn;   // "Ne"
    QPushButton* ButAnoVsem;  // "Ano všem"
    QPushButton* ButNeVsem;   // "Ne všem"
    bool Odpoved = false;
    bool ProVsechny = false;

    QuestionAnswer answer() const { return {Odpoved, ProVsechny}; }
    void reject() override;   // Esc and the title-bar close

protected:
    void showEvent(QShowEvent* event) override;

private:
    void answerWith(bool yes, bool forAll);
    // Grows the form to show the whole question.
    void fitQuestion();
};

// The modal input form: Label1/Label2 above Edit1, Label3/Label4 above Edit2, a check box, "Aplikuj" and
// "Storno" ("Storno" has the focus unless the caller moves it).
class TFdotazZad : public QDialog {
    Q_OBJECT
public:
    explicit TFdotazZad(QWidget* parent = nullptr);
    void apply(const InputRequest& request);
    InputAnswer answer() const;

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QCheckBox* CheckBox1;
    QPushButton* OKBtn;      // "Aplikuj"
    QPushButton* CancelBtn;  // "Storno"
    bool Aplikovano = false;

protected:
    void showEvent(QShowEvent* event) override;
};

// The modeless progress window. While it is shown the cursor is the hourglass; it is restored exactly once, when
// the window closes or is destroyed while shown. A closed window releases itself later: hold it by QPointer.
class TF_gaugeForm : public QWidget {
    Q_OBJECT
public:
    explicit TF_gaugeForm(QWidget* parent = nullptr);
    ~TF_gaugeForm() override;

    int MaxValue() const { return maxValue_; }
    void SetMaxValue(int value);
    int Progress() const;
    // Ignored while the maximum is not above 0.
    void SetProgress(int value);
    bool DoCloseQuery = false;

    QProgressBar* ProgressBar;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void restoreCursor();
    bool cursorSet_ = false;
    int maxValue_ = 100;
};

// The notifier's progress window: a TF_gaugeForm shown with the caption, closed when this goes. The user may
// close the window first: it then frees itself and closeRequested() holds.
class GaugeProgress : public ProgressDialog {
public:
    GaugeProgress(std::string_view caption, int maxValue, QWidget* parent = nullptr,
                  std::optional<WindowPosition> position = std::nullopt);
    ~GaugeProgress() override;
    GaugeProgress(const GaugeProgress&) = delete;
    GaugeProgress& operator=(const GaugeProgress&) = delete;

    void setMaxValue(int maxValue) override;
    void setProgress(int value) override;
    bool closeRequested() const override;
    // The window, none once the user closed it and it was freed.
    TF_gaugeForm* form() const { return form_; }

private:
    QPointer<TF_gaugeForm> form_;
};

// "Co je nového ?": this program's release notes, newest first, compiled in.
class TFSpCoJeNov : public QDialog {
    Q_OBJECT
public:
    explicit TFSpCoJeNov(QWidget* parent = nullptr);
    QPlainTextEdit* Memo1;
};

// The release notes shown by TFSpCoJeNov (CP1250).
std::string releaseNotes();

} // namespace lhp
