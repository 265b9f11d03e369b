// `trafo printout`: reads the stream and lays out the printer's pages, each rendered and
// written as the printer leaves it.
#include <sys/stat.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "console/free_text.h"
#include "documents/numbered_pages.h"
#include "documents/printout_renderers.h"
#include "documents/whole_file.h"
#include "printout/page_model.h"
#include "render/document_format.h"
#include "render/page_stream.h"

namespace trafo {

namespace {

constexpr int kWritten = 0;
constexpr int kFailed = 1;
constexpr int kBadCommandLine = 2;

// Both name one file (through links too); "-" and an empty name are the standard streams.
bool isSameFile(const std::string& input, const std::string& output) {
    // The standard streams have no path to compare, so they never count as the same file.
    if (input == "-" || output.empty() || output == "-") return false;
    struct stat in {};
    struct stat out {};
    // Device and inode together identify a file whatever its name. An output that does not exist
    // yet fails stat and so counts as a different file.
    return ::stat(input.c_str(), &in) == 0 && ::stat(output.c_str(), &out) == 0 &&
           in.st_dev == out.st_dev && in.st_ino == out.st_ino;
}

// Hands the layout one byte at a time straight from the stream's buffer. It does not own that
// buffer, so the stream must outlive it.
class StreamBytes : public printout::ByteSource {
  public:
    explicit StreamBytes(std::istream& in) : buffer_(*in.rdbuf()) {}
    std::optional<std::uint8_t> next() override {
        const auto byte = buffer_.sbumpc();
        // sbumpc returns an int: a data byte 0xFF comes as 255 and stays distinct from the end of
        // the stream.
        if (byte == std::char_traits<char>::eof()) return std::nullopt;
        return static_cast<std::uint8_t>(byte);
    }

  private:
    std::streambuf& buffer_;
};

// A type of its own, so that the handler can report it without a file name.
struct StandardOutputFault : std::runtime_error {
    StandardOutputFault() : std::runtime_error(cliText("standardni vystup nelze zapsat")) {}
};

}  // namespace

// The options are checked before the input is opened or an output created, so a bad command line
// leaves existing files untouched. After that the layout pulls bytes from the input and pushes
// finished pages into a page stream, whose callback writes them to standard output, to numbered
// PNG files or to one document.
int runPrintout(const PrintoutOptions& options, std::istream& in, std::ostream& out,
                std::ostream& err, const render::PageRenderers& renderers) {
    const auto paper = printout::paperNamed(options.paper);
    if (!paper) {
        err << "trafo printout: --paper: "
            << filledIn(cliText("\"%s\" neni a4, letter ani fanfold"), {options.paper}) << "\n";
        return kBadCommandLine;
    }
    // A format given by name wins over the extension: "txt" with the output r.pdf writes text into
    // r.pdf. It stays unset when neither applies, that is for standard output without a format.
    std::optional<render::DocumentFormat> format;
    if (!options.format.empty()) {
        format = render::documentFormatNamed(options.format);
        if (!format) {
            err << "trafo printout: --format: "
                << filledIn(cliText("\"%s\" neni pdf, png ani txt"), {options.format}) << "\n";
            return kBadCommandLine;
        }
    } else if (!options.output.empty() && options.output != "-") {
        format = render::documentFormatForPath(options.output);
        if (!format) {
            err << "trafo printout: --output: "
                << filledIn(cliText("\"%s\" nekonci na .pdf, .png ani .txt; format urci --format"),
                            {options.output})
                << "\n";
            return kBadCommandLine;
        }
    }

    // Has to come before anything is written: committing the document would replace the input with
    // it.
    if (isSameFile(options.input, options.output)) {
        err << "trafo printout: --output: "
            << filledIn(cliText("\"%s\" je sam vstup; proud by se ztratil"), {options.output})
            << "\n";
        return kBadCommandLine;
    }

    std::ifstream file;
    if (options.input != "-") {
        file.open(options.input, std::ios::binary);
        if (!file) {
            err << "trafo printout: " << filledIn(cliText("%s nelze cist"), {options.input})
                << "\n";
            return kFailed;
        }
    }
    StreamBytes bytes(options.input == "-" ? in : file);

    render::RenderOptions renderOptions;
    renderOptions.dotsPerInch = options.dotsPerInch;
    renderOptions.title = options.input == "-" ? "trafo printout" : options.input;
    const render::DocumentFormat documentFormat = format.value_or(render::DocumentFormat::Text);
    const bool toStandardOutput = options.output.empty() || options.output == "-";
    try {
        // Declared before the page stream, which may still write while it is destroyed.
        std::optional<WholeFile> document;
        std::unique_ptr<render::PageStream> pages;
        if (toStandardOutput) {
            pages = render::pageStreamOf(
                renderers, documentFormat,
                [&out](std::string_view part) {
                    out.write(part.data(), static_cast<std::streamsize>(part.size()));
                    // A failed write merely marks the stream, so the state is checked after each
                    // part; throwing ends the run at the first failure instead of laying out the
                    // rest.
                    if (!out) throw StandardOutputFault();
                },
                *paper, renderOptions);
        } else if (documentFormat == render::DocumentFormat::Png) {
            // Each page is committed as a file of its own, so the pages written before a fault
            // stay in place.
            pages = render::pngPagesOf(
                renderers,
                [&options](std::size_t number, std::string_view png) {
                    writeFileWhole(numberedPagePath(options.output, number), png,
                                   Durability::RemadeFromInput);
                },
                *paper, renderOptions);
        } else {
            // Until the commit below, a regular file under this name keeps its old content; an
            // exception on the way destroys the object, which removes the temporary file.
            document.emplace(options.output, Durability::RemadeFromInput);
            pages = render::pageStreamOf(
                renderers, documentFormat,
                [&document](std::string_view part) { document->write(part); }, *paper,
                renderOptions);
        }
        const printout::PrintNotes notes = printout::layOutPages(
            bytes, *paper, [&pages](const printout::Page& page) { pages->addPage(page); });
        // The order matters: the page stream is finished and destroyed first, as it may write
        // until then, and those bytes must reach the output before the flush or the commit. A
        // commit closes the descriptor, so later writes would fail.
        pages->finish();
        pages.reset();
        if (toStandardOutput) {
            // Pushes out what is still buffered, so that a full disk shows here and not after
            // success was returned.
            out.flush();
            if (!out) throw StandardOutputFault();
        }
        // Set for a PDF or text file alone; PNG pages were committed one by one and standard
        // output was flushed above.
        if (document) document->commit();
        if (options.input != "-" && file.bad()) {
            err << "trafo printout: " << filledIn(cliText("%s nelze cist"), {options.input})
                << "\n";
            return kFailed;
        }
        // These notes are warnings: the document is already written and the result stays 0.
        if (notes.unknownEscapes > 0) {
            err << "trafo printout: "
                << filledIn(cliText("vynechane nezname ridici sekvence: %s"),
                            {std::to_string(notes.unknownEscapes)})
                << "\n";
        }
        if (notes.skippedCommands > 0) {
            err << "trafo printout: "
                << filledIn(cliText("vynechane prikazy bez textu (grafika, okraje, ...): %s"),
                            {std::to_string(notes.skippedCommands)})
                << "\n";
        }
        // Asks whether there is a position, not what it is, so a sequence starting at byte 0 is
        // reported too.
        if (notes.truncatedEscapeAt) {
            err << "trafo printout: "
                << filledIn(cliText("proud konci uvnitr ridici sekvence zacate na bajtu %s"),
                            {std::to_string(*notes.truncatedEscapeAt)})
                << "\n";
        }
    } catch (const StandardOutputFault& fault) {
        err << "trafo printout: " << fault.what() << "\n";
        return kFailed;
    } catch (const std::system_error& error) {
        // The message of a WholeFile error starts with the path it was given, so no name is added
        // here; the handler below puts the output's name in front itself.
        err << "trafo printout: " << filledIn(cliText("nelze zapsat %s"), {error.what()}) << "\n";
        return kFailed;
    } catch (const std::runtime_error& error) {
        err << "trafo printout: "
            << filledIn(cliText("nelze zapsat %s"), {options.output + ": " + error.what()}) << "\n";
        return kFailed;
    }
    return kWritten;
}

}  // namespace trafo
