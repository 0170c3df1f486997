//===- SVIntBench.cpp - Time per SVInt operation --------------------------===//
//
// Runs each operation over a ring of prepared operands and prints the mean
// time per operation. A checksum of the results keeps the work observable.
//
//===----------------------------------------------------------------------===//

#include "slang/numeric/SVInt.h"

#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

using namespace slang;

namespace {

// Measures SVInt operators and literal parsing and prints one line per measurement. main picks the
// widths, runAll passes one lambda per operator to measure, and measure builds both operand rings
// with makeOperands before it starts the clock, so operand construction stays out of the timing.
constexpr size_t RingSize = 1024;

// The engine is taken by reference, so a second call continues the random sequence and yields
// other operands than the first.
std::vector<SVInt> makeOperands(bitwidth_t bits, bool fourState,
                                std::mt19937_64 &engine) {
  std::vector<SVInt> operands;
  for (size_t i = 0; i < RingSize; ++i) {
    // Rounds up to whole 64-bit words: 32 bits need 1 word, 128 need 2 and 1024 need 16.
    std::vector<uint64_t> words((bits + 63) / 64);
    // Setting the low bit makes each word odd, so no two-state operand is zero and the division
    // benchmark has no zero divisor.
    for (uint64_t &word : words)
      word = engine() | 1;
    SVInt value(bits, words, true);
    if (fourState)
      value.setBit(int32_t(engine() % bits), logic_t::x);
    operands.push_back(std::move(value));
  }
  return operands;
}

template <typename Op>
void measure(const char *name, bitwidth_t bits, bool fourState, Op op) {
  // A seed fixed by width and state repeats the same operands on each run: 32 bits give 224 for
  // two-state and 225 for four-state.
  std::mt19937_64 engine(bits * 7 + fourState);
  std::vector<SVInt> lhs = makeOperands(bits, fourState, engine);
  // The right operands stay two-state, so unknown bits enter through the left side only.
  std::vector<SVInt> rhs = makeOperands(bits, false, engine);
  size_t iterations = bits <= 64 ? 4'000'000 : 400'000;
  uint64_t checksum = 0;
  auto start = std::chrono::steady_clock::now();
  for (size_t i = 0; i < iterations; ++i) {
    size_t slot = i % RingSize;
    // Since 7 and 1024 share no factor, the right index still visits every slot, but in another
    // order: slot 1 pairs with 7 and slot 147 with 1029 % 1024 = 5.
    SVInt result = op(lhs[slot], rhs[(slot * 7) % RingSize]);
    checksum += result.getRawPtr()[0];
  }
  auto elapsed = std::chrono::steady_clock::now() - start;
  double nanoseconds =
      std::chrono::duration<double, std::nano>(elapsed).count() / iterations;
  std::printf("%-10s %4u bits %-10s %8.2f ns/op   (checksum %016llx)\n", name,
              bits, fourState ? "four-state" : "two-state", nanoseconds,
              (unsigned long long)checksum);
}

void runAll(bitwidth_t bits, bool fourState) {
  measure("add", bits, fourState,
          [](const SVInt &a, const SVInt &b) { return a + b; });
  measure("mul", bits, fourState,
          [](const SVInt &a, const SVInt &b) { return a * b; });
  measure("div", bits, fourState,
          [](const SVInt &a, const SVInt &b) { return a / b; });
  measure("and", bits, fourState,
          [](const SVInt &a, const SVInt &b) { return a & b; });
  // The low word of the right operand is odd, so the shift amount is 1, 3, 5 or 7, below even the
  // narrowest width.
  measure("shl", bits, fourState, [](const SVInt &a, const SVInt &b) {
    return a.shl(b.getRawPtr()[0] % 8);
  });
  // Comparisons are wrapped in an SVInt because measure stores each result as one and reads its
  // first word.
  measure("equal", bits, fourState,
          [](const SVInt &a, const SVInt &b) { return SVInt(a == b); });
  measure("less", bits, fourState,
          [](const SVInt &a, const SVInt &b) { return SVInt(a < b); });
}

} // namespace

int main() {
  for (bitwidth_t bits : {32u, 64u, 128u, 1024u})
    runAll(bits, false);
  runAll(32, true);
  auto start = std::chrono::steady_clock::now();
  uint64_t checksum = 0;
  constexpr size_t parses = 1'000'000;
  for (size_t i = 0; i < parses; ++i)
    checksum += SVInt::fromString(i % 2 ? "32'hdead_beef" : "16'd12345")
                    ->getRawPtr()[0];
  double nanoseconds = std::chrono::duration<double, std::nano>(
                           std::chrono::steady_clock::now() - start)
                           .count() /
                       parses;
  std::printf("%-10s %-20s %8.2f ns/op   (checksum %016llx)\n", "parse",
              "sized literal", nanoseconds, (unsigned long long)checksum);
  return 0;
}
