//===- ClockingUses.h - Clock variables, cycle delays, clocking events ---===//
//
// The uses of clocking blocks outside their declarations: samples and
// synchronous drives of clock variables, `##n` cycle delays, clocking block
// names used as events and `$global_clock`.
//
//===----------------------------------------------------------------------===//

#ifndef SLANG_LIB_AST_STATEMENTS_CLOCKINGUSES_H
#define SLANG_LIB_AST_STATEMENTS_CLOCKINGUSES_H

#include "slang/ast/ASTContext.h"
#include "slang/syntax/AllSyntax.h"

namespace slang::ast {

class ClockingBlockSymbol;
class ClockVarSymbol;
class Expression;
class TimingControl;

/// A clocking block named where a value stands (`bus.cb`, `vif.cb`): an
/// expression of type void that only event controls and member accesses
/// accept. `handle` is the virtual interface it is reached through, if any.
const Expression &bindClockingBlockReference(const ClockingBlockSymbol &block,
                                             const Expression *handle,
                                             SourceRange range,
                                             const ASTContext &context);

/// The event of the clocking block `expr` names; null for other
/// expressions.
const TimingControl *getClockingBlockEvent(const Expression &expr);

/// Reports a read of an output clock variable or a write of an input one;
/// whether `context` writes is told by its `LValue` flag.
void checkClockVarAccess(const ClockVarSymbol &var, SourceRange range,
                         const ASTContext &context);

/// The clock variable an assignment target drives, through selects; null
/// when the target is no clock variable.
const ClockVarSymbol *getDrivenClockVar(const Expression &target);

/// Checks the form of an assignment to a clock variable: only nonblocking,
/// and only delayed by cycles. `timing` is the intra-assignment control.
void checkSynchronousDrive(const ClockVarSymbol &var, bool isNonBlocking,
                           const syntax::TimingControlSyntax *timing,
                           SourceRange range, const ASTContext &context);

/// `##n`; the delay counts cycles of the default clocking, which must then
/// be in scope, unless the delay belongs to a synchronous drive.
const TimingControl &bindCycleDelay(const syntax::DelaySyntax &syntax,
                                    const ASTContext &context,
                                    bool isDriveDelay);

/// The event of the global clocking in effect when `syntax` is
/// `$global_clock`, or an invalid control after a diagnostic when there is
/// none; null when `syntax` is anything else.
const TimingControl *
bindGlobalClockEvent(const syntax::ExpressionSyntax &syntax,
                     const ASTContext &context);

} // namespace slang::ast

#endif // SLANG_LIB_AST_STATEMENTS_CLOCKINGUSES_H
