// Driving tmux through its command line.
#include "terminal_tmux_session.h"

#include <sys/types.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "run_program.h"
#include "scratch_folder.h"

namespace trafo::testing {

namespace {

// Starts trafo inside a private tmux server and drives it by running one tmux command per action,
// while a small shell script in the pane leaves its findings as files in the session's folder.
// Keys and sizes go in through tmux, and the screen comes back through capture-pane, which the
// wait functions poll until a deadline. The process id, the exit status and the stty settings come
// from the script's files, so an absent file means that the script has not got that far. Text put
// into the pane's shell command is wrapped in single quotes, and a quote within it closes the
// string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string shellQuoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text) {
        if (c == '\'') {
            out += "'\\''";
        } else {
            out += c;
        }
    }
    return out + "'";
}

// A file that does not exist reads as an empty string, which the callers take as "not there yet".
std::string fileText(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Keeps the shell alive through Ctrl+C, records the settings around the program and the
// program's process id, and keeps the pane open afterwards.
constexpr const char* kScript = R"(trap : INT
stty -g > before
sh -c 'echo $$ > pid; exec "$@"' trafo "$@"
echo $? > status.part
stty -g > after
mv status.part status
exec sleep 600
)";

}  // namespace

TmuxSession::TmuxSession(int columns, int rows, const std::string& arguments,
                         const std::string& environment) {
    // The folder comes first because tmux() builds the socket's path from it, and run.sh must be
    // on disk before the pane's shell opens it.
    folder_ = makeScratchFolder("tmux");
    std::ofstream(folder_ + "/run.sh") << kScript;
    // tmux runs the last word with the shell: the arguments and the environment are its words.
    tmux({"new-session", "-d", "-s", "trafo", "-x", std::to_string(columns), "-y",
          std::to_string(rows), "-c", folder_, "-e", "LC_CTYPE=C.UTF-8", "-e",
          "TRAFO_PRINTER=" + folder_ + "/trafo.prn",
          "sh " + shellQuoted(folder_ + "/run.sh") + " " +
              (environment.empty() ? "" : "env " + environment + " ") + shellQuoted(TRAFO_BINARY) +
              " " + arguments});
    // This needs the server that new-session has just started. With "manual" the window keeps the
    // size that resize() gives it.
    tmux({"set-option", "-g", "window-size", "manual"});
}

TmuxSession::~TmuxSession() {
    // The server goes first, as its socket and the script's files lie in the folder. The error
    // code keeps a failed removal from throwing out of the destructor.
    tmux({"kill-server"});
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::string TmuxSession::tmux(const std::vector<std::string>& arguments) {
    // An own socket and an empty configuration keep the session apart from the user's tmux server
    // and settings.
    std::vector<std::string> command{"tmux", "-S", folder_ + "/socket", "-f", "/dev/null"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return outputOf(command);
}

void TmuxSession::type(const std::string& text) {
    // With -l the text is sent as characters, so "Enter" would be typed as five letters; press()
    // leaves it out so that key names work.
    tmux({"send-keys", "-t", "trafo", "-l", text});
}
void TmuxSession::press(const std::string& key) {
    tmux({"send-keys", "-t", "trafo", key});
}

void TmuxSession::resize(int columns, int rows) {
    tmux({"resize-window", "-t", "trafo", "-x", std::to_string(columns), "-y",
          std::to_string(rows)});
}

void TmuxSession::signalProgram(int signal) {
    // The script's inner shell writes its own id and then replaces itself by exec, which keeps the
    // id, so this is the program's. Without the file no signal is sent.
    const std::string pid = fileText(folder_ + "/pid");
    if (!pid.empty()) kill(static_cast<pid_t>(std::stol(pid)), signal);
}

std::vector<std::string> TmuxSession::rows() {
    std::vector<std::string> lines;
    std::istringstream text(tmux({"capture-pane", "-p", "-t", "trafo"}));
    for (std::string line; std::getline(text, line);) {
        // For a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
        // row is erased.
        line.erase(line.find_last_not_of(' ') + 1);
        lines.push_back(line);
    }
    return lines;
}

bool TmuxSession::waitForText(const std::string& text, std::chrono::milliseconds timeOut) {
    const auto end = std::chrono::steady_clock::now() + timeOut;
    while (std::chrono::steady_clock::now() < end) {
        for (const std::string& row : rows()) {
            // The text must lie within one row; a phrase broken over two rows is not found.
            if (row.find(text) != std::string::npos) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

bool TmuxSession::waitForChange(const std::vector<std::string>& shown,
                                std::chrono::milliseconds timeOut) {
    const auto end = std::chrono::steady_clock::now() + timeOut;
    while (std::chrono::steady_clock::now() < end) {
        if (rows() != shown) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

std::optional<int> TmuxSession::waitForExit(std::chrono::milliseconds timeOut) {
    const auto end = std::chrono::steady_clock::now() + timeOut;
    while (std::chrono::steady_clock::now() < end) {
        // The script renames status into place after it has written the closing settings. A status
        // that can be read is therefore complete, and settingsAfter() is ready too.
        const std::string status = fileText(folder_ + "/status");
        if (!status.empty()) return std::stoi(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::nullopt;
}

std::string TmuxSession::settingsBefore() const {
    return fileText(folder_ + "/before");
}
std::string TmuxSession::settingsAfter() const {
    return fileText(folder_ + "/after");
}

std::string TmuxSession::settingsNow() {
    std::string tty = tmux({"display-message", "-p", "-t", "trafo", "#{pane_tty}"});
    // tmux ends the path with a newline, which would otherwise become part of the device name
    // given to stty.
    tty.erase(tty.find_last_not_of("\n") + 1);
    return outputOf({"stty", "-g", "-F", tty});
}

bool TmuxSession::alternateScreen() {
    return tmux({"display-message", "-p", "-t", "trafo", "#{alternate_on}"}).starts_with("1");
}

bool TmuxSession::cursorVisible() {
    return tmux({"display-message", "-p", "-t", "trafo", "#{cursor_flag}"}).starts_with("1");
}

}  // namespace trafo::testing
