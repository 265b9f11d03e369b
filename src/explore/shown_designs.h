// What the answer shows when it shows the best rows only: those rows, and what the rest of the
// answer reads of every design (the counts, the Pareto front, the coolest design a limit
// refused, each core's nearest miss), kept as the sweep goes instead of every accepted design.
// The ranking made from it is the one rankDesigns makes from every design, cut to the rows
// shown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "explore/explored_design.h"
#include "explore/kept_designs.h"
#include "explore/ranking.h"

namespace trafo {

struct ShownDesignsPlan {
    DesignFilters filters;
    SortKey key = SortKey::Efficiency;
    bool paretoByCost = false;
    AnswerRows rows = AnswerRows::PerCore;
    std::size_t shownRows = 1;  // at least 1
    std::vector<int> cores;     // the space's cores, ascending: the nearest misses are theirs
};

class ShownDesigns {
  public:
    explicit ShownDesigns(const ShownDesignsPlan& plan);

    // The accepted designs of one unit of the sweep (one core and flux density), in the
    // sweep's order. Every design of a transformer is in one unit.
    void takeUnit(const ExploredDesign* designs, std::size_t count);
    // Another worker's part; the result does not depend on how the designs were shared out.
    void merge(ShownDesigns&& other);

    std::int64_t accepted() const { return accepted_; }

    // Whether a design summed up without its high-mains figures needs them: one within the
    // limits at rated mains does (the limits at high mains and the rows read them), one beyond
    // them only while it may still be its core's nearest miss, none once a design passed.
    bool needsHighMains(const ExploredDesign& rated) const;

    // The ranking of the shown rows; their designs move into `kept`, where the ranking
    // points.
    Ranking rank(KeptDesigns& kept);

  private:
    struct Row {
        ExploredDesign design;  // the best of its transformer (of its core, per core)
        double currentDensityFrom = 0;
        double currentDensityTo = 0;
        int candidates = 0;
    };
    // What the front reads of a design.
    struct FrontPoint {
        double first = 0;  // mass or cost
        double efficiency = 0;
        std::int64_t ordinal = 0;
    };
    struct Miss {
        double distance = 0;
        ExploredDesign design;
    };

    void takeRow(const Row& row);
    void takeMiss(const ExploredDesign& design);
    void keepFront(const FrontPoint& point);
    void pruneRows();
    std::size_t unitRowOf(const ExploredDesign& design);
    bool rowBefore(const Row& a, const Row& b) const;

    ShownDesignsPlan plan_;  // a copy: a part may outlive the sweep's plan
    std::int64_t accepted_ = 0;
    std::int64_t passed_ = 0;
    std::int64_t filteredOut_ = 0;
    std::size_t transformers_ = 0;  // rows of every design: the transformers that passed
    std::optional<ExploredDesign> coolestFilteredOut_;
    std::vector<Row> rows_;                     // every design: the best rows so far, unordered
    std::vector<std::optional<Row>> coreRows_;  // per core: by core number
    // The front: in the order of the lighter (or cheaper), then the more efficient, then the
    // sweep's, each more efficient than those before it.
    std::vector<FrontPoint> front_;
    std::size_t frontHint_ = 0;                // where the last point was placed
    std::vector<std::optional<Miss>> misses_;  // by core number
    std::vector<Row> unitRows_;                // room for one unit's transformers
    std::vector<std::int32_t> unitSlots_;      // unitRows_ by transformer, open addressing
};

}  // namespace trafo
