// fest-queries' towns in position order, the view that a query's walk reads: short sorted chunks,
// so that a few towns go in where they belong without moving the others, and many are put in order
// at once.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "festival/fest_queries_index.hpp"

namespace fest_queries_detail {

// A town as the view lists it: its position, and the index slot that holds its weight.
struct Town {
  std::int32_t position;
  TownIndex::Slot slot;
};

inline constexpr auto by_position = [](const Town& a, const Town& b) { return a.position < b.position; };

// Sorts towns by position. Many are sorted by their positions' digits of 11 bits, the lowest digit
// first, each pass keeping the order of the one before among equal digits (a pass that would move
// nothing, all towns sharing its digit, is left out); that costs a copy of the towns for the time
// of the sort, and a few passes over them instead of some twenty comparisons for each.
inline void sort_by_position(std::vector<Town>& towns) {
  constexpr unsigned digit_bits = 11;
  constexpr std::size_t digits = std::size_t{1} << digit_bits;
  if (towns.size() < 8 * digits) {
    std::sort(towns.begin(), towns.end(), by_position);
    return;
  }
  std::vector<Town> other(towns.size());
  Town* from = towns.data();
  Town* to = other.data();
  for (unsigned shift = 0; shift < 32; shift += digit_bits) {
    auto digit_of = [shift](const Town& town) {  // of the position offset by 2^31, in the order of the signed ones
      return static_cast<std::size_t>(((static_cast<std::uint32_t>(town.position) ^ 0x80000000u) >> shift) &
                                      (digits - 1));
    };
    std::vector<std::size_t> next(digits);
    for (const Town* town = from; town != from + towns.size(); ++town) ++next[digit_of(*town)];
    if (next[digit_of(*from)] == towns.size()) continue;
    std::size_t sum = 0;
    for (std::size_t& count : next) sum += std::exchange(count, sum);
    for (const Town* town = from; town != from + towns.size(); ++town) to[next[digit_of(*town)]++] = *town;
    std::swap(from, to);
  }
  if (from != towns.data()) towns.swap(other);
}

// Towns of distinct positions, ascending, in chunks of at most chunk_size. The towns of a rebuild
// lie in one array, chunk after chunk; a chunk that fills up is split, its upper half moving to a
// chunk of its own.
class OrderedTowns {
 private:
  struct Chunk {
    Town* data;
    std::uint32_t count, capacity;
  };

 public:
  static constexpr std::uint32_t default_chunk_size = 256;
  explicit OrderedTowns(std::uint32_t chunk_size = default_chunk_size) : chunk_size_(std::max(chunk_size, 2u)) {}
  OrderedTowns(const OrderedTowns&) = delete;  // chunks point into the arrays
  OrderedTowns& operator=(const OrderedTowns&) = delete;

  // A place in the view: a town, or the end. Every chunk holds a town, so a place past a chunk's last
  // town is the next chunk's first.
  class Place {
   public:
    Place() = default;
    const Town& operator*() const { return chunk_->data[offset_]; }
    const Town* operator->() const { return chunk_->data + offset_; }
    Place& operator++() {
      if (++offset_ == chunk_->count) {
        ++chunk_;
        offset_ = 0;
      }
      return *this;
    }
    Place& operator--() {
      if (offset_ == 0) {
        --chunk_;
        offset_ = chunk_->count;
      }
      --offset_;
      return *this;
    }
    friend bool operator==(const Place&, const Place&) = default;
    // The town places on from this one (back where negative) if it lies in the same chunk, or null.
    const Town* in_chunk(std::ptrdiff_t places) const {
      const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(offset_) + places;
      return at >= 0 && at < static_cast<std::ptrdiff_t>(chunk_->count) ? chunk_->data + at : nullptr;
    }

   private:
    friend class OrderedTowns;
    Place(const Chunk* chunk, std::uint32_t offset) : chunk_(chunk), offset_(offset) {}
    const Chunk* chunk_ = nullptr;
    std::uint32_t offset_ = 0;
  };

  std::size_t size() const { return size_; }
  Place begin() const { return {chunks_.data(), 0}; }
  Place end() const { return {chunks_.data() + chunks_.size(), 0}; }

  // The first town at or above position, or the end.
  Place first_at_or_above(std::int32_t position) const {
    const std::size_t c = chunk_for(position);
    if (c > 0) {  // in chunk c - 1, if not past its last town
      const Chunk& chunk = chunks_[c - 1];
      const Town* const at = std::lower_bound(chunk.data, chunk.data + chunk.count, Town{position, 0}, by_position);
      if (at != chunk.data + chunk.count) return {&chunk, static_cast<std::uint32_t>(at - chunk.data)};
    }
    return {chunks_.data() + c, 0};
  }

  // Replaces the view by towns, which are sorted by position and distinct.
  void assign(std::vector<Town>&& towns) {
    extra_.clear();
    chunks_.clear();
    first_.clear();
    bulk_ = std::move(towns);
    size_ = bulk_.size();
    for (std::size_t k = 0; k < bulk_.size(); k += chunk_size_) {
      const auto count = static_cast<std::uint32_t>(std::min<std::size_t>(chunk_size_, bulk_.size() - k));
      chunks_.push_back({bulk_.data() + k, count, count});
      first_.push_back(bulk_[k].position);
    }
  }

  // Puts in a town whose position the view does not hold yet.
  void insert(Town town) {
    if (chunks_.empty()) {
      assign({town});
      return;
    }
    std::size_t c = chunk_for(town.position);
    c = c == 0 ? 0 : c - 1;  // the chunk whose first town is the last at or below town, or the first
    if (chunks_[c].count == chunks_[c].capacity) {
      make_room(c);
      if (c + 1 < chunks_.size() && first_[c + 1] < town.position) ++c;
    }
    Chunk& chunk = chunks_[c];
    Town* const end = chunk.data + chunk.count;
    Town* const at = std::lower_bound(chunk.data, end, town, by_position);
    std::move_backward(at, end, end + 1);
    *at = town;
    ++chunk.count;
    first_[c] = chunk.data[0].position;
    ++size_;
  }

  // Calls change(first, last) on the towns of every chunk, in position order; it may change the
  // towns' slots, not their positions.
  template <class Change>
  void change_each_chunk(Change change) {
    for (Chunk& chunk : chunks_) change(chunk.data, chunk.data + chunk.count);
  }

 private:
  // The first chunk whose first town is above position, or the number of chunks.
  std::size_t chunk_for(std::int32_t position) const {
    return static_cast<std::size_t>(std::upper_bound(first_.begin(), first_.end(), position) - first_.begin());
  }

  // Makes room in the full chunk c: a chunk of the rebuild's array that is shorter than chunk_size
  // moves to a chunk of its own; any other is split in halves.
  void make_room(std::size_t c) {
    Town* const fresh = extra_.emplace_back(std::make_unique<Town[]>(chunk_size_)).get();
    Chunk& chunk = chunks_[c];
    if (chunk.capacity < chunk_size_) {
      std::copy(chunk.data, chunk.data + chunk.count, fresh);
      chunk = {fresh, chunk.count, chunk_size_};
      return;
    }
    const std::uint32_t kept = chunk.count / 2;
    std::copy(chunk.data + kept, chunk.data + chunk.count, fresh);
    const Chunk upper{fresh, chunk.count - kept, chunk_size_};
    chunk.count = kept;
    chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(c) + 1, upper);
    first_.insert(first_.begin() + static_cast<std::ptrdiff_t>(c) + 1, upper.data[0].position);
  }

  std::uint32_t chunk_size_;
  std::vector<Town> bulk_;                      // the towns of the last rebuild
  std::vector<std::unique_ptr<Town[]>> extra_;  // chunks made since, each of chunk_size
  std::vector<Chunk> chunks_;                   // in position order, none empty
  std::vector<std::int32_t> first_;             // the first position of each chunk
  std::size_t size_ = 0;
};

}  // namespace fest_queries_detail
