// The pages module's entry point.
#include <exception>
#include <ostream>

#include "console/module_link.h"
#include "documents/printout_renderers.h"
#include "pages/pages_module.h"
#include "render/page_stream.h"

namespace {

// The module has a C++ runtime of its own: nothing it throws may reach the program.
int runPrintout(const trafo::PrintoutOptions& options, std::istream& in, std::ostream& out,
                std::ostream& err) noexcept {
    try {
        return trafo::runPrintout(options, in, out, err,
                                  {trafo::render::printerGlyphPdfPageStream, nullptr});
    } catch (const std::exception& error) {
        err << "trafo printout: " << error.what() << "\n";
        return 1;
    }
}

constexpr trafo::PagesModule kModule{runPrintout};
constexpr trafo::ModuleDescriptor kDescriptor =
    trafo::describeModule(trafo::kPagesModuleName, kModule);

}  // namespace

TRAFO_MODULE_ENTRY(kDescriptor);
