// A design whose secondaries include DC outputs: each output's winding sized by the published
// ratios, the pass run, the rectifier simulated on the finished winding and the winding's AC
// voltage corrected (one or two passes more) until the simulated mean DC at full load and
// nominal mains is the asked one. A capacitor input's winding current is corrected with it, to
// the simulated rms current, when that is above what the pass was asked: its wire then carries
// the current it really has at the asked current density.
#pragma once

#include <vector>

#include "dc_design/dc_requirement.h"
#include "design/design_pass.h"
#include "design/design_record.h"
#include "design/winding_forms.h"
#include "rectifier/rectifier.h"

namespace trafo {

struct DcOutputDesign {
    DcOutput asked;
    double winding = 0;               // the record's winding that feeds it
    bool centreTapped = false;        // CentreTap and Dual
    AcWinding byRatio{0, 0};          // V and A of the winding (of a half when centre-tapped)
    double windingVoltage = 0;        // V, the AC voltage the last pass was asked (of a half)
    double windingCurrent = 0;        // A, the current the last pass was asked (of a half)
    int corrections = 0;              // passes run again after the first
    double capacitance = 0;           // F
    bool simulated = false;           // capacitor input, on an accepted design
    RectifierSource source{0, 0, 0};  // at nominal mains, as the rectifier sees the winding
    RectifierResult low{}, nominal{}, high{};
    double rmsCurrentDensity = 0;      // A/mm2, the simulated rms current over the bare wire area
    bool withinTolerance = true;       // the nominal mean DC within the asked tolerance
    bool withinCurrentDensity = true;  // the rms current density within the design's
};

struct DcDesign {
    PassOutcome outcome;
    WindingForms forms;                   // the requirement's, with the centre-tapped DC windings
    std::vector<DcOutputDesign> outputs;  // in the order asked
    DesignRequirement requirement;        // the last pass's, with the corrected windings
};

// The windings of the DC outputs go after the requirement's own secondaries (its count must
// leave room for them; the caller refuses more than kMaxSecondaries). `record` must be in its
// start-up state; it holds the last pass's design afterwards.
DcDesign designWithDcOutputs(DesignRecord& record, const DesignRequirement& requirement,
                             const DesignAnswers& answers, const DcRequirement& dc);

// The requirement with the DC outputs' windings sized by ratio, and each output's first
// figures (winding, ratio, capacitor); exposed for the explorer, which sweeps on it.
DesignRequirement withDcWindings(const DesignRequirement& requirement, const DcRequirement& dc,
                                 double mainsFrequency, std::vector<DcOutputDesign>& outputs);

// Simulates each output on a finished, accepted record at low, nominal and high mains and
// checks it against the tolerance and the current density.
void simulateDcOutputs(const DesignRecord& record, const DcRequirement& dc,
                       std::vector<DcOutputDesign>& outputs);

}  // namespace trafo
