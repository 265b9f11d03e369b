// The worked design's report as the menu's document printer makes it: the stream into memory,
// the page model, then the PDF (and, for comparison, the PNG and the text).
#include <benchmark/benchmark.h>

#include "console/printer_channel.h"
#include "design/core_catalogue.h"
#include "design/design_record.h"
#include "design/magnetic_design.h"
#include "design/performance.h"
#include "design/secondary_power.h"
#include "design/winding_build.h"
#include "design/wire_catalogue.h"
#include "dialogue/report_stream.h"
#include "printout/page_model.h"
#include "render/page_documents.h"

namespace trafo {
namespace {

DesignRecord workedDesign() {
    CoreCatalogue catalogue;
    loadCoreCatalogue(catalogue);
    DesignRecord record;
    initialiseRecord(record);
    record.windings[0].voltage = 230;
    record.secondaryCount = 1;
    record.windings[1].voltage = 12;
    record.windings[1].current = 1;
    computeSecondaryPower(record);
    selectCore(record, catalogue, 15);
    beginCoreDesign(record);
    isFluxDensityAccepted(record, 1.16);
    computeTurns(record);
    isCurrentDensityAccepted(record, 3.5);
    computePrimaryCurrent(record);
    selectWires(record);
    computeLayers(record);
    checkWindow(record);
    computeHeightReserve(record);
    evaluatePerformance(record);
    computeNoLoadVoltage(record, 1);
    return record;
}

void renderReport(benchmark::State& state, render::DocumentFormat format) {
    const DesignRecord record = workedDesign();
    const printout::Paper paper = printout::fanfoldPaper();
    std::size_t bytes = 0;
    for (auto _ : state) {
        PrinterChannel stream = PrinterChannel::inMemory();
        stream.openPrinter();
        sendReport(stream, record, "05-03-1992", "10:00:00");
        stream.closePrinter();
        const printout::PrintedPages printed = printout::layOutPages(stream.collected(), paper);
        if (printed.unknownEscapes != 0 || printed.truncatedEscapeAt) {
            state.SkipWithError("the report does not lay out cleanly");
            return;
        }
        const std::string document = render::renderDocument(printed.pages, paper, format);
        bytes = document.size();
        benchmark::DoNotOptimize(document.data());
    }
    state.counters["documentBytes"] = static_cast<double>(bytes);
}

void BM_WorkedReportToPdf(benchmark::State& state) {
    renderReport(state, render::DocumentFormat::Pdf);
}
void BM_WorkedReportToPng(benchmark::State& state) {
    renderReport(state, render::DocumentFormat::Png);
}
void BM_WorkedReportToText(benchmark::State& state) {
    renderReport(state, render::DocumentFormat::Text);
}

BENCHMARK(BM_WorkedReportToPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorkedReportToPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorkedReportToText)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trafo
