// fest-queries' index of the towns by position: where each town's weight is kept, found in the time
// of a hash lookup whatever the order of the positions.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <random>
#include <vector>

namespace fest_queries_detail {

// Weights are kept modulo 2^32, as every sum over the towns is.
using Ring = std::uint32_t;

// The two random numbers that choose the index's hash function for a run, so that no input can be
// made to crowd its positions onto few slots.
struct HashSeed {
  std::uint64_t factor, offset;  // an odd factor; with 0, every position has the same home slot
};

// A seed from the system's source of random numbers, or from the clock where there is none.
inline HashSeed random_seed() {
  std::uint64_t drawn[2]{};
  try {
    std::random_device device;
    for (std::uint64_t& value : drawn) value = (std::uint64_t{device()} << 32) | device();
  } catch (const std::exception&) {
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    drawn[0] = now * 0x9E3779B97F4A7C15u;
    drawn[1] = now ^ 0xD1B54A32D192ED03u;
  }
  return {drawn[0] | 1, drawn[1]};
}

// An open-addressing table of towns, each a position and its weight, probed linearly. Slots keep
// their towns until the table is rebuilt, so a slot number stays valid while the table lasts. A
// table slot holding position 0 is free: the town at position 0 has a slot of its own after the
// table's.
class TownIndex {
 public:
  using Slot = std::uint32_t;
  static constexpr Slot none = UINT32_MAX;

  // Room for at least towns towns before the table is full.
  TownIndex(std::size_t towns, HashSeed seed) : seed_(seed) {
    while (limit_of(bits_) < towns) ++bits_;
    slots_.resize((std::size_t{1} << bits_) + 1);
    limit_ = limit_of(bits_);
  }

  // The slot of the town at position, or none.
  Slot find(std::int32_t position) const {
    if (position == 0) return has_town_at_0_ ? zero_slot() : none;
    for (std::size_t k = home(position);; k = next(k)) {
      if (slots_[k].position == position) return static_cast<Slot>(k);
      if (slots_[k].position == 0) return none;
    }
  }

  // Stores a town that is not in the table yet; has_room() must hold.
  Slot insert(std::int32_t position, Ring weight) {
    if (position == 0) {
      has_town_at_0_ = true;
      slots_[zero_slot()].weight = weight;
      return zero_slot();
    }
    std::size_t k = home(position);
    while (slots_[k].position != 0) k = next(k);
    slots_[k] = {position, weight};
    ++held_;
    return static_cast<Slot>(k);
  }

  // Starts fetching the memory of the slot where a search for position begins.
  void prefetch(std::int32_t position) const { __builtin_prefetch(&slots_[home(position)]); }
  // The same for the slot of a town.
  void prefetch_slot(Slot slot) const { __builtin_prefetch(&slots_[slot]); }

  bool has_room() const { return held_ < limit_; }
  // An empty table with room for twice the towns this one's slots hold (the town at 0 has its own
  // slot in every table, so it is not counted: counting it would double the slots once more when
  // the table is full).
  TownIndex twice_as_large() const { return TownIndex(2 * held_, seed_); }
  std::size_t towns() const { return held_ + (has_town_at_0_ ? 1 : 0); }
  HashSeed seed() const { return seed_; }

  Ring& weight(Slot slot) { return slots_[slot].weight; }
  Ring weight(Slot slot) const { return slots_[slot].weight; }

 private:
  struct Entry {
    std::int32_t position;
    Ring weight;
  };

  // At most three quarters of the table's slots are taken, so that a probe stays short.
  static constexpr std::size_t limit_of(unsigned bits) { return (std::size_t{3} << bits) / 4; }

  // The multiply-add-shift hash: the top bits of factor * position + offset, modulo 2^64.
  std::size_t home(std::int32_t position) const {
    const std::uint64_t key = static_cast<std::uint32_t>(position);
    return static_cast<std::size_t>((seed_.factor * key + seed_.offset) >> (64 - bits_));
  }
  std::size_t next(std::size_t k) const { return (k + 1) & ((std::size_t{1} << bits_) - 1); }
  Slot zero_slot() const { return static_cast<Slot>(std::size_t{1} << bits_); }

  HashSeed seed_;
  unsigned bits_ = 4;
  std::vector<Entry> slots_;  // the table's, then the one of the town at 0
  std::size_t held_ = 0, limit_ = 0;
  bool has_town_at_0_ = false;
};

}  // namespace fest_queries_detail
