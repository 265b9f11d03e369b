// A print server that takes the connection and never answers: the report ends in error 57
// naming the silent server, not after a wait as long as libcups would let it hang.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "run_program.h"

namespace trafo {
namespace {

namespace fs = std::filesystem;

// Both the --keys option and the working of the test depend on this folder, found from the source
// tree, so the test runs the same from whatever folder it is started in.
const std::string kKeys =
    std::string(TRAFO_SOURCE_DIR) + "/tests/dialogue/cases/report-worked-design/keys";

// Listens on a Unix socket, takes every connection and holds it without a word.
class SilentServer {
  public:
    // Binds and listens before the thread starts, so a caller that finds listening() true can
    // connect at once. If either call fails, the descriptor is closed and listener_ goes back to
    // -1, with no thread started.
    explicit SilentServer(const std::string& path) : path_(path) {
        listener_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // string::copy adds no terminating zero. The last byte of sun_path is left out of the
        // copy, so the zero set by address{} still ends the path.
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 8) != 0) {
            ::close(listener_);
            listener_ = -1;
            return;
        }
        // The thread works through this, so the object must stay at its address until the join;
        // that is why copying is deleted.
        taker_ = std::thread([this] {
            for (;;) {
                const int connection = ::accept(listener_, nullptr, nullptr);
                // accept blocks until a client comes or the destructor shuts the listener down; a
                // negative result then ends the loop.
                if (connection < 0 || stopping_) break;
                held_.push_back(connection);
            }
        });
    }
    // The order matters: the flag first, then shutdown to wake a thread blocked in accept, then
    // the join. Without the wake-up the join could wait for a client that never comes.
    ~SilentServer() {
        stopping_ = true;
        if (listener_ >= 0) {
            ::shutdown(listener_, SHUT_RDWR);
            ::close(listener_);
        }
        if (taker_.joinable()) taker_.join();
        // held_ has no lock; it may be read here because the thread that fills it has been joined.
        for (const int connection : held_) ::close(connection);
        ::unlink(path_.c_str());
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    bool listening() const { return listener_ >= 0; }

  private:
    std::string path_;
    int listener_ = -1;
    std::atomic<bool> stopping_{false};
    std::thread taker_;
    // Kept open until the end, since a closed connection would give the client an end of file
    // instead of silence.
    std::vector<int> held_;
};

TEST(CupsSilentServer, ReportEndsInError57NamingTheServer) {
    const testing::ScratchFolder folder("cups-silent");
    const std::string socket = (folder / "s").string();
    const SilentServer server(socket);
    ASSERT_TRUE(server.listening());
    fs::create_directories(folder / "screens");
    // exec puts the program in the shell's place, so the exit status is the program's own, and
    // CUPS_SERVER is set for that one process, not for the test.
    const auto run = testing::runProgram(
        "/bin/sh",
        {"-c", "CUPS_SERVER=" + socket + " exec " + TRAFO_BINARY + " --lang cs --keys " + kKeys +
                   " --screens " + (folder / "screens").string() + " --printer cups:trafo-test"});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("Error 57 at pgm-ctr: "), std::string::npos) << run.err;
    // The message must say that the server does not answer, a different wording from the one for a
    // server that cannot be reached.
    EXPECT_NE(run.err.find("trafo: CUPS: server " + socket + " neodpovida"), std::string::npos)
        << run.err;
}

}  // namespace
}  // namespace trafo
