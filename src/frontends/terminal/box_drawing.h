// Which box-drawing character the rules drawn through a graphics-page cell form.
#pragma once

#include <optional>
#include <vector>

#include "console/screen.h"

namespace trafo {

enum class Stroke : unsigned char { None, Single, Double };

// The rules that leave a cell through each of its four sides.
struct BoxArms {
    Stroke left = Stroke::None;
    Stroke right = Stroke::None;
    Stroke up = Stroke::None;
    Stroke down = Stroke::None;
    bool operator==(const BoxArms&) const = default;
};

// The lit pixels of the page that belong to rules, split into the parts of horizontal and of
// vertical rules. Cells that show a character do not count: their glyph is no rule. Two
// parallel rules a few pixels apart that lie in neighbouring cells are moved into one of them
// (the one that holds the middle between them), where they show as one double line.
class RuleMask {
  public:
    explicit RuleMask(const Screen& screen);

    bool horizontal(int x, int y) const { return inside(x, y) && horizontal_[index(x, y)]; }
    bool vertical(int x, int y) const { return inside(x, y) && vertical_[index(x, y)]; }
    // The colour of the rules in a cell (row and column from 1), 0 when none runs there.
    int colourIn(int row, int column) const;

  private:
    void markRules();
    void pairParallelRules();
    static bool inside(int x, int y) {
        return x >= 0 && x < kPageWidth && y >= 0 && y < kPageHeight;
    }
    static int index(int x, int y) { return y * kPageWidth + x; }

    std::vector<unsigned char> colour_;  // colour of a rule pixel, 0 elsewhere
    std::vector<bool> horizontal_;
    std::vector<bool> vertical_;
};

// Whether a character code shows as nothing, so that rules drawn over it stay visible.
bool showsBlank(std::uint8_t character);

// The arms of the cell at row and column (from 1); all None when no rule runs through it.
BoxArms boxArmsOf(const RuleMask& mask, int row, int column);

// The Unicode box-drawing character of the arms, nothing when there are none. Where the two
// arms of one direction differ, the heavier one sets the line.
std::optional<char32_t> boxCharacter(BoxArms arms);

// The letter of the VT100 alternate character set that draws a single-line box character
// (or the single-line form of a double one) and a few other code page 437 shapes.
std::optional<char> alternateCharacterFor(char32_t character);

}  // namespace trafo
