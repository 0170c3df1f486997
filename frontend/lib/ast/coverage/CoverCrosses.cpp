//===- CoverCrosses.cpp - Crosses and their bins --------------------------===//
//
// A cross combines coverpoints of its covergroup, explicit or implicit
// (IEEE 1800-2017 19.6). Its bins select combinations with `binsof(cp)`,
// `binsof(cp.bin)`, `intersect {...}`, `!`, `&&` and `||`, filters with
// `with (...)` that see the crossed coverpoints by name, `matches` counts,
// and cross queues computed by functions declared in the cross. A name that
// is not one of the crossed items, or a bin its coverpoint lacks, is an
// error.
//
//===----------------------------------------------------------------------===//

#include "CoverageElaboration.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/types/AllTypes.h"

#include "llvm/ADT/SmallVector.h"

namespace slang::ast {

using namespace syntax;

// Like the other two getters, this resolves the cross on first use, so its targets, guard and
// options are bound together once.
std::span<const CoverpointSymbol *const> CoverCrossSymbol::getTargets() const {
  resolve();
  return targets;
}

const Expression *CoverCrossSymbol::getIffExpr() const {
  resolve();
  return iffExpr;
}

std::span<const Expression *const> CoverCrossSymbol::getOptions() const {
  resolve();
  return options;
}

// Fills in the coverpoints, the guard and the options from the syntax. A cross that has no syntax
// or parent yet is not marked as resolved, so a later call can still do the work.
void CoverCrossSymbol::resolve() const {
  if (resolved || !getSyntax() || !getParentScope())
    return;
  // Set before any binding, so that a request for this cross during the work returns at once
  // instead of starting over without end.
  resolved = true;
  const Scope &body = *getParentScope();
  Compilation &comp = body.getCompilation();
  const auto &syntax = getSyntax()->as<CoverCrossSyntax>();
  llvm::SmallVector<const CoverpointSymbol *, 4> list;
  for (const IdentifierNameSyntax *item : syntax.items) {
    // Every item names a coverpoint of the group or has an implicit one.
    const Symbol *found = body.find(item->identifier.valueText());
    // An item that finds no coverpoint is left out of the targets, with no diagnostic at this
    // place.
    if (auto *point = found ? found->as_if<CoverpointSymbol>() : nullptr)
      list.push_back(point);
  }
  if (!list.empty()) {
    auto *memory =
        comp.getAllocator().Allocate<const CoverpointSymbol *>(list.size());
    std::copy(list.begin(), list.end(), memory);
    targets = {memory, list.size()};
  }
  // The guard and the options are bound one level further out than the coverpoints, in the scope
  // around the body. Without that scope only the targets are set.
  const Scope *covergroup = body.asSymbol().getParentScope();
  if (!covergroup)
    return;
  iffExpr = bindCoverageGuard(syntax.iff,
                              ASTContext(*covergroup, LookupLocation::max));
  options = bindCoverageOptions(syntax.members, option, typeOption, *covergroup,
                                CoverageLevel::Cross);
}

namespace {

// Walks a bin's selection and gathers the expressions found in it: intersect values, a cross set
// and a filter. The operators that join the selections are followed but not recorded.
class CrossSelectBinder {
public:
  CrossSelectBinder(const CoverCrossSymbol &cross, const Scope &crossBody)
      : cross(cross), crossBody(crossBody),
        context(crossBody, LookupLocation::max) {}

  // Calls itself for the operands of `!`, `&&`, `||` and parentheses, until it reaches a selection
  // that bindCondition or bindSet can take.
  void bind(const ExpressionSyntax &syntax) {
    switch (syntax.kind) {
    case SyntaxKind::BinsSelectConditionExpression:
      bindCondition(syntax.as<BinsSelectConditionExpressionSyntax>());
      return;
    case SyntaxKind::UnaryLogicalNotExpression:
      bind(*syntax.as<PrefixUnaryExpressionSyntax>().operand);
      return;
    case SyntaxKind::LogicalAndExpression:
    case SyntaxKind::LogicalOrExpression: {
      auto &binary = syntax.as<BinaryExpressionSyntax>();
      bind(*binary.left);
      bind(*binary.right);
      return;
    }
    case SyntaxKind::ParenthesizedExpression:
      bind(*syntax.as<ParenthesizedExpressionSyntax>().expression);
      return;
    // The inner selection may be of any form, so it goes back through bind before the filter and
    // the count are handled.
    case SyntaxKind::BinSelectWithFilterExpr: {
      auto &with = syntax.as<BinSelectWithFilterExprSyntax>();
      bind(*with.expr);
      bindWith(*with.filter);
      bindMatches(with.matchesExpr);
      return;
    }
    // Goes straight to bindSet and not through bind, so that a bare condition with a count is
    // refused there instead of being accepted as a normal selection.
    case SyntaxKind::SimpleBinsSelectExpr: {
      auto &simple = syntax.as<SimpleBinsSelectExprSyntax>();
      bindSet(*simple.expr);
      bindMatches(simple.matchesExpr);
      return;
    }
    default:
      bindSet(syntax);
      return;
    }
  }

  // Collects the intersect values of the whole selection. It lives in the binder, so the caller
  // has to copy it before the binder goes away.
  llvm::SmallVector<const Expression *, 8> values;
  const Expression *setExpr = nullptr;
  const Expression *withExpr = nullptr;

private:
  // Only the coverpoints that this cross combines can be named; another coverpoint of the same
  // group is reported like an unknown name.
  const CoverpointSymbol *findTarget(parsing::Token name) {
    for (const CoverpointSymbol *point : cross.getTargets())
      if (point->name == name.valueText())
        return point;
    context.addDiag(diag::CoverageBinsofUnknown, name.range())
        << name.valueText();
    return nullptr;
  }

  void bindCondition(const BinsSelectConditionExpressionSyntax &syntax) {
    // `binsof(cp)` or `binsof(cp.bin)`.
    parsing::Token pointName, binName;
    if (auto *id = syntax.name->as_if<IdentifierNameSyntax>()) {
      pointName = id->identifier;
    } else if (auto *scoped = syntax.name->as_if<ScopedNameSyntax>();
               scoped && scoped->separator.kind == parsing::TokenKind::Dot &&
               scoped->left->kind == SyntaxKind::IdentifierName &&
               scoped->right->kind == SyntaxKind::IdentifierName) {
      pointName = scoped->left->as<IdentifierNameSyntax>().identifier;
      binName = scoped->right->as<IdentifierNameSyntax>().identifier;
    } else {
      context.addDiag(diag::CoverageSelectInvalid, syntax.name->sourceRange());
      return;
    }
    const CoverpointSymbol *point = findTarget(pointName);
    if (!point)
      return;
    if (binName.valid()) {
      // A missing bin is reported but does not end the work, so that the intersect ranges are
      // still bound and checked.
      const Symbol *bin = point->find(binName.valueText());
      if (!bin || bin->kind != SymbolKind::CoverageBin)
        context.addDiag(diag::CoverageBinUnknown, binName.range())
            << point->name << binName.valueText();
    }
    if (syntax.ranges)
      bindBinValues(*syntax.ranges, context, values);
  }

  /// The crossed coverpoints, seen by their names as values.
  void bindWith(const ExpressionSyntax &filter) {
    // The two lists run in step: entry i of each belongs to the same coverpoint.
    llvm::SmallVector<std::string_view, 4> names;
    llvm::SmallVector<const Type *, 4> types;
    for (const CoverpointSymbol *point : cross.getTargets()) {
      // A coverpoint whose type failed would give the filter a meaningless name, so the filter is
      // not bound and withExpr stays null.
      if (point->getType().isError())
        return;
      names.push_back(point->name);
      types.push_back(&point->getType());
    }
    withExpr = bindFilter(filter, names, types, crossBody);
  }

  // The count is evaluated for its checks and the number is not kept. `$` is no number and is
  // passed over.
  void bindMatches(const ExpressionSyntax *count) {
    if (count && count->kind != SyntaxKind::WildcardLiteralExpression)
      context.evalInteger(*count);
  }

  /// The cross itself, named for a `with` filter, or a cross set
  /// expression: a queue of tuples of values, usually from a function.
  void bindSet(const ExpressionSyntax &syntax) {
    // The cross's own name selects all its combinations, so there is nothing to bind. The test for
    // an empty name keeps a cross without a label from matching.
    if (auto *id = syntax.as_if<IdentifierNameSyntax>();
        id && !cross.name.empty() && id->identifier.valueText() == cross.name)
      return;
    if (syntax.kind == SyntaxKind::BinsSelectConditionExpression ||
        syntax.kind == SyntaxKind::UnaryLogicalNotExpression ||
        syntax.kind == SyntaxKind::LogicalAndExpression ||
        syntax.kind == SyntaxKind::LogicalOrExpression) {
      // `binsof(...) matches n`: only filtered selections and cross sets
      // have a count.
      context.addDiag(diag::CoverageSelectInvalid, syntax.sourceRange());
      return;
    }
    const Expression &bound = Expression::bind(syntax, context);
    if (bound.bad())
      return;
    // Queues are unpacked arrays, so they pass this test, while a single value does not.
    if (!bound.type->getCanonicalType().isUnpackedArray()) {
      context.addDiag(diag::CoverageSelectInvalid, bound.sourceRange);
      return;
    }
    setExpr = &bound;
  }

  const CoverCrossSymbol &cross;
  const Scope &crossBody;
  ASTContext context;
};

} // namespace

// The bin must have both syntax and a parent scope, as both are used without a test. An error
// leaves the affected parts of the result empty.
CrossBinExpressions resolveCrossBin(const CoverageBinSymbol &bin) {
  CrossBinExpressions result;
  const Scope &crossBody = *bin.getParentScope();
  // A cross bin sits in the cross body, whose parent is the cross. If that parent is anything
  // else, the bin is not a cross bin and an empty result is returned.
  auto *cross = crossBody.asSymbol().getParentScope()
                    ? crossBody.asSymbol()
                          .getParentScope()
                          ->asSymbol()
                          .as_if<CoverCrossSymbol>()
                    : nullptr;
  if (!cross)
    return result;
  Compilation &comp = crossBody.getCompilation();
  auto *select = bin.getSyntax()->as_if<BinsSelectionSyntax>();
  if (!select) {
    // `wildcard` and `[N]` forms belong to coverpoint bins only.
    comp.addDiag(diag::CoverageSelectInvalid, bin.getSyntax()->sourceRange());
    return result;
  }
  CrossSelectBinder binder(*cross, crossBody);
  binder.bind(*select->expr);
  // Copied because the binder's vector ends with this function.
  result.values = copyExpressions(comp, binder.values);
  result.setExpr = binder.setExpr;
  result.withExpr = binder.withExpr;
  // The bin's guard is bound in the cross body, unlike the guard of the cross itself, which is
  // bound in the covergroup's scope.
  result.iffExpr = bindCoverageGuard(
      select->iff, ASTContext(crossBody, LookupLocation::max));
  return result;
}

} // namespace slang::ast
