// The worked design's report as the menu's document printer makes it: the stream into memory,
// the page model, then the PDF (and, for comparison, the PNG and the text).
#include <benchmark/benchmark.h>

#include "console/printer_channel.h"
#include "design/design_pass.h"
#include "design/design_record.h"
#include "dialogue/report_stream.h"
#include "printout/page_model.h"
#include "render/page_documents.h"

namespace trafo {
namespace {

// Fills the requirement by hand for one secondary, then runs the steps from the first to the last
// of kDesignSteps on a freshly initialised record.
DesignRecord workedDesign() {
    DesignRequirement requirement;
    requirement.primaryVoltage = 230;
    requirement.secondaryCount = 1;
    requirement.secondaries[0] = {12, 1};
    DesignRecord record;
    initialiseRecord(record);
    runDesignSteps(record, requirement, DesignAnswers{15, 1.16, 3.5, true}, kDesignSteps.front(),
                   kDesignSteps.back());
    return record;
}

// The design and the paper are made once, ahead of the loop, so the time covers the stream, its
// layout and the rendering but not the design pass.
void renderReport(benchmark::State& state, render::DocumentFormat format) {
    const DesignRecord record = workedDesign();
    const printout::Paper paper = printout::fanfoldPaper();
    std::size_t bytes = 0;
    for (auto _ : state) {
        // A new channel for each iteration keeps the collected bytes to a single report.
        PrinterChannel stream = PrinterChannel::inMemory();
        stream.openPrinter();
        // The date and time are fixed strings, so the iterations are all given the same input.
        sendReport(stream, record, "05-03-1992", "10:00:00");
        stream.closePrinter();
        const printout::PrintedPages printed = printout::layOutPages(stream.collected(), paper);
        // An escape that is unknown or cut short ends the benchmark with an error, so no time is
        // reported for a document laid out from a damaged stream.
        if (printed.unknownEscapes != 0 || printed.truncatedEscapeAt) {
            state.SkipWithError("the report does not lay out cleanly");
            return;
        }
        const std::string document = render::renderDocument(printed.pages, paper, format);
        bytes = document.size();
        // Without this the compiler could treat the document as unused and drop work that should
        // be timed.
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
