// Documents the reader must refuse, each with the field at fault named, and damaged copies of a
// real one: whatever the text, the reader returns a record or throws RecordJsonError.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <sstream>
#include <string>

#include "design/bill_of_materials.h"
#include "design/design_pass.h"
#include "record_io/bill_json.h"
#include "record_io/json_text.h"
#include "record_io/record_json.h"
#include "record_io/record_json_reader.h"

namespace trafo {
namespace {

using Json = nlohmann::ordered_json;

// The worked design as trafo design prints it: record, bill and outcome.
Json workedDocument() {
    DesignRecord record;
    // The record gets its start-up state before the pass runs on it, the order the other record
    // tests keep too.
    initialiseRecord(record);
    DesignRequirement requirement;
    requirement.primaryVoltage = 230;
    // One secondary makes two windings in the record and in the bill, the primary and the
    // secondary. The counts in the refused cases below rest on this.
    requirement.secondaryCount = 1;
    requirement.secondaries[0] = {12, 1};
    runDesignPass(record, requirement, DesignAnswers{15, 1.16, 3.5, true});
    Json document = recordToJson(record);
    document["bill"] = billToJson(billOfMaterials(record));
    // The outcome is set by hand, not taken from the pass, so this function does not itself check
    // that the pass accepted the design.
    document["outcome"] = {{"status", "accepted"}};
    return document;
}

std::string textOf(const Json& document) {
    std::ostringstream out;
    writeJsonText(out, document);
    return out.str();
}

// One way to spoil the worked document and the error it must give. The damage edits the JSON tree
// before it is written out, so the text stays well formed and only its content is at fault; faults
// in the syntax are tried on raw text further down.
struct RefusedCase {
    const char* name;
    std::function<void(Json&)> damage;
    // Path from the document's root, with dots between members and indices from 0 in brackets, as
    // in windings[1].turns.
    const char* field;
    const char* message;  // what() is "field: message"
};

class RefusedDocument : public ::testing::TestWithParam<RefusedCase> {};

// Each case spoils its own fresh document, so no damage carries over to the next. An exception of
// another type is not caught here and fails the test through the framework.
TEST_P(RefusedDocument, NamesTheField) {
    Json document = workedDocument();
    GetParam().damage(document);
    try {
        readDesignJson(textOf(document));
        FAIL() << "read without an error";
    } catch (const RecordJsonError& error) {
        EXPECT_EQ(error.field(), GetParam().field);
        EXPECT_EQ(std::string(error.what()),
                  std::string(GetParam().field) + ": " + GetParam().message);
    }
}

// The windings asked for are the whole part of secondaryCount plus one: 1 asks for 2, 0.5 asks for
// 0 + 1 = 1. A misspelt or surplus member is added beside the intact ones, so the unknown name is
// the only fault. A null bill is refused as the wrong type, although a document without a bill is
// read.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedDocument,
    ::testing::Values(
        RefusedCase{"MissingField", [](Json& d) { d.erase("fluxDensity"); }, "fluxDensity",
                    "missing"},
        RefusedCase{"MissingCoreName", [](Json& d) { d["core"].erase("name"); }, "core.name",
                    "missing"},
        RefusedCase{"MissingCore", [](Json& d) { d.erase("core"); }, "core", "missing"},
        RefusedCase{"NameANumber", [](Json& d) { d["core"]["name"] = 15; }, "core.name",
                    "expected a string, found a number"},
        RefusedCase{"TurnsAString", [](Json& d) { d["windings"][1]["turns"] = "1170"; },
                    "windings[1].turns", "expected a number, found a string"},
        RefusedCase{"NumberABoolean", [](Json& d) { d["coreLoss"] = true; }, "coreLoss",
                    "expected a number, found a boolean"},
        RefusedCase{"CoreAnArray", [](Json& d) { d["core"] = Json::array(); }, "core",
                    "expected an object, found an array"},
        RefusedCase{"WindingsAnObject", [](Json& d) { d["windings"] = Json::object(); }, "windings",
                    "expected an array, found an object"},
        RefusedCase{"WindingANumber", [](Json& d) { d["windings"][0] = 1; }, "windings[0]",
                    "expected an object, found a number"},
        RefusedCase{"WindingMissingField", [](Json& d) { d["windings"][1].erase("noLoadVoltage"); },
                    "windings[1].noLoadVoltage", "missing"},
        RefusedCase{"OneWindingShort", [](Json& d) { d["windings"].erase(1); }, "windings",
                    "1 given, secondaryCount 1 asks for 2"},
        RefusedCase{"OneWindingMore", [](Json& d) { d["windings"].push_back(d["windings"][1]); },
                    "windings", "3 given, secondaryCount 1 asks for 2"},
        RefusedCase{"FewerSecondaries", [](Json& d) { d["secondaryCount"] = 0.5; }, "windings",
                    "2 given, secondaryCount 0.5 asks for 1"},
        RefusedCase{"UnknownMember", [](Json& d) { d["fluxDensty"] = 1.16; }, "fluxDensty",
                    "not a field of the record"},
        RefusedCase{"RatedPowerIsNotWritten", [](Json& d) { d["core"]["ratedPower"] = 14.7; },
                    "core.ratedPower", "not a field of the record"},
        RefusedCase{"UnknownWindingMember", [](Json& d) { d["windings"][0]["wire"] = 0.5; },
                    "windings[0].wire", "not a field of the record"},
        RefusedCase{"BillWindingMissingField",
                    [](Json& d) { d["bill"]["windings"][0].erase("copperGrams"); },
                    "bill.windings[0].copperGrams", "missing"},
        RefusedCase{"BillNotAnObject", [](Json& d) { d["bill"] = nullptr; }, "bill",
                    "expected an object, found null"},
        RefusedCase{"BillTooManyWindings",
                    [](Json& d) {
                        // The worked bill has 2 windings, so seven copies make 9, one past the
                        // limit of 8. The record's own windings stay as they were, so the bill is
                        // what gets refused.
                        for (int i = 0; i < 7; ++i)
                            d["bill"]["windings"].push_back(d["bill"]["windings"][0]);
                    },
                    "bill.windings", "9 given, at most 8 windings"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// Takes text rather than a tree, for faults a tree cannot hold, such as a repeated member. The
// whole of what() is compared because an error about the document itself has an empty field and no
// "field: " in front.
void expectRefused(const std::string& text, const std::string& field, const std::string& what) {
    try {
        readDesignJson(text);
        ADD_FAILURE() << "read without an error: " << text;
    } catch (const RecordJsonError& error) {
        EXPECT_EQ(error.field(), field);
        EXPECT_EQ(std::string(error.what()), what);
    }
}

// Changes the first occurrence only. A missing pattern is reported with EXPECT, since ASSERT
// cannot be used in a function that returns a value, and the text then comes back unchanged.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(RefusedText, NumbersOutsideTheDoubleAndRepeatedMembers) {
    const std::string text = textOf(workedDocument());
    // The old number stays behind as the value of a new member "x", which keeps the text valid
    // JSON. Since "x" is no field of the record either, the test also needs the number to be
    // reported ahead of the unknown name.
    expectRefused(replaced(text, "\"coreLoss\": ", "\"coreLoss\": 1e400, \"x\": "), "coreLoss",
                  "coreLoss: 1e400 is out of the range of a double");
    // A number too small for a double is refused as well, not rounded to zero.
    expectRefused(replaced(text, "\"coreLoss\": ", "\"coreLoss\": -1e-400, \"x\": "), "coreLoss",
                  "coreLoss: -1e-400 is out of the range of a double");
    // The worked text already holds a lossNumber, so the inserted one makes a pair.
    expectRefused(replaced(text, "\"mainsFrequency\"", "\"lossNumber\": 1, \"mainsFrequency\""),
                  "lossNumber", "lossNumber: appears twice");
    expectRefused("[1, 2]", "", "expected an object for the document, found an array");
    // After the trailing comma a member name must follow; the brace found instead is the first
    // character of the third line, both counted from 1.
    expectRefused("{\n  \"lossNumber\": 2,\n}", "",
                  "not JSON at line 3, column 1: expected a member name in quotes");
}

// What trafo design and the explorer write beside the record is passed over.
TEST(AcceptedText, MembersBesideTheRecord) {
    // These names pass at the top level, where a misspelt field such as fluxDensty is refused.
    Json document = workedDocument();
    document["mainsTolerance"] = {{"high", {{"temperatureRise", 40}}}};
    document["explore"] = {{"rank", 1}, {"pareto", true}};
    const DesignDocument read = readDesignJson(textOf(document));
    EXPECT_EQ(read.record.core.name, "EI 20x25    ");
    ASSERT_TRUE(read.bill.has_value());
    EXPECT_EQ(read.bill->windingCount, 2);
    // The bill is optional: without it the record still reads and the bill is left empty.
    document.erase("bill");
    EXPECT_FALSE(readDesignJson(textOf(document)).bill.has_value());
}

// Never anything but a record or RecordJsonError, whatever the damage.
void expectRecordOrRefusal(const std::string& text) {
    try {
        readDesignJson(text);
    } catch (const RecordJsonError&) {
    } catch (const std::exception& other) {
        ADD_FAILURE() << "threw " << other.what() << " for\n" << text;
    }
}

TEST(DamagedText, EveryTruncationIsRefused) {
    const std::string text = textOf(workedDocument());
    // The last byte is the newline after the document: only from there on is it complete.
    for (std::size_t length = 0; length + 1 < text.size(); ++length) {
        // Length 0 tries the empty text; the longest cut drops the newline and the closing brace.
        EXPECT_THROW(readDesignJson(text.substr(0, length)), RecordJsonError) << length;
    }
    EXPECT_NO_THROW(readDesignJson(text.substr(0, text.size() - 1)));
}

TEST(DamagedText, RandomEditsGiveARecordOrARefusal) {
    const std::string text = textOf(workedDocument());
    // A fixed seed repeats the same edits on each run with one standard library; the
    // distribution's results may differ between libraries.
    std::mt19937_64 random(7);
    // Characters with a meaning in JSON, plus bytes that break UTF-8: a continuation byte alone, a
    // lead byte without its follower and 0xFF, which never occurs in it.
    const std::string pieces = "{}[],:\"\\-+.eE0123456789 tfn\x80\xC3\xFF";
    const auto below = [&random](std::size_t n) {
        // Gives 0 to n - 1. n must not be 0, or n - 1 would wrap round to the largest size.
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    for (int i = 0; i < 5000; ++i) {
        std::string damaged = text;
        // One to three edits, each made on the result of the one before.
        for (int edits = 1 + static_cast<int>(below(3)); edits > 0; --edits) {
            const std::size_t at = below(damaged.size());
            switch (below(4)) {
                case 0:
                    damaged[at] = pieces[below(pieces.size())];
                    break;
                case 1:
                    // Takes out 1 to 8 bytes, fewer where the text ends sooner.
                    damaged.erase(at, 1 + below(8));
                    break;
                case 2:
                    damaged.insert(at, 1, pieces[below(pieces.size())]);
                    break;
                default:
                    // Repeats up to 39 bytes of the text elsewhere, which can double members or
                    // nest brackets wrongly.
                    damaged.insert(at, damaged.substr(below(damaged.size()), below(40)));
            }
            // Keeps the text from being empty, as the next edit draws a position below its size.
            if (damaged.empty()) damaged = "{";
        }
        expectRecordOrRefusal(damaged);
    }
}

}  // namespace
}  // namespace trafo
