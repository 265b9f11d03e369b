// `trafo serve`: its command line, and the server it starts.
#include "app/serve_command.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "app/explore_options.h"
#include "app/library_module_loader.h"
#include "app/settings.h"
#include "app/web_dialogue.h"
#include "app/web_explore.h"
#include "app/web_library.h"
#include "app/web_materials.h"
#include "app/web_page_texts.h"
#include "app/web_report_pdf.h"
#include "cli/command_line_text.h"
#include "cli/mains_options.h"
#include "cli/number_parser.h"
#include "cli/option_table.h"
#include "console/translation.h"
#include "frontends/headless/clock_text.h"
#include "frontends/web/web_server.h"
#include "glyphs/console_glyph_table.h"

namespace trafo {

namespace {

// "ADDRESS:PORT"; an IPv6 address goes between brackets.
void splitListen(const std::string& text, WebServerOptions& options) {
    // The last colon divides the text, as an IPv6 address has colons of its own: "[::1]:8080"
    // gives "[::1]" and "8080", and the brackets are then taken off to leave "::1".
    const auto colon = text.rfind(':');
    // A text with no colon, or with nothing after it, has no port.
    if (colon == std::string::npos || colon + 1 == text.size()) {
        throw std::invalid_argument(
            filledIn(cliText("volba --listen chce ADDRESS:PORT, ne \"%s\""), {text}));
    }
    std::string address = text.substr(0, colon);
    if (address.size() >= 2 && address.front() == '[' && address.back() == ']') {
        address = address.substr(1, address.size() - 2);
    }
    int port = 0;
    for (char c : text.substr(colon + 1)) {
        // Testing the port before each further digit keeps the product small: at most 65535 goes
        // into the multiplication, so however many digits are typed the int cannot overflow.
        if (c < '0' || c > '9' || port > 65535) {
            throw std::invalid_argument(
                filledIn(cliText("volba --listen: spatny port v \"%s\""), {text}));
        }
        port = port * 10 + (c - '0');
    }
    // Catches a port that grew too large with its very last digit, such as 65536, which the loop
    // has no further turn to see.
    if (port > 65535) {
        throw std::invalid_argument(
            filledIn(cliText("volba --listen: spatny port v \"%s\""), {text}));
    }
    options.address = address;
    options.port = static_cast<unsigned short>(port);
}

}  // namespace

namespace {

// One bit for each line of the synopsis, in the order of the indexes 0 to 3 that addServeCommand
// passes to synopsisLine.
constexpr unsigned kFirstLine = 1, kMainsLine = 2, kClockLine = 4, kHostLine = 8;

const NumberRule kMaxSessionsRule = countRule(1, 1000);
// The limits stand in the messages as text too, so a changed bound means changing both sentences.
// The lowest, 0.001 minutes, is 60 ms.
const NumberRule kIdleTimeoutRule{
    .notANumber = CLI_N_("\"%s\" neni cislo"),
    .lowest = NumberBound{0.001, true, CLI_N_("\"%s\" neni cislo od 0.001 do 1000000")},
    .highest = NumberBound{1e6, true, CLI_N_("\"%s\" neni cislo od 0.001 do 1000000")},
};

OptionRow serveRow(OptionSpec spec, unsigned line, std::function<void(const std::string&)> take,
                   std::string shownDefault = {}) {
    OptionRow row;
    row.spec = spec;
    row.take = std::move(take);
    row.synopsisLines = line;
    row.shownDefault = std::move(shownDefault);
    return row;
}

OptionRow allowHostRow(ServeOptions& options) {
    OptionRow row;
    row.spec = {"--allow-host", "NAME",
                CLI_N_("jmeno hostitele, na ktere server odpovida krome vlastniho jmena stroje "
                       "(reverzni proxy); opakovanim vice"),
                "[--allow-host NAME]..."};
    row.kind = OptionKind::Repeated;
    // All the names arrive in one call. They are stored only after the last has passed, so one bad
    // name leaves the list as it was.
    row.takeAll = [&options](const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            // A bare name is wanted: "proxy:443" is refused for its port, and a URL for its colon
            // and slashes.
            if (name.empty() || name.find_first_of(" /:@") != std::string::npos) {
                throw std::invalid_argument(
                    "--allow-host: " + filledIn(cliText("\"%s\" neni jmeno hostitele"), {name}));
            }
        }
        options.allowedHosts = names;
    };
    row.synopsisLines = kHostLine;
    return row;
}

// For the rows made by the mains options, which have no parameter for the synopsis line; the row
// is taken by value, changed and handed back.
OptionRow onLine(OptionRow row, unsigned line) {
    row.synopsisLines = line;
    return row;
}

}  // namespace

// The rows write into `options` by reference, so it must outlive them. The defaults shown for
// --listen and --max-sessions are read here, while the table is built, and would show the typed
// values if it were built after parsing. The texts of --listen, --clock and --lang are only
// stored; runServeCommand interprets them.
OptionTable serveOptionTable(ServeOptions& options) {
    return {
        serveRow(
            {"--listen", "ADDRESS:PORT",
             CLI_N_("ADDRESS:PORT, na kterem naslouchat; port 0 vezme volny"),
             "[--listen ADDRESS:PORT]"},
            kFirstLine, [&options](const std::string& text) { options.listen = text; },
            options.listen),
        serveRow(
            {"--max-sessions", "N",
             CLI_N_("soucasnych relaci; dalsi se dozvi, ze je server obsazen"),
             "[--max-sessions N]"},
            kFirstLine,
            [&options](const std::string& text) {
                // The rule's limit of 1000 keeps the cast to int in range.
                options.maxSessions =
                    static_cast<int>(parseNumber("--max-sessions", text, kMaxSessionsRule));
            },
            std::to_string(options.maxSessions)),
        serveRow(
            {"--idle-timeout", "MIN", CLI_N_("minut bez klavesy, po nichz relace skonci"),
             "[--idle-timeout MIN]"},
            kFirstLine,
            [&options](const std::string& text) {
                // The "30" shown below is a separate text, to be kept in step with the default in
                // ServeOptions.
                options.idleTimeoutMinutes = parseNumber("--idle-timeout", text, kIdleTimeoutRule);
            },
            "30"),
        onLine(frequencyRow(options.mains), kMainsLine),
        onLine(lossNumberRow(options.mains), kMainsLine),
        onLine(primaryVoltageRow(options.mains), kMainsLine),
        serveRow({"--clock", "\"YYYY-MM-DD HH:MM:SS.CC\"",
                  CLI_N_("pevne hodiny pro kazdou relaci (pro testy)"),
                  "[--clock \"YYYY-MM-DD HH:MM:SS.CC\"]"},
                 kClockLine, [&options](const std::string& text) { options.clock = text; }),
        // Another language gives Czech, as for every command.
        serveRow({"--lang", "cs|en", CLI_N_("jazyk dialogu"), "[--lang cs|en]"}, kClockLine,
                 [&options](const std::string& text) { options.language = text; }),
        allowHostRow(options),
        serveRow({"--library", "PATH|URL",
                  CLI_N_("knihovna navrhu, do niz stranky ukladaji a z niz ctou (soubor SQLite "
                         "nebo postgresql://...); bez ni stranky knihovnu nenabizeji"),
                  "[--library PATH|URL]"},
                 kHostLine, [&options](const std::string& text) { options.library = text; }),
    };
}

Subcommand addServeCommand(CLI::App& program) {
    // Both functions returned below share these options, which live as long as either of them
    // does.
    auto options = std::make_shared<ServeOptions>();
    CLI::App& serve = *program.add_subcommand(
        "serve", cliText("dialog ve webovem prohlizeci: jedna relace na kartu, stranka\n"
                         "je soucasti programu; 127.0.0.1:8080, neni-li receno jinak."));
    // Used for the synopsis alone; the last function below builds a second table on the same
    // options when they are registered.
    const OptionTable table = serveOptionTable(*options);
    // The continuation lines line up under the first option.
    const std::string under(std::string_view("trafo serve").size(), ' ');
    setSynopsis(serve, {synopsisLine("trafo serve", table, 0), synopsisLine(under, table, 1),
                        synopsisLine(under, table, 2), synopsisLine(under, table, 3)});
    setExamples(serve, {"trafo serve", "trafo serve --listen 0.0.0.0:8080 --max-sessions 4"},
                cliText(kSteelGradeTable));
    return Subcommand{&serve,
                      [options] {
                          try {
                              // --listen and --clock are examined only when the command runs, so
                              // their std::invalid_argument is turned into a UsageError here.
                              // Exceptions of other types pass through.
                              return runServeCommand(*options);
                          } catch (const std::invalid_argument& error) {
                              throw UsageError(error.what());
                          }
                      },
                      [&serve, options] { addOptionTable(serve, serveOptionTable(*options)); }};
}

// Fills in the server's settings, checks them, and only then makes the server and runs it until it
// stops. A bad option value throws std::invalid_argument; a library that cannot be opened is
// reported on standard error and gives exit status 1.
int runServeCommand(const ServeOptions& options) {
    WebServerOptions server;
    splitListen(options.listen, server);
    server.maxSessions = options.maxSessions;
    server.allowedHosts = options.allowedHosts;
    server.reportSink = makePdfReportSink;
    server.endpoints = exploreEndpoints();
    // merge does not overwrite: should two sets hold the same route, the one already there stays.
    server.endpoints.merge(materialEndpoints());
    if (options.library) {
        // A library that cannot be opened stops the server before it starts.
        try {
            // What this returns is dropped, as the call is only a test; the endpoints get the path
            // or URL and not an opened library.
            openDesignLibraryThroughModule(*options.library, true);
        } catch (const LibraryError& error) {
            std::cerr << "trafo serve: --library: " << error.what() << std::endl;
            return 1;
        } catch (const ModuleUnavailable& error) {
            std::cerr << "trafo serve: --library: " << error.what() << std::endl;
            return 1;
        }
        server.endpoints.merge(libraryEndpoints(*options.library));
    }
    // Assigned by index, so unlike the merges above it would replace an endpoint already on this
    // route.
    server.endpoints[kPageTextsRoute] = [](const std::string&, const std::atomic<bool>&) {
        return pageTexts();
    };
    if (const char* ms = Environment::atStart().get("TRAFO_SERVE_HTTP_TIMEOUT_MS")) {
        // The timeout is held between 100 ms and one hour. A text that is not a number reads as 0
        // and so gives 100 ms.
        server.httpTimeout = std::chrono::milliseconds(std::clamp(std::atol(ms), 100L, 3'600'000L));
    }
    // Minutes with a fraction become whole ticks of the steady clock: 0.5 gives 30 seconds. The
    // option's upper limit of 1000000 minutes is 6e16 ns, well within a 64-bit count.
    server.idleTimeout = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double, std::ratio<60>>(options.idleTimeoutMinutes));
    if (!options.clock.empty()) {
        server.fixedClock = parseClock(options.clock);
        // A text that does not parse leaves no clock, and the server is refused rather than run on
        // the real time.
        if (!server.fixedClock) {
            throw std::invalid_argument(
                filledIn(cliText("volba --clock chce \"YYYY-MM-DD HH:MM:SS.CC\", ne \"%s\""),
                         {options.clock}));
        }
    }
    // With no --lang the language already in force stays.
    if (!options.language.empty()) {
        useLanguage(resolveLanguage(
            options.language, [](const char* name) { return Environment::atStart().get(name); }));
    }
    // A page that went away must not end the server; the sockets report it.
    std::signal(SIGPIPE, SIG_IGN);
    // A copy for the function below to keep, so that the sessions do not depend on `options`.
    const MainsSettings mains = options.mains;
    WebServer web(
        server, consoleGlyphTable(),
        [mains](Frontend& frontend, std::atomic<bool>& breakFlag, ReportDelivery& reports) {
            return runWebDialogueWith(frontend, breakFlag, reports, mains);
        });
    std::cout << "trafo serve: http://" << options.listen.substr(0, options.listen.rfind(':'))
              << ":" << web.port() << "/" << std::endl;
    // Returns when the server has stopped, so the line after it is the last thing printed.
    web.run();
    std::cout << "trafo serve: " << cliText("zastaven") << std::endl;
    return 0;
}

}  // namespace trafo
