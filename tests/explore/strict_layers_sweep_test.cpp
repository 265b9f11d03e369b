// The strict layer count in a sweep: every kept design can be wound as its layer plan shows,
// where the dialogue's count leaves some windings a few turns short of their layers.
#include <gtest/gtest.h>

#include <cstdint>
#include <mutex>

#include "design/design_pass.h"
#include "design/layer_plan.h"
#include "explore/candidate_sweep.h"

namespace trafo {
namespace {

struct Load {
    const char* name;
    double primaryVoltage;
    std::vector<SecondaryRequirement> secondaries;
    int firstCore;
    int lastCore;
};

const Load kLoads[] = {
    {"12 V 1 A", 230, {{12, 1}}, 13, 30},
    {"12 V 1 A and 6.3 V 3 A", 230, {{12, 1}, {6.3, 3}}, 20, 32},
    {"seven secondaries",
     230,
     {{5, 1}, {6.3, 2}, {9, 0.5}, {12, 1}, {15, 0.3}, {24, 0.5}, {48, 0.1}},
     24,
     34},
};

SweepSpace spaceOf(const Load& load, bool strict) {
    SweepSpace space;
    space.requirement.primaryVoltage = load.primaryVoltage;
    for (const SecondaryRequirement& s : load.secondaries) {
        space.requirement.secondaries[static_cast<std::size_t>(space.requirement.secondaryCount)] =
            s;
        ++space.requirement.secondaryCount;
    }
    space.requirement.strictLayers = strict;
    for (int core = load.firstCore; core <= load.lastCore; ++core) space.cores.push_back(core);
    space.fluxDensity = defaultFluxDensities();
    return space;
}

struct Count {
    std::mutex lock;
    std::int64_t accepted = 0;
    std::int64_t short_ = 0;  // accepted records with a winding whose turns its layers lack
};

SweepResult sweepCounting(const SweepSpace& space, Count& count) {
    const CandidateVisitor visit = [&](const Candidate&, const DesignRecord& record,
                                       const PassOutcome& outcome) {
        if (outcome.status != PassStatus::Accepted) return;
        bool fits = true;
        for (const WindingLayers& w : layerPlan(record).windings) {
            fits = fits && w.layersCoverTurns && w.turnsOver == 0;
        }
        const std::lock_guard guard(count.lock);
        ++count.accepted;
        if (!fits) ++count.short_;
    };
    return sweepCandidates(space, 4, {}, &visit);
}

TEST(StrictLayersSweep, EveryKeptDesignHasItsTurnsInItsLayers) {
    for (const Load& load : kLoads) {
        SCOPED_TRACE(load.name);
        Count strict;
        const SweepResult kept = sweepCounting(spaceOf(load, true), strict);
        ASSERT_GT(kept.accepted.size(), 0u);
        EXPECT_GT(strict.accepted, 0);
        EXPECT_EQ(strict.short_, 0);
        // The dialogue's count keeps designs whose windings lack turns; the strict count,
        // with more layers in the same window, keeps no more designs.
        Count dialogue;
        const SweepResult keptByDialogue = sweepCounting(spaceOf(load, false), dialogue);
        EXPECT_GT(dialogue.short_, 0);
        EXPECT_LE(kept.accepted.size(), keptByDialogue.accepted.size());
    }
}

TEST(StrictLayersSweep, AKeptDesignPassedAgainAloneFitsToo) {
    const SweepSpace space = spaceOf(kLoads[1], true);
    const SweepResult result = sweepCandidates(space, 2);
    ASSERT_GT(result.accepted.size(), 0u);
    for (const ExploredDesign& design : result.accepted) {
        DesignRecord record;
        initialiseRecord(record, space.mains);
        const DesignAnswers answers{design.core, design.fluxDensity, design.currentDensity,
                                    design.interlayers};
        ASSERT_EQ(runDesignPass(record, space.requirement, answers).status, PassStatus::Accepted);
        for (const WindingLayers& w : layerPlan(record).windings) {
            ASSERT_TRUE(w.layersCoverTurns) << design.core << " " << design.fluxDensity << " "
                                            << design.currentDensity << " winding " << w.winding;
        }
    }
}

}  // namespace
}  // namespace trafo
