#pragma once
// The regional plan's model files of the demo unit: the tables by which the program derives a storey's management
// set from its forest type, species and category (forest types, species and categories, management sets), for
// the demo's forest types and categories. Examples, no official register.
#include <filesystem>

namespace lhp::tools {

// Writes the model files into <target>/RUR (replacing the empty ones).
void writeDemoRurModels(const std::filesystem::path& target);

} // namespace lhp::tools
