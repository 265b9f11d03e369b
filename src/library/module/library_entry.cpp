// The library module's entry point.
#include "console/module_link.h"
#include "library/design_library.h"
#include "library/library_module.h"

namespace {

// Adapts openDesignLibrary to the plain function pointer of the module's table; release() runs
// after a successful open, so a throwing open leaves nothing to delete.
trafo::DesignLibrary* openLibrary(const std::string& location, bool forWriting) {
    return trafo::openDesignLibrary(location, forWriting).release();
}

constexpr trafo::LibraryModule kModule{openLibrary};
constexpr trafo::ModuleDescriptor kDescriptor =
    trafo::describeModule(trafo::kLibraryModuleName, kModule);

}  // namespace

TRAFO_MODULE_ENTRY(kDescriptor);
