// What every screen of the dialogue works with: the console, the design record, the settings.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "console/console.h"
#include "console/printer_channel.h"
#include "design/core_catalogue.h"
#include "design/design_pass.h"
#include "design/design_record.h"
#include "dialogue/report_printer.h"
#include "dialogue/report_stream.h"

namespace trafo {

struct Dialogue {
    Console& console;
    DesignRecord& record;
    const CoreCatalogue& catalogue;  // the cores offered, the stored ones as a rule
    std::string printerPath;         // the device or file that stands for the printer port
    MainsSettings mains{};           // written into the record at every start-up
    std::chrono::milliseconds printerTimeout = kDefaultPrinterByteTimeout;  // for each byte
    // When set, the report goes here as a whole instead of to the port.
    ReportPrinter* reportPrinter = nullptr;
    // When set, what the report names of the wires beyond the record (another table's).
    std::function<ReportMaterials(const DesignRecord&)> reportMaterials = {};

    // What the screens asked, and where the design pass stopped on them.
    DesignRequirement requirement{.cores = &catalogue};
    DesignAnswers answers{};
    PassOutcome outcome{};

    // Called when the results page has been shown, before its Enter is waited for; it shows
    // nothing.
    std::function<void(const Dialogue&)> resultsReached{};
};

// Raised where the dialogue must start over from start-up (after the wire warning page).
struct FullRestart {};

}  // namespace trafo
