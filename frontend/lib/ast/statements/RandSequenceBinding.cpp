//===- RandSequenceBinding.cpp - randsequence statements ------------------===//
//
// A `randsequence` declares its productions in a scope of its own, so that
// rules can name productions declared after them (IEEE 1800-2017 18.17).
// Each production is a scope for its arguments; each rule is a scope for
// the values of the typed productions it uses, which its code blocks read
// by the production's name (an array indexed from 1 when the rule uses the
// production more than once). Inside code blocks `return` leaves the
// production and `break` the randsequence.
//
//===----------------------------------------------------------------------===//

#include "StatementBinding.h"

#include "../elaboration/Elaboration.h"
#include "../systemsubs/SystemSubroutineSupport.h"

#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllStatements.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/types/AllTypes.h"

#include "llvm/ADT/MapVector.h"
#include "llvm/ADT/SmallVector.h"

#include <limits>

namespace slang::ast {

using namespace syntax;
using Production = RandSeqProductionSymbol;

namespace {

/// The position of a nested scope that sees every member of its parent.
constexpr SymbolIndex afterAllMembers{std::numeric_limits<uint32_t>::max() - 1};

// Lists are gathered in vectors on the stack, but the tree keeps spans, so the elements move into
// the compilation's allocator to outlive the binder. An empty list gives an empty span and
// allocates nothing.
template <typename T>
std::span<const T> copySpan(Compilation &comp, llvm::ArrayRef<T> items) {
  if (items.empty())
    return {};
  T *memory = static_cast<T *>(
      comp.getAllocator().Allocate(sizeof(T) * items.size(), alignof(T)));
  // The allocated memory is raw, so the elements are constructed in place rather than assigned.
  std::uninitialized_copy(items.begin(), items.end(), memory);
  return {memory, items.size()};
}

// Lives for a single call and keeps references to the caller's contexts. Only bind() sets `scope`,
// so the helpers that look up or declare productions can run only beneath it; bindReturn() relies
// on the statement context instead.
class RandSequenceBinder {
public:
  RandSequenceBinder(const ASTContext &context, StatementContext &stmtContext)
      : context(context), stmtContext(stmtContext),
        comp(context.getCompilation()) {}

  // Works in two passes: declare() enters every production with its type and arguments, and only
  // then does bindRules() bind what the rules say. Merging the passes would break rules that name
  // a later production, since bindItem() and declareValues() read the target's arguments and
  // return type.
  const Statement &bind(const RandSequenceStatementSyntax &syntax) {
    scope = &comp.emplace<StatementBlockSymbol>(comp, "",
                                                syntax.randsequence.location(),
                                                StatementBlockKind::Sequential);
    scope->setSyntax(syntax);
    // The scope takes the position just before the statement's lookup location: index 5 there
    // gives position 4 here. A lookup location that belongs to another scope says nothing about
    // positions in this one, so the largest index is used instead.
    uint32_t index = context.lookupLocation.getScope() == &context.scope
                         ? context.lookupLocation.getIndex()
                         : LookupLocation::max.getIndex();
    scope->setParent(context.scope, SymbolIndex(index - 1));

    llvm::SmallVector<std::pair<Production *, const ProductionSyntax *>, 8>
        declared;
    // Productions turned down by declare() are left out here, so their rules are never bound.
    for (const ProductionSyntax *production : syntax.productions)
      if (Production *symbol = declare(*production))
        declared.push_back({symbol, production});
    // Returning here also guarantees that `declared.front()` below has an element.
    if (declared.empty()) {
      context.addDiag(diag::RandSeqNoProductions, syntax.sourceRange());
      return comp.emplace<InvalidStatement>(nullptr, syntax.sourceRange());
    }

    // The sequence starts at the first accepted production unless the statement names one. An
    // unknown name has been reported by findProduction(), and the statement becomes invalid before
    // any rule is bound.
    const Production *first = declared.front().first;
    if (syntax.firstProduction.valid()) {
      first = findProduction(syntax.firstProduction);
      if (!first)
        return comp.emplace<InvalidStatement>(nullptr, syntax.sourceRange());
    }

    llvm::SmallVector<const Production *, 8> productions;
    for (auto [symbol, production] : declared) {
      bindRules(*symbol, *production);
      productions.push_back(symbol);
    }
    return comp.emplace<RandSequenceStatement>(
        first, copySpan<const Production *>(comp, productions),
        syntax.sourceRange());
  }

  /// `return` inside a code block of `production`.
  const Statement &bindReturn(const ReturnStatementSyntax &syntax) {
    // The caller must have a production in the statement context, since it is dereferenced
    // unchecked; bindCodeBlock() puts it there.
    const Production &production = *stmtContext.production;
    SourceRange range = syntax.sourceRange();
    // A value is required exactly when the production has a non-void type; both mismatches are
    // reported and give an invalid statement.
    bool typed = !production.returnType->isVoid();
    if (!syntax.returnValue) {
      if (typed) {
        context.addDiag(diag::RandSeqReturnValue, range) << production.name;
        return comp.emplace<InvalidStatement>(nullptr, range);
      }
      return comp.emplace<ReturnStatement>(nullptr, range);
    }
    if (!typed) {
      context.addDiag(diag::RandSeqReturnNoValue, range) << production.name;
      return comp.emplace<InvalidStatement>(nullptr, range);
    }
    const Expression &value = Expression::bindRValue(
        *production.returnType, *syntax.returnValue, context);
    return comp.emplace<ReturnStatement>(&value, range);
  }

private:
  // Returns null for a production without a name and for a repeated one, so the first declaration
  // of a name wins.
  Production *declare(const ProductionSyntax &syntax) {
    std::string_view name = syntax.name.valueText();
    if (name.empty())
      return nullptr;
    if (const Symbol *previous = scope->find(name)) {
      auto &diag = context.addDiag(diag::RandSeqDuplicateProduction,
                                   syntax.name.range());
      diag << name;
      diag.addNote(diag::NoteDeclarationHere, previous->location);
      return nullptr;
    }
    auto &production =
        comp.emplace<Production>(comp, name, syntax.name.location());
    production.setSyntax(syntax);
    scope->addMember(production);
    // A production written without a type counts as void: it has no value for declareValues() to
    // expose, and its code blocks may not return one.
    production.returnType = syntax.returnType
                                ? &comp.getType(*syntax.returnType, context)
                                : &comp.getVoidType();
    if (syntax.portList)
      production.arguments = declareArguments(production, *syntax.portList);
    return &production;
  }

  /// An argument without a direction takes the previous one's, `input` for
  /// the first; without a type either, it takes the previous type.
  std::span<const FormalArgumentSymbol *const>
  declareArguments(Production &production, const FunctionPortListSyntax &list) {
    llvm::SmallVector<const FormalArgumentSymbol *, 4> arguments;
    // Both variables sit outside the loop because they carry state from port to port: in `(ref int
    // a, b)`, `b` is also a `ref int`.
    ArgumentDirection direction = ArgumentDirection::In;
    const DataTypeSyntax *lastType = nullptr;
    for (const FunctionPortSyntax *port : list.ports)
      arguments.push_back(
          &addFunctionPortArgument(production, *port, direction, lastType));
    return copySpan<const FormalArgumentSymbol *>(comp, arguments);
  }

  // Searches the scope of the productions directly, not outward by lookup. Declaration order
  // therefore plays no part, and the value variables that declareValues() puts in a rule's scope
  // under the same names cannot hide a production.
  const Production *findProduction(parsing::Token name) {
    if (auto *production = scope->find<Production>(name.valueText()))
      return production;
    context.addDiag(diag::RandSeqUnknownProduction, name.range())
        << name.valueText();
    return nullptr;
  }

  void bindRules(Production &production, const ProductionSyntax &syntax) {
    llvm::SmallVector<Production::Rule, 4> rules;
    for (const RsRuleSyntax *ruleSyntax : syntax.rules)
      rules.push_back(bindRule(production, *ruleSyntax));
    production.rules = copySpan<Production::Rule>(comp, rules);
  }

  Production::Rule bindRule(Production &production,
                            const RsRuleSyntax &syntax) {
    Production::Rule rule;
    auto &ruleScope = comp.emplace<StatementBlockSymbol>(
        comp, "", syntax.getFirstToken().location(),
        StatementBlockKind::Sequential);
    ruleScope.setSyntax(syntax);
    // With the production as parent, names in the rule can reach all of its arguments.
    ruleScope.setParent(production, afterAllMembers);
    // The values must be declared before anything in the rule is bound, because its code blocks
    // and conditions may name them.
    declareValues(ruleScope, syntax);
    rule.ruleScope = &ruleScope;
    ASTContext ruleContext(ruleScope, LookupLocation::max, context.flags);

    if (syntax.randJoin) {
      rule.isRandJoin = true;
      if (auto *bias = syntax.randJoin->expr) {
        const Expression &expr = Expression::bind(*bias->expression, context);
        // The bias may be a real number, so any numeric type passes, while the weight further down
        // has to be integral.
        if (!expr.bad() && !expr.type->isNumeric())
          context.addDiag(diag::BadSystemArgument, expr.sourceRange)
              << expr.type->toString() << "rand join";
        rule.randJoinExpr = &expr;
      }
      // Only plain production items can be joined. For `rand join a { x = 1; }` the code block is
      // reported and not counted, which leaves one item, so the join itself is reported too. The
      // items are still bound afterwards, for their own errors.
      size_t items = 0;
      for (const RsProdSyntax *prod : syntax.prods) {
        if (prod->kind == SyntaxKind::RsProdItem)
          ++items;
        else
          context.addDiag(diag::RandSeqJoinItems, prod->sourceRange());
      }
      if (items < 2)
        context.addDiag(diag::RandSeqJoinItems, syntax.randJoin->sourceRange());
    }

    llvm::SmallVector<const Production::ProdBase *, 4> prods;
    for (const RsProdSyntax *prod : syntax.prods)
      prods.push_back(&bindProd(*prod, production, ruleScope, ruleContext));
    rule.prods = copySpan<const Production::ProdBase *>(comp, prods);

    if (auto *weight = syntax.weightClause) {
      const Expression &expr = Expression::bind(*weight->weight, context);
      if (!expr.bad() && !expr.type->isIntegral())
        context.addDiag(diag::RandSeqWeightNotIntegral, expr.sourceRange)
            << expr.type->toString();
      rule.weightExpr = &expr;
      // The code after a weight is bound like any other block of the rule, so it sees the same
      // values and its `return` belongs to the same production.
      if (weight->codeBlock)
        rule.weightCode = &comp.emplace<Production::CodeBlockProd>(
            bindCodeBlock(*weight->codeBlock, production, ruleScope));
    }
    return rule;
  }

  /// The values of the typed productions a rule uses, for its code blocks.
  void declareValues(StatementBlockSymbol &ruleScope,
                     const RsRuleSyntax &syntax) {
    // A MapVector iterates in order of first use, so the variables join the scope in source order
    // and not in the order of pointer values.
    llvm::MapVector<const Production *, uint32_t> uses;
    // Unknown names are passed over silently here, since bindItem() reports them later; void
    // productions have no value to declare.
    auto count = [&](const RsProdItemSyntax &item) {
      if (auto *target = scope->find<Production>(item.name.valueText()))
        if (!target->returnType->isVoid())
          ++uses[target];
    };
    // Uses are counted as written, not as run. Both branches of an `if` count, so `if (c) a else
    // a` makes two uses of `a`, while `repeat (5) a` makes one.
    for (const RsProdSyntax *prod : syntax.prods) {
      if (auto *item = prod->as_if<RsProdItemSyntax>()) {
        count(*item);
      } else if (auto *ifElse = prod->as_if<RsIfElseSyntax>()) {
        count(*ifElse->ifItem);
        if (ifElse->elseClause)
          count(*ifElse->elseClause->item);
      } else if (auto *repeat = prod->as_if<RsRepeatSyntax>()) {
        count(*repeat->item);
      } else if (auto *caseProd = prod->as_if<RsCaseSyntax>()) {
        for (const RsCaseItemSyntax *item : caseProd->items)
          count(*item->item);
      }
    }
    for (auto [target, times] : uses) {
      const Type *type = target->returnType;
      // For the rule `a b a` with both productions of type `int`, `a` becomes an array of `int`
      // with range [1:2] and `b` stays a plain `int`.
      if (times > 1)
        type = &comp.getFixedSizeUnpackedArrayType(
            *type, ConstantRange{1, int32_t(times)});
      auto &value = comp.emplace<VariableSymbol>(target->name, target->location,
                                                 VariableLifetime::Automatic);
      value.flags = VariableFlags::CompilerGenerated;
      value.setType(*type);
      ruleScope.addMember(value);
    }
  }

  const Production::ProdBase &bindProd(const RsProdSyntax &syntax,
                                       Production &production,
                                       const Scope &ruleScope,
                                       const ASTContext &ruleContext) {
    switch (syntax.kind) {
    case SyntaxKind::RsCodeBlock:
      return comp.emplace<Production::CodeBlockProd>(
          bindCodeBlock(syntax.as<RsCodeBlockSyntax>(), production, ruleScope));
    case SyntaxKind::RsIfElse: {
      auto &ifElse = syntax.as<RsIfElseSyntax>();
      // Conditions, counts and case expressions are bound in the rule's context, so they can read
      // the production's arguments and the values declared for the rule.
      const Expression &cond = bindCondition(*ifElse.condition, ruleContext);
      std::optional<Production::ProdItem> elseItem;
      if (ifElse.elseClause)
        elseItem = bindItem(*ifElse.elseClause->item, ruleContext);
      return comp.emplace<Production::IfElseProd>(
          cond, bindItem(*ifElse.ifItem, ruleContext), elseItem);
    }
    case SyntaxKind::RsRepeat: {
      auto &repeat = syntax.as<RsRepeatSyntax>();
      const Expression &count = Expression::bind(*repeat.expr, ruleContext);
      if (!count.bad() && !count.type->isNumeric())
        context.addDiag(diag::CountNotIntegral, count.sourceRange)
            << count.type->toString();
      return comp.emplace<Production::RepeatProd>(
          count, bindItem(*repeat.item, ruleContext));
    }
    case SyntaxKind::RsCase:
      return bindCase(syntax.as<RsCaseSyntax>(), ruleContext);
    // The cast relies on a production item being the one kind left after the cases above.
    default:
      return comp.emplace<Production::ProdItem>(
          bindItem(syntax.as<RsProdItemSyntax>(), ruleContext));
    }
  }

  // The default item is kept apart from the others: `case (x) 0, 1: a; default: b;` gives one item
  // holding two values, plus `b` as the default.
  const Production::ProdBase &bindCase(const RsCaseSyntax &syntax,
                                       const ASTContext &ruleContext) {
    const Expression &expr = Expression::bind(*syntax.expr, ruleContext);
    llvm::SmallVector<Production::CaseItem, 4> items;
    std::optional<Production::ProdItem> defaultItem;
    for (const RsCaseItemSyntax *item : syntax.items) {
      Production::ProdItem target = bindItem(*item->item, ruleContext);
      if (item->expressions.count() == 1 &&
          (*item->expressions.begin())->kind ==
              SyntaxKind::DefaultPatternKeyExpression) {
        // A second default is reported, and its item replaces the first one.
        if (defaultItem)
          context.addDiag(diag::RandSeqDuplicateDefault, item->sourceRange());
        defaultItem = target;
        continue;
      }
      llvm::SmallVector<const Expression *, 2> values;
      for (const ExpressionSyntax *value : item->expressions)
        values.push_back(&Expression::bind(*value, ruleContext));
      items.push_back({copySpan<const Expression *>(comp, values), target});
    }
    return comp.emplace<Production::CaseProd>(
        expr, copySpan<Production::CaseItem>(comp, items), defaultItem);
  }

  /// A use of a production: the arguments are bound to its formals, and
  /// formals left out need defaults.
  Production::ProdItem bindItem(const RsProdItemSyntax &syntax,
                                const ASTContext &ruleContext) {
    // An unknown production still yields an item, with a null target, so code that walks the rules
    // has to expect one.
    const Production *target = findProduction(syntax.name);
    if (!target)
      return Production::ProdItem(nullptr, {});
    llvm::SmallVector<const ArgumentSyntax *, 4> actuals;
    if (syntax.argList)
      for (const ArgumentSyntax *arg : syntax.argList->parameters)
        actuals.push_back(arg);
    auto formals = target->arguments;
    // Too many actuals fail at once; otherwise the loop checks each formal left without one. With
    // formals `(int a, int b = 2, int c)` and one actual, `b` passes by its default and `c` fails.
    bool countOk = actuals.size() <= formals.size();
    for (size_t i = actuals.size(); countOk && i < formals.size(); ++i)
      countOk = formals[i]->getDeclaredType()->getInitializerSyntax();
    if (!countOk) {
      context.addDiag(diag::RandSeqArgCount, syntax.sourceRange())
          << target->name << uint64_t(formals.size())
          << uint64_t(actuals.size());
      return Production::ProdItem(target, {});
    }

    llvm::SmallVector<const Expression *, 4> args;
    // Only the actuals written are bound, so the list can be shorter than the formals when
    // defaults apply.
    for (size_t i = 0; i < actuals.size(); ++i) {
      auto *ordered = actuals[i]->as_if<OrderedArgumentSyntax>();
      auto *expr = ordered ? ordered->expr->as_if<ExpressionSyntax>() : nullptr;
      // Named and empty arguments are not ordered ones; they are reported and dropped.
      if (!expr) {
        context.addDiag(diag::BadSystemArgument, actuals[i]->sourceRange())
            << "argument" << target->name;
        continue;
      }
      const FormalArgumentSymbol &formal = *formals[i];
      // An input is bound like the right side of an assignment to the formal. For the other
      // directions the actual must itself be assignable, so it is bound on its own and then
      // checked.
      if (formal.direction == ArgumentDirection::In) {
        args.push_back(
            &Expression::bindRValue(formal.getType(), *expr, ruleContext));
        continue;
      }
      const Expression &actual = Expression::bind(*expr, ruleContext);
      if (!actual.bad() && !isAssignable(actual))
        context.addDiag(diag::ArgumentNotLValue, actual.sourceRange)
            << uint64_t(i + 1) << target->name;
      args.push_back(&actual);
    }
    return Production::ProdItem(target,
                                copySpan<const Expression *>(comp, args));
  }

  const Statement &bindCodeBlock(const RsCodeBlockSyntax &syntax,
                                 Production &production,
                                 const Scope &ruleScope) {
    auto &block = comp.emplace<StatementBlockSymbol>(
        comp, "", syntax.openBrace.location(), StatementBlockKind::Sequential);
    block.setSyntax(syntax);
    // The chain from block to rule to production is what lets the code read both the rule's values
    // and the production's arguments.
    block.setParent(ruleScope, afterAllMembers);
    ASTContext blockContext(block, LookupLocation::max, context.flags);
    // The context is copied so that these changes end with the block. Loops around the
    // randsequence do not count inside it, hence the zero depth, and the production tells a
    // `return` what it leaves.
    StatementContext inner = stmtContext;
    inner.loopDepth = 0;
    inner.production = &production;
    // Variables declared in the block follow the enclosing subroutine's default lifetime, and are
    // static when there is no subroutine.
    VariableLifetime lifetime = stmtContext.subroutine
                                    ? stmtContext.subroutine->defaultLifetime
                                    : VariableLifetime::Static;
    llvm::SmallVector<const Statement *, 8> statements;
    for (const SyntaxNode *item : syntax.items) {
      if (StatementSyntax::isKind(item->kind))
        statements.push_back(
            &Statement::bind(item->as<StatementSyntax>(), blockContext, inner));
      else
        declareBlockItem(block, *item, lifetime, statements);
    }
    const Statement &body = comp.emplace<StatementList>(
        copySpan<const Statement *>(comp, statements), syntax.sourceRange());
    return comp.emplace<BlockStatement>(body, StatementBlockKind::Sequential,
                                        &block, syntax.sourceRange());
  }

  // These refer to the caller's objects, so a binder must not outlive the call that created it.
  const ASTContext &context;
  StatementContext &stmtContext;
  Compilation &comp;
  /// The scope holding the productions.
  StatementBlockSymbol *scope = nullptr;
};

} // namespace

const Statement &bindRandSequence(const RandSequenceStatementSyntax &syntax,
                                  const ASTContext &context,
                                  StatementContext &stmtContext) {
  return RandSequenceBinder(context, stmtContext).bind(syntax);
}

// Valid only for a `return` within a production's code block, where the statement context names
// the production.
const Statement &bindProductionReturn(const ReturnStatementSyntax &syntax,
                                      const ASTContext &context,
                                      StatementContext &stmtContext) {
  return RandSequenceBinder(context, stmtContext).bindReturn(syntax);
}

} // namespace slang::ast
