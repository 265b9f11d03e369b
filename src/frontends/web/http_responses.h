// The server's HTTP answers: the fixed routes, and the headers every answer carries.
#pragma once

#include <boost/beast/http.hpp>
#include <string>
#include <string_view>

namespace trafo {

using HttpRequest = boost::beast::http::request<boost::beast::http::string_body>;
using HttpResponse = boost::beast::http::response<boost::beast::http::string_body>;

// No framing, no sniffing, only the page's own script, style and connection.
void addSecurityHeaders(HttpResponse& response);

HttpResponse makeResponse(const HttpRequest& request, boost::beast::http::status status,
                          std::string_view contentType, std::string body);

// An error answer with a line of text; the connection closes after it.
HttpResponse errorResponse(const HttpRequest& request, boost::beast::http::status status,
                           std::string_view text);

// The page, script or style for the route, or 404.
HttpResponse assetResponse(const HttpRequest& request);

}  // namespace trafo
