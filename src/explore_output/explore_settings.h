// What `trafo explore` runs and shows: the space and the filters of the sweep, the ranking's
// order and the output chosen.
#pragma once

#include <optional>
#include <string>

#include "explore/insulation_class.h"
#include "explore/ranking.h"
#include "explore/sweep_space.h"

namespace trafo {

enum class ExploreFormat { Table, Json, Csv };

struct ExploreOptions {
    SweepSpace space;
    DesignFilters filters;
    SortKey sort = SortKey::Mass;
    AnswerRows rows = AnswerRows::PerCore;
    // The insulation and the ambient that give filters.insulationRise.
    InsulationClass insulation = InsulationClass::A;
    double ambient = 40;  // degrees C
    int top = 10;         // 0: every kept design
    int threads = 0;      // 0: every core of the machine
    ExploreFormat format = ExploreFormat::Table;
    std::optional<std::string> plotPath;
    std::optional<std::string> sheetPath;  // the best design's winding sheet
    int plotWidth = 900;
    int plotHeight = 600;
    bool priced = false;  // a copper or iron price was given
    bool wide = false;    // the table with every column
};

}  // namespace trafo
