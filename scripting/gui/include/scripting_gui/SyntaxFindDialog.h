#pragma once
// The find dialog of the script editor: the text to find, the replacement, the options, the direction, the scope
// and the origin of a search. It keeps its state between searches; the script dialog reads it after it closes.
#include <QDialog>

#include "scripting/editor/SearchOptions.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStatusBar;

namespace lhp {

class TSyntaxFindDialog : public QDialog {
    Q_OBJECT
public:
    // exec()'s answers.
    enum Result { Cancelled = 0, Ok = 1, All = 2 };

    explicit TSyntaxFindDialog(QWidget* parent = nullptr);

    // The options of the search the dialog describes; `all` after "Replace &all".
    SearchOptions Options(bool all) const;
    QString FindText() const;
    QString NewText() const;

    QComboBox* FindTextComboBox;
    QLabel* NewTextLabel;
    QComboBox* NewTextComboBox;
    QRadioButton* SearchRadioButton;
    QRadioButton* ReplaceRadioButton;
    QCheckBox* CaseCheckBox;
    QCheckBox* WholeWordCheckBox;
    QCheckBox* NonSpacingCheckBox;
    QCheckBox* CompressCheckBox;
    QCheckBox* RECheckBox;
    QCheckBox* PromptCheckBox;
    QRadioButton* ForwardRadioButton;
    QRadioButton* BackwardRadioButton;
    QRadioButton* GlobalRadioButton;
    QRadioButton* SelectedRadioButton;
    QRadioButton* CursorRadioButton;
    QRadioButton* HomeRadioButton;
    QPushButton* OKButton;
    QPushButton* AllButton;
    QPushButton* CancelButton;
    QStatusBar* StatusBar1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void operationRule();
    void findTextRule();
    void regularExpressionRule();
    void closeWith(Result result);
};

} // namespace lhp
