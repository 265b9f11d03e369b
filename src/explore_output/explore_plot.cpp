// From the ranked designs to the chart.
#include "explore_output/explore_plot.h"

#include "console/free_text.h"

namespace trafo {

// Turns a finished run into the data of a scatter chart: titles, size and a point for each ranked
// design, whether or not the table shows it. Whether prices were given picks the title, the axis
// label and the x value alike, so these three must change together.
PlotSpec explorePlotSpec(const ExploreRun& run) {
    PlotSpec spec;
    const bool byCost = run.options.priced;
    spec.title = byCost ? cliText("Navrhy, ktere dialog prijme: ucinnost proti cene materialu")
                        : cliText("Navrhy, ktere dialog prijme: ucinnost proti celkove hmotnosti");
    spec.xLabel = byCost ? cliText("Cena materialu (podle zadanych cen)")
                         : cliText("Celkova hmotnost zeleza a medi [kg]");
    spec.yLabel = cliText("Ucinnost [%]");
    spec.colourLabel = cliText("Otepleni [K]");
    spec.frontLabel = cliText("Paretova hranice");
    spec.bestLabel = cliText("nejlepsi navrh");
    spec.width = run.options.plotWidth;
    spec.height = run.options.plotHeight;
    spec.points.reserve(run.ranking.designs.size());
    for (const ExploredDesign& design : run.ranking.designs) {
        // The order follows PlotSpec's point fields: x, y, colour value, front flag.
        spec.points.push_back({byCost ? design.cost : design.totalKilograms,
                               design.efficiencyPercent, design.temperatureRise, design.pareto});
    }
    if (!spec.points.empty()) spec.best = 0;  // the designs are ranked best first
    return spec;
}

}  // namespace trafo
