// The server's cap on open connections: one past it is closed at once, and a place freed is
// taken again.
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

class CappedServer : public ::testing::Test {
  protected:
    void SetUp() override {
        WebServerOptions options;
        options.port = 0;
        options.handleSignals = false;
        options.maxConnections = 2;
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

    tcp::socket connect() {
        tcp::socket socket(io_);
        socket.connect({net::ip::make_address("127.0.0.1"), server_->port()});
        return socket;
    }

    // The status of GET / on the socket, or 0 when the server closed it instead.
    int statusOf(tcp::socket& socket) {
        http::request<http::empty_body> out{http::verb::get, "/", 11};
        out.set(http::field::host, "127.0.0.1:" + std::to_string(server_->port()));
        beast::error_code error;
        http::write(socket, out, error);
        beast::flat_buffer buffer;
        http::response<http::string_body> in;
        if (!error) http::read(socket, buffer, in, error);
        return error ? 0 : static_cast<int>(in.result_int());
    }

    net::io_context io_;
    std::unique_ptr<WebServer> server_;
    std::thread thread_;
};

TEST_F(CappedServer, AConnectionPastTheCapIsClosedAndAFreedPlaceIsTakenAgain) {
    tcp::socket first = connect();
    tcp::socket second = connect();
    ASSERT_EQ(statusOf(first), 200);
    ASSERT_EQ(statusOf(second), 200);
    tcp::socket third = connect();
    EXPECT_EQ(statusOf(third), 0);
    first.close();
    second.close();
    // The server sees the closes when it reads again.
    for (int attempt = 0; attempt < 100; ++attempt) {
        tcp::socket next = connect();
        if (statusOf(next) == 200) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    FAIL() << "no place was freed";
}

}  // namespace
}  // namespace trafo
