#pragma once
// What a load reports about single rows (a repeated species, a row that cannot be read) comes per row; a data set
// with many such rows would stop the planner at one box per row. Inside one load the reports are gathered: a load
// with one report shows it as before, a load with more writes them into the protocol window as one list headed by
// their count.
#include <functional>
#include <string>

namespace lhp::datasources {

// A report about one row: shown at once outside a load, gathered inside one.
void hlasPriNacteni(const std::string& text);

// One load: the outermost scope gathers the reports of the nested ones and hands them on when it ends.
class SouhrnHlaseniNacteni {
public:
    SouhrnHlaseniNacteni();
    ~SouhrnHlaseniNacteni();
    SouhrnHlaseniNacteni(const SouhrnHlaseniNacteni&) = delete;
    SouhrnHlaseniNacteni& operator=(const SouhrnHlaseniNacteni&) = delete;
};

// Where the list of a load goes, one line at a time (the program's protocol window). Without one the list is shown
// as one message.
void setProtokolNacteni(std::function<void(const std::string&)> sink);

} // namespace lhp::datasources
