/*
 * Parses the DC output options into a DcRequirement and holds the words for rectifiers and
 * filters. The two word tables are read both ways: parseDcOutput looks a word up to get its value,
 * and the name functions look a value up to get its word, so parsing and JSON cannot drift apart.
 * The rows from dcOutputRows keep references into the caller's DcRequirement, which must outlive
 * them. Refused texts end in std::invalid_argument that starts with the option's name.
 */
#include "app/dc_output_options.h"

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "cli/command_line_text.h"
#include "cli/number_parser.h"

namespace trafo {

namespace {

constexpr const char* kNotANumber = CLI_N_("\"%s\" neni cislo");

// The bound is exclusive, so 0 is refused; used where zero would be meaningless, such as a voltage
// or a capacitor.
const NumberRule kPositive{
    .notANumber = kNotANumber,
    .lowest = NumberBound{0, false, CLI_N_("\"%s\" musi byt vetsi nez 0")},
};
// Inclusive bound: a diode drop of 0 stands for an ideal diode.
const NumberRule kNonNegative{
    .notANumber = kNotANumber,
    .lowest = NumberBound{0, true, CLI_N_("\"%s\" je mensi nez 0")},
};

// No word here may also stand in kFilters: parseDcOutput tells a rectifier from a filter by the
// word alone.
constexpr std::array<std::pair<const char*, RectifierKind>, 4> kKinds{{
    {"bridge", RectifierKind::Bridge},
    {"centre-tap", RectifierKind::CentreTap},
    {"half-wave", RectifierKind::HalfWave},
    {"dual", RectifierKind::Dual},
}};
constexpr std::array<std::pair<const char*, RectifierFilter>, 2> kFilters{{
    {"capacitor", RectifierFilter::Capacitor},
    {"choke", RectifierFilter::Choke},
}};

// Splits at commas and keeps empty fields: "15,,dual" gives three fields, the middle one empty.
// The views point into the caller's text, which must live as long as they are used.
std::vector<std::string_view> fieldsOf(std::string_view text) {
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t comma = text.find(',');
        // With no comma left, the count is npos and substr returns the whole rest, so the last
        // field needs no special case.
        fields.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos) return fields;
        text.remove_prefix(comma + 1);
    }
}

[[noreturn]] void refuse(std::string_view option, const std::string& message) {
    throw std::invalid_argument(std::string(option) + ": " + message);
}

OptionRow numberRow(OptionSpec spec, double& slot, const NumberRule& rule) {
    OptionRow row;
    row.spec = spec;
    // The slot and the rule are held by reference, as the callback runs long after this function
    // returns. The rules passed here are constants of this namespace.
    row.take = [&slot, &rule, name = spec.name](const std::string& text) {
        slot = parseNumber(name, text, rule);
    };
    return row;
}

}  // namespace

// A value missing from the table gives an empty word, so a new RectifierKind needs its row in
// kKinds.
const char* rectifierKindName(RectifierKind kind) {
    for (const auto& [name, value] : kKinds) {
        if (value == kind) return name;
    }
    return "";
}

const char* rectifierFilterName(RectifierFilter filter) {
    for (const auto& [name, value] : kFilters) {
        if (value == filter) return name;
    }
    return "";
}

DcOutput parseDcOutput(std::string_view option, std::string_view text) {
    const std::vector<std::string_view> fields = fieldsOf(text);
    // Two fields are the bare voltage and current; four are the most, with one rectifier and one
    // filter after them.
    if (fields.size() < 2 || fields.size() > 4) {
        refuse(option, filledIn(cliText("\"%s\" neni napeti a proud, U,I[,KIND][,FILTER]"),
                                {std::string(text)}));
    }
    DcOutput output;
    output.voltage = parseNumber(option, fields[0], kPositive);
    output.current = parseNumber(option, fields[1], kPositive);
    bool kindGiven = false;
    bool filterGiven = false;
    // The words may come in either order: "15,0.5,choke,bridge" means the same as
    // "15,0.5,bridge,choke". A word left out keeps DcOutput's own default.
    for (std::size_t k = 2; k < fields.size(); ++k) {
        bool known = false;
        bool twice = false;
        for (const auto& [name, kind] : kKinds) {
            if (fields[k] != name) continue;
            // The flag is read before it is set. In "12,1,bridge,dual" the first word finds it
            // false and the second finds it true, which marks the repeat.
            twice = kindGiven;
            output.kind = kind;
            kindGiven = known = true;
        }
        for (const auto& [name, filter] : kFilters) {
            if (fields[k] != name) continue;
            twice = filterGiven;
            output.filter = filter;
            filterGiven = known = true;
        }
        if (twice) {
            refuse(option, filledIn(cliText("\"%s\": usmernovac nebo filtr je zadan dvakrat"),
                                    {std::string(text)}));
        }
        if (!known) {
            refuse(option,
                   filledIn(cliText("\"%s\" neni usmernovac (bridge, centre-tap, half-wave, "
                                    "dual) ani filtr (capacitor, choke)"),
                            {std::string(fields[k])}));
        }
    }
    // Checked after the loop because the rule concerns the pair, and the two words may stand in
    // either order or be left to the defaults.
    if (rectifierRefusal(output)) {
        refuse(option, cliText("jednocestny usmernovac (half-wave) nemuze napajet tlumivku "
                               "(choke)"));
    }
    return output;
}

OptionTable dcOutputRows(DcRequirement& dc) {
    OptionRow outputs;
    outputs.spec = {"--dc", "U,I[,KIND][,FILTER]",
                    CLI_N_("stejnosmerny vystup pres usmernovac: napeti ve V a proud v A pri "
                           "plne zatezi; KIND bridge (vychozi), centre-tap, half-wave nebo dual "
                           "(+U a -U); FILTER capacitor (vychozi) nebo choke; kazdy ma vlastni "
                           "vinuti, s --secondary nejvys 7"),
                    ""};
    outputs.kind = OptionKind::Repeated;
    // Appends to the outputs already there; a caller that reads the options a second time must
    // start from an empty list.
    outputs.takeAll = [&dc](const std::vector<std::string>& texts) {
        for (const std::string& text : texts) dc.outputs.push_back(parseDcOutput("--dc", text));
    };
    OptionRow capacitor;
    capacitor.spec = {"--capacitor", "UF",
                      CLI_N_("filtracni kondenzator v mikrofaradech; vychozi: podle --ripple"), ""};
    capacitor.take = [&dc](const std::string& text) {
        // Typed in microfarads but stored in farads: 4700 becomes 0.0047. The JSON multiplies by
        // the inverse factor.
        dc.capacitance = parseNumber("--capacitor", text, kPositive) * 1e-6;
    };
    // Writes straight into the requirement, so the default in DcRequirement stands when the option
    // is not given.
    OptionRow ripple =
        numberRow({"--ripple", "PCT",
                   CLI_N_("zvlneni spicka-spicka v procentech stejnosmerneho napeti, "
                          "z nehoz se urci kondenzator; vychozi: 10"),
                   ""},
                  dc.ripplePercent, kPositive);
    OptionRow drop = numberRow(
        {"--diode-drop", "V", CLI_N_("ubytek napeti na jedne diode ve V; vychozi: 0.7"), ""},
        dc.diodeDrop, kNonNegative);
    OptionRow tolerance = numberRow(
        {"--dc-tolerance", "PCT",
         CLI_N_("povolena odchylka simulovaneho stejnosmerneho napeti od zadaneho v procentech; "
                "vychozi: 5"),
         ""},
        dc.tolerancePercent, kPositive);
    return {outputs, drop, ripple, capacitor, tolerance};
}

}  // namespace trafo
