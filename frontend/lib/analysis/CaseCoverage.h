//===- CaseCoverage.h - Whether case items match every value ----*- C++ -*-===//

#ifndef SLANG_LIB_ANALYSIS_CASECOVERAGE_H
#define SLANG_LIB_ANALYSIS_CASECOVERAGE_H

#include <cstdint>

namespace slang::ast {
class CaseStatement;
class EvalContext;
} // namespace slang::ast

namespace slang::analysis {

enum class CaseCoverage {
  /// Some two-state value of the selector matches no item.
  Partial,
  /// Every two-state value of the selector (every value of an enum
  /// selector) matches an item.
  Full,
  /// Items that are not constant, or more work than allowed.
  Unknown,
};

/// How the items of a case statement without a default cover the values
/// of its selector, found within `maxSteps` steps of work.
CaseCoverage analyzeCaseCoverage(const ast::CaseStatement &stmt,
                                 ast::EvalContext &context, uint32_t maxSteps);

} // namespace slang::analysis

#endif // SLANG_LIB_ANALYSIS_CASECOVERAGE_H
