// Reading the material options.
#include "app/material_options.h"

#include <stdexcept>

#include "catalogue/catalogue_files.h"
#include "cli/mains_options.h"
#include "console/free_text.h"

namespace trafo {

namespace {

// A file refused is a usage error of the option that names it.
template <typename Read>
auto readFor(const char* option, Read&& read) {
    // Only CatalogueFileError is turned into std::invalid_argument; whatever else `read` throws
    // passes through as it is.
    try {
        return read();
    } catch (const CatalogueFileError& error) {
        throw std::invalid_argument(std::string(option) + ": " + error.what());
    }
}

// Shared by both rows and by materialsOf, so the message is the same whichever of the two options
// came first.
[[noreturn]] void steelBesideLossNumber() {
    throw std::invalid_argument(
        "--steel, --loss-number: " +
        std::string(cliText("zadejte jen jednu z nich; jakost plechu dava ztratove cislo")));
}

}  // namespace

// The extern declarations in the header give this constant and the next external linkage; a const
// at namespace scope would otherwise be local to its file.
const OptionSpec kWiresOption{
    "--wires", "TABLE|FILE",
    CLI_N_("tabulka dratu: iec-grade1, iec-grade2 (IEC 60317-0-1 stupen 1, 2), awg, 1992, "
           "nebo soubor JSON ci CSV; vychozi: 1992"),
    "[--wires TABLE|FILE]"};
const OptionSpec kSteelOption{
    "--steel", "GRADE",
    CLI_N_("jakost plechu M400-50A, M530-50A, M700-50A, M800-50A nebo M940-50A: ztratove cislo "
           "je jeji ztrata pri 1.0 T a 50 Hz (pri 60 Hz 1.3krat); ne spolu s --loss-number"),
    "[--steel GRADE]"};

// The row keeps a reference to `materials`, which must outlive it.
OptionRow wiresRow(MaterialChoice& materials) {
    OptionRow row;
    row.spec = kWiresOption;
    row.take = [&materials](const std::string& text) {
        // The assignment comes after the read, so a refused table leaves the earlier choice in
        // place.
        materials.wires = readFor("--wires", [&] { return wireTableOf("--wires", text); });
    };
    return row;
}

// `given` must be the same object that lossNumberBesideSteelRow gets; with two objects neither row
// would see the other's option.
OptionRow steelRow(MaterialChoice& materials, SteelOrLossNumber& given) {
    OptionRow row;
    row.spec = kSteelOption;
    row.take = [&materials, &given](const std::string& text) {
        if (given.lossNumberGiven) steelBesideLossNumber();
        materials.steel = steelGradeOf("--steel", text);
        // Set only once the grade has been accepted.
        given.steelGiven = true;
    };
    return row;
}

OptionRow lossNumberBesideSteelRow(MainsSettings& mains, SteelOrLossNumber& given) {
    OptionRow row = lossNumberRow(mains);
    // The capture copies the plain row's take before the assignment replaces it; the new function
    // then wraps the old one instead of calling itself.
    row.take = [take = row.take, &given](const std::string& text) {
        if (given.steelGiven) steelBesideLossNumber();
        take(text);
        given.lossNumberGiven = true;
    };
    return row;
}

MaterialChoice materialsOf(const std::string& wires, const std::string& steel,
                           bool lossNumberGiven) {
    MaterialChoice materials;
    // An empty text leaves the default of MaterialChoice, and a loss number without a steel grade
    // is no conflict.
    if (!steel.empty()) {
        if (lossNumberGiven) steelBesideLossNumber();
        materials.steel = steelGradeOf("--steel", steel);
    }
    if (!wires.empty())
        materials.wires = readFor("--wires", [&] { return wireTableOf("--wires", wires); });
    return materials;
}

}  // namespace trafo
