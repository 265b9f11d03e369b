// The program's modules: the file each is, the variable that names another file instead, the
// name its descriptor gives, what a run needs it for, and the interface it gives.
#pragma once

#include <array>
#include <cstddef>

#include "console/free_text.h"
#include "documents/documents_module.h"
#include "frontends/terminal/terminal_module.h"
#include "frontends/window/png_module.h"
#include "frontends/window/window_module.h"
#include "library/library_module.h"

namespace trafo {

enum class ModuleId { Terminal, Window, Png, Documents, Library, PostgresqlLibrary };

struct ModuleTableEntry {
    ModuleId id;
    const char* variable;  // the environment variable naming the module's file instead
    const char* file;      // looked for beside the program, then in the installed folder
    const char* name;      // the name its descriptor must give
    const char* purpose;   // what a run needs it for, a free text translated where shown
};

// Every module exports the same entry point, kModuleEntrySymbol (console/module_link.h).
inline constexpr std::array<ModuleTableEntry, 6> kModuleTable = {{
    {ModuleId::Terminal, "TRAFO_TERMINAL_MODULE", "trafo-terminal.so", kTerminalModuleName,
     CLI_N_("terminal")},
    {ModuleId::Window, "TRAFO_WINDOW_MODULE", "trafo-window.so", kWindowModuleName,
     CLI_N_("okno (--window)")},
    {ModuleId::Png, "TRAFO_PNG_MODULE", "trafo-png.so", kPngModuleName,
     CLI_N_("snimky obrazovky v PNG")},
    {ModuleId::Documents, "TRAFO_DOCUMENTS_MODULE", "trafo-documents.so", kDocumentsModuleName,
     CLI_N_("dokumenty a grafy")},
    {ModuleId::Library, "TRAFO_LIBRARY_MODULE", "trafo-library.so", kLibraryModuleName,
     CLI_N_("knihovnu navrhu")},
    {ModuleId::PostgresqlLibrary, "TRAFO_POSTGRESQL_LIBRARY_MODULE", "trafo-library-postgresql.so",
     kPostgresqlLibraryModuleName, CLI_N_("knihovnu navrhu v PostgreSQL")},
}};

constexpr std::size_t indexOf(ModuleId id) {
    return static_cast<std::size_t>(id);
}

constexpr bool tableInIdOrder() {
    for (std::size_t i = 0; i < kModuleTable.size(); ++i) {
        if (indexOf(kModuleTable[i].id) != i) return false;
    }
    return true;
}
static_assert(tableInIdOrder());

// The interface struct each module's descriptor points to.
template <ModuleId id>
struct ModuleInterface;
template <>
struct ModuleInterface<ModuleId::Terminal> {
    using Type = TerminalModule;
};
template <>
struct ModuleInterface<ModuleId::Window> {
    using Type = WindowModule;
};
template <>
struct ModuleInterface<ModuleId::Png> {
    using Type = PngModule;
};
template <>
struct ModuleInterface<ModuleId::Documents> {
    using Type = DocumentsModule;
};
template <>
struct ModuleInterface<ModuleId::Library> {
    using Type = LibraryModule;
};
template <>
struct ModuleInterface<ModuleId::PostgresqlLibrary> {
    using Type = LibraryModule;
};

}  // namespace trafo
