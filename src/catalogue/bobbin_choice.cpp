/*
 * Applies a choice of bobbin to a catalogue, looks for a core left without room to wind, and
 * writes the choice as text. The catalogue passed in is left alone, and the changes go into a
 * copy. A given bobbin may be too big for some window, and withBobbins does not test for that, so
 * firstCoreWithoutWindingSpace is to be run on its result.
 */
#include "catalogue/bobbin_choice.h"

#include <array>
#include <charconv>

#include "catalogue/ei_scrapless.h"

namespace trafo {

namespace {

// Uses the fewest digits that read back as the same double, so 1.5 gives "1.5" and 1.0 gives "1".
// The longest such text fits in 32 characters.
std::string shortest(double value) {
    std::array<char, 32> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    return std::string(text.data(), result.ptr);
}

}  // namespace

CoreCatalogue withBobbins(const CoreCatalogue& catalogue, const BobbinChoice& choice) {
    CoreCatalogue chosen = catalogue;
    for (CoreType& row : chosen.rows) {
        switch (choice.kind) {
            case BobbinChoice::Kind::Standard:
                break;
            case BobbinChoice::Kind::None:
                row.bobbin.reset();
                break;
            case BobbinChoice::Kind::Given: {
                std::string name = row.name;
                while (!name.empty() && name.back() == ' ') name.pop_back();
                row.bobbin = bobbinIn(row,
                                      name + " wall " + shortest(choice.wall) + " mm, flange " +
                                          shortest(choice.flange) + " mm",
                                      choice.wall, choice.flange);
                break;
            }
        }
    }
    return chosen;
}

int firstCoreWithoutWindingSpace(const CoreCatalogue& catalogue) {
    // Rows are numbered from 1, which leaves 0 free to mean that no such core was found.
    for (int number = 1; number <= catalogue.size(); ++number) {
        const CoreType& row = catalogue.row(number);
        // A core without a bobbin passes. The negated comparison also catches a size that is not a
        // number.
        if (row.bobbin && !(row.bobbin->windingWidth > 0 && row.bobbin->windingHeight > 0)) {
            return number;
        }
    }
    return 0;
}

std::string bobbinChoiceText(const BobbinChoice& choice) {
    switch (choice.kind) {
        case BobbinChoice::Kind::Standard:
            return "standard";
        case BobbinChoice::Kind::None:
            return "none";
        case BobbinChoice::Kind::Given:
            break;
    }
    return shortest(choice.wall) + "," + shortest(choice.flange);
}

}  // namespace trafo
