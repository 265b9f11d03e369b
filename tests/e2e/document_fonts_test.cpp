// The documents draw their text with a font configuration of their own; what they show must be
// what the system's font configuration gives: the same fonts, hinting and metrics, so the same
// bytes (a PDF's creation date aside), in every style the printer has and in the sheet's and
// the plot's families.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "run_program.h"

namespace trafo {
namespace {

const std::string kSystemConfiguration = "/etc/fonts/fonts.conf";

// Plain, bold, italic, double width, condensed, elite, underlined, double struck, and the
// Czech letters of code page 852, on two pages.
const std::string kStyledReport =
    "Plain line \xa0 ahoj\r\n"
    "\x1b"
    "Ebold\x1b"
    "F \x1b"
    "4italic\x1b"
    "5 \x1bW1wide\x1bW0 \x0f"
    "condensed\x12 "
    "\x1bMelite\x1bP \x1b-1under\x1b-0 \x1bGdouble\x1bH\r\n"
    "\x1b"
    "E\x1b"
    "4bold italic\x1b"
    "5\x1b"
    "F\r\n\x0c"
    "second page \x8a\x9f\xa7 z\x84\r\n";

struct Document {
    const char* name;
    std::vector<std::string> arguments;  // run in the test's folder
    std::string file;                    // the one compared
};

void PrintTo(const Document& document, std::ostream* out) {
    *out << document.name;
}

class DocumentFonts : public ::testing::TestWithParam<Document> {};

std::string withoutCreationDate(std::string bytes) {
    return std::regex_replace(bytes, std::regex("/CreationDate \\(D:[0-9]+Z\\)"), "");
}

// Runs the program through the shell with `environment` before it; the document's bytes.
std::string made(const Document& document, const std::string& folder,
                 const std::string& environment) {
    std::string command = environment + " exec " TRAFO_BINARY;
    for (const std::string& argument : document.arguments) command += " '" + argument + "'";
    const auto run = testing::runProgram("/bin/sh", {"-c", "cd " + folder + " && " + command});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    const std::string out = folder + "/" + document.file;
    std::string bytes = std::filesystem::exists(out) ? testing::readFile(out) : std::string();
    std::filesystem::remove(out);
    return withoutCreationDate(bytes);
}

TEST_P(DocumentFonts, AreDrawnAsTheSystemsFontConfigurationDrawsThem) {
    if (!std::filesystem::exists(kSystemConfiguration))
        GTEST_SKIP() << "no " << kSystemConfiguration;
    const std::string folder = testing::makeScratchFolder();
    std::ofstream(folder + "/styled.prn", std::ios::binary) << kStyledReport;
    const Document& document = GetParam();
    const std::string own = made(document, folder, "");
    const std::string system = made(document, folder, "FONTCONFIG_FILE=" + kSystemConfiguration);
    EXPECT_FALSE(own.empty());
    EXPECT_TRUE(own == system) << document.file << " differs from the system's fonts' drawing";
    std::filesystem::remove_all(folder);
}

const std::vector<std::string> kWorkedDesign = {
    "design",   "--primary",      "230",  "--secondary",       "12,1", "--core",
    "15",       "--flux-density", "1.16", "--current-density", "3.5",  "--sheet",
    "sheet.pdf"};
std::vector<std::string> explorePlot(const std::string& file) {
    return {"explore", "--primary", "230", "--secondary", "12,1", "--cores",
            "15,20",   "--top",     "3",   "--plot",      file};
}

INSTANTIATE_TEST_SUITE_P(
    EveryFamilyAndStyle, DocumentFonts,
    ::testing::Values(
        Document{"PrintoutPdf", {"printout", "styled.prn", "-o", "styled.pdf"}, "styled.pdf"},
        Document{
            "PrintoutPngFirstPage", {"printout", "styled.prn", "-o", "styled.png"}, "styled-1.png"},
        Document{"PrintoutPngSecondPage",
                 {"printout", "styled.prn", "-o", "styled.png"},
                 "styled-2.png"},
        Document{"PrintoutPngFineDots",
                 {"printout", "styled.prn", "--dpi", "200", "-o", "styled.png"},
                 "styled-1.png"},
        Document{"WindingSheetPdf", kWorkedDesign, "sheet.pdf"},
        Document{"PlotPng", explorePlot("plot.png"), "plot.png"},
        Document{"PlotPdf", explorePlot("plot.pdf"), "plot.pdf"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trafo
