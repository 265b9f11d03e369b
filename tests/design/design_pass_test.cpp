// The checked design pass: the step a fault ends it at, and the record it leaves.
#include "design/design_pass.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cstddef>

#include "design_fixture.h"

namespace trafo {
namespace {

using testing::requirementOf;

// Runs the steps one by one and stops at the first that raises a fault flag: what the dialogue
// does with every step wrapped in its check.
PassOutcome stepByStep(DesignRecord& record, const DesignRequirement& requirement,
                       const DesignAnswers& answers) {
    // The flags outlast the code that raised them, so one left from earlier would be blamed on the
    // first step.
    std::feclearexcept(FE_ALL_EXCEPT);
    PassOutcome outcome;
    for (const DesignStep step : kDesignSteps) {
        const bool goOn = runDesignStep(step, record, requirement, answers, outcome);
        // The flags are read before goOn, so a step that both raises a fault and refuses the
        // design counts as a fault. The step in the outcome stays the one that faulted.
        if (const int flags = raisedFaultFlags()) {
            std::feclearexcept(FE_ALL_EXCEPT);
            outcome.status = PassStatus::CalculationFault;
            outcome.faultFlags = flags;
            break;
        }
        if (!goOn) break;
    }
    return outcome;
}

// The flag is one that must be among those raised; the step may raise others with it.
struct FaultCase {
    const char* name;
    DesignRequirement requirement;
    DesignAnswers answers;
    DesignStep step;
    int flag;
};

// Each case is sound up to the step it names. In the second, 1e300 V x 1e300 A is 1e600, far above
// the largest double of about 1.8e308. In the third, the turns per volt grow as the flux density
// shrinks, and 1e-320 drives them out of range.
const FaultCase kFaultCases[] = {
    // The recommended current density rounds to 0, so 0 A/mm2 passes and the wire divides by it.
    {"DivisionByZeroAtTheWires",
     requirementOf(230, {{12, 1}}),
     {15, 0.000001, 0, true},
     DesignStep::Wires,
     FE_DIVBYZERO},
    {"OverflowInTheSecondaryPower",
     requirementOf(230, {{1e300, 1e300}}),
     {15, 1, 3, true},
     DesignStep::SecondaryPower,
     FE_OVERFLOW},
    {"OverflowInTheTurns",
     requirementOf(230, {{12, 1}}),
     {15, 1e-320, 3, true},
     DesignStep::Turns,
     FE_OVERFLOW},
};

class CheckedPassFault : public ::testing::TestWithParam<FaultCase> {};

// Compares the checked pass with a run that looks at the flags after each step. Both must name the
// same step, report the same flags and leave equal records.
TEST_P(CheckedPassFault, EndsAtTheFaultingStepWithTheRecordOfAStepByStepRun) {
    const FaultCase& c = GetParam();
    DesignRecord checked;
    initialiseRecord(checked);
    const PassOutcome outcome = runDesignPass(checked, c.requirement, c.answers);
    EXPECT_EQ(outcome.status, PassStatus::CalculationFault);
    EXPECT_EQ(outcome.step, c.step);
    EXPECT_TRUE(outcome.faultFlags & c.flag);

    // The comparison run needs its own freshly initialised record, since the first one already
    // holds the results of the checked pass.
    DesignRecord expected;
    initialiseRecord(expected);
    const PassOutcome expectedOutcome = stepByStep(expected, c.requirement, c.answers);
    EXPECT_EQ(expectedOutcome.step, c.step);
    EXPECT_EQ(outcome.faultFlags, expectedOutcome.faultFlags);
    // Nothing after the faulting step stays behind from the first, unchecked run.
    EXPECT_TRUE(checked == expected);
    EXPECT_EQ(raisedFaultFlags(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckedPassFault, ::testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The flag is raised by hand before a sound design, which must still be accepted.
TEST(CheckedPass, FlagsRaisedBeforeThePassAreNotItsFault) {
    DesignRecord record;
    initialiseRecord(record);
    std::feraiseexcept(FE_DIVBYZERO);
    EXPECT_EQ(runDesignPass(record, requirementOf(230, {{12, 1}}), {15, 1.16, 3.5, true}).status,
              PassStatus::Accepted);
}

struct StopCase {
    const char* name;
    DesignRequirement requirement;
    DesignAnswers answers;
    PassStatus status;
    DesignStep step;
};

// Each design passes the steps before the one it names, so the reported step shows which check
// refused it. An accepted pass reports the last step. PowerLimit asks for 230 V x 12.81 A =
// 2946.3, FluxDensity lies just above 1.25, and CurrentDensity answers 3.2 where 1.15 recommends
// 3.242. SecondaryCurrent puts its fault in the second secondary, so a check of the first alone
// would miss it.
const StopCase kStopCases[] = {
    {"Accepted",
     requirementOf(230, {{12, 1}}),
     {15, 1.16, 3.5, true},
     PassStatus::Accepted,
     DesignStep::NoLoadVoltages},
    {"PrimaryVoltage",
     requirementOf(0, {{12, 1}}),
     {15, 1.16, 3.5, true},
     PassStatus::PrimaryVoltageNotPositive,
     DesignStep::Requirement},
    {"SecondaryCurrent",
     requirementOf(230, {{12, 1}, {6, -1}}),
     {15, 1.16, 3.5, true},
     PassStatus::SecondaryCurrentNotPositive,
     DesignStep::Requirement},
    {"PowerLimit",
     requirementOf(230, {{230, 12.81}}),
     {40, 1, 3, true},
     PassStatus::SecondaryPowerOverLimit,
     DesignStep::SecondaryPower},
    {"FluxDensity",
     requirementOf(230, {{12, 1}}),
     {15, 1.2501, 3.5, true},
     PassStatus::FluxDensityRefused,
     DesignStep::FluxDensity},
    {"CurrentDensity",
     requirementOf(230, {{12, 1}}),
     {15, 1.15, 3.2, true},
     PassStatus::CurrentDensityRefused,
     DesignStep::CurrentDensity},
    {"NoWire",
     requirementOf(230, {{12, 30}}),
     {33, 1, 2.5, true},
     PassStatus::NoWire,
     DesignStep::Wires},
    {"Window",
     requirementOf(230, {{12, 1}}),
     {14, 1.25, 3.5, false},
     PassStatus::WindowTooSmall,
     DesignStep::Window},
};

class PassStop : public ::testing::TestWithParam<StopCase> {};

TEST_P(PassStop, AtTheStepTheDialogueWouldStopAt) {
    const StopCase& c = GetParam();
    DesignRecord record;
    initialiseRecord(record);
    const PassOutcome outcome = runDesignPass(record, c.requirement, c.answers);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.step, c.step);
}

INSTANTIATE_TEST_SUITE_P(Cases, PassStop, ::testing::ValuesIn(kStopCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Two refusals carry a detail beside the status: the window reports the percentage missing, the
// wire choice the winding that failed. Winding 0 is the primary, so 1 is the first secondary. Its
// 30 A at 2.5 A/mm2 need 12 mm2 of copper, a wire about 3.9 mm thick.
TEST(PassStop, WindowShortfallAndWireWindingAreReported) {
    DesignRecord record;
    initialiseRecord(record);
    EXPECT_EQ(
        runDesignPass(record, requirementOf(230, {{12, 1}}), {14, 1.25, 3.5, false}).missingPercent,
        0.6);
    // Clears the first design out of the record before the second pass uses it.
    initialiseRecord(record);
    EXPECT_EQ(
        runDesignPass(record, requirementOf(230, {{12, 30}}), {33, 1, 2.5, true}).failedWinding, 1);
}

}  // namespace
}  // namespace trafo
