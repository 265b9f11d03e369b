// `trafo design`: one pass of the design calculations without a screen, printed as JSON.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/catalogue_options.h"
#include "app/material_options.h"
#include "cli/command_line.h"
#include "cli/option_table.h"
#include "dc_design/dc_requirement.h"
#include "design/design_record.h"
#include "library/asked_design.h"

namespace trafo {

struct Secondary {
    double voltage = 0;  // V; of each half when centre-tapped
    double current = 0;
    bool centreTapped = false;  // typed as 2xU,I
};

// What `trafo design` takes, as its option rows parse it.
struct DesignOptions {
    std::optional<double> primaryVoltage;  // V; of both halves in series for a dual primary
    bool dualPrimary = false;              // typed as 2xU: two halves of U each
    std::vector<double> primaryTaps;       // V, the mains voltages of the primary's other taps
    std::vector<Secondary> secondaries;
    DcRequirement dc;  // the DC outputs, each on a winding after the secondaries
    std::optional<double> core;
    std::optional<double> fluxDensity;
    std::optional<double> currentDensity;
    bool interlayers = true;
    bool strictLayers = false;  // the layers counted by computeStrictLayers
    MainsSettings mains;
    MaterialChoice materials;  // the wires and the steel
    SteelOrLossNumber steelOrLossNumber;
    std::optional<std::string> sheet;  // the winding sheet's PDF file
    CatalogueChoice catalogue;
};

// The design's option rows, shared with `trafo library save`; the requirement's and the
// answers' rows are required.
OptionTable designOptionTable(DesignOptions& options);

// What the options ask for, on the stored catalogue; every required row must have been given.
AskedDesign askedOf(const DesignOptions& options);

// The library keeps what a design is recomputed from by name: a design on another catalogue,
// bobbin or wire table than the stored ones, or with strict layers, is refused (a usage error
// naming `option`).
void requireStoredMaterials(const DesignOptions& options, const char* option);

// The subcommand and its options. Its run prints the record and the outcome on standard
// output and returns 0; a floating-point fault in a step, where the dialogue would end with a
// run-time error, is the outcome refused with reason calculationFault and the error number,
// and returns 1. With --save the design also goes into the library; a library fault is
// status 1. A bad command line is a usage error naming the option (status 2).
Subcommand addDesignCommand(CLI::App& program);

}  // namespace trafo
