// Writing the physical estimate.
#include "record_io/physical_estimate_json.h"

#include <cstddef>

namespace trafo {

// The result comes in two parts: the settings, status and core figures are written for every
// status, the load figures and windings for a settled estimate alone. ordered_json keeps keys in
// the order of insertion, so moving a line here moves the key in the output.
nlohmann::ordered_json physicalEstimateJson(const PhysicalEstimate& estimate,
                                            const EstimateSettings& settings) {
    nlohmann::ordered_json json = {
        {"estimate", "physical"},
        {"steel",
         {{"grade", settings.steelGrade},
          {"source", settings.steelSource},
          {"lossAt1T", settings.steel.lossAt1T},
          {"lossAt15T", settings.steel.lossAt15T}}},
        {"buildingFactor", settings.buildingFactor},
        {"frequencyExponent", kFrequencyExponent},
        {"heatTransferCoefficient", kHeatTransferCoefficient},
        {"ambient", settings.ambient},
        {"status", estimateStatusKey(estimate.status)},
        {"rounds", estimate.rounds},
        {"specificCoreLoss", estimate.specificCoreLoss},
        {"coreLoss", estimate.coreLoss},
        {"temperatureRise", estimate.temperatureRise},
        {"windingTemperature", estimate.windingTemperature},
    };
    // For any other status the remaining keys are absent, not null, so a consumer has to look at
    // "status" before asking for them.
    if (estimate.status != EstimateStatus::Settled) return json;
    json["magnetisingCurrent"] = estimate.magnetisingCurrent;
    json["primaryCurrent"] = estimate.primaryCurrent;
    json["primaryCurrentDensity"] = estimate.primaryCurrentDensity;
    json["primaryOverCurrentDensity"] = estimate.primaryOverCurrentDensity;
    json["outputPower"] = estimate.outputPower;
    json["copperLoss"] = estimate.copperLoss;
    json["totalLoss"] = estimate.totalLoss;
    json["inputPower"] = estimate.inputPower;
    json["efficiencyPercent"] = estimate.efficiencyPercent;
    json["worstRegulation"] = estimate.worstRegulation;
    nlohmann::ordered_json windings = nlohmann::ordered_json::array();
    // The bound is inclusive because index 0 comes before the secondaries: a secondaryCount of 2
    // gives entries 0, 1 and 2.
    for (int k = 0; k <= estimate.secondaryCount; ++k) {
        const WindingEstimate& winding = estimate.windings[static_cast<std::size_t>(k)];
        nlohmann::ordered_json entry = {{"resistance", winding.resistance},
                                        {"current", winding.current},
                                        {"copperLoss", winding.copperLoss}};
        // Entry 0 goes without the two voltages and the regulation, so the entries of this array
        // do not all have the same keys.
        if (k > 0) {
            entry["noLoadVoltage"] = winding.noLoadVoltage;
            entry["loadedVoltage"] = winding.loadedVoltage;
            entry["regulationPercent"] = winding.regulationPercent;
        }
        windings.push_back(entry);
    }
    // Assigned after the loop, since the array is copied into the object here.
    json["windings"] = windings;
    return json;
}

}  // namespace trafo
