// Each option's numbers at their edges: what the one number reader takes and refuses under the
// rule of every option, and the message it gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/explore_options.h"
#include "cli/mains_options.h"
#include "cli/number_parser.h"

namespace trafo {
namespace {

// Feeds option texts to the number reader and compares the value that comes back, or the message
// of the std::invalid_argument thrown, with what is written beside the text. The first test pairs
// texts with rules in one table; the later ones cover exclusive bounds, single precision, decimal
// units, core lists, decimal ranges and sort keys. A Case holds a reference to its rule, so the
// rules are constants that outlive the table. A null refusal marks a text that must be taken, and
// value counts for those rows alone.
struct Case {
    const char* name;
    const NumberRule& rule;
    const char* text;
    double value;         // when taken
    const char* refusal;  // the message when refused, else nullptr
};

// Both ends belong to a count rule: 0 and 100000000 are taken under this one, and 100000001 is
// refused.
const NumberRule kTop = countRule(0, 100'000'000);
const NumberRule kThreads = countRule(1, 256);
// The refusal quotes these bounds, so changing 320 or 8000 also changes the message expected for
// "319" below.
const NumberRule kPlotWidth = countRule(320, 8000);
// The upper bound comes from the stored catalogue and not from a literal here. The 1..40 in the
// expected messages holds as long as that catalogue ends at core 40.
const NumberRule kCoreNumberRule = coreNumberRule(storedCoreCatalogue());

TEST(NumberRules, EachOptionTakesAndRefusesItsEdges) {
    // Which spellings pass depends on the rule: "+1." is taken as a flux density, but "+230" is no
    // number for a voltage and "+3" no core number. Six decimals pass and seven are refused. 1e39
    // lies above the largest float, about 3.4e38, and gets the same message as 0.
    const Case cases[] = {
        {"--frequency", kMainsFrequencyRule, "50", 50, nullptr},
        {"--frequency", kMainsFrequencyRule, "60.0", 60, nullptr},
        {"--frequency", kMainsFrequencyRule, "55", 0,
         "--frequency: sitovy kmitocet je 50 nebo 60 Hz, ne \"55\""},
        {"--frequency", kMainsFrequencyRule, "5O", 0, "--frequency: \"5O\" neni cislo"},
        {"--frequency", kMainsFrequencyRule, "400", 0,
         "--frequency: sitovy kmitocet je 50 nebo 60 Hz, ne \"400\""},
        {"--loss-number", kLossNumberRule, "0.001", 0.001, nullptr},
        {"--loss-number", kLossNumberRule, "0", 0,
         "--loss-number: ztratove cislo je vetsi nez 0 W/kg, ne \"0\""},
        {"--loss-number", kLossNumberRule, "1e39", 0,
         "--loss-number: ztratove cislo je vetsi nez 0 W/kg, ne \"1e39\""},
        {"--primary-voltage", kPrimaryVoltageRule, "0.5", 0.5, nullptr},
        {"--primary-voltage", kPrimaryVoltageRule, "0", 0,
         "--primary-voltage: napeti je vetsi nez 0 V, ne \"0\""},
        {"--primary-voltage", kPrimaryVoltageRule, "-230", 0,
         "--primary-voltage: napeti je vetsi nez 0 V, ne \"-230\""},
        {"--primary-voltage", kPrimaryVoltageRule, "inf", 0,
         "--primary-voltage: \"inf\" neni cislo"},
        {"--primary-voltage", kPrimaryVoltageRule, "+230", 0,
         "--primary-voltage: \"+230\" neni cislo"},
        {"--cores", kCoreNumberRule, "1", 1, nullptr},
        {"--cores", kCoreNumberRule, "40", 40, nullptr},
        {"--cores", kCoreNumberRule, "41", 0, "--cores: jadro 41 je mimo 1..40"},
        {"--cores", kCoreNumberRule, "0", 0, "--cores: jadro 0 je mimo 1..40"},
        {"--cores", kCoreNumberRule, "1.5", 0, "--cores: \"1.5\" neni cislo jadra"},
        {"--cores", kCoreNumberRule, "+3", 0, "--cores: \"+3\" neni cislo jadra"},
        {"--flux-density", kRangeValueRule, "0.123456", 0.123456, nullptr},
        {"--flux-density", kRangeValueRule, "+1.", 1, nullptr},
        {"--flux-density", kRangeValueRule, "0.1234567", 0,
         "--flux-density: \"0.1234567\" ma vic nez 6 desetinnych mist"},
        {"--flux-density", kRangeValueRule, "1e3", 0,
         "--flux-density: \"1e3\" neni desetinne cislo"},
        {"--flux-density", kRangeValueRule, ".", 0, "--flux-density: \".\" neni desetinne cislo"},
        {"--flux-density", kRangeValueRule, "100000000000000", 0,
         "--flux-density: \"100000000000000\" je prilis velke"},
        {"--copper-price", kNonNegativeRule, "0", 0, nullptr},
        {"--copper-price", kNonNegativeRule, "-0.01", 0,
         "--copper-price: \"-0.01\" je mensi nez 0"},
        {"--top", kTop, "0", 0, nullptr},
        {"--top", kTop, "100000000", 1e8, nullptr},
        {"--top", kTop, "100000001", 0, "--top: \"100000001\" neni cele cislo od 0 do 100000000"},
        {"--top", kTop, "2.5", 0, "--top: \"2.5\" neni cele cislo od 0 do 100000000"},
        {"--threads", kThreads, "0", 0, "--threads: \"0\" neni cele cislo od 1 do 256"},
        {"--threads", kThreads, "256", 256, nullptr},
        {"--plot-size", kPlotWidth, "319", 0,
         "--plot-size: \"319\" neni cele cislo od 320 do 8000"},
    };
    for (const Case& c : cases) {
        const std::string label = std::string(c.name) + " " + c.text;
        try {
            const double value = parseNumber(c.name, c.text, c.rule);
            EXPECT_EQ(c.refusal, nullptr) << label << " was taken as " << value;
            // A text that was wrongly taken has already failed above, and its value is just a
            // filler 0, so it is not compared.
            if (!c.refusal) {
                // The tolerance is four units in the last place. That is tight enough to show that
                // 0.001 under the loss number rule comes back as a double and not rounded to
                // float.
                EXPECT_DOUBLE_EQ(value, c.value) << label;
            }
        } catch (const std::invalid_argument& error) {
            // Comparing a std::string with a null pointer is undefined, so a null refusal has to
            // stop here. ASSERT leaves the whole test function, so the rows after an unexpected
            // refusal are not run.
            ASSERT_NE(c.refusal, nullptr) << label << " was refused: " << error.what();
            // The std::string makes this a comparison of characters; two plain char pointers would
            // be compared by address.
            EXPECT_EQ(std::string(error.what()), c.refusal) << label;
        }
    }
}

// The false in each NumberBound makes the bound exclusive: 9.5 passes between 0 and 10, while 10
// and 0 themselves throw. The wording of the refusal is not checked here.
TEST(NumberRules, ExclusiveBoundsRefuseTheirOwnValue) {
    // Designated initialisers must follow the order in which NumberRule declares its members, and
    // members left out take their defaults.
    const NumberRule below10{.notANumber = "x",
                             .lowest = NumberBound{0, false, "\"%s\" je mimo"},
                             .highest = NumberBound{10, false, "\"%s\" je mimo"}};
    EXPECT_EQ(parseNumber("--x", "9.5", below10), 9.5);
    EXPECT_THROW(parseNumber("--x", "10", below10), std::invalid_argument);
    EXPECT_THROW(parseNumber("--x", "0", below10), std::invalid_argument);
}

TEST(NumberRules, LossNumberIsHeldInSinglePrecision) {
    // The comparison is exact: 2.6f widened to double is about 2.5999999046, so a reader that kept
    // the double 2.6 would fail.
    EXPECT_EQ(parseLossNumber("2.6"), static_cast<double>(2.6f));
}

TEST(NumberRules, DecimalsKeepTheirUnitsAndPlaces) {
    // The value is units divided by ten to the power of places: -1250 / 1000 = -1.25. The typed
    // final zero counts as a place, so the result is not -125 with 2 places.
    const ParsedNumber number = readNumber("--x", "-1.250", kRangeValueRule);
    EXPECT_EQ(number.units, -1250);
    EXPECT_EQ(number.places, 3);
}

// A range of cores takes both ends; a range's last value is the last step at or below TO.
TEST(NumberRules, RangesTakeTheirEnds) {
    // The cores come back in ascending order whatever order was typed. The extra parentheses keep
    // the macro from splitting its arguments at the commas inside the braces.
    EXPECT_EQ(parseCoreList("--cores", "14-16,3"), (std::vector<int>{3, 14, 15, 16}));
    // The range works in whole decimal units: the end is 7 tenths, and 5, 6, 7 make three values.
    // In doubles (0.7 - 0.5) / 0.1 comes out just under 2, and cutting that down would lose the
    // value 0.7.
    const DecimalRange range = parseDecimalRange("--flux-density", "0.5:0.7:0.1");
    EXPECT_EQ(range.count(), 3);
    EXPECT_EQ(range.to, 7);
}

// Lists of cores and ranges of values at their edges: what each text gives, or the message
// that refuses it.
TEST(NumberRules, CoreListsAndRangesAtTheirEdges) {
    struct ListCase {
        const char* text;
        std::vector<int> cores;
        const char* refusal;
    };
    // Overlapping items merge, so "16,14-16,14" gives three cores. A reversed range is refused and
    // not swapped, and "39-41" is refused by naming 41, the core outside the catalogue.
    const ListCase lists[] = {
        {"14-16", {14, 15, 16}, nullptr},
        {"16,14-16,14", {14, 15, 16}, nullptr},
        {"7-7", {7}, nullptr},
        {"15-14", {}, "--cores: \"15-14\" je obracene"},
        {"1,,3", {}, "--cores: \"1,,3\" obsahuje prazdnou polozku"},
        {"3,", {}, "--cores: \"3,\" obsahuje prazdnou polozku"},
        {"39-41", {}, "--cores: jadro 41 je mimo 1..40"},
    };
    for (const ListCase& c : lists) {
        try {
            EXPECT_EQ(parseCoreList("--cores", c.text), c.cores) << c.text;
            EXPECT_EQ(c.refusal, nullptr) << c.text << " was taken";
        } catch (const std::invalid_argument& error) {
            ASSERT_NE(c.refusal, nullptr) << c.text << " was refused: " << error.what();
            EXPECT_EQ(std::string(error.what()), c.refusal);
        }
    }
    struct RangeCase {
        const char* text;
        std::int64_t count;
        const char* refusal;
    };
    // The count is (TO - FROM) / STEP + 1: equal ends give 1, 0:99999:1 gives exactly the limit of
    // 100000, and 0:100000:1 would give 100001. A zero step has no such count and gets its own
    // message.
    const RangeCase ranges[] = {
        {"0.5:0.5:0.1", 1, nullptr},
        {"0:99999:1", 100'000, nullptr},
        {"0:100000:1", 0, "--flux-density: \"0:100000:1\" ma vic nez 100000 hodnot"},
        {"0.5:0.4:0.1", 0, "--flux-density: \"0.5:0.4:0.1\" je obracene: FROM nad TO"},
        {"1:2:0", 0, "--flux-density: krok \"1:2:0\" musi byt vetsi nez 0"},
    };
    for (const RangeCase& c : ranges) {
        try {
            EXPECT_EQ(parseDecimalRange("--flux-density", c.text).count(), c.count) << c.text;
            EXPECT_EQ(c.refusal, nullptr) << c.text << " was taken";
        } catch (const std::invalid_argument& error) {
            ASSERT_NE(c.refusal, nullptr) << c.text << " was refused: " << error.what();
            EXPECT_EQ(std::string(error.what()), c.refusal);
        }
    }
}

TEST(NumberRules, EverySortKeyByItsName) {
    // A new SortKey needs its row added here by hand.
    const std::pair<const char*, SortKey> keys[] = {{"efficiency", SortKey::Efficiency},
                                                    {"temperature", SortKey::Temperature},
                                                    {"mass", SortKey::Mass},
                                                    {"cost", SortKey::Cost},
                                                    {"loss", SortKey::Loss}};
    for (const auto& [name, key] : keys) EXPECT_EQ(parseSortKey("--sort", name), key) << name;
    // Case matters in the names: "mass" is taken and "Mass" refused.
    EXPECT_THROW(parseSortKey("--sort", "Mass"), std::invalid_argument);
}

}  // namespace
}  // namespace trafo
