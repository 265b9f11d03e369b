#include "documents/plot_file.h"

#include <stdexcept>
#include <system_error>

#include "documents/whole_file.h"

namespace trafo {

void writePlot(const PlotSpec& spec, const std::string& path) {
    const std::string bytes = renderPlot(spec, path);
    try {
        writeFileWhole(path, bytes);
    } catch (const std::system_error& error) {
        throw std::runtime_error("cannot write the plot " + std::string(error.what()));
    }
}

}  // namespace trafo
