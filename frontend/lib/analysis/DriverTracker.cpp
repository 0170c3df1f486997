//===- DriverTracker.cpp - Which processes write each variable ------------===//

#include "DriverTracker.h"

#include "slang/ast/AllSymbols.h"

namespace slang::analysis {

using namespace slang::ast;

namespace {

// Detects writes to one variable or net that may not coexist. Both entry points wrap a write as a
// driver, with a null procedure for continuous ones, and hand it to `add`. That compares it with
// the drivers stored for the same symbol, asks `conflict` about those whose bits overlap, and
// files at most one diagnostic per symbol. Neither entry point consults `isTracked`, so filtering
// is up to the caller. Arrival order matters: the later driver carries the diagnostic and the
// earlier one the note.
bool isExclusiveProcedure(ProceduralBlockKind kind) {
  return kind == ProceduralBlockKind::AlwaysComb ||
         kind == ProceduralBlockKind::AlwaysFF ||
         kind == ProceduralBlockKind::AlwaysLatch;
}

/// `uwire` nets, and nets of a nettype with nothing to resolve several
/// drivers, take one driver at most (IEEE 1800-2017 6.6.2, 6.6.7).
bool isSingleDriverNet(const NetSymbol &net) {
  if (net.netType.netKind == NetKind::UWire)
    return true;
  return net.netType.netKind == NetKind::UserDefined &&
         !net.netType.getResolutionFunction();
}

} // namespace

bool DriverTracker::isTracked(const ValueSymbol &symbol) {
  if (auto *net = symbol.as_if<NetSymbol>())
    return isSingleDriverNet(*net);
  auto *variable = symbol.as_if<VariableSymbol>();
  // Formal arguments and class properties also pass the cast, being derived from variables, so the
  // exact kind is tested too.
  if (!variable || symbol.kind != SymbolKind::Variable ||
      variable->lifetime != VariableLifetime::Static)
    return false;
  const Scope *parent = symbol.getParentScope();
  if (!parent)
    return false;
  // A static local of a procedure or subroutine passes the lifetime test, but its parent scope is
  // not listed here, so it is left out.
  switch (parent->asSymbol().kind) {
  case SymbolKind::InstanceBody:
  case SymbolKind::GenerateBlock:
  case SymbolKind::CompilationUnit:
  case SymbolKind::Package:
    return true;
  default:
    return false;
  }
}

void DriverTracker::addContinuous(const ValueSymbol &symbol, BitIntervals bits,
                                  SourceRange range) {
  add(symbol, Driver{nullptr, std::move(bits), range});
}

void DriverTracker::addProcedural(const ValueSymbol &symbol, BitIntervals bits,
                                  SourceRange range,
                                  const ProceduralBlockSymbol &procedure) {
  add(symbol, Driver{&procedure, std::move(bits), range});
}

void DriverTracker::add(const ValueSymbol &symbol, Driver driver) {
  auto &list = drivers[&symbol];
  // Has to run before the duplicate test below. Null procedures compare equal there, so a second
  // continuous assignment to the same bits would be dropped unreported.
  if (!reported.contains(&symbol)) {
    for (const Driver &earlier : list) {
      // Disjoint writes coexist: bits 0-3 and 4-7 written by two `always_ff` procedures raise
      // nothing.
      if (!earlier.bits.overlaps(driver.bits))
        continue;
      auto [code, procedureName] = conflict(earlier, driver);
      if (!code)
        continue;
      if (symbol.kind == SymbolKind::Net)
        code = diag::MultipleNetDrivers;
      Diagnostic &diag = diagnostics.add(code, driver.range);
      diag << symbol.name;
      if (!procedureName.empty())
        diag << procedureName;
      diag.addNote(diag::NoteOtherDriver, earlier.range);
      reported.insert(&symbol);
      break;
    }
  }
  // Writes of one procedure are kept once per distinct set of bits, so
  // that a procedure assigning a variable many times stays cheap.
  for (Driver &existing : list)
    if (existing.procedure == driver.procedure && existing.bits == driver.bits)
      return;
  list.push_back(std::move(driver));
}

std::pair<DiagCode, std::string_view>
DriverTracker::conflict(const Driver &earlier, const Driver &later) const {
  if (!earlier.procedure && !later.procedure)
    return {diag::MultipleContAssigns, {}};
  if (!earlier.procedure || !later.procedure)
    return {diag::MixedVarAssigns, {}};
  if (earlier.procedure == later.procedure)
    return {};

  ProceduralBlockKind first = earlier.procedure->procedureKind;
  ProceduralBlockKind second = later.procedure->procedureKind;
  // When both procedures are exclusive, the message names the earlier one. Two procedures of other
  // kinds, such as plain `always` and `initial`, leave this null and may share bits.
  const ProceduralBlockSymbol *exclusive =
      isExclusiveProcedure(first)    ? earlier.procedure
      : isExclusiveProcedure(second) ? later.procedure
                                     : nullptr;
  if (!exclusive)
    return {};
  std::string_view keyword = getProcedureKindKeyword(exclusive->procedureKind);
  // Giving a register its start value from an `initial` procedure is
  // common enough in test benches to be only a warning.
  if (first == ProceduralBlockKind::Initial ||
      second == ProceduralBlockKind::Initial) {
    if (hasFlag(options.flags, AnalysisFlags::AllowDupInitialDrivers))
      return {};
    return {diag::InitialAndAlwaysAssigns, keyword};
  }
  return {diag::MultipleAlwaysAssigns, keyword};
}

} // namespace slang::analysis
