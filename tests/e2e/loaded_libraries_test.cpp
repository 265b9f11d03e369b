// The window's libraries load only for --window: `trafo design` and the headless mode start
// without SDL2, the sound server's and the display servers' libraries.
#include <gtest/gtest.h>

#include <filesystem>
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

// The terminal front end's and the snapshots' libraries load only when they are used.
TEST_F(LoadedLibraries, NcursesWithTheTerminalAndLibpngWithSnapshotsAlone) {
    const std::string folder = makeScratchFolder();
    const char* const terminal[] = {"libncursesw", "libtinfo", "trafo-terminal.so"};
    const char* const png[] = {"libpng16", "libz.so", "trafo-png.so"};
    struct Case {
        std::vector<std::string> arguments;
        bool png;
    };
    const std::vector<Case> cases = {
        {{"design", "--primary", "230", "--secondary", "12,1", "--core", "15", "--flux-density",
          "1.16", "--current-density", "3.5"},
         false},
        {{"--keys", "-"}, false},
        {{"--keys", "-", "--screens", folder}, true},
    };
    for (const Case& c : cases) {
        const auto run = runTellingLoads(c.arguments, "<Enter>5");
        EXPECT_NE(run.err.find("file=libc.so"), std::string::npos) << "no loader log";
        for (const char* library : terminal) {
            EXPECT_FALSE(loads(run.err, library)) << c.arguments.back() << " loads " << library;
        }
        for (const char* library : png) {
            EXPECT_EQ(loads(run.err, library), c.png) << c.arguments.back() << ": " << library;
        }
    }
}

TEST_F(LoadedLibraries, TerminalAndSnapshotsWithoutTheirModulesSaySo) {
    const std::string folder = makeScratchFolder();
    const auto terminal = runProgram(
        "/bin/sh",
        {"-c", "TRAFO_TERMINAL_MODULE=/nonexistent/trafo-terminal.so exec \"$0\"", TRAFO_BINARY});
    EXPECT_EQ(terminal.exitStatus, 1);
    EXPECT_NE(terminal.err.find("trafo: trafo-terminal.so not found, needed for the terminal: "
                                "/nonexistent/trafo-terminal.so"),
              std::string::npos)
        << terminal.err;
    const auto snapshots = runProgram("/bin/sh",
                                      {"-c",
                                       "TRAFO_PNG_MODULE=/nonexistent/trafo-png.so exec \"$0\" "
                                       "--keys - --screens \"$1\"",
                                       TRAFO_BINARY, folder},
                                      "<Enter>5");
    EXPECT_EQ(snapshots.exitStatus, 1);
    EXPECT_NE(snapshots.err.find("trafo: trafo-png.so not found, needed for the PNG snapshots: "
                                 "/nonexistent/trafo-png.so"),
              std::string::npos)
        << snapshots.err;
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
    EXPECT_NE(run.err.find("trafo: trafo-window.so not found, needed for the window (--window): "
                           "/nonexistent/trafo-window.so"),
              std::string::npos)
        << run.err;
}

// cairo and pango load with the documents module alone, which a design, a headless run and an
// exploration open only for a document or a plot; libcups with a job for a CUPS queue alone,
// never for a file. A printout to PDF or text is made by trafo-pages, which needs no pango.
TEST_F(LoadedLibraries, CairoWithADocumentOrAPlotAloneAndCupsWithACupsJobAlone) {
    const std::string folder = makeScratchFolder();
    const std::vector<std::string> documents = {"libcairo", "libpango", "trafo-documents.so"};
    const std::vector<std::string> pangoAndItsOwn = {"libpango", "libglib", "libgobject",
                                                     "libharfbuzz", "trafo-documents.so"};
    const std::vector<std::string> none;
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> loaded;
        std::vector<std::string> notLoaded;
        std::string input = "<Enter>5";
        std::string environment = {};
    };
    const std::vector<std::string> everyDocumentLibrary = {"libcairo", "libpango",
                                                           "trafo-documents.so"};
    const std::vector<Case> cases = {
        {{"design", "--primary", "230", "--secondary", "12,1", "--core", "15", "--flux-density",
          "1.16", "--current-density", "3.5"},
         none,
         everyDocumentLibrary},
        {{"--keys", "-", "--screens", folder}, none, everyDocumentLibrary},
        {{"explore", "--primary", "230", "--secondary", "12,1", "--top", "1"},
         none,
         everyDocumentLibrary},
        {{"explore", "--primary", "230", "--secondary", "12,1", "--top", "1", "--plot",
          folder + "/plot.svg"},
         documents,
         none},
        {{"printout", "-", "-o", folder + "/page.pdf"}, none, pangoAndItsOwn, "A\f"},
        {{"printout", "-"}, none, pangoAndItsOwn, "A\f"},
        {{"printout", "-", "-o", folder + "/page.png"}, documents, none, "A\f"},
        // A font configuration of the user's own: pango draws the PDF in what it gives.
        {{"printout", "-", "-o", folder + "/own-fonts.pdf"},
         documents,
         none,
         "A\f",
         "FONTCONFIG_FILE=/etc/fonts/fonts.conf"},
    };
    for (const Case& c : cases) {
        const auto run = runTellingLoads(c.arguments, c.input, c.environment);
        EXPECT_NE(run.err.find("file=libc.so"), std::string::npos) << "no loader log";
        if (c.arguments.front() == "printout") {
            EXPECT_EQ(run.exitStatus, 0) << c.arguments.back();
            const std::string& output = c.arguments.back();
            if (output.ends_with(".pdf")) {
                std::error_code error;
                EXPECT_GT(std::filesystem::file_size(output, error), 0u) << output;
            } else if (output == "-") {
                EXPECT_NE(run.out.find("A"), std::string::npos);
            }
        }
        for (const std::string& library : c.loaded) {
            EXPECT_TRUE(loads(run.err, library)) << c.arguments.back() << ": " << library;
        }
        for (const std::string& library : c.notLoaded) {
            EXPECT_FALSE(loads(run.err, library)) << c.arguments.back() << ": " << library;
        }
        EXPECT_FALSE(loads(run.err, "libcups")) << c.arguments.back();
    }
}

// libsqlite3 loads with the library module alone, which only a run that uses a library opens.
TEST_F(LoadedLibraries, SqliteWithALibraryAlone) {
    const std::string folder = makeScratchFolder();
    const std::string library = folder + "/designs.sqlite";
    const char* const store[] = {"libsqlite3", "trafo-library.so"};
    const std::vector<std::string> design = {
        "design", "--primary",      "230",  "--secondary",       "12,1", "--core",
        "15",     "--flux-density", "1.16", "--current-density", "3.5"};
    std::vector<std::string> saved = design;
    saved.insert(saved.end(), {"--save", "worked", "--library", library});
    struct Case {
        std::vector<std::string> arguments;
        bool store;
    };
    const std::vector<Case> cases = {
        {design, false},
        {{"--keys", "-", "--screens", folder}, false},
        {{"explore", "--primary", "230", "--secondary", "12,1", "--top", "1"}, false},
        {saved, true},
        {{"library", "list", "--library", library}, true},
    };
    for (const Case& c : cases) {
        const auto run = runTellingLoads(c.arguments, "<Enter>5");
        EXPECT_NE(run.err.find("file=libc.so"), std::string::npos) << "no loader log";
        for (const char* loaded : store) {
            EXPECT_EQ(loads(run.err, loaded), c.store) << c.arguments.back() << ": " << loaded;
        }
    }
}

TEST_F(LoadedLibraries, LibraryWithoutItsModuleSaysSo) {
    const std::string library = makeScratchFolder() + "/designs.sqlite";
    const auto run =
        runProgram("/bin/sh", {"-c",
                               "TRAFO_LIBRARY_MODULE=/nonexistent/trafo-library.so exec \"$0\" "
                               "library list --library \"$1\"",
                               TRAFO_BINARY, library});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("trafo library list: trafo-library.so not found, needed for the design "
                           "library: /nonexistent/trafo-library.so"),
              std::string::npos)
        << run.err;
}

// libpq loads with the PostgreSQL library's module alone, for a postgresql:// URL; a file
// library and a plain design load neither.
TEST_F(LoadedLibraries, LibpqWithAPostgresqlLibraryAlone) {
    const std::string library = makeScratchFolder() + "/designs.sqlite";
    const char* const store[] = {"libpq", "trafo-library-postgresql.so"};
    struct Case {
        std::vector<std::string> arguments;
        bool store;
    };
    const std::vector<Case> cases = {
        {{"design", "--primary", "230", "--secondary", "12,1"}, false},
        {{"library", "list", "--library", library}, false},
        // No server there: the module is opened all the same, and says so.
        {{"library", "list", "--library", "postgresql:///trafo?host=/nonexistent"}, true},
    };
    for (const Case& c : cases) {
        const auto run = runTellingLoads(c.arguments);
        EXPECT_NE(run.err.find("file=libc.so"), std::string::npos) << "no loader log";
        for (const char* loaded : store) {
            EXPECT_EQ(loads(run.err, loaded), c.store) << c.arguments.back() << ": " << loaded;
        }
    }
}

}  // namespace
}  // namespace trafo
