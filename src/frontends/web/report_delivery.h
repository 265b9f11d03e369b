// Where a web session's printed report goes: the session makes it the download its page is
// offered. The dialogue's report printer of a web session hands each report here.
#pragma once

#include <string>

namespace trafo {

class ReportDelivery {
  public:
    virtual ~ReportDelivery() = default;
    // `printerBytes` is one whole report as a printer port would receive it. Called on the
    // session's dialogue thread.
    virtual void deliver(std::string printerBytes) = 0;
};

}  // namespace trafo
