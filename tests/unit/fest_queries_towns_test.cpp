// fest-queries' town table against a plain map of weights: the index that adds find their towns in
// and the ordered view that queries read, through adds, weights brought to 0 and back, and queries
// between them; and the sort that puts many new towns in order.
#include "festival/fest_queries_towns.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using fest_queries_detail::HashSeed;
using fest_queries_detail::OrderedTowns;
using fest_queries_detail::Ring;
using fest_queries_detail::Town;
using fest_queries_detail::TownIndex;
using fest_queries_detail::Towns;

// The plain answer: every position added to, with the sum of its weights modulo 2^32.
using Weights = std::map<std::int32_t, Ring>;
using Listing = std::vector<std::pair<std::int32_t, Ring>>;

constexpr HashSeed spreading{0x9E3779B97F4A7C15u, 12345};
// Every position has the same home slot, the last of the table's: every search runs on past the
// end of the table, round to its start.
constexpr HashSeed crowding{0, ~std::uint64_t{0}};

// Brings the towns up to date as a query does, then checks the view against weights: the towns of
// nonzero weight, each once, ascending, forwards and backwards; any other town listed is one of
// weight 0, counted as such, and they are at most half the view; and the first town at or above any
// position, as the walks look for it, is the plain answer's, as are the walks' starting points.
void expect_view(Towns& towns, const Weights& weights) {
  towns.bring_up_to_date();
  const OrderedTowns& ordered = towns.ordered();
  Listing weighted, expected;
  std::vector<std::int32_t> positions;
  std::size_t weightless = 0;
  for (OrderedTowns::Place town = ordered.begin(); town != ordered.end(); ++town) {
    ASSERT_TRUE(positions.empty() || positions.back() < town->position) << "not ascending at " << town->position;
    ASSERT_EQ(weights.count(town->position), 1u) << "never added: " << town->position;
    positions.push_back(town->position);
    if (towns.weight(*town) == 0) ++weightless;
    else weighted.emplace_back(town->position, towns.weight(*town));
  }
  for (const auto& [position, weight] : weights) {
    if (weight != 0) expected.emplace_back(position, weight);
  }
  EXPECT_EQ(weighted, expected);
  EXPECT_EQ(positions.size(), ordered.size());
  EXPECT_EQ(weightless, towns.weightless());
  EXPECT_LE(2 * weightless, ordered.size()) << "more than half the view weighs nothing";

  std::vector<std::int32_t> backwards;
  for (OrderedTowns::Place town = ordered.end(); town != ordered.begin();) backwards.push_back((--town)->position);
  std::reverse(backwards.begin(), backwards.end());
  EXPECT_EQ(backwards, positions);

  std::set<std::int32_t> probes{INT32_MIN, INT32_MIN + 1, -1, 0, 1, INT32_MAX};
  for (std::int32_t position : positions) {
    probes.insert(position);
    if (position > INT32_MIN) probes.insert(position - 1);
    if (position < INT32_MAX) probes.insert(position + 1);
  }
  // The walks' starting points, kept from one query to the next while no add changes the view.
  EXPECT_TRUE(towns.from_1() == ordered.first_at_or_above(1));
  EXPECT_TRUE(towns.from_0() == ordered.first_at_or_above(0));
  EXPECT_TRUE(towns.above_bottom() == ordered.first_at_or_above(INT32_MIN + 1));
  for (std::int32_t probe : probes) {
    const auto plain = std::lower_bound(positions.begin(), positions.end(), probe);
    const OrderedTowns::Place found = ordered.first_at_or_above(probe);
    if (plain == positions.end()) EXPECT_TRUE(found == ordered.end()) << "at or above " << probe;
    else EXPECT_TRUE(found != ordered.end() && found->position == *plain) << "at or above " << probe;
  }
}

// A step of a script: an add, or a query (the view checked).
struct Step {
  bool query;
  std::int32_t position, weight;
};
constexpr Step query{true, 0, 0};
Step add(std::int32_t position, std::int32_t weight) { return {false, position, weight}; }
std::vector<Step> adds(std::int32_t from, std::int32_t to, std::int32_t stride, std::int32_t weight) {
  std::vector<Step> steps;
  for (std::int32_t position = from; position <= to; position += stride) steps.push_back(add(position, weight));
  return steps;
}
std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

void run_script(const std::vector<Step>& steps, std::uint32_t chunk_size, HashSeed seed) {
  Towns towns(chunk_size, seed);
  Weights weights;
  for (std::size_t k = 0; k < steps.size(); ++k) {
    const Step& step = steps[k];
    if (step.query) {
      SCOPED_TRACE("the query at step " + std::to_string(k));
      expect_view(towns, weights);
      if (testing::Test::HasFatalFailure()) return;
    } else {
      towns.add(step.position, step.weight);
      weights[step.position] += static_cast<Ring>(step.weight);
    }
  }
}

struct Script {
  const char* name;
  std::vector<Step> steps;
};

// Positions between those already in the view, and beyond both ends, one add and one query each, in
// an order that reaches every part of it: with short chunks, full chunks split again and again.
std::vector<Step> one_by_one_between(std::int32_t from, std::int32_t to) {
  std::vector<Step> steps;
  std::vector<std::int32_t> positions;
  for (std::int32_t position = from; position <= to; position += 2) positions.push_back(position);
  std::shuffle(positions.begin(), positions.end(), std::mt19937(7));
  for (std::int32_t position : positions) steps = steps + std::vector<Step>{add(position, 3), query};
  return steps;
}

TEST(FestQueriesTowns, Scripts) {
  const Script scripts[] = {
      {"a town brought to 0 between two queries, then given weight again",
       {add(5, 2), query, add(5, -2), query, add(5, 3), query}},
      {"brought to 0 and given weight again with no query between",
       {add(5, 2), add(5, -2), add(5, 3), query, add(6, 1), add(6, -1), query}},
      {"weights summing to 2^32", {add(5, INT32_MIN), add(5, INT32_MIN), query, add(5, 1), query}},
      {"a first add of weight 0 makes no town", {add(4, 0), add(-4, 0), query, add(4, 1), query}},
      {"the town at 0 and the ends of the range",
       {add(0, 1), add(INT32_MIN, 2), add(INT32_MAX, 3), add(-1, 4), add(1, 5), query, add(0, -1), query,
        add(INT32_MIN, -2), add(0, 7), query, add(INT32_MIN, 2), query}},
      {"most towns brought to 0 are dropped, and one given weight again is a new town",
       adds(1, 40, 1, 1) + std::vector<Step>{query} + adds(1, 30, 1, -1) +
           std::vector<Step>{query, add(7, 5), query, add(7, -5), add(8, 1), query, add(7, 1), query}},
      {"towns brought to 0 but for a few, then queries without adds",
       adds(1, 60, 1, 2) + std::vector<Step>{query} + adds(3, 60, 1, -2) + std::vector<Step>{query, query}},
      {"few adds between queries go into the view one by one",
       adds(0, 200, 2, 1) + std::vector<Step>{query} + one_by_one_between(-21, 221)},
      {"a query after many adds merges them into the view", adds(0, 400, 4, 1) + std::vector<Step>{query} +
                                                                adds(2, 402, 4, 2) + std::vector<Step>{query} +
                                                                adds(-200, 600, 3, 1) + std::vector<Step>{query}},
      {"the index grows while towns are in the view, some of weight 0",
       std::vector<Step>{add(10, 1), add(20, 1), add(30, 1), add(0, 1), query, add(20, -1)} + adds(100, 2000, 7, 1) +
           std::vector<Step>{add(10, 4), add(20, 1), add(0, -1), query}},
      {"a first add and weight again, many adds apart", std::vector<Step>{add(-9, 1)} + adds(100, 150, 1, 1) +
                                                            std::vector<Step>{add(-9, -1)} + adds(151, 200, 1, 1) +
                                                            std::vector<Step>{add(-9, 2), query}},
  };
  for (const Script& script : scripts) {
    for (std::uint32_t chunk_size : {2u, 3u, 4u, OrderedTowns::default_chunk_size}) {
      for (const HashSeed& seed : {spreading, crowding}) {
        SCOPED_TRACE(std::string(script.name) + ", chunks of " + std::to_string(chunk_size) +
                     (seed.factor == 0 ? ", every position at one home slot" : ""));
        run_script(script.steps, chunk_size, seed);
      }
    }
  }
}

// Random streams of adds and queries over few positions, so that weights come back to 0 and are
// given again, towns are dropped and made anew, and the view is brought up to date both ways,
// through short chunks and a hash that sends every position to one slot.
TEST(FestQueriesTowns, RandomStreams) {
  for (unsigned stream = 0; stream < 40; ++stream) {
    std::mt19937 rng(stream);
    const int spread = stream % 2 == 0 ? 30 : 300;
    std::uniform_int_distribution<std::int32_t> position(-spread, spread), small_weight(-2, 2);
    std::vector<Step> steps;
    Weights weights;
    for (int k = 0; k < 1500; ++k) {
      const unsigned kind = rng() % 16;
      if (kind == 0) {
        steps.push_back(query);
      } else if (kind <= 3 && !weights.empty()) {  // an earlier town brought to 0
        auto town = weights.begin();
        std::advance(town, static_cast<long>(rng() % weights.size()));
        steps.push_back(add(town->first, static_cast<std::int32_t>(0u - town->second)));
        town->second = 0;
      } else {
        const std::int32_t weight = kind == 4 ? static_cast<std::int32_t>(rng()) : small_weight(rng);
        steps.push_back(add(position(rng), weight));
        weights[steps.back().position] += static_cast<Ring>(weight);
      }
    }
    steps.push_back(query);
    SCOPED_TRACE("stream " + std::to_string(stream));
    run_script(steps, stream % 3 == 0 ? 2u : 5u, stream % 4 < 2 ? spreading : crowding);
    if (HasFatalFailure()) return;
  }
}

// Many towns added at once are put in order by their digits: positive and negative positions, the
// ends of the range, and positions close together, whose high digits are all alike.
TEST(FestQueriesTowns, SortOfManyTowns) {
  struct Case {
    const char* name;
    std::uint32_t count;
    std::int32_t low, high;
  };
  const Case cases[] = {
      {"few towns, by comparison", 1000, INT32_MIN, INT32_MAX},
      {"anywhere in the range", 100'000, INT32_MIN, INT32_MAX},
      {"close to 0 on both sides", 60'000, -40'000, 40'000},
      {"all positive, close together", 50'000, 1'000'000, 1'060'000},
      {"all negative, close together", 50'000, -1'060'000, -1'000'000},
      {"at the bottom of the range", 50'000, INT32_MIN, INT32_MIN + 70'000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::mt19937 rng(c.count);
    std::uniform_int_distribution<std::int32_t> position(c.low, c.high);
    std::set<std::int32_t> distinct{c.low, c.high};
    while (distinct.size() < c.count) distinct.insert(position(rng));
    std::vector<Town> towns;
    towns.reserve(distinct.size());
    for (std::int32_t p : distinct) towns.push_back({p, static_cast<std::uint32_t>(towns.size())});
    std::shuffle(towns.begin(), towns.end(), rng);
    fest_queries_detail::sort_by_position(towns);
    ASSERT_EQ(towns.size(), distinct.size());
    std::uint32_t rank = 0;
    for (std::int32_t p : distinct) {
      ASSERT_EQ(towns[rank].position, p) << "at " << rank;
      ASSERT_EQ(towns[rank].slot, rank) << "a town's slot parted from its position at " << rank;
      ++rank;
    }
  }
}

}  // namespace

// A full index grows to room for twice the towns its table holds, whether or not it holds the town
// at 0, which has a slot of its own: counting that town too would make room for four times as many
// whenever a table fills up exactly, as three million adds in order did.
TEST(FestQueriesTowns, AFullIndexGrowsToTwiceItsTowns) {
  for (const bool with_0 : {false, true}) {
    SCOPED_TRACE(with_0 ? "with the town at 0" : "without it");
    TownIndex full(6, spreading);
    std::int32_t position = 1;
    if (with_0) full.insert(0, 1);
    while (full.has_room()) full.insert(position++, 1);
    const std::size_t held = static_cast<std::size_t>(position - 1);
    TownIndex grown = full.twice_as_large();
    std::size_t room = 0;
    for (; grown.has_room(); ++room) grown.insert(position++, 1);
    EXPECT_EQ(room, 2 * held);
  }
}
