// The window's libraries load only for --window: `trafo design` and the headless mode start
// without SDL2, the sound server's and the display servers' libraries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_language.h"
#include "run_program.h"

namespace trafo {
namespace {

// Its messages are checked in English.
class LoadedLibraries : public testing::EnglishMessages {};

using testing::makeScratchFolder;
using testing::runProgram;

// The program run with the dynamic loader telling on standard error every file it loads,
// at start and by dlopen alike.
testing::ProgramRun runTellingLoads(const std::vector<std::string>& arguments,
                                    const std::string& input = {},
                                    const std::string& environment = {}) {
    std::vector<std::string> shell = {"-c", environment + " LD_DEBUG=files exec \"$0\" \"$@\"",
                                      TRAFO_BINARY};
    shell.insert(shell.end(), arguments.begin(), arguments.end());
    return runProgram("/bin/sh", shell, input);
}

bool loads(const std::string& loaderLog, const std::string& library) {
    return loaderLog.find("file=" + library) != std::string::npos ||
           loaderLog.find("/" + library) != std::string::npos;
}

const char* const kWindowLibraries[] = {"libSDL2",    "libpulse",  "libX11",
                                        "libwayland", "libasound", "trafo-window.so"};

TEST_F(LoadedLibraries, DesignAndHeadlessLoadNoWindowLibrary) {
    const std::string folder = makeScratchFolder();
    const std::vector<std::vector<std::string>> commands = {
        {"design", "--primary", "230", "--secondary", "12,1", "--core", "15", "--flux-density",
         "1.16", "--current-density", "3.5"},
        {"--keys", "-", "--screens", folder},
        {"--help"},
    };
    for (const auto& arguments : commands) {
        const auto run = runTellingLoads(arguments, "<Enter>5");
        EXPECT_NE(run.err.find("file=libc.so"), std::string::npos) << "no loader log";
        for (const char* library : kWindowLibraries) {
            EXPECT_FALSE(loads(run.err, library)) << arguments.front() << " loads " << library;
        }
    }
}

// The same check sees what --window opens, and without a display it says so, status 2.
TEST_F(LoadedLibraries, WindowOpensTheModuleWithSdl) {
    const auto run =
        runTellingLoads({"--window"}, {}, "DISPLAY= WAYLAND_DISPLAY= SDL_VIDEODRIVER=");
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_TRUE(loads(run.err, "trafo-window.so")) << run.err;
    EXPECT_TRUE(loads(run.err, "libSDL2")) << run.err;
    EXPECT_NE(run.err.find("trafo: trafo --window needs a display"), std::string::npos) << run.err;
}

TEST_F(LoadedLibraries, WindowWithoutTheModuleSaysSo) {
    const auto run = runProgram("/bin/sh", {"-c",
                                            "TRAFO_WINDOW_MODULE=/nonexistent/trafo-window.so "
                                            "exec \"$0\" --window",
                                            TRAFO_BINARY});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_NE(run.err.find("trafo --window needs the window module, not found: "
                           "/nonexistent/trafo-window.so"),
              std::string::npos)
        << run.err;
}

}  // namespace
}  // namespace trafo
