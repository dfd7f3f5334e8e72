#pragma once
// Editing controls on which Enter moves the focus to the next control in tab order, exactly as Tab does. Every
// other key passes unchanged.
#include <QComboBox>
#include <QLineEdit>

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

} // namespace lhp
