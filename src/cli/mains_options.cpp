// Reading the mains and lamination options.
#include "cli/mains_options.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "cli/command_line_text.h"

namespace trafo {

namespace {

double numberOf(std::string_view option, std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() ||
        !std::isfinite(value)) {
        throw std::invalid_argument(std::string(option) + ": " +
                                    filledIn(cliText("\"%s\" neni cislo"), {std::string(text)}));
    }
    return value;
}

}  // namespace

double parseMainsFrequency(std::string_view text) {
    const double hertz = numberOf("--frequency", text);
    if (hertz != 50 && hertz != 60) {
        throw std::invalid_argument(
            "--frequency: " +
            filledIn(cliText("sitovy kmitocet je 50 nebo 60 Hz, ne \"%s\""), {std::string(text)}));
    }
    return hertz;
}

// The built-in 2.6 W/kg is a single-precision value; a typed one is held the same way, so that
// "--loss-number 2.6" gives the very numbers of the default.
double parseLossNumber(std::string_view text) {
    const double perKilogram = numberOf("--loss-number", text);
    if (!(perKilogram > 0) || perKilogram > std::numeric_limits<float>::max()) {
        throw std::invalid_argument(
            "--loss-number: " + filledIn(cliText("ztratove cislo je vetsi nez 0 W/kg, ne \"%s\""),
                                         {std::string(text)}));
    }
    return static_cast<float>(perKilogram);
}

double parsePrimaryVoltage(std::string_view text) {
    const double volts = numberOf("--primary-voltage", text);
    if (!(volts > 0)) {
        throw std::invalid_argument(
            "--primary-voltage: " +
            filledIn(cliText("napeti je vetsi nez 0 V, ne \"%s\""), {std::string(text)}));
    }
    return volts;
}

const char* const kSteelGradeTable = CLI_N_(
    "Ztratove cislo (--loss-number, W/kg pri 1 T a sitovem kmitoctu) beznych plechu:\n"
    "  2.6   vychozi: obycejny neorientovany plech, s rezervou\n"
    "  5     H50 neorientovany valcovany za tepla (asi 5 W/kg)\n"
    "  1.8   H18 valcovany za studena (asi 1.8 W/kg)\n"
    "  1.1   Z11 orientovany (1.1 W/kg)\n"
    "Vzorce berou ztraty jako p x B^2 x m x 1.3; cisla jsou udavane ztraty jakosti pri\n"
    "50 Hz. Pri 60 Hz ma plech ztraty asi 1.3krat vetsi nez pri 50 Hz.\n");

const char* const kFrequencyText = CLI_N_("sitovy kmitocet v Hz; vychozi: 50");
const char* const kLossNumberText = CLI_N_(
    "ztraty plechu jadra pri 1 T a sitovem kmitoctu, ve W/kg (jakosti nize); "
    "vychozi: 2.6");

}  // namespace trafo
