/*
 * Builds the JSON object that describes the DC outputs of a design. dcOutputsJson writes one item
 * for each output, with the simulation's figures only where one was run, and then puts the shared
 * settings in front of the list. The ordered JSON type keeps keys in the order they are added, so
 * moving a line here changes the printed answer.
 */
#include "app/dc_output_json.h"

#include "app/dc_output_options.h"

namespace trafo {

namespace {

// A list of pairs that each start with a string becomes a JSON object. The same function serves
// low, nominal and high mains, so the three carry the same keys.
nlohmann::ordered_json resultJson(const RectifierResult& result) {
    return {{"meanDcVoltage", result.meanDcVoltage},
            {"ripplePeakToPeak", result.ripplePeakToPeak},
            {"ripplePercent", result.ripplePercent},
            {"windingRmsCurrent", result.windingRmsCurrent},
            {"windingPeakCurrent", result.windingPeakCurrent},
            {"diodePeakInverseVoltage", result.diodePeakInverse},
            {"diodePeakCurrent", result.diodePeakCurrent},
            {"capacitorNoLoadVoltage", result.capacitorNoLoadVoltage},
            {"settled", result.settled}};
}

// A choke is tested first, so its correction count has no say in the word. For a capacitor, 0
// corrections gives "capacitor-ratio" and 1 or more the corrected form.
const char* howSized(const DcOutputDesign& output) {
    if (output.asked.filter == RectifierFilter::Choke) return "choke-ratio";
    return output.corrections == 0 ? "capacitor-ratio" : "capacitor-ratio-corrected-by-simulation";
}

}  // namespace

nlohmann::ordered_json dcOutputsJson(const DcRequirement& dc,
                                     const std::vector<DcOutputDesign>& outputs) {
    // Made an array explicitly, so that no outputs print as [] and not as null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const DcOutputDesign& output : outputs) {
        nlohmann::ordered_json item;
        item["asked"] = {{"voltage", output.asked.voltage},
                         {"current", output.asked.current},
                         {"kind", rectifierKindName(output.asked.kind)},
                         {"filter", rectifierFilterName(output.asked.filter)}};
        item["winding"] = output.winding;
        item["acWinding"] = {
            {"centreTapped", output.centreTapped},      {"voltage", output.windingVoltage},
            {"current", output.windingCurrent},         {"byRatioVoltage", output.byRatio.voltage},
            {"byRatioCurrent", output.byRatio.current}, {"sized", howSized(output)},
            {"corrections", output.corrections}};
        // Only a capacitor filter has this key. The capacitance is held in farads: 0.0047 is
        // written as 4700.
        if (output.asked.filter == RectifierFilter::Capacitor)
            item["capacitorMicrofarads"] = output.capacitance * 1e6;
        item["premagnetisesCore"] = premagnetisesCore(output.asked);
        item["simulated"] = output.simulated;
        // Without a simulation these keys are left out, not written as zeros; a reader should test
        // "simulated" first.
        if (output.simulated) {
            item["source"] = {{"noLoadVoltage", output.source.noLoadRms},
                              {"resistance", output.source.resistance},
                              {"leakageInductance", "neglected"}};
            item["simulation"] = {{"lowMains", resultJson(output.low)},
                                  {"nominalMains", resultJson(output.nominal)},
                                  {"highMains", resultJson(output.high)}};
            item["rmsCurrentDensity"] = output.rmsCurrentDensity;
            item["withinTolerance"] = output.withinTolerance;
            item["withinCurrentDensity"] = output.withinCurrentDensity;
        }
        list.push_back(item);
    }
    nlohmann::ordered_json answer = {{"diodeDrop", dc.diodeDrop},
                                     {"tolerancePercent", dc.tolerancePercent},
                                     {"mainsTolerancePercent", dc.mainsTolerancePercent}};
    // A given capacitor replaces the ripple as the basis of sizing, so only one of the two keys
    // appears.
    if (dc.capacitance) {
        answer["capacitorGiven"] = true;
    } else {
        answer["ripplePercent"] = dc.ripplePercent;
    }
    answer["outputs"] = list;
    return answer;
}

}  // namespace trafo
