// HTTP answers.
#include "frontends/web/http_responses.h"

#include "frontends/web/web_assets.h"

namespace trafo {

namespace http = boost::beast::http;

// Builds the server's HTTP answers on one shared path, so that the fixed headers are on each of
// them. Error answers and built-in files both go through makeResponse, which copies the HTTP
// version and keep-alive wish from the request; an error then overrides the latter.
void addSecurityHeaders(HttpResponse& response) {
    response.set(http::field::server, "trafo");
    response.set("X-Frame-Options", "DENY");
    response.set("X-Content-Type-Options", "nosniff");
    response.set("Referrer-Policy", "no-referrer");
    response.set("Cross-Origin-Opener-Policy", "same-origin");
    response.set("Content-Security-Policy",
                 "default-src 'none'; script-src 'self'; style-src 'self'; connect-src 'self'; "
                 "img-src 'self'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'");
}

HttpResponse makeResponse(const HttpRequest& request, http::status status,
                          std::string_view contentType, std::string body) {
    HttpResponse response{status, request.version()};
    addSecurityHeaders(response);
    response.set(http::field::content_type,
                 boost::beast::string_view(contentType.data(), contentType.size()));
    response.set(http::field::cache_control, "no-store");
    response.keep_alive(request.keep_alive());
    response.body() = std::move(body);
    // Sets Content-Length from the body, so it has to come after the body is in place.
    response.prepare_payload();
    return response;
}

HttpResponse errorResponse(const HttpRequest& request, http::status status, std::string_view text) {
    HttpResponse response =
        makeResponse(request, status, "text/plain; charset=utf-8", std::string(text) + "\n");
    // Has to follow makeResponse, which has just taken the request's own keep-alive setting.
    response.keep_alive(false);
    return response;
}

HttpResponse assetResponse(const HttpRequest& request) {
    const std::string_view target(request.target().data(), request.target().size());
    for (const WebAsset& asset : webAssets()) {
        // The whole target is compared, query included: "/?a=1" does not match the route "/" and
        // gets the 404.
        if (asset.route == target) {
            return makeResponse(request, http::status::ok, asset.contentType,
                                std::string(asset.body));
        }
    }
    return errorResponse(request, http::status::not_found, "not found");
}

}  // namespace trafo
