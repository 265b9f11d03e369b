// The command line's texts in the language in use: help, usage errors and the subcommands'
// messages. They are free text (wrapped by the help, read in a terminal), not screen layouts.
#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

#include "console/free_text.h"

namespace trafo {

// The language the command line names with --lang X or --lang=X (the last one given), read
// before the parse, since the help and the messages are built in it.
std::optional<std::string> languageArgument(int argc, char** argv);

// A message of CLI11's own ("--x is required", "--a excludes --b") in the language in use;
// a message it does not know stays as CLI11 wrote it.
std::string translatedParseMessage(const CLI::ParseError& error);

}  // namespace trafo
