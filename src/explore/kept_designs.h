// The designs a sweep keeps, in the sweep's order, left in the buffers the threads made them in:
// the list is the buffers and the pieces of them that follow one another. Read in order or by
// place; gathering them costs no copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "explore/explored_design.h"

namespace trafo {

using DesignBuffer = std::vector<ExploredDesign>;

class KeptDesigns {
    struct Piece {
        std::size_t buffer = 0;
        std::size_t begin = 0;  // in the buffer
        std::size_t count = 0;
        std::size_t offset = 0;  // in the list
    };

  public:
    class const_iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = ExploredDesign;
        using difference_type = std::ptrdiff_t;
        using pointer = const ExploredDesign*;
        using reference = const ExploredDesign&;

        const_iterator() = default;
        reference operator*() const { return *at_; }
        pointer operator->() const { return at_; }
        const_iterator& operator++() {
            if (++at_ == pieceEnd_) enterPiece(piece_ + 1);
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            return a.at_ == b.at_;
        }

      private:
        friend class KeptDesigns;
        const_iterator(const KeptDesigns* list, std::size_t piece) : list_(list) {
            enterPiece(piece);
        }
        void enterPiece(std::size_t piece);

        const KeptDesigns* list_ = nullptr;
        std::size_t piece_ = 0;
        const ExploredDesign* at_ = nullptr;
        const ExploredDesign* pieceEnd_ = nullptr;
    };

    KeptDesigns() = default;
    explicit KeptDesigns(std::vector<ExploredDesign> designs);

    // Takes a buffer over; its pieces are added with `append`.
    std::size_t adopt(DesignBuffer buffer);
    // The next `count` designs of the list are those of buffer `buffer` from `begin` on.
    void append(std::size_t buffer, std::size_t begin, std::size_t count);

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const ExploredDesign& operator[](std::size_t place) const;
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, pieces_.size()}; }

    friend bool operator==(const KeptDesigns& a, const KeptDesigns& b);

  private:
    std::vector<DesignBuffer> buffers_;
    std::vector<Piece> pieces_;
    std::size_t size_ = 0;
};

}  // namespace trafo
