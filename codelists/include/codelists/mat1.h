#pragma once
// Forestry utility routines: texts, SQL literals and code pages, numbers, the forestry codes users type, and
// the few environment helpers (INI values, folder write test, Paradox lock files, beeps, status line, program
// version). Texts are CP1250 bytes; "blank" is the space character only; case changes touch A-Z only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lhp::mat1 {

// ---- Text utilities. Each returns a new text and leaves its argument unchanged.

std::string RemoveBlanks(std::string_view text);
std::string RemoveBlanksOrZero(std::string_view text);   // "0" when nothing is left
std::string DigitsOnly(std::string_view text);           // digits 0-9 only; "0" when there are none
std::string NonZeroDigits(std::string_view text);        // digits 1-9 only; empty when there are none
int32_t DigitsToInt(std::string_view text);              // value of DigitsOnly; 0 above 2147483647
double TextToFloat(std::string_view text);               // blanks removed, either decimal separator; 0 on failure
std::string CommaToPoint(std::string_view text);
std::string ReplaceChar(std::string_view text, char from, char to);
std::string StripTrailingChar(std::string_view text, char c);
std::string PadLeft(std::string_view text, int length, char c);
std::string PadRight(std::string_view text, int length, char c);

// head: before the first occurrence of the separator, tail: after it; the whole text and an empty tail when
// it is absent (an empty separator never occurs).
void SplitAtText(std::string_view text, std::string_view separator, std::string& head, std::string& tail);
std::string TextAfterText(std::string_view text, std::string_view separator); // whole text when absent
std::string TextBeforeChar(std::string_view text, char c);      // whole text when absent
std::string TextAfterChar(std::string_view text, char c);       // whole text when absent
std::string TextBeforeLastChar(std::string_view text, char c);  // whole text when absent (folder of a path)
std::string TextAfterLastChar(std::string_view text, char c);   // whole text when absent
// ("RUR.POM", '.', "_1") gives "RUR_1.POM"; the insert is appended when the character is absent.
std::string InsertBeforeLastChar(std::string_view text, char c, std::string_view insert);
// Clears the list and adds the parts separated by "@$&"; the last part is always added, even empty.
void SplitByMarker(std::vector<std::string>& list, std::string_view text);
// The text as a display shows it: the parts SplitByMarker gives, one to a line (joined by "\n").
std::string MarkersToLineBreaks(std::string_view text);
// What a display's text stores: every line break ("\r\n" or "\n") the marker "@$&" again.
std::string LineBreaksToMarkers(std::string_view text);
// Splits at the rightmost separator that ends at or before the 1-based position n; the separator belongs to
// neither part. Without one, head is the first n - 1 characters and tail the rest.
void WrapSplit(std::string_view text, std::string_view separator, int n, std::string& head, std::string& tail);
// The separator-delimited parts without blanks, empty parts and repeats (first kept), joined by the separator.
std::string DistinctParts(char separator, std::string_view text);
bool IsLetterText(std::string_view text);       // trimmed: A-Z, a-z, blanks, hyphens only; empty is true
bool IsDigitText(std::string_view text);        // trimmed: non-empty, 0-9 only
bool IsDigitSlashText(std::string_view text);   // trimmed: non-empty, 0-9 and "/" only
bool TextIsYes(std::string_view text);          // begins with "A" or "T"

// ---- SQL literals and code pages.

// "5.3.2010" gives '05-BŘE-2010' (apostrophes included, CP1250); "null" without two dots or with a month
// outside 1 to 12. A month that is not a number raises EConvertError.
std::string DateToSqlLiteral(std::string_view date);
std::string NumberToSqlLiteral(std::string_view text);  // "," -> "."; "null" for an empty text
std::string EscapeApostrophes(std::string_view text);
std::string RemoveDiacritics(std::string_view text);    // the 38 Czech and Slovak accented letters
// The 38 code-page-852 codes of the accented letters to CP1250. Not a full CP852 codec: E2 and 93 (the codes
// of Ô and ô) become Ö and ö, while 99 and 94 (the real Ö and ö) stay as they are.
std::string Cp852ToCp1250(std::string_view text);
// The codes of the dBASE owner files to CP1250; for a code listed twice the first wins (C5 Á, E0 ŕ, E5 ĺ).
std::string DbfCodeToCp1250(std::string_view text);

// ---- Numbers.

int32_t IntMax(int32_t a, int32_t b);
int32_t IntMin(int32_t a, int32_t b);
// Equal after scaling by 10^min(n, 6) and rounding half to even, compared as 64-bit integers; n <= 0 compares
// the rounded values. NaN or a value out of the 64-bit range raises EInvalidOp.
bool SameToDecimals(int n, double a, double b);
double RoundTo6(double x);                      // half to even at six decimals
// x rounded to a multiple of 10^n with halves away from zero: trunc(x/p + 0.50000001) for x >= 0,
// trunc(x/p - 0.500000001) below, times p.
double RoundToPow10(int8_t n, double x);
// Exponents exactly 2 to 5: products. Otherwise base > 1: exp(e ln base); base 0: 0; otherwise with
// L = e ln(1/base): 0 when L > 80, 1e30 when L < -75, else 1/exp(L). A negative base with any other exponent
// has no logarithm and answers 0 (so (h - 4.5)^1.08471 of a birch below 4.5 m is 0, never NaN).
double PowerN(double base, double exponent);

// ---- Forestry codes.

void NormalizeEtaz(std::string& etaz);          // storey designation, in place: "a" -> " a ", "12" -> "12 ", "1a" -> " 1a"
std::string EtazNormalized(std::string_view etaz);
std::string NormalizeEtazNoZero(std::string_view etaz); // leading "0" -> blank; "" -> " "
bool IsValidEtaz(std::string_view etaz);        // blank or digit, digit, blank or a-z
bool IsValidPSK(std::string_view psk);          // every "/"-part a valid storey designation; "" fails
std::string NormalizePSK(std::string_view psk); // parts split at "/" or "\", normalised, joined with "/"
bool IsValidLT(std::string_view lt);            // blanks removed: digit, A-Z, digit
void NormalizeDrZkr(std::string& code);         // upper case, blanks removed, padded to 3
std::string DrZkrNormalized(std::string_view code);
void NormalizeShortCode(std::string& code);     // natural-region codes: " a", " 3a", "35"; "XXX" stays upper
std::string ShortCodeNormalized(std::string_view code);
void NormalizeShortCode3(std::string& code);    // NormalizeShortCode, padded to 3
std::string ShortCode3Normalized(std::string_view code);

// ---- Environment: files, settings, beeps, messages and the status line. INI files go through the project's INI
// class, beeps and message boxes through the installed notifier, pending messages through the message pump.

// The Paradox lock files ("Pdoxusrs.lck", "Paradox.lck", names in any case) in the data folder (no trailing
// separator), its sibling folder "RUR" and the program's "ciselnik" folder. They belong to other Paradox software
// working on the data, so nothing is deleted: the files found are returned and, when there are any, shown as one
// warning.
std::vector<std::string> DeleteParadoxLocks(std::string_view dataFolder);
// Writes one value into "testZapi.pok" in the folder (the folder must end in a separator: the names are joined
// as they stand) and deletes the file again; any failure answers false.
bool IsFolderWritable(std::string_view folder);
// One value of an INI file, through an INI object made for the call. Writing raises EFCreateError on failure.
void WriteIniString(std::string_view fileName, std::string_view section, std::string_view key, std::string_view value);
std::string ReadIniString(std::string_view fileName, std::string_view section, std::string_view key,
    std::string_view defaultValue);
std::string ComputerName();                     // the host name (at most 256 characters)
void BeepRepeated();                            // 32 beeps
void BeepAndShowMessage(std::string_view text); // 32 beeps, then the text in a message box

// Where a long operation shows its status line (an edit box in the program).
class StatusTarget {
public:
    virtual ~StatusTarget() = default;
    virtual void setStatusText(std::string_view text) = 0;
};
// Puts the text into the target when there is one, then processes the pending messages once.
void ShowStatusText(std::string_view text, StatusTarget* target);

// ---- Program version.

std::string ProgramVersion();                   // the file version of the program ("0.1.0.0")
std::string MajorVersionText();                 // "9.0.1.0" -> "09"
std::string MajorVersionText(std::string_view version);
std::string ReleaseLabel();                     // of ProgramVersion()
std::string ReleaseLabel(std::string_view version); // "pracovni nepojmenovaná" for an unlisted version

} // namespace lhp::mat1
