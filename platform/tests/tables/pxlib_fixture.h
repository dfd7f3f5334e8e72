#pragma once
// An independent writer of Paradox test tables: pxlib itself, used only through its public API and by the
// rules the codec's tests follow (a document with an error handler that records every complaint, raw records
// put field by field, a growable in-memory FILE*, the C numeric locale, BCD decimals of at least 1; fields and
// names from malloc/PX_strdup because pxlib frees them). NULL is a field left all zero.
// Header-only so that the benchmark can use it too.
extern "C" {
#include <paradox.h>
}

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace lhp::tables::test {

struct PxCol {
    std::string name;
    char type = pxfAlpha; // pxfAlpha, pxfShort, ...
    int len = 0;          // bytes in the record (alpha width, 2, 4, 8, 17 for BCD, ...)
    int decimals = 0;     // BCD only
};

// NULL, an integer (S, I, +, D as the file's day number, T milliseconds, L 0/1), a double (N, $, @ as the file's
// milliseconds), or bytes (A, Y, and BCD as decimal text).
using PxValue = std::variant<std::monostate, long, double, std::string>;
using PxRow = std::vector<PxValue>;

struct PxOptions {
    int keyCount = 0;
    int codePage = 1250;
    int sortOrder = -1; // -1: what pxlib writes
    std::string password;
    bool writeProtected = false;
};

namespace detail {

struct MemFile {
    std::vector<char> bytes;
    size_t pos = 0;
};

inline ssize_t memRead(void* cookie, char* buf, size_t size)
{
    auto* f = static_cast<MemFile*>(cookie);
    const size_t n = f->pos >= f->bytes.size() ? 0 : std::min(size, f->bytes.size() - f->pos);
    std::memcpy(buf, f->bytes.data() + f->pos, n);
    f->pos += n;
    return static_cast<ssize_t>(n);
}

inline ssize_t memWrite(void* cookie, const char* buf, size_t size)
{
    auto* f = static_cast<MemFile*>(cookie);
    if (f->pos + size > f->bytes.size()) {
        f->bytes.resize(f->pos + size);
    }
    std::memcpy(f->bytes.data() + f->pos, buf, size);
    f->pos += size;
    return static_cast<ssize_t>(size);
}

inline int memSeek(void* cookie, off64_t* offset, int whence)
{
    auto* f = static_cast<MemFile*>(cookie);
    off64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<off64_t>(f->pos)
                                                                : static_cast<off64_t>(f->bytes.size());
    const off64_t target = base + *offset;
    if (target < 0) {
        return -1;
    }
    f->pos = static_cast<size_t>(target);
    *offset = target;
    return 0;
}

inline int memClose(void*)
{
    return 0;
}

inline void onError(pxdoc_t*, int, const char* msg, void* data)
{
    static_cast<std::string*>(data)->append(msg).append("\n");
}

inline void check(int rc, const char* what, const std::string& errors)
{
    if (rc < 0 || !errors.empty()) {
        throw std::runtime_error(std::string("pxlib ") + what + " failed: " + errors);
    }
}

} // namespace detail

// The .DB bytes pxlib writes for the rows, in the given order (keys may be out of order on purpose).
inline std::vector<char> pxWriteDb(const std::vector<PxCol>& cols, const std::vector<PxRow>& rows,
                                   const PxOptions& options = {})
{
    static const bool booted = [] {
        PX_boot();
        return true;
    }();
    (void)booted;
    const std::string savedLocale = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "C");

    std::string errors;
    detail::MemFile file;
    cookie_io_functions_t io{detail::memRead, detail::memWrite, detail::memSeek, detail::memClose};
    FILE* fp = fopencookie(&file, "w+", io);
    pxdoc_t* doc = PX_new3(detail::onError, nullptr, nullptr, nullptr, &errors);
    auto* fields = static_cast<pxfield_t*>(std::malloc(sizeof(pxfield_t) * cols.size()));
    int recordSize = 0;
    for (size_t i = 0; i < cols.size(); ++i) {
        fields[i].px_fname = PX_strdup(doc, cols[i].name.c_str());
        fields[i].px_ftype = cols[i].type;
        fields[i].px_flen = cols[i].len;
        fields[i].px_fdc = cols[i].decimals;
        recordSize += cols[i].len;
    }
    try {
        detail::check(PX_create_fp(doc, fields, static_cast<int>(cols.size()), fp,
                                   options.keyCount > 0 ? pxfFileTypIndexDB : pxfFileTypNonIndexDB),
                      "create", errors);
        detail::check(PX_set_value(doc, "codepage", static_cast<float>(options.codePage)), "codepage", errors);
        if (options.keyCount > 0) {
            detail::check(PX_set_value(doc, "numprimkeys", static_cast<float>(options.keyCount)), "numprimkeys",
                          errors);
        }
        if (options.sortOrder >= 0) {
            doc->px_head->px_sortorder = static_cast<char>(options.sortOrder);
        }
        if (options.writeProtected) {
            doc->px_head->px_writeprotected = 1;
        }
        if (!options.password.empty()) {
            detail::check(PX_set_parameter(doc, "password", options.password.c_str()), "password", errors);
        }
        std::vector<char> record(static_cast<size_t>(recordSize));
        for (const PxRow& row : rows) {
            std::fill(record.begin(), record.end(), 0);
            int offset = 0;
            for (size_t i = 0; i < cols.size(); ++i) {
                char* p = record.data() + offset;
                const int len = cols[i].len;
                offset += len;
                const PxValue& v = row[i];
                if (std::holds_alternative<std::monostate>(v)) {
                    continue;
                }
                switch (cols[i].type) {
                case pxfAlpha:
                case pxfBytes:
                case pxfBCD: {
                    std::string s = std::get<std::string>(v);
                    if (cols[i].type == pxfAlpha) {
                        PX_put_data_alpha(doc, p, len, s.data());
                    } else if (cols[i].type == pxfBytes) {
                        PX_put_data_bytes(doc, p, len, s.data());
                    } else {
                        PX_put_data_bcd(doc, p, cols[i].decimals, s.data());
                    }
                    break;
                }
                case pxfShort:
                    PX_put_data_short(doc, p, len, static_cast<short>(std::get<long>(v)));
                    break;
                case pxfLogical:
                    PX_put_data_byte(doc, p, len, static_cast<char>(std::get<long>(v)));
                    break;
                case pxfLong:
                case pxfAutoInc:
                case pxfDate:
                case pxfTime:
                    PX_put_data_long(doc, p, len, static_cast<int>(std::get<long>(v)));
                    break;
                default: // Number, Currency, Timestamp
                    PX_put_data_double(doc, p, len, std::get<double>(v));
                    break;
                }
            }
            detail::check(PX_put_record(doc, record.data()), "put_record", errors);
        }
        PX_close(doc);
        detail::check(0, "close", errors);
    } catch (...) {
        PX_delete(doc);
        std::fclose(fp);
        std::setlocale(LC_NUMERIC, savedLocale.c_str());
        throw;
    }
    PX_delete(doc);
    std::fflush(fp);
    std::fclose(fp);
    std::setlocale(LC_NUMERIC, savedLocale.c_str());
    return file.bytes;
}

} // namespace lhp::tables::test
