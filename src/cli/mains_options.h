// The mains and lamination options: --frequency, --loss-number, --primary-voltage, defined
// here once for every command that takes them.
#pragma once

#include <string_view>

#include "cli/number_parser.h"
#include "cli/option_table.h"
#include "design/design_record.h"

namespace trafo {

// Each throws std::invalid_argument with a message that names the option.
double parseMainsFrequency(std::string_view text);  // 50 or 60
double parseLossNumber(std::string_view text);      // above 0, held in single precision
double parsePrimaryVoltage(std::string_view text);  // above 0

// The rules of their numbers.
extern const NumberRule kMainsFrequencyRule;
extern const NumberRule kLossNumberRule;
extern const NumberRule kPrimaryVoltageRule;

// Name, value, help text and usage piece of each.
extern const OptionSpec kFrequencyOption;
extern const OptionSpec kLossNumberOption;
extern const OptionSpec kPrimaryVoltageOption;

// The rows that parse each into `mains` as it is given.
OptionRow frequencyRow(MainsSettings& mains);
OptionRow lossNumberRow(MainsSettings& mains);
OptionRow primaryVoltageRow(MainsSettings& mains);

// What --help says about the loss number: common grades and the figures behind them (Czech,
// cliText() gives it in the language in use).
extern const char* const kSteelGradeTable;

}  // namespace trafo
