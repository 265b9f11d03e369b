// Opening the plot module.
#include "app/plot_module_loader.h"

#include <stdexcept>
#include <string>

#include "app/module_loader.h"
#include "app/settings.h"
#include "render/plot_module.h"

namespace trafo {

void writePlotWithModule(const PlotSpec& spec, const std::string& path) {
    const char* asked = Environment::atStart().get("TRAFO_PLOT_MODULE");
    // An unset variable is passed on as an empty text.
    const ModuleEntry found =
        findModuleEntry(asked ? asked : "", kPlotModuleFile, kWritePlotSymbol);
    // The failure is tested first, because a missing entry alone is reported as a module not
    // found, with the places tried.
    if (!found.failure.empty()) throw std::runtime_error("the plot module: " + found.failure);
    if (!found.entry) {
        throw std::runtime_error("the plot needs the plot module, not found: " + found.tried);
    }
    const auto write = reinterpret_cast<WritePlotFunction>(found.entry);
    std::string failure;
    // The module reports a failed plot by returning false and filling in the text; here it becomes
    // an exception.
    if (!write(spec, path, failure)) throw std::runtime_error(failure);
}

}  // namespace trafo
