//===- AnalysisOptions.h - Settings of the semantic analysis ----*- C++ -*-===//

#ifndef SLANG_ANALYSIS_ANALYSISOPTIONS_H
#define SLANG_ANALYSIS_ANALYSISOPTIONS_H

#include <cstdint>

namespace slang::analysis {

enum class AnalysisFlags : uint32_t {
  None = 0,
  /// `initial` procedures may write variables that an `always_comb`,
  /// `always_ff` or `always_latch` procedure also writes, as test benches
  /// do to give registers a start value.
  AllowDupInitialDrivers = 1 << 0,
};

constexpr AnalysisFlags operator|(AnalysisFlags a, AnalysisFlags b) {
  return AnalysisFlags(uint32_t(a) | uint32_t(b));
}
constexpr bool hasFlag(AnalysisFlags flags, AnalysisFlags flag) {
  return (uint32_t(flags) & uint32_t(flag)) != 0;
}

struct AnalysisOptions {
  AnalysisFlags flags = AnalysisFlags::None;
  /// The work allowed for proving that the items of one case statement
  /// cover every value of its selector; beyond it the statement is taken
  /// as covering them, so that no latch is reported on a guess.
  uint32_t maxCaseAnalysisSteps = 65535;
  /// The loop iterations (summed over nested loops) that the latch check
  /// follows one by one in one procedure; longer loops are analysed as
  /// loops that may not run at all.
  uint32_t maxLoopAnalysisSteps = 65535;
};

} // namespace slang::analysis

#endif // SLANG_ANALYSIS_ANALYSISOPTIONS_H
