// Running a program with posix_spawn and collecting what it wrote.
#include "run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "scratch_folder.h"

// Every run goes through spawnAndCollect: the input is written to a file in a scratch folder, the
// child gets files there as its standard streams, and once it has ended they are read back into a
// ProgramRun and deleted. runProgram takes the program's path as given and throws when it cannot
// be started, while runCommand searches PATH and answers with a status instead.
extern char** environ;

namespace trafo::testing {

// A file that cannot be opened reads as empty text, just like an empty one.
std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return {};
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

namespace {

// Starts `command[0]` (looked up on PATH when `searchPath`) with the words of `command` as its
// arguments, no shell between; nullopt when it cannot be started.
std::optional<ProgramRun> spawnAndCollect(const std::vector<std::string>& command,
                                          const std::string& input, bool searchPath) {
    const std::string folder = makeScratchFolder();
    const std::string inPath = folder + "/stdin";
    const std::string outPath = folder + "/stdout";
    const std::string errPath = folder + "/stderr";
    {
        // The block closes the stream, so the whole input is in the file before the child opens
        // it.
        std::ofstream in(inPath, std::ios::binary);
        in << input;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Files rather than pipes: the child cannot block on a full pipe while waitpid waits for it to
    // end.
    posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // argv needs writable strings, so the words are copied; its pointers lead into this copy,
    // which must stay unchanged until the spawn returns.
    std::vector<std::string> all = command;
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int failed =
        searchPath ? posix_spawnp(&pid, all[0].c_str(), &actions, nullptr, argv.data(), environ)
                   : posix_spawn(&pid, all[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    std::optional<ProgramRun> run;
    if (failed == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.emplace();
        // Exit status 3 stays 3; a child killed by signal 9 gives 128 + 9 = 137, as in a shell.
        run->exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        run->out = readFile(outPath);
        run->err = readFile(errPath);
    }
    std::remove(inPath.c_str());
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    // rmdir removes only an empty folder, so the three files go first.
    rmdir(folder.c_str());
    return run;
}

}  // namespace

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& input) {
    std::vector<std::string> command{program};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::optional<ProgramRun> run = spawnAndCollect(command, input, false);
    if (!run) throw std::runtime_error("cannot start " + program);
    return *run;
}

ProgramRun runCommand(const std::vector<std::string>& command, const std::string& input) {
    if (command.empty()) throw std::invalid_argument("runCommand: no command");
    std::optional<ProgramRun> run = spawnAndCollect(command, input, true);
    // 127 is the shell's status for a command not found.
    if (!run) return ProgramRun{127, {}, {}};
    return *run;
}

std::string outputOf(const std::vector<std::string>& command) {
    return runCommand(command).out;
}

}  // namespace trafo::testing
