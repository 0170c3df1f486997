//===- DriverTracker.h - Which processes write each variable ----*- C++ -*-===//
//
// IEEE 1800-2017 6.5 and 9.2.2 restrict who may write a variable: one
// continuous assignment at most, never mixed with procedural writes, and
// nothing besides the procedure itself for a variable that an
// `always_comb`, `always_ff` or `always_latch` procedure writes. The
// tracker records each write with the bits of the longest static prefix
// it writes and reports the first conflict per variable.
//
//===----------------------------------------------------------------------===//

#ifndef SLANG_LIB_ANALYSIS_DRIVERTRACKER_H
#define SLANG_LIB_ANALYSIS_DRIVERTRACKER_H

#include "BitIntervals.h"

#include "slang/analysis/AnalysisOptions.h"
#include "slang/diagnostics/Diagnostics.h"

#include "llvm/ADT/DenseMap.h"
#include "llvm/ADT/DenseSet.h"
#include "llvm/ADT/SmallVector.h"

namespace slang::ast {
class ProceduralBlockSymbol;
class ValueSymbol;
} // namespace slang::ast

namespace slang::analysis {

class DriverTracker {
public:
  DriverTracker(AnalysisOptions options, Diagnostics &diagnostics)
      : options(options), diagnostics(diagnostics) {}

  /// Whether writes to `symbol` are subject to the rules: static variables
  /// of the design, not the locals of procedures, subroutines or classes.
  static bool isTracked(const ast::ValueSymbol &symbol);

  /// A continuous assignment or an output connection of an instance.
  void addContinuous(const ast::ValueSymbol &symbol, BitIntervals bits,
                     SourceRange range);
  void addProcedural(const ast::ValueSymbol &symbol, BitIntervals bits,
                     SourceRange range,
                     const ast::ProceduralBlockSymbol &procedure);

private:
  struct Driver {
    /// Null for continuous drivers.
    const ast::ProceduralBlockSymbol *procedure;
    BitIntervals bits;
    SourceRange range;
  };

  void add(const ast::ValueSymbol &symbol, Driver driver);
  /// The code and message argument of a conflict between two drivers;
  /// an invalid code when they may coexist.
  std::pair<DiagCode, std::string_view> conflict(const Driver &earlier,
                                                 const Driver &later) const;

  AnalysisOptions options;
  Diagnostics &diagnostics;
  llvm::DenseMap<const ast::ValueSymbol *, llvm::SmallVector<Driver, 2>>
      drivers;
  llvm::DenseSet<const ast::ValueSymbol *> reported;
};

} // namespace slang::analysis

#endif // SLANG_LIB_ANALYSIS_DRIVERTRACKER_H
