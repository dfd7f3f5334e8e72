#pragma once
// The in-memory explorer and property windows: what the framework shows when the program installs no window
// factory of its own (headless runs), and what the forms' logic is tested against.
#include <map>
#include <string>
#include <vector>

#include "framework/PropertyEditor.h"
#include "framework/Services.h"

namespace lhp {

// In-memory windows: the headless defaults, and what the forms' logic is tested against. Each owns itself: it is
// deleted by deleteWindow, or by userClose after telling its form.
class MemoryExplorerView : public ExplorerView {
public:
    struct Node {
        ExplorerNodeId parent = 0;
        std::string text;
        int32_t image = -1;
        int32_t selectedImage = -1;
        std::vector<ExplorerNodeId> children;
    };
    struct Row {
        std::string caption;
        int32_t image = -1;
        std::vector<std::string> subItems;
    };
    explicit MemoryExplorerView(TExplorerForm& form);

    void beginTreeUpdate() override { ++treeBatches; }
    void endTreeUpdate() override {}
    void addNode(ExplorerNodeId parent, ExplorerNodeId node, const std::string& text) override;
    void setNodeImages(ExplorerNodeId node, int32_t image, int32_t selectedImage) override;
    void removeNode(ExplorerNodeId node) override;
    void selectNode(ExplorerNodeId node) override { selected = node; }
    void setStatusText(const std::string& text) override { status = text; }
    void setListColumns(const std::vector<ListColumn>& c) override { columns = c; }
    void beginListUpdate() override {}
    void endListUpdate() override {}
    void clearList() override { rows.clear(); }
    void addListRow(const std::string& caption, int32_t image, const std::vector<std::string>& subItems) override
    {
        rows.push_back({caption, image, subItems});
    }
    int32_t currentListRow() const override { return currentRow; }
    void setListViewMode(ListViewMode mode) override { viewMode = mode; }
    void setListVisible(bool visible) override { listVisible = visible; }
    void setImages(const std::vector<std::string>& files) override { images = files; }
    std::string caption() const override { return caption_; }
    void setCaption(const std::string& text) override { caption_ = text; }
    int32_t geometry(int part) const override;
    void setGeometry(int part, int32_t value) override;
    void showWindow(bool modal) override;
    void deleteWindow() override { delete this; }

    // The user closes the window.
    void userClose();
    // The nodes below a parent (0: the top level), in order.
    std::vector<ExplorerNodeId> children(ExplorerNodeId parent) const;
    std::vector<std::string> childTexts(ExplorerNodeId parent) const;

    std::map<ExplorerNodeId, Node> nodes;
    std::vector<ExplorerNodeId> roots;
    ExplorerNodeId selected = 0;
    std::string status;
    std::vector<ListColumn> columns {{"Name", true}, {"Count", false}, {"Owners", false}};
    std::vector<Row> rows;
    int32_t currentRow = -1;
    ListViewMode viewMode = ListViewMode::Icons;
    bool listVisible = true;
    std::vector<std::string> images;
    int shows = 0;
    bool shownModal = false;
    int treeBatches = 0;

private:
    WeakRef<TExplorerForm> form_;
    std::string caption_;
    int32_t geometry_[4] = {0, 0, 420, 300};
};

class MemoryPropertyView : public PropertyView {
public:
    explicit MemoryPropertyView(TFProp& form);
    int32_t rowCount(int grid) const override { return static_cast<int32_t>(grids[grid].size()); }
    void setRowCount(int grid, int32_t rows) override;
    std::string cell(int grid, int32_t column, int32_t row, bool* lossy = nullptr) const override;
    void setCell(int grid, int32_t column, int32_t row, const std::string& text) override;
    void setFirstTab(const std::string& caption, bool enabled) override
    {
        firstTabCaption = caption;
        firstTabEnabled = enabled;
    }
    int activeGrid() const override { return active; }
    void setLabel(const std::string& text) override { label = text; }
    int32_t clientWidth(int) const override { return 300; }
    int32_t columnWidth(int grid, int column) const override { return widths[grid][column]; }
    void setColumnWidth(int grid, int column, int32_t width) override { widths[grid][column] = width; }
    std::string caption() const override { return caption_; }
    void setCaption(const std::string& text) override { caption_ = text; }
    int32_t geometry(int part) const override;
    void setGeometry(int part, int32_t value) override;
    void showWindow() override { ++shows; }
    void deleteWindow() override { delete this; }

    // What the user does: types into a cell (lossy: with characters outside code page 1250), presses Enter on it
    // (the cell becomes the selected one), closes the window.
    void type(int grid, int32_t row, const std::string& text, bool lossy = false);
    void enter(int grid, int32_t row);
    void userClose();

    struct Cell {
        std::string text[2];
        bool lossy = false;
    };
    std::vector<Cell> grids[3] {std::vector<Cell>(1), std::vector<Cell>(1), std::vector<Cell>(1)};
    int32_t widths[3][2] {{151, 145}, {151, 145}, {151, 145}};
    std::string firstTabCaption = "El.vlastnosti";
    bool firstTabEnabled = true;
    int active = 1;
    std::string label;
    int shows = 0;

private:
    WeakRef<TFProp> form_;
    std::string caption_ {kPropertyWindowCaption};
    int32_t geometry_[4] = {0, 0, 320, 400};
};

} // namespace lhp
