#pragma once
// Czech literals: "Opravdu ukončit aplikaci ?"_cz is the CP1250 byte text of the UTF-8 source literal, made at
// compile time and usable as std::string_view (static storage). A character that CP1250 cannot hold, or a literal
// that is not valid UTF-8, is a compile error.
//
//   using namespace lhp::literals;
//   std::string title(" TEntity.FreeAll"_cz);
#include "platform/cp1250_tables.h"

#include <cstddef>
#include <string_view>

namespace lhp {
namespace detail {

consteval unsigned char czByteOf(char32_t cp)
{
    if (cp < 0x80) {
        return static_cast<unsigned char>(cp);
    }
    for (int b = 0x80; b < 256; ++b) {
        if (text::tables::kToUnicode[b] == cp) {
            return static_cast<unsigned char>(b);
        }
    }
    throw "_cz literal: character outside Windows-1250";
}

template <std::size_t N>
struct CzLiteral {
    char bytes[N] {};
    std::size_t size = 0;

    consteval CzLiteral(const char (&utf8)[N])
    {
        std::size_t i = 0;
        const std::size_t end = N - 1; // the terminating NUL is not part of the text
        while (i < end) {
            const auto b0 = static_cast<unsigned char>(utf8[i]);
            char32_t cp = 0;
            std::size_t extra = 0;
            if (b0 < 0x80) {
                cp = b0;
            } else if ((b0 & 0xE0) == 0xC0) {
                cp = b0 & 0x1F;
                extra = 1;
            } else if ((b0 & 0xF0) == 0xE0) {
                cp = b0 & 0x0F;
                extra = 2;
            } else if ((b0 & 0xF8) == 0xF0) {
                cp = b0 & 0x07;
                extra = 3;
            } else {
                throw "_cz literal: invalid UTF-8";
            }
            if (i + extra >= end && extra > 0) {
                throw "_cz literal: truncated UTF-8";
            }
            for (std::size_t k = 1; k <= extra; ++k) {
                const auto b = static_cast<unsigned char>(utf8[i + k]);
                if ((b & 0xC0) != 0x80) {
                    throw "_cz literal: invalid UTF-8";
                }
                cp = (cp << 6) | (b & 0x3F);
            }
            bytes[size++] = static_cast<char>(czByteOf(cp));
            i += 1 + extra;
        }
    }

    constexpr std::string_view view() const { return std::string_view(bytes, size); }
};

} // namespace detail

namespace literals {

template <detail::CzLiteral L>
consteval std::string_view operator""_cz()
{
    return L.view();
}

} // namespace literals
} // namespace lhp
