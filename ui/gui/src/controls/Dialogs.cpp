/*
 * Builds the program's fixed-layout dialogs: a question form with up to four answer buttons, a
 * form for entering two texts, a progress gauge window, and a read-only window of release notes.
 * Callers fill the question and text-entry dialogs through apply, show them, and then read the
 * answer. For the question form that is the Odpoved and ProVsechny fields, which answerWith sets.
 * For the text-entry form it is answer(), built from Aplikovano and the widgets. Each showEvent
 * clears the previous answer first. GaugeProgress creates and shows a TF_gaugeForm and forwards
 * the maximum and the progress to it. The form shows a wait cursor while it is visible and records
 * when the user closes it, so callers can poll closeRequested.
 */
#include "ui_gui/Dialogs.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/cz.h"
#include "platform/pump.h"
#include "platform_qt/qstring_bridge.h"

namespace lhp {
using namespace lhp::literals;

namespace {

// QWidget::font returns a copy, so it is changed and set back; child widgets without their own
// font inherit the bold one.
void makeBold(QWidget* w)
{
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

// The extra arguments come first and the parent last, so for example named<QLabel>(this, "Label1",
// text) calls QLabel(text, this) and the parent owns the widget.
template <class W, class... A> W* named(QWidget* parent, const char* name, A&&... args)
{
    auto* w = new W(std::forward<A>(args)..., parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// CustomizeWindowHint turns off the default decorations, so the title bar shows only the hints
// listed here, with a close button and nothing else.
const Qt::WindowFlags kDialogBorder =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

} // namespace

// ---------------------------------------------------------------------------------------------------------------
TdotazF1::TdotazF1(QWidget* parent) : QDialog(parent, kDialogBorder)
{
    setObjectName("dotazF1");
    makeBold(this);
    // Design size: a 57-pixel sunken band from y 2, three 17-pixel label rows from y 5, and
    // 25-pixel buttons at y 63, ending at 88 of the 91.
    setFixedSize(499, 91);
    Bevel = new QFrame(this);
    Bevel->setFrameShape(QFrame::Panel);
    Bevel->setFrameShadow(QFrame::Sunken);
    Bevel->setGeometry(4, 2, 491, 57);
    Label1 = named<QLabel>(this, "Label1", QStringLiteral("Label1"));
    Label2 = named<QLabel>(this, "Label2", QStringLiteral("Label2"));
    Label3 = named<QLabel>(this, "Label3", QStringLiteral("   "));
    int top = 5;
    // Labels stack at y 5, 22 and 39.
    for (QLabel* label : {Label1, Label2, Label3}) {
        label->setGeometry(10, top, 479, 17);
        top += 17;
    }
    OKBtn = named<QPushButton>(this, "OKBtn", qt::toQString("Ano"_cz));
    CancelBtn = named<QPushButton>(this, "CancelBtn", qt::toQString("Ne"_cz));
    ButAnoVsem = named<QPushButton>(this, "ButAnoVsem", qt::toQString("Ano všem"_cz));
    ButNeVsem = named<QPushButton>(this, "ButNeVsem", qt::toQString("Ne všem"_cz));
    int left = 8;
    // Buttons sit at x 8, 104, 200 and 296: 90 wide with 6-pixel gaps.
    for (QPushButton* b : {OKBtn, CancelBtn, ButAnoVsem, ButNeVsem}) {
        // Enter presses the button that has the focus: every button is an auto-default one, none is fixed.
        b->setAutoDefault(true);
        b->setGeometry(left, 63, 90, 25);
        left += 96;
    }
    ButAnoVsem->hide();
    ButNeVsem->hide();
    connect(OKBtn, &QPushButton::clicked, this, [this] { answerWith(true, false); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { answerWith(false, false); });
    connect(ButAnoVsem, &QPushButton::clicked, this, [this] { answerWith(true, true); });
    connect(ButNeVsem, &QPushButton::clicked, this, [this] { answerWith(false, true); });
    // With Cancel focused, Enter answers through CancelBtn unless apply moves the focus.
    CancelBtn->setFocus();
}

// Texts and width must be set before fitQuestion, which measures the current label texts and takes
// the margin from the current widths.
void TdotazF1::apply(const QuestionForm& form)
{
    setWindowTitle(qt::toQString(form.Caption));
    Label1->setText(qt::toQString(form.Label1));
    Label2->setText(qt::toQString(form.Label2));
    Label3->setText(qt::toQString(form.Label3));
    // An empty CaptionNe falls back to the constructor's caption.
    CancelBtn->setText(qt::toQString(form.CaptionNe.empty() ? std::string("Ne"_cz) : form.CaptionNe));
    ButAnoVsem->setVisible(form.ShowAnoVsem);
    ButNeVsem->setVisible(form.ShowNeVsem);
    (form.FocusAno ? OKBtn : CancelBtn)->setFocus();
    // With Width 600 the form becomes 600 wide, the band 592 and each label 580, keeping the
    // 20-pixel margin that fitQuestion reads back.
    if (form.Width) {
        setFixedWidth(*form.Width);
        Bevel->setFixedWidth(*form.Width - 8);
        for (QLabel* label : {Label1, Label2, Label3}) label->setFixedWidth(*form.Width - 20);
    }
    fitQuestion();
}

// The question is read whole: a line too long for the form wraps at its blanks and the form grows downwards for
// it; a word too long even for a line widens the form, as far as the screen allows. Where the grown form stands is
// the window placement's choice when it is shown (over the window that asks).
void TdotazF1::fitQuestion()
{
    // Without a primary screen, a 16384-pixel square is used as the limit.
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1 << 14, 1 << 14);
    // In the design, 499 − 479 = 20 pixels.
    const int margins = width() - Label1->width();
    int lineWidth = Label1->width();
    // The line width never shrinks below the current label width; it only grows to the widest
    // single word plus 2 pixels.
    for (QLabel* label : {Label1, Label2, Label3})
        for (const QString& word : label->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            lineWidth = std::max(lineWidth, label->fontMetrics().horizontalAdvance(word) + 2);
    // On a 1920-pixel screen with 20-pixel margins, lines stay within 1884 pixels and the form
    // within 1904.
    lineWidth = std::min(lineWidth, screen.width() - margins - 16);
    const int first = Label1->y();
    int top = first;
    for (QLabel* label : {Label1, Label2, Label3}) {
        label->setWordWrap(true);
        // A blank label still takes a 17-pixel row; otherwise the wrapped height at lineWidth is
        // used.
        const int needed = label->text().trimmed().isEmpty() ? 0 : label->heightForWidth(lineWidth);
        label->setFixedSize(lineWidth, std::max(17, needed));
        label->move(label->x(), top);
        top += label->height();
    }
    // Three one-line labels give top 56 = 5 + 51, so growth is 0; if Label2 wraps to 34 pixels,
    // growth is 17, the band 74, the buttons move to y 80 and the form to 108.
    const int growth = std::max(0, top - (first + 3 * 17));  // the design's band holds three lines of 17 pixels
    const int formWidth = lineWidth + margins;
    Bevel->setFixedSize(formWidth - 8, 57 + growth);
    for (QPushButton* b : {OKBtn, CancelBtn, ButAnoVsem, ButNeVsem}) b->move(b->x(), 63 + growth);
    // The height is capped at the screen height.
    setFixedSize(formWidth, std::min(91 + growth, screen.height()));
}

// A reused dialog starts each showing with the answer no and no "for all".
void TdotazF1::showEvent(QShowEvent* event)
{
    Odpoved = false;
    ProVsechny = false;
    QDialog::showEvent(event);
}

// The answer is stored before done, so a caller reading it after the dialog closes sees this
// click; only a yes answer gives Accepted.
void TdotazF1::answerWith(bool yes, bool forAll)
{
    Odpoved = yes;
    ProVsechny = forAll;
    QDialog::done(yes ? QDialog::Accepted : QDialog::Rejected);
    // The windows below repaint before the caller goes on.
    messagePump().processPending();
}

// Escape and the title-bar close button reach reject, so they answer no, not for all.
void TdotazF1::reject() { answerWith(false, false); }

// ---------------------------------------------------------------------------------------------------------------
TFdotazZad::TFdotazZad(QWidget* parent) : QDialog(parent, kDialogBorder)
{
    setObjectName("FdotazZad");
    makeBold(this);
    // Two label pairs each lead an edit field, then the check box row and the two buttons at the
    // bottom right.
    setFixedSize(505, 183);
    Label1 = named<QLabel>(this, "Label1", QStringLiteral("Label1"));
    Label2 = named<QLabel>(this, "Label2", QStringLiteral("Label2"));
    Edit1 = named<QLineEdit>(this, "Edit1");
    Label3 = named<QLabel>(this, "Label3", QStringLiteral("Label3"));
    Label4 = named<QLabel>(this, "Label4", QStringLiteral("Label4"));
    Edit2 = named<QLineEdit>(this, "Edit2");
    CheckBox1 = named<QCheckBox>(this, "CheckBox1", QStringLiteral("CheckBox1"));
    OKBtn = named<QPushButton>(this, "OKBtn", qt::toQString("Aplikuj"_cz));
    CancelBtn = named<QPushButton>(this, "CancelBtn", qt::toQString("Storno"_cz));
    Label1->setGeometry(8, 6, 489, 17);
    Label2->setGeometry(8, 23, 489, 17);
    Edit1->setGeometry(8, 42, 489, 22);
    Label3->setGeometry(8, 70, 489, 17);
    Label4->setGeometry(8, 87, 489, 17);
    Edit2->setGeometry(8, 106, 489, 22);
    CheckBox1->setGeometry(8, 132, 300, 20);
    OKBtn->setGeometry(326, 152, 84, 25);
    CancelBtn->setGeometry(413, 152, 84, 25);
    // The check box stays hidden until a request asks for it.
    CheckBox1->hide();
    OKBtn->setAutoDefault(true);
    CancelBtn->setAutoDefault(true);
    // Aplikovano is set before accept so answer() already reflects the OK click.
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        Aplikovano = true;
        accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, [this] {
        Aplikovano = false;
        reject();
    });
    CancelBtn->setFocus();
}

void TFdotazZad::apply(const InputRequest& request)
{
    setWindowTitle(qt::toQString(request.Caption));
    Label1->setText(qt::toQString(request.Label1));
    Label2->setText(qt::toQString(request.Label2));
    Label3->setText(qt::toQString(request.Label3));
    Label4->setText(qt::toQString(request.Label4));
    Edit1->setText(qt::toQString(request.Edit1));
    Edit2->setText(qt::toQString(request.Edit2));
    Edit1->setVisible(request.ShowEdit1);
    Edit2->setVisible(request.ShowEdit2);
    CheckBox1->setVisible(request.ShowCheckBox);
    CheckBox1->setText(qt::toQString(request.CheckBoxCaption));
    CheckBox1->setChecked(request.Checked);
    // Edit1 gets the focus only when it was requested and the field is shown; otherwise Cancel is
    // focused.
    if (request.FocusEdit1 && request.ShowEdit1)
        Edit1->setFocus();
    else
        CancelBtn->setFocus();
}

// Edit texts and the check state are read even when those widgets are hidden; applied is true only
// after the OK button was clicked.
InputAnswer TFdotazZad::answer() const
{
    return {Aplikovano, qt::fromQString(Edit1->text()), qt::fromQString(Edit2->text()), CheckBox1->isChecked()};
}

void TFdotazZad::showEvent(QShowEvent* event)
{
    Aplikovano = false;
    QDialog::showEvent(event);
}

// ---------------------------------------------------------------------------------------------------------------
TF_gaugeForm::TF_gaugeForm(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    // The gauge is a 461×19 tool window filled entirely by the bar.
    setObjectName("F_gaugeForm");
    setFixedSize(461, 19);
    ProgressBar = named<QProgressBar>(this, "ProgressBar");
    // Range 0–100 holds until SetMaxValue gives a positive maximum.
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(false);
    ProgressBar->setGeometry(0, 0, 461, 19);
}

// Without this, a form destroyed while shown would leave the wait cursor pushed.
TF_gaugeForm::~TF_gaugeForm() { restoreCursor(); }

void TF_gaugeForm::SetMaxValue(int value)
{
    // The maximum is stored even when it is not positive, which makes SetProgress ignore every
    // value until a positive one arrives.
    maxValue_ = value;
    // A bar without a positive maximum keeps its range and position, so the value shown does not jump.
    if (value <= 0) return;
    const int position = ProgressBar->value();
    // With position 80 and a new maximum of 50, the bar first drops to 50, then takes the range
    // 0–50.
    if (position > value) ProgressBar->setValue(value);
    ProgressBar->setMaximum(value);
}

int TF_gaugeForm::Progress() const { return ProgressBar->value(); }

void TF_gaugeForm::SetProgress(int value)
{
    if (maxValue_ <= 0) return;
    // With maximum 200, the value 250 shows as 200 and −5 as 0.
    ProgressBar->setValue(std::clamp(value, 0, maxValue_));
}

void TF_gaugeForm::showEvent(QShowEvent* event)
{
    // Override cursors stack, so the flag pushes the wait cursor once however often the form is
    // shown, matching the single restore.
    if (!cursorSet_) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        cursorSet_ = true;
    }
    QWidget::showEvent(event);
}

void TF_gaugeForm::closeEvent(QCloseEvent* event)
{
    // Marks the close for closeRequested, drops the wait cursor, and defers deletion of the form
    // to the event loop.
    DoCloseQuery = true;
    event->accept();
    restoreCursor();
    deleteLater();
}

void TF_gaugeForm::restoreCursor()
{
    if (!cursorSet_) return;
    cursorSet_ = false;
    QApplication::restoreOverrideCursor();
}

GaugeProgress::GaugeProgress(std::string_view caption, int maxValue, QWidget* parent,
                             std::optional<WindowPosition> position)
    : form_(new TF_gaugeForm(parent))
{
    form_->setWindowTitle(qt::toQString(std::string(caption)));
    form_->SetMaxValue(maxValue);
    // Without a position, the window system places the gauge.
    if (position) form_->move(position->left, position->top);
    form_->show();
}

GaugeProgress::~GaugeProgress()
{
    // A window the user closed may still wait for its deferred deletion; deleting it now is safe.
    delete form_.data();
}

void GaugeProgress::setMaxValue(int maxValue)
{
    if (form_) form_->SetMaxValue(maxValue);
}

void GaugeProgress::setProgress(int value)
{
    if (!form_) return;
    form_->SetProgress(value);
    // Long operations run on this thread without an event loop: the bar is painted at once.
    form_->ProgressBar->repaint();
}

// True once the form no longer exists or the user has closed it, so a long loop can poll this to
// stop.
bool GaugeProgress::closeRequested() const { return !form_ || form_->DoCloseQuery; }

// ---------------------------------------------------------------------------------------------------------------
std::string releaseNotes()
{
    return std::string(
        "Verze 0.1 (prosinec 2026)\r\n"
        "\r\n"
        "Pořizování dat: pole a tabulky vázané na vlastnosti prvků, pohyb kurzoru řízený pravidly ze skriptu "
        "PohKurz.qel, akce po Enteru a po opuštění pole.\r\n"
        "Dotazy, zadávání textu, průběh načítání a tento přehled novinek mají vlastní okna.\r\n"
        "\r\n"
        "Verze 0.0 (listopad 2026)\r\n"
        "\r\n"
        "První sestavení: objektový rámec, číselníky, základ lesních prvků a hlavní okno programu.\r\n"_cz);
}

// A resizable window whose only content is the read-only notes memo, filling it with no margins.
TFSpCoJeNov::TFSpCoJeNov(QWidget* parent) : QDialog(parent)
{
    setObjectName("FSpCoJeNov");
    setWindowTitle(qt::toQString("Co je nového ?"_cz));
    resize(861, 500);
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Memo1 = named<QPlainTextEdit>(this, "Memo1");
    Memo1->setReadOnly(true);
    Memo1->setPlainText(qt::toQString(releaseNotes()));
    layout->addWidget(Memo1);
}

} // namespace lhp
