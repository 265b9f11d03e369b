// Reading the mains and lamination options.
#include "cli/mains_options.h"

#include <limits>
#include <string>

#include "cli/command_line_text.h"

namespace trafo {

namespace {

// Defines the three mains options: for each a rule for its number, a parse function that applies
// the rule under the option's name, and a spec with the help and usage texts. A row function joins
// spec and parser to one field of MainsSettings, so that parsing the command line writes straight
// into the caller's settings.
constexpr const char* kNotANumber = CLI_N_("\"%s\" neni cislo");

OptionRow rowOf(const OptionSpec& spec, double& slot, double (*parse)(std::string_view)) {
    OptionRow row;
    row.spec = spec;
    // The row keeps a reference to the field, so the settings must outlive the parse. A refused
    // text throws before the assignment and leaves the field as it was.
    row.take = [&slot, parse](const std::string& text) { slot = parse(text); };
    return row;
}

}  // namespace

// The text is read as a real number before the comparison, so "50.0" and "5e1" pass as 50, while
// "55" gets the notOneOf message.
const NumberRule kMainsFrequencyRule{
    .notANumber = kNotANumber,
    .oneOf = {50, 60},
    .notOneOf = CLI_N_("sitovy kmitocet je 50 nebo 60 Hz, ne \"%s\""),
};

// The built-in 2.6 W/kg is a single-precision value; a typed one is held the same way, so that
// "--loss-number 2.6" gives the very numbers of the default.
const NumberRule kLossNumberRule{
    .notANumber = kNotANumber,
    .lowest = NumberBound{0, false, CLI_N_("ztratove cislo je vetsi nez 0 W/kg, ne \"%s\"")},
    .highest = NumberBound{std::numeric_limits<float>::max(), true,
                           CLI_N_("ztratove cislo je vetsi nez 0 W/kg, ne \"%s\"")},
};

const NumberRule kPrimaryVoltageRule{
    .notANumber = kNotANumber,
    .lowest = NumberBound{0, false, CLI_N_("napeti je vetsi nez 0 V, ne \"%s\"")},
};

double parseMainsFrequency(std::string_view text) {
    return parseNumber("--frequency", text, kMainsFrequencyRule);
}

double parseLossNumber(std::string_view text) {
    // The rule's upper bound is the largest float, checked before this cast, so the conversion
    // cannot overflow. A typed 2.6 comes back as about 2.5999999.
    return static_cast<float>(parseNumber("--loss-number", text, kLossNumberRule));
}

double parsePrimaryVoltage(std::string_view text) {
    return parseNumber("--primary-voltage", text, kPrimaryVoltageRule);
}

// The default stands in the help text itself, since rowOf sets no shownDefault; it has to be kept
// in step with the initial value in MainsSettings. The same holds for the two specs below.
const OptionSpec kFrequencyOption{"--frequency", "50|60",
                                  CLI_N_("sitovy kmitocet v Hz, 50 nebo 60; vychozi: 50"),
                                  "[--frequency 50|60]"};
const OptionSpec kLossNumberOption{
    "--loss-number", "W/KG",
    CLI_N_("ztraty plechu jadra pri 1 T a sitovem kmitoctu, ve W/kg (jakosti nize); "
           "vychozi: 2.6"),
    "[--loss-number W/KG]"};
const OptionSpec kPrimaryVoltageOption{
    "--primary-voltage", "V",
    CLI_N_("sitove napeti, ktere dialog nabidne pro primar, ve voltech; vychozi: 220"),
    "[--primary-voltage V]"};

OptionRow frequencyRow(MainsSettings& mains) {
    return rowOf(kFrequencyOption, mains.mainsFrequency, parseMainsFrequency);
}

OptionRow lossNumberRow(MainsSettings& mains) {
    return rowOf(kLossNumberOption, mains.lossNumber, parseLossNumber);
}

OptionRow primaryVoltageRow(MainsSettings& mains) {
    return rowOf(kPrimaryVoltageOption, mains.primaryVoltage, parsePrimaryVoltage);
}

// The pieces join into one msgid, so changing any line of it needs the matching translation
// changed too. By its formula 10 kg at 1 T and 2.6 W/kg lose 2.6 x 1 x 10 x 1.3 = 33.8 W.
const char* const kSteelGradeTable = CLI_N_(
    "Ztratove cislo (--loss-number, W/kg pri 1 T a sitovem kmitoctu) beznych plechu:\n"
    "  2.6   vychozi: obycejny neorientovany plech, s rezervou\n"
    "  5     H50 neorientovany valcovany za tepla (asi 5 W/kg)\n"
    "  1.8   H18 valcovany za studena (asi 1.8 W/kg)\n"
    "  1.1   Z11 orientovany (1.1 W/kg)\n"
    "Vzorce berou ztraty jako p x B^2 x m x 1.3; cisla jsou udavane ztraty jakosti pri\n"
    "50 Hz. Pri 60 Hz ma plech ztraty asi 1.3krat vetsi nez pri 50 Hz.\n");

}  // namespace trafo
