// The end of the program: the end hook, the start mode restored, the run-time error line.
#include <string>

#include "console/console.h"
#include "console/console_internal.h"
#include "console/translation.h"

namespace trafo {

using namespace console_detail;

// Ends the program by throwing ProgramEnded after shutting the console down once. A run-time error
// first prints its line in the current mode, then takes the same way out with its number and
// location.
void Console::endProgram(EndReason reason) {
    endWith(ProgramEnded{reason});
}

void Console::endWith(ProgramEnded end) {
    if (!ending_) {
        // Set before the hook runs, so an end raised from inside the hook skips the shutdown and
        // only throws.
        ending_ = true;
        frontend_.finishTone();
        if (endHook_) endHook_();
        // A mode reset clears the screen, so it is left out when the start mode is already active
        // and the last output stays visible.
        if (screen_.mode != startMode_) resetMode(startMode_);
        screen_.cursorVisible = false;
        present();
    }
    throw end;
}

void Console::reportRuntimeError(int number, int location) {
    if (screen_.mode == ScreenMode::TextScreen) {
        foreground_ = 7;
        background_ = 0;
    } else {
        foreground_ = 15;
    }
    blink_ = false;
    endLine();
    const std::string line =
        tr("Error ") + std::to_string(number) + tr(" at pgm-ctr: ") + std::to_string(location);
    for (std::size_t i = 0; i < line.size(); ++i) {
        putCharacter(static_cast<std::uint8_t>(line[i]), i + 1 < line.size());
    }
    endWith(ProgramEnded{EndReason::Error, number, location});
}

}  // namespace trafo
