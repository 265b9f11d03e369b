// The dialogue one web session runs, its report printed to the session.
#pragma once

#include <atomic>
#include <string>

#include "console/frontend.h"
#include "design/design_record.h"
#include "frontends/web/report_delivery.h"

namespace trafo {

// Runs the whole program on the front end, each printed report handed to `reports`; returns
// how it ended: "normal", "break", "error N", ...
std::string runWebDialogueWith(Frontend& frontend, std::atomic<bool>& breakFlag,
                               ReportDelivery& reports, const MainsSettings& mains);
// With the default mains.
std::string runWebDialogue(Frontend& frontend, std::atomic<bool>& breakFlag,
                           ReportDelivery& reports);

}  // namespace trafo
