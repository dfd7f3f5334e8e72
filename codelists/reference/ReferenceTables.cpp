// Reference tables of the forestry code lists: species codes and groups, growth curves, site-class bases,
// regeneration felling, the built-in MZD table, thinning percentages, the character tables of the code-page
// conversions and the release labels. Generated once from the published reference data by a one-off script
// and committed as ordinary source; it is not a build step. The data are verbatim, oddities included
// (MZD row 85 lists "0R5,0R6" without a trailing comma, row 75 lists "HP").
#include "codelists/reference_tables.h"

#include <platform/cz.h>

namespace lhp::codelists {

using namespace lhp::literals;

// ---- Character tables of the code-page conversions (38 entries each; position i corresponds).

constexpr CharTable kAccentedLetters = charTable("ÁÉÍĹÓŔÚÝáéíĺóŕúýČĎĚĽŇÖŘŠŤŮŽčďěľňöřšťůž"_cz);
constexpr CharTable kPlainLetters = charTable("AEILORUYaeiloruyCDELNORSTUZcdelnorstuz");
// The code-page-852 codes of the accented letters, except at the positions of Ö and ö, which hold E2 and 93
// (the codes of Ô and ô).
constexpr CharTable kCp852Codes = {
    0xB5, 0x90, 0xD6, 0x91, 0xE0, 0xE8, 0xE9, 0xED, 0xA0, 0x82,
    0xA1, 0x92, 0xA2, 0xEA, 0xA3, 0xEC, 0xAC, 0xD2, 0xB7, 0x95,
    0xD5, 0xE2, 0xFC, 0xE6, 0x9B, 0xDE, 0xA6, 0x9F, 0xD4, 0xD8,
    0x96, 0xE5, 0x93, 0xFD, 0xE7, 0x9C, 0x85, 0xA7,
};
// The codes of the owner names in the dBASE owner files; C5, E0 and E5 occur twice.
constexpr CharTable kDbfOwnerCodes = {
    0xC5, 0xC9, 0xEF, 0xC5, 0xD3, 0xC0, 0xF9, 0xA5, 0xE1, 0xE9,
    0xED, 0xE5, 0xF3, 0xE0, 0xFA, 0xFF, 0xC7, 0xE0, 0xEB, 0xBC,
    0xD1, 0xD6, 0xD8, 0xA2, 0xE5, 0xAA, 0xC6, 0xE7, 0xE2, 0xEA,
    0xBE, 0xF1, 0xF6, 0x80, 0xBF, 0x9D, 0xFB, 0xE6,
};

// ---- Release labels of the program versions (compared as text, exactly).

constexpr std::array<ReleaseLabelRow, 15> kReleaseLabels = {{
    {"9.0.1.0", "Betaverze duben"},
    {"9.0.3.0", "Úplná betaverze září"_cz},
    {"9.0.4.0", "Ostrá verze listopad"_cz},
    {"9.0.5.0", "Ostrá verze 1.prosince"_cz},
    {"9.0.6.0", "Zaprac. připomínky 9.února"_cz},
    {"9.0.13.0", "2010 - konečná verze"_cz},
    {"11.0.1.0", "Zakm-ETAZ_PS 27.květen"_cz},
    {"11.0.2.0", "Zakm-ETAZ_PS 21.říjen"_cz},
    {"11.0.3.0", "Zakm-PS připom. 15.leden"_cz},
    {"11.0.4.0", "MZD pro DEZ 7.únor"_cz},
    {"11.0.5.0", "Oprava 10.únor"_cz},
    {"11.0.6.0", "Možno i data 2010"_cz},
    {"12.0.1.0", "27.prosinec 2011"},
    {"13.0.1.0", "Květen 2012"_cz},
    {"14.0.1.0", "Květen 2013"_cz},
}};

// ---- Species codes.

// (code, normalised code), both unpadded: 83 rows mapping a code to itself, then 37 mapped rows.
constexpr std::array<SpeciesNormalisationRow, 120> kSpeciesNormalisation = {{
    {"BKS", "BKS"}, {"BL", "BL"}, {"BOC", "BOC"}, {"KOS", "KOS"}, {"BO", "BO"}, {"LMB", "LMB"},
    {"BOX", "BOX"}, {"BOP", "BOP"}, {"VJ", "VJ"}, {"BR", "BR"}, {"BRP", "BRP"}, {"BK", "BK"},
    {"DG", "DG"}, {"DBB", "DBB"}, {"CER", "CER"}, {"DBC", "DBC"}, {"DB", "DB"}, {"DBS", "DBS"},
    {"DBP", "DBP"}, {"DBZ", "DBZ"}, {"DBX", "DBX"}, {"HB", "HB"}, {"HR", "HR"}, {"JB", "JB"},
    {"JAL", "JAL"}, {"JSA", "JSA"}, {"JSU", "JSU"}, {"JS", "JS"}, {"BB", "BB"}, {"JVJ", "JVJ"},
    {"KL", "KL"}, {"JV", "JV"}, {"JVX", "JVX"}, {"JD", "JD"}, {"JDK", "JDK"}, {"JDO", "JDO"},
    {"JDJ", "JDJ"}, {"JDX", "JDX"}, {"JDV", "JDV"}, {"BRK", "BRK"}, {"MK", "MK"}, {"JR", "JR"},
    {"JL", "JL"}, {"JLH", "JLH"}, {"JLV", "JLV"}, {"KS", "KS"}, {"KJ", "KJ"}, {"KR", "KR"},
    {"LP", "LP"}, {"LPS", "LPS"}, {"LPV", "LPV"}, {"MD", "MD"}, {"MDX", "MDX"}, {"OLZ", "OLZ"},
    {"OL", "OL"}, {"OLS", "OLS"}, {"ORC", "ORC"}, {"OR", "OR"}, {"JX", "JX"}, {"LMX", "LMX"},
    {"LTX", "LTX"}, {"TPX", "TPX"}, {"PJ", "PJ"}, {"PL", "PL"}, {"SMC", "SMC"}, {"SME", "SME"},
    {"SMO", "SMO"}, {"SMP", "SMP"}, {"SMS", "SMS"}, {"SM", "SM"}, {"SMX", "SMX"}, {"SOJ", "SOJ"},
    {"SOL", "SOL"}, {"STR", "STR"}, {"TS", "TS"}, {"TP", "TP"}, {"TPC", "TPC"}, {"OS", "OS"},
    {"TPS", "TPS"}, {"AK", "AK"}, {"TR", "TR"}, {"VR", "VR"}, {"JIV", "JIV"}, {"BOB", "BOX"},
    {"BOH", "BOX"}, {"BOK", "BOX"}, {"BON", "BOX"}, {"BOM", "BOX"}, {"PIN", "BOX"}, {"BOS", "BOX"},
    {"BRC", "LTX"}, {"JRD", "LTX"}, {"OSK", "LTX"}, {"CDA", "JX"}, {"CDL", "JX"}, {"CES", "DBX"},
    {"DBJ", "DBX"}, {"DBK", "DBX"}, {"DBM", "DBX"}, {"DBT", "DBX"}, {"JDR", "JDX"}, {"JDS", "JDX"},
    {"MDJ", "MDX"}, {"MDE", "MDX"}, {"MDS", "MDX"}, {"SMI", "SMX"}, {"STO", "STR"}, {"TPK", "TPX"},
    {"VRC", "LMX"}, {"VRD", "LMX"}, {"VRK", "LMX"}, {"VRH", "LMX"}, {"VRL", "LMX"}, {"VRN", "LMX"},
    {"VRP", "LMX"}, {"VRO", "LMX"}, {"VRS", "LMX"}, {"VRE", "LMX"}, {"VRT", "LMX"}, {"VRU", "LMX"},
}};

// (code padded to 3, species group, growth-model class), in table order.
constexpr std::array<SpeciesGroupRow, 84> kSpeciesGroups = {{
    {"SM ", 0, 0}, {"SMP", 0, 0}, {"SMC", 0, 0}, {"SMS", 0, 0},
    {"SMO", 0, 0}, {"SME", 0, 0}, {"SMX", 0, 0}, {"JD ", 3, 0},
    {"JDO", 3, 0}, {"JDJ", 3, 0}, {"JDK", 3, 0}, {"JDV", 3, 0},
    {"JDX", 3, 0}, {"DG ", 12, 0}, {"BO ", 1, 1}, {"BOC", 1, 1},
    {"BKS", 1, 1}, {"VJ ", 1, 1}, {"LMB", 1, 1}, {"BOP", 1, 1},
    {"BOX", 1, 1}, {"KOS", 13, 4}, {"BL ", 1, 1}, {"MD ", 2, 1},
    {"MDX", 2, 1}, {"TS ", 13, 4}, {"JAL", 13, 4}, {"JX ", 0, 0},
    {"DB ", 4, 3}, {"DBS", 4, 3}, {"DBZ", 4, 3}, {"DBC", 4, 3},
    {"DBP", 4, 3}, {"DBB", 4, 3}, {"DBX", 4, 3}, {"CER", 4, 3},
    {"BK ", 5, 2}, {"HB ", 10, 2}, {"JV ", 5, 2}, {"KL ", 5, 2},
    {"BB ", 5, 2}, {"JVJ", 5, 2}, {"JVX", 5, 2}, {"JS ", 6, 2},
    {"JSA", 6, 2}, {"JSU", 6, 2}, {"JL ", 4, 3}, {"JLH", 4, 3},
    {"JLV", 4, 3}, {"AK ", 11, 2}, {"BR ", 7, 2}, {"BRP", 7, 2},
    {"JR ", 7, 2}, {"BRK", 7, 2}, {"MK ", 7, 2}, {"OR ", 4, 3},
    {"ORC", 4, 3}, {"PL ", 4, 3}, {"TR ", 5, 2}, {"STR", 5, 2},
    {"HR ", 5, 2}, {"JB ", 5, 2}, {"LTX", 5, 2}, {"LP ", 5, 2},
    {"LPV", 5, 2}, {"LPS", 5, 2}, {"OL ", 8, 2}, {"OLS", 8, 2},
    {"OLZ", 8, 2}, {"OS ", 9, 2}, {"TP ", 9, 2}, {"TPC", 9, 2},
    {"TPX", 9, 2}, {"TPS", 9, 2}, {"JIV", 9, 2}, {"VR ", 9, 2},
    {"KS ", 5, 2}, {"KJ ", 5, 2}, {"PJ ", 9, 2}, {"LMX", 9, 2},
    {"KR ", 13, 4}, {"SOU", 0, 4}, {"SOL", 4, 4}, {"SOJ", 0, 4},
}};

// Abbreviation of each species group 0 to 14.
constexpr std::array<std::string_view, 15> kGroupAbbreviations = {
    "SM ", "BO ", "MD ", "JD ", "DB ", "BK ", "JS ", "BR ", "OL ", "TP ", "HB ", "AK ", "DG ", "KR ", "XXX",
};

// ---- Growth curves of the site index, groups 0 to 12: range of even site indices and the coefficients of
// A(S), B(S), C(S), each a0..a5 for S^5 .. S^0.

constexpr std::array<GrowthCurve, 13> kGrowthCurves = {{
    // 0 SM
    {14, 38,
     {-2.304044e-08, -3.298132e-05, 0.003637155, -0.1307877, 3.066846, -11.53434},
     {6.613055e-10, -5.04623e-08, 5.442134e-07, 7.075253e-05, -0.004124547, 0.09686884},
     {4.50891e-08, -8.505454e-06, 0.0005286943, -0.01380787, 0.1783321, -0.7748832}},
    // 1 BO
    {12, 34,
     {3.597726e-07, -3.465371e-05, 0.0009011718, 0.004157837, 0.708835, 2.343035},
     {1.709353e-10, 2.189214e-08, -4.206355e-06, 0.0002643379, -0.008044235, 0.1229302},
     {6.542925e-08, -9.074047e-06, 0.0003986828, -0.006726368, 0.07088921, -0.2266258}},
    // 2 MD
    {14, 40,
     {-1.128282e-06, 9.045884e-05, -0.0008155441, -0.08990404, 3.727922, -21.76176},
     {3.835147e-09, -3.269676e-07, 3.905486e-06, 0.0003640033, -0.01376823, 0.17877},
     {-7.17727e-08, 4.11511e-06, 6.257978e-05, -0.007330625, 0.17212, -1.100393}},
    // 3 JD
    {18, 40,
     {1.65329e-06, -0.0001751517, 0.004138547, 0.1272093, -5.167828, 65.64729},
     {-5.453397e-09, 5.283113e-07, -7.946327e-06, -0.0006273699, 0.02302569, -0.183186},
     {3.306081e-08, -2.417973e-06, -0.0001271082, 0.01495002, -0.3886583, 3.410419}},
    // 4 DB
    {12, 34,
     {1.981522e-07, -2.487129e-05, 0.0009822339, -0.01136986, 1.090875, -0.4426131},
     {1.954306e-09, -2.150352e-07, 7.156478e-06, 2.68002e-05, -0.006085214, 0.1165194},
     {9.64654e-08, -1.128614e-05, 0.00043738, -0.006500127, 0.06349622, -0.1840514}},
    // 5 BK
    {16, 38,
     {-1.928343e-06, 0.0001657751, -0.003880168, -0.01169429, 2.648134, -16.19054},
     {8.048343e-09, -8.539291e-07, 2.844903e-05, -7.853354e-05, -0.01367818, 0.2303669},
     {-4.031396e-08, 9.4399e-07, 7.461541e-05, -0.001929691, 0.03163752, -0.2354654}},
    // 6 JS
    {18, 34,
     {1.529042e-07, -2.072385e-05, 0.001972328, -0.1113898, 3.849772, -23.63632},
     {-9.292794e-11, 1.148909e-08, -5.470603e-06, 0.0005014346, -0.01568612, 0.1914133},
     {-7.10563e-09, 6.020485e-07, -0.0001184371, 0.008499026, -0.1784131, 1.385298}},
    // 7 BR
    {12, 30,
     {-1.713646e-07, -1.398458e-05, 0.002274657, -0.08481061, 2.277359, -6.636608},
     {4.734185e-09, -2.223046e-08, -2.537221e-05, 0.001208234, -0.02237025, 0.2030692},
     {-2.233866e-08, -1.432984e-05, 0.001323294, -0.04000124, 0.5353965, -2.529534}},
    // 8 OL
    {16, 30,
     {4.425651e-06, -0.0005205919, 0.02282283, -0.4588501, 5.211632, -13.14337},
     {-3.55683e-08, 4.265322e-06, -0.0001915342, 0.003999899, -0.03977616, 0.1984716},
     {7.839453e-07, -9.684457e-05, 0.004293596, -0.08111473, 0.6212718, -0.9455016}},
    // 9 TP
    {16, 30,
     {1.700879e-07, 1.544198e-05, -0.002461942, 0.09293992, -0.3532861, 7.373779},
     {-5.324919e-09, 7.530764e-08, 2.424123e-05, -0.00111876, 0.01611847, -0.02408234},
     {2.493816e-07, -2.162628e-05, 0.0003529915, 0.01320233, -0.3892919, 2.844032}},
    // 10 HB
    {10, 22,
     {-3.835152e-06, 0.0004787659, -0.01920268, 0.3378964, -1.630517, 7.4384},
     {-1.060861e-07, 7.642516e-06, -0.0002432427, 0.00445843, -0.04713587, 0.2603153},
     {6.509116e-07, -3.873089e-05, 0.001079253, -0.01871586, 0.2257518, -0.8974645}},
    // 11 AK
    {10, 24,
     {4.511268e-07, 8.903867e-06, -0.001975259, 0.05940642, 0.3438057, 2.466352},
     {-1.357591e-07, 6.039274e-06, -8.044033e-06, -0.002858265, 0.0400159, -0.07390255},
     {1.778483e-06, -9.704786e-05, 0.001141687, 0.01882119, -0.4074228, 2.023912}},
    // 12 DG
    {26, 40,
     {1.867225e-06, -2.719922e-05, -0.005458192, 0.08409866, 6.19782, -100.5137},
     {-1.073444e-08, 8.448094e-07, -1.015984e-05, -0.0005982188, 0.01458878, -0.02500446},
     {5.509293e-08, -9.113789e-07, -0.0001551623, 0.002336417, 0.1824447, -3.516636}},
}};

// Site-class bases of the groups 0 to 12.
constexpr std::array<int, 13> kSiteClassBases = {36, 32, 34, 38, 32, 36, 34, 30, 30, 32, 24, 26, 40};

// ---- Regeneration-felling percentages: row r (age bracket 0 to 7), column m - 1 (period in decades 1 to 6).

constexpr std::array<std::array<int, 6>, 8> kRegenFelling = {{
    {0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 2, 8},
    {0, 0, 4, 12, 18, 18},
    {12, 25, 30, 29, 25, 22},
    {86, 67, 50, 40, 33, 29},
    {100, 100, 88, 67, 50, 40},
    {100, 100, 100, 100, 88, 67},
    {100, 100, 100, 100, 100, 100},
}};

// ---- Built-in MZD table, rows 1 to 89: (oHS, LT, hDR, p, DR).

constexpr std::array<MzdBuiltInRow, 89> kMzdBuiltIn = {{
    {13, "0M,0K,0C,0Q,0P,0O,", "", 5, ",BK,DB,DBZ,JR,JD,DBC,BR,"}, // 1
    {13, "1M,", "", 5, ",DB,DBZ,BR,HB,LP,LPV,JD,DBC,"}, // 2
    {13, "0N,", "", 10, ",BK,BR,DB,DBZ,JD,"}, // 3
    {19, "1L,2L,", "", 15, ",LP,LPV,JV,KL,JL,JLV,JLH,HB,BB,BRK,DB,DBZ,TP,ORC,"}, // 4
    {19, "1U,", "", 15, ",JL,JLV,JLH,LP,LPV,OL,VR,OS,DB,DBZ,TP,"}, // 5
    {19, "3U,", "", 15, ",BK,JV,KL,JL,JLV,JLH,LP,LPV,JD,OL,DB,DBZ,JS,"}, // 6
    {21, "1N,2N,1C,2C,3N4,4N4,2M9,2K9,3M9,4M9,", "", 30, ",BK,DB,DBZ,LP,LPV,HB,JD,BR,"}, // 7
    {21, "1N,2N,1C,2C,3N4,4N4,2M9,2K9,3M9,4M9,", "DB", 30, ",BK,LP,LPV,HB,BR,JD,DB,DBZ,"}, // 8
    {21, "1A,2A,2S9,2B9,2D9,", "", 30, ",BK,DB,DBZ,LP,LPV,JV,KL,HB,JS,JD,BRK,BB,TS,"}, // 9
    {21, "1A,2A,2S9,2B9,2D9,", "DB", 30, ",BK,LP,LPV,JV,KL,HB,JS,JL,JLV,JLH,JD,BRK,BB,TS,DB,DBZ,"}, // 10
    {23, "1K,2K,1I,2I,2M,3M,4M,1S0,1S1,1S6,2S6,1S7,2S7,2S0,3K0,3K5,3I5,", "", 25, ",BK,DB,DBZ,LP,LPV,HB,JD,BR,DG,"}, // 11
    {23, "1K,2K,1I,2I,2M,3M,4M,1S0,1S1,1S6,2S6,1S7,2S7,2S0,3K0,3K5,3I5,", "DB", 25, ",BK,LP,LPV,HB,JD,DB,DBZ,"}, // 12
    {25, "1H,2H,1B,2B,1D,2D,1W,2W,1V,2V,1O,2O,1S,2S,", "", 20, ",BK,LP,LPV,HB,JV,KL,JS,JL,JLV,JLH,JD,JDO,TR,BRK,BB,DB,DBZ,"}, // 13
    {27, "1P,2P,1Q,2Q,3Q,4Q,3P,5Q,", "", 20, ",BK,DB,DBZ,BR,JD,OS,"}, // 14
    {27, "1P,2P,1Q,2Q,3Q,4Q,3P,5Q,", "DB", 20, ",BK,DB,DBZ,BR,JD,OS,"}, // 15
    {29, "1T9,", "", 65, ",DB,DBZ,BR,OL,"}, // 16
    {29, "1T,", "", 75, ",DB,DBZ,BR,OL,"}, // 17
    {29, "1G,", "", 90, ",OL,VR,"}, // 18
    {29, "3L,5L,", "", 70, ",JV,KL,OL,"}, // 19
    {31, "3C,4C,5C,", "", 30, ",BK,DB,DBZ,LP,LPV,JD,HB,JV,KL,BRK,TR,"}, // 20
    {31, "3C,4C,5C,", "BO", 30, ",BK,DB,DBZ,LP,LPV,JD,HB,"}, // 21
    {31, "3A3,3A9,4A9,5A9,3W9,3W4,4W4,4W9,", "", 30, ",BK,DB,DBZ,LP,LPV,JV,KL,JS,JL,JLV,JLH,JD,HB,BRK,TR,"}, // 22
    {31, "3A6,", "", 80, ",BK,DB,DBZ,LP,LPV,JV,KL,JS,JL,JLV,JLH,JD,HB,BRK,TR,"}, // 23
    {35, "3W,4W,5W,", "", 70, ",BK,DB,DBZ,JV,KL,JS,LP,LPV,JD,JL,JLV,JLH,HB,BRK,TR,"}, // 24
    {39, "0T,0G,", "", 5, ",DB,DBZ,JD,BR,OS,"}, // 25
    {39, "2T,3T,5T,", "", 10, ",DB,DBZ,JD,BR,OS,"}, // 26
    {39, "3R,5R,", "", 5, ",BR,"}, // 27
    {41, "3N,4N,3K9,4K9,", "", 30, ",BK,JD,LP,LPV,DB,DBZ,DG,"}, // 28
    {41, "3N,4N,3K9,4K9,", "BO", 30, ",BK,DB,DBZ,LP,LPV,JD,"}, // 29
    {41, "3N,4N,3K9,4K9,", "BK", 30, ",BK,DB,DBZ,JD,LP,LPV,"}, // 30
    {41, "3F,4F,3A,4A,3S9,4S9,3B6,3B9,4B9,3D6,3D9,4D9,", "", 30, ",BK,JD,JV,KL,JS,JL,JLV,JLH,LP,LPV,HB,DG,"}, // 31
    {41, "3F,4F,3A,4A,3S9,4S9,3B6,3B9,4B9,3D6,3D9,4D9,", "BK", 30, ",BK,JD,JV,KL,JS,JL,JLV,JLH,LP,LPV,HB,"}, // 32
    {43, "3K,4K,3I,4I,5M1,5M2,5M3,5M5,5K5,5K6,5I4,", "", 25, ",BK,DB,DBZ,LP,LPV,HB,JD,DG,"}, // 33
    {43, "3K,4K,3I,4I,5M1,5M2,5M3,5M5,5K5,5K6,5I4,", "BO", 25, ",BK,DB,DBZ,LP,LPV,HB,JD,"}, // 34
    {43, "3K,4K,3I,4I,5M1,5M2,5M3,5M5,5K5,5K6,5I4,", "BK", 25, ",BK,DB,DBZ,LP,LPV,HB,JD,"}, // 35
    {45, "3S,4S,3B,4B,3D,4D,3H,4H,", "", 25, ",BK,JD,LP,LPV,JV,KL,JS,JL,JLV,JLH,DB,DBZ,JDO,HB,TR,"}, // 36
    {45, "3S,4S,3B,4B,3D,4D,3H,4H,", "BK", 25, ",BK,DB,DBZ,JD,LP,LPV,JV,KL,JS,JL,JLV,JLH,HB,TR,JDO,"}, // 37
    {45, "3S,4S,3B,4B,3D,4D,3H,4H,", "DB", 25, ",BK,LP,LPV,JD,JV,KL,JS,JL,JLV,JLH,HB,TR,JDO,DB,DBZ,"}, // 38
    {47, "3V,4V,3O,", "", 25, ",BK,JD,DB,DBZ,LP,LPV,JV,KL,JS,JL,JLV,JLH,JDO,HB,"}, // 39
    {47, "3V,4V,3O,", "DB", 25, ",BK,LP,LPV,HB,JV,KL,JS,JL,JLV,JLH,JD,DB,DBZ,"}, // 40
    {47, "3V,4V,3O,", "BK", 25, ",BK,DB,DBZ,JD,LP,LPV,JV,KL,JS,JL,JLV,JLH,HB,"}, // 41
    {47, "4O,4P,", "", 25, ",BK,JD,DB,DBZ,LP,LPV,OS,JDO,"}, // 42
    {47, "4O,4P,", "BO", 25, ",BK,DB,DBZ,JD,LP,LPV,BR,OS,"}, // 43
    {47, "4O,4P,", "DB", 25, ",BK,JD,LP,LPV,"}, // 44
    {51, "5N,6N,5M9,5K9,6K9,", "", 30, ",BK,JD,JV,KL,LP,LPV,DG,"}, // 45
    {51, "5N,6N,5M9,5K9,6K9,", "BK", 30, ",BK,JD,JV,KL,LP,LPV,DG,"}, // 46
    {51, "5S9,6S9,5B9,6B9,6B6,5D9,5F,6F,5A,6A,", "", 30, ",BK,JD,JV,KL,JS,JL,JLV,JLH,LP,LPV,DG,"}, // 47
    {51, "5S9,6S9,5B9,6B9,6B6,5D9,5F,6F,5A,6A,", "BK", 30, ",BK,JD,JV,KL,JS,JL,JLV,JLH,LP,LPV,"}, // 48
    {51, "5U,", "", 30, ",BK,JL,JLV,JLH,LP,LPV,JD,JV,KL,JS,"}, // 49
    {53, "5K,6K,5I,6I,6M,", "", 25, ",BK,JD,LP,LPV,DG,"}, // 50
    {55, "5S,6S,5B,6B,5D,6D,5H,6H,", "", 25, ",BK,JD,JV,KL,JL,JLV,JLH,LP,LPV,JS,JDO,TR,"}, // 51
    {55, "5S,6S,5B,6B,5D,6D,5H,6H,", "BK", 25, ",BK,JD,JV,KL,JL,JLV,JLH,LP,LPV,JS,JDO,"}, // 52
    {57, "5V,6V,", "", 25, ",BK,JD,JV,KL,JL,JLV,JLH,LP,LPV,JS,JDO,"}, // 53
    {57, "5O,6O,5P,6P,6Q,", "", 25, ",BK,JD,JDO,BR,OS,"}, // 54
    {59, "2G,3G,4G,3V9,3V8,4V9,4V8,", "", 20, ",BK,JD,DB,DBZ,JV,KL,LP,LPV,OL,OS,"}, // 55
    {59, "2G,3G,4G,3V9,3V8,4V9,4V8,", "DB", 20, ",BK,JD,JV,KL,LP,LPV,DB,DBZ,"}, // 56
    {59, "5G,6G,", "", 15, ",BK,JD,JV,KL,OL,OS,"}, // 57
    {59, "5V9,6V9,5V7,6V7,6V8,", "", 20, ",BK,JD,JV,KL,OL,OS,"}, // 58
    {59, "0G9,0G8,", "", 5, ",JD,DB,DBZ,BR,OL,OS,"}, // 59
    {59, "4R,", "", 5, ",BR,JD,"}, // 60
    {71, "7M9,7K9,7S9,7N,7F,7A,", "", 15, ",BK,JD,JV,KL,JR,"}, // 61
    {73, "7M,7K,", "", 15, ",BK,JD,JR,"}, // 62
    {75, "7S,7B,", "", 15, ",BK,JD,JR,JV,KL,"}, // 63
    {77, "7V,7O,7P,7Q,", "", 10, ",BK,JD,JR,JV,KL,BR,"}, // 64
    {77, "8V,8O,8P,", "", 5, ",JD,JR,"}, // 65
    {79, "6T,7T,7G,7V9,8V9,", "", 5, ",JD,JR,"}, // 66
    {79, "8Q,8T,8G,7R,6R,", "", 5, ",BR,JD,JR,"}, // 67
    {1, "0X,", "", 10, ",BK,DB,DBZ,HB,LP,LPV,DBP,BRK,MK,BB,"}, // 68
    {1, "0Z,", "", 5, ",BK,BR,DB,DBZ,JD,"}, // 69
    {1, "0Y,", "", 5, ",BK,BR,DB,DBZ,JD,"}, // 70
    {1, "1X,", "", 90, ",DB,DBZ,DBP,HB,LP,LPV,BB,BRK,MK,BR,JV,KL,JS,JL,JLV,JLH,"}, // 71
    {1, "2X,", "", 90, ",BK,DB,DBZ,HB,LP,LPV,JV,KL,JS,JL,JLV,JLH,BRK,MK,BB,TS,"}, // 72
    {1, "3X,4X,", "", 80, ",BK,DB,DBZ,LP,LPV,HB,JV,KL,JS,JL,JLV,JLH,JD,BRK,MK,BB,TS,"}, // 73
    {1, "1Z,", "", 70, ",DB,DBZ,HB,LP,LPV,BR,BRK,MK,"}, // 74
    {1, "2Z,2Y,", "", 60, ",BK,DB,DBZ,LP,LPV,BR,HP,"}, // 75
    {1, "3Z,4Z,3Y,4Y,", "", 30, ",BK,DB,DBZ,JD,BR,"}, // 76
    {1, "5Z,6Z,5Y,6Y,", "", 30, ",BK,JD,BR,JR,JV,KL,"}, // 77
    {1, "7Y,7Z,", "", 10, ",BK,JD,BR,JR,"}, // 78
    {1, "8Y,", "", 5, ",BR,JR,"}, // 79
    {1, "1J,", "", 95, ",DB,DBZ,JV,KL,HB,LP,LPV,JL,JLV,JLH,BRK,MK,BB,TS,TR,JS,"}, // 80
    {1, "3J,", "", 90, ",BK,JV,KL,LP,LPV,DB,DBZ,HB,JS,JL,JLV,JLH,BRK,MK,TS,JD,"}, // 81
    {1, "5J,", "", 60, ",BK,JV,KL,JD,JL,JLV,JLH,LP,LPV,JS,"}, // 82
    {1, "6L,", "", 70, ",BK,OLS,JV,KL,JS,OL,JD,"}, // 83
    {1, "0R,", "", 5, ",BRP,BL,"}, // 84
    {1, "0R5,0R6", "", 1, ",BRP,KOS,"}, // 85
    {1, "8R,", "", 1, ",BRP,KOS,JR,"}, // 86
    {1, "9R,", "", 0, ",BRP,JR,"}, // 87
    {2, "8Z,8N,8F,8A,8M,8K,8S,", "", 0, ",BK,JR,BR,JV,KL,"}, // 88
    {3, "9K,9Z,9Y,", "", 0, ",JR,"}, // 89
}};

// ---- Thinning percentages by kind 1 to 5, stocking 7 to 10 and age column 1 to 9 (ages 20, 30 ... 100).

constexpr ThinningPercentValues kThinningPercents = {{
    {{
        {0, 1, 2, 2, 2, 2, 2, 2, 2}, // kind 1, stocking 7
        {0, 2, 3, 3, 2, 2, 2, 2, 2}, // kind 1, stocking 8
        {0, 7, 4, 3, 3, 3, 3, 2, 2}, // kind 1, stocking 9
        {0, 14, 12, 11, 9, 8, 7, 6, 6}, // kind 1, stocking 10
    }},
    {{
        {10, 4, 4, 4, 3, 2, 2, 2, 2}, // kind 2, stocking 7
        {29, 4, 4, 4, 4, 3, 3, 3, 2}, // kind 2, stocking 8
        {38, 16, 7, 5, 4, 4, 3, 3, 3}, // kind 2, stocking 9
        {47, 24, 17, 12, 10, 8, 7, 6, 6}, // kind 2, stocking 10
    }},
    {{
        {4, 4, 5, 5, 4, 3, 3, 3, 2}, // kind 3, stocking 7
        {6, 4, 6, 6, 5, 4, 3, 3, 3}, // kind 3, stocking 8
        {14, 7, 7, 6, 6, 5, 4, 3, 3}, // kind 3, stocking 9
        {19, 15, 14, 12, 11, 10, 9, 8, 8}, // kind 3, stocking 10
    }},
    {{
        {0, 2, 1, 2, 2, 2, 1, 1, 1}, // kind 4, stocking 7
        {0, 10, 4, 2, 2, 2, 2, 1, 1}, // kind 4, stocking 8
        {0, 16, 13, 10, 6, 4, 2, 1, 1}, // kind 4, stocking 9
        {0, 21, 21, 18, 16, 13, 11, 10, 9}, // kind 4, stocking 10
    }},
    {{
        {0, 3, 3, 3, 3, 2, 2, 2, 2}, // kind 5, stocking 7
        {0, 8, 3, 4, 3, 3, 2, 2, 2}, // kind 5, stocking 8
        {0, 17, 9, 3, 3, 3, 2, 2, 2}, // kind 5, stocking 9
        {0, 26, 17, 12, 10, 8, 7, 6, 6}, // kind 5, stocking 10
    }},
}};

// ---- The thinning species table: the first 82 rows of the species groups, built at compile time.

constexpr std::array<ThinningSpeciesRow, 82> kThinningSpecies = makeThinningSpecies(kSpeciesGroups);

} // namespace lhp::codelists
