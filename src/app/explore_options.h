// The parsers of the texts of `trafo explore`'s options. Each parser throws
// std::invalid_argument with a message that names the option.
#pragma once

#include <string_view>
#include <vector>

#include "cli/number_parser.h"
#include "design/design_pass.h"
#include "explore/ranking.h"
#include "explore/sweep_space.h"
#include "explore_output/explore_settings.h"

namespace trafo {

// The rules of the explorer's numbers: each value of a range, a core number of --cores, a
// number, a number >= 0, and a whole number within lowest..highest.
extern const NumberRule kRangeValueRule;
// The core numbers of the catalogue, 1..its size.
NumberRule coreNumberRule(const CoreCatalogue& cores);
extern const NumberRule kExploreNumberRule;
extern const NumberRule kNonNegativeRule;
NumberRule countRule(int lowest, int highest);

// FROM:TO:STEP with FROM <= TO and STEP > 0, each a decimal of up to 6 places.
DecimalRange parseDecimalRange(std::string_view option, std::string_view text);
// "12-20,33": numbers and ranges of core numbers, each in the catalogue; ascending, once each.
std::vector<int> parseCoreList(std::string_view option, std::string_view text,
                               const CoreCatalogue& cores = storedCoreCatalogue());
SortKey parseSortKey(std::string_view option, std::string_view text);
InterlayerChoice parseInterlayerChoice(std::string_view option, std::string_view text);
double parseExploreNumber(std::string_view option, std::string_view text);
// A number >= 0.
double parseNonNegative(std::string_view option, std::string_view text);
// U,I of a secondary.
SecondaryRequirement parseSecondaryText(std::string_view option, std::string_view text);

}  // namespace trafo
