/*
 * Builds the RUR.POM text report from the code lists, drawing its tables with code page 852 box
 * characters. In order, it writes interventions per HS by age, the HS overview under its
 * forest-type heads, and the species and category lists for each overview cell. All three tables
 * append CRLF-ended lines to one Lines buffer, and cell texts are converted from code page 1250 to
 * 852 as they are placed. WriteRurPom then replaces the file in the given folder. If building or
 * writing fails, it reports an error and the previous file stays.
 */
#include "codelists_model/RurPom.h"

#include "codelists/mat1.h"
#include "codelists_model/CiselNebix.h"
#include "codelists_model/CodeListSets.h"
#include "codelists_model/RurMatrix.h"
#include "framework/ModelFileIO.h"
#include "paradox/paradox.h"
#include "platform/cz.h"
#include "platform/notifier.h"
#include "platform/paths.h"

#include <array>
#include <exception>
#include <string_view>
#include <vector>

namespace lhp::codelists::URur {

using namespace lhp::literals;

namespace {

// The single-line box set of code page 852.
constexpr char kTopLeft = '\xDA', kTopTee = '\xC2', kTopRight = '\xBF', kLeftTee = '\xC3', kCross = '\xC5',
               kRightTee = '\xB4', kBottomLeft = '\xC0', kBottomTee = '\xC1', kBottomRight = '\xD9',
               kVertical = '\xB3', kHorizontal = '\xC4';

// Only the first 21 matrix columns are printed; kSeriesSpans must add up to this count
// (2+4+4+4+3+2+2 = 21).
constexpr int kOverviewColumns = 21;
// Two four-wide age cells sit under each nine-wide numbered head column, so 21 heads give 42 age
// cells.
constexpr int kAgeColumns = 42;
// The site series of the overview's head span these many cells each.
constexpr std::array<int, 7> kSeriesSpans = {2, 4, 4, 4, 3, 2, 2};

template <class Row> std::vector<const Row*> rowsOf(const TLesniMnozina* set)
{
    std::vector<const Row*> rows;
    if (set)
        for (TElement* e : set->Prvky())
            if (const auto* r = as<Row>(e)) rows.push_back(r);
    return rows;
}

class Lines {
public:
    void line(std::string_view text)
    {
        out_ += text;
        out_ += "\r\n";
    }
    // Moves the gathered text out rather than copying it.
    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

std::string dashes(int n) { return std::string(static_cast<std::size_t>(n), kHorizontal); }

// The head texts are drawn with '|' standing for the frame's vertical line.
std::string framed(std::string_view text)
{
    std::string s(text);
    for (char& c : s)
        if (c == '|') c = kVertical;
    return s;
}

// Converts from code page 1250 to 852 before padding, so width is counted in converted bytes.
std::string cell(std::string_view cp1250, int width) { return mat1::PadLeft(paradox::cp1250ToCp852(cp1250), width, ' '); }
std::string number(int32_t value, int width) { return mat1::PadLeft(std::to_string(value), width, ' '); }

// A rule: the left, first-column and right characters, then the dash runs each preceded by its joint.
std::string rule(char left, int firstWidth, char joint, int count, int width, char right)
{
    // Example: rule(kLeftTee, 11, kCross, 21, 4, kRightTee) is 1 + 11 + 21 * 5 + 1 = 118
    // characters wide.
    std::string s(1, left);
    s += dashes(firstWidth);
    for (int i = 0; i < count; ++i) {
        s += joint;
        s += dashes(width);
    }
    s += right;
    return s;
}

void measuresTable(Lines& out, const TCisHsMN* sets)
{
    out.line("           Pestebni a tezebni zasahy na jednotlivych hospodarskych souborech");
    out.line("");
    std::string top(1, kTopLeft);
    // Every row of this table has the same width: 1 + 5 + 1 + 7 + 21 * 10 + 1 = 225 characters,
    // matching the data rows built with 42 cells of 1 + 4.
    top += dashes(5) + kTopTee + dashes(7);
    for (int i = 0; i < kOverviewColumns; ++i)
        top += kTopTee + dashes(9);
    top += kTopRight;
    out.line(top);
    out.line(framed("|hosp.| forma |    1    |    2    |    3    |    4    |    5    |    6    |    7    |    8    |"
                    "    9    |    10   |    11   |    12   |    13   |   14    |   15    |   16    |   17    |    18   |"
                    "   19    |   20    |   21    |"));
    std::string head = framed("|soub.|hosp.zp|");
    for (int j = 0; j < kAgeColumns; ++j)
        head += framed("    |");
    out.line(head);
    // Crosses split each nine-wide head column into its two age cells, giving 42 cells under the
    // 21 heads.
    const std::string separator = std::string(1, kLeftTee) + dashes(5) + kCross + dashes(7)
        + rule(kCross, 4, kCross, kAgeColumns - 1, 4, kRightTee);
    for (const TCisHs* hs : rowsOf<TCisHs>(sets)) {
        out.line(separator);
        std::string row(1, kVertical);
        row += number(hs->CISLO_HS, 5) + kVertical + number(hs->HOSP_ZP, 4) + "   ";
        for (int j = 1; j <= kAgeColumns; ++j)
            row += kVertical + mat1::PadLeft(hs->InterventionForAge(5 * j - 2), 4, ' ');
        row += kVertical;
        out.line(row);
    }
    out.line(std::string(1, kBottomLeft) + dashes(5) + kBottomTee + dashes(7)
        + rule(kBottomTee, 4, kBottomTee, kAgeColumns - 1, 4, kBottomRight));
}

void overviewTable(Lines& out, const TLesTypRurMN* columnHeads, const THospSoubRurMN* overview)
{
    out.line("");
    out.line("                            Prehled hospodarskych souboru");
    std::string top(1, kTopLeft);
    top += dashes(11);
    // Each series of span cells is 5 * span - 1 wide, e.g. a span of 4 gives 19: four 4-wide cells
    // and three joints.
    for (const int span : kSeriesSpans)
        top += kTopTee + dashes(5 * span - 1);
    top += kTopRight;
    out.line(top);
    out.line(framed("|Stanovistni|extremni |    exponovana     |      kysela       |       zivna       |   oglejena   |"
                    "podmacena|  luzni  |"));
    out.line(framed("|   rada    | J,X,Y,Z |    C/W/,N,A,F     |      M,K,I        |       S,B,H,D     |    V,O,P,Q   |"
                    "  T,G,R  |   L,U   |"));
    std::string split(1, kLeftTee);
    split += dashes(11);
    int spanStart = 0;
    std::size_t series = 0;
    for (int j = 0; j < kOverviewColumns; ++j) {
        // A cross starts each series and a tee divides cells within it. With spans 2 and 4,
        // crosses fall at columns 0, 2 and 6. The spans total 21, so spanStart ends at 21 and
        // matches no later j.
        const bool startsSeries = j == spanStart;
        if (startsSeries && series < kSeriesSpans.size()) spanStart += kSeriesSpans[series++];
        split += (startsSeries ? kCross : kTopTee) + dashes(4);
    }
    split += kRightTee;
    out.line(split);
    for (const TLesTypRur* heads : rowsOf<TLesTypRur>(columnHeads)) {
        std::string row(1, kVertical);
        row += std::string(11, ' ');
        for (int j = 0; j < kOverviewColumns; ++j)
            row += kVertical + cell(heads->SlLesTyp[static_cast<std::size_t>(j)], 4);
        row += kVertical;
        out.line(row);
    }
    const std::string separator = rule(kLeftTee, 11, kCross, kOverviewColumns, 4, kRightTee);
    for (const THospSoubRur* r : rowsOf<THospSoubRur>(overview)) {
        out.line(separator);
        std::string row(1, kVertical);
        // CisRad1 in six places plus five blanks fills the same 11 characters as the head column
        // above.
        row += number(r->CisRad1, 6) + std::string(5, ' ');
        for (int j = 0; j < kOverviewColumns; ++j)
            row += kVertical + cell(r->SlHospSoub[static_cast<std::size_t>(j)], 4);
        row += kVertical;
        out.line(row);
    }
    out.line(rule(kBottomLeft, 11, kBottomTee, kOverviewColumns, 4, kBottomRight));
}

// The head of a comma list that fits before the column's width, and whether it had to be cut.
bool takeWrapped(std::string& rest, std::size_t cutFrom, int at, std::string& head)
{
    // Text of at least cutFrom bytes is split by mat1::WrapSplit on commas at width at. Shorter
    // text is taken whole and rest is emptied, so that column prints blank on any later lines.
    if (rest.size() >= cutFrom) {
        std::string tail;
        mat1::WrapSplit(rest, ",", at, head, tail);
        rest = std::move(tail);
        return true;
    }
    head = std::move(rest);
    rest.clear();
    return false;
}

void speciesTable(Lines& out, const TDrKtgRurMN* rows)
{
    out.line("");
    out.line("       Dreviny  a  kategorie  pro jednotlive kolonky  prehledu hosp. souboru");
    auto frame = [](char left, char joint, char right) {
        return std::string(1, left) + dashes(2) + joint + dashes(29) + joint + dashes(134) + right;
    };
    out.line(frame(kTopLeft, kTopTee, kTopRight));
    bool first = true;
    for (const TDrKtgRur* r : rowsOf<TDrKtgRur>(rows)) {
        // Separators go only between rows; the last row is followed by the bottom frame.
        if (!first) out.line(frame(kLeftTee, kCross, kRightTee));
        first = false;
        std::string categories = r->Ktg_ZvlSt;
        std::string species = r->ZkrDrev;
        bool firstLine = true;
        bool more = true;
        // Lines are printed while either column was cut, so the longer text sets the row's height.
        // The row number appears on the first line only.
        while (more) {
            std::string categoriesHead, speciesHead;
            const bool cutCategories = takeWrapped(categories, 30, 29, categoriesHead);
            const bool cutSpecies = takeWrapped(species, 135, 134, speciesHead);
            std::string line(1, kVertical);
            line += firstLine ? number(r->CisRadku, 2) : std::string(2, ' ');
            line += kVertical + cell(categoriesHead, 29) + kVertical
                + mat1::PadRight(paradox::cp1250ToCp852(speciesHead), 134, ' ') + kVertical;
            out.line(line);
            firstLine = false;
            more = cutCategories || cutSpecies;
        }
    }
    out.line(frame(kBottomLeft, kBottomTee, kBottomRight));
}

} // namespace

std::string RurPomText(const TCiselNebix& lists)
{
    Lines out;
    measuresTable(out, lists.CisHsMN());
    overviewTable(out, lists.LesTypRurMN(), lists.HospSoubRurMN());
    speciesTable(out, lists.DrKtgRurMN());
    return out.take();
}

void WriteRurPom(const TCiselNebix& lists, const std::string& folder)
{
    try {
        const std::string text = RurPomText(lists);
        // A path that cannot be resolved falls through to the same error message as a thrown
        // exception.
        const auto path = paths::resolveForCreate(folder + "\\RUR.POM");
        if (path) {
            modelfile::replaceFile(*path, text, "RUR.POM");
            return;
        }
    } catch (const std::exception&) {
        // Reported below; the earlier file is still in place.
    }
    notifier().showMessage(MessageKind::Error, " RUR.POM ponechán původní."_cz);
}

} // namespace lhp::codelists::URur
