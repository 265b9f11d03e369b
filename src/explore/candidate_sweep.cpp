// The candidate sweep: units of one core and one flux density, handed out to the threads.
#include "explore/candidate_sweep.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <utility>

#include "design/bill_of_materials.h"
#include "design/mains_tolerance.h"
#include "explore/regulation.h"
#include "explore/sweep_threads.h"

namespace trafo {

namespace {

constexpr std::int64_t kMaxDefaultCurrentDensities = 51;  // 0.0 to 5.0 in steps of 0.1
constexpr std::int64_t kMaxReserved = 1'000'000;          // kept designs a worker makes room for
constexpr std::int64_t kMaxKeptWires = 4096;              // current densities whose wires are kept

constexpr std::size_t stepIndex(DesignStep step) {
    std::size_t i = 0;
    while (i < kDesignSteps.size() && kDesignSteps[i] != step) ++i;
    return i;
}
// The worker runs the current density's check, the primary current and the wires one by one.
static_assert(stepIndex(DesignStep::PrimaryCurrent) == stepIndex(DesignStep::CurrentDensity) + 1 &&
              stepIndex(DesignStep::Wires) == stepIndex(DesignStep::PrimaryCurrent) + 1 &&
              stepIndex(DesignStep::Layers) == stepIndex(DesignStep::Wires) + 1);

struct UnitSpan {
    int worker = 0;
    std::size_t begin = 0;
    std::size_t count = 0;
};

bool closer(const WindowMiss& a, const WindowMiss& b) {
    if (a.missingPercent != b.missingPercent) return a.missingPercent < b.missingPercent;
    return a.candidate.ordinal < b.candidate.ordinal;
}

// What the steps after the wires gave the last candidate of a core, flux density and interlayer
// choice. Those steps read nothing that the current density changes but the wires, so a
// candidate that gets the same wires gets the same result.
using WireRows = std::array<std::int8_t, kWindingSlots>;  // 0: none

// Compared as two words, where std::array's comparison calls memcmp.
bool sameRows(const WireRows& a, const WireRows& b) {
    static_assert(sizeof(WireRows) > 8 && sizeof(WireRows) <= 16);
    std::uint64_t a0;
    std::uint64_t a1;
    std::uint64_t b0;
    std::uint64_t b1;
    constexpr std::size_t kTail = sizeof(WireRows) - 8;  // the second word overlaps the first
    std::memcpy(&a0, a.data(), 8);
    std::memcpy(&a1, a.data() + kTail, 8);
    std::memcpy(&b0, b.data(), 8);
    std::memcpy(&b1, b.data() + kTail, 8);
    return ((a0 ^ b0) | (a1 ^ b1)) == 0;
}

struct AfterWires {
    bool valid = false;
    std::array<double, kWindingSlots> wires{};  // a unit checked after every stretch
    WireRows rows{};                            // a unit checked at its end
    PassOutcome outcome;
    ExploredDesign design;
    std::optional<Refusal> estimateRefusal;  // the physical estimate refused the design
};

// Aligned so that no two threads write to one cache line.
class alignas(64) Worker {
  public:
    Worker(const SweepSpace& space, const CandidateVisitor* visit, int number)
        : space_(space), visit_(visit), number_(number) {
        initialiseRecord(record_, space.mains);
        runCheckedDesignSteps(record_, space.requirement, DesignAnswers{}, DesignStep::Requirement,
                              DesignStep::SecondaryPower);
        const std::int64_t grid =
            space.currentDensity ? space.currentDensity->count() : kMaxDefaultCurrentDensities;
        if (grid <= kMaxKeptWires) keptWires_.resize(static_cast<std::size_t>(grid));
    }

    // Every candidate of core `space.cores[coreIndex]` at flux density `fluxIndex`. The unit
    // runs with its steps bare and the fault flags read once at its end; a unit that raised one
    // is done again with the flags read after every stretch, so that each of its candidates gets
    // the outcome of a checked pass of its own.
    UnitSpan runUnit(std::size_t coreIndex, std::int64_t fluxIndex, std::int64_t unit) {
        if (visit_ == nullptr) {
            const Tally before = tally();
            const UnitSpan span = runUnit(coreIndex, fluxIndex, unit, Checks::AtTheEnd);
            if (raisedFaultFlags() == 0) return span;
            clearFaultFlags();
            restore(before);
        }
        return runUnit(coreIndex, fluxIndex, unit, Checks::EveryStretch);
    }

    DesignBuffer accepted;
    const ShownDesigns* shown = nullptr;  // what asks for the high-mains figures; none: all
    std::vector<std::pair<std::int64_t, UnitSpan>> spans;  // by unit, in the order done
    std::array<std::int64_t, kRefusalCount> refused{};
    std::int64_t candidates = 0;
    std::optional<WindowMiss> nearestWindowMiss;

  private:
    enum class Checks { AtTheEnd, EveryStretch };

    // What a unit adds to the worker, to be taken back when the unit is done again.
    struct Tally {
        std::size_t accepted = 0;
        std::array<std::int64_t, kRefusalCount> refused{};
        std::int64_t candidates = 0;
        std::optional<WindowMiss> nearestWindowMiss;
    };

    struct KeptWires {
        bool valid = false;
        double currentDensity = 0;
        double primaryCurrent = 0;
        WireSet wires;
        WireRows rows{};
    };

    Tally tally() const { return {accepted.size(), refused, candidates, nearestWindowMiss}; }

    void restore(const Tally& before) {
        accepted.resize(before.accepted);
        refused = before.refused;
        candidates = before.candidates;
        nearestWindowMiss = before.nearestWindowMiss;
    }

    UnitSpan runUnit(std::size_t coreIndex, std::int64_t fluxIndex, std::int64_t unit,
                     Checks checks) {
        checks_ = checks;
        UnitSpan span{number_, accepted.size(), 0};
        DesignAnswers answers{space_.cores[coreIndex], space_.fluxDensity.at(fluxIndex), 0, true};
        const PassOutcome turns =
            checks == Checks::EveryStretch
                ? runCheckedDesignSteps(record_, space_.requirement, answers,
                                        DesignStep::CoreDesign, kLastStepBeforeCurrentDensity)
                : runDesignSteps(record_, space_.requirement, answers, DesignStep::CoreDesign,
                                 kLastStepBeforeCurrentDensity);
        const int variants = space_.interlayers == InterlayerChoice::Both ? 2 : 1;
        const bool faulted = turns.status == PassStatus::CalculationFault;
        const DecimalRange currents =
            space_.currentDensity
                ? *space_.currentDensity
                : defaultCurrentDensities(faulted ? 5 : record_.recommendedCurrentDensity);
        const std::int64_t width =
            2 * std::max(kMaxDefaultCurrentDensities, space_.currentDensity
                                                          ? space_.currentDensity->count()
                                                          : kMaxDefaultCurrentDensities);
        for (AfterWires& last : lastByVariant_) last.valid = false;
        primaryCurrentDone_ = false;
        if (turns.status != PassStatus::Accepted) {
            const std::int64_t count = currents.count() * variants;
            candidates += count;
            refused[static_cast<std::size_t>(faulted ? Refusal::CalculationFault
                                                     : Refusal::PrimaryTurnsZero)] += count;
            return span;
        }
        wirePlace_ = space_.currentDensity ? 0 : static_cast<std::size_t>(currents.from);
        for (std::int64_t j = 0; j < currents.count(); ++j) {
            answers.currentDensity = currents.at(j);
            currentIndex_ = static_cast<std::size_t>(j);
            for (int v = 0; v < variants; ++v) {
                answers.interlayers = space_.interlayers == InterlayerChoice::Yes ||
                                      (space_.interlayers == InterlayerChoice::Both && v == 0);
                const Candidate candidate{unit * width + 2 * j + v, answers};
                runCandidate(candidate, lastByVariant_[static_cast<std::size_t>(v)]);
            }
        }
        span.count = accepted.size() - span.begin;
        return span;
    }

    bool sameWires(const AfterWires& last) const {
        for (double k = 0; k <= record_.secondaryCount; ++k) {
            if (record_.windings[static_cast<std::size_t>(k)].wireDiameter !=
                last.wires[static_cast<std::size_t>(k)]) {
                return false;
            }
        }
        return true;
    }

    void remember(AfterWires& last, const PassOutcome& outcome) {
        last.valid = true;
        last.outcome = outcome;
        for (std::size_t k = 0; k < kWindingSlots; ++k) {
            last.wires[k] = record_.windings[k].wireDiameter;
        }
    }

    // The steps run bare; with checks after every stretch the flags are read once after it
    // (they are clear on entry) and only a stretch that raised one runs again, checked step by
    // step.
    PassOutcome runStretch(const Candidate& candidate, DesignStep first, DesignStep last) {
        const PassOutcome outcome =
            runDesignSteps(record_, space_.requirement, candidate.answers, first, last);
        if (checks_ == Checks::AtTheEnd || raisedFaultFlags() == 0) return outcome;
        return runCheckedDesignSteps(record_, space_.requirement, candidate.answers, first, last);
    }

    // The primary current does not depend on the current density: a unit whose flags are read
    // at its end computes it for its first candidate that gets that far and keeps it for the
    // others.
    void computePrimaryCurrentOnce(const Candidate& candidate) {
        if (primaryCurrentDone_) return;
        PassOutcome outcome;
        runDesignStep(DesignStep::PrimaryCurrent, record_, space_.requirement, candidate.answers,
                      outcome);
        primaryCurrentDone_ = true;
    }

    // The wires for the record's currents and current density: kept for each current density
    // of the space while the primary current stays (the secondaries' currents are the
    // requirement's), so the cores' flux densities after the first share them.
    const KeptWires& keptWires() {
        const std::size_t place = wirePlace_ + currentIndex_;
        KeptWires& kept = place < keptWires_.size() ? keptWires_[place] : lastWires_;
        if (&kept == &lastWires_ || !kept.valid || kept.currentDensity != record_.currentDensity ||
            kept.primaryCurrent != record_.windings[0].current) {
            kept.valid = true;
            kept.currentDensity = record_.currentDensity;
            kept.primaryCurrent = record_.windings[0].current;
            kept.wires = wiresFor(record_);
            kept.rows = {};
            for (double k = 0; k <= record_.secondaryCount; ++k) {
                const std::optional<int>& row =
                    kept.wires.windings[static_cast<std::size_t>(k)].row;
                kept.rows[static_cast<std::size_t>(k)] = static_cast<std::int8_t>(row ? *row : 0);
            }
        }
        return kept;
    }

    void runCandidate(const Candidate& candidate, AfterWires& last) {
        ++candidates;
        PassOutcome outcome;
        bool reused = false;
        if (checks_ == Checks::EveryStretch) {
            outcome = runStretch(candidate, DesignStep::CurrentDensity, DesignStep::Wires);
            if (outcome.status == PassStatus::Accepted) {
                if (last.valid && sameWires(last)) {
                    outcome = last.outcome;
                    reused = true;
                } else {
                    outcome = runStretch(candidate, DesignStep::Layers, kDesignSteps.back());
                    remember(last, outcome);
                }
            }
        } else {
            if (runDesignStep(DesignStep::CurrentDensity, record_, space_.requirement,
                              candidate.answers, outcome)) {
                computePrimaryCurrentOnce(candidate);
                const KeptWires& wires = keptWires();
                if (wires.wires.complete && last.valid && sameRows(last.rows, wires.rows)) {
                    outcome = last.outcome;
                    reused = true;
                } else if (fitWireSet(record_, wires.wires, outcome)) {
                    outcome = runDesignSteps(record_, space_.requirement, candidate.answers,
                                             DesignStep::Layers, kDesignSteps.back());
                    last.valid = true;
                    last.outcome = outcome;
                    last.rows = wires.rows;
                }
            }
        }
        if (visit_ && !reused) (*visit_)(candidate, record_, outcome);
        if (reused && outcome.status == PassStatus::Accepted) {
            if (last.estimateRefusal) {
                count(*last.estimateRefusal);
                return;
            }
            ExploredDesign& design = accepted.emplace_back(last.design);
            design.ordinal = candidate.ordinal;
            design.currentDensity = candidate.answers.currentDensity;
            return;
        }
        if (outcome.status == PassStatus::Accepted) {
            if (!space_.physical) {
                last.design = summariseDesign(record_, candidate, space_, scratch_, shown);
                accepted.push_back(last.design);
                return;
            }
            Refusal refusal = Refusal::ThermalRunaway;
            std::optional<ExploredDesign> design =
                summariseEstimated(record_, candidate, space_, scratch_, refusal);
            if (!design) {
                last.estimateRefusal = refusal;
                count(refusal);
                return;
            }
            last.estimateRefusal.reset();
            last.design = *design;
            accepted.push_back(last.design);
            return;
        }
        switch (outcome.status) {
            case PassStatus::Accepted:
                return;
            case PassStatus::CurrentDensityRefused:
                count(Refusal::CurrentDensityBelowRecommendation);
                return;
            case PassStatus::NoWire:
                count(Refusal::NoWire);
                return;
            case PassStatus::WindowTooSmall: {
                count(Refusal::WindowTooSmall);
                const WindowMiss miss{candidate, outcome.missingPercent};
                if (!nearestWindowMiss || closer(miss, *nearestWindowMiss))
                    nearestWindowMiss = miss;
                return;
            }
            default:
                count(Refusal::CalculationFault);
                return;
        }
    }

    void count(Refusal reason) { ++refused[static_cast<std::size_t>(reason)]; }

    const SweepSpace& space_;
    const CandidateVisitor* visit_;
    int number_;
    DesignRecord record_;
    DesignRecord scratch_;
    std::array<AfterWires, 2> lastByVariant_{};
    Checks checks_ = Checks::EveryStretch;
    bool primaryCurrentDone_ = false;

    // By the current density's place on the space's grid (the tenths from 0.1 by default).
    std::vector<KeptWires> keptWires_;
    std::size_t wirePlace_ = 0;     // the grid place of the unit's first current density
    std::size_t currentIndex_ = 0;  // the candidate's current density in the unit
    KeptWires lastWires_;           // for a current density off the kept ones
};

}  // namespace

DecimalRange defaultCurrentDensities(double recommendedCurrentDensity) {
    std::int64_t first = static_cast<std::int64_t>(std::floor(recommendedCurrentDensity * 10));
    first = std::max<std::int64_t>(first, 1);
    while (static_cast<double>(first) / 10 < recommendedCurrentDensity) ++first;
    while (first > 1 && static_cast<double>(first - 1) / 10 >= recommendedCurrentDensity) --first;
    return DecimalRange{first, 50, 1, 1};
}

namespace {

std::optional<Refusal> estimateRefusalOf(const PhysicalEstimate& estimate) {
    switch (estimate.status) {
        case EstimateStatus::Settled:
            return std::nullopt;
        case EstimateStatus::ThermalRunaway:
            return Refusal::ThermalRunaway;
        case EstimateStatus::PrimaryOverloaded:
            return Refusal::PrimaryOverloaded;
    }
    return Refusal::ThermalRunaway;
}

}  // namespace

std::optional<ExploredDesign> summariseEstimated(const DesignRecord& record,
                                                 const Candidate& candidate,
                                                 const SweepSpace& space, DesignRecord& scratch,
                                                 Refusal& refusal) {
    ExploredDesign design = summariseDesign(record, candidate, space, scratch);
    if (!space.physical) return design;
    const PhysicalEstimate estimate = estimatePhysical(record, *space.physical);
    if (const std::optional<Refusal> refused = estimateRefusalOf(estimate)) {
        refusal = *refused;
        return std::nullopt;
    }
    design.efficiencyPercent = estimate.efficiencyPercent;
    design.temperatureRise = estimate.temperatureRise;
    design.coreLoss = estimate.coreLoss;
    design.copperLoss = estimate.copperLoss;
    design.totalLoss = estimate.totalLoss;
    design.worstRegulation = estimate.worstRegulation;
    if (space.mainsTolerancePercent > 0) {
        // summariseDesign left the design at high mains in the scratch record.
        const PhysicalEstimate high = estimatePhysical(scratch, *space.physical);
        if (const std::optional<Refusal> refused = estimateRefusalOf(high)) {
            refusal = *refused;
            return std::nullopt;
        }
        design.highTemperatureRise = high.temperatureRise;
        design.highCoreLoss = high.coreLoss;
    }
    return design;
}

ExploredDesign summariseDesign(const DesignRecord& record, const Candidate& candidate,
                               const SweepSpace& space, DesignRecord& scratch,
                               const ShownDesigns* shown) {
    ExploredDesign design;
    design.ordinal = candidate.ordinal;
    design.core = candidate.answers.core;
    design.fluxDensity = candidate.answers.fluxDensity;
    design.currentDensity = candidate.answers.currentDensity;
    design.interlayers = candidate.answers.interlayers;
    design.efficiencyPercent = record.efficiencyPercent;
    design.temperatureRise = record.temperatureRise;
    design.coreLoss = record.coreLoss;
    design.copperLoss = record.copperLoss;
    design.totalLoss = record.totalLoss;
    design.heightReserve = record.heightReserve;
    design.worstRegulation = worstRegulation(record);
    const BillOfMaterials bill = billOfMaterials(record);
    design.wireMetres = bill.wireMetres;
    design.copperGrams = bill.copperGrams;
    design.ironKilograms = bill.ironKilograms;
    design.totalKilograms = bill.totalKilograms;
    design.wiresKey = wiresKeyOf(design.copperGrams, design.copperLoss);
    design.cost = materialCost(bill, space.copperPricePerKg, space.ironPricePerKg);
    if (space.mainsTolerancePercent > 0 && (!shown || shown->needsHighMains(design))) {
        const MainsTolerance tolerance =
            evaluateMainsTolerance(record, space.mainsTolerancePercent, scratch);
        design.highTemperatureRise = tolerance.highTemperatureRise;
        design.highCoreLoss = tolerance.highCoreLoss;
        design.highNoLoadCurrent = tolerance.highNoLoadCurrent;
        design.highestNoLoadVoltageRise = tolerance.highestNoLoadVoltageRise;
        design.deepestLoadedVoltageDrop = tolerance.deepestLoadedVoltageDrop;
    }
    return design;
}

SweepResult sweepCandidates(const SweepSpace& space, int threads, const SweepProgress& progress,
                            const CandidateVisitor* visit, const ShownDesignsPlan* shown) {
    SweepResult result;
    for (const int core : space.cores) {
        if (!space.requirement.cores->holds(core)) {
            result.coreOutsideCatalogue = core;
            return result;
        }
    }
    {
        DesignRecord record;
        initialiseRecord(record, space.mains);
        result.requirementOutcome =
            runCheckedDesignSteps(record, space.requirement, DesignAnswers{},
                                  DesignStep::Requirement, DesignStep::SecondaryPower);
        if (result.requirementOutcome.status != PassStatus::Accepted) return result;
    }
    const std::int64_t fluxCount = space.fluxDensity.count();
    const std::int64_t units = static_cast<std::int64_t>(space.cores.size()) * fluxCount;
    const int workerCount =
        static_cast<int>(std::clamp<std::int64_t>(threads, 1, std::max<std::int64_t>(units, 1)));

    // Room for every candidate a worker may keep, so that keeping one never reallocates.
    const std::int64_t perUnit =
        (space.currentDensity ? space.currentDensity->count() : kMaxDefaultCurrentDensities) *
        (space.interlayers == InterlayerChoice::Both ? 2 : 1);
    const std::int64_t share = (units + workerCount - 1) / workerCount + 1;
    std::vector<std::unique_ptr<Worker>> workers(static_cast<std::size_t>(workerCount));
    // With a plan of the rows shown, each unit's designs go to the worker's part of them and
    // leave its buffer.
    std::vector<std::optional<ShownDesigns>> shownParts(static_cast<std::size_t>(workerCount));
    // The one thing the threads share while they work: the next unit to take.
    std::atomic<std::int64_t> next{0};

    // Each thread makes its worker, so that the first unit starts as early as it can.
    auto work = [&](int number) {
        auto& made = workers[static_cast<std::size_t>(number)];
        made = std::make_unique<Worker>(space, visit, number);
        Worker& worker = *made;
        std::optional<ShownDesigns>& part = shownParts[static_cast<std::size_t>(number)];
        if (shown) {
            part.emplace(*shown);
            worker.shown = &*part;
        }
        worker.accepted.reserve(static_cast<std::size_t>(
            std::min<std::int64_t>(shown ? perUnit : share * perUnit, kMaxReserved)));
        if (!shown) worker.spans.reserve(static_cast<std::size_t>(units));
        clearFaultFlags();  // each thread has flags of its own
        for (std::int64_t unit = next++; unit < units; unit = next++) {
            const UnitSpan span =
                worker.runUnit(static_cast<std::size_t>(unit / fluxCount), unit % fluxCount, unit);
            if (part) {
                part->takeUnit(worker.accepted.data() + span.begin, span.count);
                worker.accepted.resize(span.begin);
            } else {
                worker.spans.push_back({unit, span});
            }
            // The units handed out so far: at most one a thread ahead of those done.
            if (number == 0 && progress) progress(std::min(next.load(), units), units);
        }
    };
    if (workerCount == 1) {
        work(0);
    } else {
        SweepThreads::shared().run(workerCount, work);
    }
    if (progress) progress(units, units);

    // The kept designs stay in the workers' buffers; the result lists their units in order.
    std::vector<UnitSpan> spans(static_cast<std::size_t>(units));
    for (const auto& made : workers) {
        Worker& worker = *made;
        for (const auto& [unit, span] : worker.spans) spans[static_cast<std::size_t>(unit)] = span;
        result.accepted.adopt(std::move(worker.accepted));
    }
    for (const UnitSpan& span : spans) {
        result.accepted.append(static_cast<std::size_t>(span.worker), span.begin, span.count);
    }

    result.acceptedCount = static_cast<std::int64_t>(result.accepted.size());
    if (shown) {
        for (std::optional<ShownDesigns>& part : shownParts) {
            if (!result.shown) {
                result.shown = std::move(part);
            } else {
                result.shown->merge(std::move(*part));
            }
        }
        result.acceptedCount = result.shown->accepted();
    }

    for (const auto& made : workers) {
        const Worker& worker = *made;
        result.candidates += worker.candidates;
        for (int r = 0; r < kRefusalCount; ++r) {
            result.refused[static_cast<std::size_t>(r)] +=
                worker.refused[static_cast<std::size_t>(r)];
        }
        if (worker.nearestWindowMiss &&
            (!result.nearestWindowMiss ||
             closer(*worker.nearestWindowMiss, *result.nearestWindowMiss))) {
            result.nearestWindowMiss = worker.nearestWindowMiss;
        }
    }
    return result;
}

}  // namespace trafo
