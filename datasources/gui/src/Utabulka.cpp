#include "datasources_gui/Utabulka.h"

#include "codelists_model/Table.h"
#include "platform/errors.h"
#include "platform/notifier.h"
#include "platform_qt/qstring_bridge.h"
#include "tables/cursor.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace lhp::datasources {

CursorTableModel::CursorTableModel(tables::Cursor& cursor, QObject* parent) : QAbstractTableModel(parent), cursor_(cursor)
{
}

int CursorTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !cursor_.active() ? 0 : cursor_.recordCount() + 1;
}

int CursorTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : cursor_.fieldCount();
}

bool CursorTableModel::moveTo(int row) const
{
    if (row < 0 || row >= cursor_.recordCount()) {
        return false;
    }
    cursor_.first();
    return cursor_.moveBy(row) == row;
}

QVariant CursorTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole) || !moveTo(index.row())) {
        return {};
    }
    return qt::toQString(cursor_.field(index.column()).asString());
}

QVariant CursorTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Vertical) {
        return section + 1;
    }
    return section < cursor_.fieldCount() ? qt::toQString(cursor_.field(section).def().name) : QVariant();
}

Qt::ItemFlags CursorTableModel::flags(const QModelIndex& index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool CursorTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole) {
        return false;
    }
    const int rows = cursor_.recordCount();
    const bool appending = index.row() == rows;
    try {
        if (appending) {
            cursor_.append();
        } else if (moveTo(index.row())) {
            cursor_.edit();
        } else {
            return false;
        }
        cursor_.field(index.column()).setString(qt::fromQString(value.toString()));
        cursor_.post();
    } catch (const EFrameworkError& e) {
        cursor_.cancel();
        notifier().showMessage(MessageKind::Error, e.message());
        return false;
    }
    if (appending) {
        beginInsertRows({}, rows + 1, rows + 1);
        endInsertRows();
    }
    // A post may move the row within the key order: every row may have changed.
    emit dataChanged(this->index(0, 0), this->index(rowCount() - 1, columnCount() - 1));
    return true;
}

TTabulkaForm::TTabulkaForm(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Tabulka"));
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    DBGrid1 = new QTableView(this);
    layout->addWidget(Label1);
    layout->addWidget(DBGrid1);
    resize(480, 320);
}

void TTabulkaForm::bind(tables::Cursor& cursor)
{
    QAbstractItemModel* old = DBGrid1->model();
    DBGrid1->setModel(new CursorTableModel(cursor, this));
    delete old;
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
}

void UkazTabulku(const std::string& label, codelists::TTable& table)
{
    TTabulkaForm form;
    form.Label1->setText(qt::toQString(label));
    form.bind(table.cursor());
    form.exec();
}

} // namespace lhp::datasources
