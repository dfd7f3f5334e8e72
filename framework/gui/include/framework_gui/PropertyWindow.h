#pragma once
// The property editor's window: the class label and three buttons on top, and three two-column grids (name,
// value) in tabs. The form (TFProp) fills the grids and applies edited rows; the window reports the user's acts.
#include <QWidget>

#include <string>

#include "framework/PropertyEditor.h"

class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace lhp {

class PropertyWindow : public QWidget, public PropertyView {
    Q_OBJECT
public:
    explicit PropertyWindow(TFProp& form);
    // Tells a live form that its window is gone.
    ~PropertyWindow() override;

    int32_t rowCount(int grid) const override;
    void setRowCount(int grid, int32_t rows) override;
    std::string cell(int grid, int32_t column, int32_t row, bool* lossy = nullptr) const override;
    void setCell(int grid, int32_t column, int32_t row, const std::string& text) override;
    void setFirstTab(const std::string& caption, bool enabled) override;
    int activeGrid() const override;
    void setLabel(const std::string& text) override;
    int32_t clientWidth(int grid) const override;
    int32_t columnWidth(int grid, int column) const override;
    void setColumnWidth(int grid, int column, int32_t width) override;
    std::string caption() const override;
    void setCaption(const std::string& text) override;
    int32_t geometry(int part) const override;
    void setGeometry(int part, int32_t value) override;
    void showWindow() override;
    void deleteWindow() override;

    QLabel* lbClassName;
    QPushButton* btZobraz;
    QPushButton* btExplore;
    QPushButton* btOwners;
    QTabWidget* PageControl;
    QTableWidget* grids[3];

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int gridOf(const QObject* object) const;
    WeakRef<TFProp> form_;
};

} // namespace lhp
