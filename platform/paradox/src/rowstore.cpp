#include <cstring>
#include <limits>
#include <stdexcept>

#include "paradox/paradox.h"

namespace lhp::paradox {

RowStore::RowStore(size_t fieldCount) : fields_(fieldCount), nullWords_((fieldCount + 63) / 64) {}

void RowStore::reserve(size_t rows, size_t arenaBytes)
{
    slots_.reserve(rows * fields_);
    nulls_.reserve(rows * nullWords_);
    arena_.reserve(arenaBytes);
}

void RowStore::clear()
{
    rows_ = 0;
    slots_.clear();
    nulls_.clear();
    arena_.clear();
}

size_t RowStore::appendRow()
{
    slots_.resize(slots_.size() + fields_, Slot{0});
    nulls_.resize(nulls_.size() + nullWords_, ~uint64_t{0});
    return rows_++;
}

void RowStore::setNull(size_t row, size_t field)
{
    nulls_[row * nullWords_ + field / 64] |= uint64_t{1} << (field % 64);
    slot(row, field).i = 0;
}

void RowStore::setInteger(size_t row, size_t field, int64_t value)
{
    slot(row, field).i = value;
    clearNull(row, field);
}

void RowStore::setReal(size_t row, size_t field, double value)
{
    slot(row, field).d = value;
    clearNull(row, field);
}

uint32_t RowStore::appendArena(const char* data, size_t length)
{
    if (arena_.size() + length > std::numeric_limits<uint32_t>::max())
        throw std::length_error("Paradox row store: the text and blob arena exceeds 4 GiB");
    uint32_t offset = uint32_t(arena_.size());
    arena_.append(data, length);
    return offset;
}

void RowStore::setBytes(size_t row, size_t field, std::string_view value)
{
    uint32_t offset = appendArena(value.data(), value.size());
    Slot& s = slot(row, field);
    s.ref.offset = offset;
    s.ref.length = uint32_t(value.size());
    clearNull(row, field);
}

void RowStore::copyRawRow(size_t row, uint64_t* out) const
{
    if (fields_ == 0)
        return;
    std::memcpy(out, slots_.data() + row * fields_, fields_ * sizeof(Slot));
    std::memcpy(out + fields_, nulls_.data() + row * nullWords_, nullWords_ * sizeof(uint64_t));
}

void RowStore::setRawRow(size_t row, const uint64_t* raw)
{
    if (fields_ == 0)
        return;
    std::memcpy(slots_.data() + row * fields_, raw, fields_ * sizeof(Slot));
    std::memcpy(nulls_.data() + row * nullWords_, raw + fields_, nullWords_ * sizeof(uint64_t));
}

void RowStore::truncate(size_t rows, size_t arenaBytes)
{
    if (rows < rows_) {
        rows_ = rows;
        slots_.resize(rows * fields_);
        nulls_.resize(rows * nullWords_);
    }
    if (arenaBytes < arena_.size())
        arena_.resize(arenaBytes);
}

}  // namespace lhp::paradox
