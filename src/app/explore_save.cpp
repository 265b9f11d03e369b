// Saving the explorer's best designs in the design library.
#include "app/explore_save.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/design_command.h"
#include "app/explore_options.h"
#include "app/library_module_loader.h"
#include "catalogue/catalogue_registry.h"
#include "catalogue/wire_tables.h"
#include "cli/command_line.h"
#include "cli/version.h"
#include "console/free_text.h"
#include "library/recomputed_design.h"

namespace trafo {

namespace {

constexpr int kExitFailure = 1;
constexpr int kMostSaved = 100'000;

// Binary mode keeps the bytes as they are in the file, line ends included, because this text is
// stored with the design.
std::string fileContent(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Parses the typed N on every call instead of keeping a number. checkExploreSave calls it first so
// that a bad text is refused before the sweep's designs are saved, and saveTopDesigns then reads
// the same text again.
int savedCount(const ExploreSave& save) {
    return static_cast<int>(parseNumber("--save-top", save.top, countRule(1, kMostSaved)));
}

}  // namespace

namespace {

// The explorer's options beyond the 1992 requirement by the names `trafo design` takes them
// under: the windings' texts when one has two halves, the primary's taps, the DC outputs and
// their settings, the strict layer count, the estimate (with the ambient it is made at).
std::vector<TypedOption> typedOptionsOf(const ExploreTexts& t) {
    // Tells the two-halves form by its first two characters: "2x12" and "2X12" match, "12" and
    // "24x1" do not. The size test keeps a lone "2" or an empty text from being indexed past its
    // end.
    const auto halves = [](const std::string& text) {
        return text.size() > 1 && text[0] == '2' && (text[1] == 'x' || text[1] == 'X');
    };
    std::vector<TypedOption> typed;
    // A primary without halves is left out here, since askedOfExplored already carries it as the
    // number primaryVoltage.
    if (halves(t.primary)) typed.push_back({"--primary", t.primary});
    if (!t.primaryTaps.empty()) typed.push_back({"--primary-taps", t.primaryTaps});
    // One secondary with halves brings in all of them, so that the texts keep their order and
    // number. For "12,1" and "2x6,1" both are pushed, the plain one too; for "12,1" alone none is.
    if (std::any_of(t.secondaries.begin(), t.secondaries.end(), halves)) {
        for (const std::string& secondary : t.secondaries)
            typed.push_back({"--secondary", secondary});
    }
    for (const std::string& output : t.dcOutputs) typed.push_back({"--dc", output});
    // The pairs hold pointers to the texts, so the loop copies none of them. An option left empty
    // is not recorded.
    for (const auto& [name, text] :
         {std::pair{"--diode-drop", &t.diodeDrop}, std::pair{"--ripple", &t.ripple},
          std::pair{"--capacitor", &t.capacitor}, std::pair{"--dc-tolerance", &t.dcTolerance}}) {
        if (!text->empty()) typed.push_back({name, *text});
    }
    if (t.strictLayers) typed.push_back({"--strict-layers", ""});
    if (!t.estimate.empty()) typed.push_back({"--estimate", t.estimate});
    if (!t.buildingFactor.empty()) typed.push_back({"--building-factor", t.buildingFactor});
    // The ambient has a text even when nobody typed one ("40"), so testing for empty would record
    // it for every design. It is tied to the physical estimate instead.
    if (t.estimate == "physical") typed.push_back({"--ambient", t.ambient});
    return typed;
}

}  // namespace

// Joins three sources: voltages and mains from the swept space, core, densities and interlayers
// from the found design, materials and typed options from `save`. checkExploreSave must have
// filled in `save` before, or the materials and options are blank.
AskedDesign askedOfExplored(const SweepSpace& space, const ExploredDesign& design,
                            const ExploreSave& save) {
    AskedDesign asked = askedOnStoredCatalogue();
    asked.primaryVoltage = space.requirement.primaryVoltage;
    // The DC outputs' windings follow the secondaries asked for: the library keeps the outputs.
    const double secondaries =
        std::min(space.requirement.secondaryCount, static_cast<double>(save.secondaries));
    // Takes the leading secondaries, so the asked ones must stand before the DC outputs' windings
    // in the requirement. With one secondary asked and one DC winding added, secondaryCount is 2
    // and save.secondaries is 1, so only the first is kept.
    for (int k = 0; k < secondaries; ++k)
        asked.secondaries.push_back(space.requirement.secondaries[static_cast<std::size_t>(k)]);
    asked.core = design.core;
    asked.fluxDensity = design.fluxDensity;
    asked.currentDensity = design.currentDensity;
    asked.interlayers = design.interlayers;
    asked.mainsFrequency = space.mains.mainsFrequency;
    asked.lossNumber = space.mains.lossNumber;
    asked.materials = save.materials;
    asked.typedOptions = save.typedOptions;
    return asked;
}

// Reuses the rows of `trafo design --save` and changes only the description of the first. Its
// `take` stays, so the prefix still lands in save.save.name. The rows hold references into `save`,
// which must outlive the table.
OptionTable exploreSaveRows(ExploreSave& save) {
    OptionTable rows = librarySaveRows(save.save);
    rows.front().spec = {
        "--save", "PREFIX",
        CLI_N_("s --save-top: ulozi navrhy do knihovny jako PREFIX-1 ... PREFIX-N"), ""};
    OptionRow top;
    top.spec = {"--save-top", "N", CLI_N_("ulozi N nejlepsich navrhu do knihovny (s --save)"), ""};
    top.take = [&save](const std::string& text) { save.top = text; };
    // Inserted last: before this, front() is still the --save row whose spec is replaced above.
    rows.insert(rows.begin(), std::move(top));
    return rows;
}

// Either both options are given or neither; with neither, `save` is left untouched and
// saveTopDesigns returns 0 at once. It has to run before saveTopDesigns, which dereferences the
// name without a test.
void checkExploreSave(ExploreSave& save, const ExploreTexts& texts) {
    if (save.top.empty() && !save.save.name) return;
    if (save.top.empty())
        throw UsageError("--save: " + std::string(cliText("potrebuje --save-top N")));
    if (!save.save.name)
        throw UsageError("--save-top: " + std::string(cliText("potrebuje --save PREFIX")));
    try {
        // Called only for its exception; the number itself is dropped. The message already names
        // --save-top.
        savedCount(save);
    } catch (const std::invalid_argument& error) {
        throw UsageError(error.what());
    }
    save.typedOptions = typedOptionsOf(texts);
    // Counts the texts as typed, which do not include windings added later for DC outputs.
    save.secondaries = texts.secondaries.size();
    AskedMaterials& m = save.materials;
    m.catalogue = texts.catalogue;
    m.bobbin = texts.bobbin;
    m.wires = texts.wires;
    m.steel = texts.steel;
    // A text that names no catalogue or wire table is a file: its content goes with the design.
    const bool catalogueFile = !m.catalogue.empty() && m.catalogue != storedCoreCatalogue().name &&
                               coreCatalogueNamed(m.catalogue) == nullptr;
    const bool wiresFile =
        !m.wires.empty() && m.wires != kStoredWireTableName && wireTableNamed(m.wires) == nullptr;
    // Read now, so the content kept in the materials is the same for each design saved afterwards.
    if (catalogueFile) m.catalogueFile = fileContent(m.catalogue);
    if (wiresFile) m.wiresFile = fileContent(m.wires);
}

// Works in two passes: first each design is recomputed into a record in memory, then the library
// is opened and takes the whole batch in one call. A design that fails to recompute ends the run
// before the library is touched.
int saveTopDesigns(const ExploreSave& save, const ExploreRun& run, std::ostream& err) {
    if (save.top.empty()) return 0;
    // Fewer rows than asked for is no fault: --save-top 10 with 4 rows in the ranking saves 4.
    // Only an empty ranking is reported, with status 1.
    const std::size_t count =
        std::min(static_cast<std::size_t>(savedCount(save)), run.ranking.rows.size());
    if (count == 0) {
        err << "trafo explore: --save: " << cliText("zadny navrh nezustal") << "\n";
        return kExitFailure;
    }
    std::vector<StoredDesign> designs;
    for (std::size_t i = 0; i < count; ++i) {
        StoredDesign design;
        // Names count from 1 while rows count from 0: with the prefix "psu", row 0 becomes
        // "psu-1".
        design.name = *save.save.name + "-" + std::to_string(i + 1);
        design.asked = askedOfExplored(run.options.space, *run.ranking.rows[i].design, save);
        try {
            // The record is computed from the asked values, the same way `trafo library show`
            // recomputes it later for its comparison, and is not copied from the sweep.
            design.record = recomputeAsked(design.asked).json;
        } catch (const LibraryError& error) {
            err << "trafo explore: --save: " << error.what() << "\n";
            return kExitFailure;
        }
        design.programVersion = kTrafoVersion;
        designs.push_back(std::move(design));
    }
    try {
        openDesignLibraryThroughModule(libraryLocation(save.save.library), true)
            ->saveAll(designs, save.save.replace ? SaveMode::Replace : SaveMode::Refuse);
    } catch (const LibraryError& error) {
        err << "trafo explore: --save: " << error.what() << "\n";
        return kExitFailure;
    } catch (const ModuleUnavailable& error) {
        err << "trafo explore: --save: " << error.what() << "\n";
        return kExitFailure;
    }
    return 0;
}

}  // namespace trafo
