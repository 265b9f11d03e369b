// The dialogue one web session runs: its own console, design record and core catalogue.
#pragma once

#include <atomic>
#include <string>

#include "console/frontend.h"
#include "design/design_record.h"

namespace trafo {

// Runs the whole program on the front end; returns how it ended: "normal", "break",
// "error N", ...
std::string runWebDialogueWith(Frontend& frontend, std::atomic<bool>& breakFlag,
                               const std::string& printerPath, const MainsSettings& mains);
// With the default mains.
std::string runWebDialogue(Frontend& frontend, std::atomic<bool>& breakFlag,
                           const std::string& printerPath);

}  // namespace trafo
