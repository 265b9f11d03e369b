// The English catalogue against the layouts: every translated text fits the room its Czech
// text has on the screens and in the report.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "po_catalogue.h"

namespace {

using trafo::testing::PoEntry;
using trafo::testing::readPoFile;

const std::string kCatalogue = std::string(TRAFO_SOURCE_DIR) + "/po/en.po";

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return lines;
        start = end + 1;
    }
}

std::size_t leadingBlanks(const std::string& text) {
    return std::min(text.find_first_not_of(' '), text.size());
}

// "TRANSLATORS: room N" gives a text more room than its Czech text's length: the columns up
// to the next field or rule.
std::size_t roomComment(const PoEntry& entry) {
    for (const std::string& comment : entry.comments) {
        const auto at = comment.find("room ");
        if (at != std::string::npos) return std::stoul(comment.substr(at + 5));
    }
    return 0;
}

// The command line's texts (marked "free text") are wrapped by the help and read in a
// terminal: no layout gives them a room.
bool isFreeText(const PoEntry& entry) {
    for (const std::string& comment : entry.comments) {
        if (comment == "free text") return true;
    }
    return false;
}

std::string describe(const PoEntry& entry) {
    return "en.po:" + std::to_string(entry.line) + " \"" + entry.id + "\" -> \"" +
           entry.translation + "\"";
}

std::vector<PoEntry> translatedEntries() {
    std::vector<PoEntry> entries;
    for (const PoEntry& entry : readPoFile(kCatalogue)) {
        if (!entry.id.empty()) entries.push_back(entry);
    }
    return entries;
}

TEST(EnglishCatalogue, EveryTextIsTranslated) {
    const std::vector<PoEntry> entries = translatedEntries();
    ASSERT_GT(entries.size(), 100u);
    for (const PoEntry& entry : entries) {
        EXPECT_FALSE(entry.translation.empty()) << describe(entry);
    }
}

// Each line of a translation is no longer than its Czech line (or the room a comment gives),
// starts in the same column, and a Czech text that ends in blanks places what follows it: the
// translation keeps its length exactly.
TEST(EnglishCatalogue, EveryTextFitsItsCzechRoom) {
    for (const PoEntry& entry : translatedEntries()) {
        if (isFreeText(entry)) continue;
        const std::vector<std::string> czech = linesOf(entry.id);
        const std::vector<std::string> english = linesOf(entry.translation);
        ASSERT_EQ(english.size(), czech.size()) << describe(entry);
        const std::size_t room = roomComment(entry);
        for (std::size_t i = 0; i < czech.size(); ++i) {
            EXPECT_LE(english[i].size(), std::max(czech[i].size(), room)) << describe(entry);
            EXPECT_EQ(leadingBlanks(english[i]), leadingBlanks(czech[i])) << describe(entry);
            if (room == 0 && !czech[i].empty() && czech[i].back() == ' ') {
                EXPECT_EQ(english[i].size(), czech[i].size()) << describe(entry);
            }
        }
    }
}

// The answer keys are single keys, and the printed texts are plain ASCII for the printer.
TEST(EnglishCatalogue, KeysAreSingleAndTextsAscii) {
    for (const PoEntry& entry : translatedEntries()) {
        if (entry.context.find("key") != std::string::npos) {
            EXPECT_EQ(entry.translation.size(), 1u) << describe(entry);
        }
        for (const char c : entry.translation) {
            EXPECT_TRUE(c == '\n' || (c >= ' ' && c <= '~')) << describe(entry);
        }
    }
}

}  // namespace
