/*
 * Builds the find-and-replace tool dialog and keeps its controls consistent. Three rule methods
 * enable or disable widgets from the current choices, and they run on each relevant toggle, at
 * construction and on every show. OK and Replace all put the find text at the head of its history,
 * then close with their result code, which the caller gets from exec. FindText, NewText and
 * Options then read the choices back, with Options turning the checkboxes and radio buttons into
 * one set of search flags.
 */
#include "scripting_gui/SyntaxFindDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace lhp {

namespace {
// Returns the widget with its type unchanged, so creation, naming and the member assignment fit in
// one expression.
template <class T> T* named(T* widget, const char* name)
{
    widget->setObjectName(name);
    return widget;
}
} // namespace

TSyntaxFindDialog::TSyntaxFindDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("SyntaxFindDialog");
    setWindowTitle(QStringLiteral("Find or replace text"));
    // A tool window whose title bar carries only the title and a close button.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setMinimumWidth(360);
    // Height stays 400 while the width may grow from its 360 minimum.
    setFixedHeight(400);
    resize(360, 400);

    auto* layout = new QVBoxLayout(this);
    auto* texts = new QGridLayout();
    texts->addWidget(new QLabel(QStringLiteral("Text to find:"), this), 0, 0);
    FindTextComboBox = named(new QComboBox(this), "FindTextComboBox");
    FindTextComboBox->setEditable(true);
    // Typed text is not added by the combo itself; closeWith keeps the history.
    FindTextComboBox->setInsertPolicy(QComboBox::NoInsert);
    texts->addWidget(FindTextComboBox, 0, 1);
    NewTextLabel = named(new QLabel(QStringLiteral("Text to insert:"), this), "NewTextLabel");
    texts->addWidget(NewTextLabel, 1, 0);
    NewTextComboBox = named(new QComboBox(this), "NewTextComboBox");
    NewTextComboBox->setEditable(true);
    NewTextComboBox->setInsertPolicy(QComboBox::NoInsert);
    texts->addWidget(NewTextComboBox, 1, 1);
    layout->addLayout(texts);

    // Each group box is parented to the dialog and gets its own vertical layout for its buttons.
    auto group = [this](const char* caption) {
        auto* box = new QGroupBox(QString::fromLatin1(caption), this);
        box->setLayout(new QVBoxLayout());
        return box;
    };
    auto* operation = group(" Operation: ");
    SearchRadioButton = named(new QRadioButton(QStringLiteral("Search only"), operation), "SearchRadioButton");
    ReplaceRadioButton = named(new QRadioButton(QStringLiteral("Search and replace"), operation), "ReplaceRadioButton");
    operation->layout()->addWidget(SearchRadioButton);
    operation->layout()->addWidget(ReplaceRadioButton);
    SearchRadioButton->setChecked(true);

    auto* options = group(" Options: ");
    CaseCheckBox = named(new QCheckBox(QStringLiteral("&Case sensitive"), options), "CaseCheckBox");
    WholeWordCheckBox = named(new QCheckBox(QStringLiteral("&Whole words only"), options), "WholeWordCheckBox");
    NonSpacingCheckBox =
        named(new QCheckBox(QStringLiteral("&Ignore non-spacing characters"), options), "NonSpacingCheckBox");
    CompressCheckBox = named(new QCheckBox(QStringLiteral("Space c&ompression"), options), "CompressCheckBox");
    CompressCheckBox->setToolTip(QStringLiteral("Treat continous space characters as one space"));
    RECheckBox = named(new QCheckBox(QStringLiteral("&Regular expression"), options), "RECheckBox");
    PromptCheckBox = named(new QCheckBox(QStringLiteral("&Prompt on replace"), options), "PromptCheckBox");
    for (QCheckBox* c : {CaseCheckBox, WholeWordCheckBox, NonSpacingCheckBox, CompressCheckBox, RECheckBox, PromptCheckBox})
        options->layout()->addWidget(c);

    auto* direction = group(" Direction: ");
    ForwardRadioButton = named(new QRadioButton(QStringLiteral("Forwar&d"), direction), "ForwardRadioButton");
    BackwardRadioButton = named(new QRadioButton(QStringLiteral("&Backward"), direction), "BackwardRadioButton");
    direction->layout()->addWidget(ForwardRadioButton);
    direction->layout()->addWidget(BackwardRadioButton);
    ForwardRadioButton->setChecked(true);

    auto* scope = group(" Scope: ");
    GlobalRadioButton = named(new QRadioButton(QStringLiteral("&Global"), scope), "GlobalRadioButton");
    SelectedRadioButton = named(new QRadioButton(QStringLiteral("&Selected text"), scope), "SelectedRadioButton");
    scope->layout()->addWidget(GlobalRadioButton);
    scope->layout()->addWidget(SelectedRadioButton);
    GlobalRadioButton->setChecked(true);

    auto* origin = group("Origin: ");
    CursorRadioButton = named(new QRadioButton(QStringLiteral("&From cursor"), origin), "CursorRadioButton");
    HomeRadioButton = named(new QRadioButton(QStringLiteral("From &home position"), origin), "HomeRadioButton");
    origin->layout()->addWidget(CursorRadioButton);
    origin->layout()->addWidget(HomeRadioButton);
    HomeRadioButton->setChecked(true);

    auto* groups = new QGridLayout();
    groups->addWidget(operation, 0, 0);
    // The options box spans rows 0 and 1 of column 1, beside operation and direction.
    groups->addWidget(options, 0, 1, 2, 1);
    groups->addWidget(direction, 1, 0);
    groups->addWidget(scope, 2, 0);
    groups->addWidget(origin, 2, 1);
    layout->addLayout(groups);

    auto* buttons = new QHBoxLayout();
    OKButton = named(new QPushButton(QStringLiteral("OK"), this), "OKButton");
    OKButton->setDefault(true);
    AllButton = named(new QPushButton(QStringLiteral("Replace &all"), this), "AllButton");
    CancelButton = named(new QPushButton(QStringLiteral("Cancel"), this), "CancelButton");
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(AllButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);
    StatusBar1 = named(new QStatusBar(this), "StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    layout->addWidget(StatusBar1);

    // The two operation buttons share a parent and so are exclusive: toggling either one also
    // toggles Search, so this one connection follows both. findTextRule runs second because it may
    // disable the Replace all button that operationRule has just enabled.
    connect(SearchRadioButton, &QRadioButton::toggled, this, [this] {
        operationRule();
        findTextRule();
    });
    connect(FindTextComboBox, &QComboBox::editTextChanged, this, [this] { findTextRule(); });
    connect(RECheckBox, &QCheckBox::toggled, this, [this] { regularExpressionRule(); });
    connect(NonSpacingCheckBox, &QCheckBox::toggled, this, [this] { regularExpressionRule(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { closeWith(Ok); });
    connect(AllButton, &QPushButton::clicked, this, [this] { closeWith(All); });
    // Cancel bypasses closeWith, leaving the history unchanged.
    connect(CancelButton, &QPushButton::clicked, this, [this] { done(Cancelled); });
    // regularExpressionRule is not run here; with the regular expression box unchecked, its four
    // widgets keep their enabled default.
    operationRule();
    findTextRule();
}

void TSyntaxFindDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Reapplied on every show, in the order the Replace all button needs, before focus goes to the
    // find text.
    operationRule();
    findTextRule();
    FindTextComboBox->setFocus();
}

void TSyntaxFindDialog::operationRule()
{
    const bool replace = ReplaceRadioButton->isChecked();
    // The casts give the initializer list one element type.
    for (QWidget* w : {static_cast<QWidget*>(NewTextComboBox), static_cast<QWidget*>(NewTextLabel),
                       static_cast<QWidget*>(AllButton), static_cast<QWidget*>(PromptCheckBox)})
        w->setEnabled(replace);
}

void TSyntaxFindDialog::findTextRule()
{
    OKButton->setEnabled(!FindTextComboBox->currentText().isEmpty());
    // Replace all needs both a non-empty find text and the replace operation; for example,
    // choosing replace with an empty find text leaves both OK and Replace all disabled.
    AllButton->setEnabled(OKButton->isEnabled() && ReplaceRadioButton->isChecked());
}

void TSyntaxFindDialog::regularExpressionRule()
{
    const bool plain = !RECheckBox->isChecked();
    // Space compression, whole words and direction are disabled while a regular expression is
    // searched; the other options stay as they are.
    for (QWidget* w : {static_cast<QWidget*>(CompressCheckBox), static_cast<QWidget*>(WholeWordCheckBox),
                       static_cast<QWidget*>(ForwardRadioButton), static_cast<QWidget*>(BackwardRadioButton)})
        w->setEnabled(plain);
}

void TSyntaxFindDialog::closeWith(Result result)
{
    // Read before the loop, whose removals can change the combo's current item.
    const QString text = FindTextComboBox->currentText();
    // An equal entry (same characters) goes; the text stands first. The rest keeps its order.
    for (int i = FindTextComboBox->count() - 1; i >= 0; --i)
        if (FindTextComboBox->itemText(i) == text) FindTextComboBox->removeItem(i);
    // Example: items "b", "a", "c" with text "a" become "b", "c" after the loop and "a", "b", "c"
    // after this insert.
    FindTextComboBox->insertItem(0, text);
    FindTextComboBox->setCurrentIndex(0);
    // exec returns Ok or All to the caller, which then reads the choices.
    done(result);
}

QString TSyntaxFindDialog::FindText() const { return FindTextComboBox->currentText(); }
QString TSyntaxFindDialog::NewText() const { return NewTextComboBox->currentText(); }

// Every box is read whether it is enabled or not, so a whole-words box checked before the regular
// expression box was turned on stays set. ReplaceAll needs both the replace operation and all: in
// search-only mode, Options(true) sets neither Replace nor ReplaceAll.
SearchOptions TSyntaxFindDialog::Options(bool all) const
{
    SearchOptions o;
    o.set(SearchOption::CaseSensitive, CaseCheckBox->isChecked());
    o.set(SearchOption::WholeWords, WholeWordCheckBox->isChecked());
    o.set(SearchOption::Backwards, BackwardRadioButton->isChecked());
    // Home is checked at construction, so a new dialog searches from the scope's start.
    o.set(SearchOption::FromScopeStart, HomeRadioButton->isChecked());
    o.set(SearchOption::SelectedOnly, SelectedRadioButton->isChecked());
    o.set(SearchOption::IgnoreNonSpacing, NonSpacingCheckBox->isChecked());
    o.set(SearchOption::CompressSpaces, CompressCheckBox->isChecked());
    o.set(SearchOption::RegularExpression, RECheckBox->isChecked());
    o.set(SearchOption::PromptOnReplace, PromptCheckBox->isChecked());
    o.set(SearchOption::Replace, ReplaceRadioButton->isChecked());
    o.set(SearchOption::ReplaceAll, ReplaceRadioButton->isChecked() && all);
    return o;
}

} // namespace lhp
