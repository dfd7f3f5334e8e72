#pragma once
// The data-set generator: every fixture of the project comes from the table catalogue, written through the
// table engine. A target folder gets ZDROJ (the data folder), RUR (its code lists and RUR.INI) and CISELNIK
// (the program's small code lists).
#include "tables/catalogue.h"
#include "tables/session.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace lhp::tools {

// Row counts of the synthetic unit.
struct LargeUnitCounts {
    int compartments = 300, subCompartments = 1200, stands = 4500, standGroups = 15000, storeys = 25000,
        species = 80000, proposals = 100000, damages = 10000, plots = 3000;
};

struct DatasetOptions {
    bool large = false;  // fill a synthetic unit
    uint64_t seed = 1;   // the same seed gives the same content
    int unit = 1;        // LHC_KOD of the unit
    // The older layout: without the columns the data module's upgrades add, the usage texts 50 wide and the
    // storey's structure still in EKOL_HOD.
    bool olderColumns = false;
    // The older Paradox layout (data-source kind 1): the data and RUR folders hold catalogue::olderLayoutTables()
    // (olderColumns then plays no part); a large unit fills the columns those tables have.
    bool olderLayout = false;
    LargeUnitCounts counts;
};

// Creates the three folders and every catalogue table (AlreadyExists when a table file is there: nothing is
// ever replaced).
void makeDataset(const std::filesystem::path& target, const DatasetOptions& options = {});

// The columns a table of the catalogue has in the older layout (DatasetOptions::olderColumns).
std::vector<tables::ColumnSpec> olderColumns(const tables::catalogue::Table& table);

// The files the program needs beside it: CISELNIK (the code lists, as makeDataset writes them, and the one the
// older layout's module opens besides), ObjULT
// (synthetic volume tables) and PRAZDDATA (ZDROJ and RUR of an empty data set: the templates of a new data
// folder). Writes only what is missing; never replaces a file.
void makeProgramFiles(const std::filesystem::path& folder);

// The demo forest unit, written as rows into the data folder of a makeDataset target: compartments 1, 2 and 7
// with their sub-compartments, stands, stand groups, storeys and species, Czech texts, one hand-entry mark, IDs
// and links consistent with ID.DB.
void writeDemoUnit(const std::filesystem::path& target, const DatasetOptions& options = {});

} // namespace lhp::tools
