#include "ui_gui/BoundField.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>

#include "codelists/mat1.h"
#include "platform/pump.h"
#include "platform_qt/qstring_bridge.h"
#include "ui/EKursor.h"
#include "ui/UCasomir.h"
#include "ui_gui/BoundForm.h"
#include "ui_gui/TextFit.h"

namespace lhp {

QColor toQColor(TColor colour)
{
    const auto value = static_cast<uint32_t>(colour);
    if (value & 0x80000000u) {
        switch (value & 0xFF) {
        case 0x18: return QColor(255, 255, 225);  // clInfoBk
        case 0x16: return QColor(227, 227, 227);  // cl3DLight
        case 0x0F: return QColor(240, 240, 240);  // clBtnFace
        default: return QColor(255, 255, 255);
        }
    }
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

namespace {
int roundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }
} // namespace

TStringGridMujJednoPole::TStringGridMujJednoPole(QWidget* parent)
    : QLineEdit(parent), receiver_(new TStringGridMujJednoPoleElement)
{
    receiver_->Control = this;
    QFont f(QStringLiteral("Arial CE"), 10);
    f.setBold(true);
    setFont(f);
    setFrame(false);
    updateColours();
    connect(this, &QLineEdit::textChanged, this, [this] { FitFont(); });
}

int TStringGridMujJednoPole::TextRoom() const
{
    // The edit's own margin of two pixels each side and the cursor's pixel.
    const QMargins margins = textMargins();
    return contentsRect().width() - margins.left() - margins.right() - 2 * 2 - 1;
}

void TStringGridMujJednoPole::FitFont()
{
    if (fitting_) return;
    // The font follows the value shown, not the longest one the field could hold: a "0" in a field for three
    // digits keeps the design size. A value too long for the field even at a readable size scrolls in it, and
    // the tooltip shows it whole.
    const QString shown = text();
    const QFont fitted = fittedFont(designFont_, shown, TextRoom());
    const QString tip = textWidth(fitted, shown) > TextRoom() ? shown : QString();
    if (toolTip() != tip) setToolTip(tip);
    if (fitted == font()) return;
    fitting_ = true;
    setFont(fitted);
    fitting_ = false;
}

void TStringGridMujJednoPole::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() != QEvent::FontChange || fitting_) return;
    designFont_ = font();
    FitFont();
}

void TStringGridMujJednoPole::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    FitFont();
}

TStringGridMujJednoPole::~TStringGridMujJednoPole() = default;

std::string TStringGridMujJednoPole::ControlName() const { return qt::fromQString(objectName()); }

void TStringGridMujJednoPole::RefreshOwnerForm()
{
    if (BoundForm* form = form_.get()) form->refreshForm();
}

void TStringGridMujJednoPole::NactiZElementu()
{
    Binding.FieldName = ControlName();
    setText(qt::toQString(mat1::MarkersToLineBreaks(Binding.StringProperty())));
    if (selectedForEntry_ && hasFocus())
        selectAll();
    else if (!hasFocus())
        setCursorPosition(0);  // a value longer than the field is read from its beginning
    Binding.ZapomenPredPsanim();
    FZmeneno = false;
    updateColours();
}

void TStringGridMujJednoPole::UlozDoElementu()
{
    if (!UkladatDoElementu || ukladam_) return;
    ukladam_ = true;
    struct Konec {
        bool& flag;
        ~Konec() { flag = false; }
    } konec{ukladam_};
    // A refused text leaves the element as it was; the field shows what the element keeps.
    // The line breaks shown are the stored markers; a text left as shown stores the stored value itself.
    const std::string stored = Binding.StringProperty();
    const std::string shown = qt::fromQString(text());
    if (!Binding.SetStringProperty(shown == mat1::MarkersToLineBreaks(stored) ? stored
                                                                             : mat1::LineBreaksToMarkers(shown))) {
        NactiZElementu();
        return;
    }
    if (BoundForm* form = form_.get()) form->valueStored(this);
}

void TStringGridMujJednoPole::SetPouzeCteni(bool readOnly)
{
    if (!Binding.element()) {
        setReadOnly(true);
        NactiZElementu();
        pouzeCteni_ = true;
        return;
    }
    pouzeCteni_ = readOnly;
    setReadOnly(readOnly);
    if (!readOnly) NactiZElementu();
}

void TStringGridMujJednoPole::updateColours()
{
    QPalette p = palette();
    QColor background = Binding.element() ? toQColor(Binding.Mark()) : QColor(255, 255, 225);
    QColor foreground = Qt::black;
    if (Binding.element() && hasFocus()) {
        background = QColor(0, 0, 128);
        foreground = QColor(255, 255, 0);
    }
    p.setColor(QPalette::Base, background);
    p.setColor(QPalette::Text, foreground);
    setPalette(p);
}

void TStringGridMujJednoPole::selectForEntry()
{
    selectAll();
    selectedForEntry_ = true;
}

void TStringGridMujJednoPole::mousePressEvent(QMouseEvent* event)
{
    // A click places the cursor where it points, as in any edit.
    selectedForEntry_ = false;
    QLineEdit::mousePressEvent(event);
}

void TStringGridMujJednoPole::keyPressEvent(QKeyEvent* event)
{
    // Whatever the key does from here, the text is the user's to edit.
    selectedForEntry_ = false;
    if (Hooks.key) {
        const auto hook = Hooks.key;
        if (hook(event)) return;
    }
    // Unbound, the field takes no keys at all.
    if (!Binding.element()) return;
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        enterPressed();
        return;
    }
    if (key == Qt::Key_Escape) {
        QLineEdit::keyPressEvent(event);
        NactiZElementu();
        return;
    }
    const QString typed = event->text();
    if (typed == QStringLiteral("$")) {
        Binding.ToggleMark();
        FZmeneno = true;
        updateColours();
        enterPressed();
        return;
    }
    if (typed.size() == 1 && typed.at(0).unicode() >= 32 && !isReadOnly()) {
        const std::string ch = qt::fromQString(typed);
        if (ch.size() == 1 &&
            KeySwallowed(ch[0], static_cast<int>(text().size()), static_cast<int>(selectedText().size()),
                         Binding.Rules, true))
            return;
    }
    const QString before = text();
    QLineEdit::keyPressEvent(event);
    if (text() == before) return;
    if (!Binding.AcceptTyped(mat1::LineBreaksToMarkers(qt::fromQString(text())),
                             mat1::LineBreaksToMarkers(qt::fromQString(before)), UkladatDoElementu)) {
        setText(before);
        return;
    }
    FZmeneno = true;
    updateColours();
}

void TStringGridMujJednoPole::enterPressed()
{
    UCasomir::Start();
    UlozDoElementu();
    const std::string name = ControlName();
    std::string target = EKursor::DalsiOkynko(name, 0);
    receiver_->PostTextMessage(kRuleMessageCode, "", receiver_.get());
    bool repaint = false;
    if (EKursor::ProvedAkcePoEntruIhned(name, repaint)) {
        if (repaint) RefreshOwnerForm();
        receiver_->PostTextMessage(kRuleMessageCode, "refresh", receiver_.get());
    }
    if (target.empty()) target = EKursor::DalsiOkynko(name, 1);
    if (target == EKursor::kNoRules) target.clear();
    if (!form_.get()) {
        UCasomir::Stop();
        return;
    }
    FProvadetExit = false;
    EKursor::NastavOkynko(*form_.get(), target, false);
    FProvadetExit = true;
    if (qobject_cast<QComboBox*>(QApplication::focusWidget())) {
        messagePump().processPending();
        if (BoundForm* form = form_.get()) EKursor::NastavOkynko(*form, target, true);
    }
    // Enter that leaves the cursor here enters the field again: the next typing replaces the value.
    if (hasFocus()) selectForEntry();
}

void TStringGridMujJednoPole::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    updateColours();
    LastFocusReason = event->reason();
    // Tab, Enter and the cursor rules (which set the focus from the program) select the text; a click, a window
    // that gets active again and a closed list keep the cursor where it was.
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason: selectForEntry(); break;
    case Qt::MouseFocusReason: selectedForEntry_ = false; break;
    default: break;
    }
    if (Hooks.enter) {
        const auto hook = Hooks.enter;
        hook();
    }
}

void TStringGridMujJednoPole::focusOutEvent(QFocusEvent* event)
{
    const bool left = event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
    if (left) selectedForEntry_ = false;
    QLineEdit::focusOutEvent(event);
    // A value longer than the field is read from its beginning again once the planner has left it.
    if (left) setCursorPosition(0);
    updateColours();
    if (BoundForm* form = form_.get()) form->controlLeft(this);
    // A box the store raised took the focus: the planner has not left the field, the store goes on.
    if (ukladam_) return;
    if (Binding.element()) {
        if (!isReadOnly()) UlozDoElementu();
        if (FZmeneno && FProvadetExit) {
            FZmeneno = false;
            if (EKursor::ProvedAkcePoExitu(ControlName())) RefreshOwnerForm();
        }
    }
    if (Hooks.exit) {
        const auto hook = Hooks.exit;
        hook();
    }
}

void TStringGridMujJednoPole::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    const int error = Binding.element() ? Binding.Error() : 0;
    if (error <= 0) return;
    // The red corner with the error number.
    const QRect r = rect();
    const int w = r.width();
    const int h = r.height();
    const int x = r.left() + roundHalfEven(0.8 * w);
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 0, 0));
    painter.drawPolygon(QPolygon({QPoint(r.right() + 1, r.top()), QPoint(x, r.top() + roundHalfEven(0.2 * h)),
                                  QPoint(x, r.top() + roundHalfEven(0.8 * h)), QPoint(r.right() + 1, r.bottom() + 1)}));
    painter.setPen(Qt::black);
    painter.setFont(QFont(QStringLiteral("Small Fonts"), 7));
    painter.drawText(QPoint(x, r.top() + roundHalfEven(0.2 * h) + painter.fontMetrics().ascent()),
                     QString::number(error));
}

} // namespace lhp
