/*
 * Boils the sweep's designs down to a short answer as they arrive, one unit at a time. takeUnit
 * splits them by the filters: the refused feed the coolest design and the per-core misses, the
 * passed feed the front and are grouped by transformer before they compete for the rows kept.
 * Parts filled separately under the same plan are folded together by merge. rank comes last, since
 * it moves collected rows out, then sorts, cuts and copies what is shown into the caller's store.
 */
#include "explore/shown_designs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "explore/nearest_misses.h"

namespace trafo {

namespace {

// Current density is not compared: designs at different densities that end in the same wires count
// as one transformer, and takeUnit widens that row's range instead of adding another.
bool sameTransformer(const ExploredDesign& a, const ExploredDesign& b) {
    return a.core == b.core && a.fluxDensity == b.fluxDensity && a.interlayers == b.interlayers &&
           a.wiresKey == b.wiresKey;
}

template <typename T>
std::optional<T>& slotOf(std::vector<std::optional<T>>& slots, int core) {
    // Core 7 on an empty vector makes slots 0 to 7, and a negative core falls into slot 0. Growing
    // moves the slots, so a reference returned here must not be held across another call.
    const auto place = static_cast<std::size_t>(std::max(core, 0));
    if (place >= slots.size()) slots.resize(place + 1);
    return slots[place];
}

std::size_t slotHash(const ExploredDesign& design) {
    // Core and flux density are left out because they are the same throughout a unit. The shift
    // brings high bits down, since unitRowOf keeps only the lowest ones.
    const std::uint64_t key = design.wiresKey ^ (design.interlayers ? 0x9e3779b97f4a7c15u : 0);
    return static_cast<std::size_t>(key ^ (key >> 29));
}

bool cooler(const ExploredDesign& a, const ExploredDesign& b) {
    if (a.temperatureRise != b.temperatureRise) return a.temperatureRise < b.temperatureRise;
    return a.ordinal < b.ordinal;
}

}  // namespace

ShownDesigns::ShownDesigns(const ShownDesignsPlan& plan) : plan_(plan) {}

bool ShownDesigns::rowBefore(const Row& a, const Row& b) const {
    return ranksBefore(a.design, b.design, plan_.key);
}

void ShownDesigns::takeUnit(const ExploredDesign* designs, std::size_t count) {
    accepted_ += static_cast<std::int64_t>(count);
    unitRows_.clear();
    // A power of two, so that the size less one serves as a mask, and at least twice the designs,
    // so that a probe meets a free slot and ends: 20 designs get 64 slots.
    std::size_t slots = 16;
    while (slots < 2 * count) slots *= 2;
    unitSlots_.assign(slots, -1);
    for (std::size_t i = 0; i < count; ++i) {
        const ExploredDesign& design = designs[i];
        if (!passesFilters(design, plan_.filters)) {
            ++filteredOut_;
            if (!coolestFilteredOut_ || cooler(design, *coolestFilteredOut_)) {
                coolestFilteredOut_ = design;
            }
            takeMiss(design);
            continue;
        }
        ++passed_;
        keepFront({plan_.paretoByCost ? design.cost : design.totalKilograms,
                   design.efficiencyPercent, design.ordinal});
        // For a new transformer unitRowOf has already noted the index its row will have, so the
        // row must be pushed before the next lookup.
        const std::size_t place = unitRowOf(design);
        if (place == unitRows_.size()) {
            unitRows_.push_back({design, design.currentDensity, design.currentDensity, 1});
            continue;
        }
        Row* row = &unitRows_[place];
        // Designs at 2.0, 2.1 and 2.2 with the same wires leave one row from 2.0 to 2.2 with three
        // candidates, holding whichever of them ranks first.
        row->currentDensityFrom = std::min(row->currentDensityFrom, design.currentDensity);
        row->currentDensityTo = std::max(row->currentDensityTo, design.currentDensity);
        ++row->candidates;
        if (ranksBefore(design, row->design, plan_.key)) row->design = design;
    }
    // Rows are passed on only once the unit is done, when their best design, range and count are
    // final; takeRow may drop a row for good.
    for (const Row& row : unitRows_) takeRow(row);
}

bool ShownDesigns::needsHighMains(const ExploredDesign& rated) const {
    if (passesFilters(rated, plan_.filters)) return true;
    if (passed_ > 0) return false;
    const auto place = static_cast<std::size_t>(std::max(rated.core, 0));
    // Without a miss on record this design may become the nearest. At an equal distance the answer
    // is still yes, as takeMiss prefers the lower ordinal.
    if (place >= misses_.size() || !misses_[place]) return true;
    // The figures at high mains only add excesses: the distance is at least this one.
    return !(missDistance(rated, plan_.filters) > misses_[place]->distance);
}

// The place in unitRows_ of the design's transformer; unitRows_.size() for a new one, whose
// slot is then taken.
std::size_t ShownDesigns::unitRowOf(const ExploredDesign& design) {
    const std::size_t mask = unitSlots_.size() - 1;
    for (std::size_t slot = slotHash(design) & mask;; slot = (slot + 1) & mask) {
        const std::int32_t held = unitSlots_[slot];
        if (held < 0) {
            unitSlots_[slot] = static_cast<std::int32_t>(unitRows_.size());
            return unitRows_.size();
        }
        const auto place = static_cast<std::size_t>(held);
        if (sameTransformer(unitRows_[place].design, design)) return place;
    }
}

void ShownDesigns::takeRow(const Row& row) {
    if (plan_.rows == AnswerRows::PerCore) {
        std::optional<Row>& best = slotOf(coreRows_, row.design.core);
        if (!best || rowBefore(row, *best)) best = row;
        return;
    }
    ++transformers_;
    rows_.push_back(row);
    // Pruning only at twice the limit spreads its cost: with 50 shown rows the list grows to 100,
    // then drops to the best 50.
    if (rows_.size() >= 2 * plan_.shownRows) pruneRows();
}

void ShownDesigns::pruneRows() {
    if (rows_.size() <= plan_.shownRows) return;
    const auto cut = rows_.begin() + static_cast<std::ptrdiff_t>(plan_.shownRows);
    std::nth_element(rows_.begin(), cut, rows_.end(),
                     [this](const Row& a, const Row& b) { return rowBefore(a, b); });
    rows_.erase(cut, rows_.end());
}

void ShownDesigns::takeMiss(const ExploredDesign& design) {
    const auto& cores = plan_.cores;
    if (!std::binary_search(cores.begin(), cores.end(), design.core)) return;
    const double distance = missDistance(design, plan_.filters);
    std::optional<Miss>& nearest = slotOf(misses_, design.core);
    // A first miss is stored only at a finite distance. A later one must be nearer, or as near and
    // earlier in the sweep, so the order of arrival does not matter.
    if (nearest ? distance < nearest->distance ||
                      (distance == nearest->distance && design.ordinal < nearest->design.ordinal)
                : distance < std::numeric_limits<double>::infinity()) {
        nearest = Miss{distance, design};
    }
}

// A design is on the front when no design before it in the front's order is as efficient or
// more; those before it on the front are the more efficient the later, so the one just before
// it tells. A design taken onto the front takes off those after it that are no more
// efficient. A design left out is beaten by one kept, so the front of everything taken is the
// front of what is kept.
void ShownDesigns::keepFront(const FrontPoint& point) {
    const auto before = [](const FrontPoint& a, const FrontPoint& b) {
        if (a.first != b.first) return a.first < b.first;
        if (a.efficiency != b.efficiency) return a.efficiency > b.efficiency;
        return a.ordinal < b.ordinal;
    };
    // The point's place is searched for from the last one's, widening the steps: the sweep's
    // designs come in runs of neighbouring masses, and the front holds hundreds of points.
    const std::size_t size = front_.size();
    const std::size_t hint = std::min(frontHint_, size);
    std::size_t low = 0;
    std::size_t high = size;
    // Points before `low` sort before the new one, and those from `high` on do not. With the hint
    // at 10 and the place at 15, `low` goes 11, 12, 14, then point 17 sets `high`, and the binary
    // search covers only 14 to 16.
    if (hint < size && before(front_[hint], point)) {
        low = hint + 1;
        for (std::size_t step = 1; low + step - 1 < size; step *= 2) {
            if (!before(front_[low + step - 1], point)) {
                high = low + step - 1;
                break;
            }
            low += step;
        }
    } else {
        high = hint;
        for (std::size_t step = 1; step <= high; step *= 2) {
            if (before(front_[high - step], point)) {
                low = high - step + 1;
                break;
            }
            high -= step;
        }
    }
    const auto place =
        std::lower_bound(front_.begin() + static_cast<std::ptrdiff_t>(low),
                         front_.begin() + static_cast<std::ptrdiff_t>(high), point, before);
    frontHint_ = static_cast<std::size_t>(place - front_.begin());
    // With (10, 90) and (12, 92) as mass and efficiency on the front, (11, 89) stops here because
    // 90 is already reached by a lighter design, while (11, 93) goes in at place 1 and removes
    // (12, 92). Of two equal points the lower ordinal stays.
    if (place != front_.begin() && std::prev(place)->efficiency >= point.efficiency) return;
    auto beaten = place;
    while (beaten != front_.end() && beaten->efficiency <= point.efficiency) ++beaten;
    front_.insert(front_.erase(place, beaten), point);
}

void ShownDesigns::merge(ShownDesigns&& other) {
    accepted_ += other.accepted_;
    passed_ += other.passed_;
    filteredOut_ += other.filteredOut_;
    transformers_ += other.transformers_;
    if (other.coolestFilteredOut_ &&
        (!coolestFilteredOut_ || cooler(*other.coolestFilteredOut_, *coolestFilteredOut_))) {
        coolestFilteredOut_ = other.coolestFilteredOut_;
    }
    // The other part's pruned rows suffice: a row it dropped had at least shownRows better ones
    // there, so it cannot be among the best of both.
    for (const Row& row : other.rows_) {
        rows_.push_back(row);
        if (rows_.size() >= 2 * plan_.shownRows) pruneRows();
    }
    for (const std::optional<Row>& row : other.coreRows_) {
        if (!row) continue;
        std::optional<Row>& best = slotOf(coreRows_, row->design.core);
        if (!best || rowBefore(*row, *best)) best = row;
    }
    for (const FrontPoint& point : other.front_) keepFront(point);
    for (const std::optional<Miss>& miss : other.misses_) {
        if (!miss) continue;
        std::optional<Miss>& nearest = slotOf(misses_, miss->design.core);
        if (!nearest || miss->distance < nearest->distance ||
            (miss->distance == nearest->distance &&
             miss->design.ordinal < nearest->design.ordinal)) {
            nearest = miss;
        }
    }
}

Ranking ShownDesigns::rank(KeptDesigns& kept) {
    Ranking ranking;
    ranking.filteredOut = filteredOut_;
    ranking.coolestFilteredOut = coolestFilteredOut_;
    ranking.passedCount = passed_;
    std::vector<Row> rows;
    if (plan_.rows == AnswerRows::PerCore) {
        for (const std::optional<Row>& row : coreRows_) {
            if (row) rows.push_back(*row);
        }
        ranking.rowCount = rows.size();
    } else {
        rows = std::move(rows_);
        ranking.rowCount = transformers_;
    }
    std::sort(rows.begin(), rows.end(),
              [this](const Row& a, const Row& b) { return rowBefore(a, b); });
    if (rows.size() > plan_.shownRows) rows.resize(plan_.shownRows);

    std::vector<std::int64_t> onFront;
    onFront.reserve(front_.size());
    for (const FrontPoint& point : front_) onFront.push_back(point.ordinal);
    std::sort(onFront.begin(), onFront.end());

    DesignBuffer designs;
    designs.reserve(rows.size());
    for (const Row& row : rows) {
        ExploredDesign& design = designs.emplace_back(row.design);
        design.pareto = std::binary_search(onFront.begin(), onFront.end(), design.ordinal);
    }
    // Moved into place before any pointer is taken: the ranking refers to the designs inside
    // `kept`, which must therefore outlive it unchanged.
    kept = KeptDesigns(std::move(designs));
    ranking.designs.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ExploredDesign& design = kept[i];
        ranking.designs.push_back(std::cref(design));
        ranking.rows.push_back(
            {&design, rows[i].currentDensityFrom, rows[i].currentDensityTo, rows[i].candidates});
    }
    if (passed_ == 0) {
        // Each planned core gets an entry, in the plan's order, even when no miss was recorded for
        // it; its design and excesses then stay at their defaults.
        for (const int core : plan_.cores) {
            CoreMiss& miss = ranking.coreMisses.emplace_back();
            miss.core = core;
            const auto place = static_cast<std::size_t>(std::max(core, 0));
            if (place >= misses_.size() || !misses_[place]) continue;
            miss.design = misses_[place]->design;
            miss.excesses = excessesOf(misses_[place]->design, plan_.filters);
        }
    }
    return ranking;
}

}  // namespace trafo
