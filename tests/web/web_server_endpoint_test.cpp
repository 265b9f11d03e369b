// The server's JSON endpoints, the hook the explorer's form plugs into: posted by the page's
// own origin only, answered by the handler, its failures a plain 400.
#include <gtest/gtest.h>

// clang-format off
#include <utility>  // Boost.Asio 1.74 uses std::exchange without including it
#include <boost/asio.hpp>
// clang-format on

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <stdexcept>
#include <thread>

#include "frontends/web/web_server.h"

namespace trafo {
namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

// Runs a real WebServer on the loopback address in a thread of its own and talks to it with a
// blocking HTTP client. SetUp registers two handlers and builds the page's origin from the port
// the server got; request() sends one message and reduces the response to an Answer, whose status,
// body and download header the tests compare. TearDown stops the server before it joins the
// thread.
struct Answer {
    int status = 0;
    std::string body;
    std::string disposition;
};

// Each call opens a connection of its own and blocks until the whole response is read. An empty
// origin leaves the Origin header out instead of sending it blank.
Answer request(unsigned short port, http::verb verb, const std::string& target,
               const std::string& origin, const std::string& body) {
    net::io_context io;
    net::ip::tcp::socket socket(io);
    socket.connect({net::ip::make_address("127.0.0.1"), port});
    // 11 is Beast's notation for HTTP/1.1.
    http::request<http::string_body> out{verb, target, 11};
    out.set(http::field::host, "127.0.0.1:" + std::to_string(port));
    if (!origin.empty()) out.set(http::field::origin, origin);
    out.body() = body;
    // Sets Content-Length from the body, so it has to come after the body is assigned.
    out.prepare_payload();
    http::write(socket, out);
    beast::flat_buffer buffer;
    http::response<http::string_body> in;
    http::read(socket, buffer, in);
    return {static_cast<int>(in.result_int()), in.body(),
            std::string(in[http::field::content_disposition])};
}

class EndpointServer : public ::testing::Test {
  protected:
    void SetUp() override {
        WebServerOptions options;
        // Port 0 lets the system pick a free port; port() then tells which one it was.
        options.port = 0;
        options.handleSignals = false;
        // The brackets show that the handler saw the body: {"a":1} comes back as [{"a":1}].
        options.endpoints["/api/echo"] = [](const std::string& body, const std::atomic<bool>&) {
            if (body == "fail") throw std::invalid_argument("no such range");
            return EndpointAnswer{200, "application/json", "[" + body + "]", ""};
        };
        // The last field names a file, which the response carries as an attachment in
        // Content-Disposition.
        options.endpoints["/api/echo.csv"] = [](const std::string&, const std::atomic<bool>&) {
            return EndpointAnswer{200, "text/csv", "a,b\n", "designs.csv"};
        };
        server_ = std::make_unique<WebServer>(
            options, GlyphTable{}, [](Frontend&, std::atomic<bool>&, const std::string&) {
                return std::string("normal");
            });
        thread_ = std::thread([this] { server_->run(); });
        origin_ = "http://127.0.0.1:" + std::to_string(server_->port());
    }
    void TearDown() override {
        // The order matters: join() waits for run() to return, and a thread still joinable when
        // destroyed would end the process.
        server_->stop();
        thread_.join();
    }
    unsigned short port() const { return server_->port(); }

    std::unique_ptr<WebServer> server_;
    std::thread thread_;
    std::string origin_;
};

TEST_F(EndpointServer, ThePagesPostIsAnsweredByTheHandler) {
    const Answer answer = request(port(), http::verb::post, "/api/echo", origin_, R"({"a":1})");
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, R"([{"a":1}])");
    const Answer file = request(port(), http::verb::post, "/api/echo.csv", origin_, "{}");
    EXPECT_EQ(file.body, "a,b\n");
    EXPECT_EQ(file.disposition, "attachment; filename=\"designs.csv\"");
}

TEST_F(EndpointServer, OtherOriginsMethodsAndRoutesAreRefused) {
    // No Origin header at all is refused just like a foreign one.
    EXPECT_EQ(request(port(), http::verb::post, "/api/echo", "", "{}").status, 403);
    EXPECT_EQ(request(port(), http::verb::post, "/api/echo", "http://evil.example", "{}").status,
              403);
    // With the right origin the two refusals differ: a GET on an endpoint is 404, a POST to an
    // unregistered path 405.
    EXPECT_EQ(request(port(), http::verb::get, "/api/echo", origin_, "").status, 404);
    EXPECT_EQ(request(port(), http::verb::post, "/api/other", origin_, "{}").status, 405);
}

TEST_F(EndpointServer, AHandlersFailureIsABadRequestAndTheServerGoesOn) {
    const Answer answer = request(port(), http::verb::post, "/api/echo", origin_, "fail");
    EXPECT_EQ(answer.status, 400);
    EXPECT_EQ(answer.body, "no such range\n");
    // A second request to the same server shows that the exception ended neither run() nor its
    // thread.
    EXPECT_EQ(request(port(), http::verb::post, "/api/echo", origin_, "1").status, 200);
}

}  // namespace
}  // namespace trafo
