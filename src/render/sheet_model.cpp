#include "render/sheet_model.h"

#include <cstdio>
#include <string_view>

#include "design/winding_build.h"

namespace trafo::render {

namespace {

constexpr double kPointsPerMm = 72 / 25.4;

std::string format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

// The interlayer material under its standard's name, as the winding page names it.
std::string_view materialName(const DesignRecord& record, int k) {
    switch (interlayerOf(record, k)) {
        case Interlayer::ThinWirePaper:
            return "papir K30 CSN 502612";
        case Interlayer::MediumWirePaper:
            return "papir S1 CSN 502621";
        case Interlayer::ThickWireBoard:
            return "lepenka 0,1mm CSN 503178";
        case Interlayer::None:
            break;
    }
    return "bez prokladu";
}

std::string windingName(int k) {
    return k == 0 ? "0 primary" : std::to_string(k) + " secondary";
}

const Winding& windingOf(const DesignRecord& record, const WindingLayers& layers) {
    return record.windings[static_cast<std::size_t>(layers.winding)];
}

constexpr const char* kColumns = "%-13s %7s %7s %6s %6s %6s %6s %6s %6s %6s    %8s %7s";

std::string columnHead(const char* const (&names)[12]) {
    char head[256];
    std::snprintf(head, sizeof head, kColumns, names[0], names[1], names[2], names[3], names[4],
                  names[5], names[6], names[7], names[8], names[9], names[10], names[11]);
    return head;
}

SheetWindingRow windingRow(const DesignRecord& record, const WindingLayers& layers) {
    const Winding& w = windingOf(record, layers);
    SheetWindingRow row;
    row.winding = layers.winding;
    char text[256];
    std::snprintf(text, sizeof text,
                  "%-13s %7.1f %7.3f %6.0f %6.3f %6.3f %6.0f %6.0f %6.0f %6.0f    %8.1f %7.1f",
                  windingName(layers.winding).c_str(), w.voltage, w.current, w.turns,
                  w.wireDiameter, w.insulatedDiameter, layers.turnsPerLayer, layers.lastLayerTurns,
                  w.layers, w.interlayerCount, layers.wireMetresWithSpare, layers.copperGrams);
    row.row = text;
    const std::string material = std::string(materialName(record, layers.winding));
    row.interlayers =
        "interlayers: " + (w.interlayerCount > 0
                               ? format("%.0f", w.interlayerCount) + " x " +
                                     format("%.3f", w.interlayerThickness) + " mm " + material
                               : material);
    if (layers.insulationAbove > 0) {
        row.insulation = "   then between windings: 2x lakovana tkanina 0,1mm CSN 502612 (" +
                         format("%.1f", layers.insulationAbove) + " mm)";
    }
    return row;
}

SheetLayerCheck layerCheck(const DesignRecord& record, const WindingLayers& layers) {
    const Winding& w = windingOf(record, layers);
    const double held = w.layers * layers.turnsPerLayer;
    std::string text = "winding " + std::to_string(layers.winding) + ": " +
                       format("%.0f", w.layers) + " x " + format("%.0f", layers.turnsPerLayer) +
                       " = " + format("%.0f", held) + (layers.layersCoverTurns ? " >= " : " < ") +
                       format("%.0f", w.turns) + " turns: ";
    text += layers.layersCoverTurns ? "covered"
                                    : "NOT covered: " + format("%.0f", layers.turnsOver) +
                                          " turns over the full layers, to be wound closer";
    return {layers.winding, layers.layersCoverTurns, text};
}

// The centre leg at the bottom, the windings stacked up from it with the insulation between
// them, the reserve above.
SheetWindow window(const DesignRecord& record, const LayerPlan& plan) {
    constexpr SheetColour kWindingColours[] = {
        {0.80, 0.52, 0.25}, {0.93, 0.72, 0.42}, {0.70, 0.45, 0.30}};
    constexpr SheetColour kInsulationColour{0.25, 0.35, 0.55};
    SheetWindow window;
    window.width = plan.windowWidth;
    window.height = plan.windowHeight;
    window.usableHeight = plan.usableHeight;
    double at = 0;
    for (const WindingLayers& layers : plan.windings) {
        const Winding& winding = windingOf(record, layers);
        window.bands.push_back({at, at + layers.buildHeight,
                                "winding " + windingName(layers.winding) + ": " +
                                    format("%.3f", layers.buildHeight) +
                                    " mm = " + format("%.0f", winding.layers) + " x " +
                                    format("%.3f", winding.insulatedDiameter) + " + " +
                                    format("%.0f", winding.interlayerCount) + " x " +
                                    format("%.3f", winding.interlayerThickness),
                                kWindingColours[static_cast<std::size_t>(layers.winding) % 3]});
        at += layers.buildHeight;
        if (layers.insulationAbove > 0) {
            window.bands.push_back({at, at + layers.insulationAbove,
                                    "insulation: " + format("%.3f", layers.insulationAbove) + " mm",
                                    kInsulationColour});
            at += layers.insulationAbove;
        }
    }
    window.bands.push_back({at,
                            plan.windowHeight,
                            "reserve: " + format("%.3f", plan.reserveHeight) + " mm (" +
                                format("%.1f", record.heightReserve) + " %)",
                            {1, 1, 1}});

    at = 0;
    for (const WindingLayers& layers : plan.windings) {
        const Winding& winding = windingOf(record, layers);
        const double step = winding.layers > 0 ? layers.buildHeight / winding.layers : 0;
        std::vector<double>& lines = window.layerLines.emplace_back();
        for (int layer = 1; layer < static_cast<int>(winding.layers); ++layer) {
            lines.push_back(at + step * layer);
        }
        at += layers.buildHeight + layers.insulationAbove;
    }

    window.centreLeg = "centre leg of the core";
    std::string heights = "build height " + format("%.3f", plan.buildHeight) + " mm =";
    for (std::size_t i = 0; i + 1 < window.bands.size(); ++i) {
        const SheetBand& band = window.bands[i];
        heights += (i == 0 ? " " : " + ") + format("%.3f", band.to - band.from);
    }
    window.heights = heights + "; usable " + format("%.3f", plan.usableHeight) +
                     " mm (dashed), window " + format("%.3f", plan.windowHeight) + " mm";
    return window;
}

}  // namespace

SheetModel windingSheetModel(const DesignRecord& record, const LayerPlan& plan,
                             const std::string& title, const WindingSheetOptions& options) {
    const SheetMaterials& materials = options.materials;
    const LayerRule rule = options.rule;
    SheetModel sheet;
    sheet.documentTitle = "Winding sheet: " + title;
    const std::string catalogue =
        record.core.catalogue.empty() ? "" : " (catalogue " + record.core.catalogue + ")";
    sheet.coreLine = "Core " + trimmed(record.core.name) + catalogue + ": window " +
                     format("%.1f", plan.windowWidth) + " mm wide (winding width) x " +
                     format("%.1f", plan.windowHeight) + " mm high (build), usable " +
                     format("%.2f", plan.usableHeight) + " mm; iron " +
                     format("%.2f", record.core.ironMass) + " kg";
    if (record.core.bobbin) {
        const Bobbin& bobbin = *record.core.bobbin;
        sheet.bobbinLine = "Bobbin " + bobbin.name + ": wall " + format("%.2f", bobbin.wall) +
                           " mm, flanges " + format("%.2f", bobbin.flange) +
                           " mm; the window above is its winding space";
    }
    sheet.densityLine = "Flux density " + format("%.2f", record.fluxDensity) +
                        " T, current density " + format("%.1f", record.currentDensity) +
                        " A/mm2, " + format("%.3f", record.turnsPerVolt) + " turns per volt";
    if (!materials.wireTable.empty()) sheet.materialsLine = "Wires of table " + materials.wireTable;
    if (!materials.steel.empty()) {
        sheet.materialsLine +=
            (sheet.materialsLine.empty() ? "Steel " : "; steel ") + materials.steel;
    }
    sheet.estimateLines = options.estimateLines;
    if (!options.leads.empty()) {
        sheet.leadsHeading = "Leads (a dot marks the start; wind all windings the same way round)";
        sheet.leads = options.leads;
    }
    sheet.windingsHeading = "Windings in winding order, from the core outwards";
    sheet.columnHeads[0] = columnHead({"Winding", "U [V]", "I [A]", "Turns", "d bare", "d ins",
                                       "Turns/", "Last", "Layers", "Inter-", "Wire+10%", "Copper"});
    sheet.columnHeads[1] =
        columnHead({"", "", "", "", "[mm]", "[mm]", "layer", "layer", "", "layers", "[m]", "[g]"});
    double wire = 0;
    double copper = 0;
    for (const WindingLayers& layers : plan.windings) {
        sheet.windings.push_back(windingRow(record, layers));
        const auto k = static_cast<std::size_t>(layers.winding);
        if (k < materials.wireNames.size() && !materials.wireNames[k].empty()) {
            sheet.windings.back().wire = "wire: " + materials.wireNames[k];
        }
        wire += layers.wireMetresWithSpare;
        copper += layers.copperGrams;
    }
    sheet.totals = "Total: wire " + format("%.1f", wire) + " m with spare, copper " +
                   format("%.1f", copper) + " g, iron " + format("%.2f", record.core.ironMass) +
                   " kg";
    sheet.checkHeading = "Check: layers x turns per layer against the turns";
    sheet.layerRuleLine =
        rule == LayerRule::Strict
            ? "Layers counted strictly: whole layers for every turn (--strict-layers)"
            : "Layers counted by the 1992 rule: a last layer only from a tenth of the width";
    for (const WindingLayers& layers : plan.windings) {
        sheet.checks.push_back(layerCheck(record, layers));
    }
    sheet.window = window(record, plan);
    return sheet;
}

std::string windowCaption(const SheetWindow& window, double pointsPerMm) {
    return "Window cross-section to scale " + format("%.1f", pointsPerMm / kPointsPerMm) +
           " : 1 (width " + format("%.1f", window.width) + " mm, height " +
           format("%.1f", window.height) + " mm)";
}

}  // namespace trafo::render
