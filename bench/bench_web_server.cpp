// trafo serve on the loopback: the key round trip (key in, changed screen and "ready" out) with
// 1 and with 50 sessions typing at once, the bytes a screen costs, and the memory of an idle
// session. The server is the program's own, with its dialogue, in this process.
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
#include <stdexcept>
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

// A page gave no answer in this time: the benchmark reports it instead of waiting for ever.
constexpr std::chrono::seconds kAnswerTimeout{10};

struct NoAnswer : std::runtime_error {
    NoAnswer() : std::runtime_error("the server gave no answer in time") {}
};

// What a key costs: the time to its changed screen and to the "ready" that follows it.
struct RoundTrip {
    Clock::duration frame;
    Clock::duration ready;
};

// A scripted page on a WebSocket, each read bounded by kAnswerTimeout. Keys go one at a
// time, each after the dialogue has taken the one before: a key typed ahead may be dropped
// by the dialogue (it discards typed-ahead keys before some questions), and the script
// would then be at another question than it thinks, waiting for a screen that never
// changes.
class Client {
  public:
    explicit Client(unsigned short port) : ws_(io_) {
        net::ip::tcp::resolver resolver(io_);
        net::connect(ws_.next_layer(), resolver.resolve("127.0.0.1", std::to_string(port)));
        ws_.next_layer().set_option(net::ip::tcp::no_delay(true));
        const std::string host = "127.0.0.1:" + std::to_string(port);
        ws_.set_option(websocket::stream_base::decorator([host](websocket::request_type& request) {
            request.set(beast::http::field::origin, "http://" + host);
        }));
        ws_.handshake(host, "/ws");
        untilReady();
    }

    // Sends the keys; returns once the dialogue has taken them all and waits again.
    void type(const std::string& keys) {
        for (char c : keys) {
            send(c);
            untilReady();
        }
    }

    // One key, the changed screen it brings back and the "ready" behind it.
    RoundTrip roundTrip(char key) {
        const auto start = Clock::now();
        send(key);
        while (!(read() && frameSeen_)) {
        }
        const auto frame = Clock::now() - start;
        untilReady();
        return {frame, Clock::now() - start};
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

    // One message; true when it was a binary one. Throws NoAnswer when none comes in time.
    bool read() {
        buffer_.clear();
        bool done = false;
        beast::error_code error;
        ws_.async_read(buffer_, [&](beast::error_code e, std::size_t) {
            error = e;
            done = true;
        });
        io_.restart();
        io_.run_for(kAnswerTimeout);
        if (!done) {
            beast::get_lowest_layer(ws_).cancel();
            io_.restart();
            io_.run();
            throw NoAnswer();
        }
        if (error) throw beast::system_error(error);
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

double microseconds(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

// The iteration time is the whole round trip, key to "ready"; the frame's share beside it.
void BM_KeyRoundTrip(benchmark::State& state) {
    const int sessions = static_cast<int>(state.range(0));
    BenchServer server(sessions);
    std::vector<std::unique_ptr<Client>> clients;
    try {
        for (int i = 0; i < sessions; ++i) {
            clients.push_back(std::make_unique<Client>(server.port()));
            clients.back()->type(kToVoltageLine);
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    // The other sessions type all the while.
    std::atomic<bool> done{false};
    std::atomic<bool> failed{false};
    std::vector<std::thread> others;
    for (int i = 1; i < sessions; ++i) {
        others.emplace_back([&, client = clients[i].get()] {
            try {
                for (int k = 0; !done.load(); ++k) client->roundTrip(k % 2 ? '\b' : '5');
            } catch (const std::exception&) {
                failed.store(true);
            }
        });
    }
    std::vector<double> frameMicros;
    std::vector<double> readyMicros;
    int k = 0;
    for (auto _ : state) {
        if (failed.load()) {
            state.SkipWithError("another session got no answer in time");
            break;
        }
        try {
            const RoundTrip took = clients[0]->roundTrip(k++ % 2 ? '\b' : '5');
            state.SetIterationTime(std::chrono::duration<double>(took.ready).count());
            frameMicros.push_back(microseconds(took.frame));
            readyMicros.push_back(microseconds(took.ready));
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
    }
    done.store(true);
    for (auto& t : others) t.join();
    if (readyMicros.empty()) return;
    const double frameMedian = percentile(frameMicros, 0.5);
    const double readyMedian = percentile(readyMicros, 0.5);
    state.counters["frame_median_us"] = frameMedian;
    state.counters["ready_median_us"] = readyMedian;
    state.counters["ready_p99_us"] = percentile(readyMicros, 0.99);
    state.counters["ready_per_frame"] = readyMedian / frameMedian;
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
