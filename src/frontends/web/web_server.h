// `trafo serve`'s server: the page over HTTP, one dialogue per WebSocket on a thread of its
// own, one-time report downloads, the limits that keep a session from harming the others.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/frontend.h"
#include "console/screen.h"
#include "frontends/web/json_endpoint.h"
#include "frontends/web/report_delivery.h"
#include "frontends/web/report_sink.h"

namespace trafo {

struct WebServerOptions {
    std::string address = "127.0.0.1";
    unsigned short port = 8080;  // 0: any free port, see WebServer::port()
    int maxSessions = 16;
    // Host names the server answers to besides its address and the machine's own names.
    std::vector<std::string> allowedHosts;
    // Open connections at one time, sessions included; one more is closed at once.
    int maxConnections = 256;
    // Waiting for a request, and writing an answer, each at most this long.
    std::chrono::steady_clock::duration httpTimeout = std::chrono::seconds(30);
    std::chrono::steady_clock::duration idleTimeout = std::chrono::minutes(30);
    std::optional<LocalTime> fixedClock;
    double keysPerSecond = 50;
    double keyBurst = 200;
    bool handleSignals = true;                      // SIGTERM and SIGINT stop the server
    std::map<std::string, JsonEndpoint> endpoints;  // by route
    ReportSinkFactory reportSink;                   // empty: the printer's bytes
};

// Runs one dialogue to its end on the front end, its printed reports handed to `reports`;
// returns how it ended ("normal", "break", "error 11", ...). Called on the session's own
// thread.
using DialogueRunner = std::function<std::string(Frontend& frontend, std::atomic<bool>& breakFlag,
                                                 ReportDelivery& reports)>;
// A runner that is given a printer's path instead: what it prints goes to /dev/null and no
// page sees it. For stand-in dialogues that never print.
using NonPrintingRunner = std::function<std::string(
    Frontend& frontend, std::atomic<bool>& breakFlag, const std::string& printerPath)>;

struct WebServerState;

class WebServer {
  public:
    // Binds the address; throws std::invalid_argument for an address that is none, else
    // std::runtime_error when it cannot.
    WebServer(WebServerOptions options, GlyphTable glyphs, DialogueRunner runner);
    WebServer(WebServerOptions options, GlyphTable glyphs, NonPrintingRunner runner);
    ~WebServer();
    WebServer(const WebServer&) = delete;
    WebServer& operator=(const WebServer&) = delete;

    unsigned short port() const;
    // Serves until stop() or a signal; every session has ended when it returns.
    void run();
    // From any thread.
    void stop();

  private:
    std::unique_ptr<WebServerState> state_;
};

}  // namespace trafo
