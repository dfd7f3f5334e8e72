#pragma once
// Framework exception classes. Messages are held as CP1250 bytes, like every text inside the program.
// No destructor in the project throws; these classes only carry a message.
#include <exception>
#include <string>
#include <string_view>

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

LHP_DECLARE_ERROR(EConvertError, EFrameworkError)
LHP_DECLARE_ERROR(ERangeError, EFrameworkError)
LHP_DECLARE_ERROR(EZeroDivide, EFrameworkError)
LHP_DECLARE_ERROR(EIntOverflow, EFrameworkError)  // integer arithmetic left the 32-bit range
LHP_DECLARE_ERROR(EOverflow, EFrameworkError)     // a floating-point result left the double range
LHP_DECLARE_ERROR(EClassNotFound, EFrameworkError)
LHP_DECLARE_ERROR(EBadStream, EFrameworkError)
LHP_DECLARE_ERROR(EBadStreamName, EBadStream)
LHP_DECLARE_ERROR(EFCreateError, EFrameworkError)
LHP_DECLARE_ERROR(EFOpenError, EFrameworkError)
LHP_DECLARE_ERROR(EAbstractError, EFrameworkError)  // a call of an operation a class does not implement
LHP_DECLARE_ERROR(EInOutError, EFrameworkError)     // a failing file operation, with the system's error text
LHP_DECLARE_ERROR(EInvalidGraphic, EFrameworkError)  // a picture that cannot be decoded
LHP_DECLARE_ERROR(EOutOfMemory, EFrameworkError)     // memory that cannot be had even in the smallest piece

#undef LHP_DECLARE_ERROR

// The list's index error: "List index out of bounds (5)".
class EListError : public EFrameworkError {
public:
    using EFrameworkError::EFrameworkError;
    static EListError indexOutOfBounds(long long index)
    {
        return EListError("List index out of bounds (" + std::to_string(index) + ")");
    }
};

// Invalid floating-point operation: NaN or an out-of-range value met a float-to-integer conversion.
class EInvalidOp : public EFrameworkError {
public:
    using EFrameworkError::EFrameworkError;
    EInvalidOp() : EFrameworkError("Invalid floating point operation") {}
};

// Filer read errors: "Invalid property value", "Stream read error".
class EReadError : public EFrameworkError {
public:
    using EFrameworkError::EFrameworkError;
    static EReadError invalidPropertyValue() { return EReadError("Invalid property value"); }
    static EReadError streamReadError() { return EReadError("Stream read error"); }
};

// A parse error with its 1-based position in the text.
class SyntaxExcept : public EFrameworkError {
public:
    SyntaxExcept(std::string message, int position)
        : EFrameworkError(std::move(message)), Position(position) {}
    int Position;
};

} // namespace lhp
