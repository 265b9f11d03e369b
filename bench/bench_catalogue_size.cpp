// Catalogues of many cores: the explorer's sweep over every core of catalogues of 100, 200 and
// 400 scrapless cores (the 33 of the catalogue repeated), whose time should grow with the number
// of cores and no faster (the fitted complexity, and the counter "timePerCore"); and `trafo design`
// with a catalogue file of 400 cores against the built-in catalogue, in pairs (bound: 1.5x; the
// counter "ratio" is the sum of the file's runs over the sum of the built-in's).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalogue/ei_scrapless.h"
#include "design/core_catalogue.h"
#include "explore/candidate_sweep.h"
#include "spawned_run.h"

namespace trafo {
namespace {

CoreCatalogue repeatedCatalogue(const CoreCatalogue& source, int cores) {
    CoreCatalogue catalogue{"bench", "1", {}};
    for (int i = 0; i < cores; ++i) catalogue.rows.push_back(source.row(1 + i % source.size()));
    return catalogue;
}

// The worked requirement on every core, B 0.50..1.25 step 0.01, J 2.0..4.0 step 0.5.
SweepSpace everyCore(const CoreCatalogue& catalogue) {
    SweepSpace space;
    space.requirement.primaryVoltage = 230;
    space.requirement.secondaryCount = 1;
    space.requirement.secondaries[0] = {12, 1};
    space.requirement.cores = &catalogue;
    for (int core = 1; core <= catalogue.size(); ++core) space.cores.push_back(core);
    space.fluxDensity = defaultFluxDensities();
    space.currentDensity = DecimalRange{20, 40, 5, 1};
    return space;
}

void BM_SweepOverCatalogueSize(benchmark::State& state) {
    const int cores = static_cast<int>(state.range(0));
    const CoreCatalogue catalogue = repeatedCatalogue(scraplessCoreCatalogue(), cores);
    const SweepSpace space = everyCore(catalogue);
    std::int64_t candidates = 0;
    for (auto _ : state) {
        const SweepResult result = sweepCandidates(space, 1);
        candidates += result.candidates;
        benchmark::DoNotOptimize(&result.accepted);
    }
    state.SetComplexityN(cores);
    state.counters["candidates"] =
        benchmark::Counter(static_cast<double>(candidates), benchmark::Counter::kIsRate);
    state.counters["timePerCore"] = benchmark::Counter(
        static_cast<double>(cores),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_SweepOverCatalogueSize)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Complexity(benchmark::oN)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The 1992 cores ten times over, as a CSV catalogue file: core 16 is the built-in's core 16.
std::string catalogueFileOf400() {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "trafo-bench";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "cores-400.csv").string();
    std::ofstream out(path, std::ios::binary);
    out << "name,ironArea,column2,magneticPathLength,meanTurnLength,ironMass,efficiency,"
           "windowHeight,windowWidth,coolingSurface,ratedPower\n";
    const CoreCatalogue cores = repeatedCatalogue(storedCoreCatalogue(), 400);
    for (const CoreType& core : cores.rows) {
        std::string name = core.name;
        while (!name.empty() && name.back() == ' ') name.pop_back();
        char line[512];
        std::snprintf(line, sizeof line,
                      "\"%s\",%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g\n",
                      name.c_str(), core.ironArea, core.column2, core.magneticPathLength,
                      core.meanTurnLength, core.ironMass, core.efficiency, core.windowHeight,
                      core.windowWidth, core.coolingSurface, core.ratedPower);
        out << line;
    }
    return path;
}

const std::vector<std::string> kDesign = {
    TRAFO_BINARY, "design", "--primary",      "230", "--secondary",       "12,1",
    "--core",     "16",     "--flux-density", "1.1", "--current-density", "4"};

void BM_DesignCatalogueFileOf400AgainstBuiltIn(benchmark::State& state) {
    std::vector<std::string> withFile = kDesign;
    withFile.insert(withFile.end(), {"--catalogue", catalogueFileOf400()});
    double builtIn = 0;
    double file = 0;
    for (auto _ : state) {
        builtIn += spawnedSeconds(kDesign);
        const double seconds = spawnedSeconds(withFile);
        file += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["ratio"] = file / builtIn;
    state.counters["builtInMs"] = 1000 * builtIn / static_cast<double>(state.iterations());
}

BENCHMARK(BM_DesignCatalogueFileOf400AgainstBuiltIn)
    ->UseManualTime()
    ->Iterations(50)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trafo
