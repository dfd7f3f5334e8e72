// One-off measurement of the block scrambling of encrypted Paradox tables, run by hand; its output is
// committed as platform/paradox/src/scrambler_tables.cpp.
//
//   g++ -std=c++20 -O2 tools/paradox/measure_scrambler.cpp -lpx -o /tmp/measure_scrambler
//   /tmp/measure_scrambler > platform/paradox/src/scrambler_tables.cpp
//
// Black box: chosen plaintext records and chosen header values go through pxlib's public API only
// (PX_create_fp, px_head->px_encryption, PX_put_record); the raw blocks are read back from the file.
// Nothing of pxlib's source is used. Each table has one record of Y (bytes) fields that fills a whole
// block, so block n holds record n and every plaintext byte is known (the 6-byte block header too).
//
// Measured model, for block n (1-based), 256-byte chunk c of the block, plaintext offset i in the chunk,
// and the low 16 bits lo/hi of the header's encryption value:
//   j = (P[i] - n) mod 256                                  the ciphertext offset in the same chunk
//   cipher[j] = plain[i] ^ A[(i + lo) mod 256] ^ H[(j + hi) mod 256] ^ G[(j + n) mod 256] ^ K[(j + c) mod 256]
// The tool solves for P, A, H, G and K (A[0] = H[0] = G[0] = 0 fix the XOR freedom), then checks the model
// against pxlib on random records for several values, block sizes and block numbers before printing.
extern "C" {
#include <paradox.h>
}

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

void fail(const std::string& what)
{
    std::fprintf(stderr, "measure_scrambler: %s\n", what.c_str());
    std::exit(1);
}

void errorHandler(pxdoc_t*, int type, const char* msg, void*)
{
    fail("pxlib error " + std::to_string(type) + ": " + (msg ? msg : ""));
}

// The blocks pxlib writes for one record per block under the given encryption value.
std::vector<Bytes> writeBlocks(uint32_t encryption, int kib, const std::vector<Bytes>& records)
{
    const int recordSize = kib * 1024 - 6;
    pxdoc_t* doc = PX_new3(errorHandler, nullptr, nullptr, nullptr, nullptr);
    const int fields = (recordSize + 254) / 255;
    auto* f = static_cast<pxfield_t*>(std::malloc(sizeof(pxfield_t) * size_t(fields)));
    for (int i = 0; i < fields; ++i) {
        f[i].px_fname = PX_strdup(doc, ("Y" + std::to_string(i)).c_str());
        f[i].px_ftype = pxfBytes;
        f[i].px_flen = i < fields - 1 ? 255 : recordSize - 255 * (fields - 1);
        f[i].px_fdc = 0;
    }
    FILE* fp = std::tmpfile();
    if (!fp || PX_create_fp(doc, f, fields, fp, pxfFileTypNonIndexDB) < 0) fail("PX_create_fp");
    doc->px_head->px_maxtablesize = kib;
    doc->px_head->px_encryption = encryption;
    for (const Bytes& r : records) {
        Bytes copy = r;
        if (PX_put_record(doc, reinterpret_cast<char*>(copy.data())) < 0) fail("PX_put_record");
    }
    PX_close(doc);
    PX_delete(doc);
    std::fseek(fp, 0, SEEK_END);
    Bytes file(size_t(std::ftell(fp)));
    std::rewind(fp);
    if (std::fread(file.data(), 1, file.size(), fp) != file.size()) fail("fread");
    std::fclose(fp);
    const size_t headerSize = size_t(file[2] | (file[3] << 8));
    const size_t blockSize = size_t(kib) * 1024;
    std::vector<Bytes> blocks;
    for (size_t b = 0; b < records.size(); ++b) {
        const size_t at = headerSize + b * blockSize;
        if (at + blockSize > file.size()) fail("short file");
        blocks.emplace_back(file.begin() + long(at), file.begin() + long(at + blockSize));
    }
    return blocks;
}

// The plaintext of block n (1-based) of `count`: next, previous, last-record offset 0, then the record.
Bytes plainBlock(int n, int count, const Bytes& record)
{
    Bytes b(6 + record.size(), 0);
    const int next = n < count ? n + 1 : 0;
    b[0] = uint8_t(next);
    b[1] = uint8_t(next >> 8);
    b[2] = uint8_t(n - 1);
    b[3] = uint8_t((n - 1) >> 8);
    std::copy(record.begin(), record.end(), b.begin() + 6);
    return b;
}

struct Tables {
    uint8_t P[256], A[256], H[256], G[256], K[256];
};

Bytes scramble(const Tables& t, const Bytes& plain, int n, uint32_t encryption)
{
    const int lo = int(encryption & 0xFF), hi = int((encryption >> 8) & 0xFF);
    Bytes out(plain.size());
    for (size_t c = 0; c < plain.size() / 256; ++c)
        for (int i = 0; i < 256; ++i) {
            const int j = (t.P[i] - n) & 255;
            out[c * 256 + size_t(j)] = uint8_t(plain[c * 256 + size_t(i)] ^ t.A[(i + lo) & 255] ^ t.H[(j + hi) & 255] ^
                                               t.G[(j + n) & 255] ^ t.K[(j + int(c)) & 255]);
        }
    return out;
}

Tables measure()
{
    Tables t{};
    const int kib = 1, recordSize = 1018;
    const Bytes zero(recordSize, 0);
    Bytes pattern(recordSize);
    for (int k = 0; k < recordSize; ++k) pattern[size_t(k)] = uint8_t(k + 6);  // plaintext byte = its block offset

    // P: in chunk 1 every plaintext byte is distinct; the XOR of the two ciphertexts shows where it went.
    const Bytes cz = writeBlocks(0x0101, kib, {zero})[0];
    const Bytes cp = writeBlocks(0x0101, kib, {pattern})[0];
    bool seen[256] = {};
    for (int j = 0; j < 256; ++j) {
        const int i = cz[256 + size_t(j)] ^ cp[256 + size_t(j)];
        if (seen[i]) fail("chunk 1 is not a permutation");
        seen[i] = true;
        t.P[i] = uint8_t(j + 1);  // block 1: j = P[i] - 1
    }

    // Masks of zero plaintext at the ciphertext offsets of chunk c: mask[j] = cipher[j] ^ plain[i].
    auto mask = [&](uint32_t encryption, int n, int count, size_t c) {
        std::vector<Bytes> records(size_t(count), zero);
        const Bytes cipher = writeBlocks(encryption, kib, records)[size_t(n - 1)];
        const Bytes plain = plainBlock(n, count, zero);
        Bytes m(256);
        for (int i = 0; i < 256; ++i) {
            const int j = (t.P[i] - n) & 255;
            m[size_t(j)] = cipher[c * 256 + size_t(j)] ^ plain[c * 256 + size_t(i)];
        }
        return m;
    };
    auto plainIndex = [&](int j, int n) {
        for (int i = 0; i < 256; ++i)
            if (((t.P[i] - n) & 255) == j) return i;
        fail("no inverse");
        return 0;
    };

    // A: lo 0 -> 1 at the same plaintext offset gives A[i + 1] ^ A[i].
    const Bytes m100 = mask(0x0100, 1, 1, 0), m101 = mask(0x0101, 1, 1, 0);
    for (int i = 0; i < 255; ++i) {
        const int j = (t.P[i] - 1) & 255;
        t.A[i + 1] = uint8_t(t.A[i] ^ m100[size_t(j)] ^ m101[size_t(j)]);
    }
    // H: hi 0 -> 1 at the same ciphertext offset gives H[j + 1] ^ H[j].
    const Bytes m001 = mask(0x0001, 1, 1, 0);
    for (int j = 0; j < 255; ++j) t.H[j + 1] = uint8_t(t.H[j] ^ m001[size_t(j)] ^ m101[size_t(j)]);
    // G: block 1 -> 2 at the same ciphertext offset, less the A terms that moved with the permutation.
    const Bytes b1 = mask(0x0101, 1, 2, 0), b2 = mask(0x0101, 2, 2, 0);
    for (int k = 0; k < 255; ++k) {
        const int j = (k - 1) & 255;  // G[j + 2] ^ G[j + 1] with j + 1 = k
        const uint8_t d = uint8_t(b1[size_t(j)] ^ b2[size_t(j)] ^ t.A[(plainIndex(j, 1) + 1) & 255] ^
                                  t.A[(plainIndex(j, 2) + 1) & 255]);
        t.G[k + 1] = uint8_t(t.G[k] ^ d);
    }
    // K: what remains of block 1, chunk 0.
    for (int j = 0; j < 256; ++j)
        t.K[j] = uint8_t(m101[size_t(j)] ^ t.A[(plainIndex(j, 1) + 1) & 255] ^ t.H[(j + 1) & 255] ^ t.G[(j + 1) & 255]);
    return t;
}

void verify(const Tables& t)
{
    std::mt19937 rng(20240229);
    struct Case {
        uint32_t encryption;
        int kib;
        int blocks;
    };
    const Case cases[] = {{2485777659u, 1, 3}, {0x1234, 2, 2}, {0xABCD, 4, 2}, {0x00FF, 4, 2}, {0xFF00, 2, 1},
                          {0x10000, 1, 2},     {0x5A5A, 1, 300}, {0x8001, 8, 2}, {0x7FFF, 16, 1}, {0xBEEF, 32, 2}};
    for (const Case& c : cases) {
        std::vector<Bytes> records(size_t(c.blocks), Bytes(size_t(c.kib) * 1024 - 6));
        for (Bytes& r : records)
            for (uint8_t& b : r) b = uint8_t(rng());
        const std::vector<Bytes> cipher = writeBlocks(c.encryption, c.kib, records);
        for (int n = 1; n <= c.blocks; ++n)
            if (scramble(t, plainBlock(n, c.blocks, records[size_t(n - 1)]), n, c.encryption) != cipher[size_t(n - 1)])
                fail("model differs from pxlib for value " + std::to_string(c.encryption) + ", block " + std::to_string(n));
    }
}

void printTable(const char* name, const uint8_t* t)
{
    std::printf("const uint8_t %s[256] = {\n", name);
    for (int i = 0; i < 256; i += 16) {
        std::printf("   ");
        for (int k = 0; k < 16; ++k) std::printf(" 0x%02X,", t[i + k]);
        std::printf("\n");
    }
    std::printf("};\n\n");
}

}  // namespace

int main()
{
    PX_boot();
    const Tables t = measure();
    verify(t);
    std::printf("// Generated by tools/paradox/measure_scrambler.cpp (black-box measurement); do not edit.\n");
    std::printf("#include \"scrambler_tables.h\"\n\nnamespace lhp::paradox::detail {\n\n");
    printTable("kScramblePosition", t.P);
    printTable("kScrambleLow", t.A);
    printTable("kScrambleHigh", t.H);
    printTable("kScrambleBlock", t.G);
    printTable("kScrambleChunk", t.K);
    std::printf("}  // namespace lhp::paradox::detail\n");
    PX_shutdown();
    return 0;
}
