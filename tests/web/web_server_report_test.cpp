// A session's printed report: handed by the dialogue to the session, offered to its page as a
// one-time download made by the server's report sink.
#include <gtest/gtest.h>

// clang-format off
#include <utility>  // Boost.Asio 1.74 uses std::exchange without including it
#include <boost/asio.hpp>
// clang-format on

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>
#include <thread>

#include "frontends/web/web_server.h"

namespace trafo {
namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;

const std::string kPrinterBytes = "\x1b@TRAFO\r\n\x0c";

struct Fetched {
    int status = 0;
    std::string body;
    std::string disposition;
};

Fetched fetch(unsigned short port, const std::string& target) {
    net::io_context io;
    net::ip::tcp::socket socket(io);
    socket.connect({net::ip::make_address("127.0.0.1"), port});
    http::request<http::empty_body> out{http::verb::get, target, 11};
    out.set(http::field::host, "127.0.0.1:" + std::to_string(port));
    http::write(socket, out);
    beast::flat_buffer buffer;
    http::response<http::string_body> in;
    http::read(socket, buffer, in);
    return {static_cast<int>(in.result_int()), in.body(),
            std::string(in[http::field::content_disposition])};
}

TEST(WebServerReport, ThePrintedReportIsOfferedToItsPageOnce) {
    WebServerOptions options;
    options.port = 0;
    options.handleSignals = false;
    // The dialogue prints once, then waits at its menu until the session ends.
    WebServer server(options, GlyphTable{},
                     [](Frontend& frontend, std::atomic<bool>&, ReportDelivery& reports) {
                         reports.deliver(kPrinterBytes);
                         frontend.waitKey();
                         return std::string("normal");
                     });
    std::thread serving([&] { server.run(); });

    net::io_context io;
    websocket::stream<net::ip::tcp::socket> ws(io);
    ws.next_layer().connect({net::ip::make_address("127.0.0.1"), server.port()});
    const std::string host = "127.0.0.1:" + std::to_string(server.port());
    ws.set_option(websocket::stream_base::decorator([host](websocket::request_type& request) {
        request.set(http::field::origin, "http://" + host);
    }));
    ws.handshake(host, "/ws");
    // The offer comes before the dialogue's wait at the menu is announced.
    nlohmann::json offer;
    for (bool waiting = false; !waiting && offer.is_null();) {
        beast::flat_buffer buffer;
        ws.read(buffer);
        if (!ws.got_text()) continue;
        const auto json = nlohmann::json::parse(beast::buffers_to_string(buffer.data()));
        if (json.at("t") == "download") offer = json;
        waiting = json.at("t") == "ready";
    }
    ASSERT_FALSE(offer.is_null()) << "no download offered";
    EXPECT_EQ(offer.at("name"), "trafo-report.prn");

    const Fetched first = fetch(server.port(), offer.at("url").get<std::string>());
    EXPECT_EQ(first.status, 200);
    EXPECT_EQ(first.body, kPrinterBytes);
    EXPECT_EQ(first.disposition, "attachment; filename=\"trafo-report.prn\"");
    EXPECT_EQ(fetch(server.port(), offer.at("url").get<std::string>()).status, 404);

    server.stop();
    serving.join();
}

}  // namespace
}  // namespace trafo
