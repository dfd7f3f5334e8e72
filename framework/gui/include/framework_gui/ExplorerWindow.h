#pragma once
// The model explorer's window: a tree of nodes on the left, the selected node's contents on the right (an icon or
// plain list, or a report with columns), a status bar and a toolbar. All decisions are the form's (TExplorerForm);
// the window shows what it is told and reports what the user does.
#include <QIcon>
#include <QWidget>

#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/Explorer.h"

class QAction;
class QActionGroup;
class QLabel;
class QListWidget;
class QMenu;
class QSplitter;
class QStackedWidget;
class QStatusBar;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace lhp {

class ExplorerWindow : public QWidget, public ExplorerView {
    Q_OBJECT
public:
    explicit ExplorerWindow(TExplorerForm& form);
    // Tells a live form that its window is gone.
    ~ExplorerWindow() override;

    void beginTreeUpdate() override;
    void endTreeUpdate() override;
    void addNode(ExplorerNodeId parent, ExplorerNodeId node, const std::string& text) override;
    void setNodeImages(ExplorerNodeId node, int32_t image, int32_t selectedImage) override;
    void removeNode(ExplorerNodeId node) override;
    void selectNode(ExplorerNodeId node) override;
    void setStatusText(const std::string& text) override;
    void setListColumns(const std::vector<ListColumn>& columns) override;
    void beginListUpdate() override;
    void endListUpdate() override;
    void clearList() override;
    void addListRow(const std::string& caption, int32_t image, const std::vector<std::string>& subItems) override;
    int32_t currentListRow() const override;
    void setListViewMode(ListViewMode mode) override;
    void setListVisible(bool visible) override;
    void setImages(const std::vector<std::string>& files) override;
    std::string caption() const override;
    void setCaption(const std::string& text) override;
    int32_t geometry(int part) const override;
    void setGeometry(int part, int32_t value) override;
    void showWindow(bool modal) override;
    void deleteWindow() override;

    // The image list: one icon per file of the register, null for a file that did not load.
    const std::vector<QIcon>& icons() const { return icons_; }
    QTreeWidgetItem* nodeItem(ExplorerNodeId node) const;

    QTreeWidget* TreeView;
    QSplitter* Splitter;
    QStackedWidget* ListView;
    QListWidget* ListIcons;
    QTreeWidget* ListReport;
    QStatusBar* StatusBar;
    QLabel* StatusPanel;
    QToolBar* ToolBar;
    QMenu* PopupMenu;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        QString caption;
        int32_t image;
        QStringList subItems;
    };
    QIcon iconOf(int32_t image, int32_t selectedImage) const;
    const QIcon& cachedIcon(int32_t image, int32_t selectedImage);
    void forgetItem(QTreeWidgetItem* item);
    void flushNodes();
    void fillVisibleList();
    void popup(const QPoint& at, bool fromList);
    QAction* addPopupItem(const char* name, const std::string& caption, ExplorerCommand command);

    WeakRef<TExplorerForm> form_;
    std::unordered_map<ExplorerNodeId, QTreeWidgetItem*> items_;
    // Nodes added during a tree update wait here and go into the tree together, below their parents.
    std::vector<std::pair<QTreeWidgetItem*, QTreeWidgetItem*>> pending_;
    int treeBatch_ = 0;
    std::map<std::pair<int32_t, int32_t>, QIcon> iconCache_;
    std::vector<QIcon> icons_;
    std::vector<QPixmap> pixmaps_;
    std::vector<Row> rows_;
    std::vector<ListColumn> columns_;
    ListViewMode mode_ = ListViewMode::Icons;
    bool popupFromList_ = false;
    bool selecting_ = false;
    int listBatch_ = 0;
};

} // namespace lhp
