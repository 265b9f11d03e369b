// The dialogue run headless and the design pass on the same answers leave the same record, every
// field of it: the pass is the dialogue's calculation, not a copy of it.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "../design/design_fixture.h"
#include "console/console.h"
#include "design/core_catalogue.h"
#include "design/design_pass.h"
#include "design/design_record.h"
#include "dialogue/dialogue.h"
#include "dialogue/flow.h"
#include "frontends/headless/headless_frontend.h"
#include "frontends/headless/key_script.h"

namespace trafo {
namespace {

// The record as the menu finds it after the keys, which stop at the menu.
DesignRecord recordAfterDialogue(const std::string& keys) {
    std::atomic<bool> breakFlag{false};
    HeadlessFrontend frontend(parseKeyScript(keys), LocalTime{1992, 3, 5, 10, 0, 0, 0}, breakFlag,
                              nullptr);
    Console console(frontend, breakFlag);
    DesignRecord record;
    Dialogue dialogue{console, record, storedCoreCatalogue(), "/dev/null"};
    const ProgramOutcome outcome = runProgram(dialogue);
    EXPECT_EQ(outcome.reason, EndReason::KeysExhausted);
    return record;
}

struct RecordCase {
    const char* name;
    const char* keys;
    DesignRequirement requirement;
    DesignAnswers answers;
};

const RecordCase kRecordCases[] = {
    {"WorkedDesign",
     "<Enter>n230\na1\n12\n1\n15\n1.16\n3.5\n\na\n\n",
     testing::requirementOf(230, {{12, 1}}),
     {15, 1.16, 3.5, true}},
    {"WorkedDesignWithoutInterlayers",
     "<Enter>n230\na1\n12\n1\n15\n1.16\n3.5\n\nna\n\n",
     testing::requirementOf(230, {{12, 1}}),
     {15, 1.16, 3.5, false}},
    {"ThreeSecondaries",
     "<Enter>n240\na3\n24\n0.5\n12\n1\n6\n0.3\n19\n1.05\n4\n\na\n\n",
     testing::requirementOf(240, {{24, 0.5}, {12, 1}, {6, 0.3}}),
     {19, 1.05, 4, true}},
};

class DialogueAndPass : public ::testing::TestWithParam<RecordCase> {};

TEST_P(DialogueAndPass, LeaveTheSameRecord) {
    const RecordCase& c = GetParam();
    const DesignRecord dialogueRecord = recordAfterDialogue(c.keys);
    DesignRecord passRecord;
    initialiseRecord(passRecord);
    ASSERT_EQ(runDesignPass(passRecord, c.requirement, c.answers).status, PassStatus::Accepted);
    ASSERT_NE(passRecord.windings[1].noLoadVoltage, 0);
    EXPECT_EQ(dialogueRecord.windings, passRecord.windings);
    EXPECT_EQ(dialogueRecord.core, passRecord.core);
    EXPECT_TRUE(dialogueRecord == passRecord);
}

INSTANTIATE_TEST_SUITE_P(Cases, DialogueAndPass, ::testing::ValuesIn(kRecordCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trafo
