// Finding the program's modules (trafo-*.so) and their entry points: the libraries a module
// links load with it alone, when a run needs it.
#pragma once

#include <string>

namespace trafo {

struct ModuleEntry {
    void* entry = nullptr;  // the entry point, when found
    std::string tried;      // the places looked in, when none held the module
    std::string failure;    // dlopen's or dlsym's reason, when the module would not open
};

// Opens the module `asked` unless empty, else `file` beside the program (the build tree), else
// in the installed library folder relative to the program's, and looks up `symbol`. The module
// stays loaded to the end of the process.
ModuleEntry findModuleEntry(const std::string& asked, const char* file, const char* symbol);

}  // namespace trafo
