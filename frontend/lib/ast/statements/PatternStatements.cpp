//===- PatternStatements.cpp - case matches and if matches ----------------===//

#include "PatternStatements.h"

#include "StatementBinding.h"

#include "slang/ast/AllStatements.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/Expression.h"
#include "slang/ast/Patterns.h"
#include "slang/ast/symbols/MemberSymbols.h"
#include "slang/ast/symbols/VariableSymbols.h"
#include "slang/diagnostics/DiagnosticCodes.h"

namespace slang::ast {

using namespace syntax;

namespace {

/// Binds the clause of an `else` or a case item, which the parser gives as
/// a plain node.
const Statement &bindClause(const SyntaxNode &clause, const ASTContext &context,
                            StatementContext &stmtContext) {
  if (auto *stmt = clause.as_if<StatementSyntax>())
    return Statement::bind(*stmt, context, stmtContext);
  // The invalid statement lets callers hold a reference even when the clause is no statement.
  context.addDiag(diag::UnsupportedStatement, clause.sourceRange());
  return context.getCompilation().emplace<InvalidStatement>(
      nullptr, clause.sourceRange());
}

/// The statement of a case item; null for a lone `;`, as in plain cases.
const Statement *bindItemStatement(const SyntaxNode &clause,
                                   const ASTContext &context,
                                   StatementContext &stmtContext) {
  auto *stmt = clause.as_if<StatementSyntax>();
  // A labelled `;` is still bound as a statement, so its label is not lost.
  if (stmt && stmt->kind == SyntaxKind::EmptyStatement && !stmt->label)
    return nullptr;
  return &bindClause(clause, context, stmtContext);
}

// Moves a list built on the stack into the compilation's allocator, so that it lives as long as
// the tree pointing to it. An empty list still allocates one slot, but the span has length 0.
template <typename T>
std::span<const T> copyItems(Compilation &comp, llvm::ArrayRef<T> items) {
  T *memory = comp.getAllocator().Allocate<T>(items.size() ? items.size() : 1);
  std::copy(items.begin(), items.end(), memory);
  return {memory, items.size()};
}

} // namespace

StatementBlockSymbol &makePatternScope(const ASTContext &context,
                                       const SyntaxNode &syntax) {
  Compilation &comp = context.getCompilation();
  auto &block = comp.emplace<StatementBlockSymbol>(
      comp, "", syntax.getFirstToken().location(),
      StatementBlockKind::Sequential);
  block.setSyntax(syntax);
  // The block takes the index just before the lookup location, because a lookup leaving a scope
  // continues right after that scope's own index. At location 5 the block gets 4, so names
  // declared before 5 are seen and later ones are not. A location in another scope sets no such
  // limit, hence max.
  uint32_t index = context.lookupLocation.getScope() == &context.scope
                       ? context.lookupLocation.getIndex()
                       : LookupLocation::max.getIndex();
  block.setParent(context.scope, SymbolIndex(index - 1));
  return block;
}

// Call this after the pattern is bound and before the code that uses its variables, or their names
// will not resolve there.
void addVariables(StatementBlockSymbol &block,
                  llvm::ArrayRef<const PatternVarSymbol *> variables) {
  for (const PatternVarSymbol *variable : variables)
    block.addMember(*const_cast<PatternVarSymbol *>(variable));
}

const Statement &bindPatternCase(const CaseStatementSyntax &syntax,
                                 CaseStatementCondition condition,
                                 UniquePriorityCheck check,
                                 const ASTContext &context,
                                 StatementContext &stmtContext) {
  Compilation &comp = context.getCompilation();
  const Expression &expr = Expression::bind(*syntax.expr, context);
  // With the error type as target the patterns still bind and declare their variables, so one bad
  // case expression does not set off errors in the items.
  const Type &target = expr.bad() ? comp.getErrorType() : *expr.type;

  llvm::SmallVector<PatternCaseStatement::ItemGroup, 8> items;
  const Statement *defaultCase = nullptr;
  bool bad = expr.bad();
  for (const CaseItemSyntax *item : syntax.items) {
    if (auto *def = item->as_if<DefaultCaseItemSyntax>()) {
      // Bound before the duplicate check, so errors inside a second default are reported too; the
      // first default is kept. The outer context is used, as a default has no pattern variables. A
      // lone `;` here still gives a statement, which keeps it distinct from a missing default.
      const Statement &stmt = bindClause(*def->clause, context, stmtContext);
      if (defaultCase)
        context.addDiag(diag::MultipleDefaultCases,
                        def->defaultKeyword.range());
      else
        defaultCase = &stmt;
      continue;
    }
    auto *patternItem = item->as_if<PatternCaseItemSyntax>();
    if (!patternItem) {
      context.addDiag(diag::PatternCaseItemNotPattern, item->sourceRange());
      bad = true;
      continue;
    }
    // Each item gets its own scope and variable list, so two items may both declare `.x`.
    StatementBlockSymbol &block = makePatternScope(context, *patternItem);
    llvm::SmallVector<const PatternVarSymbol *, 4> variables;
    const Pattern &pattern =
        Pattern::bind(*patternItem->pattern, target, variables, context);
    addVariables(block, variables);
    // The max location makes the variables just added visible to the guard and the statement.
    ASTContext itemContext(block, LookupLocation::max, context.flags);
    const Expression *filter = nullptr;
    if (patternItem->expr) {
      filter = &bindCondition(*patternItem->expr, itemContext);
      bad |= filter->bad();
    }
    const Statement *stmt =
        bindItemStatement(*patternItem->statement, itemContext, stmtContext);
    bad |= pattern.bad();
    items.push_back({&pattern, filter, stmt});
  }

  auto &result = comp.emplace<PatternCaseStatement>(
      condition, check, expr,
      copyItems<PatternCaseStatement::ItemGroup>(comp, items), defaultCase,
      syntax.sourceRange());
  // The full result is kept as the child of the invalid statement, so the bound parts stay
  // reachable.
  if (bad)
    return comp.emplace<InvalidStatement>(&result, syntax.sourceRange());
  return result;
}

const Statement &
bindMatchesConditional(const ConditionalStatementSyntax &syntax,
                       UniquePriorityCheck check, const ASTContext &context,
                       StatementContext &stmtContext) {
  Compilation &comp = context.getCompilation();
  // One scope serves the whole condition, unlike a case, where each item has its own.
  StatementBlockSymbol &block = makePatternScope(context, syntax);
  ASTContext innerContext(block, LookupLocation::max, context.flags);

  llvm::SmallVector<ConditionalStatement::Condition, 2> conditions;
  bool bad = false;
  for (const ConditionalPatternSyntax *part : syntax.predicate->conditions) {
    if (!part->matchesClause) {
      const Expression &cond = bindCondition(*part->expr, innerContext);
      bad |= cond.bad();
      // A null pattern marks a plain condition with no `matches`.
      conditions.push_back({&cond, nullptr});
      continue;
    }
    // Binding in the inner context lets this part use variables of earlier parts: in `e matches
    // tagged A .x &&& x > 0` the second part sees x. A part's own variables are added after its
    // pattern is bound, so its value expression cannot see them.
    const Expression &value = Expression::bind(*part->expr, innerContext);
    llvm::SmallVector<const PatternVarSymbol *, 4> variables;
    const Pattern &pattern =
        Pattern::bind(*part->matchesClause->pattern,
                      value.bad() ? comp.getErrorType() : *value.type,
                      variables, innerContext);
    addVariables(block, variables);
    bad |= value.bad() || pattern.bad();
    conditions.push_back({&value, &pattern});
  }

  const Statement &ifTrue =
      Statement::bind(*syntax.statement, innerContext, stmtContext);
  const Statement *ifFalse = nullptr;
  // The else branch binds in the outer context: it runs when a match failed, so the pattern
  // variables have no value there.
  if (syntax.elseClause)
    ifFalse = &bindClause(*syntax.elseClause->clause, context, stmtContext);

  auto &result = comp.emplace<ConditionalStatement>(
      copyItems<ConditionalStatement::Condition>(comp, conditions), check,
      ifTrue, ifFalse, syntax.sourceRange());
  if (bad)
    return comp.emplace<InvalidStatement>(&result, syntax.sourceRange());
  return result;
}

} // namespace slang::ast
