// What a design was asked for: the requirement, the dialogue's answers, the mains settings and
// the catalogue. Everything a design is recomputed from.
#pragma once

#include <string>
#include <vector>

#include "design/design_pass.h"
#include "design/design_record.h"

namespace trafo {

// The materials a design was asked on other than the stored 1992 ones, as the options gave them
// (a name, or a file's path with its content kept here, so that the design is recomputed the
// same after the file changes). All empty: the stored catalogue, bobbins and wires.
struct AskedMaterials {
    std::string catalogue;      // --catalogue: a name or a file's path
    std::string catalogueFile;  // the file's content, when it is a file
    std::string bobbin;         // --bobbin as given
    std::string wires;          // --wires: a name or a file's path
    std::string wiresFile;      // the file's content, when it is a file
    std::string steel;          // --steel

    bool empty() const {
        return catalogue.empty() && bobbin.empty() && wires.empty() && steel.empty();
    }
    friend bool operator==(const AskedMaterials&, const AskedMaterials&) = default;
};

// An option beyond the 1992 requirement as it was typed: its long name, and its text (empty
// for a flag).
struct TypedOption {
    std::string name;
    std::string text;
    friend bool operator==(const TypedOption&, const TypedOption&) = default;
};

struct AskedDesign {
    double primaryVoltage = 0;
    std::vector<SecondaryRequirement> secondaries;
    int core = 0;
    double fluxDensity = 0;
    double currentDensity = 0;
    bool interlayers = true;
    double mainsFrequency = MainsSettings{}.mainsFrequency;
    double lossNumber = MainsSettings{}.lossNumber;
    std::string catalogueName;
    std::string catalogueVersion;
    AskedMaterials materials;
    // The options beyond the 1992 requirement and the materials, as typed, in order: the DC
    // outputs and their settings, a dual primary's and centre-tapped secondaries' windings
    // (then every secondary is here, and `primaryVoltage` and `secondaries` are what they ask
    // for), the primary's taps, the strict layer count, the estimate. Empty for a design the
    // dialogue could have made.
    std::vector<TypedOption> typedOptions;

    // Every number compared by its bits: -0 and 0 differ, a NaN equals itself.
    friend bool operator==(const AskedDesign& a, const AskedDesign& b);
};

// With the stored catalogue's name and version.
AskedDesign askedOnStoredCatalogue();

DesignRequirement requirementOf(const AskedDesign& asked);
DesignAnswers answersOf(const AskedDesign& asked);
MainsSettings mainsOf(const AskedDesign& asked);

// What a design JSON (as `trafo design` prints it) was asked for, read from its record: the
// voltages and currents, the core, the densities and the mains; the interlayers are taken as
// asked when a winding has one (a design without any recomputes the same either way when it
// stopped before the layers; otherwise `recomputeAsked` settles it).
AskedDesign askedOfRecord(const DesignRecord& record);

}  // namespace trafo
