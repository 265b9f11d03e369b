// The web front end between the dialogue's thread and the network: keys, the break key, the
// end of a session, the idle time-out, the messages it sends.
#include "frontends/web/web_frontend.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

namespace trafo {
namespace {

// Runs WebFrontend against an output that records instead of sending: texts are kept in order,
// binary frames are only counted. The test's own thread plays the dialogue and calls waitKey,
// pause, tone or present, while a second thread, where one is needed, plays the network and pushes
// a key, a break or a stop. The sends take a lock because the output may be called from either
// side. The break flag and the output are declared before the front end, which uses them, so that
// they outlive it.
struct RecordedOutput : SessionOutput {
    std::mutex mutex;
    std::vector<std::string> texts;
    int frames = 0;
    void sendBinary(std::vector<std::uint8_t>) override {
        std::lock_guard lock(mutex);
        ++frames;
    }
    void sendText(std::string json) override {
        std::lock_guard lock(mutex);
        texts.push_back(std::move(json));
    }
};

TEST(WebFrontend, KeysComeInOrderAndTheWaitIsAnnounced) {
    std::atomic<bool> breakFlag{false};
    RecordedOutput output;
    WebFrontend frontend(breakFlag, output, {});
    frontend.pushKey(Key::of('1'));
    frontend.pushKey(Key::of('2'));
    EXPECT_EQ(frontend.waitKey().value().character, '1');
    EXPECT_EQ(frontend.waitKey().value().character, '2');
    // The delay lets the main thread reach waitKey with an empty queue. Were the key already
    // there, the wait would return at once and no ready message would be recorded.
    std::thread later([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        frontend.pushKey(Key::of(13));
    });
    EXPECT_EQ(frontend.waitKey().value().character, 13);
    later.join();
    // The first two keys were queued before they were asked for, so those waits announced nothing.
    // Only the third had to wait, and its message gives the two keys taken until then.
    ASSERT_EQ(output.texts.size(), 1u);
    EXPECT_EQ(output.texts[0], R"({"t":"ready","keys":2})");
}

// Both events set the break flag and end the wait without a key; stopped() is what tells them
// apart, since after a mere break the session goes on.
TEST(WebFrontend, TheBreakKeyAndTheSessionsEndInterruptTheWait) {
    for (const bool stop : {false, true}) {
        std::atomic<bool> breakFlag{false};
        RecordedOutput output;
        WebFrontend frontend(breakFlag, output, {});
        std::thread later([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            stop ? frontend.stop(SessionStop::Closed) : frontend.pushBreak();
        });
        EXPECT_FALSE(frontend.waitKey()) << "the wait ends without a key";
        // Joined before the front end goes out of scope, as the other thread may still be inside
        // its call when the wait returns.
        later.join();
        EXPECT_TRUE(breakFlag.load());
        EXPECT_EQ(frontend.stopped(), stop ? SessionStop::Closed : SessionStop::None);
    }
}

TEST(WebFrontend, AStoppedSessionSitsOutNoPause) {
    std::atomic<bool> breakFlag{false};
    RecordedOutput output;
    WebFrontend frontend(breakFlag, output, {});
    // Stopped before the pause begins, so pause has to look at the state on entry and cannot count
    // on being woken later.
    frontend.stop(SessionStop::ServerStopping);
    const auto started = std::chrono::steady_clock::now();
    frontend.pause(30);
    // The bound is loose so that a slow machine does not fail the test, yet far below the pause
    // asked for.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

TEST(WebFrontend, NoKeyForTheIdleTimeEndsTheSession) {
    std::atomic<bool> breakFlag{false};
    RecordedOutput output;
    WebFrontend::Settings settings;
    // Nobody pushes a key or stops the session here: waitKey itself must notice that the 30 ms are
    // over and end the session.
    settings.idleTimeout = std::chrono::milliseconds(30);
    WebFrontend frontend(breakFlag, output, settings);
    EXPECT_FALSE(frontend.waitKey()) << "the wait ends without a key";
    EXPECT_EQ(frontend.stopped(), SessionStop::IdleTimeout);
    EXPECT_TRUE(breakFlag.load());
}

TEST(WebFrontend, TheBeepIsSentWithItsPitchAndLength) {
    std::atomic<bool> breakFlag{false};
    RecordedOutput output;
    WebFrontend frontend(breakFlag, output, {});
    // The length is given in seconds and sent in milliseconds: 0.25 becomes 250.
    frontend.tone(800, 0.25);
    ASSERT_EQ(output.texts.size(), 1u);
    EXPECT_EQ(output.texts[0], R"({"t":"beep","hz":800,"ms":250})");
}

// The first screen is sent since there is none to compare it with, the second is identical and
// skipped, and the third differs in one character. Three calls thus make two frames, and
// framesSent leaves the skipped one out.
TEST(WebFrontend, OnlyChangedScreensAreSent) {
    std::atomic<bool> breakFlag{false};
    RecordedOutput output;
    WebFrontend frontend(breakFlag, output, {});
    auto screen = std::make_unique<Screen>();
    frontend.present(*screen);
    frontend.present(*screen);
    screen->textAt(1, 1).character = 'x';
    frontend.present(*screen);
    EXPECT_EQ(output.frames, 2);
    EXPECT_EQ(frontend.framesSent(), 2u);
}

}  // namespace
}  // namespace trafo
