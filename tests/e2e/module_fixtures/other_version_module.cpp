// A module built for another version of the modules' interface: the program must refuse it
// before it calls anything in it.
#include "console/module_link.h"

namespace {

constexpr trafo::ModuleDescriptor kDescriptor{trafo::kModuleAbiVersion + 1, MODULE_NAME, nullptr,
                                              nullptr};

}  // namespace

TRAFO_MODULE_ENTRY(kDescriptor);
