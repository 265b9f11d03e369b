// The sweep over every candidate of a space: each run through the design pass, the accepted ones
// summed up, the refused ones counted by reason. The turns are computed once per core and flux
// density and shared by all current densities. Work is spread over threads; the result does not
// depend on how many.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include "design/design_pass.h"
#include "design/design_record.h"
#include "explore/explored_design.h"
#include "explore/kept_designs.h"
#include "explore/shown_designs.h"
#include "explore/sweep_space.h"

namespace trafo {

enum class Refusal : std::uint8_t {
    PrimaryTurnsZero,
    CurrentDensityBelowRecommendation,
    NoWire,
    WindowTooSmall,
    CalculationFault,
    // Refused by the physical estimate, at rated or at high mains.
    ThermalRunaway,
    PrimaryOverloaded,
};
inline constexpr int kRefusalCount = 7;
// The refusals that the 1992 estimate never gives: shown only with the physical one.
inline constexpr int kDialogueRefusalCount = 5;

struct Candidate {
    std::int64_t ordinal = 0;
    DesignAnswers answers;
};

// The window refusal that came closest to fitting.
struct WindowMiss {
    Candidate candidate;
    double missingPercent = 0;
};

struct SweepResult {
    PassOutcome requirementOutcome;  // not Accepted: the requirement itself is refused
    int coreOutsideCatalogue = 0;    // not 0: a core of the space that its catalogue lacks
    std::int64_t candidates = 0;
    // Every accepted design in the sweep's order; with a plan of the rows shown, only the
    // designs of those rows, and `shown` what the ranking reads of the rest.
    KeptDesigns accepted;
    std::int64_t acceptedCount = 0;
    std::optional<ShownDesigns> shown;
    std::array<std::int64_t, kRefusalCount> refused{};
    std::optional<WindowMiss> nearestWindowMiss;
};

// Called on the calling thread after each core and flux density it has done.
using SweepProgress = std::function<void(std::int64_t done, std::int64_t total)>;
// Sees the candidates whose steps ran with their record as the pass left it (called from the
// worker threads); a candidate whose wires are those of the one before it (the same core, flux
// density and interlayer choice) takes that one's result instead, and is not shown.
using CandidateVisitor =
    std::function<void(const Candidate&, const DesignRecord&, const PassOutcome&)>;

SweepResult sweepCandidates(const SweepSpace& space, int threads,
                            const SweepProgress& progress = {},
                            const CandidateVisitor* visit = nullptr,
                            const ShownDesignsPlan* shown = nullptr);

// The current densities swept for a recommendation when the space gives none: the multiples of
// 0.1 from the first one at or above the recommendation (and above 0) up to 5.
DecimalRange defaultCurrentDensities(double recommendedCurrentDensity);

// The digest of what the windings' wires make of a design of a core and flux density: its
// copper mass and copper loss, both read off every winding's wire. Two wire choices that
// differ give other numbers, and the same wires give the same, whatever current density chose
// them.
inline std::uint64_t wiresKeyOf(double copperGrams, double copperLoss) {
    std::uint64_t grams = 0;
    std::uint64_t loss = 0;
    std::memcpy(&grams, &copperGrams, sizeof grams);
    std::memcpy(&loss, &copperLoss, sizeof loss);
    const std::uint64_t key = (grams ^ 0x9e3779b97f4a7c15u) * 0xff51afd7ed558ccdu;
    return (key ^ (key >> 32) ^ loss) * 0xc4ceb9fe1a85ec53u;
}

// The summary of a finished record. With `shown`, the high-mains figures (the mains
// tolerance's, the dearest part) only where it needs them.
ExploredDesign summariseDesign(const DesignRecord& record, const Candidate& candidate,
                               const SweepSpace& space, DesignRecord& scratch,
                               const ShownDesigns* shown = nullptr);

// The same, or none when the physical estimate refuses the design (its reason in `refusal`).
std::optional<ExploredDesign> summariseEstimated(const DesignRecord& record,
                                                 const Candidate& candidate,
                                                 const SweepSpace& space, DesignRecord& scratch,
                                                 Refusal& refusal);

}  // namespace trafo
