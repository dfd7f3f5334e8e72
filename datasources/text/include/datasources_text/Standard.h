#pragma once
// The exchange-standard files: delimited text rows under a header of column names. The data reader serves one
// row at a time as named values, remembers where each row starts so a caller can jump back to it, and gives the
// values of the known columns without a search; the code-list reader serves the rows of one code list. Both only
// read; a damaged file ends in an empty reader or a message, never in shifted values.
#include "datasources_text/Bajty.h"
#include "framework/Elements.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lhp {
class TStringListElement;
class TStringElement;
} // namespace lhp

namespace lhp::datasources {

// The known columns, by their fixed index (0 to 118; the table has room up to 300).
inline constexpr int kPocetZnamychKolonek = 119;
inline constexpr int kNejvyssiZnamaKolonka = 300;
extern const std::array<std::string_view, kPocetZnamychKolonek> kZnameKolonky;
inline constexpr int kKolonkaODD = 7;

inline constexpr size_t kVelikostBloku = 40000;
inline constexpr size_t kNejdelsiHodnota = 2000;

class TPrenasecZeStandarduData : public TOwnerEntity {
    NBX_CLASS(TPrenasecZeStandarduData, TOwnerEntity, "Standard")
public:
    TPrenasecZeStandarduData();  // an empty reader
    // Opens the file and reads its header; a file that does not open gives an empty reader (no message). An
    // empty first or second line raises ERangeError naming the file.
    explicit TPrenasecZeStandarduData(const std::string& fileName);
    ~TPrenasecZeStandarduData() override;

    // ---- published ----
    bool konecJenDleRadku = false;
    bool cistJenPoODD = false;
    std::string OddelovacPropert;
    std::string OddelovacMeziNasobnymiHodnotami;
    int32_t PocetHodnotHlavicky = 0;
    int32_t PocetDatovychRadku = -1;
    int32_t CisloNactenehoRadku = 0;
    TStringListElement* GetNosicHlavicka() const { return nosic_; }
    std::string CtenyStr;
    int32_t SeekRadku = 0;
    // Inline: asked several times for every row of the index pass and of a load.
    bool GetKonec() const { return konec_ || CisloNactenehoRadku > PocetDatovychRadku; }
    int32_t GetCisloOddeleni() const { return GetKonec() ? 32000 : cisloOddeleni_; }

    void NactiRadek();
    // The current row's value of a known column; empty for a column the file lacks and for 119 to 300.
    // ERangeError outside 0 to 300.
    std::string HodnotaZnameKolonky(int index) const;
    // Moves the reader to a remembered row start (SeekRadku); the next NactiRadek reads that row.
    void NastavPozici(int32_t offset);
    void NactiBlok();
    const std::string& JmenoSouboru() const { return jmeno_; }
    // Rows whose values were mended: a row short of values, values past the last column, a value over the
    // longest a value may be, a row cut off by the end of the file.
    int32_t PocetChybnychRadku = 0;
    // The value of column i (0-based) of the current row.
    const std::string& Hodnota(size_t i) const { return hodnoty_[i]; }
    size_t PocetSloupcu() const { return hodnoty_.size(); }
    // The position of a column by name (case ignored), none when the file lacks it.
    std::optional<size_t> Sloupec(std::string_view name) const;

private:
    int ctiZnak();  // the next byte, -1 at the end of the file
    std::string ctiRadek();
    // Bytes at index_ (the next block read when the current one is used up); false at the end of the file.
    bool zajisti() { return index_ < vBloku_ || zajistiDalsi(); }
    bool zajistiDalsi();
    bool naKonci() { return !zajisti(); }
    // A window of the block: the bytes from p to end; ok false at the end of the file (or, from doKonceRadku,
    // whether bytes other than the line end were passed).
    struct Okno {
        const char* p;
        const char* end;
        bool ok;
    };
    Okno dalsiOkno();  // the next block, once the current one is used up
    // Past the end of the line p stands in, as ctiRadek reads it: a CR with another byte after it takes that byte
    // along.
    Okno doKonceRadku(const char* p, const char* end);
    size_t pozice() const { return blokOd_ + index_; }
    void vyprazdni();

    std::string jmeno_;
    std::unique_ptr<ZdrojBajtu> zdroj_;  // the file, read a block at a time
    std::vector<char> blok_;             // kVelikostBloku bytes at most, from blokOd_
    size_t blokOd_ = 0;
    size_t vBloku_ = 0;
    size_t index_ = 0;
    bool konec_ = true;
    TStringListElement* nosic_ = nullptr;
    std::vector<TStringElement*> polozky_;
    std::vector<std::string> hodnoty_;
    std::vector<bool> nosicPrazdny_;
    std::array<int32_t, kPocetZnamychKolonek> znamaPozice_{};
    int32_t cisloOddeleni_ = 0;  // the current row's compartment, parsed once per row
    std::string oddText_;        // the compartment value last parsed, and its number
    int32_t oddCislo_ = 0;
    size_t plnychHodnot_ = 0;    // values from this index on are empty
    // In the index pass: the bytes of the last row read value by value, from its start to the separator after its
    // compartment, when its values up to there are exactly those bytes; empty otherwise.
    std::string predpona_;
    char predponaSep_ = 0;
    int32_t predponaOdd_ = 0;
};

class TPrenasecZeStandarduCiselnik : public TOwnerEntity {
    NBX_CLASS(TPrenasecZeStandarduCiselnik, TOwnerEntity, "Standard")
public:
    TPrenasecZeStandarduCiselnik();
    // A file that does not open gives an empty reader; a count line that is not a decimal integer raises
    // EConvertError, an empty separator line ERangeError.
    explicit TPrenasecZeStandarduCiselnik(const std::string& fileName);
    ~TPrenasecZeStandarduCiselnik() override;

    std::string JmenoCiselniku;
    std::string OddelovacPropert;
    int32_t PocetHodnotHlavicky = 0;
    int32_t PocetDatovychRadku = -1;
    int32_t CisloNactenehoRadku = 0;
    TStringListElement* GetNosicHlavicka() const { return nosic_; }
    std::string CtenyStr;
    std::string CtenyChar;
    bool GetKonec() const;

    void NactiRadek();
    const std::string& Hodnota(size_t i) const { return hodnoty_[i]; }
    size_t PocetSloupcu() const { return hodnoty_.size(); }

private:
    int ctiZnak();
    std::string ctiRadek(bool& konecSouboru);
    void vyprazdni();

    std::string jmeno_;
    std::string bajty_;
    size_t pozice_ = 0;
    bool konec_ = true;
    TStringListElement* nosic_ = nullptr;
    std::vector<TStringElement*> polozky_;
    std::vector<std::string> hodnoty_;
};

// The folder of the exchange-standard files, asked for through the file chooser at the folder last chosen
// (kel.ini [DATABASE] IS_HUL, C:\ when missing or gone); a confirmed choice is remembered there. "NicSeNevybralo"
// when the user leaves the window, kel.ini then untouched.
std::string VyberAdresarStandardu();

} // namespace lhp::datasources
