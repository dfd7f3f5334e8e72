#include "cell.h"
#include "text_util.h"

#include "tables/cursor.h"
#include "tables/format.h"

#include "platform/errors.h"
#include "platform/numbers.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace lhp::tables {

using namespace lhp::literals;
using detail::message;

namespace {

constexpr double kMsPerDay = 86400000.0;

using paradox::SlotKind;

[[noreturn]] void cannotRead(const FieldDef& def, std::string_view as, std::string_view text)
{
    throw lhp::EConvertError(message("'", text, "' v poli "_cz, def.name, " nelze přečíst jako "_cz, as));
}

int64_t integerOfText(std::string_view text, const FieldDef& def)
{
    const std::optional<int64_t> out = detail::readInteger(text);
    if (!out) {
        cannotRead(def, "celé číslo"_cz, text);
    }
    return *out;
}

double floatOfText(std::string_view text, const FieldDef& def)
{
    const std::optional<double> d = detail::readNumber(text);
    if (!d) {
        cannotRead(def, "desetinné číslo"_cz, text);
    }
    return *d;
}

// The cell's value as a DateTime-like double for the date and time types, the number for the others.
double numberOf(const CellRef& cell, const FieldDef& def)
{
    if (cell.null) {
        return 0.0;
    }
    switch (def.type) {
    case FieldType::Time:
        return static_cast<double>(cell.i) / kMsPerDay;
    default:
        break;
    }
    switch (paradox::slotKind(def.type)) {
    case SlotKind::Integer:
        return static_cast<double>(cell.i);
    case SlotKind::Real:
        return cell.d;
    default:
        return def.type == FieldType::Bcd ? detail::decimalOf(cell.bytes) : floatOfText(cell.bytes, def);
    }
}

} // namespace

CellRef cellOf(const TableImage& image, RowId row, int field)
{
    CellRef cell;
    if (row == kNoRow || image.isNull(row, field)) {
        return cell;
    }
    cell.null = false;
    switch (paradox::slotKind(image.fields()[static_cast<size_t>(field)].type)) {
    case SlotKind::Integer:
        cell.i = image.integerAt(row, field);
        break;
    case SlotKind::Real:
        cell.d = image.floatAt(row, field);
        if (image.fields()[static_cast<size_t>(field)].type == FieldType::Timestamp) {
            cell.d = dateTimeOfMillis(cell.d);
        }
        break;
    default:
        cell.bytes = image.bytesAt(row, field);
        break;
    }
    return cell;
}

CellRef cellOfValue(const Value& value)
{
    CellRef cell;
    if (value.isNull()) {
        return cell;
    }
    cell.null = false;
    if (value.isInteger()) {
        cell.i = value.integer();
        cell.d = static_cast<double>(value.integer());
    } else if (value.isBool()) {
        cell.i = value.boolean() ? 1 : 0;
    } else if (value.isFloat()) {
        cell.d = value.floating();
    } else {
        cell.bytes = value.string();
    }
    return cell;
}

std::string cellText(const CellRef& cell, const FieldDef& def)
{
    if (cell.null) {
        return {};
    }
    switch (def.type) {
    case FieldType::Short:
    case FieldType::Long:
    case FieldType::AutoInc:
        return std::to_string(cell.i);
    case FieldType::Number:
    case FieldType::Currency:
        return num::formatFloat(cell.d);
    case FieldType::Bcd:
        return detail::shownDecimal(cell.bytes);
    case FieldType::Date:
        return formatDate(static_cast<double>(cell.i));
    case FieldType::Time:
        return formatTime(static_cast<double>(cell.i) / kMsPerDay);
    case FieldType::Timestamp:
        return formatDateTime(cell.d);
    case FieldType::Logical:
        return cell.i != 0 ? "True" : "False";
    default:
        return std::string(cell.bytes);
    }
}

// ---------------------------------------------------------------------------------------------------------------

const FieldDef& Field::def() const
{
    if (!cursor_->active() || index_ >= cursor_->image_->fieldCount()) {
        throw TableError(ErrorKind::OpenFailed, cursor_->tableName(), "",
                         message(cursor_->tableName(), ": pole zavřené tabulky"_cz));
    }
    return cursor_->image_->fields()[static_cast<size_t>(index_)];
}

const std::string& Field::name() const
{
    return def().name;
}

FieldType Field::type() const
{
    return def().type;
}

int Field::size() const
{
    return def().size;
}

int Field::dataSize() const
{
    const FieldDef& d = def();
    switch (d.type) {
    case FieldType::Alpha: return d.size + 1;
    case FieldType::Short: return 2;
    case FieldType::Long: return 4;
    case FieldType::AutoInc: return 4;
    case FieldType::Number: return 8;
    case FieldType::Currency: return 8;
    case FieldType::Bcd: return 34;
    case FieldType::Date: return 4;
    case FieldType::Time: return 4;
    case FieldType::Timestamp: return 8;
    case FieldType::Logical: return 2;
    case FieldType::Bytes: return d.size;
    default: return 0; // memo and blob fields live outside the record buffer
    }
}

Value Field::value() const
{
    def();
    return cursor_->currentValue(index_);
}

bool Field::isNull() const
{
    return value().isNull();
}

CellRef Field::cell(Value& holder) const
{
    def(); // a closed cursor has no values
    if (cursor_->state_ == CursorState::Browse) {
        cursor_->sync();
        return cellOf(*cursor_->image_, cursor_->current_, index_);
    }
    holder = value();
    return cellOfValue(holder);
}

std::string Field::asString() const
{
    Value holder;
    return cellText(this->cell(holder), def());
}

std::string Field::asBytes() const
{
    Value holder;
    const CellRef cell = this->cell(holder);
    if (paradox::slotKind(def().type) == SlotKind::Bytes) {
        return std::string(cell.bytes);
    }
    return cellText(cell, def());
}

int64_t Field::asLargeInt() const
{
    Value holder;
    const CellRef cell = this->cell(holder);
    if (cell.null) {
        return 0;
    }
    const FieldDef& d = def();
    switch (paradox::slotKind(d.type)) {
    case SlotKind::Integer:
        return cell.i;
    case SlotKind::Real:
        if (!std::isfinite(cell.d) || std::fabs(cell.d) >= 9.2e18) {
            throw lhp::ERangeError(message("hodnota pole "_cz, d.name, " je mimo rozsah celých čísel"_cz));
        }
        return num::roundHalfEven64(cell.d);
    default:
        if (d.type == FieldType::Bcd) {
            return num::roundHalfEven64(detail::decimalOf(cell.bytes));
        }
        return integerOfText(cell.bytes, d);
    }
}

int32_t Field::asInteger() const
{
    const int64_t v = asLargeInt();
    if (v < INT32_MIN || v > INT32_MAX) {
        throw lhp::ERangeError(
            message("hodnota "_cz, std::to_string(v), " pole "_cz, name(), " je mimo rozsah celých čísel"_cz));
    }
    return static_cast<int32_t>(v);
}

double Field::asFloat() const
{
    Value holder;
    return numberOf(this->cell(holder), def());
}

DateTime Field::asDateTime() const
{
    Value holder;
    const CellRef cell = this->cell(holder);
    if (cell.null) {
        return 0.0;
    }
    if (paradox::slotKind(def().type) == SlotKind::Bytes) {
        return parseDateTime(cell.bytes);
    }
    return numberOf(cell, def());
}

bool Field::asBool() const
{
    Value holder;
    const CellRef cell = this->cell(holder);
    if (cell.null) {
        return false;
    }
    switch (paradox::slotKind(def().type)) {
    case SlotKind::Integer:
        return cell.i != 0;
    case SlotKind::Real:
        return cell.d != 0.0;
    default: {
        const char c = cell.bytes.empty() ? '\0' : cell.bytes.front();
        return c == 'T' || c == 't' || c == 'Y' || c == 'y' || c == '1';
    }
    }
}

void Field::setValue(const Value& value)
{
    cursor_->assign(index_, value);
}

void Field::setDateTime(DateTime v)
{
    setValue(Value(v));
}

} // namespace lhp::tables
