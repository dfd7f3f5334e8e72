#pragma once
// Framework exception classes. Messages are held as CP1250 bytes, like every text inside the program.
#include <exception>
#include <string>

namespace lhp {

class EFrameworkError : public std::exception {
public:
    explicit EFrameworkError(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& message() const noexcept { return message_; }

private:
    std::string message_;
};

#define LHP_DECLARE_ERROR(Name, Base)                 \
    class Name : public Base {                        \
    public:                                           \
        using Base::Base;                             \
    };

LHP_DECLARE_ERROR(EListError, EFrameworkError)
LHP_DECLARE_ERROR(EConvertError, EFrameworkError)
LHP_DECLARE_ERROR(ERangeError, EFrameworkError)
LHP_DECLARE_ERROR(EInvalidOp, EFrameworkError)
LHP_DECLARE_ERROR(EZeroDivide, EFrameworkError)
LHP_DECLARE_ERROR(EClassNotFound, EFrameworkError)
LHP_DECLARE_ERROR(EBadStream, EFrameworkError)
LHP_DECLARE_ERROR(EBadStreamName, EBadStream)
LHP_DECLARE_ERROR(EReadError, EFrameworkError)
LHP_DECLARE_ERROR(EFCreateError, EFrameworkError)
LHP_DECLARE_ERROR(EFOpenError, EFrameworkError)

#undef LHP_DECLARE_ERROR

// A parse error with its 1-based position in the text.
class SyntaxExcept : public EFrameworkError {
public:
    SyntaxExcept(std::string message, int position)
        : EFrameworkError(std::move(message)), Position(position) {}
    int Position;
};

} // namespace lhp
