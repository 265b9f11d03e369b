// The server's routing without a socket: which request gets which answer, the host and origin
// checks, the one-time downloads, the endpoints' answers.
#include "frontends/web/request_routing.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace trafo {
namespace {

namespace http = boost::beast::http;

// Requests are described with a small chained builder, turned into Beast requests by built(), and
// routed by the fixture against this loopback rule, one endpoint and a token store. What comes
// back is a finished answer, a WebSocket hand-over or a pointer to an endpoint, and the tests
// check which it was and, for an answer, its status and headers. The token store lives for one
// test, so a link fetched by one request is gone for the next request of that test. The last two
// tests do without the fixture and call the host rule and endpointResponse directly.
const HostRule kLoopback{"127.0.0.1:8080", 8080, HostRule::Bound::Loopback, {}};
// Has to agree with kLoopback in host and port: the session and post cases that expect to get
// through send it as their origin.
constexpr const char* kOwnOrigin = "http://127.0.0.1:8080";

// The defaults form a plain GET of the page under kLoopback's own name, which routing accepts, so
// a case states just what differs from that.
struct Request {
    http::verb method = http::verb::get;
    std::string target = "/";
    std::string host = "127.0.0.1:8080";
    std::string secondHost;
    std::string origin;
    std::string body;
    bool upgrade = false;

    // The comma assigns first and then yields *this, so the setters chain. They return a reference
    // to what may be a temporary; the tables and variables here copy the Request before that
    // temporary ends.
    Request& by(http::verb m) { return method = m, *this; }
    Request& to(std::string t) { return target = std::move(t), *this; }
    Request& hostNamed(std::string h) { return host = std::move(h), *this; }
    Request& alsoHostNamed(std::string h) { return secondHost = std::move(h), *this; }
    Request& from(std::string o) { return origin = std::move(o), *this; }
    Request& carrying(std::string b) { return body = std::move(b), *this; }
    Request& openingSession() { return upgrade = true, *this; }
};

Request get(std::string target = "/") {
    return Request{}.to(std::move(target));
}
Request post(std::string target) {
    return Request{}.by(http::verb::post).to(std::move(target));
}

// Empty strings mean that the header is left out, not sent empty: the "no host" case thus carries
// no Host field at all.
HttpRequest built(const Request& r) {
    HttpRequest request{r.method, r.target, 11};
    if (!r.host.empty()) request.set(http::field::host, r.host);
    // insert adds a second field of the same name. With set the first would be replaced and the
    // cases with two host names would test an ordinary request.
    if (!r.secondHost.empty()) request.insert(http::field::host, r.secondHost);
    if (!r.origin.empty()) request.set(http::field::origin, r.origin);
    // These fields together make the request a WebSocket handshake; a GET of /ws without them
    // would not ask for a session.
    if (r.upgrade) {
        request.set(http::field::connection, "Upgrade");
        request.set(http::field::upgrade, "websocket");
        request.set(http::field::sec_websocket_key, "dGhlIHNhbXBsZSBub25jZQ==");
        request.set(http::field::sec_websocket_version, "13");
    }
    request.body() = r.body;
    // Derives Content-Length from the body, so it must come after the body is set. The GET
    // carrying "x" gets a length of 1, which is how it is seen to have a body.
    request.prepare_payload();
    return request;
}

class Routing : public ::testing::Test {
  protected:
    // The fixture's map and store are handed over on each call, so what one request does to the
    // tokens is seen by the next, and a returned endpoint pointer stays valid as long as the
    // fixture.
    Routed route(const Request& r) {
        return routeRequest(built(r), {kLoopback, endpoints_, tokens_});
    }

    // The tests on this fixture check whether this entry was chosen, not what its handler returns.
    std::map<std::string, JsonEndpoint> endpoints_{
        {"/api/echo", [](const std::string& body, const std::atomic<bool>&) {
             return EndpointAnswer{200, "x", body, ""};
         }}};
    DownloadTokens tokens_;
};

struct RouteCase {
    const char* name;
    Request request;
    Routed::Kind kind;
    // Rows that expect a session or an endpoint put 0 here, which is not compared.
    int status;  // of an answer
};

// Some rows pin down which check wins. A repeated Host is a 400 even when both values are equal
// and even on a valid session request. A post to an unknown path gives 405 without an origin,
// while the same post to a known endpoint gives 403, so the origin matters only once the path is
// known. A handshake on another path gives 403 although its origin is right.
const RouteCase kRouteCases[] = {
    {"the page", get(), Routed::Kind::Answer, 200},
    {"the page by the loopback's name", get().hostNamed("localhost:8080"), Routed::Kind::Answer,
     200},
    {"the page by the IPv6 loopback", get().hostNamed("[::1]:8080"), Routed::Kind::Answer, 200},
    {"another site's name", get().hostNamed("evil.example:8080"), Routed::Kind::Answer, 421},
    {"another port", get().hostNamed("127.0.0.1:8081"), Routed::Kind::Answer, 421},
    {"no host", get().hostNamed(""), Routed::Kind::Answer, 421},
    {"a file that is none", get("/nothing"), Routed::Kind::Answer, 404},
    {"a body on a GET", get().carrying("x"), Routed::Kind::Answer, 400},
    {"a PUT", get().by(http::verb::put), Routed::Kind::Answer, 405},
    {"two host names", get().alsoHostNamed("evil.example:8080"), Routed::Kind::Answer, 400},
    {"two host names, the same", get().alsoHostNamed("127.0.0.1:8080"), Routed::Kind::Answer, 400},
    {"a session with two host names",
     get("/ws").from(kOwnOrigin).openingSession().alsoHostNamed("127.0.0.1:8080"),
     Routed::Kind::Answer, 400},
    {"the session", get("/ws").from(kOwnOrigin).openingSession(), Routed::Kind::WebSocket, 0},
    {"the session from another site", get("/ws").from("http://evil.example").openingSession(),
     Routed::Kind::Answer, 403},
    {"the session without an origin", get("/ws").openingSession(), Routed::Kind::Answer, 403},
    {"a WebSocket elsewhere", get("/other").from(kOwnOrigin).openingSession(), Routed::Kind::Answer,
     403},
    {"the page's post", post("/api/echo").from(kOwnOrigin), Routed::Kind::Endpoint, 0},
    {"another site's post", post("/api/echo").from("http://evil.example"), Routed::Kind::Answer,
     403},
    {"a post without an origin", post("/api/echo"), Routed::Kind::Answer, 403},
    {"an endpoint fetched", get("/api/echo").from(kOwnOrigin), Routed::Kind::Answer, 404},
    {"a post to no endpoint", post("/api/other"), Routed::Kind::Answer, 405},
    {"a download token never given", get("/download/0123456789abcdef0123456789abcdef"),
     Routed::Kind::Answer, 404},
    {"a download token of another form", get("/download/../../etc/passwd"), Routed::Kind::Answer,
     404},
};

TEST_F(Routing, EachRequestGetsItsAnswer) {
    // The checks are EXPECT and carry the row's name, so one failing row is identified and the
    // rest still run.
    for (const RouteCase& c : kRouteCases) {
        const Routed routed = route(c.request);
        EXPECT_EQ(routed.kind, c.kind) << c.name;
        if (c.kind == Routed::Kind::Answer) {
            EXPECT_EQ(routed.answer.result_int(), static_cast<unsigned>(c.status)) << c.name;
            EXPECT_EQ(routed.answer[http::field::server], "trafo") << c.name;
            EXPECT_EQ(routed.answer["X-Frame-Options"], "DENY") << c.name;
            // An error answer must also end the connection, so that nothing more is read from a
            // client whose request was refused.
            if (c.status >= 400) {
                EXPECT_FALSE(routed.answer.keep_alive()) << c.name;
            }
        }
    }
}

TEST_F(Routing, ThePagesPostNamesItsEndpoint) {
    const Routed routed = route(post("/api/echo").from(kOwnOrigin));
    ASSERT_EQ(routed.kind, Routed::Kind::Endpoint);
    // Compares addresses: the result has to point at the entry in the map itself, not at a copy of
    // the handler.
    EXPECT_EQ(routed.endpoint, &endpoints_.at("/api/echo"));
}

TEST_F(Routing, ADownloadIsAnsweredOnceAsAnAttachment) {
    const std::string token =
        tokens_.add(1, Download{"trafo-report.pdf", "application/pdf", "%PDF-1.5"});
    const Request fetch = get("/download/" + token);
    const Routed first = route(fetch);
    ASSERT_EQ(first.kind, Routed::Kind::Answer);
    EXPECT_EQ(first.answer.result_int(), 200u);
    EXPECT_EQ(first.answer.body(), "%PDF-1.5");
    EXPECT_EQ(first.answer[http::field::content_type], "application/pdf");
    EXPECT_EQ(first.answer[http::field::content_disposition],
              "attachment; filename=\"trafo-report.pdf\"");
    // The first fetch used the token up. The same request now gets 404, as for a token never
    // given, and not the 410 of an expired one.
    EXPECT_EQ(route(fetch).answer.result_int(), 404u);
}

TEST_F(Routing, AnExpiredDownloadSaysSo) {
    std::vector<std::string> links;
    // The <= adds one link more than a session may keep: with a limit of ten, i runs from 0 to 10
    // and makes eleven. The first link is thereby pushed out and the last is still good.
    for (std::size_t i = 0; i <= kKeptPerSession; ++i) links.push_back(tokens_.add(1, Download{}));
    const Routed expired = route(get(std::string(kDownloadRoute) + links.front()));
    EXPECT_EQ(expired.answer.result_int(), 410u);
    EXPECT_NE(expired.answer.body().find("expired"), std::string::npos);
    EXPECT_EQ(route(get(std::string(kDownloadRoute) + links.back())).answer.result_int(), 200u);
}

// Covers a page that exists and one that does not, since the error answer must drop its body for a
// HEAD too.
TEST_F(Routing, AHeadIsAnsweredWithTheHeadersOfItsGetAndNoBody) {
    const Routed page = route(get());
    for (const Request& request :
         {get().by(http::verb::head), get("/nothing").by(http::verb::head)}) {
        const Routed head = route(request);
        ASSERT_EQ(head.kind, Routed::Kind::Answer);
        EXPECT_EQ(head.answer.body(), "") << request.target;
        EXPECT_NE(head.answer[http::field::content_length], "0") << request.target;
    }
    // The length is that of the body a GET would have sent: for a page of 5000 bytes the HEAD says
    // 5000 although it sends none.
    EXPECT_EQ(route(get().by(http::verb::head)).answer[http::field::content_length],
              std::to_string(page.answer.body().size()));
}

TEST(HostRule, TheNamesAHostMayGoBy) {
    const HostRule every{"0.0.0.0:8080", 8080, HostRule::Bound::EveryAddress, {"bench"}};
    // Bound to one outside address, the server does not answer to localhost, which would not reach
    // it.
    const HostRule one{"192.0.2.7:8080", 8080, HostRule::Bound::OneAddress, {}};
    const HostRule proxied{
        "127.0.0.1:8080", 8080, HostRule::Bound::Loopback, {"trafo.example.org"}};
    const struct {
        const HostRule& rule;
        const char* host;
        bool allowed;
    } cases[] = {
        {kLoopback, "127.0.0.1:8080", true},
        {kLoopback, "localhost:8080", true},
        {kLoopback, "127.0.0.1", false},
        {kLoopback, "example.org:8080", false},
        {every, "rebind.example:8080", false},
        {every, "example.org:8081", false},
        {every, "example.org", false},
        {every, "192.0.2.7:8080", true},
        {every, "[2001:db8::7]:8080", true},
        {every, "192.0.2.7:8081", false},
        {every, "localhost:8080", true},
        {every, "bench:8080", true},
        {every, "BENCH", true},
        {every, "bench.example:8080", false},
        {one, "192.0.2.7:8080", true},
        {one, "localhost:8080", false},
        {one, "example.org:8080", false},
        {proxied, "trafo.example.org", true},
        {proxied, "trafo.example.org:443", true},
        {proxied, "localhost:8080", true},
        {proxied, "example.org", false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.rule.allows(c.host), c.allowed) << c.host;
}

TEST(EndpointResponse, TheHandlersAnswerOrItsFailureAsABadRequest) {
    HttpRequest request{http::verb::post, "/api/x", 11};
    request.body() = "[1]";
    const std::atomic<bool> wanted{false};
    // The handler gets the request's body, "[1]", and its result becomes the answer's body. The
    // non-empty file name in the last field is what makes it an attachment.
    const HttpResponse file = endpointResponse(
        request,
        [](const std::string& body, const std::atomic<bool>&) {
            return EndpointAnswer{200, "text/csv", body + "\n", "designs.csv"};
        },
        wanted);
    EXPECT_EQ(file.result_int(), 200u);
    EXPECT_EQ(file.body(), "[1]\n");
    EXPECT_EQ(file[http::field::content_type], "text/csv");
    EXPECT_EQ(file[http::field::content_disposition], "attachment; filename=\"designs.csv\"");

    // The exception's text plus a newline becomes the body, so the user reads the reason. The
    // return type is spelled out because a lambda that only throws would be deduced as void and
    // not fit the endpoint's type.
    const HttpResponse failed = endpointResponse(
        request,
        [](const std::string&, const std::atomic<bool>&) -> EndpointAnswer {
            throw std::invalid_argument("--top: not a number");
        },
        wanted);
    EXPECT_EQ(failed.result_int(), 400u);
    EXPECT_EQ(failed.body(), "--top: not a number\n");
    EXPECT_FALSE(failed.keep_alive());

    // Running out of memory is the server's trouble and not a bad request, so it is told apart
    // from other exceptions and answered with 503.
    const HttpResponse starved = endpointResponse(
        request,
        [](const std::string&, const std::atomic<bool>&) -> EndpointAnswer {
            throw std::bad_alloc();
        },
        wanted);
    EXPECT_EQ(starved.result_int(), 503u);
}

}  // namespace
}  // namespace trafo
