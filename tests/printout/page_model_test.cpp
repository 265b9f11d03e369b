// The page model on small streams: the bytes in, the runs' places and styles out; unknown,
// skipped and truncated escape sequences.
#include "printout/page_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trafo::printout {
namespace {

using namespace std::string_literals;

// Places and advances in this table are in inches, so a pitch of ten characters to the inch moves
// 0.1 per character. The default tab case follows from it: eight columns of 1/10 put the B at 0.8.
constexpr double kPica = 1.0 / 10;
constexpr double kElite = 1.0 / 12;
constexpr double kCondensed = 1.0 / 17.16;
// The line step before any spacing command. Sixty-six of them make 66 / 6 = 11 inches, the whole
// fanfold sheet, which is why the 67th line is expected on page 1 at top 0.
constexpr double kLine = 1.0 / 6;

// A default-constructed style has to stay the one the model starts with and returns to after a
// reset, since the plain runs are compared with it.
TextStyle pica() {
    return {};
}
// Takes a pointer to member so that one helper serves each on/off style; the pitch keeps its
// default.
TextStyle with(bool TextStyle::*flag) {
    TextStyle style;
    style.*flag = true;
    return style;
}
// Elite is a value of the pitch field and not a flag, so with() cannot set it.
TextStyle elite() {
    TextStyle style;
    style.pitch = Pitch::Elite;
    return style;
}

// One run as the model should place it. The advance is per character and already includes
// widening, so double-width pica is 2 * kPica. The page counts from 0 and defaults to the first,
// which lets single-page cases leave it out.
struct ExpectedRun {
    double left;
    double top;
    double advance;
    std::string text;
    TextStyle style;
    std::size_t page = 0;
};

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// The bytes are a std::string because some streams contain zero bytes; those literals need the s
// suffix, as conversion from a plain literal stops at the first zero.
struct StreamCase {
    const char* name;
    std::string bytes;
    std::vector<ExpectedRun> runs;
};

// Literals are split after a hex escape when the next character is a hex digit: "\x0eA" would read
// as one number, not as shift out and an A. Text that continues in place and style stays in one
// run; a move or a style change starts another. In TabStopsSetByEscD the stops are columns 5 and
// 10, so B lands at 0.5 and C at 1.0. The third tab finds no stop left and moves nothing, which is
// why C and D form one run.
const StreamCase kCases[] = {
    {"PlainText", "AB", {{0, 0, kPica, "AB", pica()}}},
    {"CarriageReturnAndLineFeed",
     "AB\r\nC",
     {{0, 0, kPica, "AB", pica()}, {0, kLine, kPica, "C", pica()}}},
    {"LineFeedAloneStartsAtTheLeftToo",
     "AB\nC",
     {{0, 0, kPica, "AB", pica()}, {0, kLine, kPica, "C", pica()}}},
    {"CarriageReturnAloneOverprints",
     "AB\rC",
     {{0, 0, kPica, "AB", pica()}, {0, 0, kPica, "C", pica()}}},
    {"BackspaceStepsBackOneCharacter",
     "AB\bC",
     {{0, 0, kPica, "AB", pica()}, {0.1, 0, kPica, "C", pica()}}},
    {"DefaultTabStopsEveryEightColumns",
     "A\tB",
     {{0, 0, kPica, "A", pica()}, {0.8, 0, kPica, "B", pica()}}},
    {"TabAtAStopMovesToTheNext",
     "12345678\tA",
     {{0, 0, kPica, "12345678", pica()}, {1.6, 0, kPica, "A", pica()}}},
    {"FormFeedEndsShiftOut",
     "\x0e"
     "A\x0c"
     "B",
     {{0, 0, 2 * kPica, "A", with(&TextStyle::doubleWidth)}, {0, 0, kPica, "B", pica(), 1}}},
    {"EscJFeedsWithoutEndingShiftOut",
     "\x0e"
     "A\x1bJ\x24"
     "B",
     {{0, 0, 2 * kPica, "A", with(&TextStyle::doubleWidth)},
      {0.2, 36.0 / 216, 2 * kPica, "B", with(&TextStyle::doubleWidth)}}},
    {"TabStopsSetByEscD",
     "\x1b"
     "D\x05\x0a\0A\tB\tC\tD"s,
     {{0, 0, kPica, "A", pica()}, {0.5, 0, kPica, "B", pica()}, {1.0, 0, kPica, "CD", pica()}}},
    {"TabStopListEndsAtAColumnNotBeyond",
     "\x1b"
     "D\x05\x03\x09\0\tA\tB"s,
     {{0.5, 0, kPica, "AB", pica()}}},
    {"ShiftOutIsDoubleWidthUntilLineFeed",
     "\x0e"
     "AB\r\nC",
     {{0, 0, 2 * kPica, "AB", with(&TextStyle::doubleWidth)}, {0, kLine, kPica, "C", pica()}}},
    {"DeviceControl4EndsShiftOut",
     "\x0e"
     "A\x14"
     "B",
     {{0, 0, 2 * kPica, "A", with(&TextStyle::doubleWidth)}, {0.2, 0, kPica, "B", pica()}}},
    {"EscWDoubleWidthStaysAcrossLines",
     "\x1bW\x01"
     "A\r\nB\x1bW0C",
     {{0, 0, 2 * kPica, "A", with(&TextStyle::doubleWidth)},
      {0, kLine, 2 * kPica, "B", with(&TextStyle::doubleWidth)},
      {0.2, kLine, kPica, "C", pica()}}},
    {"ShiftInCondensedDeviceControl2Ends",
     "\x0f"
     "AB\x12"
     "C",
     {{0, 0, kCondensed, "AB", with(&TextStyle::condensed)},
      {2 * kCondensed, 0, kPica, "C", pica()}}},
    {"EscShiftInIsCondensedToo",
     "\x1b\x0f"
     "A",
     {{0, 0, kCondensed, "A", with(&TextStyle::condensed)}}},
    {"Emphasised",
     "\x1b"
     "EA\x1b"
     "FB",
     {{0, 0, kPica, "A", with(&TextStyle::emphasised)}, {0.1, 0, kPica, "B", pica()}}},
    {"DoubleStrike",
     "\x1bGA\x1bHB",
     {{0, 0, kPica, "A", with(&TextStyle::doubleStrike)}, {0.1, 0, kPica, "B", pica()}}},
    {"Italic",
     "\x1b"
     "4A\x1b"
     "5B",
     {{0, 0, kPica, "A", with(&TextStyle::italic)}, {0.1, 0, kPica, "B", pica()}}},
    {"UpperHalfBytesAreItalic", "\xc1", {{0, 0, kPica, "A", with(&TextStyle::italic)}}},
    {"Underline",
     "\x1b-\x01"
     "A\x1b-0B",
     {{0, 0, kPica, "A", with(&TextStyle::underline)}, {0.1, 0, kPica, "B", pica()}}},
    {"EliteAndPica",
     "\x1bMAB\x1bPC",
     {{0, 0, kElite, "AB", elite()}, {2 * kElite, 0, kPica, "C", pica()}}},
    {"EliteOverridesCondensed", "\x0f\x1bMA", {{0, 0, kElite, "A", elite()}}},
    {"MasterSelect",
     "\x1b!\x28"
     "A",
     [] {
         // Built by hand because with() sets a single flag, while 0x28 has two bits set, 0x20 and
         // 0x08, and has to switch on both styles at once.
         TextStyle style;
         style.emphasised = true;
         style.doubleWidth = true;
         // Only the double width changes the advance, 2 * 1/10 = 0.2; emphasis leaves it alone.
         return std::vector<ExpectedRun>{{0, 0, 2 * kPica, "A", style}};
     }()},
    {"EighthInchSpacing",
     "\x1b"
     "0A\nB",
     {{0, 0, kPica, "A", pica()}, {0, 1.0 / 8, kPica, "B", pica()}}},
    {"SevenSeventySecondsSpacing",
     "\x1b"
     "1\nB",
     {{0, 7.0 / 72, kPica, "B", pica()}}},
    {"SixthInchSpacingBack",
     "\x1b"
     "0\x1b"
     "2\nB",
     {{0, kLine, kPica, "B", pica()}}},
    {"EscThreeSpacingIn216ths",
     "\x1b"
     "3\x36\nB",
     {{0, 54.0 / 216, kPica, "B", pica()}}},
    {"EscASpacingIn72nds",
     "\x1b"
     "A\x18\nB",
     {{0, 24.0 / 72, kPica, "B", pica()}}},
    {"FormFeedStartsANewPage",
     "A\x0c"
     "B",
     {{0, 0, kPica, "A", pica()}, {0, 0, kPica, "B", pica(), 1}}},
    {"PageLengthInLines",
     "\x1b"
     "C\x02\n\nA",
     {{0, 0, kPica, "A", pica(), 1}}},
    {"PageLengthInInches",
     "\x1b"
     "C\0\x01\n\n\n\n\n\nA"s,
     {{0, 0, kPica, "A", pica(), 1}}},
    {"SixtySeventhLineIsOnTheNextSheet",
     std::string(66, '\n') + "A",
     {{0, 0, kPica, "A", pica(), 1}}},
    {"FullLineWrapsByItself",
     std::string(80, 'x') + "y",
     {{0, 0, kPica, std::string(80, 'x'), pica()}, {0, kLine, kPica, "y", pica()}}},
    {"ResetEndsStylesAndTabStops",
     "\x1b"
     "D\x02\0\x1b"
     "E\x1b@\tA"s,
     {{0.8, 0, kPica, "A", pica()}}},
    {"ControlCodesThatDrawNothing",
     "\0\x07\x11\x13\x18\x7f"
     "A"s,
     {{0, 0, kPica, "A", pica()}}},
};

// Holds no state; it only hands one StreamCase to the test body through GetParam().
class PageModelStreams : public ::testing::TestWithParam<StreamCase> {};

// Flattens the pages into one list in page order, so that runs compare with the table by index and
// a run on the wrong sheet shows as a wrong page number. Every stream in the table must also use
// known commands only and end outside a command.
TEST_P(PageModelStreams, PlaceTheRunsWithTheirStyles) {
    const PrintedPages printed = layOutPages(GetParam().bytes, fanfoldPaper());
    std::vector<ExpectedRun> got;
    for (std::size_t page = 0; page < printed.pages.size(); ++page) {
        for (const TextRun& run : printed.pages[page].runs) {
            got.push_back({run.left, run.top, run.advance, run.text, run.style, page});
        }
    }
    const auto& expected = GetParam().runs;
    // Has to stop the test on a mismatch: the loop below indexes the expected runs with the count
    // of the runs received.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        // Adds the run's index and text to each failure below, since a stream can have several
        // runs.
        SCOPED_TRACE("run " + std::to_string(i) + " \"" + got[i].text + "\"");
        EXPECT_EQ(got[i].text, expected[i].text);
        EXPECT_EQ(got[i].page, expected[i].page);
        // Places are sums of steps such as 1/10 and 1/6 that a double cannot hold exactly. The
        // tolerance absorbs the rounding and is far below the smallest step in the table.
        EXPECT_NEAR(got[i].left, expected[i].left, 1e-9);
        EXPECT_NEAR(got[i].top, expected[i].top, 1e-9);
        EXPECT_NEAR(got[i].advance, expected[i].advance, 1e-9);
        // Compared with the style's own ==, so a failure tells that the styles differ but not in
        // which field.
        EXPECT_TRUE(got[i].style == expected[i].style);
    }
    EXPECT_EQ(printed.unknownEscapes, 0);
    EXPECT_FALSE(printed.truncatedEscapeAt);
}

// The generator replaces the default numeric suffixes with the case names, so a single stream can
// be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Commands, PageModelStreams, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An unknown escape costs two bytes, ESC and the one after it, with no parameters assumed. From
// ESC ~ A ESC z B that leaves A and B, and they still join into one run because skipping neither
// moves the head nor changes the style.
TEST(PageModel, UnknownEscapesAreSkippedAndCounted) {
    const PrintedPages printed = layOutPages(
        "\x1b"
        "~A\x1b"
        "zB",
        fanfoldPaper());
    EXPECT_EQ(printed.unknownEscapes, 2);
    ASSERT_EQ(printed.pages[0].runs.size(), 1u);
    EXPECT_EQ(printed.pages[0].runs[0].text, "AB");
}

// ESC K reads its count as 3 + 0 * 256 and swallows xyz, ESC Q takes one byte and ESC O none. A
// parameter taken too few would show up as text before the A, one too many would swallow the A.
TEST(PageModel, KnownCommandsThatDrawNothingTakeTheirParameters) {
    // Graphics of 3 columns (bytes that look like text), a right margin, skip over perforation.
    const PrintedPages printed = layOutPages("\x1bK\x03\0xyz\x1bQ\x50\x1bOA"s, fanfoldPaper());
    EXPECT_EQ(printed.unknownEscapes, 0);
    EXPECT_EQ(printed.skippedCommands, 3);
    ASSERT_EQ(printed.pages[0].runs.size(), 1u);
    EXPECT_EQ(printed.pages[0].runs[0].text, "A");
}

// Each command that draws nothing takes exactly its parameters: what follows is text again.
TEST(PageModel, SkippedCommandsTakeTheirParametersExactly) {
    // Each stream is one command followed by an A. The parameters are chosen to expose a wrong
    // length: 258 is 2 + 1 * 256, so it needs both count bytes; K and L would print as letters;
    // and the 0x41 inside the tab list is itself an A, which must not end up in the text.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"graphics of 258 columns", "\x1bK\x02\x01"s + std::string(258, 'x') + "A"},
        {"bit image with its mode byte", "\x1b*\x00\x03\x00xyzA"s},
        {"graphics mode reassigned", "\x1b?KLA"s},
        {"vertical tab stops up to 0",
         "\x1b"
         "B\x05\x41\x00"
         "A"s},
    };
    // These cases are not separate tests, so each check prints the case's name to tell which one
    // failed.
    for (const auto& c : cases) {
        const PrintedPages printed = layOutPages(c.bytes, fanfoldPaper());
        EXPECT_EQ(printed.unknownEscapes, 0) << c.name;
        EXPECT_EQ(printed.skippedCommands, 1) << c.name;
        ASSERT_EQ(printed.pages.at(0).runs.size(), 1u) << c.name;
        EXPECT_EQ(printed.pages[0].runs[0].text, "A") << c.name;
    }
}

// The streams break off right after ESC, inside a tab list before its closing 0, two bytes into
// five columns of graphics, and after the 0 of ESC C that announces a length in inches. In each
// the ESC is the third byte, so the reported offset is 2, counted from 0, and not the place where
// the bytes ran out.
TEST(PageModel, TruncatedEscapeAtTheEndIsReportedWhereItBegan) {
    for (const std::string& bytes : {"AB\x1b"s,
                                     "AB\x1b"
                                     "D\x05\x0a"s,
                                     "AB\x1bK\x05\0xy"s,
                                     "AB\x1b"
                                     "C\0"s}) {
        const PrintedPages printed = layOutPages(bytes, fanfoldPaper());
        // Stops here when nothing was reported, as the next line dereferences the value. The four
        // streams are 3, 6, 8 and 5 bytes long, so the printed size identifies the one that
        // failed.
        ASSERT_TRUE(printed.truncatedEscapeAt) << bytes.size();
        EXPECT_EQ(*printed.truncatedEscapeAt, 2u);
        EXPECT_EQ(printed.pages[0].runs.at(0).text, "AB");
    }
}

// A form feed ends the sheet, but the next one counts only if something follows.
TEST(PageModel, EmptyStreamIsOneEmptyPageAndTrailingFormFeedAddsNone) {
    EXPECT_EQ(layOutPages("", fanfoldPaper()).pages.size(), 1u);
    EXPECT_EQ(layOutPages("A\x0c", fanfoldPaper()).pages.size(), 1u);
    // The sheet between two form feeds is blank and still counts: A, blank, B makes three.
    EXPECT_EQ(layOutPages("A\x0c\x0c"
                          "B",
                          fanfoldPaper())
                  .pages.size(),
              3u);
}

TEST(PageModel, PaperSetsThePageLength) {
    const std::string seventyLines = std::string(69, '\n') + "A";
    EXPECT_EQ(layOutPages(seventyLines, *paperNamed("a4")).pages.size(), 1u);
    EXPECT_EQ(layOutPages(seventyLines, *paperNamed("letter")).pages.size(), 2u);
    // An unknown name gives an empty result, so the dereferences above rely on both names being
    // known.
    EXPECT_FALSE(paperNamed("legal"));
}

}  // namespace
}  // namespace trafo::printout
