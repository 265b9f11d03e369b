// trafo run in a tmux pane for the terminal end-to-end tests: keys sent, rows captured, and
// the terminal settings and the cursor checked after the program ended.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace trafo::testing {

class TmuxSession {
  public:
    // Starts trafo with the arguments in a detached pane of the size; the pane stays after the
    // program ended. `environment` ("NAME=value ...") is set for the program alone.
    TmuxSession(int columns, int rows, const std::string& arguments = "",
                const std::string& environment = "");
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    void type(const std::string& text);  // literal characters
    void press(const std::string& key);  // a tmux key name: Enter, C-c, Left, ...
    void resize(int columns, int rows);
    void signalProgram(int signal);

    std::vector<std::string> rows();  // the pane's rows, trailing blanks removed
    // Waits until a row holds the text; false after the time-out.
    bool waitForText(const std::string& text,
                     std::chrono::milliseconds timeOut = std::chrono::seconds(10));
    // Waits until the rows differ from the ones given; false after the time-out.
    bool waitForChange(const std::vector<std::string>& shown,
                       std::chrono::milliseconds timeOut = std::chrono::seconds(10));
    // The exit status, once the program has ended.
    std::optional<int> waitForExit(std::chrono::milliseconds timeOut = std::chrono::seconds(10));

    std::string settingsBefore() const;  // `stty -g` before the program started
    std::string settingsAfter() const;   // and after it ended
    bool cursorVisible();
    std::string settingsNow();  // `stty -g` of the pane's terminal while the program runs
    bool alternateScreen();     // whether the pane shows its alternate screen

  private:
    std::string tmux(const std::vector<std::string>& arguments);  // its standard output

    std::string folder_;
};

}  // namespace trafo::testing
