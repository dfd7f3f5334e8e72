/*
 * Asks where to copy a stand group. The source fields are read-only. The target fields are
 * normalised as they are typed, and Enter moves along the target fields toward the OK button. OK
 * passes the target to the Zkopiruj callback and closes only if that call succeeds. Zkopirovano
 * records the outcome and is reset on each show. Group mode holds whenever the group target field
 * has not been hidden.
 */
#include "ui_gui/DilPorPskForm.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "codelists/mat1.h"
#include "platform/cz.h"
#include "platform_qt/qstring_bridge.h"
#include "ui/KopiePorostu.h"

namespace lhp {

using namespace lhp::literals;

namespace {

// Upper- or lower-cased; any character outside the letters a-z empties the field.
void jednoPismeno(QLineEdit* e, bool upper)
{
    // For example, "b" in the upper-cased field becomes "B" and is kept, while "1" or "é" empties
    // the field, because 'É' lies outside A-Z.
    const QString t = upper ? e->text().toUpper() : e->text().toLower();
    const QChar from = upper ? QLatin1Char('A') : QLatin1Char('a');
    const QChar to = upper ? QLatin1Char('Z') : QLatin1Char('z');
    bool ok = true;
    for (QChar c : t) ok = ok && c >= from && c <= to;
    const QString want = ok ? t : QString();
    // setText fires textChanged again. The second pass finds the text already as wanted and stops.
    if (want != e->text()) e->setText(want);
}

} // namespace

TFDilPorPsk::TFDilPorPsk(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(qt::toQString("Kopirování porostní skupiny"_cz));
    setFixedSize(383, 227);
    auto label = [&](const char* name, std::string_view text, int left, int top) {
        auto* l = new QLabel(qt::toQString(std::string(text)), this);
        l->setObjectName(name);
        l->move(left, top);
        l->adjustSize();
        return l;
    };
    auto edit = [&](const char* name, int left, int top, bool readOnly) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setGeometry(left, top, 64, 22);
        e->setReadOnly(readOnly);
        return e;
    };
    const int cols[] = {62, 132, 202, 272};
    Label9 = label("Label9", "Odkud :", 8, 44);
    Label10 = label("Label10", "Kam :", 8, 104);
    Label4 = label("Label4", "Oddělení"_cz, cols[0], 20);
    Label1 = label("Label1", "Dílec"_cz, cols[1], 20);
    Label2 = label("Label2", "Porost", cols[2], 20);
    Label3 = label("Label3", "Porostní skupina"_cz, cols[3], 20);
    EdOdd = edit("EdOdd", cols[0], 40, true);
    EdDil = edit("EdDil", cols[1], 40, true);
    EdPor = edit("EdPor", cols[2], 40, true);
    EdPSK = edit("EdPSK", cols[3], 40, true);
    Label5 = label("Label5", "Oddělení"_cz, cols[0], 80);
    Label6 = label("Label6", "Dílec"_cz, cols[1], 80);
    Label7 = label("Label7", "Porost", cols[2], 80);
    Label8 = label("Label8", "Porostní skupina"_cz, cols[3], 80);
    EdOddKam = edit("EdOddKam", cols[0], 100, false);
    EdDilKam = edit("EdDilKam", cols[1], 100, false);
    EdPorKam = edit("EdPorKam", cols[2], 100, false);
    EdPSKKam = edit("EdPSKKam", cols[3], 100, false);
    // The Dil and Por targets take one letter each, which jednoPismeno then checks.
    EdDilKam->setMaxLength(1);
    EdPorKam->setMaxLength(1);
    ButOK = new QPushButton(qt::toQString("Zkopírovat"_cz), this);
    ButOK->setObjectName("ButOK");
    ButOK->setGeometry(70, 170, 110, 28);
    ButCancel = new QPushButton(qt::toQString("Zruš akci"_cz), this);
    ButCancel->setObjectName("ButCancel");
    ButCancel->setGeometry(220, 170, 110, 28);
    // Neither button is an auto default, so Enter in a field does not press OK; the event filter
    // routes Enter instead.
    ButOK->setAutoDefault(false);
    ButCancel->setAutoDefault(false);
    connect(EdDilKam, &QLineEdit::textChanged, this, [this] { jednoPismeno(EdDilKam, true); });
    connect(EdPorKam, &QLineEdit::textChanged, this, [this] { jednoPismeno(EdPorKam, false); });
    connect(EdPSKKam, &QLineEdit::textChanged, this, [this] {
        // The group code is normalised by NormalizePSK and stripped of blanks on every edit. It is
        // written back only when it changes, which ends the textChanged loop.
        const QString want = qt::toQString(mat1::RemoveBlanks(mat1::NormalizePSK(qt::fromQString(EdPSKKam->text()))));
        if (want != EdPSKKam->text()) EdPSKKam->setText(want);
    });
    for (QLineEdit* e : {EdDilKam, EdPorKam, EdPSKKam}) e->installEventFilter(this);
    connect(ButOK, &QPushButton::clicked, this, [this] { ButOKClick(); });
    connect(ButCancel, &QPushButton::clicked, this, [this] {
        Zkopirovano = false;
        reject();
    });
}

// Group mode follows the visibility of EdPSKKam: isHidden is true only after the field has been
// hidden explicitly.
bool TFDilPorPsk::RezimSkupiny() const { return !EdPSKKam->isHidden(); }

void TFDilPorPsk::ButOKClick()
{
    // Without a Zkopiruj callback, OK does nothing and the dialog stays open.
    if (!Zkopiruj) return;
    KopieCil cil;
    cil.odd = qt::fromQString(EdOddKam->text());
    cil.dil = qt::fromQString(EdDilKam->text());
    cil.por = qt::fromQString(EdPorKam->text());
    cil.psk = qt::fromQString(EdPSKKam->text());
    // A failed copy leaves the dialog open with Zkopirovano false, so the target can be corrected.
    if (Zkopiruj(RezimSkupiny(), cil)) {
        Zkopirovano = true;
        accept();
    }
}

void TFDilPorPsk::showEvent(QShowEvent* event)
{
    // Reset on each show, so a dialog reused after a successful copy does not report it again.
    Zkopirovano = false;
    QDialog::showEvent(event);
}

bool TFDilPorPsk::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Enter moves from Dil to Por, then to PSK in group mode or otherwise straight to OK;
            // from PSK it moves to OK.
            if (watched == EdDilKam) EdPorKam->setFocus(Qt::TabFocusReason);
            else if (watched == EdPorKam && RezimSkupiny()) EdPSKKam->setFocus(Qt::TabFocusReason);
            else if (watched == EdPorKam || watched == EdPSKKam) ButOK->setFocus(Qt::TabFocusReason);
            else return QDialog::eventFilter(watched, event);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace lhp
