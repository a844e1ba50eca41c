// fest-queries against its reference, the described loops written plainly. The fuzzer's bytes
// choose a stream of commands, so that the interesting values come up often: positions near both
// ends of the 32-bit range (where a town's distance wraps), negative and huge weights, targets near
// the totals that the walk will meet, adds that bring a town's weight back to 0 and adds that give
// it weight again, numbers in decimal, octal and hexadecimal, commands glued to their first number,
// commands that do nothing, and an input that stops inside a command or at a malformed number. Both
// programs run on the text; any difference in output or status is a finding.
//
// The reference sums over every town for every candidate, and a query may walk a billion steps, so
// inputs whose walks would cost the reference more than a few million town terms are passed over.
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
        std::snprintf(
            buf, sizeof buf, "%llu",
            static_cast<unsigned long long>(magnitude) + (std::uint64_t{1} << 32) * in_.ConsumeIntegralInRange(1, 3));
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

  for (std::size_t k = 0; k < max_commands && in.remaining_bytes() > 0; ++k) {
    const int kind = in.ConsumeIntegralInRange(0, 11);
    switch (kind) {
      case 0:
      case 1:
      case 2:
      case 3:
      case 4:
      case 5:
        if (kind >= 4 && !towns.empty()) {
          // A town already added: its weight brought back to 0 (the program then drops it), or
          // more weight (a town of weight 0 is stored again).
          const Town& town = towns[in.ConsumeIntegralInRange<std::size_t>(0, towns.size() - 1)];
          position_or_target = town.position;
          weight = kind == 4 ? wrap::neg32(town.weight) : b.weight();
        } else {
          position_or_target = b.position();
          weight = b.weight();
        }
        b.command('1');
        b.number(position_or_target);
        b.separator();
        b.number(weight);
        b.separator();
        add(position_or_target, weight);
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
