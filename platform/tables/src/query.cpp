#include "tables/query.h"

#include "platform/errors.h"

#include "text_util.h"

#include <algorithm>
#include <cmath>

namespace lhp::tables {

using namespace lhp::literals;
using detail::message;

void Query::setParam(const std::string& name, Value value)
{
    for (auto& [n, v] : params_) {
        if (sameName(n, name)) {
            v = std::move(value);
            return;
        }
    }
    params_.emplace_back(name, std::move(value));
}

const Value* Query::param(const std::string& name) const
{
    for (const auto& [n, v] : params_) {
        if (sameName(n, name)) {
            return &v;
        }
    }
    return nullptr;
}

namespace {

struct Test {
    int field;
    bool text;
    std::string textValue; // trailing blanks dropped
    Value value;           // canonical for the field
    bool never = false;    // a NULL literal or one that cannot match
};

std::string_view withoutTrailingBlanks(std::string_view s)
{
    while (!s.empty() && s.back() == ' ') {
        s.remove_suffix(1);
    }
    return s;
}

int columnIndex(const TableImage& image, const std::string& column, std::string_view where)
{
    const int f = image.fieldIndex(column);
    if (f < 0) {
        throw TableError(ErrorKind::FieldNotFound, image.name(), column,
                         message(image.name(), ": sloupec '"_cz, column, "' "_cz, where, " neexistuje"_cz));
    }
    return f;
}

Test makeTest(const TableImage& image, const Query& query, const Condition& c)
{
    Test t;
    t.field = columnIndex(image, c.column, "z podmínky"_cz);
    const FieldDef& def = image.fields()[static_cast<size_t>(t.field)];
    Value literal = c.literal;
    if (!c.param.empty()) {
        const Value* bound = query.param(c.param);
        if (bound == nullptr) {
            throw TableError(ErrorKind::OpenFailed, image.name(), c.column,
                             message(image.name(), ": parametr '"_cz, c.param, "' nemá hodnotu"_cz));
        }
        literal = *bound;
    }
    t.text = isTextType(def.type);
    if (literal.isNull()) {
        t.never = true;
        return t;
    }
    if (t.text) {
        Value text = convertForField(literal, def, false);
        t.textValue = text.isString() ? std::string(withoutTrailingBlanks(text.string())) : std::string();
        return t;
    }
    if (isNumericType(def.type) && def.type != FieldType::Bcd) {
        const Value number = convertForField(literal, FieldDef{def.name, FieldType::Number, 0, 0}, false);
        t.value = number;
        t.never = number.isNull();
        return t;
    }
    t.value = convertForField(literal, def, false);
    t.never = t.value.isNull();
    return t;
}

bool matches(const TableImage& image, RowId row, const Test& t)
{
    if (t.never || image.isNull(row, t.field)) {
        return false;
    }
    const FieldDef& def = image.fields()[static_cast<size_t>(t.field)];
    if (t.text) {
        return withoutTrailingBlanks(image.bytesAt(row, t.field)) == t.textValue;
    }
    const Value v = image.valueAt(row, t.field);
    if (isNumericType(def.type) && def.type != FieldType::Bcd) {
        const double a = v.isInteger() ? static_cast<double>(v.integer()) : v.floating();
        return a == t.value.floating();
    }
    return v == t.value;
}

void copyCell(const TableImage& from, RowId row, int field, RowStore& to, size_t toRow, size_t toField)
{
    if (from.isNull(row, field)) {
        return;
    }
    switch (paradox::slotKind(from.fields()[static_cast<size_t>(field)].type)) {
    case paradox::SlotKind::Integer:
        to.setInteger(toRow, toField, from.integerAt(row, field));
        break;
    case paradox::SlotKind::Real:
        to.setReal(toRow, toField, from.floatAt(row, field));
        break;
    default:
        to.setBytes(toRow, toField, from.bytesAt(row, field));
        break;
    }
}

} // namespace

std::unique_ptr<Cursor> runQuery(TableSession& session, const Query& query)
{
    const std::shared_ptr<TableImage> source = session.snapshotSource(query.table);
    const TableImage& image = *source;

    std::vector<int> selected;
    for (const std::string& c : query.columns) {
        if (c == "*") {
            selected.clear();
            break;
        }
        selected.push_back(columnIndex(image, c, "z výběru"_cz));
    }
    if (selected.empty()) {
        for (int f = 0; f < image.fieldCount(); ++f) {
            selected.push_back(f);
        }
    }
    std::vector<Test> tests;
    for (const Condition& c : query.where) {
        tests.push_back(makeTest(image, query, c));
    }
    std::vector<int> orderFields;
    for (const std::string& c : query.orderBy) {
        orderFields.push_back(columnIndex(image, c, "z ORDER BY"_cz));
    }
    if (query.distinct) {
        orderFields = selected;
    }

    std::vector<RowId> rows;
    for (RowId r : image.primaryOrder().rows) {
        if (std::all_of(tests.begin(), tests.end(), [&](const Test& t) { return matches(image, r, t); })) {
            rows.push_back(r);
        }
    }
    if (!orderFields.empty()) {
        std::stable_sort(rows.begin(), rows.end(),
                         [&](RowId a, RowId b) { return image.compareRowsBy(a, b, orderFields) < 0; });
    }
    if (query.distinct) {
        rows.erase(std::unique(rows.begin(), rows.end(),
                               [&](RowId a, RowId b) { return image.compareRowsBy(a, b, selected) == 0; }),
                   rows.end());
    }

    std::vector<FieldDef> fields;
    for (int f : selected) {
        fields.push_back(image.fields()[static_cast<size_t>(f)]);
    }
    RowStore store(fields.size());
    store.reserve(rows.size());
    for (RowId r : rows) {
        const size_t to = store.appendRow();
        for (size_t i = 0; i < selected.size(); ++i) {
            copyCell(image, r, selected[i], store, to, i);
        }
    }
    auto result = std::make_shared<TableImage>(TableKind::Result, std::string(), image.name(), std::move(fields),
                                               0, image.collation(), std::move(store));
    result->setReadOnlyReason(message("výsledek dotazu"_cz));
    return std::make_unique<Cursor>(session, std::move(result));
}

std::unique_ptr<Cursor> selectAll(TableSession& session, const TableRef& table)
{
    Query q;
    q.table = table;
    return runQuery(session, q);
}

std::unique_ptr<Cursor> selectWhere(TableSession& session, const TableRef& table, std::vector<Condition> where,
                                    std::vector<std::string> orderBy, std::vector<std::string> columns)
{
    Query q;
    q.table = table;
    q.where = std::move(where);
    q.orderBy = std::move(orderBy);
    q.columns = std::move(columns);
    return runQuery(session, q);
}

std::unique_ptr<Cursor> selectDistinct(TableSession& session, const TableRef& table,
                                       std::vector<std::string> columns, std::vector<Condition> where)
{
    Query q;
    q.table = table;
    q.columns = std::move(columns);
    q.where = std::move(where);
    q.distinct = true;
    return runQuery(session, q);
}

} // namespace lhp::tables
