/*
 * Edits an upper table in one grid and, when its file exists in `rurFolder_`, a lower table in a
 * second grid below it. `setUpperTable` binds the upper grid, replaces the upper cursor's
 * `beforePost` hook with the forest-type rule, and creates the lower `TTable` in the same session.
 * `NastavRozlozeni` opens the lower file if present and sizes the two areas. `Button2` creates or
 * deletes the lower file, with its caption standing for the current state. `closing` posts pending
 * rows in both tables and restores the upper hook.
 */
#include "codelists_gui/FSP_MzdHs.h"

#include "codelists_model/Table.h"
#include "codelists_model/editors/SP_MzdHs.h"
#include "platform/cz.h"
#include "platform/notifier.h"
#include "platform/paths.h"
#include "platform_qt/qstring_bridge.h"
#include "ui_gui/DBGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lhp::codelists {

using namespace lhp::literals;

namespace {

// Button captions that also encode state: `Button2Click` compares the button text with `kCreate`
// to decide between creating and deleting.
const std::string_view kCreate = "Vytvoř dolní tabulku"_cz;
const std::string_view kDelete = "Smaž dolní tabulku"_cz;

// Adds a separator only when the folder lacks one. For example, `C:\rur` gives `C:\rur\` plus the
// table name, `C:\rur\` gives the same, and an empty folder gives the bare name.
std::string lowerPath(const std::string& folder)
{
    if (folder.empty() || folder.back() == '\\' || folder.back() == '/') return folder + SP_MzdHs::kLowerTable;
    return folder + "\\" + SP_MzdHs::kLowerTable;
}

} // namespace

TFSP_MzdHs::TFSP_MzdHs(QWidget* parent) : TCodeListEditorForm(parent)
{
    setObjectName("FSP_MzdHs");
    setWindowTitle(qt::toQString("Meliorační a zpevňující dřeviny dle hospodářských souborů a les. typů"_cz));
    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName("DBGrid1");
    Panel1 = new QWidget(this);
    Panel1->setObjectName("Panel1");
    Panel2 = new QWidget(Panel1);
    Panel2->setObjectName("Panel2");
    Label1 = new QLabel(Panel2);
    Label1->setObjectName("Label1");
    Button1 = new QPushButton(qt::toQString("Zkopiruj soubor"), Panel2);
    Button1->setObjectName("Button1");
    Button2 = new QPushButton(qt::toQString(kCreate), Panel2);
    Button2->setObjectName("Button2");
    auto* strip = new QHBoxLayout(Panel2);
    strip->setContentsMargins(4, 2, 4, 2);
    strip->addWidget(Label1, 1);
    strip->addWidget(Button1);
    strip->addWidget(Button2);
    Panel2->setFixedHeight(30);
    DBGrid2 = new TDBGrid(Panel1);
    DBGrid2->setObjectName("DBGrid2");
    auto* lower = new QVBoxLayout(Panel1);
    lower->setContentsMargins(0, 0, 0, 0);
    lower->setSpacing(0);
    lower->addWidget(Panel2);
    lower->addWidget(DBGrid2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(Panel1);
    resize(820, 600);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

TFSP_MzdHs::~TFSP_MzdHs()
{
    DBGrid1->setTable(nullptr);
    DBGrid2->setTable(nullptr);
    detachRule();
}

// A non-null table gets a new lower `TTable` in its session each time. A null table leaves the
// previous `lower_` in place. The previous upper hook is saved and replaced, not chained.
void TFSP_MzdHs::setUpperTable(TTable* table)
{
    detachRule();
    upper_ = table;
    if (upper_) {
        tables::CursorHooks& hooks = upper_->cursor().hooks();
        previousRule_ = hooks.beforePost;
        hooks.beforePost = [](tables::Cursor& c) { SP_MzdHs::ApplyForestTypeRule(c); };
        ruleAttached_ = true;
        lower_ = std::make_unique<TTable>(upper_->cursor().session());
        lower_->SetName("Table2");
    }
    DBGrid1->setTable(upper_);
    applyReadOnly();
}

void TFSP_MzdHs::detachRule()
{
    if (ruleAttached_ && upper_) upper_->cursor().hooks().beforePost = std::move(previousRule_);
    ruleAttached_ = false;
    previousRule_ = nullptr;
}

bool TFSP_MzdHs::lowerExists() const { return paths::resolve(lowerPath(rurFolder_)).has_value(); }

// The upper part counts as empty when there is no table, it is inactive or it has no rows. The
// lower file is reopened read-only if the form or the upper table is read-only. A failed open is
// reported, and the grid is bound anyway.
void TFSP_MzdHs::NastavRozlozeni()
{
    const bool upperEmpty = !upper_ || !upper_->Active() || upper_->cursor().isEmpty();
    const bool exists = lowerExists();
    if (exists && lower_) {
        try {
            lower_->Close();
            lower_->SetTableName(lowerPath(rurFolder_));
            lower_->SetReadOnly(isReadOnly() || (upper_ && upper_->GetReadOnly()));
            lower_->Open();
        } catch (const std::exception& e) {
            notifier().showMessage(MessageKind::Error, e.what());
        }
        DBGrid2->setTable(lower_.get());
    }
    layoutWithLower(exists, upperEmpty);
}

// Resets every fixed height and size policy first, because an earlier call may have fixed the
// other widget. No lower table: the panel shrinks to the button strip plus 2. Lower table with
// empty upper: the upper grid is fixed at 70 and the panel stretches. Both present: the panel is
// fixed at 289 and the upper grid stretches.
void TFSP_MzdHs::layoutWithLower(bool exists, bool upperEmpty)
{
    Label1->setText(qt::toQString(SP_MzdHs::StatusText(!upperEmpty, exists)));
    Button2->setText(qt::toQString(exists ? kDelete : kCreate));
    DBGrid2->setVisible(exists);
    DBGrid1->setMinimumHeight(0);
    DBGrid1->setMaximumHeight(QWIDGETSIZE_MAX);
    Panel1->setMinimumHeight(0);
    Panel1->setMaximumHeight(QWIDGETSIZE_MAX);
    // A fixed height fixes the size policy too: both go back to growing before the new layout applies.
    DBGrid1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    Panel1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto* form = static_cast<QVBoxLayout*>(layout());
    form->setStretchFactor(DBGrid1, exists && upperEmpty ? 0 : 1);
    form->setStretchFactor(Panel1, exists && upperEmpty ? 1 : 0);
    if (!exists) {
        Panel1->setFixedHeight(Panel2->height() + 2);
    } else if (upperEmpty) {
        // The upper grid a strip at the top, the lower table the rest.
        DBGrid1->setFixedHeight(70);
    } else {
        Panel1->setFixedHeight(289);
    }
    Panel1->layout()->activate();
    form->activate();
}

void TFSP_MzdHs::Button1Click()
{
    if (!upper_ || isReadOnly()) return;
    try {
        SP_MzdHs::CopyManagementSet(*upper_);
    } catch (const std::exception& e) {
        notifier().showMessage(MessageKind::Error, e.what());
    }
}

void TFSP_MzdHs::Button2Click()
{
    if (!lower_ || isReadOnly()) return;
    tables::TableSession& session = lower_->cursor().session();
    const bool creating = Button2->text() == qt::toQString(kCreate);
    // Any pending lower row is posted or cancelled before the table is closed for the file
    // operation.
    postPending(lower_.get());
    lower_->Close();
    try {
        if (creating) {
            // A false result (declined or not done) falls through to reopen the lower table as it
            // was.
            if (SP_MzdHs::CreateLowerTable(session, rurFolder_)) {
                lower_->SetTableName(lowerPath(rurFolder_));
                lower_->SetReadOnly(false);
                lower_->Open();
                DBGrid2->setTable(lower_.get());
                layoutWithLower(true, !upper_ || !upper_->Active() || upper_->cursor().isEmpty());
                return;
            }
        } else if (SP_MzdHs::DeleteLowerTable(session, rurFolder_)) {
            DBGrid2->setTable(nullptr);
            layoutWithLower(false, !upper_ || !upper_->Active() || upper_->cursor().isEmpty());
            return;
        }
    } catch (const std::exception& e) {
        notifier().showMessage(MessageKind::Error, e.what());
    }
    // Declined or failed: the lower table as it was.
    if (lowerExists()) {
        try {
            lower_->SetTableName(lowerPath(rurFolder_));
            lower_->Open();
        } catch (const std::exception& e) {
            notifier().showMessage(MessageKind::Error, e.what());
        }
    }
}

// The grids follow only the form's flag; the buttons are disabled also when the upper table is
// read-only.
void TFSP_MzdHs::applyReadOnly()
{
    const bool readOnly = isReadOnly() || (upper_ && upper_->GetReadOnly());
    DBGrid1->setReadOnly(isReadOnly());
    DBGrid2->setReadOnly(isReadOnly());
    Button1->setEnabled(!readOnly);
    Button2->setEnabled(!readOnly);
}

void TFSP_MzdHs::closing()
{
    postPending(upper_);
    postPending(lower_.get());
    detachRule();
}

} // namespace lhp::codelists
