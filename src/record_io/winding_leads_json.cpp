#include "record_io/winding_leads_json.h"

#include <cstddef>

namespace trafo {

namespace {

nlohmann::ordered_json lead(const char* name, double turn) {
    return {{"lead", name}, {"turn", turn}};
}

}  // namespace

nlohmann::ordered_json windingLeadsJson(const DesignRecord& record, const WindingForms& forms) {
    nlohmann::ordered_json windings = nlohmann::ordered_json::array();
    for (double k = 0; k <= record.secondaryCount && k < kWindingSlots; ++k) {
        const Winding& winding = record.windings[static_cast<std::size_t>(k)];
        const bool tapped = forms.centreTapped(k);
        nlohmann::ordered_json leads = nlohmann::ordered_json::array();
        leads.push_back(lead("start", 0));
        if (tapped) leads.push_back(lead("tap", centreTapOf(winding).firstHalfTurns));
        leads.push_back(lead("finish", winding.turns));
        windings.push_back(
            {{"winding", k}, {"form", tapped ? "centre-tapped" : "plain"}, {"leads", leads}});
    }
    return windings;
}

}  // namespace trafo
