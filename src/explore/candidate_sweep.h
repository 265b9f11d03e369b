// The sweep over every candidate of a space: each run through the design pass, the accepted ones
// summed up, the refused ones counted by reason. The turns are computed once per core and flux
// density and shared by all current densities. Work is spread over threads; the result does not
// depend on how many.
#pragma once

#include <array>
#include <cstdint>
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
};
inline constexpr int kRefusalCount = 5;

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

// The digest of the record's wire diameters, primary and secondaries.
std::uint64_t wiresKeyOf(const DesignRecord& record);

// The summary of a finished record. With `shown`, the high-mains figures (the mains
// tolerance's, the dearest part) only where it needs them.
ExploredDesign summariseDesign(const DesignRecord& record, const Candidate& candidate,
                               const SweepSpace& space, DesignRecord& scratch,
                               const ShownDesigns* shown = nullptr);

}  // namespace trafo
