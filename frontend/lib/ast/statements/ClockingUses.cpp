//===- ClockingUses.cpp - Clock variables, cycle delays, clocking events -===//

#include "ClockingUses.h"

#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/TimingControl.h"

namespace slang::ast {

using namespace syntax;

namespace {

/// The default clocking a cycle delay in `scope` counts: the one of its
/// design element, which also holds for the classes declared inside it.
const ClockingBlockSymbol *findDefaultClocking(const Scope &scope) {
  Compilation &comp = scope.getCompilation();
  const Scope *current = &scope;
  while (current) {
    // The starting scope is asked first, before any class around it is considered.
    if (const ClockingBlockSymbol *block = comp.getDefaultClocking(*current))
      return block;
    // Step out of the innermost class; scopes nest finitely.
    const Scope *owner = current;
    // For a delay in a method of class C inside module M, the walk climbs from the method to C and
    // continues at M. A class nested in C adds one more round. Without an enclosing class the
    // owner ends up null and the search stops.
    while (owner && owner->asSymbol().kind != SymbolKind::ClassType)
      owner = owner->getParent();
    current = owner ? owner->getParent() : nullptr;
  }
  return nullptr;
}

bool isGlobalClockName(const ExpressionSyntax &syntax) {
  const ExpressionSyntax *name = &syntax;
  if (auto *call = name->as_if<InvocationExpressionSyntax>()) {
    // Both $global_clock and $global_clock() are accepted; a call with arguments is not taken for
    // the global clock.
    if (call->arguments && !call->arguments->parameters.empty())
      return false;
    name = call->left;
  }
  auto *system = name->as_if<SystemNameSyntax>();
  return system && system->systemIdentifier.valueText() == "$global_clock";
}

} // namespace

const Expression &bindClockingBlockReference(const ClockingBlockSymbol &block,
                                             const Expression *handle,
                                             SourceRange range,
                                             const ASTContext &context) {
  Compilation &comp = context.getCompilation();
  auto &reference =
      comp.emplace<ArbitrarySymbolExpression>(comp.getVoidType(), block, range);
  // The handle is kept on the reference so that the virtual interface used to reach the block is
  // not lost; it is null for a direct name.
  reference.handle = handle;
  return reference;
}

const TimingControl *getClockingBlockEvent(const Expression &expr) {
  auto *reference = expr.as_if<ArbitrarySymbolExpression>();
  auto *block =
      reference ? reference->symbol.as_if<ClockingBlockSymbol>() : nullptr;
  // Null covers both an expression of another kind and a reference to a symbol that is not a
  // clocking block.
  return block ? &block->getEvent() : nullptr;
}

void checkClockVarAccess(const ClockVarSymbol &var, SourceRange range,
                         const ASTContext &context) {
  // An inout variable passes in both directions. The check only reports and returns nothing, so
  // the caller cannot tell from it whether the access was wrong.
  bool writes = hasFlag(context.flags, ASTFlags::LValue);
  if (writes && var.direction == ArgumentDirection::In)
    context.addDiag(diag::ClockVarWriteInput, range) << var.name;
  else if (!writes && var.direction == ArgumentDirection::Out)
    context.addDiag(diag::ClockVarReadOutput, range) << var.name;
}

const ClockVarSymbol *getDrivenClockVar(const Expression &target) {
  const Expression *current = &target;
  // Selects nest no deeper than the target's syntax.
  while (true) {
    // For a target such as cb.data[7:4][0], each round peels one select until the named variable
    // is reached.
    if (auto *element = current->as_if<ElementSelectExpression>()) {
      current = &element->value();
      continue;
    }
    if (auto *range = current->as_if<RangeSelectExpression>()) {
      current = &range->value();
      continue;
    }
    break;
  }
  // A variable reached by a hierarchical name and one reached through a member access are
  // different expression kinds. The loop above stops at a member access because its member is
  // itself the candidate.
  const Symbol *symbol = nullptr;
  if (auto *hierarchical = current->as_if<HierarchicalValueExpression>())
    symbol = &hierarchical->symbol;
  else if (auto *member = current->as_if<MemberAccessExpression>())
    symbol = &member->member;
  return symbol ? symbol->as_if<ClockVarSymbol>() : nullptr;
}

void checkSynchronousDrive(const ClockVarSymbol &var, bool isNonBlocking,
                           const TimingControlSyntax *timing, SourceRange range,
                           const ASTContext &context) {
  // Returning here leaves a blocking drive with one diagnostic, whatever delay it also carries.
  if (!isNonBlocking) {
    context.addDiag(diag::ClockVarBlockingDrive, range) << var.name;
    return;
  }
  // A missing delay is fine; of those present, just the ##n form passes.
  if (timing && timing->kind != SyntaxKind::CycleDelay)
    context.addDiag(diag::ClockVarDriveDelay, timing->sourceRange())
        << var.name;
}

const TimingControl &bindCycleDelay(const DelaySyntax &syntax,
                                    const ASTContext &context,
                                    bool isDriveDelay) {
  Compilation &comp = context.getCompilation();
  SourceRange range = syntax.sourceRange();
  // A drive counts cycles of its clock variable's own block.
  if (!isDriveDelay && !findDefaultClocking(context.scope)) {
    context.addDiag(diag::NoDefaultClocking, range);
    return comp.emplace<InvalidTimingControl>(range);
  }
  // The count is bound as an ordinary expression and need not be constant; the test below asks for
  // an integral type and nothing about its value.
  const Expression &count = Expression::bind(*syntax.delayValue, context);
  if (count.bad())
    return comp.emplace<InvalidTimingControl>(range);
  if (!count.type->isIntegral()) {
    context.addDiag(diag::CountNotIntegral, count.sourceRange)
        << count.type->toString();
    return comp.emplace<InvalidTimingControl>(range);
  }
  return comp.emplace<CycleDelayControl>(count, range);
}

const TimingControl *bindGlobalClockEvent(const ExpressionSyntax &syntax,
                                          const ASTContext &context) {
  // Null means that the syntax is some other event, which the caller still has to bind.
  if (!isGlobalClockName(syntax))
    return nullptr;
  if (const ClockingBlockSymbol *block =
          context.getCompilation().getGlobalClocking(context.scope))
    return &block->getEvent();
  context.addDiag(diag::NoGlobalClocking, syntax.sourceRange());
  // A non-null invalid control marks the syntax as handled, so that it is not taken for an
  // ordinary event expression.
  return &context.getCompilation().emplace<InvalidTimingControl>(
      syntax.sourceRange());
}

} // namespace slang::ast
