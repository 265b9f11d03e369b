// Fuzz target: the whole program on the headless front end, the input its keys; the run ends
// when the keys run out. Any crash, leak, hang or undefined behaviour on the way is a finding.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "console/console.h"
#include "design/core_catalogue.h"
#include "design/design_record.h"
#include "dialogue/flow.h"
#include "frontends/headless/headless_frontend.h"
#include "fuzz_keys.h"

namespace {

constexpr std::size_t kMaxKeys = 4096;

// The screen's invariants that the sanitizers cannot see: a cursor off the screen would still
// index inside the screen model. Checked at every key wait, colours at the end.
void checkScreen(const trafo::Screen& screen, bool colours) {
    if (screen.cursorRow < 1 || screen.cursorRow > screen.rows()) std::abort();
    if (screen.cursorColumn < 1 || screen.cursorColumn > trafo::kColumns) std::abort();
    if (!colours) return;
    for (const std::uint8_t pixel : screen.pixels) {
        if (pixel > 15) std::abort();
    }
    for (const trafo::GraphicsCell& cell : screen.graphicsText) {
        if (cell.foreground > 15) std::abort();
    }
}

// The headless front end's screen capture, used to check each screen instead of keeping it.
struct ScreenChecks : trafo::ScreenCapture {
    void snapshot(const trafo::Screen& screen, bool) override { checkScreen(screen, false); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace trafo;
    if (size > kMaxKeys) return -1;
    std::atomic<bool> breakFlag{false};
    ScreenChecks checks;
    HeadlessFrontend frontend(keysFromBytes(data, size), LocalTime{1992, 3, 5, 10, 0, 0, 0},
                              breakFlag, &checks);
    auto console = std::make_unique<Console>(frontend, breakFlag);
    auto record = std::make_unique<DesignRecord>();
    Dialogue dialogue{*console, *record, storedCoreCatalogue(), "/dev/null"};
    const ProgramOutcome outcome = runProgram(dialogue);
    checkScreen(console->screen(), true);
    // A failure that no run-time error stands for is a fault of the program.
    if (!outcome.failure.empty()) std::abort();
    return 0;
}
