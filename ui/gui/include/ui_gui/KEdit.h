#pragma once
// Editing controls on which Enter moves the focus to the next control in tab order, exactly as Tab does. Every
// other key passes unchanged.
#include <QComboBox>
#include <QLineEdit>

#include <functional>
#include <string>

#include "tables/cursor.h"

namespace lhp {

class TKEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TKEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class TKMaskEdit : public TKEdit {
    Q_OBJECT
public:
    explicit TKMaskEdit(const QString& mask = {}, QWidget* parent = nullptr);
};

class TKComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TKComboBox(QWidget* parent = nullptr);
    // The edit of an editable combo box gets Enter first; it is watched too.
    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    bool enterMovesOn(QKeyEvent* event);
};

// A control's link to one field of a table cursor: it follows the cursor's row and writes a finished edit into
// the row, posted at once. The cursor is not owned: the owner unbinds it (nullptr) or frees the control first.
class DataFieldLink : public tables::CursorObserver {
public:
    DataFieldLink() = default;
    ~DataFieldLink() override;
    DataFieldLink(const DataFieldLink&) = delete;
    DataFieldLink& operator=(const DataFieldLink&) = delete;

    void bind(tables::Cursor* cursor, std::string field);
    tables::Cursor* cursor() const { return cursor_; }
    const std::string& field() const { return field_; }
    // The field's text in the current row (empty when unbound, closed or without a row).
    std::string text() const;
    // Writes the text into the current row and posts it; a refused change is cancelled and its message shown.
    // False when nothing was written.
    bool write(const std::string& text);
    // Called when the cursor moved or its data changed.
    std::function<void()> changed;

private:
    void rowChanged() override { notifyChanged(); }
    void scrolled() override { notifyChanged(); }
    void dataChanged() override { notifyChanged(); }
    void notifyChanged()
    {
        if (changed && !writing_) changed();
    }
    tables::Cursor* cursor_ = nullptr;
    std::string field_;
    bool writing_ = false;
};

// A TKEdit showing one field of a table cursor; the text is written and posted when editing finishes.
class TKDBEdit : public TKEdit {
    Q_OBJECT
public:
    explicit TKDBEdit(QWidget* parent = nullptr);
    void SetDataField(tables::Cursor* cursor, std::string field);
    const DataFieldLink& DataLink() const { return link_; }
    // Shows the field's text of the current row.
    void NactiZPole();

private:
    void finished();
    DataFieldLink link_;
};

// A TKComboBox (editable) showing one field of a table cursor; a chosen item or a finished edit is written and
// posted.
class TKDBComboBox : public TKComboBox {
    Q_OBJECT
public:
    explicit TKDBComboBox(QWidget* parent = nullptr);
    void SetDataField(tables::Cursor* cursor, std::string field);
    const DataFieldLink& DataLink() const { return link_; }
    void NactiZPole();

private:
    void finished();
    DataFieldLink link_;
};

} // namespace lhp
