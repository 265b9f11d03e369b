// The options that choose the materials: --wires TABLE|FILE, --steel GRADE,
// and --loss-number refused beside --steel; for `trafo design` and `trafo explore`.
#pragma once

#include <string>

#include "catalogue/material_choice.h"
#include "cli/option_table.h"
#include "design/design_record.h"

namespace trafo {

extern const OptionSpec kWiresOption;
extern const OptionSpec kSteelOption;

// What a row that takes --loss-number or --steel must know of the other.
struct SteelOrLossNumber {
    bool steelGiven = false;
    bool lossNumberGiven = false;
};

// Rows taking their values straight into `materials`; each throws std::invalid_argument
// naming the option (a file refused: its file, line and field).
OptionRow wiresRow(MaterialChoice& materials);
OptionRow steelRow(MaterialChoice& materials, SteelOrLossNumber& given);
// The --loss-number row that refuses to go with --steel.
OptionRow lossNumberBesideSteelRow(MainsSettings& mains, SteelOrLossNumber& given);

// The materials from the texts as typed (empty: not given); std::invalid_argument as the rows.
MaterialChoice materialsOf(const std::string& wires, const std::string& steel,
                           bool lossNumberGiven);

}  // namespace trafo
