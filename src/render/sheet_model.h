// What the winding sheet says, before it is drawn: its texts with the numbers formatted, and the
// window's cross-section in millimetres. Nothing here measures or draws.
#pragma once

#include <string>
#include <vector>

#include "design/design_record.h"
#include "design/layer_plan.h"
#include "render/sheet_materials.h"

namespace trafo::render {

struct SheetColour {
    double red = 0;
    double green = 0;
    double blue = 0;
};

// A winding's row of the table, its interlayers, and the insulation wound over it if any.
struct SheetWindingRow {
    int winding = 0;
    std::string row;          // the table's columns, spaced for a monospaced font
    std::string wire;         // "wire: AWG 24": the wire by its table's name; empty for 1992's
    std::string interlayers;  // "interlayers: ..."
    std::string insulation;   // "then between windings: ..."; empty for the outermost winding
};

// Whether a winding's layers hold its turns.
struct SheetLayerCheck {
    int winding = 0;
    bool covered = false;
    std::string text;
};

// A height of the window's cross-section: a winding, the insulation over it, or the reserve.
struct SheetBand {
    double from = 0;  // mm above the centre leg
    double to = 0;
    std::string label;
    SheetColour colour;
};

struct SheetWindow {
    double width = 0;              // mm
    double height = 0;             // mm
    double usableHeight = 0;       // mm, drawn dashed
    std::vector<SheetBand> bands;  // from the centre leg up, the reserve last
    // Per winding, the heights in mm of the boundaries between its layers.
    std::vector<std::vector<double>> layerLines;
    std::string centreLeg;
    std::string heights;  // the build height as the sum of the bands, the usable and window height
};

struct SheetModel {
    std::string documentTitle;  // also the sheet's heading
    std::string coreLine;
    std::string bobbinLine;  // empty for a core without a bobbin
    std::string densityLine;
    // The physical estimate's figures when the design is judged by it; none with the 1992 one.
    std::vector<std::string> estimateLines;
    std::string materialsLine;  // the wire table and the steel; empty for the 1992 defaults
    std::string windingsHeading;
    std::string columnHeads[2];             // the table's heading, two lines, spaced as the rows
    std::vector<SheetWindingRow> windings;  // in winding order, from the core outwards
    std::string totals;
    std::string checkHeading;
    std::string layerRuleLine;  // how the layers were counted
    std::vector<SheetLayerCheck> checks;
    // The leads of windings beyond plain ones (taps, halves, rectifiers), with the start marks;
    // none: the block is left out.
    std::string leadsHeading;
    std::vector<std::string> leads;
    SheetWindow window;
};

SheetModel windingSheetModel(const DesignRecord& record, const LayerPlan& plan,
                             const std::string& title, const WindingSheetOptions& options = {});

// The drawing's caption, which names the scale the drawing is made at (points per mm).
std::string windowCaption(const SheetWindow& window, double pointsPerMm);

}  // namespace trafo::render
