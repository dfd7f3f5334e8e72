#include "codelists_model/editors/Unahraj.h"

#include "codelists_model/Table.h"
#include "platform/cz.h"
#include "platform/notifier.h"
#include "tables/errors.h"
#include "tables/query.h"
#include "tables/schema.h"

namespace lhp::codelists::Unahraj {

using namespace lhp::literals;
using tables::FieldType;

std::string FieldTypeSqlName(FieldType type)
{
    switch (type) {
    case FieldType::Alpha: return "CHAR";
    case FieldType::Short: return "INTEGER";
    case FieldType::Long: return "Integer";
    case FieldType::Logical: return "Boolean";
    case FieldType::Number: return "Float";
    case FieldType::Currency: return "Currency";
    case FieldType::Bcd: return "BCD";
    case FieldType::Date: return "Date";
    case FieldType::Time: return "Time";
    case FieldType::Timestamp: return "DateTime";
    case FieldType::Bytes: return "Bytes";
    case FieldType::Blob: return "Blob";
    case FieldType::Memo: return "Memo";
    case FieldType::Graphic: return "Graphic";
    default: return std::string("Neznámý"_cz);
    }
}

namespace {

std::string tablePath(TTable& table)
{
    tables::Cursor& c = table.cursor();
    return c.session().resolveTablePath({c.databaseName(), c.tableName()});
}

std::string nameUpToDot(const std::string& name)
{
    const auto dot = name.find('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

} // namespace

void AddMissingColumns(tables::Cursor& source, TTable& target)
{
    for (;;) {
        std::string name;
        std::string type;
        for (int i = 0; i < source.fieldCount(); ++i) {
            tables::Field& f = source.field(i);
            if (target.cursor().findField(f.name())) continue;
            name = f.name();
            type = FieldTypeSqlName(f.type());
            if (f.type() == FieldType::Alpha) type += "(" + std::to_string(f.dataSize()) + ")";
        }
        if (name.empty()) return;
        const std::string path = tablePath(target);
        const std::string statement = "ALTER TABLE " + nameUpToDot(target.GetTableName()) + " ADD " + name + " " + type;
        target.Close();
        try {
            tables::addColumns(target.cursor().session(), path, {tables::columnFromSql(name, type)});
        } catch (const tables::TableError& e) {
            target.Open();
            throw tables::TableError(e.kind(), e.table(), name, std::string(e.what()) + " (" + statement + ")");
        }
        target.Open();
    }
}

bool AppendRow(tables::Cursor& source, const std::string& sourceName, TTable& target)
{
    for (;;) {
        tables::Cursor& t = target.cursor();
        t.insert();
        bool failed = false;
        for (int i = 0; i < source.fieldCount(); ++i) {
            tables::Field& f = source.field(i);
            try {
                tables::Field* into = i < t.fieldCount() && t.field(i).name() == f.name() ? &t.field(i)
                                                                                        : t.findField(f.name());
                if (!into) {
                    notifier().showMessage(MessageKind::Information,
                                           std::string("V tabulce ") + target.GetName() + " = " + target.GetTableName() +
                                               std::string(" chybí sloupec "_cz) + f.name());
                    failed = true;
                    continue;
                }
                into->setValue(f.value());
            } catch (const std::exception&) {
                notifier().showMessage(MessageKind::Information,
                                       std::string("Chyba při kopírování řádku tabulky "_cz) + sourceName + " ve sloupci" +
                                           f.name());
                failed = true;
            }
        }
        if (!failed) return true;
        QuestionForm question;
        question.Label1 = std::string("Mám doplnit chybějící sloupečky do tabulky "_cz) + target.GetTableName() + "?";
        const bool yes = notifier().askForm(question).Odpoved;
        t.cancel();
        if (!yes) return false;
        AddMissingColumns(source, target);
    }
}

bool AppendTableRows(TTable& source, TTable& target)
{
    tables::Cursor& s = source.cursor();
    if (!target.Active()) target.Open();
    auto snapshot = tables::selectAll(s.session(), {s.databaseName(), s.tableName()});
    for (snapshot->first(); !snapshot->eof(); snapshot->next())
        if (!AppendRow(*snapshot, source.GetTableName(), target)) return false;
    return true;
}

} // namespace lhp::codelists::Unahraj
