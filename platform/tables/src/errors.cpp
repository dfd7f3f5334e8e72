#include "tables/errors.h"

namespace lhp::tables {

const char* errorKindName(ErrorKind kind)
{
    switch (kind) {
    case ErrorKind::OpenFailed: return "OpenFailed";
    case ErrorKind::NotFound: return "NotFound";
    case ErrorKind::Ambiguous: return "Ambiguous";
    case ErrorKind::FieldNotFound: return "FieldNotFound";
    case ErrorKind::NotInKeyMode: return "NotInKeyMode";
    case ErrorKind::NotEditing: return "NotEditing";
    case ErrorKind::ReadOnly: return "ReadOnly";
    case ErrorKind::Exclusive: return "Exclusive";
    case ErrorKind::CodePage: return "CodePage";
    case ErrorKind::Corrupt: return "Corrupt";
    case ErrorKind::Unsupported: return "Unsupported";
    case ErrorKind::KeyViolation: return "KeyViolation";
    case ErrorKind::Locked: return "Locked";
    case ErrorKind::BatchFailed: return "BatchFailed";
    case ErrorKind::AlreadyExists: return "AlreadyExists";
    case ErrorKind::Range: return "Range";
    }
    return "?";
}

TableError::TableError(ErrorKind kind, std::string table, std::string field, std::string message)
    : lhp::EFrameworkError(std::move(message)), kind_(kind), table_(std::move(table)), field_(std::move(field))
{
}

} // namespace lhp::tables
