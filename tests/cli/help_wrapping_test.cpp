// The help's line breaks: option texts filled to their room beside the option column, usage
// lines broken only between options and never inside [...].
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"

namespace trafo {
namespace {

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The lines of `help` from the one holding `first` up to the one holding `last`.
std::vector<std::string> linesBetween(const std::string& help, const std::string& first,
                                      const std::string& last) {
    std::vector<std::string> out;
    bool inside = false;
    for (const auto& line : linesOf(help)) {
        if (line.find(first) != std::string::npos) inside = true;
        if (inside) out.push_back(line);
        if (inside && line.find(last) != std::string::npos) break;
    }
    return out;
}

// The room beside the option column of 30 is 68 columns: the first line is 67 wide and the
// next word of one letter would make it 69; the second is 68 wide, its whole room.
TEST(HelpWrapping, OptionTextsFillTheirRoomAndNoMore) {
    auto program = makeProgramApp();
    const std::string first = "a234 b234 c234 d234 e234 f234 g234 h234 i234 j234 k234 l234 m234567";
    const std::string second =
        "N o234 p234 q234 r234 s234 t234 u234 v234 w234 x234 y234 z234 z23456";
    ASSERT_EQ(first.size(), 67u);
    ASSERT_EQ(second.size(), 68u);
    std::string value;
    program->add_option("--fill", value, first + " " + second + " END");
    const auto lines = linesBetween(program->help(), "a234", "END");
    ASSERT_EQ(lines.size(), 3u) << program->help();
    EXPECT_EQ(lines[0], "  --fill TEXT                 " + first);
    EXPECT_EQ(lines[1], std::string(30, ' ') + second);
    EXPECT_EQ(lines[2], std::string(30, ' ') + "END");
}

// A usage line of 100 columns at most after "pouziti: " (9): the first line takes options up to
// exactly its room of 91, a bracket too wide for its line stays whole (its inner blanks are no
// place to break), and a continuation lines up with the first option.
TEST(HelpWrapping, UsageLinesBreakBetweenOptionsOnly) {
    auto program = makeProgramApp();
    auto* command = program->add_subcommand("cmd", "a command");
    const std::string first =
        "trafo cmd --aaaa " + std::string(41, 'A') + " --bbbb " + std::string(25, 'B');
    const std::string group = "[--cccc " + std::string(60, 'C') + " --dddd DDDDDDDD]";
    ASSERT_EQ(first.size(), 91u);
    ASSERT_EQ(group.size(), 85u);  // wider than the continuation's room of 81: it stays whole
    setSynopsis(*command, {first + " " + group + " --eeee E"});
    const auto lines = linesBetween(command->help(), "trafo cmd", "--eeee");
    ASSERT_EQ(lines.size(), 3u) << command->help();
    EXPECT_EQ(lines[0], "pouziti: " + first);
    EXPECT_EQ(lines[1], std::string(19, ' ') + group);
    EXPECT_EQ(lines[2], std::string(19, ' ') + "--eeee E");
}

}  // namespace
}  // namespace trafo
