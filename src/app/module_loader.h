// Opening the program's modules (trafo-*.so, see app/module_table.h) with dlopen: the libraries
// a module links load with it alone, when a run needs it.
#pragma once

#include <filesystem>
#include <stdexcept>

#include "app/module_table.h"

namespace trafo {

// The module cannot be had; the message names its file and the places tried, or the reason.
class ModuleUnavailable : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Opens the module the first time it is asked for; it stays loaded to the end of the process.
// The file is the one its variable names when set, else the one beside the program (the build
// tree), else the one in the installed library folder relative to the program's. A module
// whose descriptor is of another version or names another module is refused; the one taken
// gets the program's link before its interface is given. Throws ModuleUnavailable.
const void* openModule(ModuleId id);

// Where a program of trafo's own is, looked for as a module is: the file the variable names when
// set, else beside the program, else in the installed library folder. `purpose` is a free text,
// translated where shown. Throws ModuleUnavailable.
std::filesystem::path findProgramPart(const char* variable, const char* file, const char* purpose);

template <ModuleId id>
const typename ModuleInterface<id>::Type& openModule() {
    return *static_cast<const typename ModuleInterface<id>::Type*>(openModule(id));
}

}  // namespace trafo
