// The designs a sweep keeps, in the sweep's order, left in the buffers the threads made them in:
// the list is the buffers and the pieces of them that follow one another. Read in order or by
// place; gathering them costs no copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>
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
    template <bool Const>
    class Iterator {
        using List = std::conditional_t<Const, const KeptDesigns, KeptDesigns>;

      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = ExploredDesign;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<Const, const ExploredDesign*, ExploredDesign*>;
        using reference = std::conditional_t<Const, const ExploredDesign&, ExploredDesign&>;

        Iterator() = default;
        reference operator*() const { return *at_; }
        pointer operator->() const { return at_; }
        Iterator& operator++() {
            if (++at_ == pieceEnd_) enterPiece(piece_ + 1);
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.at_ == b.at_; }

      private:
        friend class KeptDesigns;
        Iterator(List* list, std::size_t piece) : list_(list) { enterPiece(piece); }
        void enterPiece(std::size_t piece) {
            piece_ = piece;
            if (piece_ >= list_->pieces_.size()) {
                at_ = nullptr;
                pieceEnd_ = nullptr;
                return;
            }
            const Piece& p = list_->pieces_[piece_];
            at_ = list_->buffers_[p.buffer].data() + p.begin;
            pieceEnd_ = at_ + p.count;
        }

        List* list_ = nullptr;
        std::size_t piece_ = 0;
        pointer at_ = nullptr;
        pointer pieceEnd_ = nullptr;
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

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
    iterator begin() { return {this, 0}; }
    iterator end() { return {this, pieces_.size()}; }

    friend bool operator==(const KeptDesigns& a, const KeptDesigns& b);

  private:
    std::vector<DesignBuffer> buffers_;
    std::vector<Piece> pieces_;
    std::size_t size_ = 0;
};

}  // namespace trafo
