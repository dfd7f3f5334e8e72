#include "framework/cpconvrt.h"

#include <array>

namespace lhp::cpconvrt {

// Á É Í Ĺ Ó Ŕ Ú Ý á é í ĺ ó ŕ ú ý Č Ď Ě Ľ Ň Ö Ř Š Ť Ů Ž č ď ě ň ö ř š ť ů ž ľ
const Letter kLetters[kLetterCount] = {
    {0xC1, 0xB5, 0x8F}, {0xC9, 0x90, 0x90}, {0xCD, 0xD6, 0x8B}, {0xC5, 0x91, 0x00}, {0xD3, 0xE0, 0x95},
    {0xC0, 0xE8, 0xAB}, {0xDA, 0xE9, 0x97}, {0xDD, 0xED, 0x9D}, {0xE1, 0xA0, 0xA0}, {0xE9, 0x82, 0x82},
    {0xED, 0xA1, 0xA1}, {0xE5, 0x92, 0x8D}, {0xF3, 0xA2, 0xA2}, {0xE0, 0xEA, 0xAA}, {0xFA, 0xA3, 0xA3},
    {0xFD, 0xEC, 0x98}, {0xC8, 0xAC, 0x80}, {0xCF, 0xD2, 0x85}, {0xCC, 0xB7, 0x89}, {0xBC, 0x95, 0x9C},
    {0xD2, 0xD5, 0xA5}, {0xD6, 0x99, 0x99}, {0xD8, 0xFC, 0x9E}, {0x8A, 0xE6, 0x9B}, {0x8D, 0x9B, 0x86},
    {0xD9, 0xDE, 0xA6}, {0x8E, 0xA6, 0x92}, {0xE8, 0x9F, 0x87}, {0xEF, 0xD4, 0x83}, {0xEC, 0xD8, 0x88},
    {0xF2, 0xE5, 0xA4}, {0xF6, 0x94, 0x94}, {0xF8, 0xFD, 0xA9}, {0x9A, 0xE7, 0xA8}, {0x9D, 0x9C, 0x9F},
    {0xF9, 0x85, 0x96}, {0x9E, 0xA7, 0x91}, {0xBE, 0x96, 0x8C},
};

namespace {

enum Column { Win = 0, Latin2 = 1, Kam = 2 };

// Membership of every byte in each column, built once from the letter table.
struct Membership {
    std::array<std::array<bool, 256>, 3> in {};
    std::array<unsigned char, 256> toWin {};
    Membership()
    {
        for (int b = 0; b < 256; ++b) toWin[static_cast<std::size_t>(b)] = static_cast<unsigned char>(b);
        for (const Letter& l : kLetters) {
            in[Win][l.win1250] = true;
            in[Latin2][l.cp852] = true;
            if (l.kamenicky > 128) in[Kam][l.kamenicky] = true;
            toWin[l.cp852] = l.win1250;
        }
    }
};

const Membership& membership()
{
    static const Membership m;
    return m;
}

} // namespace

int32_t DetectCodePage(std::string_view text)
{
    const Membership& m = membership();
    bool possible[3] = {true, true, true};
    int32_t result = kPlainAscii;
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b <= 128) continue;
        for (int col = 0; col < 3; ++col)
            if (possible[col] && !m.in[static_cast<std::size_t>(col)][b]) possible[col] = false;
        result = kUndecided;
        if (possible[Win] && !possible[Latin2] && !possible[Kam]) return kWindows;
        if (possible[Kam] && !possible[Win] && !possible[Latin2]) return kKamenicky;
        if (possible[Latin2] && !possible[Win] && !possible[Kam]) return kLatin2;
    }
    return result;
}

bool IsCp852Text(std::string_view text)
{
    const Membership& m = membership();
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b > 128 && !m.in[Latin2][b]) return false;
    }
    return true;
}

std::string Cp852ToCp1250(std::string_view text)
{
    const Membership& m = membership();
    std::string out(text);
    for (char& c : out) c = static_cast<char>(m.toWin[static_cast<unsigned char>(c)]);
    return out;
}

} // namespace lhp::cpconvrt
