/*
 * Renders the whole chart in memory before the file is touched, so a failed rendering leaves an
 * existing file as it was.
 */
#include "documents/plot_file.h"

#include <stdexcept>
#include <system_error>

#include "console/free_text.h"
#include "documents/whole_file.h"

namespace trafo {

void writePlot(const PlotSpec& spec, const std::string& path) {
    const std::string bytes = renderPlot(spec, path);
    try {
        writeFileWhole(path, bytes);
    } catch (const std::system_error& error) {
        // The system error's text already names the path.
        throw std::runtime_error(filledIn(cliText("graf nelze zapsat: %s"), {error.what()}));
    }
}

}  // namespace trafo
