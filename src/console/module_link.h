// What the program and its modules (trafo-*.so, opened with dlopen when a run needs them) agree
// on. Each module exports one entry point, trafo_module, that gives its descriptor; the program
// checks it and hands the module the link before it calls the module's interface. A module has
// copies of its own of the static libraries it links (this console library among them): the
// link points those copies at the program's state.
#pragma once

#include <atomic>

#include "console/translation.h"
#include "console/urgent_stop.h"

namespace trafo {

// Raised whenever the descriptor, the link or any module's interface changes: a module built
// for another version is refused.
inline constexpr int kModuleAbiVersion = 2;

// The program's process-wide state a module's copies share.
struct ModuleLink {
    std::atomic<bool>* urgentStop = nullptr;  // the program's urgent stop request
    const char* language = "cs";              // the language in use
};

struct ModuleDescriptor {
    int abiVersion = 0;                                  // kModuleAbiVersion of the module's build
    const char* name = "";                               // as the program's module table names it
    void (*takeLink)(const ModuleLink& link) = nullptr;  // called once, before the interface
    const void* interface = nullptr;  // the module's interface struct, declared by its header
};

using ModuleEntryFunction = const ModuleDescriptor* (*)();
inline constexpr char kModuleEntrySymbol[] = "trafo_module";

// The link as the program gives it.
inline ModuleLink programLink() {
    return {&urgentStopFlag(), languageInUse().c_str()};
}

// The link as a module takes it: compiled into the module, so its own copies follow.
inline void takeProgramLink(const ModuleLink& link) {
    shareUrgentStopOf(*link.urgentStop);
    shareLanguageOf(link.language);
}

// A module's descriptor, for its interface struct of static storage.
template <typename Interface>
constexpr ModuleDescriptor describeModule(const char* name, const Interface& interface) {
    return {kModuleAbiVersion, name, &takeProgramLink, &interface};
}

}  // namespace trafo

// The entry point every module defines, once: TRAFO_MODULE_ENTRY(kDescriptor).
#define TRAFO_MODULE_ENTRY(descriptor)                                                          \
    extern "C" __attribute__((visibility("default"))) const trafo::ModuleDescriptor*            \
    trafo_module() {                                                                            \
        return &(descriptor);                                                                   \
    }                                                                                           \
    [[maybe_unused]] static constexpr trafo::ModuleEntryFunction kCheckedModuleEntrySignature = \
        &trafo_module
