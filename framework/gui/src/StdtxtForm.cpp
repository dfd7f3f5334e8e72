#include "framework_gui/StdtxtForm.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <fstream>
#include <iterator>

#include "framework/E_Class.h"
#include "framework/cpconvrt.h"
#include "framework_gui/rtf.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/notifier.h"
#include "platform/paths.h"
#include "platform/pump.h"
#include "platform/text.h"
#include "platform_qt/qstring_bridge.h"

using namespace lhp::literals;

namespace lhp {

namespace {

QColor toQColor(TColor c)
{
    // TColor is 0x00BBGGRR
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

uint32_t toRgb(const QColor& c)
{
    return (static_cast<uint32_t>(c.red()) << 16) | (static_cast<uint32_t>(c.green()) << 8) |
           static_cast<uint32_t>(c.blue());
}

void processPending() { messagePump().processPending(PendingFlags::ExcludeUserInput); }

std::string upperExtension(const std::string& fileName)
{
    const auto slash = fileName.find_last_of("/\\");
    const auto dot = fileName.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return text::toUpperAscii(fileName.substr(dot));
}

constexpr std::string_view kSaveQuestion = "Obsah souboru byl změněn ... uložit?"_cz;

} // namespace

TStdtxtForm::TStdtxtForm(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("StdtxtForm");
    resize(508, 377);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ToolBar1 = new QToolBar(this);
    auto action = [&](std::string_view caption, std::string_view hint) {
        QAction* a = ToolBar1->addAction(qt::toQString(caption));
        a->setToolTip(qt::toQString(hint));
        a->setStatusTip(qt::toQString(hint));
        return a;
    };
    Open = action("Otevřít"_cz, "Otevření souboru"_cz);
    Save = action("Uložit"_cz, "Uložení do souboru"_cz);
    FindText = action("Najít text"_cz, "Vyhledání textu"_cz);
    SetFont = action("Změna písma"_cz, "Nastavení písma"_cz);
    Abort = action("Přerušit"_cz, "Přerušení výpisu"_cz);
    if (QWidget* w = ToolBar1->widgetForAction(Abort)) w->setToolTip(qt::toQString("Přerušit výpis"_cz));
    CloseForm = action("Zavřít"_cz, "Zavření formuláře"_cz);
    ToolButton6 = new QToolButton(ToolBar1);
    ToolButton6->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    ToolBar1->addWidget(ToolButton6);
    layout->addWidget(ToolBar1);

    // The second bar is a plain row: a tool bar would hide controls that do not fit into an overflow menu.
    ToolBar2 = new QWidget(this);
    auto* row = new QHBoxLayout(ToolBar2);
    row->setContentsMargins(2, 2, 2, 2);
    cb_WrapLines = new QCheckBox(qt::toQString("Zalamovat řádky"_cz), ToolBar2);
    row->addWidget(cb_WrapLines);
    ed_cp = new QLineEdit(ToolBar2);
    ed_cp->setFixedWidth(90);
    b_cp = new QPushButton("CP", ToolBar2);
    cb_cp = new QCheckBox(qt::toQString("výběr"_cz), ToolBar2);
    b_Translate = new QPushButton(qt::toQString("česky"_cz), ToolBar2);
    for (QWidget* w : codePageTools()) {
        row->addWidget(w);
        w->setVisible(false);
    }
    row->addStretch(1);
    layout->addWidget(ToolBar2);

    RichEdit = new QTextEdit(this);
    RichEdit->setLineWrapMode(QTextEdit::NoWrap);
    RichEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit->setAcceptRichText(true);
    layout->addWidget(RichEdit, 1);

    StatusBar = new QStatusBar(this);
    layout->addWidget(StatusBar);

    connect(RichEdit->document(), &QTextDocument::contentsChanged, this, [this] {
        if (!loading_) Modified = true;
    });
    connect(RichEdit, &QTextEdit::selectionChanged, this, [this] { updateStatus(); });
    connect(RichEdit, &QTextEdit::cursorPositionChanged, this, [this] { updateStatus(); });
    connect(Open, &QAction::triggered, this, [this] { openWithDialog(); });
    connect(Save, &QAction::triggered, this, [this] { saveWithDialog(); });
    connect(FindText, &QAction::triggered, this, [this] { showFindDialog(); });
    connect(SetFont, &QAction::triggered, this, [this] { chooseFont(); });
    connect(Abort, &QAction::triggered, this, [this] { abortOutput(); });
    connect(CloseForm, &QAction::triggered, this, [this] { close(); });
    connect(ToolButton6, &QToolButton::clicked, this, [this] { flipCodePageTools(); });
    connect(cb_WrapLines, &QCheckBox::toggled, this, [this](bool on) {
        RichEdit->setLineWrapMode(on ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    });
    connect(b_cp, &QPushButton::clicked, this, [this] { detectCodePage(); });
    connect(b_Translate, &QPushButton::clicked, this, [this] { translateSelection(); });
    show();
}

TStdtxtForm::~TStdtxtForm()
{
    if (TMemoFormDevice* d = Device.get()) d->DetachViewer();
}

void TStdtxtForm::replaceLastLine(const QString& text)
{
    QTextCursor c(RichEdit->document());
    c.movePosition(QTextCursor::End);
    c.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    QTextCharFormat f;
    f.setForeground(toQColor(TextColor));
    c.insertText(text, f);
}

void TStdtxtForm::addText(const std::string& text)
{
    PendingLine += text;
    replaceLastLine(qt::toQString(PendingLine));
    Modified = true;
}

void TStdtxtForm::addLine(const std::string& text)
{
    addText(text);
    PendingLine.clear();
    QTextCursor c(RichEdit->document());
    c.movePosition(QTextCursor::End);
    QTextCharFormat f;
    f.setForeground(toQColor(TextColor));
    c.insertBlock(QTextBlockFormat(), f);
    c.insertText(" ", f);
    RichEdit->setTextCursor(c);
    RichEdit->ensureCursorVisible();
}

void TStdtxtForm::clear()
{
    RichEdit->clear();
    PendingLine.clear();
}

void TStdtxtForm::setVisible(bool visible) { QWidget::setVisible(visible); }
std::string TStdtxtForm::caption() const { return qt::fromQString(windowTitle()); }
void TStdtxtForm::setCaption(const std::string& text) { setWindowTitle(qt::toQString(text)); }

int32_t TStdtxtForm::geometry(int part) const
{
    switch (part) {
    case 0: return x();
    case 1: return y();
    case 2: return width();
    default: return height();
    }
}

void TStdtxtForm::setGeometry(int part, int32_t value)
{
    switch (part) {
    case 0: move(value, y()); break;
    case 1: move(x(), value); break;
    case 2: resize(value, height()); break;
    default: resize(width(), value); break;
    }
}

void TStdtxtForm::setTextColor(TColor color)
{
    TextColor = color;
    QTextCursor c(RichEdit->document());
    c.movePosition(QTextCursor::End);
    c.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    QTextCharFormat f;
    f.setForeground(toQColor(color));
    c.mergeCharFormat(f);
    QTextCursor caret = RichEdit->textCursor();
    caret.movePosition(QTextCursor::End);
    RichEdit->setTextCursor(caret);
    RichEdit->setTextColor(toQColor(color));
}

void TStdtxtForm::beginOutput()
{
    Busy = true;
    processPending();
}

void TStdtxtForm::endOutput() { Busy = false; }

std::vector<std::string> TStdtxtForm::lines() const
{
    std::vector<std::string> out;
    for (QTextBlock b = RichEdit->document()->begin(); b.isValid(); b = b.next())
        out.push_back(qt::fromQString(b.text()));
    return out;
}

void TStdtxtForm::saveToFile(const std::string& fileName)
{
    std::string bytes;
    if (upperExtension(fileName) == ".RTF") {
        std::vector<rtf::Line> doc;
        for (QTextBlock b = RichEdit->document()->begin(); b.isValid(); b = b.next()) {
            rtf::Line line;
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                if (f.isValid())
                    line.push_back({qt::fromQString(f.text()), toRgb(f.charFormat().foreground().color())});
            }
            doc.push_back(std::move(line));
        }
        bytes = rtf::write(doc, qt::fromQString(RichEdit->font().family()));
    } else {
        const auto all = lines();
        for (std::size_t i = 0; i < all.size(); ++i) bytes += (i ? "\r\n" : "") + all[i];
    }
    const auto path = paths::resolveForCreate(fileName);
    if (!path) throw EInOutError("Cannot create " + fileName);
    std::ofstream out(*path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw EInOutError("Cannot write " + fileName);
    Modified = false;
}

void TStdtxtForm::loadFromFile(const std::string& fileName)
{
    const auto path = paths::resolve(fileName);
    if (!path) throw EInOutError("Cannot open " + fileName);
    std::ifstream in(*path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw EInOutError("Cannot read " + fileName);
    loading_ = true;
    RichEdit->clear();
    if (upperExtension(fileName) == ".RTF") {
        const auto doc = rtf::read(bytes);
        QTextCursor c(RichEdit->document());
        for (std::size_t i = 0; i < doc.size(); ++i) {
            if (i) c.insertBlock();
            for (const rtf::Run& r : doc[i]) {
                QTextCharFormat f;
                f.setForeground(QColor((r.rgb >> 16) & 255, (r.rgb >> 8) & 255, r.rgb & 255));
                c.insertText(qt::toQString(r.text), f);
            }
        }
    } else {
        std::string text;
        text.reserve(bytes.size());
        for (std::size_t i = 0; i < bytes.size(); ++i)
            if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) text += bytes[i];
        RichEdit->setPlainText(qt::toQString(text));
    }
    loading_ = false;
    Modified = false;
}

bool TStdtxtForm::findNext(const std::string& text)
{
    const QString whole = wholeText();
    const QString needle = qt::toQString(text);
    const int start = RichEdit->textCursor().selectionStart() + 1;
    const auto at = needle.isEmpty() ? -1 : whole.indexOf(needle, start, Qt::CaseInsensitive);
    if (at < 0) {
        notifier().showMessage(MessageKind::Information, "Text " + text + " Nenalezen !");
        return false;
    }
    QTextCursor c(RichEdit->document());
    c.setPosition(static_cast<int>(at));
    c.setPosition(static_cast<int>(at + needle.size()), QTextCursor::KeepAnchor);
    RichEdit->setTextCursor(c);
    RichEdit->ensureCursorVisible();
    RichEdit->setFocus();
    return true;
}

void TStdtxtForm::detectCodePage()
{
    const QString source = cb_cp->isChecked() ? selectedText() : wholeText();
    const std::string bytes = qt::fromQString(source);
    std::string answer;
    switch (cpconvrt::DetectCodePage(bytes)) {
    case cpconvrt::kKamenicky: answer = "Kameníci"; break;
    case cpconvrt::kPlainAscii: answer = "IBM"; break;
    case cpconvrt::kUndecided: answer = "několik"; break;
    case cpconvrt::kLatin2: answer = "Latin 2"; break;
    case cpconvrt::kWindows: answer = "Windows"; break;
    default: answer = "unknown"; break;
    }
    ed_cp->setText(QString::fromUtf8(answer.c_str()));
}

void TStdtxtForm::translateSelection()
{
    QTextCursor c = RichEdit->textCursor();
    if (!c.hasSelection()) return;
    const std::string bytes = qt::fromQString(selectedText());
    const int32_t cp = cpconvrt::DetectCodePage(bytes);
    if (cp == cpconvrt::kLatin2 || (cp == cpconvrt::kUndecided && cpconvrt::IsCp852Text(bytes))) {
        c.insertText(qt::toQString(cpconvrt::Cp852ToCp1250(bytes)));
        RichEdit->setTextCursor(c);
    }
}

std::string TStdtxtForm::statusText() const
{
    const QTextCursor c = RichEdit->textCursor();
    return std::to_string(c.blockNumber()) + "/" + std::to_string(c.positionInBlock()) + " - " +
           std::to_string(c.selectionStart()) + "/" + std::to_string(RichEdit->document()->characterCount() - 1);  // runs per line: never the whole text
}

void TStdtxtForm::updateStatus() { StatusBar->showMessage(QString::fromStdString(statusText())); }

std::vector<QWidget*> TStdtxtForm::codePageTools() const { return {ed_cp, b_cp, cb_cp, b_Translate}; }

void TStdtxtForm::flipCodePageTools()
{
    for (QWidget* w : codePageTools()) w->setVisible(w->isHidden());
}

QString TStdtxtForm::wholeText() const
{
    // Not toPlainText: it turns no-break spaces (0xA0, "á" of a CP852 text) into blanks.
    QString text = RichEdit->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, '\n');
    return text;
}

QString TStdtxtForm::selectedText() const
{
    QString text = RichEdit->textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, '\n');
    return text;
}

void TStdtxtForm::openWithDialog()
{
    if (Modified && notifier().askYesNo(kSaveQuestion)) saveWithDialog();
    const QString file = QFileDialog::getOpenFileName(this, QString(), dialogFolder_, "Text, RTF (*.txt *.rtf)");
    if (file.isEmpty()) return;
    dialogFolder_ = QFileInfo(file).absolutePath();
    try {
        loadFromFile(paths::fromNative(file.toStdString()));
    } catch (const std::exception& e) {
        notifier().showMessage(MessageKind::Error, e.what());
    }
}

bool TStdtxtForm::saveWithDialog()
{
    QFileDialog dialog(this, qt::toQString("Uložení protokolu do souboru"_cz), dialogFolder_);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const QStringList filters {qt::toQString("textový soubor (*.txt)"_cz), "RTF soubor (*.rtf)"};
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix("TXT");
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, filters](const QString& f) {
        dialog.setDefaultSuffix(f == filters[1] ? "RTF" : "TXT");
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    const QString file = dialog.selectedFiles().front();
    dialogFolder_ = QFileInfo(file).absolutePath();
    try {
        saveToFile(paths::fromNative(file.toStdString()));
    } catch (const std::exception& e) {
        notifier().showMessage(MessageKind::Error, e.what());
    }
    return true;
}

void TStdtxtForm::showFindDialog()
{
    auto* dialog = new QDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(qt::toQString("Najít text"_cz));
    auto* row = new QHBoxLayout(dialog);
    auto* edit = new QLineEdit(dialog);
    edit->setObjectName("findText");
    auto* next = new QPushButton(qt::toQString("Najít další"_cz), dialog);
    next->setObjectName("findNext");
    next->setDefault(true);
    row->addWidget(edit);
    row->addWidget(next);
    connect(next, &QPushButton::clicked, this, [this, edit] { findNext(qt::fromQString(edit->text())); });
    dialog->show();
}

void TStdtxtForm::chooseFont()
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, RichEdit->font(), this);
    if (ok) RichEdit->setFont(font);
}

void TStdtxtForm::abortOutput()
{
    try {
        TMemoFormDevice* device = Device.get();
        if (!device) return;
        bool interpret = false;
        for (const char* name : {"TUniversalInterpret", "TInterpret"}) {
            const ClassInfo* cls = E_Class::FindElementClass(name);
            if (!cls) continue;
            if (TElement* owner = device->FindOwnerByClass(cls)) {
                owner->SetPropertyBool("BreakWork", true);
                if (std::string_view(name) == "TInterpret") interpret = true;
            }
        }
        if (interpret) {
            RichEdit->append(qt::toQString("***** Přerušeno uživatelem !!!!!! *****"_cz));
            RichEdit->append("  ");
        }
    } catch (...) {
    }
}

void TStdtxtForm::closeEvent(QCloseEvent* event)
{
    // Changing the flag hides the window; it is shown again at once, so that the question below stands over the
    // window it is about and not alone over whatever lies beneath.
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    if (wasVisible) show();
    processPending();
    if (Busy) {
        event->ignore();
        return;
    }
    if (Modified && notifier().askYesNo(kSaveQuestion)) saveWithDialog();  // a cancelled save still closes
    Closing = true;
    event->accept();
    processPending();
    if (TMemoFormDevice* d = Device.get()) {
        Device = nullptr;
        lhp::destroy(d);  // not QWidget::destroy
    }
}

} // namespace lhp
