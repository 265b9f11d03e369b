// What a window shows, read back from the X server: the window tests' one way to see it. The
// window draws the page centred, each of its pixels a block of a whole-number scale.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>

#include "frontends/window/screen_renderer.h"

namespace trafo::test {

class XWindowCapture {
  public:
    explicit XWindowCapture(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
        if (!display_) throw std::runtime_error("cannot connect to the X server " + display);
    }
    ~XWindowCapture() { XCloseDisplay(display_); }
    XWindowCapture(const XWindowCapture&) = delete;
    XWindowCapture& operator=(const XWindowCapture&) = delete;

    // What the shown top-level window titled `title` shows, or nothing while there is none.
    std::optional<RgbImage> capture(const char* title) {
        // A window that goes away between finding and reading it is no failure of the test;
        // the handler of the process (the window front end's, in the same test) comes back.
        const XErrorHandler former = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        std::optional<RgbImage> shown = read(title);
        XSync(display_, False);
        XSetErrorHandler(former);
        return shown;
    }

  private:
    std::optional<RgbImage> read(const char* title) {
        const std::optional<Window> window = findWindow(title);
        if (!window) return std::nullopt;
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display_, *window, &attributes) ||
            attributes.map_state != IsViewable) {
            return std::nullopt;
        }
        XImage* image = XGetImage(display_, *window, 0, 0, static_cast<unsigned>(attributes.width),
                                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        if (!image) return std::nullopt;
        RgbImage shown(attributes.width, attributes.height);
        for (int y = 0; y < attributes.height; ++y) {
            for (int x = 0; x < attributes.width; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                shown.set(x, y,
                          Rgb{channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                              channel(pixel, image->blue_mask)});
            }
        }
        XDestroyImage(image);
        return shown;
    }

    std::optional<Window> findWindow(const char* title) {
        XSync(display_, False);
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
            return std::nullopt;
        }
        std::optional<Window> found;
        for (unsigned i = count; i-- > 0 && !found;) {  // the topmost first
            XTextProperty name{};
            if (!XGetWMName(display_, children[i], &name)) continue;
            if (name.value && name.nitems == std::strlen(title) &&
                std::memcmp(name.value, title, name.nitems) == 0) {
                found = children[i];
            }
            if (name.value) XFree(name.value);
        }
        if (children) XFree(children);
        return found;
    }

    static std::uint8_t channel(unsigned long pixel, unsigned long mask) {
        if (mask == 0) return 0;
        int shift = 0;
        while (((mask >> shift) & 1) == 0) ++shift;
        const unsigned long value = (pixel & mask) >> shift;
        const unsigned long largest = mask >> shift;
        return static_cast<std::uint8_t>(value * 255 / largest);
    }

    Display* display_;
};

// The page of `height` rows as the window shows it: the middle pixel of every block, at the
// largest whole-number scale that fits the window, as the window draws it.
inline RgbImage pageInWindow(const RgbImage& window, int height) {
    const int scale = std::max(1, std::min(window.width / kPageWidth, window.height / height));
    const int left = (window.width - kPageWidth * scale) / 2;
    const int top = (window.height - height * scale) / 2;
    RgbImage page(kPageWidth, height);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < kPageWidth; ++column) {
            const int x = left + column * scale + scale / 2;
            const int y = top + row * scale + scale / 2;
            if (x >= 0 && y >= 0 && x < window.width && y < window.height) {
                page.set(column, row, window.at(x, y));
            }
        }
    }
    return page;
}

}  // namespace trafo::test
