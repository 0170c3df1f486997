//===- StatementBinder.cpp - Statements from syntax -----------------------===//

#include "PatternStatements.h"
#include "StatementBinding.h"

#include "../assertions/AssertionBinding.h"
#include "../binding/HierarchicalNames.h"
#include "../elaboration/Elaboration.h"

#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllStatements.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/TimingControl.h"
#include "slang/ast/expressions/AssignmentExpressions.h"
#include "slang/ast/types/AllTypes.h"

#include "llvm/ADT/SmallVector.h"

namespace slang::ast {

using namespace syntax;
using parsing::Token;
using parsing::TokenKind;

// Turns parsed SystemVerilog procedural statements into typed nodes allocated from the
// Compilation. Control enters at Statement::bind, passes a depth check and a dispatch on the
// syntax kind, and recurses for nested statements. Two contexts travel along: ASTContext says
// where names are looked up, while StatementContext holds loop, fork, subroutine and always_ff
// state, shared by reference except where a block copies it. An error becomes a diagnostic and a
// node is still returned, so binding goes on. Declarations must be bound in source order, since
// each adds its symbol to the scope when reached.
bool StatementContext::inFunction() const {
  return subroutine && subroutine->subroutineKind == SubroutineKind::Function &&
         !inJoinNone;
}

namespace {

// Moves a handler's temporary list into memory of the compilation's allocator. The nodes keep only
// a span, so a span over the local SmallVector would dangle as soon as the handler returned.
template <typename T>
std::span<const T> copySpan(Compilation &comp, llvm::ArrayRef<T> items) {
  // An empty list takes no memory and yields a span with a null pointer and size 0.
  if (items.empty())
    return {};
  T *memory = static_cast<T *>(
      comp.getAllocator().Allocate(sizeof(T) * items.size(), alignof(T)));
  // The allocated memory holds no objects yet, so the items are copy-constructed in place instead
  // of assigned.
  std::uninitialized_copy(items.begin(), items.end(), memory);
  return {memory, items.size()};
}

// A token of another kind, such as one that is absent because the statement has no qualifier,
// falls to None, so callers can pass the token without testing it first.
UniquePriorityCheck checkFor(Token token) {
  switch (token.kind) {
  case TokenKind::UniqueKeyword:
    return UniquePriorityCheck::Unique;
  case TokenKind::Unique0Keyword:
    return UniquePriorityCheck::Unique0;
  case TokenKind::PriorityKeyword:
    return UniquePriorityCheck::Priority;
  default:
    return UniquePriorityCheck::None;
  }
}

// Binds statements for one fixed pair of contexts. A nested statement that needs another scope
// gets a new binder over the new ASTContext, while the StatementContext reference is usually
// handed on, so counters raised by an outer binder are seen by the inner ones.
class StatementBinder {
public:
  StatementBinder(const ASTContext &context, StatementContext &stmtContext)
      : context(context), stmtContext(stmtContext),
        comp(context.getCompilation()) {}

  // Every nested statement comes back through here, which makes this the one place where depth is
  // counted and the syntax link and attributes are attached. The limit is tested before the
  // counter is raised, so the early return leaves the counter balanced.
  const Statement &bind(const StatementSyntax &syntax) {
    if (stmtContext.nestingDepth >= maxStatementDepth) {
      context.addDiag(diag::StatementNestingTooDeep, syntax.sourceRange())
          << uint64_t(maxStatementDepth);
      return invalid(nullptr, syntax);
    }
    ++stmtContext.nestingDepth;
    // Handlers return const nodes, but the syntax link is filled in afterwards, hence the cast. A
    // node that already carries a syntax link keeps it.
    Statement &result = const_cast<Statement &>(bindKind(syntax));
    --stmtContext.nestingDepth;
    if (!result.syntax)
      result.syntax = &syntax;
    bindStatementAttributes(result, syntax, context);
    return result;
  }

private:
  // Stands in for a statement that could not be bound. It reports nothing itself, so a caller must
  // have issued the diagnostic first; child may be null when there is no partly bound statement to
  // keep.
  const Statement &invalid(const Statement *child, const SyntaxNode &syntax) {
    return comp.emplace<InvalidStatement>(child, syntax.sourceRange());
  }

  /// Binds a nested statement with the same context.
  const Statement &sub(const StatementSyntax &syntax) {
    return StatementBinder(context, stmtContext).bind(syntax);
  }

  /// Binds the clause of an `else` or a case item, which the parser gives
  /// as a plain node.
  const Statement &subClause(const SyntaxNode &clause) {
    if (auto *stmt = clause.as_if<StatementSyntax>())
      return sub(*stmt);
    context.addDiag(diag::UnsupportedStatement, clause.sourceRange());
    return invalid(nullptr, clause);
  }

  // Raises loopDepth only while the body is bound, which is what lets `break` and `continue` pass
  // their check there. Loop headers are bound outside this call and do not count as inside the
  // loop. Nested loops stack: two loops give depth 2 in the inner body, and each return takes one
  // off.
  const Statement &loopBody(const StatementSyntax &syntax,
                            const ASTContext &bodyContext) {
    ++stmtContext.loopDepth;
    const Statement &body =
        StatementBinder(bodyContext, stmtContext).bind(syntax);
    --stmtContext.loopDepth;
    return body;
  }

  // Picks the handler by syntax kind. Small forms are built here, and larger ones go to a bind
  // method or to a helper shared with assertions, patterns and randsequence.
  const Statement &bindKind(const StatementSyntax &syntax) {
    SourceRange range = syntax.sourceRange();
    // Only the first statement of an always_ff may be its event control.
    bool atAlwaysFFTop = stmtContext.atAlwaysFFTop;
    // Clearing the flag before the dispatch means that nested statements see false. The saved copy
    // is used by the timing control case alone.
    stmtContext.atAlwaysFFTop = false;

    switch (syntax.kind) {
    case SyntaxKind::EmptyStatement:
      return comp.emplace<EmptyStatement>(range);
    case SyntaxKind::ExpressionStatement: {
      const ExpressionSyntax &expr =
          *syntax.as<ExpressionStatementSyntax>().expr;
      // A call that is the whole statement may be a task or a void
      // function.
      switch (expr.kind) {
      case SyntaxKind::InvocationExpression:
      case SyntaxKind::SystemName:
      case SyntaxKind::IdentifierName:
      case SyntaxKind::ArrayOrRandomizeMethodExpression: {
        // The extra flag goes into a copy of the context, so it applies to this call and does not
        // reach sibling statements.
        ASTContext callContext(context.scope, context.lookupLocation,
                               context.flags | ASTFlags::TopLevelStatement);
        return comp.emplace<ExpressionStatement>(
            Expression::bind(expr, callContext), range);
      }
      default:
        return comp.emplace<ExpressionStatement>(
            bindStatementExpression(expr, context, stmtContext), range);
      }
    }
    case SyntaxKind::SequentialBlockStatement:
    case SyntaxKind::ParallelBlockStatement:
      return bindBlock(syntax.as<BlockStatementSyntax>());
    case SyntaxKind::TimingControlStatement: {
      auto &timed = syntax.as<TimingControlStatementSyntax>();
      // This copy is taken after the flag was cleared. The flag is raised only while the event
      // control is bound, and restoring the copy drops it again before the controlled statement,
      // so a second event control nested there is not treated as the leading one.
      StatementContext outer = stmtContext;
      stmtContext.atAlwaysFFTop = atAlwaysFFTop;
      const TimingControl &timing =
          bindTimingControl(*timed.timingControl, context, stmtContext);
      stmtContext = outer;
      const Statement &stmt = sub(*timed.statement);
      return comp.emplace<TimedStatement>(timing, stmt, range);
    }
    case SyntaxKind::ConditionalStatement:
      return bindConditional(syntax.as<ConditionalStatementSyntax>());
    case SyntaxKind::CaseStatement:
      return bindCase(syntax.as<CaseStatementSyntax>());
    case SyntaxKind::ForLoopStatement:
      return bindForLoop(syntax.as<ForLoopStatementSyntax>());
    case SyntaxKind::ForeachLoopStatement:
      return bindForeach(syntax.as<ForeachLoopStatementSyntax>());
    case SyntaxKind::RepeatLoopStatement: {
      auto &loop = syntax.as<LoopStatementSyntax>();
      const Expression &count = Expression::bind(*loop.expr, context);
      // A wrong count type is reported, but the loop is still built, so errors in its body come
      // out in the same run. Bad expressions and error types are skipped because they already
      // caused a message.
      if (!count.bad() && !count.type->isNumeric() && !count.type->isError())
        context.addDiag(diag::CountNotIntegral, count.sourceRange)
            << count.type->toString();
      const Statement &body = loopBody(*loop.statement, context);
      return comp.emplace<RepeatLoopStatement>(count, body, range);
    }
    case SyntaxKind::WhileLoopStatement: {
      auto &loop = syntax.as<LoopStatementSyntax>();
      const Expression &cond = bindCondition(*loop.expr, context);
      const Statement &body = loopBody(*loop.statement, context);
      return comp.emplace<WhileLoopStatement>(cond, body, range);
    }
    case SyntaxKind::DoWhileStatement: {
      auto &loop = syntax.as<DoWhileStatementSyntax>();
      // The body is bound before the condition, following the order of the source. The condition
      // uses the outer context, so names declared inside a body block are not visible to it.
      const Statement &body = loopBody(*loop.statement, context);
      const Expression &cond = bindCondition(*loop.expr, context);
      return comp.emplace<DoWhileLoopStatement>(cond, body, range);
    }
    case SyntaxKind::ForeverStatement:
      return comp.emplace<ForeverLoopStatement>(
          loopBody(*syntax.as<ForeverStatementSyntax>().statement, context),
          range);
    case SyntaxKind::ReturnStatement:
      return bindReturn(syntax.as<ReturnStatementSyntax>());
    case SyntaxKind::BreakStatement:
    case SyntaxKind::ContinueStatement: {
      bool isBreak = syntax.kind == SyntaxKind::BreakStatement;
      // `break` also ends a randsequence from its code blocks.
      if (stmtContext.loopDepth == 0 && !(isBreak && stmtContext.production)) {
        // Reached at loop depth 0, except for a `break` inside a randsequence production; a
        // `continue` there still needs a loop. Inside a fork the message says that the jump would
        // leave the fork rather than that no loop exists.
        context.addDiag(stmtContext.inFork ? diag::JumpOutOfFork
                                           : diag::StatementNotInLoop,
                        range)
            << (isBreak ? "break" : "continue");
        return invalid(nullptr, syntax);
      }
      if (isBreak)
        return comp.emplace<BreakStatement>(range);
      return comp.emplace<ContinueStatement>(range);
    }
    case SyntaxKind::DisableStatement:
      return bindDisable(syntax.as<DisableStatementSyntax>());
    case SyntaxKind::DisableForkStatement:
      return comp.emplace<DisableForkStatement>(range);
    case SyntaxKind::WaitStatement: {
      auto &wait = syntax.as<WaitStatementSyntax>();
      // Waiting takes simulation time, so the place is checked before the condition and the
      // controlled statement are bound.
      checkTimingAllowed(range, context, stmtContext);
      const Expression &cond = bindCondition(*wait.expr, context);
      const Statement &stmt = sub(*wait.statement);
      return comp.emplace<WaitStatement>(cond, stmt, range);
    }
    case SyntaxKind::WaitForkStatement:
      checkTimingAllowed(range, context, stmtContext);
      return comp.emplace<WaitForkStatement>(range);
    case SyntaxKind::WaitOrderStatement:
      return bindWaitOrder(syntax.as<WaitOrderStatementSyntax>());
    case SyntaxKind::BlockingEventTriggerStatement:
    case SyntaxKind::NonblockingEventTriggerStatement:
      return bindEventTrigger(syntax.as<EventTriggerStatementSyntax>());
    case SyntaxKind::ProceduralAssignStatement:
    case SyntaxKind::ProceduralForceStatement: {
      const Expression &expr = bindProceduralContinuousAssign(
          syntax.as<ProceduralAssignStatementSyntax>(), context);
      return comp.emplace<ProceduralAssignStatement>(
          expr, syntax.kind == SyntaxKind::ProceduralForceStatement, range);
    }
    case SyntaxKind::ProceduralDeassignStatement:
    case SyntaxKind::ProceduralReleaseStatement:
      return comp.emplace<ProceduralDeassignStatement>(
          bindProceduralContinuousRelease(
              syntax.as<ProceduralDeassignStatementSyntax>(), context),
          syntax.kind == SyntaxKind::ProceduralReleaseStatement, range);
    case SyntaxKind::RandCaseStatement:
      return bindRandCase(syntax.as<RandCaseStatementSyntax>());
    case SyntaxKind::RandSequenceStatement:
      return bindRandSequence(syntax.as<RandSequenceStatementSyntax>(), context,
                              stmtContext);
    case SyntaxKind::ImmediateAssertStatement:
    case SyntaxKind::ImmediateAssumeStatement:
    case SyntaxKind::ImmediateCoverStatement:
      return bindImmediateAssertion(
          syntax.as<ImmediateAssertionStatementSyntax>());
    case SyntaxKind::AssertPropertyStatement:
    case SyntaxKind::AssumePropertyStatement:
    case SyntaxKind::CoverPropertyStatement:
    case SyntaxKind::CoverSequenceStatement:
    case SyntaxKind::RestrictPropertyStatement:
    case SyntaxKind::ExpectPropertyStatement:
      return bindConcurrentAssertion(
          syntax.as<ConcurrentAssertionStatementSyntax>(), context,
          stmtContext);
    case SyntaxKind::ProceduralCheckerStatement:
      return bindProceduralChecker(
          *syntax.as<ProceduralCheckerStatementSyntax>().instantiation, context,
          range);
    default:
      // Any other statement kind is reported.
      context.addDiag(diag::UnsupportedStatement, range);
      return invalid(nullptr, syntax);
    }
  }

  // Builds the block in three steps: choose the join kind and name, create a scope if one is
  // needed, then bind the items in source order with contexts made for the inside. Both `begin`
  // and `fork` blocks come through here.
  const Statement &bindBlock(const BlockStatementSyntax &syntax) {
    StatementBlockKind blockKind = StatementBlockKind::Sequential;
    if (syntax.kind == SyntaxKind::ParallelBlockStatement) {
      // The kind of a fork is known only from its closing keyword. Anything other than `join_any`
      // or `join_none` counts as a plain `join`.
      switch (syntax.end.kind) {
      case TokenKind::JoinAnyKeyword:
        blockKind = StatementBlockKind::JoinAny;
        break;
      case TokenKind::JoinNoneKeyword:
        blockKind = StatementBlockKind::JoinNone;
        break;
      default:
        blockKind = StatementBlockKind::JoinAll;
        break;
      }
      // A function may not block, so of the three fork forms only `join_none`, which does not wait
      // for its branches, is accepted in one.
      if (stmtContext.inFunction() && blockKind != StatementBlockKind::JoinNone)
        context.addDiag(diag::ForkInFunction, syntax.begin.range());
    }

    std::string_view name;
    SourceLocation nameLocation = syntax.begin.location();
    // The name after `begin` or `fork` wins over a label in front of the block. Without either,
    // the name stays empty and the location is that of the opening keyword.
    if (syntax.blockName) {
      name = syntax.blockName->name.valueText();
      nameLocation = syntax.blockName->name.location();
    } else if (syntax.label) {
      name = syntax.label->name.valueText();
      nameLocation = syntax.label->name.location();
    }

    bool declares = false;
    // One item that is not a statement is enough to require a scope. The item loop below relies on
    // this when it dereferences blockSymbol for a declaration.
    for (const SyntaxNode *item : syntax.items)
      declares |= !StatementSyntax::isKind(item->kind);

    // A block needs a scope of its own when it declares members or can be
    // named by `disable` and hierarchical references.
    StatementBlockSymbol *blockSymbol = nullptr;
    const ASTContext *bodyContext = &context;
    std::optional<ASTContext> ownContext;
    if (declares || !name.empty()) {
      blockSymbol = &comp.emplace<StatementBlockSymbol>(
          comp, name, nameLocation, blockKind);
      blockSymbol->setSyntax(syntax);
      const Scope &outer = context.scope;
      // The index of the lookup location has meaning only within its own scope. If the location
      // belongs to another scope, the block is placed at the end of the outer one, where all its
      // members count as declared.
      uint32_t index = context.lookupLocation.getScope() == &outer
                           ? context.lookupLocation.getIndex()
                           : LookupLocation::max.getIndex();
      // Lookups leaving the block continue where the block stands.
      blockSymbol->setParent(outer, SymbolIndex(index - 1));
      // A named block is a scope of the hierarchy, named from outside.
      if (!name.empty()) {
        const_cast<Scope &>(outer).addMember(*blockSymbol);
        // The index is set again after addMember so that the position of the statement is the one
        // that stays. With a lookup index of 5 the block gets 4, just before the point where the
        // outer lookup stands.
        blockSymbol->setIndex(SymbolIndex(index - 1));
      }
      // The inside of the block looks names up from the end of its scope. What a statement can see
      // is therefore limited by which members have been added so far.
      ownContext.emplace(*blockSymbol, LookupLocation::max, context.flags);
      bodyContext = &*ownContext;
    }

    // The items work on a copy, so fork state entered for this block does not leak to the
    // statements that follow it.
    StatementContext innerContext = stmtContext;
    std::optional<ASTContext> forkContext;
    if (syntax.kind == SyntaxKind::ParallelBlockStatement) {
      enterFork(innerContext, blockKind);
      // Branches of a `join_none` run apart from the calling function, so the Function flag is
      // removed for them. The new context is built from the current bodyContext before the pointer
      // is moved to it. Both optionals live to the end of the method, because the inner binder
      // keeps only a reference.
      forkContext.emplace(bodyContext->scope, bodyContext->lookupLocation,
                          innerContext.inJoinNone
                              ? bodyContext->flags & ~ASTFlags::Function
                              : bodyContext->flags);
      bodyContext = &*forkContext;
    }
    llvm::SmallVector<const Statement *, 8> statements;
    StatementBinder inner(*bodyContext, innerContext);
    // Source order matters: a declaration adds its variable to the block when reached, so later
    // items find it and earlier ones do not. Declarations also append to the statement list, which
    // keeps initializations in their place among the statements.
    for (const SyntaxNode *item : syntax.items) {
      if (StatementSyntax::isKind(item->kind)) {
        statements.push_back(&inner.bind(item->as<StatementSyntax>()));
        continue;
      }
      inner.declare(*blockSymbol, *item, statements);
    }

    const Statement *body;
    // A lone statement becomes the body directly. A lone variable declaration is still wrapped in
    // a list, and an empty block gets a list of no statements, so the body reference is valid in
    // each case.
    if (statements.size() == 1 &&
        statements[0]->kind != StatementKind::VariableDeclaration)
      body = statements[0];
    else
      body = &comp.emplace<StatementList>(
          copySpan<const Statement *>(comp, statements), syntax.sourceRange());
    return comp.emplace<BlockStatement>(*body, blockKind, blockSymbol,
                                        syntax.sourceRange());
  }

  // Must be called on a binder whose context is the inside of the block. Block items take their
  // default lifetime from the enclosing subroutine, which the shared helper cannot know by itself.
  void declare(StatementBlockSymbol &block, const SyntaxNode &item,
               llvm::SmallVectorImpl<const Statement *> &statements) {
    declareBlockItem(block, item, defaultLifetime(), statements);
  }

  /// Variables of blocks in automatic subroutines are automatic; all others
  /// are static unless declared otherwise.
  VariableLifetime defaultLifetime() const {
    if (stmtContext.subroutine)
      return stmtContext.subroutine->defaultLifetime;
    return VariableLifetime::Static;
  }

  // Binds the parts joined by `&&&` one by one, then the two branches. ifFalse stays null when
  // there is no `else`; an `else if` arrives as a clause and is bound as a nested conditional.
  const Statement &bindConditional(const ConditionalStatementSyntax &syntax) {
    llvm::SmallVector<ConditionalStatement::Condition, 2> conditions;
    for (const ConditionalPatternSyntax *part : syntax.predicate->conditions) {
      // A single `matches` anywhere in the predicate hands the whole statement to the pattern
      // binder, which starts again from the syntax; the conditions gathered so far are dropped.
      if (part->matchesClause)
        return bindMatchesConditional(syntax, checkFor(syntax.uniqueOrPriority),
                                      context, stmtContext);
      conditions.push_back({&bindCondition(*part->expr, context), nullptr});
    }
    const Statement &ifTrue = sub(*syntax.statement);
    const Statement *ifFalse = nullptr;
    if (syntax.elseClause)
      ifFalse = &subClause(*syntax.elseClause->clause);
    return comp.emplace<ConditionalStatement>(
        copySpan<ConditionalStatement::Condition>(comp, conditions),
        checkFor(syntax.uniqueOrPriority), ifTrue, ifFalse,
        syntax.sourceRange());
  }

  // Works in two passes. The first binds the case expression and all items with their own types;
  // the second brings them to a common type, which can be known only once the last item has been
  // seen. Types that do not fit are reported, and the case statement is built all the same.
  const Statement &bindCase(const CaseStatementSyntax &syntax) {
    CaseStatementCondition condition = CaseStatementCondition::Normal;
    if (syntax.caseKeyword.kind == TokenKind::CaseXKeyword)
      condition = CaseStatementCondition::WildcardXOrZ;
    else if (syntax.caseKeyword.kind == TokenKind::CaseZKeyword)
      condition = CaseStatementCondition::WildcardJustZ;
    // `inside` replaces the wildcard mode set from the keyword, whereas `matches` passes that mode
    // on to the pattern binder.
    if (syntax.matchesOrInside.kind == TokenKind::InsideKeyword)
      condition = CaseStatementCondition::Inside;
    else if (syntax.matchesOrInside.kind == TokenKind::MatchesKeyword)
      return bindPatternCase(syntax, condition,
                             checkFor(syntax.uniqueOrPriority), context,
                             stmtContext);

    const Expression &expr = Expression::bind(*syntax.expr, context);

    // Holds the bound items of one branch while their expressions may still be replaced by
    // converted ones. Only the final form is copied to the compilation's memory.
    struct PendingGroup {
      llvm::SmallVector<const Expression *, 4> expressions;
      const Statement *stmt;
    };
    llvm::SmallVector<PendingGroup, 8> groups;
    const Statement *defaultCase = nullptr;
    // Collects failure over the case expression and the items. It turns off type unification,
    // which would otherwise work on meaningless types and add follow-up messages.
    bool bad = expr.bad();
    for (const CaseItemSyntax *item : syntax.items) {
      if (auto *def = item->as_if<DefaultCaseItemSyntax>()) {
        const Statement &stmt = subClause(*def->clause);
        // The first default is kept. The clause of a further one has already been bound, so errors
        // inside it are reported too, but its statement is not stored.
        if (defaultCase)
          context.addDiag(diag::MultipleDefaultCases,
                          def->defaultKeyword.range());
        else
          defaultCase = &stmt;
        continue;
      }
      auto &standard = item->as<StandardCaseItemSyntax>();
      PendingGroup group;
      for (const ExpressionSyntax *itemExpr : standard.expressions) {
        const Expression &bound =
            condition == CaseStatementCondition::Inside
                ? ValueRangeExpression::bindCaseItem(*itemExpr, context)
                : Expression::bind(*itemExpr, context);
        bad |= bound.bad();
        group.expressions.push_back(&bound);
      }
      auto *clause = standard.clause->as_if<StatementSyntax>();
      // A bare `;` is stored as a null statement, while a labelled empty statement is bound as a
      // real node so that its label is not lost.
      group.stmt =
          clause && clause->kind == SyntaxKind::EmptyStatement && !clause->label
              ? nullptr
              : &subClause(*standard.clause);
      groups.push_back(std::move(group));
    }

    // The case expression and every item are compared at one common type,
    // found as for the operands of `==`; a case on a type compares types.
    const Expression *caseExpr = &expr;
    bool typeCase = expr.kind == ExpressionKind::TypeReference;
    // Each item of a type case is checked even after one has failed, so one run reports them all.
    // For other cases the test stops at typeCase and does nothing.
    for (PendingGroup &group : groups)
      for (const Expression *item : group.expressions)
        if (typeCase && !TypeReferenceExpression::checkCaseItem(*item, context))
          bad = true;
    // Items of `inside` may be ranges and are each matched on their own, so they are not drawn
    // into one common type.
    if (!bad && !typeCase && condition != CaseStatementCondition::Inside)
      caseExpr = &unifyCaseTypes(expr, groups);

    llvm::SmallVector<CaseStatement::ItemGroup, 8> items;
    for (PendingGroup &group : groups)
      items.push_back(
          {copySpan<const Expression *>(comp, group.expressions), group.stmt});
    return comp.emplace<CaseStatement>(
        condition, checkFor(syntax.uniqueOrPriority), *caseExpr,
        copySpan<CaseStatement::ItemGroup>(comp, items), defaultCase,
        syntax.sourceRange());
  }

  // Finds the common type by folding over the items, then rewrites the item pointers in the groups
  // and returns the converted case expression. Nothing is rewritten until every item has passed,
  // so a mismatch leaves the groups as they were.
  template <typename Groups>
  const Expression &unifyCaseTypes(const Expression &expr, Groups &groups) {
    // Starts from the type of the case expression and is replaced only by numeric types. It is
    // therefore a string type exactly when the case expression is a string.
    const Type *common = expr.type;
    for (auto &group : groups) {
      for (const Expression *item : group.expressions) {
        const Type &itemType = *item->type;
        // A case on a string compares string literal items as strings.
        if (common->isString() && item->kind == ExpressionKind::StringLiteral)
          continue;
        if (common->isNumeric() && itemType.isNumeric()) {
          // Floating types are handled before the integral rules, since width and sign merging do
          // not apply to them. Once the common type is floating it is kept for the remaining
          // items.
          if (itemType.isFloating() || common->isFloating()) {
            common = common->isFloating() ? common : &itemType;
            continue;
          }
          // Takes the larger width, signed only if both sides are signed, and four-state if either
          // side is. For a `bit [3:0]` case expression and an `int` item this gives width 32,
          // unsigned, two-state; the width differs from 4, so a new type is fetched. For an `int`
          // expression with `int` items all three agree, and `int` itself stays.
          bitwidth_t width =
              std::max(common->getBitWidth(), itemType.getBitWidth());
          bool isSigned = common->isSigned() && itemType.isSigned();
          bool fourState = common->isFourState() || itemType.isFourState();
          // Keep the case expression's own type (`int`, an enum) while it
          // already is the common one.
          if (width != common->getBitWidth() ||
              isSigned != common->isSigned() ||
              fourState != common->isFourState())
            common = &comp.getType(width, isSigned, fourState);
          continue;
        }
        // Types that are not both numeric need no merging, but they must be equivalent, or the
        // item must be assignable to the common type. The message names the type the user wrote
        // for the case expression, not the merged one.
        if (!itemType.isEquivalent(*common) &&
            !common->isAssignmentCompatible(itemType)) {
          context.addDiag(diag::CaseTypeMismatch, item->sourceRange)
              << itemType.toString() << expr.type->toString();
          return expr;
        }
      }
    }
    // Items that were let through as literals or as assignable types get an explicit conversion
    // here. The loop variable is a reference to the pointer, so the assignment changes the group
    // itself.
    if (common->isString()) {
      for (auto &group : groups)
        for (const Expression *&item : group.expressions)
          if (!item->type->isString())
            item =
                &ConversionExpression::convertAssignment(comp, *common, *item);
      return expr;
    }
    // Without a numeric type that differs from the one the case expression already has, the
    // expression and the items stay as bound.
    if (!common->isNumeric() || common == expr.type)
      return expr;
    // The type is propagated into each expression rather than applied as an outer cast, so
    // operands are evaluated at the common width, as SystemVerilog requires for context-determined
    // expressions.
    for (auto &group : groups)
      for (const Expression *&item : group.expressions)
        item = &ConversionExpression::propagateType(comp, *item, *common);
    return ConversionExpression::propagateType(comp, expr, *common);
  }

  // Binds header and body in one of two modes. With declarations, the variables go into loopVars
  // and carry their own initializers; otherwise the assignments go into initializers. One of the
  // two lists is therefore always empty in the resulting node.
  const Statement &bindForLoop(const ForLoopStatementSyntax &syntax) {
    // Loop variables declared in the header live in a scope of their own
    // that encloses the body.
    bool declares = false;
    for (const SyntaxNode *init : syntax.initializers)
      declares |= init->kind == SyntaxKind::ForVariableDeclaration;

    const ASTContext *loopContext = &context;
    std::optional<ASTContext> ownContext;
    llvm::SmallVector<const VariableSymbol *, 2> loopVars;
    llvm::SmallVector<const Expression *, 2> initializers;
    if (declares) {
      auto &block = comp.emplace<StatementBlockSymbol>(
          comp, "", syntax.forKeyword.location(),
          StatementBlockKind::Sequential);
      block.setSyntax(syntax);
      // The unnamed loop scope is placed just before the current lookup position, as for a block,
      // so names used in the loop but not declared there resolve as they would at the statement
      // itself. It is linked to its parent without becoming a member of it.
      uint32_t index = context.lookupLocation.getScope() == &context.scope
                           ? context.lookupLocation.getIndex()
                           : LookupLocation::max.getIndex();
      block.setParent(context.scope, SymbolIndex(index - 1));
      ownContext.emplace(block, LookupLocation::max, context.flags);
      loopContext = &*ownContext;

      // `for (int i = 0, j = 1; ...)` declares `j` with the type of `i`;
      // the parser gives such continuations as plain assignments.
      const DataTypeSyntax *lastType = nullptr;
      for (const SyntaxNode *init : syntax.initializers) {
        Token name;
        const DeclaratorSyntax *declarator = nullptr;
        const ExpressionSyntax *initializer = nullptr;
        if (auto *decl = init->as_if<ForVariableDeclarationSyntax>()) {
          // The last written type is remembered, and an entry without one reuses it.
          if (decl->type)
            lastType = decl->type;
          declarator = decl->declarator;
          name = declarator->name;
          if (declarator->initializer)
            initializer = declarator->initializer->expr;
        } else if (init->kind == SyntaxKind::AssignmentExpression) {
          // A continuation is accepted only in the form of a simple name on the left. With any
          // other target, name stays unset and the entry is reported below.
          auto &assign = init->as<BinaryExpressionSyntax>();
          if (auto *id = assign.left->as_if<IdentifierNameSyntax>()) {
            name = id->identifier;
            initializer = assign.right;
          }
        }
        // Without a type or a name no variable can be made, so the entry is skipped and loopVars
        // may be shorter than the written list. The rest of the loop is still bound.
        if (!lastType || !name) {
          context.addDiag(diag::UnsupportedStatement, init->sourceRange());
          continue;
        }
        // Loop variables are automatic even where block variables would default to static.
        auto &var = comp.emplace<VariableSymbol>(
            name.valueText(), name.location(), VariableLifetime::Automatic);
        var.setSyntax(*init);
        DeclaredType &declared = var.getDeclaredTypeRef();
        // Array dimensions belong to a declarator. A continuation has none, so it gets an empty
        // list and takes over the type alone.
        declared.setTypeSyntax(
            *lastType, declarator
                           ? declarator->dimensions.items()
                           : std::span<VariableDimensionSyntax *const>());
        if (initializer)
          declared.setInitializerSyntax(*initializer);
        // The variable joins the scope before its type and initializer are resolved. As the
        // entries are handled one at a time, `j = i + 1` can refer to an `i` declared before it in
        // the same header.
        block.addMember(var);
        var.getType();
        var.getInitializer();
        loopVars.push_back(&var);
      }
    } else {
      for (const SyntaxNode *init : syntax.initializers)
        initializers.push_back(&bindStatementExpression(
            init->as<ExpressionSyntax>(), context, stmtContext));
    }

    const Expression *stopExpr = nullptr;
    // stopExpr remains null when the header has no condition, as in `for (;;)`.
    if (syntax.stopExpr)
      stopExpr = &bindCondition(*syntax.stopExpr, *loopContext);
    llvm::SmallVector<const Expression *, 2> steps;
    // Steps see the loop variables through loopContext, but are bound before the body and outside
    // its loopDepth, in the order of the source.
    for (const ExpressionSyntax *step : syntax.steps)
      steps.push_back(
          &bindStatementExpression(*step, *loopContext, stmtContext));
    const Statement &body = loopBody(*syntax.statement, *loopContext);
    return comp.emplace<ForLoopStatement>(
        copySpan<const Expression *>(comp, initializers),
        copySpan<const VariableSymbol *>(comp, loopVars), stopExpr,
        copySpan<const Expression *>(comp, steps), body, syntax.sourceRange());
  }

  // Walks the array type one dimension per loop variable, giving each its range and iterator. For
  // `logic [7:0] a [4]` and `a[i, j]`, i takes the unpacked dimension and j the packed one. A
  // third variable would meet a single `logic` bit and be reported with count 3 and position 2.
  const Statement &bindForeach(const ForeachLoopStatementSyntax &syntax) {
    const ForeachLoopListSyntax &list = *syntax.loopList;
    const Expression &arrayRef = Expression::bind(*list.arrayName, context);
    // The error was reported when the array name was bound. Without a usable type there are no
    // dimensions to walk, so the body is not bound either.
    if (arrayRef.bad())
      return invalid(nullptr, syntax);

    auto &block = comp.emplace<StatementBlockSymbol>(
        comp, "", syntax.keyword.location(), StatementBlockKind::Sequential);
    block.setSyntax(syntax);
    uint32_t index = context.lookupLocation.getScope() == &context.scope
                         ? context.lookupLocation.getIndex()
                         : LookupLocation::max.getIndex();
    block.setParent(context.scope, SymbolIndex(index - 1));

    llvm::SmallVector<ForeachLoopStatement::LoopDim, 4> dims;
    const Type *current = arrayRef.type;
    size_t position = 0;
    size_t count = list.loopVariables.count();
    for (const NameSyntax *name : list.loopVariables) {
      const Type &canonical = current->getCanonicalType();
      const Type *element = nullptr;
      ForeachLoopStatement::LoopDim dim{std::nullopt, nullptr};
      // Besides arrays, an integral value wider than one bit can be walked by bit and a string by
      // character. Anything else ends the walk with the error below.
      if (canonical.isUnpackedArray() || canonical.isPackedArray() ||
          (canonical.isIntegral() && !canonical.isScalar() &&
           canonical.getBitWidth() > 1) ||
          canonical.isString()) {
        // Only dimensions of fixed size have a range that is known here. For dynamic arrays,
        // queues, associative arrays and strings, range stays empty.
        if (canonical.isFixedSizeUnpackedArray() || canonical.isIntegral())
          dim.range = canonical.getFixedRange();
        element = canonical.getArrayElementType();
        // Types such as `int` are walked bit by bit although they have no array element type, so
        // `logic` is used for the next level; characters of a string are of type `byte`.
        if (!element)
          element = canonical.isString()
                        ? &comp.getPredefinedType(PredefinedIntegerType::Byte)
                        : &comp.getLogicType();
      } else {
        context.addDiag(diag::ForeachTooManyVariables, name->sourceRange())
            << uint64_t(count) << uint64_t(position);
        return invalid(nullptr, syntax);
      }

      // A skipped position, as in `a[, j]`, is not an identifier. It declares no iterator and
      // leaves loopVar null, yet still uses up its dimension, so the later variables keep their
      // places.
      if (auto *id = name->as_if<IdentifierNameSyntax>()) {
        auto &iter = comp.emplace<IteratorSymbol>(id->identifier.valueText(),
                                                  id->identifier.location());
        iter.setSyntax(*id);
        iter.setType(iteratorType(canonical));
        block.addMember(iter);
        dim.loopVar = &iter;
      }
      dims.push_back(dim);
      current = element;
      ++position;
    }

    // Made after the iterators have been added, and needed only for the body: the array reference
    // was bound in the outer context, so an iterator cannot capture a name used in it.
    ASTContext bodyContext(block, LookupLocation::max, context.flags);
    const Statement &body = loopBody(*syntax.statement, bodyContext);
    return comp.emplace<ForeachLoopStatement>(
        arrayRef, copySpan<ForeachLoopStatement::LoopDim>(comp, dims), body,
        syntax.sourceRange());
  }

  /// Loop variables of associative arrays have the index type; all others
  /// are `int`.
  const Type &iteratorType(const Type &arrayType) {
    // An associative array with the wildcard index `[*]` has no index type; it then falls through
    // to `int` like the others.
    if (arrayType.isAssociativeArray())
      if (const Type *index = arrayType.getAssociativeIndexType())
        return *index;
    return comp.getIntType();
  }

  // Checks the place first and the value second, and each failure returns an InvalidStatement.
  // Inside a randsequence production `return` has another meaning, so that case is split off
  // before the subroutine and fork checks.
  const Statement &bindReturn(const ReturnStatementSyntax &syntax) {
    if (stmtContext.production)
      return bindProductionReturn(syntax, context, stmtContext);
    SourceRange range = syntax.sourceRange();
    const SubroutineSymbol *subroutine = stmtContext.subroutine;
    if (!subroutine) {
      context.addDiag(diag::ReturnNotInSubroutine, range);
      return invalid(nullptr, syntax);
    }
    // A fork branch is a process of its own and cannot return from the subroutine that started it.
    if (stmtContext.inFork) {
      context.addDiag(diag::ReturnInFork, range);
      return invalid(nullptr, syntax);
    }
    const Type &returnType = subroutine->getReturnType();
    // False for tasks as well as for void functions, so both accept a plain `return;` and reject
    // one with a value.
    bool returnsValue =
        subroutine->subroutineKind == SubroutineKind::Function &&
        !returnType.isVoid();
    if (!syntax.returnValue) {
      if (returnsValue) {
        context.addDiag(diag::ReturnMissingValue, range) << subroutine->name;
        return invalid(nullptr, syntax);
      }
      return comp.emplace<ReturnStatement>(nullptr, range);
    }
    if (!returnsValue) {
      context.addDiag(diag::ReturnValueNotAllowed, range) << subroutine->name;
      return invalid(nullptr, syntax);
    }
    // The value is bound against the return type, so it is checked and converted as in an
    // assignment to the function's result.
    const Expression &value =
        Expression::bindRValue(returnType, *syntax.returnValue, context);
    return comp.emplace<ReturnStatement>(&value, range);
  }

  // Resolves a simple name in two steps, by ordinary lookup and then by a walk through the
  // enclosing blocks. Dotted names take the hierarchical path. Both ways end in disableOf, which
  // decides whether the symbol may be disabled.
  const Statement &bindDisable(const DisableStatementSyntax &syntax) {
    if (auto *path = syntax.name->as_if<ScopedNameSyntax>())
      return bindHierarchicalDisable(*path, syntax);
    auto *id = syntax.name->as_if<IdentifierNameSyntax>();
    if (!id) {
      context.addDiag(diag::UnsupportedStatement, syntax.name->sourceRange());
      return invalid(nullptr, syntax);
    }
    // A task may be declared after the code that disables it, so later declarations are allowed
    // here. The result is kept unreported, because a failed lookup is an error only if the walk
    // below fails too.
    LookupResult result;
    Lookup::unqualified(context.scope, id->identifier.valueText(),
                        context.lookupLocation, id->sourceRange(),
                        LookupFlags::AllowDeclaredAfter, result);
    const Symbol *target = result.found;
    if (!target) {
      // Enclosing named blocks are not members of any scope; find them by
      // walking outwards.
      for (const Scope *scope = &context.scope; scope;
           scope = scope->asSymbol().getParentScope()) {
        const Symbol &owner = scope->asSymbol();
        if (owner.kind == SymbolKind::StatementBlock &&
            owner.name == id->identifier.valueText()) {
          target = &owner;
          break;
        }
        // The walk ends at the instance body, so a block of the same name in a parent instance is
        // not picked up by a simple name.
        if (owner.kind == SymbolKind::InstanceBody)
          break;
      }
      if (!target) {
        context.reportLookup(result);
        return invalid(nullptr, syntax);
      }
    }
    return disableOf(*target, id->identifier.valueText(), syntax);
  }

  /// `disable top.u.blk`: a block or task of another scope.
  const Statement &
  bindHierarchicalDisable(const ScopedNameSyntax &path,
                          const DisableStatementSyntax &syntax) {
    const Symbol *target = findHierarchicalTarget(path, context);
    if (!target) {
      context.addDiag(diag::UnknownHierarchicalName, path.sourceRange())
          << path.right->getFirstToken().valueText();
      return invalid(nullptr, syntax);
    }
    return disableOf(*target, target->name, syntax);
  }

  // Accepts statement blocks and tasks; functions and all other symbols are reported. The name
  // comes as a parameter because the two callers take it from different places, one from the
  // syntax and one from the symbol.
  const Statement &disableOf(const Symbol &target, std::string_view name,
                             const DisableStatementSyntax &syntax) {
    bool isTask =
        target.kind == SymbolKind::Subroutine &&
        target.as<SubroutineSymbol>().subroutineKind == SubroutineKind::Task;
    if (target.kind != SymbolKind::StatementBlock && !isTask) {
      context.addDiag(diag::InvalidDisableTarget, syntax.name->sourceRange())
          << name;
      return invalid(nullptr, syntax);
    }
    return comp.emplace<DisableStatement>(target, syntax.sourceRange());
  }

  // An operand that is not an event is reported but stays in the list, so the order and number of
  // events match the source and the actions are still bound.
  const Statement &bindWaitOrder(const WaitOrderStatementSyntax &syntax) {
    checkTimingAllowed(syntax.sourceRange(), context, stmtContext);
    llvm::SmallVector<const Expression *, 4> events;
    for (const NameSyntax *name : syntax.names) {
      const Expression &event = Expression::bind(*name, context);
      if (!event.bad() && !event.type->isEvent())
        context.addDiag(diag::NotAnEvent, event.sourceRange)
            << event.type->toString();
      events.push_back(&event);
    }
    auto [ifTrue, ifFalse] = bindActionBlock(*syntax.action);
    return comp.emplace<WaitOrderStatement>(
        copySpan<const Expression *>(comp, events), ifTrue, ifFalse,
        syntax.sourceRange());
  }

  // Returns the pass and fail actions, either of which may be null. An empty pass action also
  // gives null, so a caller that wants a node for `;` must bind it itself.
  std::pair<const Statement *, const Statement *>
  bindActionBlock(const ActionBlockSyntax &action) {
    const Statement *ifTrue = nullptr;
    const Statement *ifFalse = nullptr;
    if (action.statement &&
        action.statement->kind != SyntaxKind::EmptyStatement)
      ifTrue = &sub(*action.statement);
    if (action.elseClause)
      ifFalse = &subClause(*action.elseClause->clause);
    return {ifTrue, ifFalse};
  }

  // Handles both `->` and `->>`. A target that is not an event makes the statement invalid, unlike
  // in a wait_order, because the trigger would have nothing to act on.
  const Statement &bindEventTrigger(const EventTriggerStatementSyntax &syntax) {
    bool isNonBlocking =
        syntax.kind == SyntaxKind::NonblockingEventTriggerStatement;
    const TimingControl *timing = nullptr;
    if (syntax.timing) {
      // Only the nonblocking form may carry a delay or event control. For `->` it is reported, and
      // the timing is still bound so that errors inside it show up.
      if (!isNonBlocking)
        context.addDiag(diag::UnsupportedStatement,
                        syntax.timing->sourceRange());
      // The delay of `->>` schedules the trigger and does not block.
      timing = &bindTimingControl(*syntax.timing, context, StatementContext());
    }
    const Expression &target = Expression::bind(*syntax.name, context);
    if (!target.bad() && !target.type->isEvent()) {
      context.addDiag(diag::NotAnEvent, target.sourceRange)
          << target.type->toString();
      return invalid(nullptr, syntax);
    }
    return comp.emplace<EventTriggerStatement>(target, timing, isNonBlocking,
                                               syntax.sourceRange());
  }

  // Binds weight and statement pairwise in source order. The statements do not count as loop
  // bodies, so a `break` in one refers to whatever loop encloses the randcase.
  const Statement &bindRandCase(const RandCaseStatementSyntax &syntax) {
    llvm::SmallVector<RandCaseStatement::Item, 4> items;
    for (const RandCaseItemSyntax *item : syntax.items) {
      const Expression &weight = Expression::bind(*item->expr, context);
      // The test is for integral types and is stricter than the one for `repeat`: a `real` weight
      // is reported here, while a `real` repeat count passes.
      if (!weight.bad() && !weight.type->isIntegral())
        context.addDiag(diag::CountNotIntegral, weight.sourceRange)
            << weight.type->toString();
      items.push_back({&weight, &sub(*item->statement)});
    }
    return comp.emplace<RandCaseStatement>(
        copySpan<RandCaseStatement::Item>(comp, items), syntax.sourceRange());
  }

  // Covers the simple and the deferred forms of `assert`, `assume` and `cover`. The syntax kind
  // selects the assertion kind, and the presence of a delay makes the assertion deferred.
  const Statement &
  bindImmediateAssertion(const ImmediateAssertionStatementSyntax &syntax) {
    AssertionKind kind = AssertionKind::Assert;
    if (syntax.kind == SyntaxKind::ImmediateAssumeStatement)
      kind = AssertionKind::Assume;
    else if (syntax.kind == SyntaxKind::ImmediateCoverStatement)
      kind = AssertionKind::CoverProperty;
    const Expression &cond = bindCondition(*syntax.expr->expression, context);
    auto [ifTrue, ifFalse] = bindActionBlock(*syntax.action);
    // Without an action block the pass action is the empty statement.
    if (!ifTrue && syntax.action->statement)
      ifTrue = &sub(*syntax.action->statement);
    // Coverage has no failing outcome to act on, so an `else` action is reported. The action stays
    // in the node.
    if (kind == AssertionKind::CoverProperty && ifFalse)
      context.addDiag(diag::AssertionActionNotAllowed, ifFalse->sourceRange)
          << "a cover statement"
          << "an else action";
    bool isDeferred = syntax.delay != nullptr;
    // Deferred actions run later than the statement itself and so have rules of their own. The
    // check needs both actions in their final form, after the empty pass action has been filled
    // in.
    if (isDeferred)
      checkDeferredActions(ifTrue, ifFalse, context);
    // isDeferred is tested first because delay is null for the simple form.
    bool isFinal = isDeferred &&
                   syntax.delay->finalKeyword.kind == TokenKind::FinalKeyword;
    return comp.emplace<ImmediateAssertionStatement>(
        kind, cond, ifTrue, ifFalse, isDeferred, isFinal, syntax.sourceRange());
  }

  // Both contexts are held by reference, so whoever creates a binder must keep them alive while it
  // is in use. stmtContext is modified during binding; context is not.
  const ASTContext &context;
  StatementContext &stmtContext;
  Compilation &comp;
};

} // namespace

// Adds one declaration to a procedural scope and appends the statements it causes. Variables give
// one statement per declarator and a checker instantiation gives one, while other members enter
// the scope without a statement. The caller supplies the lifetime used when the declaration does
// not state one.
void declareBlockItem(Scope &scope, const SyntaxNode &item,
                      VariableLifetime defaultLifetime,
                      llvm::SmallVectorImpl<const Statement *> &statements) {
  Compilation &comp = scope.getCompilation();
  auto *data = item.as_if<DataDeclarationSyntax>();
  // Tested ahead of the general member case, because an instantiation in procedural code is bound
  // as a checker statement instead of being added as an ordinary member.
  if (auto *inst = item.as_if<HierarchyInstantiationSyntax>()) {
    statements.push_back(&bindProceduralChecker(
        *inst, ASTContext(scope, LookupLocation::max), inst->sourceRange()));
    return;
  }
  if (!data) {
    if (auto *member = item.as_if<MemberSyntax>()) {
      // addMembers works on a list of members, so the single item is wrapped in an array of one.
      // The cast is needed because the list holds non-const pointers.
      MemberSyntax *members[] = {const_cast<MemberSyntax *>(member)};
      addMembers(scope, members);
      return;
    }
    comp.addDiag(diag::UnsupportedStatement, item.sourceRange());
    return;
  }

  // An explicit `automatic` or `static` replaces the default and applies to every declarator of
  // the declaration, as does `const`.
  VariableLifetime lifetime = defaultLifetime;
  bool isConst = false;
  for (Token modifier : data->modifiers) {
    if (modifier.kind == TokenKind::AutomaticKeyword)
      lifetime = VariableLifetime::Automatic;
    else if (modifier.kind == TokenKind::StaticKeyword)
      lifetime = VariableLifetime::Static;
    else if (modifier.kind == TokenKind::ConstKeyword)
      isConst = true;
  }
  // Each declarator becomes its own symbol and statement. `int a = 1, b = a;` yields two
  // declarations in that order, and a is already in the scope when the initializer of b is
  // resolved.
  for (const DeclaratorSyntax *decl : data->declarators) {
    auto &var = comp.emplace<VariableSymbol>(decl->name.valueText(),
                                             decl->name.location(), lifetime);
    if (isConst)
      var.flags = var.flags | VariableFlags::Const;
    var.setSyntax(*decl);
    DeclaredType &declared = var.getDeclaredTypeRef();
    declared.setTypeSyntax(*data->type, decl->dimensions.items());
    if (decl->initializer)
      declared.setInitializerSyntax(*decl->initializer->expr);
    // Membership comes first, since type and initializer are resolved from within the scope.
    // Asking for both now, instead of on first use, also brings out errors in variables that
    // nothing reads.
    scope.addMember(var);
    var.getType();
    var.getInitializer();
    statements.push_back(
        &comp.emplace<VariableDeclStatement>(var, decl->sourceRange()));
  }
}

// Entry point for binding a statement. The caller's stmtContext is used directly: the depth
// counters are back at their old values on return, but atAlwaysFFTop has been used up by the first
// statement bound with it.
const Statement &Statement::bind(const StatementSyntax &syntax,
                                 const ASTContext &context,
                                 StatementContext &stmtContext) {
  return StatementBinder(context, stmtContext).bind(syntax);
}

// Binds an expression that is used as a truth value, for loops, conditionals, waits and immediate
// assertions. The result is always a usable reference, either the bound expression or an invalid
// one that wraps it.
const Expression &bindCondition(const ExpressionSyntax &syntax,
                                const ASTContext &context) {
  const Expression &cond = Expression::bind(syntax, context);
  // Already reported, so it is passed back as it is and no second message about its type follows.
  if (cond.bad())
    return cond;
  const Type &type = cond.type->getCanonicalType();
  // Besides numbers, handle-like types are accepted because they can be tested against null. A
  // string or an unpacked array is rejected. The error type passes so that an earlier mistake is
  // not reported twice.
  if (!type.isNumeric() && !type.isClass() && !type.isCHandle() &&
      !type.isNull() && !type.isEvent() && !type.isVirtualInterface() &&
      !type.isError()) {
    context.addDiag(diag::ConditionNotBoolean, cond.sourceRange)
        << cond.type->toString();
    Compilation &comp = context.getCompilation();
    // Wrapping the expression with the error type lets later checks recognize it as failed, while
    // the original remains reachable as the child.
    return comp.emplace<InvalidExpression>(&cond, comp.getErrorType());
  }
  return cond;
}

} // namespace slang::ast
