// Runs every folder of tests/dialogue/cases through the program on the headless front end and
// checks the snapshots, the session log and the printer output against the case's `expected`.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"

namespace fs = std::filesystem;
using trafo::testing::readFile;

namespace {

// Plays the keys of each case folder through the program and checks what the run leaves in a
// scratch folder against the lines of the folder's expected file. CaseRun goes through that file
// twice: first for the clock, args and env lines, which must be known before the program starts,
// then, once the log and snapshots are loaded, for the checks in their order. An at line selects
// the snapshot that the following screen checks look at and drops the rules listed so far. Cases
// that choose no language run a second time with Czech asked for on the command line.
const fs::path kCases = fs::path(TRAFO_SOURCE_DIR) / "tests/dialogue/cases";
// A fixed time keeps dates and times on the screens the same at every run; a clock line in the
// case replaces it.
constexpr char kDefaultClock[] = "1992-03-05 10:00:00.00";

// Called while the tests are being registered, before any of them runs. A missing folder gives an
// empty list instead of an exception, and a folder without a keys file is not a case.
std::vector<std::string> caseNames() {
    std::vector<std::string> names;
    if (!fs::exists(kCases)) return names;
    for (const auto& entry : fs::directory_iterator(kCases)) {
        if (entry.is_directory() && fs::exists(entry.path() / "keys")) {
            names.push_back(entry.path().filename().string());
        }
    }
    // directory_iterator gives no particular order; sorting keeps the order of the tests stable.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    // A newline at the end adds no empty line: "a\nb\n" gives two lines, and so does "a\nb".
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string word;
    while (in >> word) out.push_back(word);
    return out;
}

// The text between the first and the last "|" of a check line.
std::string quoted(const std::string& line) {
    // The outermost bars are the delimiters, so the text may hold bars itself: "row 3 |a|b|" gives
    // "a|b".
    const auto first = line.find('|');
    const auto last = line.rfind('|');
    // With no bar or a single one the text is empty.
    if (first == std::string::npos || last == first) return {};
    return line.substr(first + 1, last - first - 1);
}

std::string rightTrimmed(const std::string& s) {
    const auto end = s.find_last_not_of(' ');
    return end == std::string::npos ? std::string{} : s.substr(0, end + 1);
}

// A row of the .txt snapshot, as code points so that columns count characters.
std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte tells how many continuation bytes follow, each adding six bits: C4 8D has
        // one, and 4 << 6 | 0D gives U+010D. The input is taken to be well-formed UTF-8.
        int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 7);
        ++i;
        // The size check ends a sequence cut off at the end of the string without reading past it.
        for (int k = 0; k < extra && i < s.size(); ++k, ++i) {
            cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
        }
        out.push_back(cp);
    }
    return out;
}

// The runner's own encoder, so that a fault in the program's shows as a difference.
std::string encodeUtf8(const std::u32string& s) {
    std::string out;
    for (const char32_t cp : s) {
        // The reverse of decodeUtf8: U+010D is below 0x800, so it becomes C0 | 4 and 80 | 0D, the
        // bytes C4 8D.
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

// Set to regenerate the whole-screen golden files of `screen` checks from the run.
bool regeneratingScreens() {
    const char* value = std::getenv("TRAFO_REGENERATE_SCREENS");
    // Unset, empty and "0" all mean off.
    return value != nullptr && *value != '\0' && std::string(value) != "0";
}

// One snapshot line of the session log together with the files it names: rows from .txt,
// attributes from .attr and pixels from .pgm.
struct Snapshot {
    std::string number;
    std::string mode;  // "text" or "graphics"
    int cursorRow = 0;
    int cursorColumn = 0;
    bool cursorShown = false;
    std::vector<std::string> rows;
    // One list per row with one word per cell, kept as text and compared as text.
    std::vector<std::vector<std::string>> attributes;
    std::string pixels;  // 640 x 480 bytes, graphics only

    int pixel(int x, int y) const {
        // No range check: the callers first make sure that pixels isn't empty, and x must be 0 to
        // 639 and y 0 to 479. Pixel (8, 2) is byte 2 * 640 + 8 = 1288.
        return static_cast<unsigned char>(pixels[static_cast<std::size_t>(y) * 640 + x]);
    }
};

// Both ends belong to the line and may come in either order; drawnRules sorts them.
struct Rule {
    int x1, y1, x2, y2;
};

// Made for a single call of run, since the snapshots and rules it gathers are added to the members
// and not reset at the start. An ASSERT inside a check method leaves that method alone, so the
// checks after it still run.
class CaseRun {
  public:
    // `czechChosen`: the case runs again with --lang cs while the environment asks for English.
    CaseRun(const std::string& name, bool czechChosen = false)
        : name_(name), folder_(kCases / name), czechChosen_(czechChosen) {}

    void run() {
        const auto expected = splitLines(readFile((folder_ / "expected").string()));
        std::string clock = kDefaultClock;
        std::vector<std::string> extra;
        // The language comes from the case alone, not from the environment the tests run in.
        for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            // Changes the environment of the test process, which the program is expected to
            // inherit. Clearing the four at each start also undoes what an earlier case in the
            // same process set for them.
            unsetenv(variable);
        }
        if (czechChosen_) {
            // With English in the environment, Czech screens can come only from --lang winning
            // over it.
            setenv("LANGUAGE", "en", 1);
            extra = {"--lang", "cs"};
        }
        // Must exist before the lines are read, because $TMP in an args line is replaced by its
        // path.
        scratch_ = trafo::testing::makeScratchFolder();
        for (const auto& line : expected) {
            const auto w = words(line);
            if (w.empty()) continue;
            // The date and the time are two words in the file but one argument for the program, so
            // they are joined again with a blank.
            if (w[0] == "clock" && w.size() == 3) clock = w[1] + " " + w[2];
            if (w[0] == "args") {
                for (std::size_t i = 1; i < w.size(); ++i) extra.push_back(substituted(w[i]));
            }
            if (w[0] == "env" && w.size() == 2) {
                // Split at the first '=', so the value may contain more of them; the size check
                // above means it can't contain a blank.
                const std::size_t equals = w[1].find('=');
                setenv(w[1].substr(0, equals).c_str(), w[1].substr(equals + 1).c_str(), 1);
            }
        }
        std::vector<std::string> arguments = {
            "--keys", (folder_ / "keys").string(), "--screens", scratch_, "--clock", clock};
        // The scratch printer file is the default, left out when the case names its own printer so
        // that the option isn't given twice.
        if (std::find(extra.begin(), extra.end(), "--printer") == extra.end()) {
            arguments.insert(arguments.end(), {"--printer", scratch_ + "/printer.prn"});
        }
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        run_ = trafo::testing::runProgram(TRAFO_BINARY, arguments);
        log_ = splitLines(readFile(scratch_ + "/session.log"));
        loadSnapshots();

        bool exitChecked = false;
        int lineNumber = 0;
        for (const auto& line : expected) {
            ++lineNumber;
            // Put into every failure message below, since many checks share the same C++ line and
            // only this tells which line of the case failed.
            where_ = "expected:" + std::to_string(lineNumber) + ": " + line;
            const auto w = words(line);
            // The first pass needs no such test, because it acts only on lines whose first word is
            // exactly clock, args or env.
            if (w.empty() || w[0][0] == '#') continue;
            if (w[0] == "exit") {
                exitChecked = true;
                // w.at and std::stoi throw on a missing or non-numeric argument, so a malformed
                // check fails the test and never reads past the words.
                EXPECT_EQ(run_.exitStatus, std::stoi(w.at(1)))
                    << where_ << "\nstderr: " << run_.err;
            } else if (w[0] == "clock" || w[0] == "args" || w[0] == "env") {
            } else if (w[0] == "at") {
                // selectByContent returns false when the line has another form, and only then is
                // it read as a number or as last.
                if (!selectByContent(w, line)) select(w);
            } else if (w[0] == "screen") {
                checkScreen(w.at(1));
            } else if (w[0] == "row") {
                checkRow(std::stoi(w.at(1)), quoted(line));
            } else if (w[0] == "text") {
                checkText(std::stoi(w.at(1)), std::stoi(w.at(2)), quoted(line));
            } else if (w[0] == "attr") {
                checkAttributes(std::stoi(w.at(1)), std::stoi(w.at(2)), std::stoi(w.at(3)),
                                w.at(4));
            } else if (w[0] == "cursor") {
                const Snapshot& s = current();
                // The three values are compared as one string, so that a failure shows them all at
                // once.
                EXPECT_EQ(std::to_string(s.cursorRow) + " " + std::to_string(s.cursorColumn) + " " +
                              (s.cursorShown ? "shown" : "hidden"),
                          w.at(1) + " " + w.at(2) + " " + w.at(3))
                    << where_;
            } else if (w[0] == "pixel") {
                const Snapshot& s = current();
                // Leaves run itself, as pixel would index into an empty string; the remaining
                // lines of the case are not checked.
                ASSERT_FALSE(s.pixels.empty()) << where_ << ": not a graphics snapshot";
                EXPECT_EQ(s.pixel(std::stoi(w.at(1)), std::stoi(w.at(2))), std::stoi(w.at(3)))
                    << where_;
            } else if (w[0] == "rule") {
                const Rule r{std::stoi(w.at(2)), std::stoi(w.at(3)), std::stoi(w.at(4)),
                             std::stoi(w.at(5))};
                // A box is listed as its four edges: 10 20 100 50 gives the top from (10, 20) to
                // (100, 20), then the right, bottom and left. Any other word stands for a single
                // line.
                if (w.at(1) == "box") {
                    rules_.push_back({r.x1, r.y1, r.x2, r.y1});
                    rules_.push_back({r.x2, r.y1, r.x2, r.y2});
                    rules_.push_back({r.x1, r.y2, r.x2, r.y2});
                    rules_.push_back({r.x1, r.y1, r.x1, r.y2});
                } else {
                    rules_.push_back(r);
                }
            } else if (w[0] == "rules-only") {
                checkRulesOnly();
            } else if (w[0] == "text-clear-of-rules") {
                checkTextClearOfRules();
            } else if (w[0] == "log") {
                EXPECT_GE(logCount(quoted(line)), 1) << where_ << "\nsession.log:\n" << joinedLog();
            } else if (w[0] == "no-log") {
                EXPECT_EQ(logCount(quoted(line)), 0) << where_;
            } else if (w[0] == "log-count") {
                // The number comes after the closing bar, as in "log-count |TEXT| 2"; std::stoi
                // skips the blank before it.
                const std::string rest = line.substr(line.rfind('|') + 1);
                EXPECT_EQ(logCount(quoted(line)), std::stoi(rest)) << where_ << "\nsession.log:\n"
                                                                   << joinedLog();
            } else if (w[0] == "printer-bytes") {
                const std::string want = readFile((folder_ / w.at(1)).string());
                const std::string got = readFile(scratch_ + "/printer.prn");
                EXPECT_EQ(got, want) << where_ << firstDifference(got, want);
            } else if (w[0] == "stderr") {
                EXPECT_NE(run_.err.find(quoted(line)), std::string::npos)
                    << where_ << "\nstderr: " << run_.err;
            } else {
                ADD_FAILURE() << where_ << ": unknown check";
            }
        }
        // A case that states no exit status passes with 0 or 3; any other status has to be stated
        // by an exit line.
        if (!exitChecked) {
            EXPECT_TRUE(run_.exitStatus == 0 || run_.exitStatus == 3)
                << "exit status " << run_.exitStatus << "\nstderr: " << run_.err;
        }
        // After a failure the folder stays, so that the log, snapshots and printer output can be
        // looked at.
        if (!::testing::Test::HasFailure()) fs::remove_all(scratch_);
    }

  private:
    std::string substituted(std::string word) const {
        // Searches again from the start after each replacement, so every occurrence is replaced.
        // The path put in must not contain the marker itself, or the loop wouldn't end.
        for (auto at = word.find("$TMP"); at != std::string::npos; at = word.find("$TMP")) {
            word.replace(at, 4, scratch_);
        }
        for (auto at = word.find("$CASE"); at != std::string::npos; at = word.find("$CASE")) {
            word.replace(at, 5, folder_.string());
        }
        return word;
    }

    void loadSnapshots() {
        for (const auto& line : log_) {
            const auto w = words(line);
            // Takes only lines of six words: snapshot, number, mode, cursor row, cursor column,
            // and shown or another word for not shown. Other log lines are passed over.
            if (w.size() != 6 || w[0] != "snapshot") continue;
            Snapshot s;
            s.number = w[1];
            s.mode = w[2];
            s.cursorRow = std::stoi(w[3]);
            s.cursorColumn = std::stoi(w[4]);
            s.cursorShown = w[5] == "shown";
            const std::string stem = scratch_ + "/" + s.number;
            s.rows = splitLines(readFile(stem + ".txt"));
            for (const auto& row : splitLines(readFile(stem + ".attr"))) {
                s.attributes.push_back(words(row));
            }
            if (s.mode == "graphics") {
                const std::string pgm = readFile(stem + ".pgm");
                const std::string header = "P5\n640 480\n15\n";
                // The pixels are taken only with the exact size, the header plus 307200 bytes.
                // Otherwise they stay empty and the pixel checks report that there is no graphics
                // snapshot.
                if (pgm.size() == header.size() + 640 * 480) s.pixels = pgm.substr(header.size());
            }
            snapshots_.push_back(std::move(s));
        }
        // The last snapshot is selected to begin with, so checks before any at line apply to the
        // final screen; -1 means that there is none.
        selected_ = snapshots_.empty() ? -1 : static_cast<int>(snapshots_.size()) - 1;
    }

    // `at containing |TEXT|`: the last snapshot one of whose rows holds TEXT.
    bool selectByContent(const std::vector<std::string>& w, const std::string& line) {
        if (w.size() < 2 || w[1] != "containing") return false;
        const std::string text = quoted(line);
        rules_.clear();
        selected_ = -1;
        // Goes backwards, so the latest match wins, and ends as soon as selected_ is set. The text
        // must lie within one row.
        for (std::size_t i = snapshots_.size(); i-- > 0 && selected_ < 0;) {
            for (const auto& row : snapshots_[i].rows) {
                if (row.find(text) != std::string::npos) {
                    selected_ = static_cast<int>(i);
                    break;
                }
            }
        }
        EXPECT_GE(selected_, 0) << where_ << ": no snapshot holds |" << text << "|";
        // True even when nothing was found: the line had this form, and select would otherwise try
        // to read "containing" as a number.
        return true;
    }

    void select(const std::vector<std::string>& w) {
        rules_.clear();
        std::vector<int> pool;
        std::size_t arg = 1;
        // The mode is optional: "at 3" counts all snapshots, "at graphics 3" only the graphics
        // ones.
        const bool byMode = w.size() == 3 && (w[1] == "text" || w[1] == "graphics");
        for (std::size_t i = 0; i < snapshots_.size(); ++i) {
            if (!byMode || snapshots_[i].mode == w[1]) pool.push_back(static_cast<int>(i));
        }
        if (byMode) arg = 2;
        const std::string which = w.at(arg);
        int index = -1;
        if (which.rfind("last", 0) == 0) {
            // "last-2" means two before the last: the digits start at position 5, and in a pool of
            // 5 the place is 5 - 1 - 2 = 2, the third one.
            const int back = which.size() > 5 ? std::stoi(which.substr(5)) : 0;
            const int at = static_cast<int>(pool.size()) - 1 - back;
            if (at >= 0) index = pool[static_cast<std::size_t>(at)];
        } else {
            const int n = std::stoi(which);
            // Counted from 1 within the pool, not by the number that the snapshot has in the log.
            if (n >= 1 && n <= static_cast<int>(pool.size())) {
                index = pool[static_cast<std::size_t>(n - 1)];
            }
        }
        // Set to -1 on a miss too, so that later checks don't pass on the snapshot selected
        // before.
        selected_ = index;
        EXPECT_GE(index, 0) << where_ << ": no such snapshot (" << snapshots_.size()
                            << " written)\nsession.log:\n"
                            << joinedLog();
    }

    const Snapshot& current() {
        // Static so that the returned reference stays valid. Its rows and pixels are empty, so the
        // range and emptiness checks of the callers catch it.
        static const Snapshot kNone;
        if (selected_ < 0) return kNone;
        return snapshots_[static_cast<std::size_t>(selected_)];
    }

    std::string screenDump() {
        const Snapshot& s = current();
        std::string out = "\nsnapshot " + s.number + " (" + s.mode + "):\n";
        for (std::size_t i = 0; i < s.rows.size(); ++i) {
            const std::string number = std::to_string(i + 1);
            // Pads the number to two places, so the rows of the dump stay in line from 1 to 99.
            out += std::string(2 - std::min<std::size_t>(2, number.size()), ' ') + number + "|" +
                   s.rows[i] + "|\n";
        }
        return out;
    }

    // The snapshot's rows compared whole with the golden file; a failure shows the rows that
    // differ, - the golden's, + the run's.
    void checkScreen(const std::string& file) {
        const Snapshot& s = current();
        ASSERT_FALSE(s.rows.empty()) << where_ << ": no snapshot selected";
        const fs::path path = folder_ / file;
        std::string got;
        // Blanks at the ends of rows are kept, so unlike checkRow this comparison notices them.
        for (const auto& row : s.rows) got += row + "\n";
        if (regeneratingScreens()) {
            // Writes into the case folder of the source tree and compares nothing in this run.
            std::ofstream(path, std::ios::binary) << got;
            return;
        }
        ASSERT_TRUE(fs::exists(path))
            << where_ << ": no " << path.string() << " (TRAFO_REGENERATE_SCREENS=1 writes it)";
        const std::vector<std::string> want = splitLines(readFile(path.string()));
        std::string difference;
        const std::size_t rows = std::max(want.size(), s.rows.size());
        for (std::size_t i = 0; i < rows; ++i) {
            // A null pointer stands for a row that one side lacks, so a screen longer or shorter
            // than the golden file shows up as added or missing rows.
            const std::string* a = i < want.size() ? &want[i] : nullptr;
            const std::string* b = i < s.rows.size() ? &s.rows[i] : nullptr;
            if (a && b && *a == *b) continue;
            const std::string number = std::to_string(i + 1);
            if (a) difference += "-" + number + "|" + *a + "|\n";
            if (b) difference += "+" + number + "|" + *b + "|\n";
        }
        if (!difference.empty()) {
            ADD_FAILURE() << where_ << ": the screen differs from " << file << "\n"
                          << difference
                          << "(TRAFO_REGENERATE_SCREENS=1 rewrites the file from the run)";
        }
    }

    void checkRow(int row, const std::string& want) {
        const Snapshot& s = current();
        ASSERT_TRUE(row >= 1 && row <= static_cast<int>(s.rows.size())) << where_;
        const std::string got = s.rows[static_cast<std::size_t>(row - 1)];
        // Both sides lose their trailing blanks, so the case needn't write a row out to its full
        // width.
        EXPECT_EQ(rightTrimmed(got), rightTrimmed(want))
            << where_ << "\n- |" << rightTrimmed(want) << "|\n+ |" << rightTrimmed(got) << "|"
            << screenDump();
    }

    void checkText(int row, int column, const std::string& want) {
        const Snapshot& s = current();
        ASSERT_TRUE(row >= 1 && row <= static_cast<int>(s.rows.size())) << where_;
        const std::u32string line = decodeUtf8(s.rows[static_cast<std::size_t>(row - 1)]);
        const std::u32string wanted = decodeUtf8(want);
        const std::u32string got =
            column >= 1 && static_cast<std::size_t>(column - 1) < line.size()
                ? line.substr(static_cast<std::size_t>(column - 1), wanted.size())
                : std::u32string{};
        EXPECT_EQ(encodeUtf8(got), want)
            << where_ << "\n- |" << want << "|\n+ |" << encodeUtf8(got) << "|" << screenDump();
    }

    void checkAttributes(int row, int column, int count, const std::string& want) {
        const Snapshot& s = current();
        ASSERT_TRUE(row >= 1 && row <= static_cast<int>(s.attributes.size())) << where_;
        const auto& cells = s.attributes[static_cast<std::size_t>(row - 1)];
        std::string got;
        bool same = true;
        for (int c = column; c < column + count; ++c) {
            // A column outside the row reads as "--", which shows in the message and fails the
            // check without an invalid index.
            const std::string cell = c >= 1 && c <= static_cast<int>(cells.size())
                                         ? cells[static_cast<std::size_t>(c - 1)]
                                         : "--";
            if (cell != want) same = false;
            got += cell + " ";
        }
        EXPECT_TRUE(same) << where_ << "\n+ " << got;
    }

    // The pixels the listed rules light, 1 a pixel.
    std::vector<unsigned char> drawnRules() {
        std::vector<unsigned char> drawn(640 * 480, 0);
        for (const Rule& r : rules_) {
            const int x1 = std::min(r.x1, r.x2), x2 = std::max(r.x1, r.x2);
            const int y1 = std::min(r.y1, r.y2), y2 = std::max(r.y1, r.y2);
            // A slanting rule is reported, but it doesn't stop the loop and marks the whole
            // rectangle between its ends.
            EXPECT_TRUE(x1 == x2 || y1 == y2) << where_ << ": rules must be horizontal or vertical";
            for (int y = y1; y <= y2; ++y) {
                for (int x = x1; x <= x2; ++x) {
                    // Parts of a rule outside the screen are dropped, which keeps the index within
                    // the 640 x 480 bytes.
                    if (x >= 0 && x < 640 && y >= 0 && y < 480) drawn[y * 640 + x] = 1;
                }
            }
        }
        return drawn;
    }

    // No cell that shows a character other than a blank has a pixel of a listed rule.
    void checkTextClearOfRules() {
        const Snapshot& s = current();
        ASSERT_FALSE(s.pixels.empty()) << where_ << ": not a graphics snapshot";
        const std::vector<unsigned char> drawn = drawnRules();
        for (std::size_t row = 0; row < s.rows.size() && row < 30; ++row) {
            const std::u32string text = decodeUtf8(s.rows[row]);
            for (std::size_t column = 0; column < text.size() && column < 80; ++column) {
                if (text[column] == U' ') continue;
                bool crossed = false;
                // A cell is 8 pixels wide and 16 high, so 80 columns and 30 rows fill the screen.
                // Row index 2 and column index 5 cover y 32 to 47 and x 40 to 47.
                for (std::size_t y = row * 16; y < row * 16 + 16; ++y) {
                    for (std::size_t x = column * 8; x < column * 8 + 8; ++x) {
                        crossed = crossed || drawn[y * 640 + x];
                    }
                }
                EXPECT_FALSE(crossed) << where_ << ": a rule crosses the text at row " << row + 1
                                      << ", column " << column + 1;
            }
        }
    }

    void checkRulesOnly() {
        const Snapshot& s = current();
        ASSERT_FALSE(s.pixels.empty()) << where_ << ": not a graphics snapshot";
        const std::vector<unsigned char> drawn = drawnRules();
        int reported = 0;
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) {
                // Relies on the .attr file having 30 rows of 80 words, one for every 16 by 8
                // pixels of the screen.
                const auto& cells = s.attributes[static_cast<std::size_t>(y / 16)];
                // A cell with text shows its colour; "00" cells hold no text.
                if (cells[static_cast<std::size_t>(x / 8)] != "00") continue;
                // Outside text cells a pixel must be 15 on a listed rule and 0 elsewhere, so both
                // a missing rule and a stray pixel are found.
                const int want = drawn[y * 640 + x] ? 15 : 0;
                // The counter moves only on a mismatch, because && skips it otherwise; the first
                // ten are reported, so a wrong screen doesn't flood the output.
                if (s.pixel(x, y) != want && reported++ < 10) {
                    ADD_FAILURE() << where_ << ": pixel (" << x << ", " << y << ") is "
                                  << s.pixel(x, y) << ", expected " << want;
                }
            }
        }
    }

    int logCount(const std::string& line) const {
        // A log line counts only when it equals the text as a whole; a part of a line is no match.
        return static_cast<int>(std::count(log_.begin(), log_.end(), line));
    }

    std::string joinedLog() const {
        std::string out;
        for (const auto& l : log_) out += "  " + l + "\n";
        return out;
    }

    static std::string firstDifference(const std::string& got, const std::string& want) {
        // Stops at the first unequal byte or at the end of the shorter text: "abc" against "abcd"
        // gives byte 3, and the two sizes in the message explain why.
        std::size_t i = 0;
        while (i < got.size() && i < want.size() && got[i] == want[i]) ++i;
        return "\nfirst difference at byte " + std::to_string(i) + " (got " +
               std::to_string(got.size()) + " bytes, expected " + std::to_string(want.size()) + ")";
    }

    std::string name_;
    fs::path folder_;
    bool czechChosen_ = false;
    // Set early in run; substituted and loadSnapshots depend on it.
    std::string scratch_;
    trafo::testing::ProgramRun run_;
    std::vector<std::string> log_;
    std::vector<Snapshot> snapshots_;
    // An index into snapshots_, or -1 for none.
    int selected_ = -1;
    // Collected from the rule lines since the last at line; rules-only and text-clear-of-rules
    // work on the whole list and leave it in place.
    std::vector<Rule> rules_;
    std::string where_;
};

class DialogueCase : public ::testing::TestWithParam<std::string> {};

TEST_P(DialogueCase, MatchesExpected) {
    CaseRun(GetParam()).run();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialogueCase, ::testing::ValuesIn(caseNames()), [](const auto& info) {
        std::string name = info.param;
        // GoogleTest allows only letters, digits and underscores in the name, so "a-b" becomes
        // "a_b". Folder names must still differ after this, as test names have to be unique.
        std::replace_if(
            name.begin(), name.end(),
            [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });
// Without this GoogleTest reports a failure when caseNames finds no case.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(DialogueCase);

// The cases that choose no language of their own, for the Czech screens.
std::vector<std::string> czechCaseNames() {
    std::vector<std::string> names;
    for (const std::string& name : caseNames()) {
        const std::string expected = readFile((kCases / name / "expected").string());
        // Leaves out a case whose own --lang or env line could compete with the language set here.
        // The newline in the pattern ties the match to the start of a line, and --lang must be the
        // first option after args.
        const bool own = expected.find("\nargs --lang") != std::string::npos ||
                         expected.find("\nenv ") != std::string::npos;
        if (!own) names.push_back(name);
    }
    return names;
}

class CzechChosenCase : public ::testing::TestWithParam<std::string> {};

// --lang cs shows exactly the screens of no language chosen, whatever the environment says.
TEST_P(CzechChosenCase, MatchesExpected) {
    // The same expected file serves both runs, so any difference between chosen and default Czech
    // fails here.
    CaseRun(GetParam(), true).run();
}

INSTANTIATE_TEST_SUITE_P(
    LangCs, CzechChosenCase, ::testing::ValuesIn(czechCaseNames()), [](const auto& info) {
        std::string name = info.param;
        std::replace_if(
            name.begin(), name.end(),
            [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(CzechChosenCase);

}  // namespace
