#pragma once
// P0110.DBF files as the GIS program leaves them, written through shapelib: the rows of mapped areas, with any of
// the usual columns left out.
#include <shapefil.h>

#include <filesystem>
#include <string>
#include <vector>

namespace lhp::test {

struct PlochaP0110 {
    int odd;
    std::string dil, por, skupina;
    double plocha;
    int cislo;
};

// The columns written; a column not listed is left out of the table.
struct SloupceP0110 {
    bool oddeleni = true, dilec = true, porost = true, skupina = true, cislo = true;
    const char* plocha = "PLOCHA";  // or "VYMERA", or nullptr
};

inline void zapisP0110(const std::filesystem::path& file, const std::vector<PlochaP0110>& rows,
                       const SloupceP0110& columns = {})
{
    std::filesystem::create_directories(file.parent_path());
    DBFHandle h = DBFCreate(file.c_str());
    int odd = -1, dil = -1, por = -1, psk = -1, plocha = -1, cislo = -1;
    if (columns.oddeleni) odd = DBFAddField(h, "ODDELENI", FTInteger, 3, 0);
    if (columns.dilec) dil = DBFAddField(h, "DILEC", FTString, 1, 0);
    if (columns.porost) por = DBFAddField(h, "POROST", FTString, 1, 0);
    if (columns.skupina) psk = DBFAddField(h, "SKUPINA", FTString, 3, 0);
    if (columns.plocha) plocha = DBFAddField(h, columns.plocha, FTDouble, 9, 2);
    if (columns.cislo) cislo = DBFAddField(h, "CISLO", FTInteger, 6, 0);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const PlochaP0110& r = rows[static_cast<size_t>(i)];
        if (odd >= 0) DBFWriteIntegerAttribute(h, i, odd, r.odd);
        if (dil >= 0) DBFWriteStringAttribute(h, i, dil, r.dil.c_str());
        if (por >= 0) DBFWriteStringAttribute(h, i, por, r.por.c_str());
        if (psk >= 0) DBFWriteStringAttribute(h, i, psk, r.skupina.c_str());
        if (plocha >= 0) DBFWriteDoubleAttribute(h, i, plocha, r.plocha);
        if (cislo >= 0) DBFWriteIntegerAttribute(h, i, cislo, r.cislo);
    }
    DBFClose(h);
    // The library names its file ".dbf"; the GIS program's is upper case.
    std::filesystem::path made = file;
    made.replace_extension(".dbf");
    if (made != file) std::filesystem::rename(made, file);
}

} // namespace lhp::test
