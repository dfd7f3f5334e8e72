#pragma once
// Loading table files into images.
#include "tables/image.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace lhp::tables {

// A Paradox table through the project's codec: rows adopted from the codec's storage and sorted by the key;
// the .PX is checked and its notes (stale, missing or unchecked index) returned. Codec errors become
// TableError (Truncated and Corrupt: Corrupt; Unsupported and CodePage keep their names) with the codec's text.
std::shared_ptr<TableImage> loadParadox(const std::filesystem::path& path, const std::string& key,
                                        int level3CodePage, std::vector<std::string>& notes);

// A dBASE table through shapelib, read only: file order, deleted records skipped. C values keep leading blanks
// and lose trailing ones; blank numbers, dates and logicals are NULL; numbers are read without the C library's
// locale. Bytes are returned as stored.
std::shared_ptr<TableImage> loadDBase(const std::filesystem::path& path, const std::string& key);

bool isDBasePath(const std::filesystem::path& path);

} // namespace lhp::tables
