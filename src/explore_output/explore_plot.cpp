// From the ranked designs to the chart.
#include "explore_output/explore_plot.h"

namespace trafo {

PlotSpec explorePlotSpec(const ExploreRun& run) {
    PlotSpec spec;
    const bool byCost = run.options.priced;
    spec.title = "Designs the dialogue accepts: efficiency against " +
                 std::string(byCost ? "material cost" : "total mass");
    spec.xLabel =
        byCost ? "Material cost (per the prices given)" : "Total mass of iron and copper [kg]";
    spec.yLabel = "Efficiency [%]";
    spec.colourLabel = "Temperature rise [K]";
    spec.frontLabel = "Pareto front";
    spec.bestLabel = "best design";
    spec.width = run.options.plotWidth;
    spec.height = run.options.plotHeight;
    spec.points.reserve(run.ranking.designs.size());
    for (const ExploredDesign& design : run.ranking.designs) {
        spec.points.push_back({byCost ? design.cost : design.totalKilograms,
                               design.efficiencyPercent, design.temperatureRise, design.pareto});
    }
    if (!spec.points.empty()) spec.best = 0;  // the designs are ranked best first
    return spec;
}

}  // namespace trafo
