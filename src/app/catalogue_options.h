// The core catalogue a design or an exploration is made on (--catalogue NAME) and the bobbins
// its cores are wound on (--bobbin none|standard|WALL,FLANGE), as `trafo design` and `trafo
// explore` take them.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "catalogue/bobbin_choice.h"
#include "catalogue/catalogue_registry.h"
#include "cli/option_table.h"
#include "design/core_catalogue.h"

namespace trafo {

struct CatalogueChoice {
    const CoreCatalogue* catalogue = &storedCoreCatalogue();  // as named, before the bobbins
    std::shared_ptr<const CoreCatalogue> file;                // a catalogue read from a file
    BobbinChoice bobbin;

    // The stored catalogue with its own (no) bobbins: what every output shows as it always has.
    bool isDefault() const {
        return catalogue == &storedCoreCatalogue() && bobbin.kind == BobbinChoice::Kind::Standard;
    }
};

// The catalogue known by that name; std::invalid_argument naming the option and the names known.
const CoreCatalogue& parseCatalogueName(std::string_view option, std::string_view text);
// A catalogue's name, or else (a text with "/" or ".") a catalogue file read whole, into the
// choice; std::invalid_argument naming the option (a file refused: its file, line and field).
void takeCatalogue(CatalogueChoice& choice, std::string_view option, const std::string& text);
// none, standard or WALL,FLANGE (mm, each >= 0); std::invalid_argument naming the option.
BobbinChoice parseBobbinChoice(std::string_view option, std::string_view text);

// The catalogue designed on: the default one itself, else a copy with the bobbins chosen;
// std::invalid_argument naming --bobbin when a bobbin leaves a core no winding space.
std::shared_ptr<const CoreCatalogue> chosenCatalogue(const CatalogueChoice& choice);

// {"name", "version", "bobbin"}: how the outputs name a catalogue other than the default.
nlohmann::ordered_json catalogueToJson(const CatalogueChoice& choice);
// "catalogue ei-scrapless 1, bobbins standard"
std::string catalogueText(const CatalogueChoice& choice);

// The rows: --catalogue is taken as soon as it is read, so that an option checked against the
// catalogue (--core) sees it wherever it stands on the command line.
OptionRow catalogueRow(std::function<void(const std::string&)> take);
OptionRow bobbinRow(std::function<void(const std::string&)> take);

}  // namespace trafo
