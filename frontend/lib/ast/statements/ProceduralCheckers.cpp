//===- ProceduralCheckers.cpp - Checkers instantiated in procedures -------===//
//
// A checker written among the statements of a procedure is elaborated like
// one written in a scope; its instances become members of the scope around
// the statement, so that the hierarchy holds them once. Their actuals are
// bound where the statement stands.
//
//===----------------------------------------------------------------------===//

#include "StatementBinding.h"

#include "../elaboration/CheckerElaboration.h"

#include "slang/ast/AllStatements.h"
#include "slang/ast/Compilation.h"

namespace slang::ast {

using namespace syntax;

namespace {

/// The event control an `always` procedure holding `syntax` starts with,
/// as in `always @(posedge clk)`; null when there is none.
const TimingControl *procedureClock(const SyntaxNode &syntax,
                                    const ASTContext &context) {
  // Each step moves to a parent node, so the walk ends at the tree's root.
  const SyntaxNode *node = syntax.parent;
  while (node && !node->as_if<ProceduralBlockSyntax>())
    node = node->parent;
  auto *procedure = node ? node->as_if<ProceduralBlockSyntax>() : nullptr;
  if (!procedure || (procedure->kind != SyntaxKind::AlwaysBlock &&
                     procedure->kind != SyntaxKind::AlwaysFFBlock))
    return nullptr;
  auto *timed = procedure->statement->as_if<TimingControlStatementSyntax>();
  if (!timed ||
      (timed->timingControl->kind != SyntaxKind::EventControl &&
       timed->timingControl->kind != SyntaxKind::EventControlWithExpression))
    return nullptr;
  return &bindTimingControl(*timed->timingControl, context, StatementContext());
}

} // namespace

const Statement &bindProceduralChecker(const HierarchyInstantiationSyntax &inst,
                                       const ASTContext &context,
                                       SourceRange range) {
  Compilation &comp = context.getCompilation();
  std::string_view name = inst.type.valueText();
  auto invalid = [&]() -> const Statement & {
    return comp.emplace<InvalidStatement>(nullptr, range);
  };

  const CheckerSymbol *checker =
      findChecker(context.scope, name, context.lookupLocation);
  if (!checker) {
    if (const DefinitionSymbol *definition = comp.getDefinition(name))
      context.addDiag(diag::InstanceInProcedure, inst.type.range())
          << definition->getKindString() << name;
    else
      context.addDiag(diag::UnknownModule, inst.type.range()) << name;
    return invalid();
  }
  for (const Scope *s = &context.scope; s; s = s->getParent()) {
    SymbolKind kind = s->asSymbol().kind;
    if (kind == SymbolKind::Subroutine) {
      context.addDiag(diag::CheckerInSubroutine, inst.type.range()) << name;
      return invalid();
    }
    if (kind != SymbolKind::StatementBlock)
      break;
  }

  llvm::SmallVector<const Symbol *, 2> instances;
  expandCheckerInstances(context.scope, *checker, inst, context.lookupLocation,
                         true, instances);
  if (const TimingControl *clock = procedureClock(inst, context))
    for (const Symbol *instance : instances)
      const_cast<CheckerInstanceBodySymbol &>(
          instance->as<CheckerInstanceSymbol>().body)
          .procedureClock = clock;
  // An unnamed block is no member of the hierarchy; the instances go to
  // the nearest scope around it that is.
  const Scope *owner = &context.scope;
  while (owner->asSymbol().kind == SymbolKind::StatementBlock &&
         owner->asSymbol().name.empty() && owner->getParent())
    owner = owner->getParent();
  for (const Symbol *instance : instances)
    const_cast<Scope *>(owner)->addMember(*instance);
  auto *memory = comp.getAllocator().Allocate<const Symbol *>(
      instances.empty() ? 1 : instances.size());
  std::copy(instances.begin(), instances.end(), memory);
  return comp.emplace<ProceduralCheckerStatement>(
      std::span<const Symbol *const>(memory, instances.size()), range);
}

} // namespace slang::ast
