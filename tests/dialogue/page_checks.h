// What the result page tests compare: rows of the text layer and the lit pixels of the page.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "console/screen.h"
#include "screen_rows.h"

namespace trafo::testing {

// Row r of the graphics page's text layer, trailing blanks removed.
inline std::string pageRow(const Screen& screen, int row) {
    return withoutTrailingBlanks(screenRow(screen, row));
}

// A row built from texts placed at their columns, blanks between them.
inline std::string placed(std::vector<std::pair<int, std::string>> pieces) {
    std::string row;
    for (const auto& [column, text] : pieces) {
        row.resize(static_cast<std::size_t>(column - 1), ' ');
        row += text;
    }
    return row.substr(0, row.find_last_not_of(' ') + 1);
}

struct Rule {
    int x1, y1, x2, y2;
    bool box = false;
};

inline Rule line(int x1, int y1, int x2, int y2) {
    return {x1, y1, x2, y2, false};
}
inline Rule box(int x1, int y1, int x2, int y2) {
    return {x1, y1, x2, y2, true};
}

// The page that the rules alone light: every rule is horizontal or vertical.
inline std::vector<std::uint8_t> ruledPage(const std::vector<Rule>& rules) {
    std::vector<std::uint8_t> page(kPageWidth * kPageHeight, 0);
    auto stroke = [&](int x1, int y1, int x2, int y2) {
        for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) {
            for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x)
                page[y * kPageWidth + x] = 15;
        }
    };
    for (const Rule& r : rules) {
        if (r.box) {
            stroke(r.x1, r.y1, r.x2, r.y1);
            stroke(r.x1, r.y2, r.x2, r.y2);
            stroke(r.x1, r.y1, r.x1, r.y2);
            stroke(r.x2, r.y1, r.x2, r.y2);
        } else {
            stroke(r.x1, r.y1, r.x2, r.y2);
        }
    }
    return page;
}

// The first pixel, as "(x, y) is v, expected w", where the page differs from the rules; "" if none.
inline std::string pixelDifference(const Screen& screen, const std::vector<Rule>& rules) {
    const std::vector<std::uint8_t> expected = ruledPage(rules);
    for (int y = 0; y < kPageHeight; ++y) {
        for (int x = 0; x < kPageWidth; ++x) {
            const int shown = screen.pixel(x, y);
            const int wanted = expected[y * kPageWidth + x];
            if (shown != wanted) {
                return "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                       std::to_string(shown) + ", expected " + std::to_string(wanted);
            }
        }
    }
    return "";
}

}  // namespace trafo::testing
