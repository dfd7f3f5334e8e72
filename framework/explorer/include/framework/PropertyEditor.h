#pragma once
// The property editor: the published properties of one object in three grids (the framework's own properties of
// an element, the others, the method properties), with an edited row written back through the property access
// by text. TFProp holds the window's logic and drives a PropertyView; the tool TObjectPropertyEditor makes the
// form and fills it. An editor opened from inside another one belongs to no technology: it frees itself once its
// window has closed.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/Component.h"
#include "framework/Services.h"
#include "framework/Tools.h"

namespace lhp {

class TInstanceProperties;
class TNebixMouseEvent;
class TObjectPropertyEditor;

// The grids of the editor, in tab order.
namespace propgrid {
inline constexpr int Element = 0;
inline constexpr int Asc = 1;
inline constexpr int Methods = 2;
} // namespace propgrid

// The property window's title before anything sets another (CP1250).
inline constexpr std::string_view kPropertyWindowCaption = "Vlastnosti";

class TFProp : public TComponent {
    NBX_CLASS(TFProp, TComponent, "PropEdit")
public:
    TFProp();
    // Deletes a window still open; posts nothing.
    ~TFProp() override;

    TObjectPropertyEditor* GetTool() const { return tool_.get(); }
    void SetTool(TObjectPropertyEditor* tool) { tool_ = tool; }
    PropertyView* View();  // made on first use
    PropertyView* ExistingView() const { return view_; }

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

    // What the window reports. Column 0 holds the names: it is never selected.
    void CellSelected(int grid, int32_t column, int32_t row);
    // A double-click (the cell under the pointer) or Enter (the current cell): the apply request to the editor.
    void CellActivated(int grid, int32_t column, int32_t row);
    // Column 1 of the active grid takes the client width left of column 0 (window resize, mouse release).
    void FitColumn();
    void SetColumnWidth(int column, int32_t width);
    // btZobraz 33, btExplore 39, btOwners 40: to the main tool, about the edited object when it is an element.
    void ButtonPressed(int32_t code);
    void WindowClosing();
    void ViewDestroyed() { view_ = nullptr; }

    int32_t SelectedRow(int grid) const { return grid >= 0 && grid < 3 ? selectedRow_[grid] : -1; }

private:
    WeakRef<TObjectPropertyEditor> tool_;
    PropertyView* view_ = nullptr;
    int32_t selectedRow_[3] = {-1, -1, -1};
};

class TObjectPropertyEditor : public TTool {
    NBX_CLASS(TObjectPropertyEditor, TTool, "PropEdit")
public:
    TObjectPropertyEditor();
    ~TObjectPropertyEditor() override;

    TFProp* GetForm();  // made on first use, linked back to the tool
    TFProp* ExistingForm() const { return form_.get(); }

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
    // Shows any persistent object (nested editors get objects that are no elements).
    void EditObject(TPersistent* object);
    TPersistent* EditedObject() const;
    // Writes every published property into the grids; the first fill appends rows, later ones overwrite them.
    void FillGrids();
    bool Refill() const { return refill_; }

    // The name of the nearest framework class the element belongs to; empty for a non-element.
    static std::string_view BaseClassName(const TPersistent& object);

    void ReceiveMessage(TNebixMessage& message, bool& handled) override;
    void HandleToolClosed(TNebixMessage& message, bool& handled) override;

private:
    void apply(const TNebixMouseEvent& request);

    std::unique_ptr<TFProp> form_;
    std::unique_ptr<TInstanceProperties> properties_;
    bool refill_ = false;
    bool freeSelf_ = false;
};

} // namespace lhp
