// Which answer an HTTP request gets: the host and origin checks, the WebSocket's route, the
// endpoints, the one-time downloads and the built-in files. No socket: the connection carries
// out what this decides.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/web/download_tokens.h"
#include "frontends/web/http_responses.h"
#include "frontends/web/json_endpoint.h"

namespace trafo {

inline constexpr std::string_view kDownloadRoute = "/download/";
inline constexpr std::string_view kSessionRoute = "/ws";

// The Host header names the server as it listens: "ADDRESS:PORT" as bound, or on the loopback
// a loopback name with the port; listening on every address, also an IP address or a
// loopback name with the port. Other names only when allowed (the machine's own, a reverse
// proxy's), with any port or none: a page of any other name may be one whose name was made
// to point here.
struct HostRule {
    enum class Bound { Loopback, EveryAddress, OneAddress };
    std::string listenHost;  // "127.0.0.1:8080", "[::1]:8080"
    unsigned short port = 0;
    Bound bound = Bound::Loopback;
    std::vector<std::string> allowedNames;  // lowercase: "trafo.example.org"

    bool allows(std::string_view host) const;
};

// A request that comes from the page the server itself served: its Origin is the server's
// own, as the Host header names it.
bool fromOwnPage(const HttpRequest& request);

struct RoutingTable {
    const HostRule& hosts;
    const std::map<std::string, JsonEndpoint>& endpoints;
    DownloadTokens& tokens;  // a download's token is used up when it is answered
};

struct Routed {
    enum class Kind {
        Answer,     // `answer` goes back as it is
        WebSocket,  // the request opens a session
        Endpoint,   // `endpoint` answers it, off the network thread (see endpointResponse)
    };
    Kind kind = Kind::Answer;
    HttpResponse answer;
    const JsonEndpoint* endpoint = nullptr;
};

Routed routeRequest(const HttpRequest& request, const RoutingTable& table);

// The endpoint's answer to the request; a handler's exception is a 400 with its message, its
// running out of memory a 503.
HttpResponse endpointResponse(const HttpRequest& request, const JsonEndpoint& endpoint,
                              const std::atomic<bool>& abandoned);

}  // namespace trafo
