// Parsing the texts of the explorer's options.
#include "app/explore_options.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "cli/command_line_text.h"
#include "cli/number_parser.h"
#include "design/core_catalogue.h"

namespace trafo {

// Turns the option texts of the explorer into numbers, ranges, core lists and enum values. The
// NumberRule constants and the functions that build rules state what a number may be and which
// message refuses it; the parsers split a text at its separators and hand the pieces to the number
// parser with one of these rules. Errors in the shape of the text itself go through fail(), which
// puts the option's name before the message. The parsers share no mutable state, so they can be
// called in any order.
constexpr const char* kNotANumber = CLI_N_("\"%s\" neni cislo");

const NumberRule kRangeValueRule{
    .form = NumberForm::Decimal,
    .notANumber = CLI_N_("\"%s\" neni desetinne cislo"),
    .maxPlaces = 6,
    .tooManyPlaces = CLI_N_("\"%s\" ma vic nez 6 desetinnych mist"),
    .tooLarge = CLI_N_("\"%s\" je prilis velke"),
};

// Core numbers start at 1, so the size of the catalogue is also the highest number accepted; a
// rule built for one catalogue must not be used with another.
NumberRule coreNumberRule(const CoreCatalogue& cores) {
    return NumberRule{
        .form = NumberForm::Integer,
        .notANumber = CLI_N_("\"%s\" neni cislo jadra"),
        .lowest = NumberBound{1, true, CLI_N_("jadro %s je mimo %s..%s")},
        .highest =
            NumberBound{static_cast<double>(cores.size()), true, CLI_N_("jadro %s je mimo %s..%s")},
    };
}

// No bounds here: a caller that needs a positive number has to compare the result itself, as
// toOptions does for voltages and currents.
const NumberRule kExploreNumberRule{.notANumber = kNotANumber};

const NumberRule kNonNegativeRule{
    .notANumber = kNotANumber,
    .lowest = NumberBound{0, true, CLI_N_("\"%s\" je mensi nez 0")},
};

// One message serves a number that is too low, too high or not whole, so the user reads the whole
// accepted range whichever of the three went wrong.
NumberRule countRule(int lowest, int highest) {
    const char* message = CLI_N_("\"%s\" neni cele cislo od %s do %s");
    return NumberRule{
        .notANumber = kNotANumber,
        .lowest = NumberBound{static_cast<double>(lowest), true, message},
        .highest = NumberBound{static_cast<double>(highest), true, message},
        .notWhole = message,
    };
}

namespace {

// Being noreturn lets parseSortKey and parseInterlayerChoice end in a call of it without a return
// value.
[[noreturn]] void fail(std::string_view option, const std::string& message) {
    throw std::invalid_argument(std::string(option) + ": " + message);
}

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Brings a decimal to a common number of places by appending zeros: units 85 with 2 places becomes
// 850 for 3. It can only widen, so decimals must be at least decimal.places.
std::int64_t scaledTo(const ParsedNumber& decimal, int decimals) {
    std::int64_t units = decimal.units;
    for (int d = decimal.places; d < decimals; ++d) units *= 10;
    return units;
}

}  // namespace

DecimalRange parseDecimalRange(std::string_view option, std::string_view text) {
    const std::size_t first = text.find(':');
    // A missing first colon is carried on as npos, so the one test below covers both colons.
    const std::size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
    if (second == std::string_view::npos)
        fail(option, filledIn(cliText("%s neni FROM:TO:STEP"), {quoted(text)}));
    const ParsedNumber from = readNumber(option, text.substr(0, first), kRangeValueRule);
    const ParsedNumber to =
        readNumber(option, text.substr(first + 1, second - first - 1), kRangeValueRule);
    const ParsedNumber step = readNumber(option, text.substr(second + 1), kRangeValueRule);
    DecimalRange range;
    // The finest of the three sets the scale, so from, to and step become whole numbers of one
    // unit and the grid has no rounding error. For 0.8:1.25:0.1 the scale is 2 places, giving 80,
    // 125 and 10; the values run 80 to 120, and to is pulled back from 125 to 120.
    range.decimals = std::max({from.places, to.places, step.places});
    range.from = scaledTo(from, range.decimals);
    range.to = scaledTo(to, range.decimals);
    range.step = scaledTo(step, range.decimals);
    // The step and the order are checked before count() is asked, which has a meaning only for a
    // positive step and a range that ascends.
    if (range.step <= 0)
        fail(option, filledIn(cliText("krok %s musi byt vetsi nez 0"), {quoted(text)}));
    if (range.to < range.from)
        fail(option, filledIn(cliText("%s je obracene: FROM nad TO"), {quoted(text)}));
    if (range.count() > 100'000)
        fail(option, filledIn(cliText("%s ma vic nez 100000 hodnot"), {quoted(text)}));
    // TO need not lie on the grid: the last value is the last step at or below it.
    range.to = range.from + (range.count() - 1) * range.step;
    return range;
}

namespace {

int coreNumber(std::string_view option, std::string_view text, const NumberRule& rule) {
    return static_cast<int>(parseNumber(option, text, rule));
}

}  // namespace

std::vector<int> parseCoreList(std::string_view option, std::string_view text,
                               const CoreCatalogue& catalogue) {
    const NumberRule rule = coreNumberRule(catalogue);
    std::vector<int> cores;
    std::size_t start = 0;
    // The <= lets an empty text or a trailing comma yield one last empty item, which is refused:
    // in "12," start reaches 3, the size of the text. After a proper last item start is size + 1
    // and the loop ends.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) comma = text.size();
        const std::string_view item = text.substr(start, comma - start);
        if (item.empty())
            fail(option, filledIn(cliText("%s obsahuje prazdnou polozku"), {quoted(text)}));
        const std::size_t dash = item.find('-');
        if (dash == std::string_view::npos) {
            cores.push_back(coreNumber(option, item, rule));
        } else {
            const int low = coreNumber(option, item.substr(0, dash), rule);
            const int high = coreNumber(option, item.substr(dash + 1), rule);
            if (high < low) fail(option, filledIn(cliText("%s je obracene"), {quoted(item)}));
            // Both ends have passed the rule, so one item adds at most as many cores as the
            // catalogue holds.
            for (int core = low; core <= high; ++core) cores.push_back(core);
        }
        start = comma + 1;
    }
    // Overlapping items are allowed and folded here: "12-14,13" collects 12, 13, 14, 13 and
    // returns 12, 13, 14. std::unique removes only neighbours, so the sort has to come first.
    std::sort(cores.begin(), cores.end());
    cores.erase(std::unique(cores.begin(), cores.end()), cores.end());
    return cores;
}

SortKey parseSortKey(std::string_view option, std::string_view text) {
    if (text == "efficiency") return SortKey::Efficiency;
    if (text == "temperature") return SortKey::Temperature;
    if (text == "mass") return SortKey::Mass;
    if (text == "cost") return SortKey::Cost;
    if (text == "loss") return SortKey::Loss;
    fail(option,
         filledIn(cliText("neznamy klic razeni %s (efficiency, temperature, mass, cost nebo loss)"),
                  {quoted(text)}));
}

InterlayerChoice parseInterlayerChoice(std::string_view option, std::string_view text) {
    if (text == "yes") return InterlayerChoice::Yes;
    if (text == "no") return InterlayerChoice::No;
    if (text == "both") return InterlayerChoice::Both;
    fail(option, filledIn(cliText("%s neni yes, no ani both"), {quoted(text)}));
}

double parseExploreNumber(std::string_view option, std::string_view text) {
    return parseNumber(option, text, kExploreNumberRule);
}

double parseNonNegative(std::string_view option, std::string_view text) {
    return parseNumber(option, text, kNonNegativeRule);
}

// Splits at the first comma, so "12,1.5" is 12 V and 1.5 A. The signs are not checked here;
// toOptions refuses values that are not above 0.
SecondaryRequirement parseSecondaryText(std::string_view option, std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
        fail(option, filledIn(cliText("%s neni napeti a proud, U,I"), {quoted(text)}));
    }
    return {parseExploreNumber(option, text.substr(0, comma)),
            parseExploreNumber(option, text.substr(comma + 1))};
}

}  // namespace trafo
