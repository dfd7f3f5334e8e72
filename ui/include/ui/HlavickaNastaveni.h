#pragma once
// The header-and-settings dialog's settings without widgets: which switch each check box edits (one table, used
// to fill the boxes and to take them back), the texts of the MZD fill modes and the cadastral modes, and what the
// dialog writes to RUR.INI and kel.ini when it closes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/GridModel.h"

namespace lhp {

struct MainWindowSwitches;

struct PrepinacHlavicky {
    const char* control;
    bool* hodnota;
};
// The check boxes and their switches (the window's and the model's), in the dialog's order; Ch_BezKury is not
// among them (shown, never taken back).
std::vector<PrepinacHlavicky> PrepinaceHlavicky(MainWindowSwitches& okno);

// ComboMZD's items, and the mode an item names (none for a text that is no item).
std::string TextZpusobuMZD(uint8_t zpusob);
std::optional<uint8_t> ZpusobMZD(const std::string& text);
// RUR.INI's word for ComboMZD's text: "normalne", "dlePelvy", "dleDomsky2011" (also for any other text).
std::string IniZpusobuMZD(const std::string& text);

// 0 "DleDat", 1 "KU6mist", 2 "KU9mist"; -1 for a text that names none (compared upper-cased without blanks).
int KatastrIndex(const std::string& text);
std::string KatastrText(int index);

// RUR.INI [ObecneParametry] of the five data-set switches and ZpusobVyplneniPovinnehoMZD; the GIS path into
// RUR.INI and kel.ini [DATABASE] MEVRA when it differs from RUR.INI's (upper-cased, without blanks). Raises when
// a file cannot be written.
void ZapisNastaveniHlavicky(const std::string& rurFolder, const std::string& textMZD, const std::string& mevra);
// MEVRA of RUR.INI, else of kel.ini beside the program, else "C:\".
std::string CtiMevra(const std::string& rurFolder);

// What may be typed into a property of the header, in its field or in its grid: an integer's digits ('I') or a
// number ('F'), and no more characters than the data set's LHC table keeps (a text column's width, the digits of
// an integer that always fits), so that what the dialog shows is what a save keeps. No limit for the others.
TextRules PravidlaHlavicky(std::string_view property);

} // namespace lhp
