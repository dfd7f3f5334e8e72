#include "framework_gui/rtf.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace lhp::rtf {

namespace {

void putText(std::string& out, std::string_view text)
{
    static const char* hex = "0123456789abcdef";
    for (char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        if (ch == '\\' || ch == '{' || ch == '}') {
            out += '\\';
            out += ch;
        } else if (b >= 0x80 || b < 0x20) {
            out += "\\'";
            out += hex[b >> 4];
            out += hex[b & 15];
        } else {
            out += ch;
        }
    }
}

} // namespace

std::string write(const std::vector<Line>& lines, std::string_view fontName)
{
    std::vector<uint32_t> colors;
    for (const Line& l : lines)
        for (const Run& r : l)
            if (std::find(colors.begin(), colors.end(), r.rgb) == colors.end()) colors.push_back(r.rgb);
    if (colors.empty()) colors.push_back(0);

    std::string out = "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fmodern\\fcharset238 ";
    putText(out, fontName);
    out += ";}}\r\n{\\colortbl ;";
    for (uint32_t c : colors) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "\\red%u\\green%u\\blue%u;", (c >> 16) & 255u, (c >> 8) & 255u, c & 255u);
        out += buf;
    }
    out += "}\r\n\\f0\\fs20 ";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (const Run& r : lines[i]) {
            const auto index = std::find(colors.begin(), colors.end(), r.rgb) - colors.begin() + 1;
            out += "\\cf" + std::to_string(index) + " ";
            putText(out, r.text);
        }
        if (i + 1 < lines.size()) out += "\\par\r\n";
    }
    out += "}\r\n";
    return out;
}

namespace {

class Reader {
public:
    explicit Reader(std::string_view doc) : doc_(doc) {}

    std::vector<Line> run()
    {
        lines_.assign(1, Line {});
        parseGroup();
        return lines_;
    }

private:
    bool atEnd() const { return pos_ >= doc_.size(); }

    void addChar(char c)
    {
        Line& line = lines_.back();
        if (line.empty() || line.back().rgb != color_) line.push_back(Run {"", color_});
        line.back().text += c;
    }

    // Reads a control word after the backslash: name and optional numeric parameter.
    void controlWord(std::string& name, bool& hasParam, long& param)
    {
        name.clear();
        while (!atEnd() && std::isalpha(static_cast<unsigned char>(doc_[pos_]))) name += doc_[pos_++];
        hasParam = false;
        param = 0;
        bool negative = false;
        if (!atEnd() && doc_[pos_] == '-') {
            negative = true;
            ++pos_;
        }
        while (!atEnd() && std::isdigit(static_cast<unsigned char>(doc_[pos_]))) {
            hasParam = true;
            param = std::min(param * 10 + (doc_[pos_++] - '0'), 1000000L);
        }
        if (negative) param = -param;
        if (!atEnd() && doc_[pos_] == ' ') ++pos_;
    }

    // One pass over the document; groups keep their state on an explicit stack, so deep nesting cannot exhaust
    // the call stack. A skipped group (a destination we do not show) drops its text.
    void parseGroup()
    {
        struct State {
            bool skip;
            bool colorTable;
            uint32_t color;
        };
        std::vector<State> stack;
        State st {false, false, 0};
        bool groupStart = false;
        uint32_t pendingRgb = 0;
        while (!atEnd()) {
            const char c = doc_[pos_++];
            if (c == '{') {
                stack.push_back(st);
                groupStart = true;
                continue;
            }
            if (c == '}') {
                if (stack.empty()) return;
                st = stack.back();
                stack.pop_back();
                color_ = st.color;
                groupStart = false;
                continue;
            }
            if (c == '\\') {
                if (atEnd()) break;
                const char n = doc_[pos_];
                if (n == '\\' || n == '{' || n == '}') {
                    ++pos_;
                    if (!st.skip) addChar(n);
                    groupStart = false;
                    continue;
                }
                if (n == '*') {
                    ++pos_;
                    st.skip = true;
                    continue;
                }
                if (n == '\'') {
                    ++pos_;
                    if (pos_ + 2 <= doc_.size()) {
                        const std::string hex(doc_.substr(pos_, 2));
                        pos_ += 2;
                        char* end = nullptr;
                        const long v = std::strtol(hex.c_str(), &end, 16);
                        if (!st.skip && end == hex.c_str() + 2) addChar(static_cast<char>(v));
                    }
                    groupStart = false;
                    continue;
                }
                if (!std::isalpha(static_cast<unsigned char>(n))) {
                    ++pos_;  // a control symbol we do not use
                    continue;
                }
                std::string word;
                bool hasParam = false;
                long param = 0;
                controlWord(word, hasParam, param);
                if (groupStart && (word == "fonttbl" || word == "stylesheet" || word == "info" || word == "pict" ||
                                   word == "header" || word == "footer")) {
                    st.skip = true;
                } else if (groupStart && word == "colortbl") {
                    st.skip = true;
                    st.colorTable = true;
                    table_.clear();  // entry 0 is the first one: an empty entry is the automatic colour
                    pendingRgb = 0;
                } else if (st.colorTable) {
                    const auto v = static_cast<uint32_t>(std::clamp(param, 0L, 255L));
                    if (word == "red") pendingRgb = (pendingRgb & 0x00FFFFu) | (v << 16);
                    if (word == "green") pendingRgb = (pendingRgb & 0xFF00FFu) | (v << 8);
                    if (word == "blue") pendingRgb = (pendingRgb & 0xFFFF00u) | v;
                } else if (!st.skip) {
                    if (word == "par" || word == "line") {
                        lines_.push_back(Line {});
                    } else if (word == "tab") {
                        addChar('\t');
                    } else if (word == "cf") {
                        const auto i = static_cast<std::size_t>(std::max(param, 0L));
                        color_ = i < table_.size() ? table_[i] : 0;
                        st.color = color_;
                    }
                }
                groupStart = false;
                continue;
            }
            groupStart = false;
            if (st.colorTable) {
                if (c == ';') {
                    table_.push_back(pendingRgb);
                    pendingRgb = 0;
                }
                continue;
            }
            if (st.skip || c == '\r' || c == '\n') continue;
            addChar(c);
        }
    }

    std::string_view doc_;
    std::size_t pos_ = 0;
    std::vector<Line> lines_;
    std::vector<uint32_t> table_ {0};
    uint32_t color_ = 0;
};

} // namespace

std::vector<Line> read(std::string_view document) { return Reader(document).run(); }

} // namespace lhp::rtf
