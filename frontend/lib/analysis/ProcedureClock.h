//===- ProcedureClock.h - The clock a procedure gives its assertions -*- C++
//-*-//

#ifndef SLANG_LIB_ANALYSIS_PROCEDURECLOCK_H
#define SLANG_LIB_ANALYSIS_PROCEDURECLOCK_H

namespace slang::ast {
class ProceduralBlockSymbol;
class TimingControl;
} // namespace slang::ast

namespace slang::analysis {

/// The clock that concurrent assertions without a clock of their own
/// infer from the procedure around them (IEEE 1800-2017 16.14.6): the
/// event control at the head of an `always` or `always_ff` procedure when
/// it is a single edge event, or, among several events, the one edge
/// event whose signal the body does not read. Null otherwise.
const ast::TimingControl *
inferProcedureClock(const ast::ProceduralBlockSymbol &procedure);

} // namespace slang::analysis

#endif // SLANG_LIB_ANALYSIS_PROCEDURECLOCK_H
