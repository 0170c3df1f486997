//===- Constraints.cpp - Expressions of constraint blocks -----------------===//
//
// Constraint blocks are kept as the expressions their items use: every
// condition, the operands and weights of distributions, the members of
// uniqueness sets and the variables of ordering items, bound in the scope
// the block belongs to so that names and types are checked. `foreach`
// items bind their bodies with their loop variables in a scope of their own.
// Nothing solves the constraints.
//
//===----------------------------------------------------------------------===//

#include "ClassElaboration.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/types/AllTypes.h"
#include "slang/syntax/AllSyntax.h"

#include "llvm/ADT/SmallVector.h"

namespace slang::ast {

using namespace syntax;

namespace {

/// The variable an expression names, through selects of array elements.
const Symbol *variableOf(const Expression &expr) {
  // Selects are peeled from the outside in, so a[3][7:0] yields a. A member access ends the walk
  // at the member: obj.f[2] yields f, not obj. An expression such as a + b names no variable and
  // yields null.
  const Expression *current = &expr;
  // Elements and slices of a random array are random.
  while (true) {
    if (auto *element = current->as_if<ElementSelectExpression>())
      current = &element->value();
    else if (auto *range = current->as_if<RangeSelectExpression>())
      current = &range->value();
    else
      break;
  }
  const Symbol *symbol = nullptr;
  if (auto *access = current->as_if<MemberAccessExpression>())
    symbol = &access->member;
  else if (auto *named = current->as_if<NamedValueExpression>())
    symbol = &named->symbol;
  return symbol;
}

// Used for diagnostic text, where an expression without a variable still needs some wording.
std::string_view nameOf(const Expression &expr) {
  const Symbol *symbol = variableOf(expr);
  return symbol ? symbol->name : std::string_view("expression");
}

/// Constraint items nest no deeper than this; deeper ones are reported.
constexpr uint32_t maxConstraintDepth = 256;

// Walks the items recursively and appends what it binds to a list owned by the caller, so the
// order of the list follows the source. Expressions that failed to bind are appended as well. The
// context and the list are held by reference and must outlive the binder.
class ConstraintBinder {
public:
  ConstraintBinder(const ASTContext &context,
                   llvm::SmallVectorImpl<const Expression *> &expressions)
      : context(context), comp(context.getCompilation()),
        expressions(expressions) {}

  void bind(const ConstraintItemSyntax &item) {
    // The outermost item is bound at depth 0, so 256 nested levels pass and the next one is
    // reported and skipped. An `if` with a braced body uses two levels, one for the condition item
    // and one for the block.
    if (depth >= maxConstraintDepth) {
      context.addDiag(diag::StatementNestingTooDeep, item.sourceRange())
          << uint64_t(maxConstraintDepth);
      return;
    }
    ++depth;
    bindKind(item);
    // Restoring the depth lets sibling items start from the same level, so the limit measures
    // nesting and not the number of items.
    --depth;
  }

private:
  void bindKind(const ConstraintItemSyntax &item) {
    switch (item.kind) {
    case SyntaxKind::ConstraintBlock:
      for (const ConstraintItemSyntax *inner :
           item.as<ConstraintBlockSyntax>().items)
        bind(*inner);
      return;
    case SyntaxKind::ExpressionConstraint:
      addConstraint(*item.as<ExpressionConstraintSyntax>().expr);
      return;
    case SyntaxKind::ImplicationConstraint: {
      auto &implication = item.as<ImplicationConstraintSyntax>();
      // The condition is bound but not evaluated, so the guarded items are checked whatever its
      // value.
      addCondition(*implication.left);
      bind(*implication.constraints);
      return;
    }
    case SyntaxKind::ConditionalConstraint: {
      auto &conditional = item.as<ConditionalConstraintSyntax>();
      addCondition(*conditional.condition);
      bind(*conditional.constraints);
      // Both branches are bound in the same way, even when the condition is constant.
      if (conditional.elseClause)
        bind(*conditional.elseClause->constraints);
      return;
    }
    case SyntaxKind::LoopConstraint:
      bindForeach(item.as<LoopConstraintSyntax>());
      return;
    case SyntaxKind::UniquenessConstraint:
      for (const ExpressionSyntax *member :
           item.as<UniquenessConstraintSyntax>().ranges->valueRanges)
        addIntegral(ValueRangeExpression::bindCaseItem(*member, context));
      return;
    case SyntaxKind::DisableConstraint: {
      auto &disable = item.as<DisableConstraintSyntax>();
      const Expression &target = Expression::bind(*disable.name, context);
      // A target that failed to bind has been dealt with already and is not tested for randomness.
      // One that is merely not random is reported, yet still joins the list below.
      if (!target.bad() && randModeOf(target) == RandMode::None &&
          !isScopeRandomize())
        context.addDiag(diag::RandomizeSoftNotRandom, target.sourceRange)
            << nameOf(target);
      expressions.push_back(&target);
      return;
    }
    case SyntaxKind::SolveBeforeConstraint: {
      auto &solve = item.as<SolveBeforeConstraintSyntax>();
      for (const ExpressionSyntax *expr : solve.beforeExpr)
        addOrdered(*expr);
      for (const ExpressionSyntax *expr : solve.afterExpr)
        addOrdered(*expr);
      return;
    }
    default:
      context.addDiag(diag::UnsupportedExpression, item.sourceRange());
      return;
    }
  }

  /// Names in the inline constraints of `std::randomize` need not be
  /// declared random: the call's arguments are.
  bool isScopeRandomize() const {
    // Blocks without a randomized class, such as the scopes made for `foreach` or for `this`, are
    // passed through. A block with one belongs to a class's randomize call, so the answer is no.
    // Otherwise the first scope that is not a block decides: a class means a declared constraint,
    // anything else a `std::randomize` call.
    for (const Scope *s = &context.scope; s; s = s->getParent()) {
      auto *block = s->asSymbol().as_if<StatementBlockSymbol>();
      if (!block)
        return s->asSymbol().kind != SymbolKind::ClassType;
      if (block->randomizedClass)
        return false;
    }
    return true;
  }

  /// An expression item: a distribution or a condition that must hold.
  void addConstraint(const ExpressionSyntax &syntax) {
    // A distribution is taken apart here because its operand, values and weights are checked
    // separately. For x dist {1 := 2, [3:5] :/ 1} the list gains five entries: x, 1, 2, [3:5] and
    // 1.
    auto *dist = syntax.as_if<DistExpressionSyntax>();
    if (!dist) {
      addCondition(syntax);
      return;
    }
    const Expression &left = Expression::bind(*dist->expr, context);
    expressions.push_back(&left);
    if (!left.bad()) {
      // The type is tested first, so an operand that is not integral gets one diagnostic even if
      // it is also cyclic.
      if (!left.type->isIntegral())
        context.addDiag(diag::RandomizeDistNotIntegral, left.sourceRange)
            << left.type->toString();
      else if (randModeOf(left) == RandMode::RandC)
        context.addDiag(diag::RandomizeDistRandC, left.sourceRange)
            << nameOf(left);
    }
    for (const DistItemSyntax *item : dist->distribution->items) {
      addIntegral(ValueRangeExpression::bindCaseItem(*item->range, context));
      // A value may come without a weight, in which case nothing is added for it.
      if (item->weight)
        addIntegral(Expression::bind(*item->weight->expr, context));
    }
  }

  void addCondition(const ExpressionSyntax &syntax) {
    addIntegral(Expression::bind(syntax, context));
  }

  void addIntegral(const Expression &expr) {
    // Appended before the checks, so the list also holds expressions that are bad or of the wrong
    // type; users of the list must expect them.
    expressions.push_back(&expr);
    if (expr.bad())
      return;
    const Type &type = expr.type->getCanonicalType();
    // The array test below looks one level deep: int a[4] passes, while the element of int a[4][2]
    // is again an unpacked array and is reported.
    bool ok = type.isIntegral();
    // A uniqueness set may name whole arrays of integral elements.
    if (!ok && type.isUnpackedArray())
      if (const Type *element = type.getArrayElementType())
        ok = element->getCanonicalType().isIntegral();
    if (!ok)
      context.addDiag(diag::RandomizeConstraintNotIntegral, expr.sourceRange)
          << expr.type->toString();
  }

  /// A variable of `solve ... before ...`: random and not cyclic.
  void addOrdered(const ExpressionSyntax &syntax) {
    const Expression &expr = Expression::bind(syntax, context);
    expressions.push_back(&expr);
    if (expr.bad())
      return;
    // A cyclic variable is refused even in a `std::randomize` call, whereas an undeclared random
    // mode is accepted there, since the call's arguments are what is random.
    RandMode mode = randModeOf(expr);
    if (mode == RandMode::RandC)
      context.addDiag(diag::RandomizeSolveBeforeRandC, expr.sourceRange)
          << nameOf(expr);
    else if (mode == RandMode::None && !isScopeRandomize())
      context.addDiag(diag::RandomizeSolveBeforeNotRandom, expr.sourceRange)
          << nameOf(expr);
  }

  void bindForeach(const LoopConstraintSyntax &syntax) {
    const ForeachLoopListSyntax &list = *syntax.loopList;
    // Bound in the outer context, because the loop variables do not exist yet.
    const Expression &array = Expression::bind(*list.arrayName, context);
    expressions.push_back(&array);
    // Without a valid array there are no dimensions to type the loop variables from, so the body
    // is skipped as well.
    if (array.bad())
      return;
    auto &block = comp.emplace<StatementBlockSymbol>(
        comp, "", syntax.foreachKeyword.location(),
        StatementBlockKind::Sequential);
    block.setSyntax(syntax);
    // The lookup position counts only if it belongs to this very scope; otherwise the end of the
    // scope is used. A position of 5 gives the new block index 4, placing it just ahead of the
    // point of use in the enclosing scope.
    uint32_t index = context.lookupLocation.getScope() == &context.scope
                         ? context.lookupLocation.getIndex()
                         : LookupLocation::max.getIndex();
    block.setParent(context.scope, SymbolIndex(index - 1));

    const Type *current = array.type;
    size_t position = 0;
    size_t count = list.loopVariables.count();
    // Each name uses up one dimension, and `current` moves to the element type. With int a[4][2]
    // and the names i, j, k, the third meets a plain int, so the report says 3 names for 2
    // dimensions and the body is left unbound.
    for (const NameSyntax *name : list.loopVariables) {
      const Type &canonical =
          current ? current->getCanonicalType() : comp.getErrorType();
      if (!canonical.isUnpackedArray() && !canonical.isPackedArray()) {
        context.addDiag(diag::ForeachTooManyVariables, name->sourceRange())
            << uint64_t(count) << uint64_t(position);
        return;
      }
      // A slot left empty, as in a[,j], declares no variable, but the type and position below
      // still advance so that j gets the second dimension.
      if (auto *id = name->as_if<IdentifierNameSyntax>()) {
        auto &iter = comp.emplace<IteratorSymbol>(id->identifier.valueText(),
                                                  id->identifier.location());
        iter.setSyntax(*id);
        // An associative array lends its index type to the variable. If it has none, or the array
        // is of another kind, the variable is an int.
        const Type *index = canonical.isAssociativeArray()
                                ? canonical.getAssociativeIndexType()
                                : nullptr;
        iter.setType(index ? *index : comp.getIntType());
        block.addMember(iter);
      }
      current = canonical.getArrayElementType();
      ++position;
    }

    // The location is at the end of the block, so the body sees each loop variable added above.
    ASTContext bodyContext(block, LookupLocation::max, context.flags);
    ConstraintBinder inner(bodyContext, expressions);
    // The depth is carried over because a new binder starts at 0; without this, nested `foreach`
    // items would each restart the count and the recursion would have no limit. The shared list
    // keeps the body's expressions after the array's.
    inner.depth = depth;
    inner.bind(*syntax.constraints);
  }

  const ASTContext &context;
  Compilation &comp;
  llvm::SmallVectorImpl<const Expression *> &expressions;
  uint32_t depth = 0;
};

} // namespace

RandMode randModeOf(const Expression &expr) {
  const Symbol *symbol = variableOf(expr);
  auto *property = symbol ? symbol->as_if<ClassPropertySymbol>() : nullptr;
  // The mode is the one declared on a class property. Local variables, struct fields and
  // expressions without a variable count as not random, so callers decide whether that is an
  // error.
  return property ? property->randMode : RandMode::None;
}

std::span<const Expression *const>
bindConstraintItems(const ConstraintItemSyntax &items,
                    const ASTContext &context) {
  llvm::SmallVector<const Expression *, 8> expressions;
  ConstraintBinder(context, expressions).bind(items);
  Compilation &comp = context.getCompilation();
  if (expressions.empty())
    return {};
  // The local vector dies with this call, so the pointers are copied into the compilation's
  // allocator, where the returned span stays valid.
  auto *memory =
      comp.getAllocator().Allocate<const Expression *>(expressions.size());
  std::copy(expressions.begin(), expressions.end(), memory);
  return {memory, expressions.size()};
}

std::span<const Expression *const>
ConstraintBlockSymbol::getConstraints() const {
  // A block that has no parent yet is not marked as bound, so a call made after it joins a scope
  // still does the work.
  if (bound || !getParentScope())
    return constraints;
  // Set before binding, so a request that arrives while binding is under way gets the list as it
  // stands instead of recursing. It also keeps the diagnostics from being issued twice, including
  // those for a missing body.
  bound = true;
  const ConstraintBlockSyntax *block =
      isExtern ? findOutOfBlockBody() : blockSyntax;
  if (!block)
    return constraints;
  // A block given outside its class sees the class's members first, as
  // one given inside does. A block that is not static may name the object
  // as `this`.
  const Scope *scope = getParentScope();
  auto *classType = scope->asSymbol().as_if<ClassType>();
  if (classType && !isStatic) {
    Compilation &comp = classType->getCompilation();
    auto &frame = comp.emplace<StatementBlockSymbol>(
        comp, "", location, StatementBlockKind::Sequential);
    // Placing the frame near the end of the class lets the block name members declared after the
    // constraint too.
    frame.setParent(*scope, SymbolIndex(LookupLocation::max.getIndex() - 1));
    auto &thisVar = comp.emplace<VariableSymbol>("this", location,
                                                 VariableLifetime::Automatic);
    // Const because the object handle may be read but not assigned.
    thisVar.flags = VariableFlags::Const | VariableFlags::CompilerGenerated;
    thisVar.setType(*classType);
    frame.addMember(thisVar);
    // Lookup now runs from the frame, which holds `this`, out to the class and its surroundings. A
    // static block, or one outside a class, is bound directly in its parent scope.
    scope = &frame;
  }
  ASTContext context(*scope, LookupLocation::max);
  constraints = bindConstraintItems(*block, context);
  return constraints;
}

} // namespace slang::ast
