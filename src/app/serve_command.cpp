// `trafo serve`: its command line, and the server it starts.
#include "app/serve_command.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "app/settings.h"
#include "app/web_dialogue.h"
#include "app/web_explore.h"
#include "app/web_report_pdf.h"
#include "cli/mains_options.h"
#include "console/translation.h"
#include "frontends/headless/clock_text.h"
#include "frontends/web/web_server.h"
#include "glyphs/console_glyph_table.h"

namespace trafo {

namespace {

// "ADDRESS:PORT"; an IPv6 address goes between brackets.
void splitListen(const std::string& text, WebServerOptions& options) {
    const auto colon = text.rfind(':');
    if (colon == std::string::npos || colon + 1 == text.size()) {
        throw std::invalid_argument("option --listen needs ADDRESS:PORT, not \"" + text + "\"");
    }
    std::string address = text.substr(0, colon);
    if (address.size() >= 2 && address.front() == '[' && address.back() == ']') {
        address = address.substr(1, address.size() - 2);
    }
    int port = 0;
    for (char c : text.substr(colon + 1)) {
        if (c < '0' || c > '9' || port > 65535) {
            throw std::invalid_argument("option --listen: bad port in \"" + text + "\"");
        }
        port = port * 10 + (c - '0');
    }
    if (port > 65535) throw std::invalid_argument("option --listen: bad port in \"" + text + "\"");
    options.address = address;
    options.port = static_cast<unsigned short>(port);
}

}  // namespace

Subcommand addServeCommand(CLI::App& program) {
    auto options = std::make_shared<ServeOptions>();
    CLI::App& serve =
        *program.add_subcommand("serve",
                                "the dialogue in web browsers: one session per tab, the page\n"
                                "built into the program; 127.0.0.1:8080 unless told otherwise.");
    serve
        .add_option("--listen", options->listen,
                    "ADDRESS:PORT to listen on; port 0 takes a free one")
        ->type_name("ADDRESS:PORT")
        ->capture_default_str();
    serve
        .add_option("--max-sessions", options->maxSessions,
                    "sessions at one time; one more is told the server is busy")
        ->type_name("N")
        ->check(CLI::Range(1, 1000))
        ->capture_default_str();
    serve
        .add_option("--idle-timeout", options->idleTimeoutMinutes,
                    "minutes without a key after which a session ends")
        ->type_name("MIN")
        ->check(CLI::Range(0.001, 1e6))
        ->capture_default_str();
    serve.add_option("--clock", options->clock, "a fixed clock for every session (for tests)")
        ->type_name("\"YYYY-MM-DD HH:MM:SS.CC\"");
    serve.add_option("--lang", options->language, "the dialogue's language")
        ->type_name("cs|en")
        ->check(CLI::IsMember({"cs", "en"}));
    addOptionTable(serve, {frequencyRow(options->mains), lossNumberRow(options->mains),
                           primaryVoltageRow(options->mains)});
    setSynopsis(serve,
                {"trafo serve [--listen ADDRESS:PORT] [--max-sessions N] [--idle-timeout MIN]",
                 "            [--frequency 50|60] [--loss-number W/KG] [--primary-voltage V]",
                 "            [--clock \"YYYY-MM-DD HH:MM:SS.CC\"] [--lang cs|en]"});
    setExamples(serve, {"trafo serve", "trafo serve --listen 0.0.0.0:8080 --max-sessions 4"});
    return Subcommand{&serve, [options] {
                          try {
                              return runServeCommand(*options);
                          } catch (const std::invalid_argument& error) {
                              throw UsageError(error.what());
                          }
                      }};
}

int runServeCommand(const ServeOptions& options) {
    WebServerOptions server;
    splitListen(options.listen, server);
    server.maxSessions = options.maxSessions;
    server.reportSink = makePdfReportSink;
    server.endpoints = exploreEndpoints();
    server.idleTimeout = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double, std::ratio<60>>(options.idleTimeoutMinutes));
    if (!options.clock.empty()) {
        server.fixedClock = parseClock(options.clock);
        if (!server.fixedClock) {
            throw std::invalid_argument("option --clock needs \"YYYY-MM-DD HH:MM:SS.CC\", not \"" +
                                        options.clock + "\"");
        }
    }
    if (!options.language.empty()) {
        useLanguage(resolveLanguage(
            options.language, [](const char* name) { return Environment::atStart().get(name); }));
    }
    // A page that went away must not end the server; the sockets report it.
    std::signal(SIGPIPE, SIG_IGN);
    const MainsSettings mains = options.mains;
    WebServer web(
        server, consoleGlyphTable(),
        [mains](Frontend& frontend, std::atomic<bool>& breakFlag, ReportDelivery& reports) {
            return runWebDialogueWith(frontend, breakFlag, reports, mains);
        });
    std::cout << "trafo serve: http://" << options.listen.substr(0, options.listen.rfind(':'))
              << ":" << web.port() << "/" << std::endl;
    web.run();
    std::cout << "trafo serve: stopped" << std::endl;
    return 0;
}

}  // namespace trafo
