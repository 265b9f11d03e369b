// The answer of one design pass as JSON.
#include "library/design_answer_json.h"

#include <string_view>

#include "console/calculation_step.h"
#include "design/bill_of_materials.h"
#include "record_io/bill_json.h"
#include "record_io/record_json.h"

namespace trafo {

namespace {

// Translates the result of a design pass into JSON: outcomeToJson gives each PassStatus its
// object, and designAnswerJson joins that to the record and, for an accepted design, its bill.
// Refusals that share the status "refused" are told apart by "reason", which this helper fills in.
nlohmann::ordered_json refused(std::string_view reason) {
    return {{"status", "refused"}, {"reason", reason}};
}

}  // namespace

nlohmann::ordered_json outcomeToJson(const PassOutcome& outcome) {
    switch (outcome.status) {
        case PassStatus::Accepted:
            return {{"status", "accepted"}};
        case PassStatus::PrimaryVoltageNotPositive:
            return refused("primaryVoltageNotPositive");
        case PassStatus::SecondaryVoltageNotPositive:
            return refused("secondaryVoltageNotPositive");
        case PassStatus::SecondaryCurrentNotPositive:
            return refused("secondaryCurrentNotPositive");
        case PassStatus::SecondaryPowerOverLimit:
            return refused("secondaryPowerOverLimit");
        case PassStatus::SecondaryPowerZero:
            return refused("secondaryPowerZero");
        case PassStatus::FluxDensityRefused:
            return {{"status", "fluxDensityRefused"}};
        case PassStatus::PrimaryTurnsZero:
            return refused("primaryTurnsZero");
        case PassStatus::CurrentDensityRefused:
            return {{"status", "currentDensityRefused"}};
        case PassStatus::NoWire:
            // Some endings have a status of their own instead of a reason, and this one and the
            // next also carry the value that explains them.
            return {{"status", "noWire"}, {"winding", outcome.failedWinding}};
        case PassStatus::WindowTooSmall:
            return {{"status", "windowTooSmall"}, {"missingPercent", outcome.missingPercent}};
        // Shares the status "refused" but adds a third member, the error number worked out from
        // the fault flags, so it cannot use the helper.
        case PassStatus::CalculationFault:
            return {{"status", "refused"},
                    {"reason", "calculationFault"},
                    {"error", runtimeErrorNumber(outcome.faultFlags)}};
    }
    // Reached only when the status matches no case; with no default label, a compiler can warn
    // about an enumerator left out above.
    return refused("unknown");
}

nlohmann::ordered_json designAnswerJson(const DesignRecord& record, const PassOutcome& outcome) {
    nlohmann::ordered_json answer = recordToJson(record);
    // For any other ending the "bill" key is absent, not null.
    if (outcome.status == PassStatus::Accepted)
        answer["bill"] = billToJson(billOfMaterials(record));
    answer["outcome"] = outcomeToJson(outcome);
    return answer;
}

}  // namespace trafo
