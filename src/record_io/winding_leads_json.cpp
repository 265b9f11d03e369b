/*
 * Turns a finished design record into a JSON array telling the winder where each lead comes out,
 * starting with the primary in slot 0. A plain or centre-tapped winding gets one run of leads from
 * start to finish; a dual one takes a separate branch that lists its halves and how to join them.
 * Everything is built from the arguments, with no state kept between calls.
 */
#include "record_io/winding_leads_json.h"

#include <cstddef>

namespace trafo {

namespace {

nlohmann::ordered_json lead(const char* name, double turn) {
    return {{"lead", name}, {"turn", turn}};
}

const char* formName(WindingForm form) {
    switch (form) {
        case WindingForm::CentreTapped:
            return "centre-tapped";
        case WindingForm::DualHalves:
            return "dual-halves";
        case WindingForm::Plain:
            // Leaves the switch for the shared return, which also answers for a value outside the
            // enum.
            break;
    }
    return "plain";
}

// Turns are counted afresh in each half: with 400 turns to a half, both finishes say 400, not 400
// and 800.
nlohmann::ordered_json halvesJson(const Winding& primary) {
    const double half = centreTapOf(primary).firstHalfTurns;
    nlohmann::ordered_json leads = nlohmann::ordered_json::array();
    for (const int k : {1, 2}) {
        nlohmann::ordered_json start = lead("start", 0);
        start["half"] = k;
        nlohmann::ordered_json finish = lead("finish", half);
        finish["half"] = k;
        leads.push_back(start);
        leads.push_back(finish);
    }
    return leads;
}

// Series takes the primary's full voltage and parallel half of it, so a 230 V primary gives 230
// and 115.
nlohmann::ordered_json connectionsJson(const Winding& primary) {
    return {{{"connection", "series"},
             {"mainsVoltage", primary.voltage},
             {"join", {"finish 1 to start 2"}},
             {"mains", {"start 1", "finish 2"}}},
            {{"connection", "parallel"},
             {"mainsVoltage", primary.voltage / 2},
             {"join", {"start 1 to start 2", "finish 1 to finish 2"}},
             {"mains", {"start 1", "finish 1"}}}};
}

}  // namespace

nlohmann::ordered_json windingLeadsJson(const DesignRecord& record, const WindingForms& forms,
                                        const std::vector<double>& primaryTaps) {
    nlohmann::ordered_json windings = nlohmann::ordered_json::array();
    // The count is a double: 2.5 writes slots 0 to 2, while a negative count or NaN fails the
    // first test and gives an empty array. The slot limit keeps the index inside the record.
    for (double k = 0; k <= record.secondaryCount && k < kWindingSlots; ++k) {
        const std::size_t slot = static_cast<std::size_t>(k);
        const Winding& winding = record.windings[slot];
        const WindingForm form = forms.form[slot];
        nlohmann::ordered_json item{{"winding", k}, {"form", formName(form)}};
        if (form == WindingForm::DualHalves) {
            item["leads"] = halvesJson(winding);
            item["connections"] = connectionsJson(winding);
            windings.push_back(item);
            // Skips the single-run leads below, so `primaryTaps` adds nothing to a dual primary.
            continue;
        }
        nlohmann::ordered_json leads = nlohmann::ordered_json::array();
        leads.push_back(lead("start", 0));
        if (form == WindingForm::CentreTapped) {
            leads.push_back(lead("tap", centreTapOf(winding).firstHalfTurns));
        }
        // Taps keep the caller's order; they are not sorted by turn.
        if (k == 0) {
            for (const double voltage : primaryTaps) {
                nlohmann::ordered_json tap = lead("tap", primaryTapTurns(record, voltage));
                tap["mainsVoltage"] = voltage;
                leads.push_back(tap);
            }
        }
        nlohmann::ordered_json finish = lead("finish", winding.turns);
        // The finish needs its voltage only to be told from the taps.
        if (k == 0 && !primaryTaps.empty()) finish["mainsVoltage"] = winding.voltage;
        leads.push_back(finish);
        item["leads"] = leads;
        windings.push_back(item);
    }
    return windings;
}

}  // namespace trafo
