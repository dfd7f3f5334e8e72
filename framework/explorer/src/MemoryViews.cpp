/*
 * Supplies the default window factory, which makes in-memory views and no watch window, and those
 * views themselves. MemoryExplorerView mirrors the form's tree as a map of nodes plus an ordered
 * list of top-level ids and records every setting in public fields, while MemoryPropertyView keeps
 * three grids of two-column cells with a lossy mark on the value. userClose, type and enter play
 * the user's part by calling back into the form.
 */
#include "framework/MemoryViews.h"

#include <algorithm>

#include "framework/Explorer.h"
#include "framework/PropertyEditor.h"
#include "platform/cz.h"

namespace lhp {

using namespace lhp::literals;

ExplorerView* WindowFactory::createExplorerView(TExplorerForm& form) { return new MemoryExplorerView(form); }
PropertyView* WindowFactory::createPropertyView(TFProp& form) { return new MemoryPropertyView(form); }
std::unique_ptr<WatchWindow> WindowFactory::createWatchWindow() { return nullptr; }

// ---------------------------------------------------------------------------------------------------------------
MemoryExplorerView::MemoryExplorerView(TExplorerForm& form) : form_(&form), caption_("Prohlížeč modelu"_cz) {}

void MemoryExplorerView::addNode(ExplorerNodeId parent, ExplorerNodeId node, const std::string& text)
{
    // A repeated id overwrites its entry, resetting its images, and is appended to its parent's or
    // the roots' list again.
    nodes[node] = Node {parent, text, -1, -1, {}};
    if (parent)
        nodes[parent].children.push_back(node);
    else
        roots.push_back(node);
}

void MemoryExplorerView::setNodeImages(ExplorerNodeId node, int32_t image, int32_t selectedImage)
{
    auto it = nodes.find(node);
    if (it == nodes.end()) return;
    it->second.image = image;
    it->second.selectedImage = selectedImage;
}

void MemoryExplorerView::removeNode(ExplorerNodeId node)
{
    auto it = nodes.find(node);
    if (it == nodes.end()) return;
    // Copied because the erase destroys the entry while its parent and children are still needed.
    const Node removed = it->second;
    nodes.erase(it);
    if (selected == node) selected = 0;
    if (removed.parent) {
        if (auto p = nodes.find(removed.parent); p != nodes.end()) std::erase(p->second.children, node);
    } else {
        std::erase(roots, node);
    }
    for (ExplorerNodeId child : removed.children) {
        nodes[child].parent = 0;  // detached first, so the recursion does not touch the erased parent
        removeNode(child);
        std::erase(roots, child);
    }
}

std::vector<ExplorerNodeId> MemoryExplorerView::children(ExplorerNodeId parent) const
{
    // Parent 0 asks for the top level; an unknown parent gives an empty list.
    if (!parent) return roots;
    auto it = nodes.find(parent);
    return it == nodes.end() ? std::vector<ExplorerNodeId>() : it->second.children;
}

std::vector<std::string> MemoryExplorerView::childTexts(ExplorerNodeId parent) const
{
    std::vector<std::string> texts;
    // at() throws std::out_of_range if a listed child has no entry.
    for (ExplorerNodeId child : children(parent)) texts.push_back(nodes.at(child).text);
    return texts;
}

// Parts 0 to 3 are left, top, width and height, as TFProp's accessors number them; other parts
// read 0 and are not written.
int32_t MemoryExplorerView::geometry(int part) const { return part >= 0 && part < 4 ? geometry_[part] : 0; }

void MemoryExplorerView::setGeometry(int part, int32_t value)
{
    if (part >= 0 && part < 4) geometry_[part] = value;
}

void MemoryExplorerView::showWindow(bool modal)
{
    ++shows;
    shownModal = modal;
}

void MemoryExplorerView::userClose()
{
    // The form is looked up again after WindowClosing since it may be gone by then; ViewDestroyed
    // clears the form's pointer before the delete, so the form's destructor does not delete this
    // view a second time.
    if (TExplorerForm* form = form_.get()) form->WindowClosing();
    if (TExplorerForm* form = form_.get()) form->ViewDestroyed();
    delete this;
}

// ---------------------------------------------------------------------------------------------------------------
MemoryPropertyView::MemoryPropertyView(TFProp& form) : form_(&form) {}

void MemoryPropertyView::setRowCount(int grid, int32_t rows)
{
    // A negative count empties the grid; growing adds empty, non-lossy cells.
    grids[grid].resize(static_cast<std::size_t>(std::max(rows, 0)));
}

std::string MemoryPropertyView::cell(int grid, int32_t column, int32_t row, bool* lossy) const
{
    if (row < 0 || row >= rowCount(grid) || column < 0 || column > 1) return {};
    const Cell& c = grids[grid][static_cast<std::size_t>(row)];
    // Lossy is reported only for the value column; an out-of-range cell returns empty and leaves
    // *lossy unset.
    if (lossy) *lossy = column == 1 && c.lossy;
    return c.text[column];
}

void MemoryPropertyView::setCell(int grid, int32_t column, int32_t row, const std::string& text)
{
    if (row < 0 || row >= rowCount(grid) || column < 0 || column > 1) return;
    Cell& c = grids[grid][static_cast<std::size_t>(row)];
    c.text[column] = text;
    // New value text clears the lossy mark, which is why type sets it only after calling setCell.
    if (column == 1) c.lossy = false;
}

int32_t MemoryPropertyView::geometry(int part) const { return part >= 0 && part < 4 ? geometry_[part] : 0; }

void MemoryPropertyView::setGeometry(int part, int32_t value)
{
    if (part >= 0 && part < 4) geometry_[part] = value;
}

void MemoryPropertyView::type(int grid, int32_t row, const std::string& text, bool lossy)
{
    setCell(grid, 1, row, text);
    if (row >= 0 && row < rowCount(grid)) grids[grid][static_cast<std::size_t>(row)].lossy = lossy;
}

void MemoryPropertyView::enter(int grid, int32_t row)
{
    // The grid becomes the active one first, and selection is reported before activation, so the
    // form sees the cell selected before the apply request.
    active = grid;
    if (TFProp* form = form_.get()) {
        form->CellSelected(grid, 1, row);
        form->CellActivated(grid, 1, row);
    }
}

void MemoryPropertyView::userClose()
{
    // Same order as the explorer view's userClose, for the same reasons.
    if (TFProp* form = form_.get()) form->WindowClosing();
    if (TFProp* form = form_.get()) form->ViewDestroyed();
    delete this;
}

} // namespace lhp
