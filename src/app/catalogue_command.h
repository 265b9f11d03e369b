// `trafo catalogue`: the core catalogues and wire tables the program knows, the cores of one
// catalogue or the wires of one table, for a user to read or to start a file of their own from,
// and the check of a catalogue or wire file of one's own.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "cli/command_line.h"

namespace trafo {

struct CatalogueCommandOptions {
    std::string catalogue;  // empty: list what is known
    std::string wires;      // a wire table to list, instead of a catalogue
    std::string check;      // a catalogue or wire file to read and sum up
    bool csv = false;
    bool json = false;
};

OptionTable catalogueOptionTable(CatalogueCommandOptions& options);

Subcommand addCatalogueCommand(CLI::App& program);

}  // namespace trafo
