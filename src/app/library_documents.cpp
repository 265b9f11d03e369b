// A saved design's documents.
#include "app/library_documents.h"

#include <iostream>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "app/design_command.h"
#include "app/documents_module_loader.h"
#include "app/sheet_materials.h"
#include "cli/command_line.h"
#include "console/free_text.h"
#include "console/printer_channel.h"
#include "dialogue/report_printer.h"
#include "dialogue/report_stream.h"
#include "documents/winding_sheet_file.h"
#include "library/recomputed_design.h"

namespace trafo {

namespace {

// Recomputes a saved design and writes the PDFs asked for. checkLibraryDocuments tests the paths
// alone and computes nothing; writeLibraryDocuments recomputes once, and both documents draw on
// that one result. The report is first printed into an in-memory channel and then handed to the
// documents module's printer as collected output. Failures below writeLibraryDocuments travel as
// exceptions until its attempt lambda turns them into a line on standard error and status 1.
constexpr int kExitFailure = 1;

// "2024-05-01T10:00:00.000Z" as the report's date and time texts; nothing for another form.
bool reportTimeOf(const std::string& created, std::string& date, std::string& time) {
    // Nineteen characters reach the end of the seconds, so the fixed positions read below all
    // exist.
    if (created.size() < 19 || created[4] != '-' || created[10] != 'T') return false;
    LocalTime t;
    try {
        t.year = std::stoi(created.substr(0, 4));
        t.month = std::stoi(created.substr(5, 2));
        t.day = std::stoi(created.substr(8, 2));
    } catch (const std::exception&) {
        // The outputs are assigned only after all three numbers parse, so a failure leaves the
        // caller's texts as they were.
        return false;
    }
    date = reportDate(t);
    // Characters 11 to 18 are taken as they stand: "10:00:00" in the example above, without the
    // milliseconds or the Z.
    time = created.substr(11, 8);
    return true;
}

void writeReport(const StoredDesign& stored, const DesignRecord& record,
                 const ReportMaterials& materials, const std::string& path) {
    // These stand when reportTimeOf refuses the saved time, which is why its result can be
    // ignored.
    std::string date = "01-01-1992";
    std::string time = "00:00:00";
    reportTimeOf(stored.created, date, time);
    PrinterChannel stream = PrinterChannel::inMemory();
    stream.openPrinter();
    sendReport(stream, record, date, time, materials);
    stream.closePrinter();
    const std::unique_ptr<SessionPrinter> printer(documentsModule().makeReportPrinter(path));
    // A null printer is reported as a path with the wrong ending.
    if (!printer) throw std::runtime_error(filledIn(cliText("\"%s\" musi koncit .pdf"), {path}));
    try {
        printer->printReport(stream.collected(), record);
    } catch (const PrinterFault& fault) {
        // Rethrown as a runtime_error because that is what attempt catches; a fault without a text
        // is reported by the path instead.
        throw std::runtime_error(fault.message.empty() ? path : fault.message);
    }
}

}  // namespace

void checkLibraryDocuments(const LibraryDocuments& documents) {
    for (const auto& [option, path] :
         {std::pair{"--sheet", &documents.sheet}, std::pair{"--report", &documents.report}}) {
        // An option that was not given is skipped, and the sheet is tested first, so with two bad
        // paths the error names --sheet.
        if (*path && !isWindingSheetPath(**path)) {
            throw UsageError(std::string(option) + ": " +
                             filledIn(cliText("\"%s\" musi koncit .pdf"), {**path}));
        }
    }
}

int writeLibraryDocuments(const char* command, const StoredDesign& design,
                          const LibraryDocuments& documents) {
    // Returning here spares the recomputation when no document is wanted.
    if (!documents.sheet && !documents.report) return 0;
    // A design of the dialogue's kind is recomputed as the dialogue computes it; any other as
    // `trafo design` does, its sheet with what `trafo design --sheet` adds for the same options.
    const DesignDocuments computed = recomputeAskedWithDocuments(design.asked);
    const DesignRecord& record = computed.computed.record;
    // A design not accepted now yields no document; with both options given, the one message names
    // --sheet.
    if (computed.computed.outcome.status != PassStatus::Accepted) {
        std::cerr << command << ": " << (documents.sheet ? "--sheet: " : "--report: ")
                  << (documents.sheet ? cliText("zadny navijeci list, navrh nebyl prijat")
                                      : cliText("zadna tiskova zprava, navrh nebyl prijat"))
                  << "\n";
        return kExitFailure;
    }
    const auto attempt = [command](const char* option, auto&& write) {
        try {
            // system_error derives from runtime_error, so it has to be caught first or its own
            // wording would never be used.
            write();
        } catch (const std::system_error& error) {
            std::cerr << command << ": " << option << ": "
                      << filledIn(cliText("nelze zapsat %s"), {error.what()}) << "\n";
            return false;
        } catch (const std::runtime_error& error) {
            std::cerr << command << ": " << option << ": " << error.what() << "\n";
            return false;
        }
        return true;
    };
    // The sheet goes first and its failure ends the run before the report; a report that fails
    // later leaves the written sheet in place.
    if (documents.sheet && !attempt("--sheet", [&] {
            documentsModule().writeWindingSheet(record, computed.sheet, *documents.sheet);
        }))
        return kExitFailure;
    if (documents.report && !attempt("--report", [&] {
            writeReport(design, record, computed.report, *documents.report);
        }))
        return kExitFailure;
    return 0;
}

}  // namespace trafo
