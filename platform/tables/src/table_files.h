#pragma once
// The write side's work on one table: checking posted values, encoding an image through the Paradox codec and
// staging its files, re-reading an image another program changed, finding a table's companion files.
#include "tables/file_batch.h"
#include "tables/image.h"
#include "tables/session.h"

#include "paradox/paradox.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lhp::tables::detail {

// Integer ranges (S: -32767..32767, I and +: -2147483647..2147483647), NaN and infinity, and the table's code
// page for every text. Range or CodePage naming table and field.
void checkRowValues(const TableImage& image, const Values& values);
// The same checks for one value of a field of the table `header` describes.
void checkFieldValue(const std::string& table, const lhp::paradox::ParadoxHeader* header, const FieldDef& def,
                     const Value& value);
// KeyViolation when another live row than `editedRow` has the row's primary key. `keyKept`: the edited row's key
// fields hold their stored values, so only its neighbours can share its key.
void checkKeyUnique(const TableImage& image, const Values& values, RowId editedRow, bool keyKept = false);

// The live rows of an image in key order, encoded by the codec.
struct EncodedTable {
    std::shared_ptr<TableImage> image; // set by the caller when it wants the header updated after the commit
    const TableImage* source = nullptr;
    std::shared_ptr<const lhp::paradox::ParadoxHeader> header; // as written (counters updated)
    lhp::paradox::WrittenTable files;
    bool storedInKeyOrder = false; // the image's storage is its key order: what the file holds row by row
    // Instead of `files`: the header and the blocks of the .DB that hold rows changed where they stand, when the
    // file holds the codec's encoding of the rows before (what a whole rewrite writes differs from it there only).
    std::optional<std::vector<lhp::paradox::TablePart>> parts;
    uint64_t size = 0; // of the .DB, for parts
};
EncodedTable encodeImage(TableImage& image, int64_t autoIncrement);
// The parts for an image whose rows changed where they stand since the batch began, the file holding the codec's
// encoding of its rows before and no block's first key changed; none otherwise (encodeImage then).
std::optional<EncodedTable> encodeImageParts(TableImage& image, int64_t autoIncrement);
// Encodes rows of a codec table (schema operations); rows are sorted into key order first.
lhp::paradox::WrittenTable encodeRows(const lhp::paradox::ParadoxHeader& header, const RowStore& rows);

// Stages the .DB, the .PX of a keyed table and the .MB of a table with blob fields, and the deletion of the
// table's secondary-index files (.Xnn, .Ynn), which a rewrite makes stale (reported once per table).
void stageTable(FileBatch& batch, EncodedTable& table, TableSession& session); // moves the bytes
// `mayPatch` false (a schema operation): the files are replaced whole.
void stageFiles(FileBatch& batch, const std::filesystem::path& db, lhp::paradox::WrittenTable&& files,
                bool dropSecondary, bool dropVal, TableSession* session, bool mayPatch);

// The file of the table beside `db` with the extension `ext` (".PX"), found in any letter case of the extension
// (one with the table's own stem before a namesake differing in case); when none exists, the name it gets (the
// extension in the case of the .DB's extension).
std::filesystem::path companion(const std::filesystem::path& db, const std::string& ext, bool* exists = nullptr);
// Every file of the table (.DB, .PX, .MB, .VAL, .Xnn, .Ynn, .TV, .FAM...) beside it, any case: the stem matches.
std::vector<std::filesystem::path> tableFamily(const std::filesystem::path& db);

// Re-reads an image from its file (same schema): Corrupt when the columns changed. Under the folder's lock.
void rereadImage(TableImage& image, TableSession& session);
// Its two halves, for a read that may have to be made again: the rows of the image's file (Corrupt when it cannot
// be read), and their taking the image's rows' place, stamped with the state they were read from.
lhp::paradox::ReadResult readImageFile(const TableImage& image);
void adoptRereadRows(TableImage& image, TableSession& session, lhp::paradox::ReadResult result,
                     const FileStamp& stamp);

// The comparator of the codec for a codec row store: key fields, alpha under the collation.
lhp::paradox::KeyComparator keyComparator(const lhp::paradox::ParadoxHeader& header);

} // namespace lhp::tables::detail
