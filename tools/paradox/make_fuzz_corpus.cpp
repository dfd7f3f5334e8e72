// One-off: writes the seed corpus of the Paradox reader's fuzz target (run by hand after a format change).
//
//   cmake --build --preset dev --target paradox
//   g++ -std=c++20 -Iplatform/paradox/include -Iplatform/include tools/paradox/make_fuzz_corpus.cpp \
//       build/dev/platform/libparadox.a build/dev/platform/libplatform.a -o /tmp/make_fuzz_corpus
//   /tmp/make_fuzz_corpus platform/fuzz/corpus/paradox_reader
//
// Each file is a .DB, followed by its .MB or .PX where the table has one (the fuzz entry splits them).
#include <fstream>
#include <string>

#include "paradox/paradox.h"
#include "paradox/scrambler.h"

using namespace lhp::paradox;

namespace {

void save(const std::string& dir, const std::string& name, const std::vector<uint8_t>& a,
          const std::vector<uint8_t>& b = {})
{
    std::ofstream out(dir + "/" + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(a.data()), std::streamsize(a.size()));
    out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

int compareFirst(const RowStore& rows, size_t a, size_t b)
{
    return rows.integer(a, 0) < rows.integer(b, 0) ? -1 : rows.integer(a, 0) > rows.integer(b, 0);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    const std::string dir = argv[1];

    // Every field type in one row (the blob fields hold values that fit their leaders).
    ParadoxHeader all = newTableHeader(
        {{"A", FieldType::Alpha, 8}, {"D", FieldType::Date, 4}, {"S", FieldType::Short, 2}, {"I", FieldType::Long, 4},
         {"C", FieldType::Currency, 8}, {"N", FieldType::Number, 8}, {"L", FieldType::Logical, 1},
         {"M", FieldType::Memo, 14}, {"B", FieldType::Blob, 10}, {"T", FieldType::Time, 4},
         {"TS", FieldType::Timestamp, 8}, {"P", FieldType::AutoInc, 4}, {"BCD", FieldType::Bcd, 2},
         {"Y", FieldType::Bytes, 3}},
        0, 1250, sortorder::ascii, "ascii", "all.db");
    all.blockSizeKiB = 1;
    RowStore row(all.fields.size());
    row.appendRow();
    row.setBytes(0, 0, "Odd\xec" "len\xed");
    row.setInteger(0, 1, 45351);
    row.setInteger(0, 2, -1);
    row.setInteger(0, 3, 2000000000);
    row.setReal(0, 4, 10.5);
    row.setReal(0, 5, -10.5);
    row.setInteger(0, 6, 1);
    row.setBytes(0, 7, "memo");
    row.setInteger(0, 9, 45296000);
    row.setReal(0, 10, 3913228798000.0);
    row.setInteger(0, 11, 1);
    row.setBytes(0, 12, "-1234.56");
    row.setBytes(0, 13, std::string("\x01\x00\x02", 3));
    save(dir, "all_types.db", writeTable(all, row).db);

    // Empty table, and a level-3 table in code page 852.
    RowStore none(all.fields.size());
    save(dir, "empty.db", writeTable(all, none).db);
    ParadoxHeader old = newTableHeader({{"KOD", FieldType::Alpha, 6}, {"N", FieldType::Number, 8}}, 0, 852,
                                       sortorder::ascii, "ascii", "old.db");
    old.version = version::v30;
    old.blockSizeKiB = 1;
    RowStore oldRows(2);
    for (int i = 0; i < 3; ++i) {
        oldRows.appendRow();
        oldRows.setBytes(size_t(i), 0, "\x9e" "luv");
        oldRows.setReal(size_t(i), 1, i * 0.5);
    }
    save(dir, "level3_cp852.db", writeTable(old, oldRows).db);

    // A keyed table followed by its .PX; and the same table encrypted.
    ParadoxHeader keyed = newTableHeader({{"K", FieldType::Long, 4}, {"V", FieldType::Alpha, 200}}, 1, 1250,
                                         sortorder::ascii, "ascii", "keyed.db");
    keyed.blockSizeKiB = 1;
    RowStore keyedRows(2);
    for (int i = 0; i < 12; ++i) {
        keyedRows.appendRow();
        keyedRows.setInteger(size_t(i), 0, i);
        keyedRows.setBytes(size_t(i), 1, "v" + std::to_string(i));
    }
    const WrittenTable k = writeTable(keyed, keyedRows, compareFirst);
    save(dir, "keyed_with_px.db", k.db, k.px);
    keyed.encryption = 2485777659u;
    save(dir, "encrypted.db", writeTable(keyed, keyedRows, compareFirst).db);

    // A memo table followed by its .MB: a value in the leader, a type-3 and a type-2 blob.
    ParadoxHeader memo = newTableHeader({{"ID", FieldType::Short, 2}, {"M", FieldType::Memo, 11}}, 0, 1250,
                                        sortorder::ascii, "ascii", "memo.db");
    memo.blockSizeKiB = 1;
    RowStore memoRows(2);
    const std::string sizes[] = {"x", std::string(300, 'm'), std::string(2100, 'M')};
    for (int i = 0; i < 3; ++i) {
        memoRows.appendRow();
        memoRows.setInteger(size_t(i), 0, i);
        memoRows.setBytes(size_t(i), 1, sizes[i]);
    }
    const WrittenTable m = writeTable(memo, memoRows);
    save(dir, "memo_with_mb.db", m.db, m.mb);

    // The memo table encrypted: its .MB plain, as this codec writes it, and scrambled, as some programs do.
    memo.encryption = 2485777659u;
    WrittenTable em = writeTable(memo, memoRows);
    save(dir, "encrypted_memo_with_mb.db", em.db, em.mb);
    for (size_t u = 0; u < em.mb.size() / 4096; ++u)
        ParadoxScrambler::scramble(em.mb.data() + u * 4096, 4096, memo.encryption, uint32_t(u + 1));
    save(dir, "encrypted_memo_scrambled_mb.db", em.db, em.mb);

    // A keyed table of 2 KiB blocks whose file ends 1 KiB before the end of its last block.
    keyed.encryption = 0;
    keyed.blockSizeKiB = 2;
    WrittenTable shortDb = writeTable(keyed, keyedRows, compareFirst);
    shortDb.db.resize(shortDb.db.size() - 1024);
    save(dir, "short_last_block.db", shortDb.db);
    return 0;
}
