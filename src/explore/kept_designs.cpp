/*
 * Builds one ordered list out of pieces of adopted buffers. A buffer is adopted first, then append
 * names stretches of it in list order; each piece records its offset, which the lookup by place
 * searches.
 */
#include "explore/kept_designs.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace trafo {

KeptDesigns::KeptDesigns(std::vector<ExploredDesign> designs) {
    const std::size_t count = designs.size();
    append(adopt(std::move(designs)), 0, count);
}

std::size_t KeptDesigns::adopt(DesignBuffer buffer) {
    buffers_.push_back(std::move(buffer));
    return buffers_.size() - 1;
}

void KeptDesigns::append(std::size_t buffer, std::size_t begin, std::size_t count) {
    // Begin is tested before the subtraction, which therefore cannot wrap, as begin + count could.
    if (buffer >= buffers_.size() || begin > buffers_[buffer].size() ||
        count > buffers_[buffer].size() - begin) {
        throw std::out_of_range("kept designs: a piece outside its buffer");
    }
    // An empty piece would break the iterator, which reads a piece's first design without testing
    // its count.
    if (count == 0) return;
    if (!pieces_.empty()) {
        Piece& last = pieces_.back();
        if (last.buffer == buffer && last.begin + last.count == begin) {
            last.count += count;
            size_ += count;
            return;
        }
    }
    pieces_.push_back({buffer, begin, count, size_});
    size_ += count;
}

const ExploredDesign& KeptDesigns::operator[](std::size_t place) const {
    // Needs place < size(). With offsets 0 and 5, place 5 finds the end, and the piece before it
    // starts at 5.
    const auto after = std::upper_bound(
        pieces_.begin(), pieces_.end(), place,
        [](std::size_t wanted, const Piece& piece) { return wanted < piece.offset; });
    const Piece& piece = *(after - 1);
    return buffers_[piece.buffer][piece.begin + (place - piece.offset)];
}

bool operator==(const KeptDesigns& a, const KeptDesigns& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

}  // namespace trafo
