// `trafo printout`: reads the stream, lays out the printer's pages, renders and writes them.
#include "documents/printout_run.h"

#include <sys/stat.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <system_error>

#include "documents/whole_file.h"
#include "printout/page_model.h"
#include "render/page_documents.h"

namespace trafo {

namespace {

constexpr int kWritten = 0;
constexpr int kFailed = 1;
constexpr int kBadCommandLine = 2;

// Both name one file (through links too); "-" and an empty name are the standard streams.
bool isSameFile(const std::string& input, const std::string& output) {
    if (input == "-" || output.empty() || output == "-") return false;
    struct stat in {};
    struct stat out {};
    return ::stat(input.c_str(), &in) == 0 && ::stat(output.c_str(), &out) == 0 &&
           in.st_dev == out.st_dev && in.st_ino == out.st_ino;
}

}  // namespace

int runPrintout(const PrintoutOptions& options, std::istream& in, std::ostream& out,
                std::ostream& err) {
    const auto paper = printout::paperNamed(options.paper);
    if (!paper) {
        err << "trafo printout: --paper: \"" << options.paper
            << "\" is not a4, letter or fanfold\n";
        return kBadCommandLine;
    }
    std::optional<render::DocumentFormat> format;
    if (!options.format.empty()) {
        format = render::documentFormatNamed(options.format);
        if (!format) {
            err << "trafo printout: --format: \"" << options.format
                << "\" is not pdf, png or txt\n";
            return kBadCommandLine;
        }
    } else if (!options.output.empty() && options.output != "-") {
        format = render::documentFormatForPath(options.output);
        if (!format) {
            err << "trafo printout: --output: \"" << options.output
                << "\" does not end in .pdf, .png or .txt; name the format with --format\n";
            return kBadCommandLine;
        }
    }

    if (isSameFile(options.input, options.output)) {
        err << "trafo printout: --output: \"" << options.output
            << "\" is the input itself; the stream would be lost\n";
        return kBadCommandLine;
    }

    std::string bytes;
    if (options.input == "-") {
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    } else {
        std::ifstream file(options.input, std::ios::binary);
        if (!file) {
            err << "trafo printout: cannot read " << options.input << "\n";
            return kFailed;
        }
        bytes.assign(std::istreambuf_iterator<char>(file), {});
    }

    const printout::PrintedPages printed = printout::layOutPages(bytes, *paper);
    if (printed.unknownEscapes > 0) {
        err << "trafo printout: " << printed.unknownEscapes
            << " unknown escape sequence(s) skipped\n";
    }
    if (printed.skippedCommands > 0) {
        err << "trafo printout: " << printed.skippedCommands
            << " command(s) without text (graphics, margins, ...) skipped\n";
    }
    if (printed.truncatedEscapeAt) {
        err << "trafo printout: the stream ends inside an escape sequence begun at byte "
            << *printed.truncatedEscapeAt << "\n";
    }
    render::RenderOptions renderOptions;
    renderOptions.dotsPerInch = options.dotsPerInch;
    renderOptions.title = options.input == "-" ? "trafo printout" : options.input;
    const std::string document = render::renderDocument(
        printed.pages, *paper, format.value_or(render::DocumentFormat::Text), renderOptions);
    if (options.output.empty() || options.output == "-") {
        out << document;
        out.flush();
        if (!out) {
            err << "trafo printout: cannot write standard output\n";
            return kFailed;
        }
        return kWritten;
    }
    try {
        writeFileWhole(options.output, document);
    } catch (const std::system_error& error) {
        err << "trafo printout: cannot write " << error.what() << "\n";
        return kFailed;
    }
    return kWritten;
}

}  // namespace trafo
