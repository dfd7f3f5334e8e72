#include "pxlib_crosscheck.h"

extern "C" {
#include <paradox.h>
}

#include <iconv.h>
#include <stdio.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

// pxlib 0.6.8 leaks on its own (the keys PX_read_primary_index loads, buffers of its writer); the sanitizer
// run of every executable that links the cross-check leaves those to pxlib.
extern "C" const char* __lsan_default_suppressions() { return "leak:libpx.so\n"; }

namespace lhp::paradox::crosscheck {

namespace {

constexpr int64_t kDayOffset = kFileDayOffset;
constexpr double kTimestampOffset = double(kFileDayOffset * kMillisPerDay);

// ---- A growable FILE* in memory (glibc fopencookie).

struct MemoryStream {
    std::vector<uint8_t> bytes;
    size_t pos = 0;
};

ssize_t memRead(void* cookie, char* buf, size_t size)
{
    auto* m = static_cast<MemoryStream*>(cookie);
    const size_t n = m->pos >= m->bytes.size() ? 0 : std::min(size, m->bytes.size() - m->pos);
    std::memcpy(buf, m->bytes.data() + m->pos, n);
    m->pos += n;
    return ssize_t(n);
}

ssize_t memWrite(void* cookie, const char* buf, size_t size)
{
    auto* m = static_cast<MemoryStream*>(cookie);
    if (m->pos + size > m->bytes.size()) m->bytes.resize(m->pos + size);
    std::memcpy(m->bytes.data() + m->pos, buf, size);
    m->pos += size;
    return ssize_t(size);
}

int memSeek(void* cookie, off64_t* offset, int whence)
{
    auto* m = static_cast<MemoryStream*>(cookie);
    off64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? off64_t(m->pos) : off64_t(m->bytes.size());
    off64_t target = base + *offset;
    if (target < 0) return -1;
    m->pos = size_t(target);
    *offset = target;
    return 0;
}

int memClose(void*) { return 0; }

FILE* openMemory(MemoryStream& stream, const char* mode)
{
    cookie_io_functions_t io{memRead, memWrite, memSeek, memClose};
    FILE* fp = fopencookie(&stream, mode, io);
    if (!fp) throw PxlibError("fopencookie failed");
    return fp;
}

// ---- Documents with an error handler that records every call.

struct Errors {
    std::vector<std::string> messages;
};

void errorHandler(pxdoc_t*, int type, const char* msg, void* data)
{
    static_cast<Errors*>(data)->messages.push_back(std::to_string(type) + ": " + (msg ? msg : ""));
}

class Doc {
public:
    Doc()
    {
        doc_ = PX_new3(errorHandler, nullptr, nullptr, nullptr, &errors_);
        if (!doc_) throw PxlibError("PX_new3 failed");
    }
    ~Doc()
    {
        if (open_) PX_close(doc_);
        PX_delete(doc_);
    }
    Doc(const Doc&) = delete;
    Doc& operator=(const Doc&) = delete;

    pxdoc_t* get() { return doc_; }
    void opened() { open_ = true; }
    void close()
    {
        if (open_) PX_close(doc_);
        open_ = false;
        check("PX_close");
    }
    void check(const char* what, int rc = 0)
    {
        if (rc < 0 || !errors_.messages.empty()) {
            std::string m = std::string("pxlib ") + what + " failed";
            for (const std::string& e : errors_.messages) m += "; " + e;
            errors_.messages.clear();
            throw PxlibError(m);
        }
    }

private:
    Errors errors_;
    pxdoc_t* doc_ = nullptr;
    bool open_ = false;
};

void bootOnce()
{
    static bool booted = [] {
        PX_boot();
        return true;
    }();
    (void)booted;
}

pxfield_t* makeFields(pxdoc_t* doc, const std::vector<FieldDef>& fields, size_t count)
{
    auto* out = static_cast<pxfield_t*>(std::malloc(sizeof(pxfield_t) * count));
    for (size_t i = 0; i < count; ++i) {
        const FieldDef& f = fields[i];
        out[i].px_fname = PX_strdup(doc, f.name.c_str());
        out[i].px_ftype = char(f.type);
        out[i].px_flen = f.recordBytes();
        out[i].px_fdc = f.bcdDecimals();
    }
    return out;
}

}  // namespace

const char* iconvName(uint16_t codePage)
{
    switch (codePage) {
    case 1250: return "CP1250";
    case 852: return "CP852";
    case 1252: return "CP1252";
    default: throw PxlibError("no iconv name for code page " + std::to_string(codePage));
    }
}

std::string iconvConvert(const std::string& text, const char* from, const char* to)
{
    if (std::strcmp(from, to) == 0 || text.empty()) return text;
    // One descriptor per direction, kept for the process (tests are single-threaded).
    struct Cache {
        std::map<std::string, iconv_t> descriptors;
        ~Cache()
        {
            for (auto& d : descriptors)
                if (d.second) iconv_close(d.second);
        }
    };
    static Cache cache;
    iconv_t& cd = cache.descriptors[std::string(from) + ">" + to];
    if (!cd) {
        cd = iconv_open(to, from);
        if (cd == iconv_t(-1)) {
            cd = nullptr;
            throw PxlibError(std::string("iconv_open ") + from + " -> " + to);
        }
    }
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string in = text;
    std::string out(text.size() * 4 + 16, '\0');
    char* ip = in.data();
    size_t il = in.size();
    char* op = out.data();
    size_t ol = out.size();
    const size_t rc = iconv(cd, &ip, &il, &op, &ol);
    if (rc == size_t(-1)) throw PxlibError(std::string("iconv cannot convert text from ") + from + " to " + to);
    out.resize(out.size() - ol);
    return out;
}

PxlibFiles writeWithPxlib(const ParadoxHeader& header, const RowStore& rows, const PxlibWriteOptions& options)
{
    bootOnce();
    const size_t n = header.fields.size();
    MemoryStream dbStream;
    FILE* fp = openMemory(dbStream, "w+");
    std::unique_ptr<FILE, int (*)(FILE*)> fpGuard(fp, fclose);
    Doc doc;  // closed before its stream
    const int rc = PX_create_fp(doc.get(), makeFields(doc.get(), header.fields, n), int(n), fp,
                                header.keyed() ? pxfFileTypIndexDB : pxfFileTypNonIndexDB);
    doc.check("PX_create_fp", rc);
    doc.opened();
    if (options.blockSizeKiB) doc.get()->px_head->px_maxtablesize = options.blockSizeKiB;
    doc.check("PX_set_tablename", PX_set_tablename(doc.get(), header.tableName.c_str()));
    if (header.keyed()) doc.check("PX_set_value numprimkeys", PX_set_value(doc.get(), "numprimkeys", float(header.keyFieldCount)));
    doc.check("PX_set_value codepage", PX_set_value(doc.get(), "codepage", float(header.codePage)));
    doc.get()->px_head->px_sortorder = char(header.sortOrder);
    if (!options.password.empty())
        doc.check("PX_set_parameter password", PX_set_parameter(doc.get(), "password", options.password.c_str()));
    if (std::any_of(header.fields.begin(), header.fields.end(), [](const FieldDef& f) { return isBlobType(f.type); })) {
        if (options.blobFile.empty()) throw PxlibError("a table with blob fields needs options.blobFile");
        doc.check("PX_set_blob_file", PX_set_blob_file(doc.get(), options.blobFile.c_str()));
    }

    const char* page = iconvName(header.codePage);
    std::vector<char> record(size_t(header.recordSize()));
    for (size_t r = 0; r < rows.rowCount(); ++r) {
        std::fill(record.begin(), record.end(), 0);
        char* p = record.data();
        for (size_t f = 0; f < n; ++f) {
            const FieldDef& fd = header.fields[f];
            char* data = p;
            p += fd.recordBytes();
            if (rows.isNull(r, f)) continue;
            const int len = fd.recordBytes();
            switch (fd.type) {
            case FieldType::Short: PX_put_data_short(doc.get(), data, len, short(rows.integer(r, f))); break;
            case FieldType::Long:
            case FieldType::AutoInc:
            case FieldType::Time: PX_put_data_long(doc.get(), data, len, int(rows.integer(r, f))); break;
            case FieldType::Date: PX_put_data_long(doc.get(), data, len, int(rows.integer(r, f) + kDayOffset)); break;
            case FieldType::Number:
            case FieldType::Currency: PX_put_data_double(doc.get(), data, len, rows.real(r, f)); break;
            case FieldType::Timestamp: PX_put_data_double(doc.get(), data, len, rows.real(r, f) + kTimestampOffset); break;
            case FieldType::Logical: PX_put_data_byte(doc.get(), data, len, char(rows.integer(r, f) ? 1 : 0)); break;
            case FieldType::Alpha: {
                std::string text = iconvConvert(std::string(rows.bytes(r, f)), "CP1250", page);
                if (text.size() > size_t(len)) throw PxlibError("alpha value longer than its field");
                PX_put_data_alpha(doc.get(), data, len, text.data());
                break;
            }
            case FieldType::Bytes: {
                std::string bytes(rows.bytes(r, f));
                bytes.resize(size_t(len), '\0');
                PX_put_data_bytes(doc.get(), data, len, bytes.data());
                break;
            }
            case FieldType::Bcd: {
                std::string text(rows.bytes(r, f));
                PX_put_data_bcd(doc.get(), data, fd.bcdDecimals(), text.data());
                break;
            }
            default: {  // blobs
                std::string value(rows.bytes(r, f));
                if (fd.type == FieldType::Memo) value = iconvConvert(value, "CP1250", page);
                PX_put_data_blob(doc.get(), data, len, value.data(), int(value.size()));
                break;
            }
            }
            doc.check("PX_put_data");
        }
        doc.check("PX_put_record", PX_put_record(doc.get(), record.data()));
    }

    PxlibFiles out;
    if (header.keyed()) {
        Doc px;
        MemoryStream pxStream;
        FILE* pfp = openMemory(pxStream, "w+");
        std::unique_ptr<FILE, int (*)(FILE*)> pfpGuard(pfp, fclose);
        px.check("PX_create_fp (index)",
                 PX_create_fp(px.get(), makeFields(px.get(), header.fields, size_t(header.keyFieldCount)),
                              header.keyFieldCount, pfp, pxfFileTypPrimIndex));
        px.opened();
        px.check("PX_write_primary_index", PX_write_primary_index(doc.get(), px.get()));
        doc.check("PX_write_primary_index");
        px.close();
        fflush(pfp);
        out.px = pxStream.bytes;
    }
    doc.close();
    fflush(fp);
    out.db = dbStream.bytes;
    return out;
}

ParadoxTable readWithPxlib(std::span<const uint8_t> db)
{
    bootOnce();
    std::vector<uint8_t> copy(db.begin(), db.end());
    FILE* fp = fmemopen(copy.data(), copy.size(), "rb");
    if (!fp) throw PxlibError("fmemopen failed");
    std::unique_ptr<FILE, int (*)(FILE*)> fpGuard(fp, fclose);
    Doc doc;
    doc.check("PX_open_fp", PX_open_fp(doc.get(), fp));
    doc.opened();

    ParadoxTable table;
    ParadoxHeader& h = table.header;
    pxhead_t* head = doc.get()->px_head;
    h.codePage = uint16_t(head->px_doscodepage);
    h.keyFieldCount = head->px_primarykeyfields;
    h.sortOrder = uint8_t(head->px_sortorder);
    h.encryption = uint32_t(head->px_encryption);
    const int n = PX_get_num_fields(doc.get());
    pxfield_t* fields = PX_get_fields(doc.get());
    for (int i = 0; i < n; ++i) {
        FieldDef f;
        f.name = fields[i].px_fname ? fields[i].px_fname : "";
        f.type = FieldType(uint8_t(fields[i].px_ftype));
        f.size = uint8_t(f.type == FieldType::Bcd ? fields[i].px_fdc : fields[i].px_flen);
        if (isBlobType(f.type)) throw PxlibError("the cross-check reads memo-free tables only");
        h.fields.push_back(f);
    }
    const char* page = iconvName(h.codePage);
    const int count = PX_get_num_records(doc.get());
    const int recordSize = PX_get_recordsize(doc.get());
    table.rows = RowStore(size_t(n));
    std::vector<char> record(static_cast<size_t>(recordSize));
    for (int r = 0; r < count; ++r) {
        doc.check("PX_get_record", PX_get_record(doc.get(), r, record.data()) ? 0 : -1);
        const size_t row = table.rows.appendRow();
        char* p = record.data();
        for (int i = 0; i < n; ++i) {
            const FieldDef& fd = h.fields[size_t(i)];
            char* data = p;
            const int len = fd.recordBytes();
            p += len;
            if (std::all_of(data, data + len, [](char c) { return c == 0; })) continue;  // NULL
            switch (fd.type) {
            case FieldType::Short: {
                short v = 0;
                PX_get_data_short(doc.get(), data, len, &v);
                table.rows.setInteger(row, size_t(i), v);
                break;
            }
            case FieldType::Long:
            case FieldType::AutoInc:
            case FieldType::Time:
            case FieldType::Date: {
                long v = 0;
                PX_get_data_long(doc.get(), data, len, &v);
                table.rows.setInteger(row, size_t(i), fd.type == FieldType::Date ? v - kDayOffset : v);
                break;
            }
            case FieldType::Number:
            case FieldType::Currency:
            case FieldType::Timestamp: {
                double v = 0;
                PX_get_data_double(doc.get(), data, len, &v);
                table.rows.setReal(row, size_t(i), fd.type == FieldType::Timestamp ? v - kTimestampOffset : v);
                break;
            }
            case FieldType::Logical: {
                char v = 0;
                PX_get_data_byte(doc.get(), data, len, &v);
                table.rows.setInteger(row, size_t(i), v ? 1 : 0);
                break;
            }
            case FieldType::Alpha:
            case FieldType::Bytes:
            case FieldType::Bcd: {
                char* v = nullptr;
                int rc = fd.type == FieldType::Alpha  ? PX_get_data_alpha(doc.get(), data, len, &v)
                         : fd.type == FieldType::Bytes ? PX_get_data_bytes(doc.get(), data, len, &v)
                                                       : PX_get_data_bcd(doc.get(), reinterpret_cast<unsigned char*>(data), fd.bcdDecimals(), &v);
                if (rc < 0 || !v) throw PxlibError("pxlib could not decode a value");
                std::string value = fd.type == FieldType::Bytes ? std::string(v, size_t(len)) : std::string(v);
                doc.get()->free(doc.get(), v);
                if (fd.type == FieldType::Alpha) value = iconvConvert(value, page, "CP1250");
                table.rows.setBytes(row, size_t(i), value);
                break;
            }
            default:
                break;
            }
            doc.check("PX_get_data");
        }
    }
    return table;
}

int loadIndexWithPxlib(std::span<const uint8_t> db, std::span<const uint8_t> px, std::vector<PxlibIndexEntry>& entries)
{
    bootOnce();
    std::vector<uint8_t> dbCopy(db.begin(), db.end()), pxCopy(px.begin(), px.end());
    FILE* dfp = fmemopen(dbCopy.data(), dbCopy.size(), "rb");
    FILE* pfp = fmemopen(pxCopy.data(), pxCopy.size(), "rb");
    if (!dfp || !pfp) throw PxlibError("fmemopen failed");
    std::unique_ptr<FILE, int (*)(FILE*)> g1(dfp, fclose), g2(pfp, fclose);
    Doc doc, index;
    doc.check("PX_open_fp", PX_open_fp(doc.get(), dfp));
    doc.opened();
    index.check("PX_open_fp (index)", PX_open_fp(index.get(), pfp));
    index.opened();
    int rc = PX_read_primary_index(index.get());
    if (rc == 0) rc = PX_add_primary_index(doc.get(), index.get());
    if (rc == 0) {
        const auto* e = static_cast<const pxpindex_t*>(index.get()->px_data);
        int keyBytes = 0;
        for (int i = 0; i < PX_get_num_fields(index.get()); ++i) keyBytes += PX_get_field(index.get(), i)->px_flen;
        for (int i = 0; i < index.get()->px_datalen; ++i)
            entries.push_back({std::vector<uint8_t>(e[i].data, e[i].data + keyBytes), e[i].blocknumber, e[i].numrecords,
                               e[i].level});
    }
    // The pair's result is what the test checks; the handlers' messages are not fatal here.
    return rc;
}

size_t pxlibRecordLoop(std::span<const uint8_t> db)
{
    bootOnce();
    FILE* fp = fmemopen(const_cast<uint8_t*>(db.data()), db.size(), "rb");
    if (!fp) throw PxlibError("fmemopen failed");
    std::unique_ptr<FILE, int (*)(FILE*)> fpGuard(fp, fclose);
    Doc doc;
    doc.check("PX_open_fp", PX_open_fp(doc.get(), fp));
    doc.opened();
    const int count = PX_get_num_records(doc.get());
    std::vector<char> record(static_cast<size_t>(PX_get_recordsize(doc.get())));
    size_t read = 0;
    for (int r = 0; r < count; ++r) {
        if (!PX_get_record(doc.get(), r, record.data())) throw PxlibError("PX_get_record failed");
        ++read;
    }
    return read;
}

size_t pxlibDecodedRecordLoop(std::span<const uint8_t> db)
{
    bootOnce();
    FILE* fp = fmemopen(const_cast<uint8_t*>(db.data()), db.size(), "rb");
    if (!fp) throw PxlibError("fmemopen failed");
    std::unique_ptr<FILE, int (*)(FILE*)> fpGuard(fp, fclose);
    Doc doc;
    doc.check("PX_open_fp", PX_open_fp(doc.get(), fp));
    doc.opened();
    const int count = PX_get_num_records(doc.get());
    const int n = PX_get_num_fields(doc.get());
    pxfield_t* fields = PX_get_fields(doc.get());
    std::vector<char> record(static_cast<size_t>(PX_get_recordsize(doc.get())));
    size_t sum = 0;
    for (int r = 0; r < count; ++r) {
        if (!PX_get_record(doc.get(), r, record.data())) throw PxlibError("PX_get_record failed");
        char* p = record.data();
        for (int i = 0; i < n; ++i) {
            char* data = p;
            const int len = fields[i].px_flen;
            p += len;
            if (std::all_of(data, data + len, [](char c) { return c == 0; })) continue;  // NULL
            switch (FieldType(uint8_t(fields[i].px_ftype))) {
            case FieldType::Short: {
                short v = 0;
                PX_get_data_short(doc.get(), data, len, &v);
                sum += size_t(v);
                break;
            }
            case FieldType::Long: case FieldType::AutoInc: case FieldType::Time: case FieldType::Date: {
                long v = 0;
                PX_get_data_long(doc.get(), data, len, &v);
                sum += size_t(v);
                break;
            }
            case FieldType::Number: case FieldType::Currency: case FieldType::Timestamp: {
                double v = 0;
                PX_get_data_double(doc.get(), data, len, &v);
                sum += size_t(v);
                break;
            }
            case FieldType::Logical: {
                char v = 0;
                PX_get_data_byte(doc.get(), data, len, &v);
                sum += size_t(v);
                break;
            }
            case FieldType::Alpha: case FieldType::Bytes: case FieldType::Bcd: {
                char* v = nullptr;
                const FieldType t = FieldType(uint8_t(fields[i].px_ftype));
                const int rc = t == FieldType::Alpha  ? PX_get_data_alpha(doc.get(), data, len, &v)
                               : t == FieldType::Bytes ? PX_get_data_bytes(doc.get(), data, len, &v)
                                                       : PX_get_data_bcd(doc.get(), reinterpret_cast<unsigned char*>(data), fields[i].px_fdc, &v);
                if (rc < 0 || !v) throw PxlibError("pxlib could not decode a value");
                sum += size_t(uint8_t(v[0]));
                doc.get()->free(doc.get(), v);
                break;
            }
            default:
                break;
            }
        }
    }
    return sum;
}

}  // namespace lhp::paradox::crosscheck
