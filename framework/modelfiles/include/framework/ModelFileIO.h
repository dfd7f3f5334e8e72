#pragma once
// Whole-file reading and replacing for model files. A file is replaced through a temporary file in the
// target's folder that is renamed over it only when everything was written, so a failed write never loses
// or truncates the previous file.
#include <filesystem>
#include <string>
#include <string_view>

namespace lhp::modelfile {

// The bytes of the file; EFOpenError when it cannot be read.
std::string readWholeFile(const std::filesystem::path& path);

// Writes `bytes` to a temporary file beside `path` and renames it over `path`. On any failure the temporary file
// is removed, the previous file is unchanged and EFCreateError is raised; `displayName` names the file in it.
// The two halves of replaceFile, for callers with work between them. writeTemporaryFile writes and syncs `bytes`
// into a new temporary file beside `path` and answers its name (on failure it is removed, EFCreateError);
// renameOverTarget renames it over `path` (on failure it is removed, EFCreateError).
std::filesystem::path writeTemporaryFile(const std::filesystem::path& path, std::string_view bytes,
                                         std::string_view displayName);
void renameOverTarget(const std::filesystem::path& temporary, const std::filesystem::path& path,
                      std::string_view displayName);
void replaceFile(const std::filesystem::path& path, std::string_view bytes, std::string_view displayName);

} // namespace lhp::modelfile
