// The PostgreSQL library module's entry point: the library module's interface, for URLs.
#include "console/module_link.h"
#include "library/library_module.h"
#include "library/postgresql/postgresql_library.h"

namespace {

trafo::DesignLibrary* openLibrary(const std::string& location, bool forWriting) {
    return trafo::openPostgresqlLibrary(location, forWriting).release();
}

constexpr trafo::LibraryModule kModule{openLibrary};
constexpr trafo::ModuleDescriptor kDescriptor =
    trafo::describeModule(trafo::kPostgresqlLibraryModuleName, kModule);

}  // namespace

TRAFO_MODULE_ENTRY(kDescriptor);
