// The mains and lamination options: --frequency, --loss-number, --primary-voltage.
#pragma once

#include <string_view>

namespace trafo {

// Each throws std::invalid_argument with a message that names the option.
double parseMainsFrequency(std::string_view text);  // 50 or 60
double parseLossNumber(std::string_view text);      // above 0, held in single precision
double parsePrimaryVoltage(std::string_view text);  // above 0

// What --help says about the loss number: common grades and the figures behind them (Czech,
// cliText() gives it in the language in use).
extern const char* const kSteelGradeTable;

// The help texts of --frequency and --loss-number, for cliText().
extern const char* const kFrequencyText;
extern const char* const kLossNumberText;

}  // namespace trafo
