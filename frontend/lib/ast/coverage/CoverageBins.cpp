//===- CoverageBins.cpp - Bins of coverpoints -----------------------------===//
//
// A coverpoint bin collects values, `{1, [2:5], [8:$]}`, the elements of a
// set expression or transitions, `(1 => 2[*2] => 3)`, optionally filtered
// by `with (item ...)` and guarded by `iff` (IEEE 1800-2017 19.5). Its
// expressions are bound where the coverpoint's are, in the covergroup type;
// the count of `bins b[N]` must be a positive constant. The bins of a
// cross are resolved in CoverCrosses.cpp.
//
//===----------------------------------------------------------------------===//

#include "CoverageElaboration.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllStatements.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/types/AllTypes.h"

#include "llvm/ADT/SmallVector.h"

namespace slang::ast {

using namespace syntax;

// Resolves the bins of coverpoints on first request and answers questions about their form
// straight from the syntax. The getters of bound expressions call `resolve`, which fills the
// cached fields once and passes a bin whose parent is not a coverpoint to `resolveCrossBin`.
// Values are gathered in a temporary vector, then `copyExpressions` puts them in the compilation's
// allocator, so the spans handed out outlive the vector; an empty list gives an empty span without
// allocating. Expressions that fail to bind appear as null or are left out of the list, and users
// of the results must allow for both.
std::span<const Expression *const>
copyExpressions(Compilation &comp, llvm::ArrayRef<const Expression *> list) {
  if (list.empty())
    return {};
  auto *memory = comp.getAllocator().Allocate<const Expression *>(list.size());
  std::copy(list.begin(), list.end(), memory);
  return {memory, list.size()};
}

const Expression *bindBinValue(const ExpressionSyntax &syntax,
                               const ASTContext &context) {
  Compilation &comp = context.getCompilation();
  auto bindBound = [&](const ExpressionSyntax &bound) -> const Expression * {
    const Expression &value = Expression::bind(bound, context);
    if (value.bad())
      return nullptr;
    // `$` has no integral type, so it is let through by its expression kind; any other
    // non-integral bound is reported here.
    if (!value.type->isIntegral() &&
        value.kind != ExpressionKind::UnboundedLiteral) {
      context.addDiag(diag::BadSetMembershipType, value.sourceRange)
          << value.type->toString();
      return nullptr;
    }
    return &value;
  };
  auto *range = syntax.as_if<OpenRangeExpressionSyntax>();
  if (!range)
    return bindBound(syntax);
  // Only `[lo:hi]` is accepted; a range written with any other operator is rejected before its
  // bounds are bound.
  if (range->op.kind != parsing::TokenKind::Colon) {
    context.addDiag(diag::UnsupportedValueRangeTolerance, syntax.sourceRange());
    return nullptr;
  }
  // Both bounds are bound before either is tested, so errors in both are reported in one pass.
  const Expression *lower = bindBound(*range->left);
  const Expression *upper = bindBound(*range->right);
  if (!lower || !upper)
    return nullptr;
  // `$` stands for the lowest or highest value of the coverpoint.
  const Type *type = lower->type->isIntegral() ? lower->type : upper->type;
  // The range takes the type of its integral bound: `[2:$]` that of `2`, `[$:5]` that of `5`.
  return &comp.emplace<ValueRangeExpression>(*type, *lower, *upper,
                                             syntax.sourceRange());
}

bool bindBinValues(const RangeListSyntax &ranges, const ASTContext &context,
                   llvm::SmallVectorImpl<const Expression *> &out) {
  bool ok = true;
  // A bad item does not stop the loop: `{1, bad, 3}` leaves 1 and 3 in `out` and returns false.
  for (const ExpressionSyntax *item : ranges.valueRanges) {
    if (const Expression *value = bindBinValue(*item, context))
      out.push_back(value);
    else
      ok = false;
  }
  return ok;
}

// The filter is bound inside a block made just for it, whose members are the iterator variables.
// `names` and `types` run in parallel, so `types` must have at least as many entries as `names`.
const Expression *bindFilter(const ExpressionSyntax &filter,
                             llvm::ArrayRef<std::string_view> names,
                             llvm::ArrayRef<const Type *> types,
                             const Scope &scope) {
  Compilation &comp = scope.getCompilation();
  SourceLocation location = filter.getFirstToken().location();
  auto &block = comp.emplace<StatementBlockSymbol>(
      comp, "", location, StatementBlockKind::Sequential);
  // The parent link lets lookup go on from the block to `scope`, so a filter can use names of the
  // covergroup as well as its iterators. The block is not added to the members of `scope` here.
  block.setParent(scope);
  for (size_t i = 0; i < names.size(); ++i) {
    auto &iterator = comp.emplace<IteratorSymbol>(names[i], location);
    iterator.setType(*types[i]);
    block.addMember(iterator);
  }
  // `LookupLocation::max` puts the lookup after every member of the block, so the iterators are
  // visible whatever their position.
  const Expression &bound =
      Expression::bind(filter, ASTContext(block, LookupLocation::max));
  return bound.bad() ? nullptr : &bound;
}

// Null means either that there is no `iff` clause or that its expression is in error; a caller
// that must tell them apart has to look at the syntax.
const Expression *bindCoverageGuard(const CoverageIffClauseSyntax *iff,
                                    const ASTContext &context) {
  if (!iff)
    return nullptr;
  const Expression &guard = Expression::bind(*iff->expr, context);
  return guard.bad() ? nullptr : &guard;
}

namespace {

// Null for a bin without syntax and for one declared with another kind of node, such as the
// `BinsSelectionSyntax` of a cross. The predicates built on it then answer false.
const CoverageBinsSyntax *binsSyntax(const CoverageBinSymbol &bin) {
  return bin.getSyntax() ? bin.getSyntax()->as_if<CoverageBinsSyntax>()
                         : nullptr;
}

/// The values of every step of `(a => b[*2] => c[->1:3], ...)`, with the
/// repetition counts, which must be constant.
void bindTransitions(const TransListCoverageBinInitializerSyntax &list,
                     const ASTContext &context,
                     llvm::SmallVectorImpl<const Expression *> &out) {
  // Sets and steps are flattened into one list: `(1 => 2[*2] => 3)` yields 1, 2, 3. Neither the
  // step boundaries nor the repetition counts are kept in `out`.
  for (const TransSetSyntax *set : list.sets) {
    for (const TransRangeSyntax *step : set->ranges) {
      for (const ExpressionSyntax *item : step->items)
        if (const Expression *value = bindBinValue(*item, context))
          out.push_back(value);
      if (!step->repeat || !step->repeat->selector)
        continue;
      const SyntaxNode *selector = step->repeat->selector;
      if (auto *bit = selector->as_if<BitSelectSyntax>()) {
        // The result is dropped, as the call serves only to check the count. For `[->1:3]` both 1
        // and 3 are evaluated.
        context.evalInteger(*bit->expr);
      } else if (auto *range = selector->as_if<RangeSelectSyntax>()) {
        context.evalInteger(*range->left);
        context.evalInteger(*range->right);
      }
    }
  }
}

bool isCoverpointName(const ExpressionSyntax &syntax,
                      const CoverpointSymbol &point) {
  auto *id = syntax.as_if<IdentifierNameSyntax>();
  // The test for an empty name keeps an unnamed coverpoint from matching an identifier whose text
  // is empty.
  return id && !point.name.empty() && id->identifier.valueText() == point.name;
}

} // namespace

CoverageBinSymbol::BinKind CoverageBinSymbol::getBinKind() const {
  parsing::Token keyword =
      getSyntax() ? getSyntax()->getFirstToken() : parsing::Token();
  if (auto *bins = binsSyntax(*this))
    keyword = bins->keyword;
  else if (auto *select = getSyntax()->as_if<BinsSelectionSyntax>())
    keyword = select->keyword;
  if (keyword.kind == parsing::TokenKind::IllegalBinsKeyword)
    return IllegalBins;
  if (keyword.kind == parsing::TokenKind::IgnoreBinsKeyword)
    return IgnoreBins;
  return Bins;
}

bool CoverageBinSymbol::isWildcard() const {
  auto *bins = binsSyntax(*this);
  return bins && bins->wildcard.valid();
}

bool CoverageBinSymbol::isArray() const {
  auto *bins = binsSyntax(*this);
  // True for both `b[]` and `b[N]`; only the second has a selector, and so a count expression.
  return bins && bins->size;
}

bool CoverageBinSymbol::isDefault() const {
  auto *bins = binsSyntax(*this);
  return bins &&
         bins->initializer->kind == SyntaxKind::DefaultCoverageBinInitializer;
}

bool CoverageBinSymbol::isDefaultSequence() const {
  auto *bins = binsSyntax(*this);
  if (!bins)
    return false;
  auto *init = bins->initializer->as_if<DefaultCoverageBinInitializerSyntax>();
  // `default sequence` also satisfies `isDefault`, so code that treats the two differently has to
  // ask this as well.
  return init && init->sequenceKeyword.valid();
}

const Expression *CoverageBinSymbol::getNumberOfBinsExpr() const {
  resolve();
  return numberOfBins;
}

std::span<const Expression *const> CoverageBinSymbol::getValues() const {
  resolve();
  return values;
}

std::span<const Expression *const>
CoverageBinSymbol::getTransitionValues() const {
  resolve();
  return transitionValues;
}

const Expression *CoverageBinSymbol::getSetExpr() const {
  resolve();
  return setExpr;
}

const Expression *CoverageBinSymbol::getWithExpr() const {
  resolve();
  return withExpr;
}

const Expression *CoverageBinSymbol::getIffExpr() const {
  resolve();
  return iffExpr;
}

// Does the binding for all the getters. Without a parent scope or syntax it returns before setting
// `resolved`, so a later call, once the bin is attached, can still succeed.
void CoverageBinSymbol::resolve() const {
  if (resolved || !getParentScope() || !getSyntax())
    return;
  // Set before any binding, so that a getter reached again while the expressions are being bound
  // returns what is there instead of recursing.
  resolved = true;
  auto *point = getParentScope()->asSymbol().as_if<CoverpointSymbol>();
  if (!point) {
    CrossBinExpressions bound = resolveCrossBin(*this);
    values = bound.values;
    setExpr = bound.setExpr;
    withExpr = bound.withExpr;
    iffExpr = bound.iffExpr;
    return;
  }
  // Two levels up: the coverpoint's parent is the covergroup body, and the body's parent is the
  // covergroup type in which the expressions are bound.
  const Scope *covergroup =
      point->getParentScope()
          ? point->getParentScope()->asSymbol().getParentScope()
          : nullptr;
  if (!covergroup)
    return;
  Compilation &comp = covergroup->getCompilation();
  ASTContext context(*covergroup, LookupLocation::max);
  const auto &syntax = getSyntax()->as<CoverageBinsSyntax>();

  if (syntax.size && syntax.size->selector) {
    auto *bit = syntax.size->selector->as_if<BitSelectSyntax>();
    // A selector that is not a single expression, as in `b[3:0]`, cannot be a count.
    if (!bit) {
      context.addDiag(diag::CoverageBinCountInvalid,
                      syntax.size->sourceRange());
    } else {
      const Expression &count = Expression::bind(*bit->expr, context);
      numberOfBins = count.bad() ? nullptr : &count;
      // `b[0]` is reported here, yet `numberOfBins` still holds the bound expression; a non-null
      // count is therefore not proof of a positive one.
      if (std::optional<int32_t> n = context.evalInteger(*bit->expr);
          n && *n <= 0)
        context.addDiag(diag::CoverageBinCountInvalid, bit->sourceRange());
    }
  }

  const Type &pointType = point->getType();
  llvm::SmallVector<const Expression *, 8> list;
  const WithClauseSyntax *with = nullptr;
  if (auto *ranges =
          syntax.initializer->as_if<RangeCoverageBinInitializerSyntax>()) {
    // The returned flag is not needed: the values that did bind are kept even if others failed.
    bindBinValues(*ranges->ranges, context, list);
    values = copyExpressions(comp, list);
    with = ranges->withClause;
  } else if (auto *trans =
                 syntax.initializer
                     ->as_if<TransListCoverageBinInitializerSyntax>()) {
    bindTransitions(*trans, context, list);
    transitionValues = copyExpressions(comp, list);
    with = trans->withClause;
  } else if (auto *set = syntax.initializer
                             ->as_if<ExpressionCoverageBinInitializerSyntax>();
             set && isCoverpointName(*set->expr, *point)) {
    // `bins b = cp with (...)`: the coverpoint's own values, filtered.
    with = set->withClause;
  } else if (auto *set =
                 syntax.initializer
                     ->as_if<ExpressionCoverageBinInitializerSyntax>()) {
    // Reached only when the expression is not the coverpoint's own name. That case must be tested
    // first, because both use the same syntax node and the name alone would be bound here as an
    // ordinary set expression.
    const Expression &bound = Expression::bind(*set->expr, context);
    if (!bound.bad()) {
      const Type &type = bound.type->getCanonicalType();
      const Type *element = type.getArrayElementType();
      // The set must be an unpacked array with integral elements; otherwise `setExpr` stays null
      // and the type is reported.
      if (type.isUnpackedArray() && element && element->isIntegral())
        setExpr = &bound;
      else
        context.addDiag(diag::CoverageSetNotArray, bound.sourceRange)
            << bound.type->toString();
    }
    with = set->withClause;
  }
  // `item` has the type of the coverpoint. When that type is in error the filter is skipped, which
  // avoids follow-on errors about `item`.
  if (with && !pointType.isError())
    withExpr = bindFilter(*with->expr, {"item"}, {&pointType}, *covergroup);
  iffExpr = bindCoverageGuard(syntax.iff, context);
}

} // namespace slang::ast
