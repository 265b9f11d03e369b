// The server's JSON endpoints: fixed POST routes of the page's own origin that other parts of
// the program plug in.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>

namespace trafo {

// The answer of a JSON endpoint: JSON for the page, or a file to download (`fileName` set).
struct EndpointAnswer {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    std::string fileName;
};

// A fixed POST route of the page's own origin: the request's body (JSON, at most
// kEndpointBodyLimit bytes) in, the answer out. Called on one of two worker threads, so a
// long sweep holds up no session. `abandoned` is set while it works when the answer is no
// longer wanted (the client has gone, or the server is stopping); a long handler looks at it
// and gives up. The explorer's form plugs in here ("/api/explore", "/api/explore.csv", ...).
using JsonEndpoint =
    std::function<EndpointAnswer(const std::string& body, const std::atomic<bool>& abandoned)>;
inline constexpr std::size_t kEndpointBodyLimit = 16 * 1024;

}  // namespace trafo
