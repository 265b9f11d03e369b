// The 40 EI cores the program designs on, and the copy of a chosen row into the record.
#pragma once

#include <array>

#include "design/core_type.h"
#include "design/design_record.h"

namespace trafo {

inline constexpr int kCoreCount = 40;

// Rows 1 to 40, addressed by catalogue number.
class CoreCatalogue {
  public:
    const CoreType& row(int number) const { return rows_[static_cast<std::size_t>(number - 1)]; }
    CoreType& row(int number) { return rows_[static_cast<std::size_t>(number - 1)]; }

  private:
    std::array<CoreType, kCoreCount> rows_{};
};

// Fills the catalogue with the stored table, row 1 first.
void loadCoreCatalogue(CoreCatalogue& catalogue);

// The first row whose ratedPower reaches the power: the smallest suitable core, or 0 if none.
int smallestSuitableCore(const CoreCatalogue& catalogue, double secondaryPower);

// Sets coreNumber and copies every field of row `number` but ratedPower into record.core.
void selectCore(DesignRecord& record, const CoreCatalogue& catalogue, int number);

}  // namespace trafo
