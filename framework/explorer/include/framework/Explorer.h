#pragma once
// The model explorer: any element as the root of a lazily expanded tree of its elements (or, in owners mode, of
// its owners), with a list of the selected element's contents whose columns come from the class models of the
// system register. TExplorerForm holds the window's logic and state and drives an ExplorerView; the tool
// TExplorer makes the form and feeds it its Input.
//
// Nodes and list rows hold their objects weakly: elements die while the window stays open (a save, a script,
// another editor), and a node whose object is gone is removed when it is next used.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/Component.h"
#include "framework/Services.h"
#include "framework/Tools.h"

namespace lhp {

class TExplorer;
class TRegisterClassModel;

// The commands of the explorer's popup menu.
enum class ExplorerCommand : uint8_t { Show, Properties, ExploreFromHere, ExploreOwners, Qel, Load, Save };
// The framework message each command posts to the main tool.
int32_t explorerCommandCode(ExplorerCommand command);

class TExplorerForm : public TComponent {
    NBX_CLASS(TExplorerForm, TComponent, "Explorer")
public:
    TExplorerForm();
    // Deletes a window still open; posts nothing.
    ~TExplorerForm() override;

    TExplorer* GetTool() const { return tool_.get(); }
    void SetTool(TExplorer* tool) { tool_ = tool; }
    // The window, made on first use (the system register's images are handed to it then).
    ExplorerView* View();
    ExplorerView* ExistingView() const { return view_; }

    std::string GetCaption();
    void SetCaption(const std::string& text);
    int32_t GetGeometry(int part);
    void SetGeometry(int part, int32_t value);
    int32_t GetLeft() { return GetGeometry(0); }
    int32_t GetTop() { return GetGeometry(1); }
    int32_t GetWidth() { return GetGeometry(2); }
    int32_t GetHeight() { return GetGeometry(3); }
    void SetLeft(int32_t v) { SetGeometry(0, v); }
    void SetTop(int32_t v) { SetGeometry(1, v); }
    void SetWidth(int32_t v) { SetGeometry(2, v); }
    void SetHeight(int32_t v) { SetGeometry(3, v); }

    bool OwnersMode = false;
    // The property names behind the list's extra columns, one per column after "Name".
    std::vector<std::string> HiddenLines;

    bool ListHidden() const { return listHidden_; }
    // Hides or shows the list; showing refills it for the selected node. Nothing when the state is unchanged.
    void SetListHidden(bool hidden);
    // A new top-level node for the element, prepared; none for no element.
    ExplorerNodeId AddRoot(TElement* element);
    void ShowWindow(bool modal);

    // What the window reports.
    void NodeExpanding(ExplorerNodeId node);
    void NodeCollapsed(ExplorerNodeId node);
    void NodeSelected(ExplorerNodeId node);
    // From the tree the selected node's object, from the list the current row's.
    void PopupCommand(ExplorerCommand command, bool fromList);
    void ToggleList() { SetListHidden(!listHidden_); }
    void ToggleWatch();
    void SetViewMode(ListViewMode mode);
    void WindowClosing();
    void ViewDestroyed() { view_ = nullptr; }

    TElement* NodeObject(ExplorerNodeId node) const;
    ExplorerNodeId SelectedNode() const { return selected_; }
    std::vector<ExplorerNodeId> NodeChildren(ExplorerNodeId node) const;
    bool HasNode(ExplorerNodeId node) const { return nodes_.count(node) != 0; }
    TElement* RowObject(int32_t row) const;
    WatchWindow* Watch() const { return watch_.get(); }

private:
    struct Node {
        WeakRef<TElement> object;
        ExplorerNodeId parent = 0;
        std::vector<ExplorerNodeId> children;
        bool expanded = false;
    };
    ExplorerNodeId addNode(ExplorerNodeId parent, TElement* element);
    void prepare(ExplorerNodeId node);
    void removeNode(ExplorerNodeId node);
    void forgetNode(ExplorerNodeId node);
    // A node whose object is gone: the node goes, the list and the status are emptied.
    void dropGone(ExplorerNodeId node);
    void fillList(TElement* object);
    void addRow(TElement* element, std::vector<std::string> subItems);
    TRegisterClassModel* modelFor(const ClassInfo* cls);
    int32_t imageOf(TElement* element);

    WeakRef<TExplorer> tool_;
    ExplorerView* view_ = nullptr;
    std::unique_ptr<WatchWindow> watch_;
    std::unordered_map<ExplorerNodeId, Node> nodes_;
    ExplorerNodeId nextNode_ = 0;
    ExplorerNodeId selected_ = 0;
    std::vector<WeakRef<TElement>> rows_;
    bool listHidden_ = false;
    // The class last looked up with its model; the sub-class its model names with that class's model.
    const ClassInfo* lastClass_ = nullptr;
    WeakRef<TRegisterClassModel> lastModel_;
    const ClassInfo* subClass_ = nullptr;
    WeakRef<TRegisterClassModel> subModel_;
};

class TExplorer : public TTool {
    NBX_CLASS(TExplorer, TTool, "Explorer")
public:
    ~TExplorer() override;

    // Made on first use, linked back to the tool.
    TExplorerForm* GetForm();
    TExplorerForm* ExistingForm() const { return form_.get(); }
    bool Modal = false;
    bool ShowOwners = false;
    bool DontShowList = false;

    virtual int32_t GetLeft() { return GetForm()->GetLeft(); }
    virtual int32_t GetTop() { return GetForm()->GetTop(); }
    virtual int32_t GetWidth() { return GetForm()->GetWidth(); }
    virtual int32_t GetHeight() { return GetForm()->GetHeight(); }
    virtual void SetLeft(int32_t v) { GetForm()->SetLeft(v); }
    virtual void SetTop(int32_t v) { GetForm()->SetTop(v); }
    virtual void SetWidth(int32_t v) { GetForm()->SetWidth(v); }
    virtual void SetHeight(int32_t v) { GetForm()->SetHeight(v); }
    virtual std::string GetCaption() { return GetForm()->GetCaption(); }
    virtual void SetCaption(const std::string& text) { GetForm()->SetCaption(text); }

    void Execute() override;

private:
    std::unique_ptr<TExplorerForm> form_;
};

void registerExplorerClasses(TNebixClasses& registry);

} // namespace lhp
