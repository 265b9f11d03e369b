// Parsing the texts of the explorer's options.
#include "app/explore_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "app/command_line_text.h"
#include "design/core_catalogue.h"

namespace trafo {

namespace {

constexpr int kMaxDecimals = 6;

[[noreturn]] void fail(std::string_view option, const std::string& message) {
    throw std::invalid_argument(std::string(option) + ": " + message);
}

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// A decimal "[-]digits[.digits]" as an integer count of 10^-decimals.
struct Decimal {
    std::int64_t units = 0;
    int decimals = 0;
};

Decimal parseDecimal(std::string_view option, std::string_view text) {
    Decimal decimal;
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            fail(option, filledIn(cliText("%s neni desetinne cislo"), {quoted(text)}));
        digits = true;
        if (point && ++decimal.decimals > kMaxDecimals) {
            fail(option, filledIn(cliText("%s ma vic nez 6 desetinnych mist"), {quoted(text)}));
        }
        if (decimal.units > 1'000'000'000'000)
            fail(option, filledIn(cliText("%s je prilis velke"), {quoted(text)}));
        decimal.units = decimal.units * 10 + (c - '0');
    }
    if (!digits) fail(option, filledIn(cliText("%s neni desetinne cislo"), {quoted(text)}));
    if (negative) decimal.units = -decimal.units;
    return decimal;
}

std::int64_t scaledTo(Decimal decimal, int decimals) {
    for (int d = decimal.decimals; d < decimals; ++d) decimal.units *= 10;
    return decimal.units;
}

int parseCoreNumber(std::string_view option, std::string_view text, const CoreCatalogue& cores) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        fail(option, filledIn(cliText("%s neni cislo jadra"), {quoted(text)}));
    }
    if (!cores.holds(number)) {
        fail(option, filledIn(cliText("jadro %s je mimo 1..%s"),
                              {std::string(text), std::to_string(cores.size())}));
    }
    return number;
}

}  // namespace

DecimalRange parseDecimalRange(std::string_view option, std::string_view text) {
    const std::size_t first = text.find(':');
    const std::size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
    if (second == std::string_view::npos)
        fail(option, filledIn(cliText("%s neni FROM:TO:STEP"), {quoted(text)}));
    const Decimal from = parseDecimal(option, text.substr(0, first));
    const Decimal to = parseDecimal(option, text.substr(first + 1, second - first - 1));
    const Decimal step = parseDecimal(option, text.substr(second + 1));
    DecimalRange range;
    range.decimals = std::max({from.decimals, to.decimals, step.decimals});
    range.from = scaledTo(from, range.decimals);
    range.to = scaledTo(to, range.decimals);
    range.step = scaledTo(step, range.decimals);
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

std::vector<int> parseCoreList(std::string_view option, std::string_view text,
                               const CoreCatalogue& cores) {
    std::vector<int> list;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) comma = text.size();
        const std::string_view item = text.substr(start, comma - start);
        if (item.empty())
            fail(option, filledIn(cliText("%s obsahuje prazdnou polozku"), {quoted(text)}));
        const std::size_t dash = item.find('-');
        if (dash == std::string_view::npos) {
            list.push_back(parseCoreNumber(option, item, cores));
        } else {
            const int low = parseCoreNumber(option, item.substr(0, dash), cores);
            const int high = parseCoreNumber(option, item.substr(dash + 1), cores);
            if (high < low) fail(option, filledIn(cliText("%s je obracene"), {quoted(item)}));
            for (int core = low; core <= high; ++core) list.push_back(core);
        }
        start = comma + 1;
    }
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
    return list;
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
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() ||
        !std::isfinite(value)) {
        fail(option, filledIn(cliText("%s neni cislo"), {quoted(text)}));
    }
    return value;
}

double parseNonNegative(std::string_view option, std::string_view text) {
    const double value = parseExploreNumber(option, text);
    if (value < 0) fail(option, filledIn(cliText("%s je mensi nez 0"), {quoted(text)}));
    return value;
}

SecondaryRequirement parseSecondaryText(std::string_view option, std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
        fail(option, filledIn(cliText("%s neni napeti a proud, U,I"), {quoted(text)}));
    }
    return {parseExploreNumber(option, text.substr(0, comma)),
            parseExploreNumber(option, text.substr(comma + 1))};
}

}  // namespace trafo
