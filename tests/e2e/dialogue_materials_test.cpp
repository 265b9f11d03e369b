// `trafo --catalogue` and `--wires` for the dialogue: what its screens have no room for is a
// usage error that names the option and the limit, before any screen is shown.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "run_program.h"
#include "scratch_folder.h"

namespace trafo {
namespace {

// The ten columns in the order that the rows of coreFile fill them, the name first and the rated
// power last. It ends its own line, so rows can be appended directly.
constexpr const char* kCoreHeader =
    "name,ironArea,magneticPathLength,meanTurnLength,ironMass,efficiency,windowHeight,"
    "windowWidth,coolingSurface,ratedPower\n";

// `count` cores named "EI N", rated N W, with one row replaced by `odd` when given.
std::string coreFile(int count, int oddRow = 0, const std::string& odd = {}) {
    // The rows are numbered from 1, so the default `oddRow` of 0 matches none and the file is
    // regular. The odd row takes the place of a regular one: coreFile(3, 2, odd) still has three
    // cores.
    std::string text = kCoreHeader;
    for (int n = 1; n <= count; ++n) {
        // The whole conditional is appended, as += binds last. Row 3 becomes "EI
        // 3,1,6,6,0.05,0.6,5,15,40,3"; `odd` must come without a newline, which is added below for
        // both.
        text += n == oddRow
                    ? odd
                    : "EI " + std::to_string(n) + ",1,6,6,0.05,0.6,5,15,40," + std::to_string(n);
        text += "\n";
    }
    return text;
}

std::string wireFile(int count) {
    std::string text = "diameter,insulatedDiameter\n";
    for (int n = 1; n <= count; ++n) {
        // Six decimals and a growing value, so no two rows are equal: row 1 is 0.050000 and row 66
        // is 3.300000. The same text serves as the insulated diameter.
        const std::string d = std::to_string(0.05 * n);
        text += d + "," + d + "\n";
    }
    return text;
}

TEST(DialogueMaterials, WhatTheScreensHaveNoRoomForIsRefused) {
    const testing::ScratchFolder folder("dialogue-materials");
    // Each row pairs a file with a part of the Czech message it must cause. The name limit depends
    // on the row: 13 characters are too many in row 2, while in row 21 even 12 are, the limit
    // there being 11. A tab is refused in the same words as a letter outside ASCII.
    const struct {
        const char* option;
        std::string file;
        std::string message;
    } cases[] = {
        {"--catalogue", coreFile(41), "--catalogue: dialog ukaze nejvys 40 jader"},
        {"--wires", wireFile(67), "--wires: dialog pracuje s nejvys 66 draty"},
        {"--catalogue", coreFile(3, 2, "EI 20x25 long,1,6,6,0.05,0.6,5,15,40,2"),
         "--catalogue: jmeno jadra 2 \"EI 20x25 long\" je delsi nez 12 znaku"},
        {"--catalogue", coreFile(22, 21, "EI 25x32 lng,1,6,6,0.05,0.6,5,15,40,21"),
         "--catalogue: jmeno jadra 21 \"EI 25x32 lng\" je delsi nez 11 znaku"},
        {"--catalogue", coreFile(3, 2, "\"EI\t2\",1,6,6,0.05,0.6,5,15,40,2"),
         "--catalogue: jmeno jadra 2 ma znak mimo ASCII"},
        {"--catalogue", coreFile(3, 3, "EI 3 \xc4\x8d,1,6,6,0.05,0.6,5,15,40,3"),
         "--catalogue: jmeno jadra 3 ma znak mimo ASCII"},
        {"--catalogue", coreFile(3, 3, "EI 3,1,6,6,0.05,0.6,5,15,40,999.95"),
         "--catalogue: jadro 3 (EI 3) ma vykon 999.95 W"},
        {"--catalogue", coreFile(21, 21, "EI 21,1,6,6,0.05,0.6,5,15,40,100000"),
         "--catalogue: jadro 21 (EI 21) ma vykon 100000 W"},
    };
    const std::string keys = (folder / "keys").string();
    std::ofstream(keys) << "<Enter>\n";
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // A file of its own for each case, m1.csv to m8.csv.
        const std::string file = (folder / ("m" + std::to_string(++index) + ".csv")).string();
        std::ofstream(file) << c.file;
        const testing::ProgramRun run = testing::runProgram(
            TRAFO_BINARY,
            {"--keys", keys, "--printer", (folder / "p.prn").string(), c.option, file});
        EXPECT_EQ(run.exitStatus, 2);
        // Nothing on the standard output shows that the refusal came before the first screen.
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // Just within the limits: taken.
    const std::string fits = (folder / "fits.csv").string();
    // Row 20 still takes a name of 12 characters, and 999.9 W passes where 999.95 W did not; 40
    // cores and 66 wires are the largest counts taken.
    std::ofstream(fits) << coreFile(40, 20, "EI 20x25 xyz,1,6,6,0.05,0.6,5,15,40,999.9");
    const std::string wires = (folder / "wires.csv").string();
    std::ofstream(wires) << wireFile(66);
    const testing::ProgramRun run =
        testing::runProgram(TRAFO_BINARY, {"--keys", keys, "--printer", (folder / "p.prn").string(),
                                           "--catalogue", fits, "--wires", wires});
    // Status 3 and not 2: the materials were accepted, and the run ended later, on a script of a
    // single key.
    EXPECT_EQ(run.exitStatus, 3) << run.err;
}

// The worked requirement through the dialogue on the scrapless cores and AWG wire, printed: the
// report names the lamination, its catalogue and bobbin, the wire table and each winding's wire.
TEST(DialogueMaterials, ReportNamesTheCatalogueBobbinAndWires) {
    const testing::ScratchFolder folder("dialogue-report");
    const std::string keys = (folder / "keys").string();
    // The leading newline is for the title page, so that "n" and "230" reach the question after
    // it. Then come 12 V, 1 A, core 15, 1.16 and 4.5.
    std::ofstream(keys) << "\nn230\na1\n12\n1\n15\n1.16\n4.5\n\naa\n\n2\n5";
    const std::string printer = (folder / "report.prn").string();
    const testing::ProgramRun run = testing::runProgram(
        TRAFO_BINARY,
        {"--keys", keys, "--printer", printer, "--catalogue", "ei-scrapless", "--wires", "awg"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    std::ifstream in(printer, std::ios::binary);
    const std::string report{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The texts run to the \r\n, so the padding counts too: "EI 60/40" is filled with four spaces
    // to twelve characters.
    for (const char* text :
         {"0.160  AWG 34\r\n", "0.511  AWG 24\r\n", "  Typ jadra EI\t     EI 60/40    \r\n",
          "  Katalog jader\t     ei-scrapless\r\n", "  Kostra civky\t     EI 60/40 standard\r\n",
          "  Tabulka dratu\t     awg (ASTM B258, grade 2 enamel)\r\n"}) {
        EXPECT_NE(report.find(text), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace trafo
