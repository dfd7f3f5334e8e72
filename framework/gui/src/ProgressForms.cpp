/*
 * Qt implementations of the framework's progress display, window factory and cursor loading. A
 * QtProgressWindow owns one TProgressMonitorForm. Each QtProcessWindow it creates owns a
 * TProcessMonitorForm with a title, a text and a gauge, which floats as a tool window until
 * showDocked moves it into the monitor's bottom-aligned stack. Both wrappers reach their forms
 * through QPointer, so once Qt has deleted a form their getters return empty defaults and their
 * setters do nothing. Cursors read from files are kept in a table keyed by number, which cursorOf
 * searches.
 */
#include "framework_gui/ProgressForms.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

#include <map>

#include "framework_gui/ExplorerWindow.h"
#include "framework_gui/PropertyWindow.h"
#include "framework_gui/StdtxtForm.h"
#include "framework/Messages.h"
#include "platform/paths.h"
#include "platform_qt/qstring_bridge.h"

namespace lhp {

TProcessMonitorForm::TProcessMonitorForm(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    // Fixed pixel layout: the bold name and the text sit to the right of a 50 × 50 image, and the
    // gauge spans the full width along the bottom 14 pixels (74 + 14 = 88).
    setFixedSize(386, 88);
    Image = new QLabel(this);
    Image->setGeometry(3, 5, 50, 50);
    l_ProcessName = new QLabel("Process", this);
    l_ProcessName->setGeometry(58, 5, 313, 26);
    l_ProcessName->setWordWrap(true);
    QFont bold = l_ProcessName->font();
    bold.setBold(true);
    l_ProcessName->setFont(bold);
    l_Text = new QLabel("...", this);
    l_Text->setGeometry(70, 32, 309, 41);
    l_Text->setWordWrap(true);
    l_Text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Gauge = new QProgressBar(this);
    Gauge->setGeometry(0, 74, 386, 14);
    Gauge->setTextVisible(false);
    Gauge->setValue(0);
    Gauge->setStyleSheet("QProgressBar::chunk { background-color: rgb(166, 202, 240); }");
}

// While CloseAllowed is false, close requests are refused, including one from the floating
// window's own close button; allowClose lifts this.
void TProcessMonitorForm::closeEvent(QCloseEvent* event)
{
    if (CloseAllowed)
        event->accept();
    else
        event->ignore();
}

// CustomizeWindowHint drops the default decorations, so the window keeps a title bar but gets no
// close, minimize or maximize buttons.
TProgressMonitorForm::TProgressMonitorForm(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setWindowTitle("Progress");
    Stack = new QVBoxLayout(this);
    Stack->setContentsMargins(0, 0, 0, 0);
    Stack->setSpacing(0);
    Stack->setSizeConstraint(QLayout::SetNoConstraint);  // the monitor decides the height
    Stack->addStretch(1);  // process windows sit at the bottom
    resize(393, 80);
}

void TProgressMonitorForm::setClientHeight(int height) { resize(width(), height); }

void TProgressMonitorForm::dock(TProcessMonitorForm* form)
{
    // Reparenting resets the window flags and hides the form. It is therefore made a plain child,
    // appended below the stretch, and shown again.
    form->setParent(this);
    form->setWindowFlags(Qt::Widget);
    Stack->addWidget(form);
    form->show();
}

namespace {


class QtProcessWindow : public ProcessWindow {
public:
    // The form starts without a parent and becomes the monitor's child only through showDocked.
    QtProcessWindow(TProgressMonitorForm* owner) : owner_(owner), form_(new TProcessMonitorForm()) {}
    // Deleting a docked form also takes it out of the monitor's layout. If the monitor already
    // deleted it as a child, the QPointer is null and the delete does nothing.
    ~QtProcessWindow() override { delete form_.data(); }
    std::string processName() const override { return form_ ? qt::fromQString(form_->l_ProcessName->text()) : ""; }
    void setProcessName(const std::string& text) override
    {
        if (form_) form_->l_ProcessName->setText(qt::toQString(text));
    }
    std::string text() const override { return form_ ? qt::fromQString(form_->l_Text->text()) : ""; }
    void setText(const std::string& text) override
    {
        if (form_) form_->l_Text->setText(qt::toQString(text));
    }
    int32_t minProgress() const override { return form_ ? form_->Gauge->minimum() : 0; }
    void setMinProgress(int32_t v) override
    {
        if (form_) form_->Gauge->setMinimum(v);
    }
    int32_t maxProgress() const override { return form_ ? form_->Gauge->maximum() : 0; }
    void setMaxProgress(int32_t v) override
    {
        if (form_) form_->Gauge->setMaximum(v);
    }
    int32_t progress() const override { return form_ ? form_->Gauge->value() : 0; }
    void setProgress(int32_t v) override
    {
        if (form_) form_->Gauge->setValue(v);
    }
    // isHidden reflects only an explicit hide, so this stays true while the form itself is not yet
    // on screen.
    bool gaugeVisible() const override { return form_ && !form_->Gauge->isHidden(); }
    void setGaugeVisible(bool visible) override
    {
        if (form_) form_->Gauge->setVisible(visible);
    }
    void showDocked() override
    {
        if (form_ && owner_) owner_->dock(form_);
    }
    void allowClose() override
    {
        if (form_) form_->CloseAllowed = true;
    }
    TProcessMonitorForm* form() const { return form_; }

private:
    QPointer<TProgressMonitorForm> owner_;
    QPointer<TProcessMonitorForm> form_;
};

class QtProgressWindow : public ProgressWindow {
public:
    // The monitor has no parent and is deleted with this object, taking every docked process form
    // with it as its children.
    QtProgressWindow() : form_(new TProgressMonitorForm()) {}
    ~QtProgressWindow() override { delete form_.data(); }
    int32_t clientHeight() const override { return form_ ? form_->height() : 0; }
    void setClientHeight(int32_t height) override
    {
        if (form_) form_->setClientHeight(height);
    }
    bool isShown() const override { return form_ && form_->isVisible(); }
    void showWindow() override
    {
        if (!form_) return;
        // Centres the monitor on the primary screen. For example, a 393 × 80 form on a 1920 × 1080
        // screen: screen centre (959, 539) minus form centre (196, 39) puts the top-left at (763,
        // 500).
        if (QScreen* screen = QGuiApplication::primaryScreen())
            form_->move(screen->geometry().center() - form_->rect().center());
        form_->show();
    }
    void hideWindow() override
    {
        if (form_) form_->hide();
    }
    // If the monitor is already gone, the new process window gets a null owner and its showDocked
    // does nothing.
    std::unique_ptr<ProcessWindow> createProcessWindow() override
    {
        return std::make_unique<QtProcessWindow>(form_.data());
    }
    TProgressMonitorForm* form() const { return form_; }

private:
    QPointer<TProgressMonitorForm> form_;
};

std::map<int32_t, QCursor>& cursorTable()
{
    // Kept until the process ends: cursors must not outlive the application object in a static destructor.
    static auto* table = new std::map<int32_t, QCursor>();
    return *table;
}

} // namespace

TextViewer* QtWindowFactory::createTextViewer(TMemoFormDevice&) { return new TStdtxtForm(); }

std::unique_ptr<ProgressWindow> QtWindowFactory::createProgressWindow()
{
    return std::make_unique<QtProgressWindow>();
}

void QtWindowFactory::createMainForm(TOldMainTool& mainTool)
{
    if (mainFormFactory) mainFormFactory(mainTool);
}

// Only the script dialog message is handled here, and only when scriptDialogFactory is set; every
// other code goes to the base class.
bool QtWindowFactory::openToolWindow(int32_t code, TNebixMessage& message, TMainTool& mainTool)
{
    if (code != msg::OpenScriptDialog || !scriptDialogFactory)
        return WindowFactory::openToolWindow(code, message, mainTool);
    scriptDialogFactory(message.Data.get());
    return true;
}

std::unique_ptr<WatchWindow> QtWindowFactory::createWatchWindow()
{
    return watchWindowFactory ? watchWindowFactory() : WindowFactory::createWatchWindow();
}

ExplorerView* QtWindowFactory::createExplorerView(TExplorerForm& form) { return new ExplorerWindow(form); }
PropertyView* QtWindowFactory::createPropertyView(TFProp& form) { return new PropertyWindow(form); }

// Any format a Qt image plugin can read is accepted. An unreadable file returns NotLoaded and
// leaves any earlier cursor with this number in place.
CursorLoader::Result QtCursorLoader::load(int32_t number, const std::string& fileName)
{
    const QString name = QString::fromStdString(paths::toNative(fileName).string());
    QImageReader reader(name);
    const QImage image = reader.read();
    if (image.isNull()) return Result::NotLoaded;
    int hotX = 0, hotY = 0;
    QFile file(name);
    if (file.open(QIODevice::ReadOnly)) {
        // ICONDIR (6 bytes), then the first entry: for a cursor its planes and bit-count fields hold the hotspot.
        const QByteArray head = file.read(14);
        // QImage keeps no hotspot, so the header is read raw. Only when byte 2, the low byte of
        // the type field, is 2 are bytes 10–13 read as little-endian x and y; for example, 05 00
        // 0A 00 gives (5, 10). Otherwise the hotspot stays at (0, 0).
        if (head.size() == 14 && static_cast<unsigned char>(head[2]) == 2) {
            hotX = static_cast<unsigned char>(head[10]) | (static_cast<unsigned char>(head[11]) << 8);
            hotY = static_cast<unsigned char>(head[12]) | (static_cast<unsigned char>(head[13]) << 8);
        }
    }
    // Assigning through operator[] replaces an existing entry in place, so a pointer obtained
    // earlier from cursorOf stays valid and then refers to the new cursor.
    cursorTable()[number] = QCursor(QPixmap::fromImage(image), hotX, hotY);
    return Result::Loaded;
}

// Returns null for a number never loaded. This file never erases entries, so a returned pointer
// lasts for the life of the process.
const QCursor* cursorOf(int32_t number)
{
    const auto it = cursorTable().find(number);
    return it == cursorTable().end() ? nullptr : &it->second;
}

} // namespace lhp
