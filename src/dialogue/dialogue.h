// What every screen of the dialogue works with: the console, the design record, the settings.
#pragma once

#include <chrono>
#include <string>

#include "console/console.h"
#include "console/printer_channel.h"
#include "design/core_catalogue.h"
#include "design/design_record.h"
#include "dialogue/report_printer.h"

namespace trafo {

struct Dialogue {
    Console& console;
    DesignRecord& record;
    CoreCatalogue& catalogue;  // loaded again each time the primary voltage is confirmed
    std::string printerPath;   // the device or file that stands for the printer port
    MainsSettings mains{};     // written into the record at every start-up
    std::chrono::milliseconds printerTimeout = kDefaultPrinterByteTimeout;  // for each byte
    // When set, the report goes here as a whole instead of to the port.
    ReportPrinter* reportPrinter = nullptr;
};

// Raised where the dialogue must start over from start-up (after the wire warning page).
struct FullRestart {};

}  // namespace trafo
