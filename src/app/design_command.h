// `trafo design`: one pass of the design calculations without a screen, printed as JSON.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/catalogue_options.h"
#include "app/estimate_options.h"
#include "app/material_options.h"
#include "cli/command_line.h"
#include "cli/option_table.h"
#include "dc_design/dc_requirement.h"
#include "design/design_record.h"
#include "dialogue/report_stream.h"
#include "library/asked_design.h"
#include "library/recomputed_design.h"
#include "render/sheet_materials.h"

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
    std::optional<std::string> sheet;   // the winding sheet's PDF file
    std::optional<std::string> report;  // the printed report's PDF file
    CatalogueChoice catalogue;
    EstimateTexts estimate;  // --estimate, --building-factor, --ambient
    AskedMaterials given;    // --catalogue, --bobbin, --wires, --steel as given, with the files
    // The windings' and the DC outputs' options as typed (--primary, --primary-taps,
    // --secondary, --dc and its settings), for what the library keeps of them.
    std::vector<TypedOption> typed;
};

// The design's option rows, shared with `trafo library save`; the requirement's and the
// answers' rows are required.
OptionTable designOptionTable(DesignOptions& options);

// What the options ask for, with the materials as given; every required row must have been
// given.
AskedDesign askedOf(const DesignOptions& options);

// At least one winding and at most seven, and the primary's taps within reach: else a usage
// error naming the option at fault.
void requireWindings(const DesignOptions& options);

// The design pass the options ask for and its answer as `trafo design` prints it (with the
// catalogue's and the materials' keys); std::invalid_argument naming --bobbin when a bobbin
// leaves the core no winding space.
ComputedDesign answerOfDesign(const DesignOptions& options);

// What was asked as the options that ask it; std::invalid_argument or CatalogueFileError for
// materials that are no longer known.
DesignOptions optionsOfAsked(const AskedDesign& asked);

// The design the options ask for, with what its documents show beyond the record: the winding
// sheet's options (the layer rule, the estimate's lines, the materials, the leads) and the
// report's (the wires' names, the leads), as `trafo design --sheet` and `--report` draw them.
struct DesignDocuments {
    ComputedDesign computed;
    render::WindingSheetOptions sheet;
    ReportMaterials report;
};
DesignDocuments designDocumentsOf(const DesignOptions& options);

// The design computed again from what was asked, on its own materials: the answer `trafo
// design` gives for it. Throws LibraryError when its materials cannot be had.
ComputedDesign recomputeAsked(const AskedDesign& asked);
// ... with its documents' options (none for a design of the dialogue's kind).
DesignDocuments recomputeAskedWithDocuments(const AskedDesign& asked);

// The subcommand and its options. Its run prints the record and the outcome on standard
// output and returns 0; a floating-point fault in a step, where the dialogue would end with a
// run-time error, is the outcome refused with reason calculationFault and the error number,
// and returns 1. With --save the design also goes into the library; a library fault is
// status 1. A bad command line is a usage error naming the option (status 2).
Subcommand addDesignCommand(CLI::App& program);

}  // namespace trafo
