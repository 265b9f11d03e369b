// A module the program cannot use is refused before anything in it runs, with one message
// naming the module's file and why: not found, not openable, of another version, another
// module. The terminal's refusal is a run-time failure (status 1), the window's a usage error
// (status 2), as when the window has no display.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "console/module_link.h"
#include "program_language.h"
#include "run_program.h"

namespace trafo {
namespace {

struct Refusal {
    const char* name;
    const char* variable;
    const char* module;  // the file the variable names
    const char* option;  // the program's option, or empty
    int exitStatus;
    std::string message;
};

void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

const std::string kOtherVersion = "is version " + std::to_string(kModuleAbiVersion + 1) +
                                  " of the modules, the program needs version " +
                                  std::to_string(kModuleAbiVersion) + ": ";

class ModuleRefusal : public ::testing::TestWithParam<Refusal> {
    testing::ProgramLanguage english_{"en"};
};

TEST_P(ModuleRefusal, SaysWhichModuleAndWhy) {
    const Refusal& c = GetParam();
    const std::string command = std::string(c.variable) + "=\"$1\" exec \"$0\" " + c.option;
    const auto run = testing::runProgram("/bin/sh", {"-c", command, TRAFO_BINARY, c.module});
    EXPECT_EQ(run.exitStatus, c.exitStatus) << run.err;
    EXPECT_NE(run.err.find("trafo: " + c.message), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModuleRefusal,
    ::testing::Values(
        Refusal{"TerminalOfAnotherVersion", "TRAFO_TERMINAL_MODULE",
                TRAFO_TERMINAL_OTHER_VERSION_MODULE, "", 1,
                "trafo-terminal.so " + kOtherVersion + TRAFO_TERMINAL_OTHER_VERSION_MODULE},
        Refusal{"WindowOfAnotherVersion", "TRAFO_WINDOW_MODULE", TRAFO_WINDOW_OTHER_VERSION_MODULE,
                "--window", 2,
                "trafo-window.so " + kOtherVersion + TRAFO_WINDOW_OTHER_VERSION_MODULE},
        Refusal{"AnotherModule", "TRAFO_TERMINAL_MODULE", TRAFO_PNG_MODULE_FILE, "", 1,
                std::string("trafo-terminal.so is not the module \"terminal\" but \"png\": ") +
                    TRAFO_PNG_MODULE_FILE},
        Refusal{"NoDescriptor", "TRAFO_WINDOW_MODULE", TRAFO_NO_ENTRY_MODULE, "--window", 2,
                "trafo-window.so cannot be opened: " TRAFO_NO_ENTRY_MODULE
                ": undefined symbol: trafo_module"},
        Refusal{"NoSharedObject", "TRAFO_TERMINAL_MODULE", TRAFO_SOURCE_DIR "/README.md", "", 1,
                "trafo-terminal.so cannot be opened: " TRAFO_SOURCE_DIR "/README.md"},
        Refusal{"WindowNotFound", "TRAFO_WINDOW_MODULE", "/nonexistent/trafo-window.so", "--window",
                2,
                "trafo-window.so not found, needed for the window (--window): "
                "/nonexistent/trafo-window.so"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trafo
