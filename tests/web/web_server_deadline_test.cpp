// The deadlines of an HTTP connection: writing an answer has a deadline of its own, not what
// is left of the wait for the request; an endpoint's work is abandoned when its client hangs
// up.
#include <gtest/gtest.h>

// clang-format off
#include <utility>  // Boost.Asio 1.74 uses std::exchange without including it
#include <boost/asio.hpp>
// clang-format on

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <thread>

#include "frontends/web/web_server.h"

namespace trafo {
namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;
using namespace std::chrono_literals;

constexpr std::size_t kBigAnswer = 8 * 1024 * 1024;  // more than the sockets' buffers hold

class DeadlineServer : public ::testing::Test {
  protected:
    void SetUp() override {
        WebServerOptions options;
        options.port = 0;
        options.handleSignals = false;
        options.httpTimeout = 2s;
        options.endpoints["/api/big"] = [](const std::string&, const std::atomic<bool>&) {
            return EndpointAnswer{200, "text/plain", std::string(kBigAnswer, 'x'), ""};
        };
        options.endpoints["/api/wait"] = [this](const std::string&,
                                                const std::atomic<bool>& abandoned) {
            const auto until = std::chrono::steady_clock::now() + 5s;
            while (!abandoned && std::chrono::steady_clock::now() < until) {
                std::this_thread::sleep_for(5ms);
            }
            sawAbandoned_ = abandoned.load();
            return EndpointAnswer{200, "text/plain", "", ""};
        };
        server_ = std::make_unique<WebServer>(
            options, GlyphTable{}, [](Frontend&, std::atomic<bool>&, const std::string&) {
                return std::string("normal");
            });
        thread_ = std::thread([this] { server_->run(); });
    }
    void TearDown() override {
        server_->stop();
        thread_.join();
    }

    // A connection that takes little at a time, so that a large answer waits on it.
    tcp::socket connect() {
        tcp::socket socket(io_);
        socket.open(tcp::v4());
        socket.set_option(net::socket_base::receive_buffer_size(65536));
        socket.connect({net::ip::make_address("127.0.0.1"), server_->port()});
        return socket;
    }

    template <class Body>
    void send(tcp::socket& socket, http::verb verb, const std::string& target) {
        http::request<Body> out{verb, target, 11};
        const std::string host = "127.0.0.1:" + std::to_string(server_->port());
        out.set(http::field::host, host);
        out.set(http::field::origin, "http://" + host);
        out.prepare_payload();
        http::write(socket, out);
    }

    net::io_context io_;
    std::unique_ptr<WebServer> server_;
    std::thread thread_;
    std::atomic<bool> sawAbandoned_{false};
};

TEST_F(DeadlineServer, AnAnswerReadLateOnAKeptAliveConnectionComesWhole) {
    tcp::socket socket = connect();
    beast::flat_buffer buffer;
    send<http::empty_body>(socket, http::verb::get, "/");
    http::response<http::string_body> page;
    http::read(socket, buffer, page);
    ASSERT_EQ(page.result_int(), 200u);
    // The next request late in the wait for it; its answer read once the wait's deadline has
    // passed.
    std::this_thread::sleep_for(1400ms);
    send<http::string_body>(socket, http::verb::post, "/api/big");
    std::this_thread::sleep_for(1000ms);
    http::response_parser<http::string_body> parser;
    parser.body_limit(2 * kBigAnswer);
    beast::error_code error;
    http::read(socket, buffer, parser, error);
    ASSERT_FALSE(error) << error.message();
    EXPECT_EQ(parser.get().body().size(), kBigAnswer);
}

TEST_F(DeadlineServer, AnEndpointsWorkIsAbandonedWhenItsClientHangsUp) {
    {
        tcp::socket socket = connect();
        send<http::string_body>(socket, http::verb::post, "/api/wait");
        std::this_thread::sleep_for(100ms);
    }
    for (int i = 0; i < 200 && !sawAbandoned_; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(sawAbandoned_);
}

}  // namespace
}  // namespace trafo
