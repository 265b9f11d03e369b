// The one entry point of the plot module.
#include <exception>

#include "render/plot_chart.h"
#include "render/plot_module.h"

extern "C" __attribute__((visibility("default"))) bool trafo_write_plot(const trafo::PlotSpec& spec,
                                                                        const std::string& path,
                                                                        std::string& error) {
    try {
        trafo::writePlot(spec, path);
        return true;
    } catch (const std::exception& failure) {
        error = failure.what();
        return false;
    }
}

// The signature the program calls it by.
[[maybe_unused]] static constexpr trafo::WritePlotFunction kCheckedSignature = &trafo_write_plot;
