/*
 * Decides from the environment and the font files' read access whether pages can be drawn without
 * pango. A variable set but empty counts as unset.
 */
#include "render/printer_face_files.h"

#include <unistd.h>

#include <cstdlib>

namespace trafo::render {

bool printerFaceFilesUsable() {
    for (const char* variable : {"FONTCONFIG_FILE", "FONTCONFIG_PATH"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return false;
    }
    for (const char* file : kPrinterFaceFiles) {
        if (::access(file, R_OK) != 0) return false;
    }
    return true;
}

}  // namespace trafo::render
