// The language of every text a user reads, through GNU gettext. The Czech texts are the
// message ids: with Czech chosen (or no catalogue for the language) each text is shown as written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace trafo {

// The message domain: the catalogues are <dir>/<language>/LC_MESSAGES/trafo.mo.
inline constexpr char kTextDomain[] = "trafo";

// The language to use: the --lang value if given, else the first of LANGUAGE (its entries in
// order), LC_ALL, LC_MESSAGES, LANG that is set. "C", "POSIX" and languages without a catalogue
// give Czech. `lookup` reads a variable; nullptr when it is unset.
std::string resolveLanguage(std::optional<std::string_view> option,
                            const char* (*lookup)(const char*));

// Chooses the language for the whole run, catalogues taken from `catalogueDir` (empty: the
// build tree's, or the installed one). Works with only the C.UTF-8 locale installed; the
// numeric locale is left alone, so numbers keep the point.
void useLanguage(const std::string& language, const std::string& catalogueDir = {});

// A module's copy of this library takes the language the program chose with useLanguage,
// which set the process's catalogue binding and locale already.
void shareLanguageOf(const std::string& language);

// The language in use ("cs" before useLanguage).
const std::string& languageInUse();

// A text in the language in use; the Czech text when it has no translation.
const char* tr(const char* czech);
std::string tr(std::string_view czech);

// A text that needs a context to be told apart (a single answer key, say).
const char* trc(const char* context, const char* czech);

// Where the catalogues are looked up: beside the executable (../share/locale), the installed
// directory, the build tree's.
std::string catalogueDirectory();

}  // namespace trafo

// Marks a text for the catalogue where it is stored; tr() translates it where it is shown.
#define N_(text) text
