/*
 * Prepares the catalogue and wire table named by the options for use in the dialogue. Cores must
 * fit the fixed two-column table in number, name and power, and their names are padded to its
 * widths; wires are checked for number only. What does not fit is refused with an
 * std::invalid_argument that begins with the option's name. The chosen wire table later also
 * supplies the report with its wire names.
 */
#include "app/dialogue_materials.h"

#include <stdexcept>

#include "app/catalogue_options.h"
#include "app/material_options.h"
#include "catalogue/catalogue_files.h"
#include "catalogue/material_choice.h"
#include "console/free_text.h"

namespace trafo {

namespace {

// The table's columns, as the stored catalogue's names are padded for them: the left column's
// name runs up to its rated power, the right one's up to the column its power is moved to.
constexpr int kRowsPerColumn = 20;
constexpr std::size_t kLeftNameWidth = 12;
constexpr std::size_t kRightNameWidth = 11;
constexpr double kLeftPowerLimit = 999.95;    // "###.#" rounds up to 1000.0 from here
constexpr double kRightPowerLimit = 99999.5;  // "#####"

// Drops the padding, so that the width check measures the name itself and padding is not added
// twice.
std::string trimmed(std::string name) {
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

std::string shortNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

[[noreturn]] void refuse(const char* option, const std::string& why) {
    throw std::invalid_argument(std::string(option) + ": " + why);
}

// Returns null for the stored catalogue, which needs no fitting, and otherwise a padded copy. The
// first row that does not fit ends the work with an exception.
std::shared_ptr<const CoreCatalogue> fittedCatalogue(const std::string& text) {
    CatalogueChoice choice;
    takeCatalogue(choice, "--catalogue", text);
    // Compared by address: another catalogue with equal contents would still go through the
    // checks.
    if (choice.catalogue == &storedCoreCatalogue()) return nullptr;
    const CoreCatalogue& chosen = *choice.catalogue;
    if (chosen.size() > kDialogueCoreLimit) {
        refuse("--catalogue",
               filledIn(cliText("dialog ukaze nejvys %s jader, katalog %s jich ma %s"),
                        {std::to_string(kDialogueCoreLimit), chosen.name,
                         std::to_string(chosen.size())}));
    }
    // The names are changed below, so the work is done on a copy and the chosen catalogue stays as
    // it is.
    auto fitted = std::make_shared<CoreCatalogue>(chosen);
    for (int number = 1; number <= fitted->size(); ++number) {
        CoreType& row = fitted->row(number);
        const std::string name = trimmed(row.name);
        // Rows count from 1: row 20 is the last on the left, and row 21 takes the right column's
        // width and power limit.
        const bool left = number <= kRowsPerColumn;
        const std::size_t width = left ? kLeftNameWidth : kRightNameWidth;
        if (name.size() > width) {
            refuse("--catalogue",
                   filledIn(cliText("jmeno jadra %s \"%s\" je delsi nez %s znaku, ktere mu "
                                    "dialog dava"),
                            {std::to_string(number), name, std::to_string(width)}));
        }
        // The screens and the report show plain ASCII; a control character would move the
        // cursor off the table.
        for (const char c : name) {
            if (c < ' ' || c > '~') {
                refuse("--catalogue",
                       filledIn(cliText("jmeno jadra %s ma znak mimo ASCII nebo ridici znak, "
                                        "dialog ukaze jen ASCII"),
                                {std::to_string(number)}));
            }
        }
        const double limit = left ? kLeftPowerLimit : kRightPowerLimit;
        // Written as a negated comparison so that a NaN power is refused as well.
        if (!(row.ratedPower < limit)) {
            refuse("--catalogue",
                   filledIn(cliText("jadro %s (%s) ma vykon %s W, dialog ho na svem miste "
                                    "ukaze jen pod %s W"),
                            {std::to_string(number), name, shortNumber(row.ratedPower),
                             shortNumber(limit)}));
        }
        // In the left column a name of 5 characters gets 7 spaces. The subtraction cannot wrap,
        // because longer names were refused above.
        row.name = name + std::string(width - name.size(), ' ');
    }
    return fitted;
}

}  // namespace

// Without a chosen wire table the returned function is empty, so a caller must test it before
// calling. The lambda captures a copy of wires, not this object.
std::function<ReportMaterials(const DesignRecord&)> DialogueMaterials::reportMaterials() const {
    if (!wires) return {};
    return [table = wires](const DesignRecord& record) {
        return ReportMaterials{table->table.name() + " (" + table->table.version() + ")",
                               windingWireNames(*table, record),
                               {}};
    };
}

DialogueMaterials dialogueMaterialsOf(const std::optional<std::string>& catalogue,
                                      const std::optional<std::string>& wires) {
    DialogueMaterials materials;
    if (catalogue) materials.cores = fittedCatalogue(*catalogue);
    if (wires) {
        try {
            // A file error is turned into the same std::invalid_argument as the other refusals,
            // naming --wires.
            materials.wires = wireTableOf("--wires", *wires);
        } catch (const CatalogueFileError& error) {
            refuse("--wires", error.what());
        }
        // The result may be null, and then there is no table to measure.
        if (materials.wires && materials.wires->table.size() > kDialogueWireLimit) {
            refuse("--wires",
                   filledIn(cliText("dialog pracuje s nejvys %s draty, tabulka %s "
                                    "jich ma %s"),
                            {std::to_string(kDialogueWireLimit), materials.wires->table.name(),
                             std::to_string(materials.wires->table.size())}));
        }
    }
    return materials;
}

}  // namespace trafo
