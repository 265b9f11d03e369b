#include "render/document_fonts.h"

#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

#include <cstdlib>
#include <mutex>

namespace trafo::render {

namespace {

constexpr const char* kFontDirectory = "/usr/share/fonts/truetype/dejavu";

// The families the documents ask for, and what a desktop's configuration sets for any text:
// antialiased, slightly hinted, the default LCD filter, unhinted below 7.5 pixels (DejaVu's
// hints are poor there). Fonts come from the directory's cache when fc-cache has made one.
constexpr const char* kConfiguration = R"(<?xml version="1.0"?>
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <alias><family>sans-serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias><family>Sans</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias><family>monospace</family><prefer><family>DejaVu Sans Mono</family></prefer></alias>
  <match target="pattern">
    <edit name="hintstyle" mode="append"><const>hintslight</const></edit>
    <edit name="lcdfilter" mode="append"><const>lcddefault</const></edit>
    <edit name="antialias" mode="append"><bool>true</bool></edit>
  </match>
  <match target="font">
    <test name="family"><string>DejaVu Sans Mono</string></test>
    <test compare="less" name="pixelsize"><double>7.5</double></test>
    <edit name="hinting"><bool>false</bool></edit>
  </match>
  <match target="font">
    <test name="family"><string>DejaVu Sans</string></test>
    <test compare="less" name="pixelsize"><double>7.5</double></test>
    <edit name="hinting"><bool>false</bool></edit>
  </match>
</fontconfig>
)";

bool chosenByTheUser(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

void installConfiguration() {
    if (chosenByTheUser("FONTCONFIG_FILE") || chosenByTheUser("FONTCONFIG_PATH")) return;
    struct stat directory {};
    if (stat(kFontDirectory, &directory) != 0 || !S_ISDIR(directory.st_mode)) return;
    FcConfig* config = FcConfigCreate();
    if (config == nullptr) return;
    const bool loaded =
        FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kConfiguration),
                                       FcTrue) == FcTrue &&
        FcConfigBuildFonts(config) == FcTrue;
    if (loaded) FcConfigSetCurrent(config);
    FcConfigDestroy(config);  // the current configuration holds its own reference
}

}  // namespace

void useDocumentFonts() {
    static std::once_flag once;
    std::call_once(once, installConfiguration);
}

}  // namespace trafo::render
