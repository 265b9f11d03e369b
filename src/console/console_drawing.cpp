// Lines and boxes on the graphics page.
#include <cstdlib>

#include "console/console.h"
#include "console/console_internal.h"

namespace trafo {

using namespace console_detail;

// Draws lines and boxes straight into the page's pixels, with plotClipped silently dropping points
// off the page. Endpoints may therefore lie outside, and the visible part keeps the slope of the
// whole line. A wrong mode or colour throws before the first pixel is set, for a box in its first
// side.
void Console::plotClipped(long x, long y, int colour) {
    if (x < 0 || x >= kPageWidth || y < 0 || y >= kPageHeight) return;
    screen_.pixel(static_cast<int>(x), static_cast<int>(y)) = static_cast<std::uint8_t>(colour);
}

void Console::drawLine(int x1, int y1, int x2, int y2, int colour, Where where) {
    if (screen_.mode != ScreenMode::GraphicsPage || colour < 0 || colour > 15) {
        throw RuntimeError{kBadArgument, locationNumber(where)};
    }
    // Bresenham along the major axis: the minor coordinate steps once the error passes a half.
    const long dx = std::labs(static_cast<long>(x2) - x1);
    // Widened before subtracting, because the distance between two far apart int coordinates may
    // not fit an int.
    const long dy = std::labs(static_cast<long>(y2) - y1);
    const int stepX = x1 <= x2 ? 1 : -1;
    const int stepY = y1 <= y2 ? 1 : -1;
    long x = x1;
    long y = y1;
    if (dx >= dy) {
        // From (0,0) to (4,2) the decision runs 0, 4, 0, 4, 0 and the rows are 0, 0, 1, 1, 2: an
        // exact half does not step yet, since only a value above 0 does.
        long decision = 2 * dy - dx;
        for (long i = 0; i <= dx; ++i, x += stepX) {
            plotClipped(x, y, colour);
            if (decision > 0) {
                y += stepY;
                decision -= 2 * dx;
            }
            decision += 2 * dy;
        }
    } else {
        long decision = 2 * dx - dy;
        for (long i = 0; i <= dy; ++i, y += stepY) {
            plotClipped(x, y, colour);
            if (decision > 0) {
                x += stepX;
                decision -= 2 * dy;
            }
            decision += 2 * dx;
        }
    }
}

void Console::drawBox(int x1, int y1, int x2, int y2, int colour, Where where) {
    drawLine(x1, y1, x2, y1, colour, where);
    drawLine(x2, y1, x2, y2, colour, where);
    drawLine(x2, y2, x1, y2, colour, where);
    drawLine(x1, y2, x1, y1, colour, where);
}

}  // namespace trafo
