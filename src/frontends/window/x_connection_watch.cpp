// X error handlers for the window front end.
#include "frontends/window/x_connection_watch.h"

#include <X11/Xlib.h>
#include <unistd.h>

namespace trafo {

namespace {

std::atomic<bool>* gBreakFlag = nullptr;
XErrorHandler gFormerHandler = nullptr;

int onError(Display* display, XErrorEvent* error) {
    // The window or a drawable of it is gone: nothing more can be shown, so end.
    if (error->error_code == BadWindow || error->error_code == BadDrawable) {
        if (gBreakFlag) gBreakFlag->store(true);
        return 0;
    }
    return gFormerHandler ? gFormerHandler(display, error) : 0;
}

// The X library ends the process when this returns, so end here the way the break key
// ends: status 0, no report. Nothing is buffered on the way out: the printer gets each byte
// at once.
[[noreturn]] int onConnectionLost(Display*) {
    _exit(0);
}

}  // namespace

void watchXConnection(std::atomic<bool>& breakFlag) {
    gBreakFlag = &breakFlag;
    const XErrorHandler former = XSetErrorHandler(onError);
    if (former != onError) gFormerHandler = former;
    XSetIOErrorHandler(onConnectionLost);
}

}  // namespace trafo
