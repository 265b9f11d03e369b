// Saving the dialogue's designs in the library.
#include "app/dialogue_history.h"

#include "app/library_module_loader.h"
#include "cli/version.h"
#include "library/recomputed_design.h"

namespace trafo {

namespace {

// The names tried are the stem, then stem-2 up to stem-100. The hundredth goes to save even if
// find reports it taken, which ends the search.
constexpr int kNameTries = 100;

}  // namespace

AskedDesign askedOfDialogue(const Dialogue& dialogue) {
    // Fields not set below keep what askedOnStoredCatalogue gives them.
    AskedDesign asked = askedOnStoredCatalogue();
    asked.primaryVoltage = dialogue.requirement.primaryVoltage;
    const int count = static_cast<int>(dialogue.requirement.secondaryCount);
    // The count comes from the requirement, so it is also held to kMaxSecondaries before it
    // indexes the array.
    for (int k = 0; k < count && k < kMaxSecondaries; ++k)
        asked.secondaries.push_back(dialogue.requirement.secondaries[static_cast<std::size_t>(k)]);
    asked.core = dialogue.answers.core;
    asked.fluxDensity = dialogue.answers.fluxDensity;
    asked.currentDensity = dialogue.answers.currentDensity;
    asked.interlayers = dialogue.answers.interlayers;
    asked.mainsFrequency = dialogue.mains.mainsFrequency;
    asked.lossNumber = dialogue.mains.lossNumber;
    return asked;
}

void DialogueHistory::save(const Dialogue& dialogue) {
    StoredDesign design;
    design.asked = askedOfDialogue(dialogue);
    design.record = designAnswerText(dialogue.record, dialogue.outcome);
    design.programVersion = kTrafoVersion;
    design.tags = {"history"};
    try {
        // If opening throws, library_ stays null and the next save tries to open it again.
        if (!library_) library_ = openDesignLibraryThroughModule(location_, true);
        const std::string stem = "history-" + currentUtcTime();
        // Two results pages within a millisecond: the second gets a number after the time.
        for (int i = 1;; ++i) {
            design.name = i == 1 ? stem : stem + "-" + std::to_string(i);
            if (library_->find(design.name) && i < kNameTries) continue;
            library_->save(design, SaveMode::Refuse);
            return;
        }
    } catch (const LibraryError& error) {
        // Both kinds of fault are kept as text instead of being passed on, so a library that
        // cannot be opened or written does not interrupt the dialogue.
        faults_.push_back(error.what());
    } catch (const ModuleUnavailable& error) {
        faults_.push_back(error.what());
    }
}

}  // namespace trafo
