// What `trafo explore` runs and shows: the space and the filters of the sweep, the ranking's
// order and the output chosen.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "catalogue/material_choice.h"
#include "explore/insulation_class.h"
#include "explore/ranking.h"
#include "explore/sweep_space.h"

namespace trafo {

enum class ExploreFormat { Table, Json, Csv };

// A catalogue other than the stored one, as the outputs name it.
struct CatalogueNaming {
    std::string name;
    std::string version;
    std::string bobbin;  // "standard", "none" or "WALL,FLANGE"
};

struct ExploreOptions {
    SweepSpace space;
    // Owns the wire table and names the steel when they are not the stored ones.
    MaterialChoice materials;
    // What space.requirement.cores points to when it is not the stored catalogue, and its
    // naming; the stored one is named nowhere, so every output stays as it was without it.
    std::shared_ptr<const CoreCatalogue> catalogue;
    std::optional<CatalogueNaming> catalogueNaming;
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
