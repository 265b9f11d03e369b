// The routing of the server's requests.
#include "frontends/web/request_routing.h"

// clang-format off
#include <utility>  // Boost.Asio 1.74 uses std::exchange without including it
#include <boost/asio/ip/address.hpp>
// clang-format on

#include <algorithm>
#include <boost/beast/websocket/rfc6455.hpp>
#include <cctype>
#include <exception>
#include <new>
#include <optional>

namespace trafo {

namespace http = boost::beast::http;

namespace {

// Decides what becomes of a request: a finished answer, a WebSocket session or an endpoint to run.
// routeRequest lets routedAnswer go through the checks, host first, then upgrade, endpoint,
// method, body and finally download or built-in file, and the first one that applies settles the
// result. An endpoint is only picked here; endpointResponse runs it later, in a separate call. A
// header that is absent reads as empty text, which the origin check turns down.
std::string_view headerOf(const HttpRequest& request, http::field field) {
    const auto value = request[field];
    return std::string_view(value.data(), value.size());
}

bool isLoopbackName(std::string_view host) {
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

// An address cannot be made to point elsewhere, as a name can.
bool isIpAddress(std::string_view name) {
    if (name.size() >= 2 && name.front() == '[' && name.back() == ']') {
        // The brackets belong to the Host syntax, not to the address, and make_address_v6 would
        // not accept them.
        name = name.substr(1, name.size() - 2);
        boost::system::error_code error;
        boost::asio::ip::make_address_v6(std::string(name), error);
        return !error;
    }
    boost::system::error_code error;
    boost::asio::ip::make_address_v4(std::string(name), error);
    return !error;
}

std::string lowercase(std::string_view text) {
    std::string out(text);
    // std::tolower is undefined for negative values, which a plain char above 0x7F may have.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

HttpResponse withAttachment(HttpResponse response, const std::string& fileName) {
    response.set(http::field::content_disposition, "attachment; filename=\"" + fileName + "\"");
    return response;
}

HttpResponse downloadResponse(const HttpRequest& request, const std::string& token,
                              DownloadTokens& tokens) {
    std::optional<Download> download;
    if (isTokenText(token)) download = tokens.take(token);
    // A link that has been pushed out by newer reports gets a 410 with the reason; a token that is
    // not known as expired gets the plain 404 below.
    if (!download && tokens.expired(token)) {
        return errorResponse(request, http::status::gone,
                             "this report's link has expired: a session keeps the links of "
                             "its last " +
                                 std::to_string(kKeptPerSession) + " reports only");
    }
    if (!download) return errorResponse(request, http::status::not_found, "not found");
    return withAttachment(
        makeResponse(request, http::status::ok, download->contentType, std::move(download->body)),
        download->fileName);
}

Routed answered(HttpResponse response) {
    Routed routed;
    routed.answer = std::move(response);
    return routed;
}

}  // namespace

bool HostRule::allows(std::string_view host) const {
    if (host == listenHost) return true;
    // "NAME", "NAME:PORT", "[V6]" or "[V6]:PORT".
    const auto bracket = host.rfind(']');
    auto colon = host.rfind(':');
    // A colon before the closing bracket is part of the IPv6 address, not the start of a port.
    // "[::1]" is all name, while "[::1]:8080" splits into "[::1]" and "8080".
    if (bracket != std::string_view::npos && colon != std::string_view::npos && colon < bracket) {
        colon = std::string_view::npos;
    }
    const std::string_view name = host.substr(0, colon);
    // Only the request's name is lowercased, so an entry of allowedNames with a capital letter
    // would not match. The port is not looked at here.
    if (std::ranges::find(allowedNames, lowercase(name)) != allowedNames.end()) return true;
    // The missing colon has to be tested first, since npos + 1 wraps to 0 and would compare the
    // whole host. The port is compared as text, so "08080" does not match 8080.
    if (colon == std::string_view::npos || host.substr(colon + 1) != std::to_string(port)) {
        return false;
    }
    switch (bound) {
        case Bound::Loopback:
            return isLoopbackName(name);
        case Bound::EveryAddress:
            return isLoopbackName(name) || isIpAddress(name);
        case Bound::OneAddress:
            // Bound to one address, only listenHost itself and the allowed names are accepted, and
            // both were tried above.
            return false;
    }
    return false;
}

bool fromOwnPage(const HttpRequest& request) {
    return headerOf(request, http::field::origin) ==
           "http://" + std::string(headerOf(request, http::field::host));
}

static Routed routedAnswer(const HttpRequest& request, const RoutingTable& table) {
    // Two names for the host: which one the server is asked for is not plain.
    if (request.count(http::field::host) > 1) {
        return answered(errorResponse(request, http::status::bad_request, "bad request"));
    }
    if (!table.hosts.allows(headerOf(request, http::field::host))) {
        return answered(errorResponse(request, http::status::misdirected_request, "unknown host"));
    }
    const std::string_view target(request.target().data(), request.target().size());
    if (boost::beast::websocket::is_upgrade(request)) {
        if (target != kSessionRoute || !fromOwnPage(request)) {
            return answered(errorResponse(request, http::status::forbidden, "forbidden"));
        }
        return Routed{Routed::Kind::WebSocket, {}, nullptr};
    }
    // Only the page itself may post (no other site's form or script).
    if (const auto endpoint = table.endpoints.find(std::string(target));
        endpoint != table.endpoints.end() && request.method() == http::verb::post) {
        if (!fromOwnPage(request)) {
            return answered(errorResponse(request, http::status::forbidden, "forbidden"));
        }
        // Points into the table's map, so the map has to outlive the Routed and keep this entry.
        return Routed{Routed::Kind::Endpoint, {}, &endpoint->second};
    }
    if (request.method() != http::verb::get && request.method() != http::verb::head) {
        return answered(
            errorResponse(request, http::status::method_not_allowed, "method not allowed"));
    }
    if (!request.body().empty()) {
        return answered(errorResponse(request, http::status::bad_request, "bad request"));
    }
    if (target.starts_with(kDownloadRoute)) {
        return answered(downloadResponse(request, std::string(target.substr(kDownloadRoute.size())),
                                         table.tokens));
    }
    return answered(assetResponse(request));
}

Routed routeRequest(const HttpRequest& request, const RoutingTable& table) {
    Routed routed = routedAnswer(request, table);
    // The answer's headers alone, its length included.
    if (routed.kind == Routed::Kind::Answer && request.method() == http::verb::head) {
        // Content-Length was set when the answer was built, so clearing the body now leaves the
        // length a GET would report.
        routed.answer.body().clear();
    }
    return routed;
}

HttpResponse endpointResponse(const HttpRequest& request, const JsonEndpoint& endpoint,
                              const std::atomic<bool>& abandoned) {
    EndpointAnswer answer;
    try {
        answer = endpoint(request.body(), abandoned);
    } catch (const std::bad_alloc&) {
        return errorResponse(request, http::status::service_unavailable, "out of memory");
    } catch (const std::exception& e) {
        return errorResponse(request, http::status::bad_request, e.what());
    }
    HttpResponse response = makeResponse(request, static_cast<http::status>(answer.status),
                                         answer.contentType, std::move(answer.body));
    if (answer.fileName.empty()) return response;
    return withAttachment(std::move(response), answer.fileName);
}

}  // namespace trafo
