// The options of `trafo explore` as values, and the parsers of their texts. Each parser throws
// std::invalid_argument with a message that names the option.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "explore/ranking.h"
#include "explore/sweep_space.h"

namespace trafo {

enum class ExploreFormat { Table, Json, Csv };

struct ExploreOptions {
    SweepSpace space;
    DesignFilters filters;
    SortKey sort = SortKey::Efficiency;
    int top = 10;     // 0: every kept design
    int threads = 0;  // 0: every core of the machine
    ExploreFormat format = ExploreFormat::Table;
    std::optional<std::string> plotPath;
    std::optional<std::string> sheetPath;  // the best design's winding sheet
    int plotWidth = 900;
    int plotHeight = 600;
    bool priced = false;  // a copper or iron price was given
};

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
