// A catalogue of EI cores the program designs on, the stored one among them, and the copy of a
// chosen row into the record.
#pragma once

#include <string>
#include <vector>

#include "design/core_type.h"
#include "design/design_record.h"

namespace trafo {

// The size of the stored catalogue; everything else asks the catalogue it works on.
inline constexpr int kCoreCount = 40;

// Rows 1 to size(), addressed by catalogue number, with the catalogue's name and version.
struct CoreCatalogue {
    std::string name;
    std::string version;
    std::vector<CoreType> rows;

    int size() const { return static_cast<int>(rows.size()); }
    bool holds(int number) const { return number >= 1 && number <= size(); }
    const CoreType& row(int number) const { return rows[static_cast<std::size_t>(number - 1)]; }
    CoreType& row(int number) { return rows[static_cast<std::size_t>(number - 1)]; }
};

// The stored 1992 catalogue, named "1992", loaded once.
const CoreCatalogue& storedCoreCatalogue();

// Makes the catalogue the stored one, row 1 first.
void loadCoreCatalogue(CoreCatalogue& catalogue);

// The first row whose ratedPower reaches the power: the smallest suitable core, or 0 if none.
int smallestSuitableCore(const CoreCatalogue& catalogue, double secondaryPower);

// Sets coreNumber and copies every field of row `number` but ratedPower into record.core; with
// a bobbin, the record's window is the bobbin's winding space.
void selectCore(DesignRecord& record, const CoreCatalogue& catalogue, int number);

}  // namespace trafo
