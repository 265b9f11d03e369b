// The SDL2 window front end: presentation with integer scaling, blinking, keys, beep, clock.
#include "frontends/window/window_frontend.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <stdexcept>

#include "console/local_clock.h"
#include "frontends/window/beep_wave.h"
#include "frontends/window/console_glyphs.h"
#include "frontends/window/sdl_keys.h"
#include "frontends/window/x_connection_watch.h"

namespace trafo {

namespace {

// Shows the console in an SDL window and supplies its keys, tones and pauses. present copies the
// screen into shown_, and draw renders that copy, so the window can be repainted at any time
// without the program's help. SDL events are handled only inside calls such as present, waitKey
// and the waits: handleEvent puts keys into keys_ and reports closing or the break key through
// breakFlag_. Waits are cut into slices that end at the next blink change, after which
// redrawIfPhaseChanged repaints if needed.
constexpr int kAudioRate = 44100;
constexpr std::uint16_t kAudioBufferSamples = 512;
constexpr std::int16_t kBeepAmplitude = 6000;
constexpr std::uint8_t kBlinkBit = 0x80;
// Longest wait for an event when nothing blinks; keeps the loop alive without busy waiting.
constexpr std::chrono::milliseconds kIdleWait{500};

std::string sdlError(const std::string& what) {
    return what + ": " + SDL_GetError();
}

// The largest whole number by which `height` pixel rows of the page fit the area.
int fittingScale(int areaWidth, int areaHeight, int height) {
    // With a page of 640x480, an area of 1920x1050 gives min(3, 2) = 2. An area smaller than the
    // page still gives 1, never 0.
    return std::max(1, std::min(areaWidth / kPageWidth, areaHeight / height));
}

// SDL falls back to drivers that show nothing when there is no display; a window there would
// leave the user waiting in front of nothing. Asked for by name, they are taken.
bool showsOnScreen(const char* driver, const std::string& asked) {
    if (!driver) return false;
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy" && name != "evdev") return true;
    return name == asked;
}

// The sound libraries (ALSA's above all) write their complaints about a missing device to
// standard error, line after line among the user's own; while the sound is opened they go to
// /dev/null, and the program says it in one line of its own.
class QuietStandardError {
  public:
    QuietStandardError() : saved_(dup(STDERR_FILENO)) {
        // Text already buffered goes out to the real standard error before the switch.
        std::fflush(stderr);
        const int nowhere = open("/dev/null", O_WRONLY);
        // Redirects only if the original was saved, as it could not be restored otherwise.
        if (saved_ >= 0 && nowhere >= 0) dup2(nowhere, STDERR_FILENO);
        if (nowhere >= 0) close(nowhere);
    }
    ~QuietStandardError() {
        if (saved_ < 0) return;
        // Sends whatever was buffered meanwhile to /dev/null; after dup2 it would appear on the
        // real standard error.
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    // A copy would restore and close the same saved descriptor a second time.
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

  private:
    int saved_;
};

}  // namespace

BlinkPhase blinkPhaseAt(std::chrono::steady_clock::duration sinceStart) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart);
    // Each division counts the whole half periods gone by: even counts show, odd ones hide. At
    // time zero both counts are 0, so the cursor and blinking characters start out visible.
    return BlinkPhase{(ms / kBlinkHalfPeriod) % 2 == 0, (ms / kCursorHalfPeriod) % 2 == 0};
}

// The glyphs are loaded in the initializer list, before the body starts SDL, so an unusable font
// file throws while there is no window to undo. Sound is opened last, and its failure does not
// stop the window.
WindowFrontend::WindowFrontend(std::atomic<bool>& breakFlag, const std::string& videoDriver)
    : breakFlag_(breakFlag), glyphs_(loadConsoleGlyphs()), shown_(std::make_unique<Screen>()) {
    watchXConnection(breakFlag_);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(sdlError("trafo --window needs a display, none could be opened"));
    }
    if (!showsOnScreen(SDL_GetCurrentVideoDriver(), videoDriver)) {
        SDL_Quit();
        throw std::runtime_error("trafo --window needs a display, none could be opened");
    }
    try {
        // Preset to the size of one page, so the scale comes out as 1 if SDL cannot tell the
        // usable area and leaves this untouched.
        SDL_Rect usable{0, 0, kPageWidth, kPageHeight};
        SDL_GetDisplayUsableBounds(0, &usable);
        const int scale = fittingScale(usable.w, usable.h, kPageHeight);
        window_ = SDL_CreateWindow("trafo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   kPageWidth * scale, kPageHeight * scale, SDL_WINDOW_RESIZABLE);
        if (!window_) throw std::runtime_error(sdlError("cannot open the window"));
        SDL_SetWindowMinimumSize(window_, kPageWidth, kPageHeight);
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (!renderer_) throw std::runtime_error(sdlError("cannot draw in the window"));
        // One texture of the full page size serves both modes; the lower text screen uses just its
        // top rows.
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                     kPageWidth, kPageHeight);
        if (!texture_) throw std::runtime_error(sdlError("cannot make the window's texture"));
        // Nearest scaling keeps the enlarged pixels sharp instead of blurring them into each
        // other.
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the parts made so far are
        // freed here. The error text was fetched before this, while SDL still had it.
        release();
        throw;
    }
    // Printable characters reach keys_ only through the text events switched on here.
    SDL_StartTextInput();
    openAudio();
    draw();
}

WindowFrontend::~WindowFrontend() {
    release();
}

void WindowFrontend::release() {
    // Frees in the reverse order of creation: the texture belongs to the renderer and the renderer
    // to the window. Parts that were never made are skipped, as the constructor may fail halfway.
    if (audioDevice_) SDL_CloseAudioDevice(audioDevice_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    audioDevice_ = 0;
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    SDL_Quit();
}

// Without a sound device the beep is silent; its timing stays.
void WindowFrontend::openAudio() {
    SDL_AudioSpec wanted{};
    wanted.freq = kAudioRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kAudioBufferSamples;
    SDL_AudioSpec obtained{};
    {
        QuietStandardError quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            // No callback is set in wanted, which lets tone push samples with SDL_QueueAudio. The
            // final 0 allows no deviation from the format asked for, so SDL converts if the
            // hardware differs.
            audioDevice_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
        }
    }
    if (!audioDevice_) {
        std::fputs("trafo: no sound device: the beep is silent\n", stderr);
        return;
    }
    audioRate_ = obtained.freq;
    audioBufferSamples_ = obtained.samples;
    // SDL opens audio devices paused; queued samples would not play without this.
    SDL_PauseAudioDevice(audioDevice_, 0);
}

void WindowFrontend::present(const Screen& screen) {
    *shown_ = screen;
    draw();
    // Takes in waiting events without blocking, so a program that only prints still notices the
    // break key and a closed window.
    handleEvents(Clock::duration::zero());
}

std::optional<Key> WindowFrontend::waitKey() {
    for (;;) {
        // Tested before the queue, so a break wins over keys typed earlier.
        if (breakFlag_.load()) return std::nullopt;
        if (!keys_.empty()) {
            const Key key = keys_.front();
            keys_.pop_front();
            return key;
        }
        handleEvents(untilNextPhaseChange());
        redrawIfPhaseChanged();
    }
}

void WindowFrontend::discardTypedAhead() {
    // Fetches what SDL still holds before clearing; otherwise those keys would turn up in keys_
    // afterwards. A break among them still sets breakFlag_.
    handleEvents(Clock::duration::zero());
    keys_.clear();
}

void WindowFrontend::tone(double hertz, double seconds) {
    // Noted even without a sound device, so that finishTone waits just as long when the beep is
    // silent.
    toneEnds_ = Clock::now() +
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    if (!audioDevice_) return;
    const auto samples = squareWave(hertz, seconds, audioRate_, kBeepAmplitude);
    // A new tone replaces what is left of the previous one instead of queuing behind it.
    SDL_ClearQueuedAudio(audioDevice_);
    SDL_QueueAudio(audioDevice_, samples.data(),
                   static_cast<Uint32>(samples.size() * sizeof(samples[0])));
}

// The device plays a buffer behind the queue: the tone is over once the queue is empty and
// one more buffer has gone out.
void WindowFrontend::finishTone() {
    waitUntil(toneEnds_);
    if (!audioDevice_) return;
    // Bounds the wait for the queue to about a second, in case the device stops taking samples.
    const auto limit = Clock::now() + std::chrono::seconds(1);
    while (SDL_GetQueuedAudioSize(audioDevice_) > 0 && Clock::now() < limit) {
        waitUntil(Clock::now() + std::chrono::milliseconds(5));
    }
    // With 512 samples at 44100 Hz this is about 11.6 ms.
    const std::chrono::duration<double> oneBuffer(static_cast<double>(audioBufferSamples_) /
                                                  audioRate_);
    waitUntil(Clock::now() + std::chrono::duration_cast<Clock::duration>(oneBuffer));
}

void WindowFrontend::pause(double seconds) {
    waitUntil(Clock::now() +
              std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)));
}

LocalTime WindowFrontend::now() {
    return localTimeNow();
}

// Keeps the window alive and queues keys while the program waits.
void WindowFrontend::waitUntil(Clock::time_point deadline) {
    // The time left is worked out anew each round, because handleEvents returns early as soon as
    // an event arrives.
    for (auto left = deadline - Clock::now(); left > Clock::duration::zero();
         left = deadline - Clock::now()) {
        handleEvents(std::min(left, untilNextPhaseChange()));
        redrawIfPhaseChanged();
    }
}

void WindowFrontend::handleEvents(Clock::duration timeout) {
    // Rounds up, since 0.4 ms cut down to 0 would make the waiting loops spin until the deadline.
    // Negative values become 0, as SDL may take them for a wait without end.
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(timeout).count();
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(std::max<long long>(ms, 0))) == 0) return;
    // The first event ended the wait; the others already queued are handled in the same go.
    handleEvent(event);
    while (SDL_PollEvent(&event)) handleEvent(event);
}

void WindowFrontend::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            breakFlag_.store(true);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) breakFlag_.store(true);
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                draw();
            }
            break;
        case SDL_KEYDOWN: {
            const KeyDown down = keyFromKeyDown(event.key.keysym);
            if (down.isBreak) breakFlag_.store(true);
            // Keys that produce text yield no key here and come with SDL_TEXTINPUT instead, so one
            // press is not queued twice.
            if (down.key) keys_.push_back(*down.key);
            break;
        }
        case SDL_TEXTINPUT:
            for (const Key& key : keysFromText(event.text.text)) keys_.push_back(key);
            break;
        default:
            break;
    }
}

bool WindowFrontend::blinks() const {
    // A visible cursor blinks in both modes, whereas the attribute's blink bit counts on the text
    // screen alone.
    if (shown_->cursorVisible) return true;
    if (shown_->mode != ScreenMode::TextScreen) return false;
    return std::any_of(shown_->text.begin(), shown_->text.end(),
                       [](const TextCell& cell) { return cell.attribute & kBlinkBit; });
}

WindowFrontend::Clock::duration WindowFrontend::untilNextPhaseChange() const {
    if (!blinks()) return kIdleWait;
    const auto since = Clock::now() - started_;
    // Exactly on a boundary the remainder is 0 and a whole half period results, so the wait is
    // never zero long.
    return kCursorHalfPeriod - since % kCursorHalfPeriod;
}

void WindowFrontend::redrawIfPhaseChanged() {
    const BlinkPhase phase = blinkPhaseAt(Clock::now() - started_);
    // Compares with the phase last drawn, so waking up for a key or mouse event causes no needless
    // repaint.
    if (blinks() && (phase.blinkShown != drawnPhase_.blinkShown ||
                     phase.cursorShown != drawnPhase_.cursorShown)) {
        draw();
    }
}

void WindowFrontend::draw() {
    drawnPhase_ = blinkPhaseAt(Clock::now() - started_);
    const RgbImage image = renderScreen(*shown_, glyphs_, drawnPhase_);
    const SDL_Rect source{0, 0, image.width, image.height};
    // Only the rows of this image are replaced. In text mode older graphics rows may remain below
    // them, which is why the copy further down is limited to source as well.
    SDL_UpdateTexture(texture_, &source, image.rgb.data(), image.width * 3);

    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    const int scale = fittingScale(outputWidth, outputHeight, image.height);
    // Centres the picture: a 640x400 text screen in 1300x1000 gets scale 2 and covers 1280x800
    // from (10, 100).
    const SDL_Rect target{(outputWidth - image.width * scale) / 2,
                          (outputHeight - image.height * scale) / 2, image.width * scale,
                          image.height * scale};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // Blackens the borders around the target, which the copy does not touch.
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, &source, &target);
    SDL_RenderPresent(renderer_);
}

}  // namespace trafo
