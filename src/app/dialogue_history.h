// `trafo --history`: every design of the dialogue whose results page was reached, saved in the
// design library as the dialogue worked it, without a change to the screens. A save that fails
// is kept to be said after the run, when the screen is given back.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dialogue/dialogue.h"
#include "library/design_library.h"

namespace trafo {

class DialogueHistory {
  public:
    explicit DialogueHistory(std::string location) : location_(std::move(location)) {}

    // Saves the dialogue's design under "history-" and the time it was saved, tagged history;
    // the library is opened at the first save.
    void save(const Dialogue& dialogue);

    // What went wrong, one line each, for after the run.
    const std::vector<std::string>& faults() const { return faults_; }

  private:
    std::string location_;
    std::unique_ptr<DesignLibrary> library_;
    std::vector<std::string> faults_;
};

// What the dialogue was asked, from its requirement, answers and mains.
AskedDesign askedOfDialogue(const Dialogue& dialogue);

}  // namespace trafo
