// Choosing the language and looking texts up in its catalogue.
#include "console/translation.h"

#include <libintl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace trafo {

namespace {

namespace fs = std::filesystem;

// The languages with a catalogue; Czech is the texts themselves.
constexpr std::array<std::string_view, 2> kLanguages = {"cs", "en"};
// gettext catalogues store an entry with a context as context, this byte, then the text; trc()
// builds its keys the same way.
constexpr char kContextSeparator = '\x04';

struct LanguageState {
    std::string language = "cs";
    // While false, tr() and trc() return the Czech text without calling gettext.
    bool translating = false;
};

LanguageState& state() {
    static LanguageState s;
    return s;
}

// "en_GB.UTF-8@euro" -> "en"; "C" and "POSIX" have no language.
std::string languageOf(std::string_view name) {
    const std::size_t end = name.find_first_of("_.@");
    std::string language(name.substr(0, end));
    // The lambda takes unsigned char because std::tolower is undefined for negative char values.
    std::transform(language.begin(), language.end(), language.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return language;
}

bool isKnown(std::string_view language) {
    return std::find(kLanguages.begin(), kLanguages.end(), language) != kLanguages.end();
}

std::string knownOrCzech(std::string_view name) {
    std::string language = languageOf(name);
    return isKnown(language) ? language : "cs";
}

bool isUnderFolder(const fs::path& path, const fs::path& folder) {
    // Compares whole path components, so /a/build2 does not count as under /a/build.
    const auto [f, p] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return f == folder.end();
}

bool holdsCatalogue(const fs::path& folder, const std::string& language) {
    // With an error code, exists() reports a folder it cannot read as false instead of throwing.
    std::error_code error;
    return fs::exists(folder / language / "LC_MESSAGES" / (std::string(kTextDomain) + ".mo"),
                      error);
}

// gettext reads LANGUAGE only where the messages locale is not C, and C.UTF-8 is the one
// locale every system has; the other categories stay as they are.
void useMessagesLocaleThatReadsLanguage() {
    // A null locale only asks for the current setting and changes nothing.
    const char* current = std::setlocale(LC_MESSAGES, nullptr);
    if (current && std::strcmp(current, "C") != 0 && std::strcmp(current, "POSIX") != 0) return;
    for (const char* name : {"C.UTF-8", "C.utf8", ""}) {
        if (std::setlocale(LC_MESSAGES, name)) return;
    }
}

}  // namespace

// The first source that is set decides alone, even when it names no known language: an unknown
// option gives Czech without a look at the environment, and LC_ALL=de_DE with LANG=en_US gives
// "cs". Only LANGUAGE is a list, searched in order: "de:en_GB" skips de and gives "en".
std::string resolveLanguage(std::optional<std::string_view> option,
                            const char* (*lookup)(const char*)) {
    if (option) return knownOrCzech(*option);
    if (const char* list = lookup("LANGUAGE"); list && *list) {
        std::string_view rest = list;
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            const std::string language = languageOf(rest.substr(0, colon));
            if (isKnown(language)) return language;
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
        return "cs";
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = lookup(variable); value && *value) return knownOrCzech(value);
    }
    return "cs";
}

// Reads the language in use to test for a catalogue beside the program, so the state must be set
// first, as useLanguage() does. A program at /opt/x/bin/p looks in /opt/x/share/locale.
std::string catalogueDirectory() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (!error && isUnderFolder(program, TRAFO_BUILD_DIR)) return TRAFO_BUILD_LOCALEDIR;
    if (!error) {
        const fs::path beside = program.parent_path().parent_path() / "share" / "locale";
        if (holdsCatalogue(beside, state().language)) return beside.string();
    }
    return TRAFO_INSTALL_LOCALEDIR;
}

void useLanguage(const std::string& language, const std::string& catalogueDir) {
    LanguageState& s = state();
    s.language = knownOrCzech(language);
    s.translating = s.language != "cs";
    if (!s.translating) return;
    const std::string folder = catalogueDir.empty() ? catalogueDirectory() : catalogueDir;
    bindtextdomain(kTextDomain, folder.c_str());
    bind_textdomain_codeset(kTextDomain, "UTF-8");
    useMessagesLocaleThatReadsLanguage();
    // Overwrites the user's own list; otherwise gettext would follow that instead of the language
    // chosen here.
    setenv("LANGUAGE", s.language.c_str(), 1);
}

// Sets only the state that tr() and trc() read; the catalogue binding, the messages locale and
// LANGUAGE stay as they are.
void shareLanguageOf(const std::string& language) {
    LanguageState& s = state();
    s.language = knownOrCzech(language);
    s.translating = s.language != "cs";
}

const std::string& languageInUse() {
    return state().language;
}

const char* tr(const char* czech) {
    // The empty text must not reach gettext, which would answer with the catalogue's header entry.
    if (!state().translating || *czech == '\0') return czech;
    return dgettext(kTextDomain, czech);
}

std::string tr(std::string_view czech) {
    // The copy supplies the terminating null that a string_view may lack. The result is copied
    // into the returned string before that temporary dies, which matters because gettext may
    // return its argument.
    return tr(std::string(czech).c_str());
}

// On a miss the caller's own pointer is returned, never the key, which is a local string and also
// contains the context.
const char* trc(const char* context, const char* czech) {
    if (!state().translating) return czech;
    std::string key = context;
    key += kContextSeparator;
    key += czech;
    const char* found = dgettext(kTextDomain, key.c_str());
    // Without a translation gettext hands back the key it was given.
    return std::strcmp(found, key.c_str()) == 0 ? czech : found;
}

}  // namespace trafo
