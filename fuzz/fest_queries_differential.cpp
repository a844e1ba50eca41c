// fest-queries against its reference, the described loops written plainly. The fuzzer's bytes
// choose a stream of commands, so that the interesting values come up often: positions near both
// ends of the 32-bit range (where a town's distance wraps), negative and huge weights, targets near
// the totals that the walk will meet, adds that bring a town's weight back to 0 and adds that give
// it weight again, numbers in decimal, octal and hexadecimal, commands glued to their first number,
// commands that do nothing, and an input that stops inside a command or at a malformed number. Runs
// of hundreds of towns at once, and of adds that bring a share of the towns to 0, between queries
// with few adds, make the program's ordered view of the towns grow one by one and be rebuilt, its
// chunks fill up and split, its index grow under it, and its towns of weight 0 pile up and be
// dropped, many times an input. Both programs run on the text; any difference in output or status
// is a finding.
//
// The reference sums over every town for every candidate, and a query may walk a billion steps, so
// inputs whose walks would cost the reference more than a few million town terms are passed over;
// and it searches its towns for every add, so an input holds at most a few thousand.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "festival/fest-queries.cpp"
#include "fuzz/differential.hpp"
#include "reference/fest-queries.hpp"

namespace fest_queries_differential {

constexpr std::size_t max_commands = 40;
constexpr std::uint64_t max_reference_work = 4'000'000;  // town terms
constexpr std::size_t max_towns = 3000;

struct Town {
  std::int32_t position, weight;
};

std::int32_t total_at(const std::vector<Town>& towns, std::int32_t y) {
  std::int32_t total = 0;
  for (const Town& town : towns) {
    total = wrap::add32(total, wrap::mul32(town.weight, wrap::abs32(wrap::sub32(town.position, y))));
  }
  return total;
}

// The reference's cost of one query, in town terms, or more than budget.
std::uint64_t query_work(const std::vector<Town>& towns, std::int32_t target, std::uint64_t budget) {
  auto difference = [target](std::int32_t total) { return wrap::abs32(wrap::sub32(total, target)); };
  const std::uint64_t per_site = towns.size() + 1;
  std::uint64_t work = per_site;
  std::int32_t best_total = total_at(towns, 0), failures = 0;
  for (std::int32_t step = 1; work <= budget; ++step) {
    work += 2 * per_site;
    const std::int32_t up_total = total_at(towns, step), down_total = total_at(towns, -step);
    if (difference(up_total) < difference(best_total)) best_total = up_total;
    else ++failures;
    if (difference(down_total) < difference(best_total)) best_total = down_total;
    else ++failures;
    if (difference(best_total) <= 3 || failures > 500) break;
  }
  return work;
}

class Builder {
 public:
  explicit Builder(FuzzedDataProvider& in) : in_(in) {}

  std::int32_t position() {
    switch (in_.ConsumeIntegralInRange(0, 3)) {
      case 0: return in_.ConsumeIntegralInRange<std::int32_t>(-40, 40);
      case 1: return wrap::add32(INT32_MIN, in_.ConsumeIntegralInRange<std::int32_t>(0, 300));
      case 2: return wrap::sub32(INT32_MAX, in_.ConsumeIntegralInRange<std::int32_t>(0, 300));
      default: return in_.ConsumeIntegral<std::int32_t>();
    }
  }
  std::int32_t weight() {
    switch (in_.ConsumeIntegralInRange(0, 3)) {
      case 0: return in_.ConsumeIntegralInRange<std::int32_t>(-5, 50);
      case 1: return wrap::add32(1 << 30, in_.ConsumeIntegralInRange<std::int32_t>(-3, 3));
      case 2: return wrap::neg32(in_.ConsumeIntegralInRange<std::int32_t>(0, 1 << 20));
      default: return in_.ConsumeIntegral<std::int32_t>();
    }
  }
  std::int32_t target(const std::vector<Town>& towns) {
    switch (in_.ConsumeIntegralInRange(0, 3)) {
      case 0: return in_.ConsumeIntegralInRange<std::int32_t>(-10, 200);
      case 1: {
        // Near the total at a site the walk reaches.
        std::int32_t y = in_.ConsumeIntegralInRange<std::int32_t>(-3000, 3000);
        return wrap::add32(total_at(towns, y), in_.ConsumeIntegralInRange<std::int32_t>(-8, 8));
      }
      case 2: return wrap::add32(INT32_MIN, in_.ConsumeIntegralInRange<std::int32_t>(-300, 300));
      default: return in_.ConsumeIntegral<std::int32_t>();
    }
  }

  void separator() {
    static constexpr const char* seps[] = {" ", "\n", "\r\n", "\t", "  \n "};
    text_ += seps[in_.ConsumeIntegralInRange<std::size_t>(0, 4)];
  }
  // A number that extract_long reads back as v.
  void number(std::int32_t v) {
    const std::uint32_t u = static_cast<std::uint32_t>(v);
    const bool negative = v < 0 && in_.ConsumeBool();
    const std::uint32_t magnitude = negative ? 0u - u : u;
    if (negative) text_ += '-';
    else if (in_.ConsumeIntegralInRange(0, 7) == 0) text_ += '+';
    char buf[40];
    switch (in_.ConsumeIntegralInRange(0, 4)) {
      case 0: std::snprintf(buf, sizeof buf, "0x%x", magnitude); break;
      case 1: std::snprintf(buf, sizeof buf, "0X%X", magnitude); break;
      case 2: std::snprintf(buf, sizeof buf, magnitude == 0 ? "0" : "0%o", magnitude); break;
      case 3:  // digits beyond 32 bits wrap
        std::snprintf(buf, sizeof buf, "%llu",
                      static_cast<unsigned long long>(magnitude) +
                          (std::uint64_t{1} << 32) * static_cast<std::uint64_t>(in_.ConsumeIntegralInRange(1, 3)));
        break;
      default: std::snprintf(buf, sizeof buf, "%u", magnitude); break;
    }
    text_ += buf;
  }
  // The command character, then its first number either glued to it or after white space.
  void command(char c) {
    text_ += c;
    if (in_.ConsumeBool()) separator();
  }

  std::string& text() { return text_; }

 private:
  FuzzedDataProvider& in_;
  std::string text_;
};

}  // namespace fest_queries_differential

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fest_queries_differential;
  FuzzedDataProvider in(data, size);
  Builder b(in);
  std::vector<Town> towns;
  std::int32_t position_or_target = 0, weight = 0;  // the program's command variables, as they stand
  std::uint64_t work = 0;
  auto add = [&](std::int32_t position, std::int32_t added) {
    for (Town& town : towns) {
      if (town.position == position) {
        town.weight = wrap::add32(town.weight, added);
        return;
      }
    }
    towns.push_back({position, added});
  };
  auto query = [&](std::int32_t target) {
    work += query_work(towns, target, max_reference_work);
    return work <= max_reference_work;
  };

  auto add_command = [&](std::int32_t position, std::int32_t added) {
    position_or_target = position;
    weight = added;
    b.command('1');
    b.number(position_or_target);
    b.separator();
    b.number(weight);
    b.separator();
    add(position_or_target, weight);
  };
  // The same in plain decimal, one a line, taking no bytes of the fuzzer's: for runs of many adds.
  auto plain_add_command = [&](std::int32_t position, std::int32_t added) {
    position_or_target = position;
    weight = added;
    b.text() += "1 " + std::to_string(position) + " " + std::to_string(added) + "\n";
    add(position, added);
  };

  for (std::size_t k = 0; k < max_commands && in.remaining_bytes() > 0; ++k) {
    const int kind = in.ConsumeIntegralInRange(0, 13);
    switch (kind) {
      case 0:
      case 1:
      case 2:
      case 3:
      case 4:
      case 5:
        if (kind >= 4 && !towns.empty()) {
          // A town already added: its weight brought back to 0, or more weight (a town of weight 0
          // weighs again, and one that the program has dropped is made anew).
          const Town& town = towns[in.ConsumeIntegralInRange<std::size_t>(0, towns.size() - 1)];
          add_command(town.position, kind == 4 ? wrap::neg32(town.weight) : b.weight());
        } else if (kind == 3 && !towns.empty()) {
          // Next to a town already added, so that a few new towns go in among many in the view.
          const Town& town = towns[in.ConsumeIntegralInRange<std::size_t>(0, towns.size() - 1)];
          const std::int32_t position = wrap::add32(town.position, in.ConsumeIntegralInRange<std::int32_t>(-2, 2));
          add_command(position, b.weight());
        } else {
          const std::int32_t position = b.position();
          add_command(position, b.weight());
        }
        break;
      case 6:
      case 7:
      case 8:
        position_or_target = b.target(towns);
        b.command('2');
        b.number(position_or_target);
        b.separator();
        if (!query(position_or_target)) return 0;
        break;
      case 12: {
        // A run of towns at evenly spaced positions, new or not, each with its weight: enough of
        // them to fill several of the view's chunks.
        const std::size_t room = max_towns - std::min(towns.size(), max_towns);
        const std::size_t count = std::min(in.ConsumeIntegralInRange<std::size_t>(1, 700), room);
        const std::int32_t first = b.position();
        const std::int32_t stride = in.ConsumeBool() ? in.ConsumeIntegralInRange<std::int32_t>(1, 3)
                                                     : in.ConsumeIntegralInRange<std::int32_t>(1, 1 << 22);
        const std::int32_t run_weight = b.weight(), other_weight = in.ConsumeBool() ? run_weight : b.weight();
        for (std::size_t i = 0; i < count; ++i) {
          plain_add_command(wrap::add32(first, wrap::mul32(static_cast<std::int32_t>(i), stride)),
                            i % 2 == 0 ? run_weight : other_weight);
        }
        break;
      }
      case 13: {
        // Every town, or every second or third, brought to 0, so that towns of weight 0 come to
        // outnumber the others.
        const std::size_t every = in.ConsumeIntegralInRange<std::size_t>(1, 3);
        const std::size_t listed = towns.size();
        for (std::size_t i = in.ConsumeIntegralInRange<std::size_t>(0, every - 1); i < listed; i += every) {
          plain_add_command(towns[i].position, wrap::neg32(towns[i].weight));
        }
        break;
      }
      case 9: {
        static constexpr char others[] = "0345abx+-.:";
        b.text() += others[in.ConsumeIntegralInRange<std::size_t>(0, sizeof others - 2)];
        b.separator();
        break;
      }
      case 10: {
        // The input ends inside a command, or at a malformed number; the command runs with what its
        // variables hold.
        static constexpr const char* malformed[] = {"x", "-", "+", "0x", "-0x", "g"};
        const char* bad = malformed[in.ConsumeIntegralInRange<std::size_t>(0, 5)];
        const bool malformed_number = in.ConsumeBool();
        if (in.ConsumeBool()) {
          b.command('1');
          if (in.ConsumeBool()) {  // the position read, the weight missing or malformed
            position_or_target = b.position();
            b.number(position_or_target);
            b.separator();
            if (malformed_number) {
              b.text() += bad;
              weight = 0;
            }
          } else if (malformed_number) {  // the position malformed: the weight is never read
            b.text() += bad;
            position_or_target = 0;
          }
          add(position_or_target, weight);
        } else {
          b.command('2');
          if (malformed_number) {
            b.text() += bad;
            position_or_target = 0;
          }
          if (!query(position_or_target)) return 0;
        }
        if (malformed_number) b.text() += " 2 5 1 7 7";  // never read
        k = max_commands;
        break;
      }
      default:
        b.text() += '\x1a';  // the end of the input; nothing after it is read
        b.text() += "2 5";
        k = max_commands;
        break;
    }
  }

  differential::expect_same_run(fest_queries, fest_queries_reference, b.text());
  return 0;
}
