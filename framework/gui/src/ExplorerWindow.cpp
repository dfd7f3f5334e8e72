#include "framework_gui/ExplorerWindow.h"
#include "framework_gui/WindowGeometry.h"

#include <QAction>
#include <QActionGroup>
#include <QBitmap>
#include <QCloseEvent>
#include <QDragMoveEvent>
#include <QEventLoop>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/cz.h"
#include "platform/paths.h"
#include "platform_qt/qstring_bridge.h"

namespace lhp {

using namespace lhp::literals;

namespace {

constexpr int kNodeRole = Qt::UserRole + 1;

ExplorerNodeId nodeOf(const QTreeWidgetItem* item)
{
    return item ? item->data(0, kNodeRole).value<ExplorerNodeId>() : 0;
}

QString cz(std::string_view text) { return qt::toQString(text); }

} // namespace

ExplorerWindow::ExplorerWindow(TExplorerForm& form) : QWidget(nullptr, Qt::Window), form_(&form)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // An ordinary window: kept above all others it would hide the script editor, the property windows and the
    // boxes it opens itself.
    setObjectName("ExplorerForm");
    setWindowTitle(cz("Prohlížeč modelu"_cz));
    resize(560, 380);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ToolBar = new QToolBar(this);
    ToolBar->setObjectName("ToolBar");
    layout->addWidget(ToolBar);
    QAction* listButton = ToolBar->addAction("Detail");
    listButton->setObjectName("BitBtn1");
    listButton->setToolTip(cz("Zapne / Vypne zobrazení druhého okna (toho s detaily)"_cz));
    connect(listButton, &QAction::triggered, this, [this] {
        if (TExplorerForm* f = form_.get()) f->ToggleList();
    });
    QAction* watchButton = ToolBar->addAction("W");
    watchButton->setObjectName("b_W");
    watchButton->setToolTip(cz("Zobrazí separátní okénko pro sledování vlastností vybraného elementu"_cz));
    connect(watchButton, &QAction::triggered, this, [this] {
        if (TExplorerForm* f = form_.get()) f->ToggleWatch();
    });
    ToolBar->addSeparator();
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    const struct {
        const char* name;
        const char* text;
        std::string_view hint;
        ListViewMode mode;
    } modes[] = {{"SpeedButton1", "Ikony", "Obsah pravého okna zobrazí jako ikony"_cz, ListViewMode::Icons},
                 {"SpeedButton2", "Seznam", "Obsah pravého okna zobrazí jako seznam"_cz, ListViewMode::List},
                 {"SpeedButton3", "Report", "Obsah pravého okna zobrazí jako seznam s vlastnostmi"_cz,
                  ListViewMode::Report}};
    for (const auto& m : modes) {
        QAction* action = ToolBar->addAction(cz(m.text));
        action->setObjectName(m.name);
        action->setToolTip(cz(m.hint));
        action->setCheckable(true);
        action->setChecked(m.mode == ListViewMode::Icons);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, mode = m.mode] {
            if (TExplorerForm* f = form_.get()) f->SetViewMode(mode);
        });
    }

    Splitter = new QSplitter(Qt::Horizontal, this);
    Splitter->setObjectName("Splitter");
    layout->addWidget(Splitter, 1);
    TreeView = new QTreeWidget(Splitter);
    TreeView->setObjectName("TreeView");
    TreeView->setHeaderHidden(true);
    TreeView->setColumnCount(1);
    TreeView->setContextMenuPolicy(Qt::CustomContextMenu);
    TreeView->viewport()->setAcceptDrops(true);
    TreeView->viewport()->installEventFilter(this);
    ListView = new QStackedWidget(Splitter);
    ListView->setObjectName("ListView");
    ListIcons = new QListWidget(ListView);
    ListIcons->setObjectName("ListIcons");
    ListIcons->setViewMode(QListView::IconMode);
    ListIcons->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListIcons->setContextMenuPolicy(Qt::CustomContextMenu);
    ListIcons->setUniformItemSizes(true);
    ListReport = new QTreeWidget(ListView);
    ListReport->setObjectName("ListReport");
    ListReport->setRootIsDecorated(false);
    ListReport->setUniformRowHeights(true);
    ListReport->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListReport->setContextMenuPolicy(Qt::CustomContextMenu);
    ListView->addWidget(ListIcons);
    ListView->addWidget(ListReport);
    Splitter->setStretchFactor(1, 1);
    setListColumns({{"Name", true}, {"Count", false}, {"Owners", false}});

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName("StatusBar");
    StatusBar->setSizeGripEnabled(false);
    StatusPanel = new QLabel(StatusBar);
    StatusPanel->setObjectName("StatusPanel");
    StatusPanel->setMinimumWidth(50);
    StatusBar->addWidget(StatusPanel, 1);
    layout->addWidget(StatusBar);

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName("PopupMenu");
    addPopupItem("Zobraz1", "Zobraz", ExplorerCommand::Show);
    addPopupItem("EditProperties", "Vlastnosti", ExplorerCommand::Properties);
    addPopupItem("ExploreFromHere", std::string("Prohlížej model odtud"_cz), ExplorerCommand::ExploreFromHere);
    addPopupItem("ExploreOwners", std::string("Prohlížej &vlastníky"_cz), ExplorerCommand::ExploreOwners);
    PopupMenu->addSeparator();
    addPopupItem("QEL1", "QEL", ExplorerCommand::Qel);
    addPopupItem("Load1", "Load", ExplorerCommand::Load);
    addPopupItem("Save1", "Save", ExplorerCommand::Save);

    connect(TreeView, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        if (TExplorerForm* f = form_.get()) f->NodeExpanding(nodeOf(item));
    });
    connect(TreeView, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        if (TExplorerForm* f = form_.get()) f->NodeCollapsed(nodeOf(item));
    });
    connect(TreeView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (selecting_ || !current) return;
        if (TExplorerForm* f = form_.get()) f->NodeSelected(nodeOf(current));
    });
    connect(TreeView, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        popup(TreeView->viewport()->mapToGlobal(at), false);
    });
    connect(ListIcons, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        popup(ListIcons->viewport()->mapToGlobal(at), true);
    });
    connect(ListReport, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        popup(ListReport->viewport()->mapToGlobal(at), true);
    });
}

ExplorerWindow::~ExplorerWindow()
{
    for (auto& [parent, child] : pending_) delete child;
    if (TExplorerForm* f = form_.get()) f->ViewDestroyed();
}

QAction* ExplorerWindow::addPopupItem(const char* name, const std::string& caption, ExplorerCommand command)
{
    QAction* action = PopupMenu->addAction(cz(caption));
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, [this, command] {
        if (TExplorerForm* f = form_.get()) f->PopupCommand(command, popupFromList_);
    });
    return action;
}

void ExplorerWindow::popup(const QPoint& at, bool fromList)
{
    popupFromList_ = fromList;
    PopupMenu->popup(at);
}

QTreeWidgetItem* ExplorerWindow::nodeItem(ExplorerNodeId node) const
{
    auto it = items_.find(node);
    return it == items_.end() ? nullptr : it->second;
}

QIcon ExplorerWindow::iconOf(int32_t image, int32_t selectedImage) const
{
    auto valid = [this](int32_t i) {
        return i >= 0 && static_cast<std::size_t>(i) < pixmaps_.size() &&
               !pixmaps_[static_cast<std::size_t>(i)].isNull();
    };
    QIcon icon;
    if (valid(image)) icon.addPixmap(pixmaps_[static_cast<std::size_t>(image)], QIcon::Normal);
    if (valid(selectedImage)) icon.addPixmap(pixmaps_[static_cast<std::size_t>(selectedImage)], QIcon::Selected);
    return icon;
}

const QIcon& ExplorerWindow::cachedIcon(int32_t image, int32_t selectedImage)
{
    auto [it, made] = iconCache_.try_emplace({image, selectedImage});
    if (made) it->second = iconOf(image, selectedImage);
    return it->second;
}

void ExplorerWindow::beginTreeUpdate()
{
    if (treeBatch_++ == 0) TreeView->setUpdatesEnabled(false);
}

void ExplorerWindow::endTreeUpdate()
{
    if (treeBatch_ == 0 || --treeBatch_ > 0) return;
    flushNodes();
    TreeView->setUpdatesEnabled(true);
}

void ExplorerWindow::flushNodes()
{
    std::size_t i = 0;
    while (i < pending_.size()) {
        QTreeWidgetItem* parent = pending_[i].first;
        QList<QTreeWidgetItem*> children;
        for (; i < pending_.size() && pending_[i].first == parent; ++i) children << pending_[i].second;
        parent->addChildren(children);
    }
    pending_.clear();
}

void ExplorerWindow::addNode(ExplorerNodeId parent, ExplorerNodeId node, const std::string& text)
{
    QTreeWidgetItem* above = parent ? nodeItem(parent) : nullptr;
    auto* item = new QTreeWidgetItem(QStringList {qt::toQString(text)});
    item->setData(0, kNodeRole, QVariant::fromValue(node));
    items_[node] = item;
    if (!above) {
        flushNodes();
        TreeView->addTopLevelItem(item);
    } else if (treeBatch_ > 0) {
        pending_.emplace_back(above, item);
    } else {
        above->addChild(item);
    }
}

void ExplorerWindow::setNodeImages(ExplorerNodeId node, int32_t image, int32_t selectedImage)
{
    QTreeWidgetItem* item = nodeItem(node);
    if (!item) return;
    const QIcon& icon = cachedIcon(image, selectedImage);
    if (icon.isNull() && item->data(0, Qt::DecorationRole).isNull()) return;
    item->setIcon(0, icon);
}

void ExplorerWindow::forgetItem(QTreeWidgetItem* item)
{
    items_.erase(nodeOf(item));
    for (int i = 0; i < item->childCount(); ++i) forgetItem(item->child(i));
}

void ExplorerWindow::removeNode(ExplorerNodeId node)
{
    QTreeWidgetItem* item = nodeItem(node);
    if (!item) return;
    flushNodes();
    forgetItem(item);
    // The form knows the node is gone; the selection moving on is no user's choice.
    const QSignalBlocker quiet(TreeView);
    delete item;
}

void ExplorerWindow::selectNode(ExplorerNodeId node)
{
    QTreeWidgetItem* item = nodeItem(node);
    if (!item) return;
    flushNodes();
    selecting_ = true;
    TreeView->setCurrentItem(item);
    selecting_ = false;
}

void ExplorerWindow::setStatusText(const std::string& text) { StatusPanel->setText(qt::toQString(text)); }

void ExplorerWindow::setListColumns(const std::vector<ListColumn>& columns)
{
    columns_ = columns;
    QStringList labels;
    for (const auto& c : columns) labels << qt::toQString(c.caption);
    ListReport->setColumnCount(static_cast<int>(labels.size()));
    ListReport->setHeaderLabels(labels);
}

void ExplorerWindow::beginListUpdate()
{
    if (listBatch_++ == 0) ListView->setUpdatesEnabled(false);
}

void ExplorerWindow::endListUpdate()
{
    if (listBatch_ == 0 || --listBatch_ > 0) return;
    fillVisibleList();
    ListView->setUpdatesEnabled(true);
}

void ExplorerWindow::clearList()
{
    rows_.clear();
    ListIcons->clear();
    ListReport->clear();
}

void ExplorerWindow::addListRow(const std::string& caption, int32_t image, const std::vector<std::string>& subItems)
{
    Row row {qt::toQString(caption), image, {}};
    row.subItems.reserve(static_cast<qsizetype>(subItems.size()));
    for (const auto& s : subItems) row.subItems << qt::toQString(s);
    rows_.push_back(std::move(row));
    if (listBatch_ == 0) fillVisibleList();
}

// The rows go into the widget of the current view mode only; the other one is filled when it is shown.
void ExplorerWindow::fillVisibleList()
{
    if (mode_ == ListViewMode::Report) {
        const int have = ListReport->topLevelItemCount();
        QList<QTreeWidgetItem*> items;
        items.reserve(static_cast<qsizetype>(rows_.size()) - have);
        for (std::size_t i = static_cast<std::size_t>(have); i < rows_.size(); ++i) {
            QStringList texts;
            texts.reserve(rows_[i].subItems.size() + 1);
            texts << rows_[i].caption << rows_[i].subItems;
            auto* item = new QTreeWidgetItem(texts);
            if (const QIcon& icon = cachedIcon(rows_[i].image, -1); !icon.isNull()) item->setIcon(0, icon);
            items << item;
        }
        ListReport->addTopLevelItems(items);
        if (!columns_.empty() && columns_[0].fitContents && !items.isEmpty()) ListReport->resizeColumnToContents(0);
    } else {
        for (std::size_t i = static_cast<std::size_t>(ListIcons->count()); i < rows_.size(); ++i) {
            auto* item = new QListWidgetItem(rows_[i].caption, ListIcons);
            if (const QIcon& icon = cachedIcon(rows_[i].image, -1); !icon.isNull()) item->setIcon(icon);
        }
    }
}

int32_t ExplorerWindow::currentListRow() const
{
    if (mode_ == ListViewMode::Report) {
        QTreeWidgetItem* item = ListReport->currentItem();
        return item ? ListReport->indexOfTopLevelItem(item) : -1;
    }
    return ListIcons->currentRow();
}

void ExplorerWindow::setListViewMode(ListViewMode mode)
{
    const bool report = mode == ListViewMode::Report;
    if (mode_ == mode) return;
    mode_ = mode;
    if (report) {
        ListIcons->clear();
        ListView->setCurrentWidget(ListReport);
    } else {
        ListReport->clear();
        ListIcons->clear();
        ListIcons->setViewMode(mode == ListViewMode::Icons ? QListView::IconMode : QListView::ListMode);
        ListView->setCurrentWidget(ListIcons);
    }
    fillVisibleList();
}

void ExplorerWindow::setListVisible(bool visible)
{
    if (ListView->isVisibleTo(this) == visible) return;
    if (visible) {
        const int total = Splitter->width();
        const int listWidth = std::max(50, total / 2);
        ListView->setVisible(true);
        Splitter->setSizes({std::max(50, total - listWidth), listWidth});
    } else {
        ListView->setVisible(false);
    }
}

void ExplorerWindow::setImages(const std::vector<std::string>& files)
{
    pixmaps_.clear();
    icons_.clear();
    iconCache_.clear();
    for (const auto& name : files) {
        QPixmap pixmap;
        if (const auto path = paths::resolve(name)) {
            if (pixmap.load(QString::fromStdString(path->string())))
                pixmap.setMask(pixmap.createMaskFromColor(QColor(128, 128, 128)));
        }
        pixmaps_.push_back(pixmap);
        icons_.push_back(pixmap.isNull() ? QIcon() : QIcon(pixmap));
    }
}

std::string ExplorerWindow::caption() const { return qt::fromQString(windowTitle()); }
void ExplorerWindow::setCaption(const std::string& text) { setWindowTitle(qt::toQString(text)); }

int32_t ExplorerWindow::geometry(int part) const { return gui::windowGeometry(*this, part); }
void ExplorerWindow::setGeometry(int part, int32_t value) { gui::setWindowGeometry(*this, part, value); }

void ExplorerWindow::showWindow(bool modal)
{
    show();
    raise();
    if (!modal) return;
    // Runs until the window is gone; nothing here is touched afterwards.
    QPointer<ExplorerWindow> self(this);
    QEventLoop loop;
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    if (self) loop.exec();
}

void ExplorerWindow::deleteWindow()
{
    form_ = nullptr;
    hide();
    deleteLater();
}

// A drag may pass over the tree; nothing takes a drop.
bool ExplorerWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TreeView->viewport()) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
            static_cast<QDragMoveEvent*>(event)->acceptProposedAction();
            return true;
        case QEvent::Drop:
            event->ignore();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ExplorerWindow::closeEvent(QCloseEvent* event)
{
    if (TExplorerForm* f = form_.get()) f->WindowClosing();
    event->accept();
}

} // namespace lhp
