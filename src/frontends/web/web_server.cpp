// The server: an acceptor, HTTP connections that serve the fixed routes or turn into a
// WebSocket session, and the sessions' dialogue threads. All network work runs on one
// io_context thread, so the session table needs no lock.
#include "frontends/web/web_server.h"

// clang-format off
#include <utility>  // Boost.Asio 1.74 uses std::exchange without including it
#include <boost/asio.hpp>
// clang-format on

#include <unistd.h>

#include <array>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <cctype>
#include <csignal>
#include <deque>
#include <iostream>
#include <map>
#include <new>
#include <set>
#include <stdexcept>
#include <thread>

#include "console/free_text.h"
#include "frontends/web/client_message.h"
#include "frontends/web/download_tokens.h"
#include "frontends/web/http_responses.h"
#include "frontends/web/key_rate_limit.h"
#include "frontends/web/report_sink.h"
#include "frontends/web/request_routing.h"
#include "frontends/web/session_messages.h"
#include "frontends/web/web_frontend.h"
#include "frontends/window/pc_palette.h"

namespace trafo {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;

namespace {

constexpr std::chrono::milliseconds kAcceptRetryPause{100};
constexpr std::size_t kWatchBytes = 512;
constexpr std::size_t kHeaderLimit = 8192;
constexpr std::size_t kQueuedBytesLimit = 8 * 1024 * 1024;

// The first message of every session: the glyph table and the palette.
std::vector<std::uint8_t> glyphMessage(const GlyphTable& glyphs) {
    std::vector<std::uint8_t> out{0};
    for (const Glyph& glyph : glyphs) out.insert(out.end(), glyph.begin(), glyph.end());
    for (const Rgb& colour : kPcPalette) {
        out.push_back(colour.r);
        out.push_back(colour.g);
        out.push_back(colour.b);
    }
    return out;
}

// One of the server's places for a connection, held while the connection lives (on any
// thread: an endpoint's work may hold the last reference).
class ConnectionSlot {
  public:
    explicit ConnectionSlot(std::atomic<int>& open) : open_(open) { ++open_; }
    ~ConnectionSlot() { --open_; }
    ConnectionSlot(const ConnectionSlot&) = delete;
    ConnectionSlot& operator=(const ConnectionSlot&) = delete;

  private:
    std::atomic<int>& open_;
};

// The names given and the machine's own ("bench", and "bench" for "bench.lab.example"),
// lowercase.
std::vector<std::string> hostNames(const std::vector<std::string>& given) {
    std::vector<std::string> names = given;
    std::array<char, 256> own{};
    if (gethostname(own.data(), own.size() - 1) == 0 && own[0] != '\0') {
        const std::string name(own.data());
        names.push_back(name);
        names.push_back(name.substr(0, name.find('.')));
    }
    for (std::string& name : names) {
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return names;
}

}  // namespace

class WsSession;

struct SessionCore;

// The server's shared state; lives as long as the server.
struct WebServerState {
    WebServerOptions options;
    GlyphTable glyphs;
    DialogueRunner runner;
    std::vector<std::uint8_t> glyphBytes;
    std::unique_ptr<ReportSink> sink;
    DownloadTokens tokens;
    net::io_context io{1};
    net::thread_pool workers{2};  // the endpoints' work, off the network thread
    tcp::acceptor acceptor{io};
    net::steady_timer acceptRetry{io};
    bool acceptFailing = false;  // logged once until an accept succeeds again
    std::atomic<int> openConnections{0};
    net::signal_set signals{io};
    std::map<int, std::shared_ptr<SessionCore>> sessions;
    // The flags of the endpoint requests at work, set to abandon them when the server stops.
    std::set<std::shared_ptr<std::atomic<bool>>> endpointWork;
    int nextSession = 1;
    bool stopping = false;
    HostRule hosts;

    void accept();
    void beginStop();
    void endLoopWhenIdle();
    void endpointFinished(const std::shared_ptr<std::atomic<bool>>& abandoned);
    void sessionFinished(int id);
    void endSession(SessionCore& core);
    void endEverySession();
};

// Messages from the dialogue's thread to the WebSocket, posted to the network thread.
class PostedOutput : public SessionOutput {
  public:
    PostedOutput(net::any_io_executor executor) : executor_(std::move(executor)) {}
    void attach(std::weak_ptr<WsSession> session) { session_ = std::move(session); }
    void sendBinary(std::vector<std::uint8_t> bytes) override;
    void sendText(std::string json) override;

  private:
    net::any_io_executor executor_;
    std::weak_ptr<WsSession> session_;
};

// What a session's dialogue thread works with; its printed reports become the page's
// downloads.
struct SessionCore : ReportDelivery {
    SessionCore(int id, WebServerState& server, net::any_io_executor executor)
        : id(id),
          server(server),
          output(std::move(executor)),
          frontend(breakFlag, output,
                   WebFrontend::Settings{server.options.idleTimeout, server.options.fixedClock,
                                         &server.glyphs}),
          limit(server.options.keysPerSecond, server.options.keyBurst) {}

    void deliver(std::string printerBytes) override {
        Download download = server.sink->fromPrinterBytes(std::move(printerBytes));
        const std::string name = download.fileName;
        const std::string token = server.tokens.add(id, std::move(download));
        output.sendText(downloadMessage(std::string(kDownloadRoute) + token, name));
    }

    int id;
    WebServerState& server;
    std::atomic<bool> breakFlag{false};
    PostedOutput output;
    WebFrontend frontend;
    KeyRateLimit limit;
    std::thread thread;
};

class WsSession : public std::enable_shared_from_this<WsSession> {
  public:
    WsSession(tcp::socket socket, WebServerState& server, std::unique_ptr<ConnectionSlot> slot)
        : ws_(std::move(socket)), server_(server), slot_(std::move(slot)) {}

    void start(HttpRequest request, bool busy) {
        ws_.read_message_max(kClientMessageMax);
        ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
        ws_.set_option(websocket::stream_base::decorator([](websocket::response_type& response) {
            response.set(http::field::server, "trafo");
        }));
        busy_ = busy;
        ws_.async_accept(request, [self = shared_from_this()](beast::error_code error) {
            self->onAccept(error);
        });
    }

    void send(std::string bytes, bool binary) {
        if (closing_) return;
        queuedBytes_ += bytes.size();
        if (queuedBytes_ > kQueuedBytesLimit) {  // a page that does not read
            close(websocket::close_code::policy_error);
            return;
        }
        queue_.push_back({std::move(bytes), binary});
        if (queue_.size() == 1) writeNext();
    }

    // The dialogue has ended: its last message, then the close.
    void finish(const std::string& why) {
        send(endMessage(why), false);
        closeAfterQueue_ = true;
        if (queue_.empty()) close(websocket::close_code::normal);
    }

    ~WsSession() { stopDialogue(); }

  private:
    struct Outgoing {
        std::string bytes;
        bool binary;
    };

    void onAccept(beast::error_code error) {
        if (error) return;
        if (busy_) {
            send(busyMessage(), false);
            closeAfterQueue_ = true;
            closeCode_ = websocket::close_code::try_again_later;
            return;
        }
        try {
            core_ =
                std::make_shared<SessionCore>(server_.nextSession++, server_, ws_.get_executor());
        } catch (const std::exception& e) {
            std::cerr << "trafo serve: " << e.what() << "\n";
            close(websocket::close_code::internal_error);
            return;
        }
        core_->output.attach(weak_from_this());
        server_.sessions.emplace(core_->id, core_);
        send(std::string(server_.glyphBytes.begin(), server_.glyphBytes.end()), true);
        startDialogue();
        read();
    }

    void startDialogue() {
        auto core = core_;
        WebServerState& server = server_;
        std::weak_ptr<WsSession> weak = weak_from_this();
        net::any_io_executor executor = ws_.get_executor();
        core->thread = std::thread([core, &server, weak, executor] {
            std::string why;
            try {
                why = server.runner(core->frontend, core->breakFlag, *core);
            } catch (const std::exception& e) {
                why = std::string("error: ") + e.what();
            }
            switch (core->frontend.stopped()) {
                case SessionStop::IdleTimeout:
                    why = "idle";
                    break;
                case SessionStop::ServerStopping:
                    why = "server stopped";
                    break;
                default:
                    break;
            }
            net::post(executor, [weak, &server, id = core->id, why] {
                server.sessionFinished(id);
                if (auto self = weak.lock()) self->finish(why);
            });
        });
    }

    void read() {
        ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code error, std::size_t) {
            self->onRead(error);
        });
    }

    void onRead(beast::error_code error) {
        if (error) {
            // Closed by the page, a message too long, a broken connection: the session ends.
            stopDialogue();
            if (error == websocket::error::message_too_big) close(websocket::close_code::too_big);
            return;
        }
        const std::string text = beast::buffers_to_string(buffer_.data());
        buffer_.consume(buffer_.size());
        const auto message = ws_.got_text() ? parseClientMessage(text) : std::nullopt;
        if (!message || !core_->limit.take()) {
            stopDialogue();
            close(websocket::close_code::policy_error);
            return;
        }
        if (message->kind == ClientMessage::Kind::Break) {
            core_->frontend.pushBreak();
        } else {
            core_->frontend.pushKey(message->key);
        }
        read();
    }

    void writeNext() {
        Outgoing& next = queue_.front();
        ws_.binary(next.binary);
        ws_.async_write(net::buffer(next.bytes),
                        [self = shared_from_this()](beast::error_code error, std::size_t) {
                            self->onWrite(error);
                        });
    }

    void onWrite(beast::error_code error) {
        queuedBytes_ -= queue_.front().bytes.size();
        queue_.pop_front();
        if (error) {
            stopDialogue();
            queue_.clear();
            closing_ = true;
            return;
        }
        if (!queue_.empty()) {
            writeNext();
        } else if (closeAfterQueue_) {
            close(closeCode_);
        }
    }

    // The page went away or broke a rule: the dialogue ends as a closed session.
    void stopDialogue() {
        if (core_) core_->frontend.stop(SessionStop::Closed);
    }

    void close(websocket::close_code code) {
        if (closing_) return;
        closing_ = true;
        if (!queue_.empty()) {
            // A write is under way; the close follows it.
            closeAfterQueue_ = true;
            closeCode_ = code;
            closing_ = false;
            queue_.erase(queue_.begin() + 1, queue_.end());
            queuedBytes_ = queue_.front().bytes.size();
            return;
        }
        ws_.async_close(code, [self = shared_from_this()](beast::error_code) {});
    }

    websocket::stream<beast::tcp_stream> ws_;
    WebServerState& server_;
    std::unique_ptr<ConnectionSlot> slot_;
    beast::flat_buffer buffer_;
    std::shared_ptr<SessionCore> core_;
    std::deque<Outgoing> queue_;
    std::size_t queuedBytes_ = 0;
    bool busy_ = false;
    bool closing_ = false;
    bool closeAfterQueue_ = false;
    websocket::close_code closeCode_ = websocket::close_code::normal;
};

void PostedOutput::sendBinary(std::vector<std::uint8_t> bytes) {
    net::post(executor_, [session = session_, bytes = std::move(bytes)] {
        if (auto s = session.lock()) s->send(std::string(bytes.begin(), bytes.end()), true);
    });
}

void PostedOutput::sendText(std::string json) {
    net::post(executor_, [session = session_, json = std::move(json)]() mutable {
        if (auto s = session.lock()) s->send(std::move(json), false);
    });
}

// One HTTP connection: requests for the fixed routes until it closes or turns into a
// WebSocket.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
  public:
    HttpConnection(tcp::socket socket, WebServerState& server)
        : stream_(std::move(socket)),
          server_(server),
          slot_(std::make_unique<ConnectionSlot>(server.openConnections)) {}

    void start() { read(); }

  private:
    void read() {
        parser_.emplace();
        parser_->header_limit(kHeaderLimit);
        parser_->body_limit(kEndpointBodyLimit);
        stream_.expires_after(server_.options.httpTimeout);
        http::async_read(stream_, buffer_, *parser_,
                         [self = shared_from_this()](beast::error_code error, std::size_t) {
                             self->onRead(error);
                         });
    }

    void onRead(beast::error_code error) {
        if (error) {
            // Malformed or oversized: answered when something can be answered, then closed.
            if (error != http::error::end_of_stream && error != beast::error::timeout &&
                error != net::error::operation_aborted) {
                HttpRequest none;
                write(errorResponse(none, http::status::bad_request, "bad request"));
            } else {
                stream_.socket().shutdown(tcp::socket::shutdown_both, error);
            }
            return;
        }
        HttpRequest request = parser_->release();
        Routed routed =
            routeRequest(request, {server_.hosts, server_.options.endpoints, server_.tokens});
        switch (routed.kind) {
            case Routed::Kind::Answer:
                write(std::move(routed.answer));
                return;
            case Routed::Kind::WebSocket:
                upgrade(std::move(request));
                return;
            case Routed::Kind::Endpoint:
                answerEndpoint(std::move(request), *routed.endpoint);
                return;
        }
    }

    void upgrade(HttpRequest request) {
        const bool busy = server_.stopping ||
                          static_cast<int>(server_.sessions.size()) >= server_.options.maxSessions;
        stream_.expires_never();
        auto session =
            std::make_shared<WsSession>(stream_.release_socket(), server_, std::move(slot_));
        session->start(std::move(request), busy);
    }

    // The handler works on a worker thread, so that the sessions go on meanwhile; the answer
    // is written back here. The work has no deadline; a client that hangs up meanwhile, or
    // the server stopping, abandons it.
    void answerEndpoint(HttpRequest request, const JsonEndpoint& endpoint) {
        stream_.expires_never();
        if (server_.stopping) abandoned_->store(true);
        server_.endpointWork.insert(abandoned_);
        watchClient();
        net::post(
            server_.workers, [self = shared_from_this(), request = std::move(request), &endpoint] {
                HttpResponse response;
                try {
                    response =
                        self->abandoned_->load()
                            ? errorResponse(request, http::status::service_unavailable, "abandoned")
                            : endpointResponse(request, endpoint, *self->abandoned_);
                } catch (const std::bad_alloc&) {
                    response = HttpResponse{http::status::service_unavailable, request.version()};
                    response.keep_alive(false);
                }
                net::post(self->stream_.get_executor(),
                          [self, response = std::move(response)]() mutable {
                              self->endpointAnswered(std::move(response));
                          });
            });
    }

    // A read while the endpoint works: an error means the client has gone. Bytes that come
    // are kept for the next request.
    void watchClient() {
        watching_ = true;
        stream_.async_read_some(
            buffer_.prepare(kWatchBytes),
            [self = shared_from_this()](beast::error_code error, std::size_t bytes) {
                self->watching_ = false;
                if (!error) {
                    self->buffer_.commit(bytes);
                } else if (error != net::error::operation_aborted) {
                    self->clientGone_ = true;
                    self->abandoned_->store(true);
                }
                if (self->answer_) {
                    HttpResponse response = std::move(*self->answer_);
                    self->answer_.reset();
                    self->endpointAnswered(std::move(response));
                }
            });
    }

    void endpointAnswered(HttpResponse response) {
        if (watching_) {
            // The watch ends first; then the answer goes out.
            answer_ = std::move(response);
            stream_.cancel();
            return;
        }
        server_.endpointFinished(abandoned_);
        if (clientGone_) {
            beast::error_code ignored;
            stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
            return;
        }
        write(std::move(response));
    }

    void write(HttpResponse response) {
        response_ = std::move(response);
        // A deadline of its own: the wait for the request must not shorten the answer's.
        stream_.expires_after(server_.options.httpTimeout);
        http::async_write(stream_, response_,
                          [self = shared_from_this()](beast::error_code error, std::size_t) {
                              self->onWrite(error);
                          });
    }

    void onWrite(beast::error_code error) {
        if (!error && response_.keep_alive()) {
            read();
            return;
        }
        stream_.socket().shutdown(tcp::socket::shutdown_both, error);
    }

    beast::tcp_stream stream_;
    WebServerState& server_;
    std::unique_ptr<ConnectionSlot> slot_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    HttpResponse response_;
    // The endpoint's answer is no longer wanted.
    std::shared_ptr<std::atomic<bool>> abandoned_ = std::make_shared<std::atomic<bool>>(false);
    bool watching_ = false;
    bool clientGone_ = false;
    std::optional<HttpResponse> answer_;  // waiting for the watch to end
};

void WebServerState::accept() {
    acceptor.async_accept([this](beast::error_code error, tcp::socket socket) {
        if (stopping) return;
        if (error) {
            // Out of descriptors or memory, a connection reset before it was taken: the
            // acceptor tries again after a pause, so that the server goes on once the cause
            // has passed.
            if (!acceptFailing) std::cerr << "trafo serve: accept: " << error.message() << "\n";
            acceptFailing = true;
            acceptRetry.expires_after(kAcceptRetryPause);
            acceptRetry.async_wait([this](beast::error_code waited) {
                if (!waited && !stopping) accept();
            });
            return;
        }
        acceptFailing = false;
        if (openConnections.load() >= options.maxConnections) {
            beast::error_code ignored;
            socket.close(ignored);
        } else {
            // Small messages go out at once: a screen's frame and the "ready" behind it
            // would otherwise wait for the page's delayed acknowledgement.
            beast::error_code ignored;
            socket.set_option(tcp::no_delay(true), ignored);
            std::make_shared<HttpConnection>(std::move(socket), *this)->start();
        }
        accept();
    });
}

void WebServerState::beginStop() {
    if (stopping) return;
    stopping = true;
    beast::error_code ignored;
    acceptor.close(ignored);
    acceptRetry.cancel();
    signals.cancel(ignored);
    for (auto& [id, core] : sessions) core->frontend.stop(SessionStop::ServerStopping);
    for (const auto& abandoned : endpointWork) abandoned->store(true);
    if (sessions.empty() && endpointWork.empty()) io.stop();
}

// Once stopping, the loop ends when the last session and the last endpoint's work have
// ended, their last messages and answers out first.
void WebServerState::endLoopWhenIdle() {
    if (!stopping || !sessions.empty() || !endpointWork.empty()) return;
    auto timer = std::make_shared<net::steady_timer>(io, std::chrono::milliseconds(200));
    timer->async_wait([this, timer](beast::error_code) { io.stop(); });
}

void WebServerState::endpointFinished(const std::shared_ptr<std::atomic<bool>>& abandoned) {
    endpointWork.erase(abandoned);
    endLoopWhenIdle();
}

void WebServerState::sessionFinished(int id) {
    const auto found = sessions.find(id);
    if (found == sessions.end()) return;
    std::shared_ptr<SessionCore> core = found->second;
    sessions.erase(found);
    endSession(*core);
    endLoopWhenIdle();
}

// Once its dialogue has ended, or to end it: the dialogue is stopped, its thread joined and
// its downloads dropped.
void WebServerState::endSession(SessionCore& core) {
    core.frontend.stop(SessionStop::ServerStopping);
    if (core.thread.joinable()) core.thread.join();
    tokens.dropSession(core.id);
}

// Sessions still running when the loop has ended (stopped, never run, or left by an exception).
void WebServerState::endEverySession() {
    for (auto& [id, core] : sessions) endSession(*core);
    sessions.clear();
}

WebServer::WebServer(WebServerOptions options, GlyphTable glyphs, DialogueRunner runner)
    : state_(std::make_unique<WebServerState>()) {
    WebServerState& s = *state_;
    s.options = std::move(options);
    s.glyphs = glyphs;
    s.runner = std::move(runner);
    s.sink = s.options.reportSink ? s.options.reportSink() : makeReportSink();
    s.glyphBytes = glyphMessage(s.glyphs);
    beast::error_code error;
    const auto address = net::ip::make_address(s.options.address, error);
    if (error) {
        throw std::invalid_argument(filledIn(cliText("%s neni adresa IP"), {s.options.address}));
    }
    const tcp::endpoint endpoint{address, s.options.port};
    s.acceptor.open(endpoint.protocol(), error);
    if (!error) s.acceptor.set_option(net::socket_base::reuse_address(true), error);
    if (!error) s.acceptor.bind(endpoint, error);
    if (!error) s.acceptor.listen(net::socket_base::max_listen_connections, error);
    if (error) {
        throw std::runtime_error("cannot listen on " + s.options.address + ":" +
                                 std::to_string(s.options.port) + ": " + error.message());
    }
    const std::string name =
        address.is_v6() ? "[" + address.to_string() + "]" : address.to_string();
    s.hosts.port = s.acceptor.local_endpoint().port();
    s.hosts.listenHost = name + ":" + std::to_string(s.hosts.port);
    s.hosts.allowedNames = hostNames(s.options.allowedHosts);
    s.hosts.bound = address.is_loopback()      ? HostRule::Bound::Loopback
                    : address.is_unspecified() ? HostRule::Bound::EveryAddress
                                               : HostRule::Bound::OneAddress;
}

WebServer::WebServer(WebServerOptions options, GlyphTable glyphs, NonPrintingRunner runner)
    : WebServer(std::move(options), glyphs,
                [runner = std::move(runner)](Frontend& frontend, std::atomic<bool>& breakFlag,
                                             ReportDelivery&) {
                    return runner(frontend, breakFlag, "/dev/null");
                }) {}

WebServer::~WebServer() {
    state_->endEverySession();
}

unsigned short WebServer::port() const {
    return state_->hosts.port;
}

void WebServer::run() {
    WebServerState& s = *state_;
    if (s.options.handleSignals) {
        s.signals.add(SIGTERM);
        s.signals.add(SIGINT);
        s.signals.async_wait([&s](beast::error_code error, int) {
            if (!error) s.beginStop();
        });
    }
    s.accept();
    s.io.run();
    s.workers.join();
    s.endEverySession();
}

void WebServer::stop() {
    net::post(state_->io, [this] { state_->beginStop(); });
}

}  // namespace trafo
