//===- CaseCoverage.cpp - Whether case items match every value ------------===//
//
// Each constant item is a cube over the selector's bits: the bits it
// compares and their values, with the wildcard bits of `casez`, `casex` and
// `case inside` left out. The items cover the selector when the union of
// the cubes is every value, which splitting on one compared bit at a time
// decides.
//
//===----------------------------------------------------------------------===//

#include "CaseCoverage.h"

#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllStatements.h"
#include "slang/ast/EvalContext.h"
#include "slang/ast/types/AllTypes.h"

#include "llvm/ADT/SmallVector.h"

#include <optional>

namespace slang::analysis {

using namespace slang::ast;

namespace {

struct Cube {
  uint64_t value;
  /// The bits the item compares.
  uint64_t care;

  bool matches(uint64_t v) const { return ((v ^ value) & care) == 0; }
};

class CoverageSolver {
public:
  explicit CoverageSolver(uint32_t maxSteps) : maxSteps(maxSteps) {}

  /// Whether `cubes` cover every value of the bits in `free`; nothing when
  /// the step budget ran out.
  std::optional<bool> covers(llvm::ArrayRef<Cube> cubes, uint64_t free) {
    if (++steps > maxSteps)
      return std::nullopt;
    if (cubes.empty())
      return false;
    uint64_t compared = 0;
    for (const Cube &cube : cubes) {
      if ((cube.care & free) == 0)
        return true;
      compared |= cube.care & free;
    }
    uint64_t bit = compared & (~compared + 1);
    for (bool set : {false, true}) {
      llvm::SmallVector<Cube, 8> half;
      for (const Cube &cube : cubes)
        if (!(cube.care & bit) || bool(cube.value & bit) == set)
          half.push_back(cube);
      std::optional<bool> result = covers(half, free & ~bit);
      if (!result || !*result)
        return result;
    }
    return true;
  }

  bool step() { return ++steps <= maxSteps; }

private:
  uint32_t maxSteps;
  uint32_t steps = 0;
};

/// The cube of one item value; nothing when the item can match no
/// two-state value.
std::optional<Cube> toCube(const SVInt &value, bitwidth_t width,
                           CaseStatementCondition condition) {
  Cube cube{0, 0};
  for (bitwidth_t i = 0; i < width; ++i) {
    logic_t bit = value[int32_t(i)];
    uint64_t mask = uint64_t(1) << i;
    bool isZ = bit.value == logic_t::Z_VALUE;
    bool isX = bit.value == logic_t::X_VALUE;
    if (isZ && condition != CaseStatementCondition::Normal)
      continue;
    if (isX && (condition == CaseStatementCondition::WildcardXOrZ ||
                condition == CaseStatementCondition::Inside))
      continue;
    if (isX || isZ)
      return std::nullopt;
    cube.care |= mask;
    if (bit.value)
      cube.value |= mask;
  }
  return cube;
}

} // namespace

CaseCoverage analyzeCaseCoverage(const CaseStatement &stmt,
                                 EvalContext &context, uint32_t maxSteps) {
  const Type &selectorType = stmt.expr.type->getCanonicalType();
  bitwidth_t width = selectorType.getBitWidth();
  if (!selectorType.isIntegral() || width == 0 || width > 64)
    return CaseCoverage::Unknown;

  llvm::SmallVector<Cube, 16> cubes;
  for (const CaseStatement::ItemGroup &group : stmt.items) {
    for (const Expression *item : group.expressions) {
      if (item->kind == ExpressionKind::ValueRange)
        return CaseCoverage::Unknown;
      ConstantValue value =
          item->constant ? *item->constant : item->eval(context);
      if (!value.isInteger() || value.integer().getBitWidth() != width)
        return CaseCoverage::Unknown;
      if (std::optional<Cube> cube =
              toCube(value.integer(), width, stmt.condition))
        cubes.push_back(*cube);
    }
  }

  CoverageSolver solver(maxSteps);
  // An enum selector holds one of its values, which all must be listed.
  if (auto *enumType = selectorType.as_if<EnumType>();
      enumType && stmt.condition == CaseStatementCondition::Normal) {
    for (const EnumValueSymbol &enumerator : enumType->values()) {
      const ConstantValue &value = enumerator.getValue();
      if (!value.isInteger() || value.integer().hasUnknown())
        return CaseCoverage::Unknown;
      std::optional<uint64_t> bits = value.integer().as<uint64_t>();
      if (!bits)
        return CaseCoverage::Unknown;
      bool matched = false;
      for (const Cube &cube : cubes) {
        if (!solver.step())
          return CaseCoverage::Unknown;
        if (cube.matches(*bits)) {
          matched = true;
          break;
        }
      }
      if (!matched)
        return CaseCoverage::Partial;
    }
    return CaseCoverage::Full;
  }

  uint64_t all = width == 64 ? ~uint64_t(0) : (uint64_t(1) << width) - 1;
  std::optional<bool> result = solver.covers(cubes, all);
  if (!result)
    return CaseCoverage::Unknown;
  return *result ? CaseCoverage::Full : CaseCoverage::Partial;
}

} // namespace slang::analysis
