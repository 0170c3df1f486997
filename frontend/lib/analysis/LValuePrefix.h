//===- LValuePrefix.h - What an assignment target writes --------*- C++ -*-===//
//
// An assignment writes the longest static prefix of its target: the
// variable and the bits that the constant selects in the target pick out.
// A select whose index is not constant ends the prefix, so the write counts
// against every bit the selected value spans.
//
//===----------------------------------------------------------------------===//

#ifndef SLANG_LIB_ANALYSIS_LVALUEPREFIX_H
#define SLANG_LIB_ANALYSIS_LVALUEPREFIX_H

#include "BitIntervals.h"

#include "slang/text/SourceLocation.h"

#include "llvm/ADT/SmallVector.h"

#include <cstdint>
#include <string>

namespace slang::ast {
class EvalContext;
class Expression;
class Type;
class ValueSymbol;
} // namespace slang::ast

namespace slang::analysis {

struct LValuePrefix {
  const ast::ValueSymbol *symbol = nullptr;
  /// Positions in the symbol's flattened bits, as `flattenedWidth` counts
  /// them.
  uint64_t lo = 0;
  uint64_t hi = 0;
  /// False when a non-constant select cut the prefix short.
  bool isStatic = true;
  /// The target as written.
  SourceRange sourceRange;

  BitIntervals bits() const { return BitIntervals(lo, hi); }
};

/// The number of bits of a value of `type` when its packed and fixed-size
/// unpacked parts are laid side by side; 1 for types without a fixed size.
uint64_t flattenedWidth(const ast::Type &type);

/// Appends the prefixes an assignment to `target` writes: one per
/// variable, several for a concatenation. Selects are evaluated in
/// `context`, which may hold values of loop variables.
void collectLValuePrefixes(const ast::Expression &target,
                           ast::EvalContext &context,
                           llvm::SmallVectorImpl<LValuePrefix> &prefixes);

/// `name` or, when `bits` is part of a simple vector, `name[hi:lo]` in the
/// vector's own indices.
std::string describeBits(const ast::ValueSymbol &symbol,
                         const BitIntervals &bits);

} // namespace slang::analysis

#endif // SLANG_LIB_ANALYSIS_LVALUEPREFIX_H
