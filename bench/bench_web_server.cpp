// trafo serve on the loopback: the key round trip (key in, changed screen out) with 1 and with
// 50 sessions typing at once, the bytes a screen costs, and the memory of an idle session.
// The server is the program's own, with its dialogue, in this process.
#include <benchmark/benchmark.h>

// clang-format off
#include <utility>  // Boost.Asio 1.74 uses std::exchange without including it
#include <boost/asio.hpp>
// clang-format on

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/web_dialogue.h"
#include "frontends/web/web_server.h"
#include "glyphs/console_glyph_table.h"

namespace {

using namespace trafo;
namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using Clock = std::chrono::steady_clock;

class BenchServer {
  public:
    explicit BenchServer(int sessions) {
        WebServerOptions options;
        options.port = 0;
        options.maxSessions = sessions + 1;
        options.handleSignals = false;
        options.fixedClock = LocalTime{1992, 3, 5, 10, 0, 0, 0};
        // The round trips go faster than anyone types.
        options.keysPerSecond = 1e9;
        options.keyBurst = 1e9;
        server_ = std::make_unique<WebServer>(options, consoleGlyphTable(), runWebDialogue);
        thread_ = std::thread([this] { server_->run(); });
    }
    ~BenchServer() {
        server_->stop();
        thread_.join();
    }
    unsigned short port() const { return server_->port(); }

  private:
    std::unique_ptr<WebServer> server_;
    std::thread thread_;
};

// A scripted page on a blocking WebSocket.
class Client {
  public:
    explicit Client(unsigned short port) : ws_(io_) {
        net::ip::tcp::resolver resolver(io_);
        net::connect(ws_.next_layer(), resolver.resolve("127.0.0.1", std::to_string(port)));
        const std::string host = "127.0.0.1:" + std::to_string(port);
        ws_.set_option(websocket::stream_base::decorator([host](websocket::request_type& request) {
            request.set(beast::http::field::origin, "http://" + host);
        }));
        ws_.handshake(host, "/ws");
        untilReady();
    }

    // Sends the keys; returns once the dialogue has taken them all and waits again.
    void type(const std::string& keys) {
        for (char c : keys) send(c);
        untilReady();
    }

    // One key and the changed screen it brings back; returns the time that took.
    Clock::duration roundTrip(char key) {
        const auto start = Clock::now();
        send(key);
        for (;;) {
            if (read() && frameSeen_) break;
        }
        const auto took = Clock::now() - start;
        untilReady();
        return took;
    }

    std::uint64_t frameBytes = 0;
    std::uint64_t windowBytes = 0;
    int frames = 0;

  private:
    void send(char c) {
        ws_.text(true);
        ws_.write(
            net::buffer("k" + std::to_string(c == '\n' ? 13 : static_cast<unsigned char>(c))));
        ++sent_;
    }

    // One message; true when it was a binary one.
    bool read() {
        buffer_.clear();
        ws_.read(buffer_);
        if (!ws_.got_binary()) {
            const std::string text = beast::buffers_to_string(buffer_.data());
            const auto at = text.find("\"keys\":");
            if (at != std::string::npos) ready_ = std::stoi(text.substr(at + 7));
            return false;
        }
        const auto* bytes = static_cast<const unsigned char*>(buffer_.data().data());
        if (bytes[0] != 0) {
            frameSeen_ = true;
            ++frames;
            frameBytes += buffer_.size();
            windowBytes += 640u * (bytes[0] == 1 ? 400u : 480u) * 3u;
        }
        return true;
    }

    void untilReady() {
        while (ready_ != sent_) read();
        frameSeen_ = false;
    }

    net::io_context io_;
    websocket::stream<net::ip::tcp::socket> ws_;
    beast::flat_buffer buffer_;
    int sent_ = 0;
    int ready_ = -1;
    bool frameSeen_ = false;
};

// To the primary voltage's line, where a digit and Backspace each change the screen.
constexpr const char* kToVoltageLine = "\nn";

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

void BM_KeyRoundTrip(benchmark::State& state) {
    const int sessions = static_cast<int>(state.range(0));
    BenchServer server(sessions);
    std::vector<std::unique_ptr<Client>> clients;
    for (int i = 0; i < sessions; ++i) {
        clients.push_back(std::make_unique<Client>(server.port()));
        clients.back()->type(kToVoltageLine);
    }
    // The other sessions type all the while.
    std::atomic<bool> done{false};
    std::vector<std::thread> others;
    for (int i = 1; i < sessions; ++i) {
        others.emplace_back([&, client = clients[i].get()] {
            for (int k = 0; !done.load(); ++k) client->roundTrip(k % 2 ? '\b' : '5');
        });
    }
    std::vector<double> micros;
    int k = 0;
    for (auto _ : state) {
        const auto took = clients[0]->roundTrip(k++ % 2 ? '\b' : '5');
        const double seconds = std::chrono::duration<double>(took).count();
        state.SetIterationTime(seconds);
        micros.push_back(seconds * 1e6);
    }
    done.store(true);
    for (auto& t : others) t.join();
    state.counters["median_us"] = percentile(micros, 0.5);
    state.counters["p99_us"] = percentile(micros, 0.99);
}
BENCHMARK(BM_KeyRoundTrip)->Arg(1)->Arg(50)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The worked design's screens as the server sends them, against the window's RGB pixels.
void BM_WorkedDesignBytes(benchmark::State& state) {
    BenchServer server(1);
    std::uint64_t frameBytes = 0, windowBytes = 0, frames = 0;
    for (auto _ : state) {
        Client client(server.port());
        client.type("\nn230\na1\n12\n1\n15\n1.16\n3.5\n\naa\n\n");
        frameBytes = client.frameBytes;
        windowBytes = client.windowBytes;
        frames = client.frames;
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["bytes_per_frame"] = static_cast<double>(frameBytes) / frames;
    state.counters["window_bytes_per_frame"] = static_cast<double>(windowBytes) / frames;
}
BENCHMARK(BM_WorkedDesignBytes)->Unit(benchmark::kMillisecond)->Iterations(3);

// Heap bytes in use: the resident size would miss memory that earlier benchmarks freed and
// the allocator kept.
double heapBytesInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// Sessions waiting at the title page; this process holds both ends, so the client's share
// is in the figure too. Thread stacks are not heap and not counted: a waiting dialogue
// touches a few pages of its stack.
void BM_IdleSessionMemory(benchmark::State& state) {
    constexpr int kSessions = 50;
    BenchServer server(kSessions);
    { Client warm(server.port()); }
    for (auto _ : state) {
        const double before = heapBytesInUse();
        std::vector<std::unique_ptr<Client>> clients;
        for (int i = 0; i < kSessions; ++i)
            clients.push_back(std::make_unique<Client>(server.port()));
        state.counters["heap_bytes_per_idle_session"] = (heapBytesInUse() - before) / kSessions;
    }
}
BENCHMARK(BM_IdleSessionMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
