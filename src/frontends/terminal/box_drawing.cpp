// Box-drawing characters from the pixels of the graphics page.
#include "frontends/terminal/box_drawing.h"

#include <algorithm>
#include <array>

namespace trafo {

namespace {

// Shorter runs are no rule: two vertical rules side by side make runs of two across.
constexpr int kShortestRule = 3;

// Marks the pixels of every run of at least kShortestRule lit pixels along one line.
template <typename Lit, typename Mark>
void markRuns(int length, Lit lit, Mark mark) {
    int start = 0;
    for (int i = 0; i <= length; ++i) {
        if (i < length && lit(i)) continue;
        if (i - start >= kShortestRule) {
            for (int j = start; j < i; ++j) mark(j);
        }
        start = i + 1;
    }
}

// Counts the separate rules among the lines 0..count-1 that cross a side.
template <typename Crosses>
Stroke strokeOf(int count, Crosses crosses) {
    int rules = 0;
    bool previous = false;
    for (int i = 0; i < count; ++i) {
        const bool now = crosses(i);
        if (now && !previous) ++rules;
        previous = now;
    }
    return rules == 0 ? Stroke::None : rules == 1 ? Stroke::Single : Stroke::Double;
}

// Two parallel rules this close, in neighbouring cells, are one double line.
constexpr int kWidestDoubleGap = 5;

// Where each pixel line of the page (columns, or rows) goes when the rules are put in cells:
// a pair of parallel rules that lie in neighbouring cells moves into the one cell that holds
// the middle between them, two lines apart at least, so that the cell shows them as one
// double line. Every other line stays where it is.
class LineMap {
  public:
    // `ruled(i)` marks the pixels of line i that belong to rules across it: `ruled(i)[j]`.
    // Two lines pair when both are ruled over at least `overlap` pixels in common and no line
    // between them is ruled there.
    template <typename Ruled>
    LineMap(int count, int cell, int overlap, Ruled ruled) : target_(count) {
        for (int i = 0; i < count; ++i) target_[i] = i;
        for (int first = 0; first < count; ++first) {
            for (int second = first + 2; second <= first + kWidestDoubleGap && second < count;
                 ++second) {
                if (first / cell == second / cell || target_[first] != first) continue;
                if (!pairs(first, second, overlap, ruled)) continue;
                place(first, second, cell);
                first = second;
                break;
            }
        }
    }
    int operator()(int line) const { return target_[line]; }

  private:
    template <typename Ruled>
    static bool pairs(int first, int second, int overlap, Ruled ruled) {
        const std::vector<bool>& a = ruled(first);
        const std::vector<bool>& b = ruled(second);
        int common = 0;
        for (std::size_t j = 0; j < a.size(); ++j) {
            if (!(a[j] && b[j])) continue;
            for (int between = first + 1; between < second; ++between) {
                if (ruled(between)[j]) return false;
            }
            ++common;
        }
        return common >= overlap;
    }

    void place(int first, int second, int cell) {
        const int middle = (first + second) / 2;
        const int start = middle / cell * cell;
        const int end = start + cell - 1;
        int a = std::clamp(first, start, end);
        int b = std::clamp(second, start, end);
        if (b - a < 2) {
            if (a == start) {
                b = a + 2;
            } else {
                a = b - 2;
            }
        }
        for (int i = first; i <= second; ++i) {
            target_[i] = a + ((i - first) * (b - a) + (second - first) / 2) / (second - first);
        }
    }

    std::vector<int> target_;
};

Stroke heavier(Stroke a, Stroke b) {
    return a > b ? a : b;
}

// Index: bit 0 left, 1 right, 2 up, 3 down; then horizontal double, vertical double.
char32_t boxCodePoint(int sides, bool horizontalDouble, bool verticalDouble) {
    // For each set of sides: single, double across, double down, both double.
    struct Forms {
        int sides;
        std::array<char32_t, 4> forms;
    };
    static constexpr std::array<Forms, 11> kTable = {{
        {0b0011, {0x2500, 0x2550, 0x2500, 0x2550}},  // ─ ═
        {0b1100, {0x2502, 0x2502, 0x2551, 0x2551}},  // │ ║
        {0b1010, {0x250C, 0x2552, 0x2553, 0x2554}},  // ┌
        {0b1001, {0x2510, 0x2555, 0x2556, 0x2557}},  // ┐
        {0b0110, {0x2514, 0x2558, 0x2559, 0x255A}},  // └
        {0b0101, {0x2518, 0x255B, 0x255C, 0x255D}},  // ┘
        {0b1110, {0x251C, 0x255E, 0x255F, 0x2560}},  // ├
        {0b1101, {0x2524, 0x2561, 0x2562, 0x2563}},  // ┤
        {0b1011, {0x252C, 0x2564, 0x2565, 0x2566}},  // ┬
        {0b0111, {0x2534, 0x2567, 0x2568, 0x2569}},  // ┴
        {0b1111, {0x253C, 0x256A, 0x256B, 0x256C}},  // ┼
    }};
    const int form = (horizontalDouble ? 1 : 0) + (verticalDouble ? 2 : 0);
    for (const Forms& entry : kTable) {
        if (entry.sides == sides) return entry.forms[form];
    }
    return 0;
}

}  // namespace

bool showsBlank(std::uint8_t character) {
    return character == ' ' || character == 0 || character == 255;
}

RuleMask::RuleMask(const Screen& screen)
    : colour_(kPageWidth * kPageHeight, 0),
      horizontal_(kPageWidth * kPageHeight, false),
      vertical_(kPageWidth * kPageHeight, false) {
    for (int y = 0; y < kPageHeight; ++y) {
        const int row = y / kCellHeight + 1;
        for (int x = 0; x < kPageWidth; ++x) {
            const GraphicsCell& cell = screen.graphicsAt(row, x / kCellWidth + 1);
            if (cell.hasText && !showsBlank(cell.character)) continue;
            colour_[index(x, y)] = screen.pixel(x, y);
        }
    }
    markRules();
    pairParallelRules();
    markRules();
}

void RuleMask::markRules() {
    std::fill(horizontal_.begin(), horizontal_.end(), false);
    std::fill(vertical_.begin(), vertical_.end(), false);
    for (int y = 0; y < kPageHeight; ++y) {
        markRuns(
            kPageWidth, [&](int x) { return colour_[index(x, y)] != 0; },
            [&](int x) { horizontal_[index(x, y)] = true; });
    }
    for (int x = 0; x < kPageWidth; ++x) {
        markRuns(
            kPageHeight, [&](int y) { return colour_[index(x, y)] != 0; },
            [&](int y) { vertical_[index(x, y)] = true; });
    }
}

// Moves the pixels by the line maps of both directions; a rule stays unbroken where its
// pixels move apart, and pixels that land on one another keep the colour of either.
void RuleMask::pairParallelRules() {
    std::vector<std::vector<bool>> columns(kPageWidth, std::vector<bool>(kPageHeight));
    std::vector<std::vector<bool>> rows(kPageHeight, std::vector<bool>(kPageWidth));
    for (int y = 0; y < kPageHeight; ++y) {
        for (int x = 0; x < kPageWidth; ++x) {
            columns[x][y] = vertical_[index(x, y)];
            rows[y][x] = horizontal_[index(x, y)];
        }
    }
    const LineMap mapX(kPageWidth, kCellWidth, kCellHeight,
                       [&](int x) -> const std::vector<bool>& { return columns[x]; });
    const LineMap mapY(kPageHeight, kCellHeight, kCellWidth,
                       [&](int y) -> const std::vector<bool>& { return rows[y]; });
    bool moves = false;
    for (int x = 0; x < kPageWidth && !moves; ++x) moves = mapX(x) != x;
    for (int y = 0; y < kPageHeight && !moves; ++y) moves = mapY(y) != y;
    if (!moves) return;

    std::vector<unsigned char> moved(colour_.size(), 0);
    for (int y = 0; y < kPageHeight; ++y) {
        for (int x = 0; x < kPageWidth; ++x) {
            const unsigned char colour = colour_[index(x, y)];
            if (colour == 0) continue;
            const int toX = mapX(x);
            const int toY = mapY(y);
            moved[index(toX, toY)] = colour;
            if (x + 1 < kPageWidth && colour_[index(x + 1, y)] != 0) {
                for (int between = toX + 1; between < mapX(x + 1); ++between) {
                    moved[index(between, toY)] = colour;
                }
            }
            if (y + 1 < kPageHeight && colour_[index(x, y + 1)] != 0) {
                for (int between = toY + 1; between < mapY(y + 1); ++between) {
                    moved[index(toX, between)] = colour;
                }
            }
        }
    }
    colour_ = std::move(moved);
}

int RuleMask::colourIn(int row, int column) const {
    const int x0 = (column - 1) * kCellWidth;
    const int y0 = (row - 1) * kCellHeight;
    for (int y = y0; y < y0 + kCellHeight; ++y) {
        for (int x = x0; x < x0 + kCellWidth; ++x) {
            if (horizontal_[index(x, y)] || vertical_[index(x, y)]) return colour_[index(x, y)];
        }
    }
    return 0;
}

BoxArms boxArmsOf(const RuleMask& mask, int row, int column) {
    const int x0 = (column - 1) * kCellWidth;
    const int x1 = x0 + kCellWidth - 1;
    const int y0 = (row - 1) * kCellHeight;
    const int y1 = y0 + kCellHeight - 1;
    BoxArms arms;
    arms.left = strokeOf(kCellHeight, [&](int i) {
        return mask.horizontal(x0 - 1, y0 + i) && mask.horizontal(x0, y0 + i);
    });
    arms.right = strokeOf(kCellHeight, [&](int i) {
        return mask.horizontal(x1, y0 + i) && mask.horizontal(x1 + 1, y0 + i);
    });
    arms.up = strokeOf(kCellWidth, [&](int i) {
        return mask.vertical(x0 + i, y0 - 1) && mask.vertical(x0 + i, y0);
    });
    arms.down = strokeOf(kCellWidth, [&](int i) {
        return mask.vertical(x0 + i, y1) && mask.vertical(x0 + i, y1 + 1);
    });
    if (arms != BoxArms{}) return arms;

    // A short rule that begins and ends inside the cell.
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (mask.horizontal(x, y)) arms.left = arms.right = Stroke::Single;
            if (mask.vertical(x, y)) arms.up = arms.down = Stroke::Single;
        }
    }
    return arms;
}

std::optional<char32_t> boxCharacter(BoxArms arms) {
    const Stroke across = heavier(arms.left, arms.right);
    const Stroke down = heavier(arms.up, arms.down);
    if (across == Stroke::None && down == Stroke::None) return std::nullopt;
    int sides = (arms.left != Stroke::None ? 1 : 0) | (arms.right != Stroke::None ? 2 : 0) |
                (arms.up != Stroke::None ? 4 : 0) | (arms.down != Stroke::None ? 8 : 0);
    // A rule that ends in the cell shows as the whole line.
    if (sides == 0b0001 || sides == 0b0010) sides = 0b0011;
    if (sides == 0b0100 || sides == 0b1000) sides = 0b1100;
    return boxCodePoint(sides, across == Stroke::Double, down == Stroke::Double);
}

std::optional<char> alternateCharacterFor(char32_t character) {
    struct Shape {
        char32_t first;
        char32_t last;
        char letter;
    };
    // The box characters in runs of one shape, single line, double across, double down, both.
    static constexpr std::array<Shape, 28> kShapes = {{
        {0x2500, 0x2500, 'q'}, {0x2550, 0x2550, 'q'}, {0x2502, 0x2502, 'x'}, {0x2551, 0x2551, 'x'},
        {0x250C, 0x250C, 'l'}, {0x2552, 0x2554, 'l'}, {0x2510, 0x2510, 'k'}, {0x2555, 0x2557, 'k'},
        {0x2514, 0x2514, 'm'}, {0x2558, 0x255A, 'm'}, {0x2518, 0x2518, 'j'}, {0x255B, 0x255D, 'j'},
        {0x251C, 0x251C, 't'}, {0x255E, 0x2560, 't'}, {0x2524, 0x2524, 'u'}, {0x2561, 0x2563, 'u'},
        {0x252C, 0x252C, 'w'}, {0x2564, 0x2566, 'w'}, {0x2534, 0x2534, 'v'}, {0x2567, 0x2569, 'v'},
        {0x253C, 0x253C, 'n'}, {0x256A, 0x256C, 'n'}, {0x2588, 0x2588, '0'}, {0x2591, 0x2593, 'a'},
        {0x00B0, 0x00B0, 'f'}, {0x00B1, 0x00B1, 'g'}, {0x2264, 0x2264, 'y'}, {0x2265, 0x2265, 'z'},
    }};
    for (const Shape& shape : kShapes) {
        if (character >= shape.first && character <= shape.last) return shape.letter;
    }
    return std::nullopt;
}

}  // namespace trafo
