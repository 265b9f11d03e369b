// Records written as JSON and read back: every record an explorer sweep visits, the explorer's
// own JSON entries, random designs through the design pass, and numbers at the edges of the
// double. Each must come back field for field, to the bit.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "design/bill_of_materials.h"
#include "design/design_pass.h"
#include "explore/candidate_sweep.h"
#include "explore/ranking.h"
#include "explore_output/explore_report.h"
#include "record_bits.h"
#include "record_io/bill_json.h"
#include "record_io/json_text.h"
#include "record_io/record_json.h"
#include "record_io/record_json_reader.h"

namespace trafo {
namespace {

using testing::billDifferences;
using testing::recordDifferences;

std::string jsonText(const DesignRecord& record, bool withBill) {
    nlohmann::ordered_json document = recordToJson(record);
    if (withBill) document["bill"] = billToJson(billOfMaterials(record));
    std::ostringstream out;
    writeJsonText(out, document);
    return out.str();
}

// Empty when the record (and its bill) read back as written; else the first differences.
std::string roundTripFault(const DesignRecord& record, bool withBill) {
    const std::string text = jsonText(record, withBill);
    const DesignDocument read = readDesignJson(text);
    std::vector<std::string> differences = recordDifferences(record, read.record);
    if (withBill) {
        if (!read.bill) {
            differences.push_back("bill missing");
        } else {
            for (const std::string& d : billDifferences(billOfMaterials(record), *read.bill)) {
                differences.push_back("bill." + d);
            }
        }
    } else if (read.bill) {
        differences.push_back("a bill read where none was written");
    }
    std::string fault;
    for (std::size_t i = 0; i < differences.size() && i < 5; ++i) fault += differences[i] + "\n";
    return fault;
}

struct SweepCase {
    const char* name;
    std::vector<SecondaryRequirement> secondaries;
    double primaryVoltage;
    MainsSettings mains;

    friend void PrintTo(const SweepCase& sweep, std::ostream* out) { *out << sweep.name; }
};

SweepSpace spaceOf(const SweepCase& sweep) {
    SweepSpace space;
    space.requirement.primaryVoltage = sweep.primaryVoltage;
    space.requirement.secondaryCount = static_cast<double>(sweep.secondaries.size());
    for (std::size_t k = 0; k < sweep.secondaries.size(); ++k) {
        space.requirement.secondaries[k] = sweep.secondaries[k];
    }
    space.mains = sweep.mains;
    double power = 0;
    for (const SecondaryRequirement& s : sweep.secondaries) power += s.voltage * s.current;
    const std::vector<int> cores = defaultCores(power);
    for (std::size_t i = 0; i < cores.size() && i < 5; ++i) space.cores.push_back(cores[i]);
    space.fluxDensity = DecimalRange{90, 130, 5, 2};    // 0.90 .. 1.30 T
    space.currentDensity = DecimalRange{15, 50, 5, 1};  // 1.5 .. 5 A/mm2
    space.interlayers = InterlayerChoice::Both;
    return space;
}

class ExplorerRecords : public ::testing::TestWithParam<SweepCase> {};

TEST_P(ExplorerRecords, EveryVisitedRecordReadsBackAsWritten) {
    const SweepSpace space = spaceOf(GetParam());
    std::mutex lock;
    std::vector<std::pair<DesignRecord, PassStatus>> visited;
    const CandidateVisitor visit = [&](const Candidate&, const DesignRecord& record,
                                       const PassOutcome& outcome) {
        const std::lock_guard<std::mutex> hold(lock);
        visited.emplace_back(record, outcome.status);
    };
    const SweepResult result = sweepCandidates(space, 3, {}, &visit);
    ASSERT_EQ(result.requirementOutcome.status, PassStatus::Accepted);
    ASSERT_FALSE(result.accepted.empty());
    int accepted = 0;
    int refused = 0;
    for (const auto& [record, status] : visited) {
        const bool finished = status == PassStatus::Accepted;
        (finished ? accepted : refused) += 1;
        const std::string fault = roundTripFault(record, finished);
        ASSERT_EQ(fault, "") << jsonText(record, finished);
    }
    EXPECT_GT(accepted, 0);
    EXPECT_GT(refused, 0);
}

// The explorer's JSON itself: each entry of `designs`, with its outcome, mains tolerance and
// ranking beside the record, reads back as the record and bill the pass gives for it.
TEST_P(ExplorerRecords, EveryEntryOfTheExplorersJsonReadsBackAsItsRecord) {
    ExploreOptions options;
    options.space = spaceOf(GetParam());
    options.top = 0;
    SweepResult sweep = sweepCandidates(options.space, 2);
    const Ranking ranking = rankDesigns(sweep.accepted, options.filters, options.sort, false);
    ASSERT_FALSE(ranking.designs.empty());
    std::ostringstream out;
    writeExploreJson(out, ExploreRun{options, sweep, ranking});

    const JsonValue document = parseJsonDocument(out.str());
    const JsonValue* designs = nullptr;
    for (const JsonMember& member : document.members) {
        if (member.name == "designs") designs = &member.value;
    }
    ASSERT_NE(designs, nullptr);
    ASSERT_EQ(designs->elements.size(), ranking.designs.size());
    for (std::size_t i = 0; i < ranking.designs.size(); ++i) {
        DesignRecord record;
        initialiseRecord(record, options.space.mains);
        runDesignPass(record, options.space.requirement, answersOf(ranking.designs[i]));
        const DesignDocument read = readDesignJson(designs->elements[i]);
        ASSERT_EQ(recordDifferences(record, read.record), std::vector<std::string>{}) << i;
        ASSERT_TRUE(read.bill.has_value());
        ASSERT_EQ(billDifferences(billOfMaterials(record), *read.bill), std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Requirements, ExplorerRecords,
    ::testing::Values(
        SweepCase{"OneSecondary", {{12, 1}}, 230, {}},
        SweepCase{"ThreeSecondaries", {{6.3, 2}, {24, 0.5}, {250, 0.05}}, 220, {}},
        SweepCase{"SevenSecondaries60Hz",
                  {{5, 1}, {9, 0.3}, {12, 0.8}, {15, 0.25}, {18, 0.4}, {30, 0.1}, {48, 0.2}},
                  120,
                  {2.1f, 60, 120}}),
    [](const ::testing::TestParamInfo<SweepCase>& info) { return info.param.name; });

// A requirement and answers drawn from a seeded generator, on the grids a user types.
struct RandomDesign {
    DesignRequirement requirement;
    DesignAnswers answers;
    MainsSettings mains;
};

RandomDesign randomDesign(std::mt19937_64& random) {
    const auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    RandomDesign design;
    design.mains.mainsFrequency = pick(0, 1) ? 50 : 60;
    design.mains.lossNumber = static_cast<float>(pick(10, 40) / 10.0);
    design.requirement.primaryVoltage = pick(0, 2) ? pick(1, 3) * 10 + 200 : pick(1, 4000) / 10.0;
    const int count = pick(1, kMaxSecondaries);
    design.requirement.secondaryCount = count;
    for (int k = 0; k < count; ++k) {
        design.requirement.secondaries[static_cast<std::size_t>(k)] = {pick(10, 5000) / 10.0,
                                                                       pick(1, 3000) / 1000.0};
    }
    design.answers.core = pick(1, 40);
    design.answers.fluxDensity = pick(50, 130) / 100.0;
    design.answers.currentDensity = pick(10, 50) / 10.0;
    design.answers.interlayers = pick(0, 1) == 1;
    return design;
}

TEST(RandomDesigns, EveryRecordOfThePassReadsBackAsWritten) {
    std::mt19937_64 random(20240611);
    int accepted = 0;
    for (int i = 0; i < 2000; ++i) {
        const RandomDesign design = randomDesign(random);
        DesignRecord record;
        initialiseRecord(record, design.mains);
        const PassOutcome outcome = runDesignPass(record, design.requirement, design.answers);
        const bool finished = outcome.status == PassStatus::Accepted;
        accepted += finished ? 1 : 0;
        const std::string fault = roundTripFault(record, finished);
        ASSERT_EQ(fault, "") << "design " << i << "\n" << jsonText(record, finished);
    }
    // Enough of them get through the window check to try the later steps' fields.
    EXPECT_GT(accepted, 100);
}

// Numbers the design pass seldom makes: the writer's shortest text must still read back to
// the same bits, and a core name with quotes, backslashes, control characters and UTF-8.
TEST(EdgeValues, ReadBackToTheBit) {
    DesignRecord record;
    initialiseRecord(record);
    record.secondaryCount = 2.5;
    record.core.name = "EI \"20\"\\25 \x01\t\xC5\xBE\xF0\x9F\x94\x8C   ";
    const std::vector<double> values = {
        -0.0,
        std::numeric_limits<double>::denorm_min(),
        -std::numeric_limits<double>::denorm_min(),
        std::numeric_limits<double>::min(),
        std::numeric_limits<double>::max(),
        -std::numeric_limits<double>::max(),
        0.1 + 0.2,
        1e21,
        1152921504606846976.0,   // 2^60, written in fixed notation
        18446744073709551616.0,  // 2^64, past every integer type
        -9223372036854775808.0,
        123456789012345678.0,
        5e-324 * 3,
        static_cast<double>(2.6f),
        1.0 / 3,
    };
    for (const double value : values) {
        record.heightReserve = value;
        record.core.column2 = -value;
        record.windings[2].voltageDrop = value;
        record.windings[1].interlayerThickness = -value;
        EXPECT_EQ(roundTripFault(record, false), "") << jsonText(record, false);
    }
}

// The writer has null for a number that is not finite; it reads back as NaN, the rest as
// written (a faulted pass leaves such numbers).
TEST(EdgeValues, NotFiniteNumbersReadBackAsNaN) {
    DesignRecord record;
    initialiseRecord(record);
    record.secondaryCount = 1;
    record.secondaryPower = std::numeric_limits<double>::infinity();
    record.inputPower = -std::numeric_limits<double>::infinity();
    record.windings[1].turns = std::numeric_limits<double>::quiet_NaN();
    record.turnsPerVolt = 3.5;
    const DesignRecord read = readRecordJson(jsonText(record, false));
    EXPECT_TRUE(std::isnan(read.secondaryPower));
    EXPECT_TRUE(std::isnan(read.inputPower));
    EXPECT_TRUE(std::isnan(read.windings[1].turns));
    EXPECT_EQ(recordDifferences(record, read), std::vector<std::string>{});
}

// A fraction of a secondary writes the windings up to its whole part; the slots above stay
// as the start-up state has them, and so does the catalogue's rated power.
TEST(EdgeValues, WindingsUpToTheWholePartOfTheSecondaryCount) {
    DesignRecord record;
    initialiseRecord(record);
    record.secondaryCount = 2.99;
    for (int k = 0; k <= 2; ++k) record.windings[static_cast<std::size_t>(k)].turns = k + 1;
    const DesignRecord read = readRecordJson(jsonText(record, false));
    EXPECT_EQ(read.windings[2].turns, 3);
    EXPECT_EQ(read.windings[3], Winding{});
    EXPECT_EQ(read.core.ratedPower, 0);
    EXPECT_EQ(read, record);
}

// A core with its catalogue's name and a bobbin writes both and reads them back; a core without
// them writes neither key.
TEST(EdgeValues, TheCatalogueAndTheBobbinOfACoreReadBack) {
    DesignRecord record;
    initialiseRecord(record);
    EXPECT_EQ(jsonText(record, false).find("bobbin"), std::string::npos);
    EXPECT_EQ(jsonText(record, false).find("catalogue"), std::string::npos);
    record.core.catalogue = "ei-scrapless";
    record.core.bobbin = Bobbin{"EI 66/22 standard", 1.6, 3.2, 26.6, 9.4};
    const DesignRecord read = readRecordJson(jsonText(record, false));
    EXPECT_EQ(read.core.catalogue, "ei-scrapless");
    EXPECT_EQ(read.core.bobbin, record.core.bobbin);
    EXPECT_EQ(read, record);
}

}  // namespace
}  // namespace trafo
