// Opening modules with dlopen.
#include "app/module_loader.h"

#include <dlfcn.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "app/settings.h"
#include "console/free_text.h"
#include "console/module_link.h"

#ifndef TRAFO_MODULE_DIR_FROM_BINARY
// Relative to the folder of the program, not to the working directory; a build may define its own.
#define TRAFO_MODULE_DIR_FROM_BINARY "../lib/trafo"
#endif

namespace trafo {

namespace {

// The places in the order they are tried. A variable that is set is the only place, with no
// falling back to the others when its file is missing; one set to an empty text counts as not set.
std::vector<std::filesystem::path> placesOf(const char* variable, const char* file) {
    const char* asked = Environment::atStart().get(variable);
    if (asked && *asked) return {asked};
    std::error_code error;
    // The link gives the running program's real file, whatever the working directory or the name
    // it was started by.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // With no place to try, placeOf throws with an empty list of places.
    if (error) return {};
    const std::filesystem::path folder = program.parent_path();
    return {folder / file, folder / TRAFO_MODULE_DIR_FROM_BINARY / file};
}

// The first of the places that exists; throws ModuleUnavailable naming those tried.
std::filesystem::path placeOf(const char* variable, const char* file, const char* purpose) {
    std::string tried;
    for (const std::filesystem::path& place : placesOf(variable, file)) {
        if (std::filesystem::exists(place)) return place;
        tried += (tried.empty() ? "" : ", ") + place.lexically_normal().string();
    }
    throw ModuleUnavailable(filledIn(cliText("modul %s nenalezen, potrebny pro %s: %s"),
                                     {file, cliText(purpose), tried}));
}

// The message must be complete before the call, as here the handle is closed first: the descriptor
// and its name lie in the module's own memory, which may be gone after dlclose.
[[noreturn]] void refuse(void* handle, const std::string& message) {
    dlclose(handle);
    throw ModuleUnavailable(message);
}

// The descriptor's interface, once the module at `place` is found to be the one asked for and
// has taken the link.
const void* takeModule(const ModuleTableEntry& module, const std::filesystem::path& place) {
    // Bound lazily: binding every function of cairo's and pango's libraries up front costs
    // a document run more than drawing its page; the module itself is linked with no
    // undefined symbols.
    void* handle = dlopen(place.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!handle) {
        throw ModuleUnavailable(
            filledIn(cliText("modul %s nelze otevrit: %s"), {module.file, dlerror()}));
    }
    const auto entry = reinterpret_cast<ModuleEntryFunction>(dlsym(handle, kModuleEntrySymbol));
    if (!entry) {
        refuse(handle, filledIn(cliText("modul %s nelze otevrit: %s"), {module.file, dlerror()}));
    }
    const ModuleDescriptor* descriptor = entry();
    const std::string where = place.lexically_normal().string();
    // The version is compared before the other fields are read, since their layout is only known
    // for this version. A null descriptor is reported as version 0.
    if (!descriptor || descriptor->abiVersion != kModuleAbiVersion) {
        refuse(handle,
               filledIn(cliText("modul %s je verze %s, program potrebuje verzi %s: %s"),
                        {module.file, std::to_string(descriptor ? descriptor->abiVersion : 0),
                         std::to_string(kModuleAbiVersion), where}));
    }
    // The null test on the name has to come before strcmp, and the message puts an empty text in
    // its place.
    if (!descriptor->name || std::strcmp(descriptor->name, module.name) != 0 ||
        !descriptor->takeLink || !descriptor->interface) {
        refuse(handle, filledIn(cliText("%s neni modul \"%s\", ale \"%s\": %s"),
                                {module.file, module.name, descriptor->name ? descriptor->name : "",
                                 where}));
    }
    // From here on the handle is deliberately not closed: the interface returned points into the
    // module.
    descriptor->takeLink(programLink());
    return descriptor->interface;
}

const void* findModule(const ModuleTableEntry& module) {
    return takeModule(module, placeOf(module.variable, module.file, module.purpose));
}

}  // namespace

std::filesystem::path findProgramPart(const char* variable, const char* file, const char* purpose) {
    return placeOf(variable, file, purpose);
}

const void* openModule(ModuleId id) {
    // Held through the whole opening, so two threads asking for the same module load it once.
    // takeLink runs under this lock too, so a module must not call openModule from there.
    static std::mutex opening;
    static std::array<const void*, kModuleTable.size()> opened{};
    const std::lock_guard<std::mutex> lock(opening);
    // A reference to the slot, so the assignment below fills the array. If findModule throws, the
    // slot stays null and the next call tries again.
    const void*& interface = opened[indexOf(id)];
    if (!interface) interface = findModule(kModuleTable[indexOf(id)]);
    return interface;
}

}  // namespace trafo
