// Fuzz target: the whole program on the headless front end, the input its keys; the run ends
// when the keys run out. Any crash, leak, hang or undefined behaviour on the way is a finding.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "console/console.h"
#include "console/frontends/headless/headless_frontend.h"
#include "design/core_catalogue.h"
#include "design/design_record.h"
#include "dialogue/flow.h"
#include "fuzz_keys.h"

namespace {

constexpr std::size_t kMaxKeys = 4096;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace trafo;
    if (size > kMaxKeys) return -1;
    std::atomic<bool> breakFlag{false};
    HeadlessFrontend frontend(keysFromBytes(data, size), LocalTime{1992, 3, 5, 10, 0, 0, 0},
                              breakFlag, nullptr);
    auto console = std::make_unique<Console>(frontend, breakFlag);
    auto record = std::make_unique<DesignRecord>();
    auto catalogue = std::make_unique<CoreCatalogue>();
    Dialogue dialogue{*console, *record, *catalogue, "/dev/null"};
    const ProgramOutcome outcome = runProgram(dialogue);
    // A failure that no run-time error stands for is a fault of the program.
    if (!outcome.failure.empty()) std::abort();
    return 0;
}
