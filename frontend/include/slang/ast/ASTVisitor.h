//===- ASTVisitor.h - Walking the elaborated design -------------*- C++ -*-===//
//
// `ASTVisitor` walks symbols, and with the matching flags statements and
// expressions, children in source order. A derived visitor defines
// `handle(const T &)` for the classes it cares about; every other node is
// walked by `visitDefault`, which a handler can also call to continue into
// the node's children.
//
//===----------------------------------------------------------------------===//

#ifndef SLANG_AST_ASTVISITOR_H
#define SLANG_AST_ASTVISITOR_H

#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllStatements.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/AssertionExpr.h"
#include "slang/ast/Patterns.h"
#include "slang/ast/TimingControl.h"

#include <cstdint>
#include <type_traits>

namespace slang::ast {

/// What an `ASTVisitor` enters besides symbols.
enum class VisitFlags : uint8_t {
  // With None the walk stays on symbols: the visit functions for statements, expressions,
  // patterns, timing and assertions then do nothing.
  None = 0,
  Statements = 1 << 0,
  Expressions = 1 << 1,
  /// Expressions that failed to bind, which are otherwise skipped.
  BadExpressions = 1 << 2,
  /// Instances are followed into their canonical body when they share one.
  CanonicalInstances = 1 << 3,
};

// The `|` works on ints after promotion, so the result is cast back. The fuzz walkers' mix of
// Statements, Expressions and BadExpressions gives 1 | 2 | 4 = 7.
constexpr VisitFlags operator|(VisitFlags a, VisitFlags b) {
  return VisitFlags(uint8_t(a) | uint8_t(b));
}
// True when the two share at least one bit, so a combined `flag` need not be contained whole, and
// asking for None gives false.
constexpr bool hasFlag(VisitFlags flags, VisitFlags flag) {
  return (uint8_t(flags) & uint8_t(flag)) != 0;
}

// `TDerived` must be the class that derives from this one, because `derived()` casts `this` to it
// without a check. Passing the derived object on to each node brings control back to its `visit`,
// so its handlers run at every depth without virtual calls. The base holds no data; counters and
// other state belong to the derived visitor.
template <typename TDerived, VisitFlags Flags = VisitFlags::None>
class ASTVisitor {
public:
  // The flags become compile-time constants so that the `if constexpr` tests below drop unwanted
  // branches from each visitor altogether.
  static constexpr bool VisitStatements =
      hasFlag(Flags, VisitFlags::Statements);
  static constexpr bool VisitExpressions =
      hasFlag(Flags, VisitFlags::Expressions);
  static constexpr bool VisitBad = hasFlag(Flags, VisitFlags::BadExpressions);
  static constexpr bool VisitCanonical =
      hasFlag(Flags, VisitFlags::CanonicalInstances);

  /// Calls the derived visitor's `handle` for `node` when it has one, and
  /// walks `node`'s children otherwise.
  template <typename T> void visit(const T &node) {
    if constexpr (std::is_base_of_v<Expression, T> ||
                  std::is_base_of_v<AssertionExpr, T>) {
      // Returning here skips the whole subtree, since neither the handler nor `visitDefault` runs
      // for the node. Only expressions and assertion expressions are filtered this way; statements
      // and patterns that failed to bind are walked whatever the flags say.
      if constexpr (!VisitBad)
        if (node.bad())
          return;
    }
    // The test follows ordinary overload resolution, so `handle(const Expression &)` also catches
    // the classes derived from Expression, unless a closer overload exists. A handler replaces the
    // default walk: if it does not call `visitDefault` itself, the children are not visited.
    if constexpr (requires(TDerived & d) { d.handle(node); })
      derived().handle(node);
    else
      visitDefault(node);
  }

  /// Walks the children of `node` in order, dispatching each on its class.
  template <typename T> void visitDefault(const T &node) {
    // The branch is chosen by the static type `T`, and the functions called here compare `T` with
    // concrete classes. A handler that takes a base such as `const Expression &` and passes that
    // reference on gets `T` = Expression, which matches no concrete class, so no child is walked.
    // To continue into the children, the handler needs the concrete type, as a template handler
    // has.
    if constexpr (std::is_base_of_v<Symbol, T>)
      visitSymbolChildren(node);
    else if constexpr (std::is_base_of_v<Statement, T>)
      visitStatementChildren(node);
    else if constexpr (std::is_base_of_v<Expression, T>)
      visitExpressionChildren(node);
    else if constexpr (std::is_base_of_v<TimingControl, T>)
      visitTimingChildren(node);
    else if constexpr (std::is_base_of_v<AssertionExpr, T>)
      visitAssertionChildren(node);
    else if constexpr (std::is_base_of_v<Pattern, T>)
      visitPatternChildren(node);
  }

  /// Visits `symbol` through its concrete class.
  void visitSymbol(const Symbol &symbol) { symbol.visit(derived()); }

  // Null is accepted, so callers pass optional children, such as a missing `else` branch, without
  // testing them. Without the Statements flag the body is empty, but callers still evaluate the
  // argument, so a call such as `symbol.getBody()` runs in every walk.
  void visitStatement(const Statement *stmt) {
    if constexpr (VisitStatements)
      if (stmt)
        stmt->visit(derived());
  }
  // Takes null for an absent child, like `visitStatement`. The children functions pass the address
  // of a reference where the child must exist and a plain pointer where it may be null.
  void visitExpression(const Expression *expr) {
    if constexpr (VisitExpressions)
      if (expr)
        expr->visitExpression(derived());
  }
  // Either flag is enough, because patterns occur in both statements and expressions. With
  // Statements alone a pattern's variables are still visited, while its constant expressions are
  // dropped by `visitExpression`.
  void visitPattern(const Pattern *pattern) {
    if constexpr (VisitStatements || VisitExpressions)
      if (pattern)
        pattern->visit(derived());
  }
  // Timing controls hang off statements, expressions and symbols, so either flag lets them in.
  // With Statements alone a handler sees the control itself but not the expressions inside it.
  void visitTiming(const TimingControl *timing) {
    if constexpr (VisitStatements || VisitExpressions)
      if (timing)
        timing->visit(derived());
  }
  /// Sequences and properties are walked with the expressions.
  void visitAssertion(const AssertionExpr *expr) {
    if constexpr (VisitExpressions)
      if (expr)
        expr->visit(derived());
  }

private:
  TDerived &derived() { return *static_cast<TDerived *>(this); }

  // The branches that return fix the complete walk of their class, including its order. All other
  // symbols reach the last branch, which adds up the parts that apply to them.
  template <typename T> void visitSymbolChildren(const T &symbol) {
    if constexpr (std::is_same_v<T, InstanceSymbol>) {
      // The guard keeps a walk without expressions from asking for the port connections at all.
      // The connections come before the body.
      if constexpr (VisitExpressions)
        for (const PortConnection *connection : symbol.getPortConnections())
          visitExpression(connection->getExpression());
      const InstanceBodySymbol *body = &symbol.body;
      // A null canonical body means that the instance keeps its own. Nothing here remembers which
      // bodies were walked, so a body shared by three instances is visited three times; a visitor
      // that wants it once must keep track itself.
      if constexpr (VisitCanonical)
        if (const InstanceBodySymbol *canonical = symbol.getCanonicalBody())
          body = canonical;
      body->visit(derived());
      return;
    } else if constexpr (std::is_same_v<T, CheckerInstanceSymbol>) {
      // One connection may carry an expression, an assertion expression or an event. All three are
      // tried, and the visit functions ignore those that are null.
      for (const auto &connection : symbol.getPortConnections()) {
        visitExpression(connection.expr);
        visitAssertion(connection.assertion);
        visitTiming(connection.event);
      }
      symbol.body.visit(derived());
      return;
    } else if constexpr (std::is_same_v<T, SubroutineSymbol>) {
      visitStatement(symbol.getBody());
      visitMembers(symbol);
      return;
    } else if constexpr (std::is_same_v<T, MethodPrototypeSymbol>) {
      visitMembers(symbol);
      // The prototype's own members come first, then the subroutine that implements it, if there
      // is one.
      if (const SubroutineSymbol *subroutine = symbol.getSubroutine())
        subroutine->visit(derived());
      return;
    } else if constexpr (std::is_same_v<T, GenericClassDefSymbol>) {
      // Only the specializations are walked, not the generic definition itself, so a generic class
      // that has none contributes no children.
      for (const ClassType *specialization : symbol.specializations())
        specialization->visit(derived());
      return;
    } else if constexpr (std::is_same_v<T, ClockingBlockSymbol>) {
      // The clocking event comes before the clock variables.
      visitTiming(&symbol.getEvent());
      visitMembers(symbol);
      return;
    } else if constexpr (std::is_same_v<T, ProceduralBlockSymbol>) {
      visitStatement(symbol.getBody());
      return;
    } else if constexpr (std::is_same_v<T, ContinuousAssignSymbol>) {
      visitExpression(symbol.getAssignment());
      visitTiming(symbol.getDelay());
      return;
    } else {
      // These tests are independent rather than an else chain, because one symbol can pass
      // several. A net with an initializer, for example, gives the initializer first and its delay
      // after it.
      if constexpr (std::is_base_of_v<ValueSymbol, T>)
        visitExpression(symbol.getInitializer());
      if constexpr (std::is_same_v<T, NetSymbol>)
        visitTiming(symbol.getDelay());
      if constexpr (std::is_same_v<T, PrimitiveInstanceSymbol>) {
        for (const Expression *terminal : symbol.getPortConnections())
          visitExpression(terminal);
        visitTiming(symbol.getDelay());
      }
      if constexpr (std::is_same_v<T, ModportPortSymbol>)
        visitExpression(symbol.getConnectionExpr());
      if constexpr (std::is_same_v<T, TimingPathSymbol>) {
        visitExpression(symbol.getCondition());
        for (const Expression *input : symbol.getInputs())
          visitExpression(input);
        for (const Expression *output : symbol.getOutputs())
          visitExpression(output);
        visitExpression(symbol.getEdgeSourceExpr());
        for (const Expression *delay : symbol.getDelays())
          visitExpression(delay);
      }
      if constexpr (std::is_same_v<T, ConstraintBlockSymbol>)
        for (const Expression *constraint : symbol.getConstraints())
          visitExpression(constraint);
      if constexpr (std::is_same_v<T, NetAliasSymbol>)
        for (const Expression *net : symbol.getNetReferences())
          visitExpression(net);
      if constexpr (std::is_same_v<T, PulseStyleSymbol>)
        for (const Expression *terminal : symbol.getTerminals())
          visitExpression(terminal);
      if constexpr (std::is_same_v<T, SystemTimingCheckSymbol>)
        for (const Expression *arg : symbol.getArguments())
          visitExpression(arg);
      // Every scope that no earlier branch has taken is entered here, an instance body among them.
      // A symbol that is not a scope and passes none of the tests above is a leaf.
      if constexpr (std::is_base_of_v<Scope, T>)
        visitMembers(symbol);
    }
  }

  // Walks one rule: the `rand join` expression, the productions in order, then the weight and its
  // code block. For an item only the arguments are visited, not the production it names. That
  // keeps a production that refers to itself from causing endless recursion, and the productions'
  // own rules are covered by the loop in the RandSequenceStatement branch.
  void visitRandSeqRule(const RandSeqProductionSymbol::Rule &rule) {
    using Prod = RandSeqProductionSymbol;
    auto visitItem = [&](const Prod::ProdItem &item) {
      for (const Expression *arg : item.args)
        visitExpression(arg);
    };
    visitExpression(rule.randJoinExpr);
    for (const Prod::ProdBase *prod : rule.prods) {
      // `kind` decides the cast, so it must agree with the real class of the object. There is no
      // default case: a kind without a case here is passed over in silence.
      switch (prod->kind) {
      case Prod::ProdKind::Item:
        visitItem(*static_cast<const Prod::ProdItem *>(prod));
        break;
      case Prod::ProdKind::CodeBlock:
        visitStatement(static_cast<const Prod::CodeBlockProd *>(prod)->block);
        break;
      case Prod::ProdKind::IfElse: {
        auto &ifElse = *static_cast<const Prod::IfElseProd *>(prod);
        visitExpression(ifElse.expr);
        visitItem(ifElse.ifItem);
        if (ifElse.elseItem)
          visitItem(*ifElse.elseItem);
        break;
      }
      case Prod::ProdKind::Repeat: {
        auto &repeat = *static_cast<const Prod::RepeatProd *>(prod);
        visitExpression(repeat.expr);
        visitItem(repeat.item);
        break;
      }
      case Prod::ProdKind::Case: {
        auto &caseProd = *static_cast<const Prod::CaseProd *>(prod);
        visitExpression(caseProd.expr);
        // Each item's match expressions come before the production they select; the default is
        // held apart from the items and comes last.
        for (const Prod::CaseItem &item : caseProd.items) {
          for (const Expression *expr : item.expressions)
            visitExpression(expr);
          visitItem(item.item);
        }
        if (caseProd.defaultItem)
          visitItem(*caseProd.defaultItem);
        break;
      }
      }
    }
    visitExpression(rule.weightExpr);
    if (rule.weightCode)
      visitStatement(rule.weightCode->block);
  }

  void visitMembers(const Scope &scope) {
    for (const Symbol &member : scope.members())
      visitSymbol(member);
  }

  // A statement class that no branch names is treated as a leaf. When a class gains a child, or a
  // new class is added, it needs a line here, or the child is skipped without any error.
  template <typename T> void visitStatementChildren(const T &stmt) {
    if constexpr (std::is_same_v<T, StatementList>) {
      for (const Statement *item : stmt.list)
        visitStatement(item);
    } else if constexpr (std::is_same_v<T, BlockStatement>) {
      // Block members other than variables (whose declarations are
      // statements of the body) are reached through the block's scope.
      visitStatement(&stmt.body);
    } else if constexpr (std::is_same_v<T, ExpressionStatement>) {
      visitExpression(&stmt.expr);
    } else if constexpr (std::is_same_v<T, VariableDeclStatement>) {
      // The variable is visited as a symbol, so its initializer is reached through the ValueSymbol
      // test in `visitSymbolChildren`.
      stmt.symbol.visit(derived());
    } else if constexpr (std::is_same_v<T, ReturnStatement>) {
      visitExpression(stmt.expr);
    } else if constexpr (std::is_same_v<T, TimedStatement>) {
      visitTiming(&stmt.timing);
      visitStatement(&stmt.stmt);
    } else if constexpr (std::is_same_v<T, ConditionalStatement>) {
      // Each condition is an expression with an optional pattern, as in `if (e matches p &&& c)`;
      // the pattern is null for a plain condition.
      for (auto &condition : stmt.conditions) {
        visitExpression(condition.expr);
        visitPattern(condition.pattern);
      }
      visitStatement(&stmt.ifTrue);
      visitStatement(stmt.ifFalse);
    } else if constexpr (std::is_same_v<T, CaseStatement>) {
      visitExpression(&stmt.expr);
      for (auto &group : stmt.items) {
        for (const Expression *item : group.expressions)
          visitExpression(item);
        visitStatement(group.stmt);
      }
      visitStatement(stmt.defaultCase);
    } else if constexpr (std::is_same_v<T, PatternCaseStatement>) {
      visitExpression(&stmt.expr);
      for (auto &group : stmt.items) {
        // The pattern goes before the filter because the filter may use variables that the pattern
        // declares, so a visitor meets each declaration before its uses.
        visitPattern(group.pattern);
        visitExpression(group.filter);
        visitStatement(group.stmt);
      }
      visitStatement(stmt.defaultCase);
    } else if constexpr (std::is_same_v<T, ForLoopStatement>) {
      // Follows the order of the loop's header, not of execution: in `for (int i = 0; i < 4; i++)
      // s += i;` the walk meets `i` with its 0, then `i < 4`, `i++` and last the body. The stop
      // expression may be null.
      for (const VariableSymbol *var : stmt.loopVars)
        var->visit(derived());
      for (const Expression *init : stmt.initializers)
        visitExpression(init);
      visitExpression(stmt.stopExpr);
      for (const Expression *step : stmt.steps)
        visitExpression(step);
      visitStatement(&stmt.body);
    } else if constexpr (std::is_same_v<T, RepeatLoopStatement>) {
      visitExpression(&stmt.count);
      visitStatement(&stmt.body);
    } else if constexpr (std::is_same_v<T, ForeachLoopStatement>) {
      visitExpression(&stmt.arrayRef);
      visitStatement(&stmt.body);
    } else if constexpr (std::is_same_v<T, WhileLoopStatement> ||
                         std::is_same_v<T, DoWhileLoopStatement>) {
      visitExpression(&stmt.cond);
      visitStatement(&stmt.body);
    } else if constexpr (std::is_same_v<T, ForeverLoopStatement>) {
      visitStatement(&stmt.body);
    } else if constexpr (std::is_same_v<T, WaitStatement>) {
      visitExpression(&stmt.cond);
      visitStatement(&stmt.stmt);
    } else if constexpr (std::is_same_v<T, WaitOrderStatement>) {
      for (const Expression *event : stmt.events)
        visitExpression(event);
      visitStatement(stmt.ifTrue);
      visitStatement(stmt.ifFalse);
    } else if constexpr (std::is_same_v<T, EventTriggerStatement>) {
      visitTiming(stmt.timing);
      visitExpression(&stmt.target);
    } else if constexpr (std::is_same_v<T, ProceduralAssignStatement>) {
      visitExpression(&stmt.assignment);
    } else if constexpr (std::is_same_v<T, ProceduralDeassignStatement>) {
      visitExpression(&stmt.lvalue);
    } else if constexpr (std::is_same_v<T, RandCaseStatement>) {
      for (auto &item : stmt.items) {
        visitExpression(item.expr);
        visitStatement(item.stmt);
      }
    } else if constexpr (std::is_same_v<T, RandSequenceStatement>) {
      for (const RandSeqProductionSymbol *production : stmt.productions)
        for (const RandSeqProductionSymbol::Rule &rule : production->rules)
          visitRandSeqRule(rule);
    } else if constexpr (std::is_same_v<T, ImmediateAssertionStatement>) {
      visitExpression(&stmt.cond);
      visitStatement(stmt.ifTrue);
      visitStatement(stmt.ifFalse);
    } else if constexpr (std::is_same_v<T, ConcurrentAssertionStatement>) {
      visitAssertion(&stmt.propertySpec);
      visitStatement(stmt.ifTrue);
      visitStatement(stmt.ifFalse);
    } else if constexpr (std::is_same_v<T, InvalidStatement>) {
      // The child is whatever the failed statement kept, possibly nothing.
      visitStatement(stmt.child);
    }
  }

  template <typename T> void visitExpressionChildren(const T &expr) {
    if constexpr (std::is_same_v<T, UnaryExpression> ||
                  std::is_same_v<T, ConversionExpression>) {
      visitExpression(&expr.operand());
    } else if constexpr (std::is_same_v<T, BinaryExpression>) {
      visitExpression(&expr.left());
      visitExpression(&expr.right());
    } else if constexpr (std::is_same_v<T, ConditionalExpression>) {
      for (auto &condition : expr.conditions) {
        visitExpression(condition.expr);
        visitPattern(condition.pattern);
      }
      visitExpression(&expr.left());
      visitExpression(&expr.right());
    } else if constexpr (std::is_same_v<T, AssignmentExpression>) {
      // The target comes before the value, as written: `a = #5 b` gives `a`, the delay, then `b`.
      // A visitor that tracks reads and writes must not take this as the order of evaluation.
      visitExpression(&expr.left());
      visitTiming(expr.getTimingControl());
      visitExpression(&expr.right());
    } else if constexpr (std::is_same_v<T, InsideExpression>) {
      visitExpression(&expr.left());
      for (const Expression *element : expr.rangeList())
        visitExpression(element);
    } else if constexpr (std::is_same_v<T, MinTypMaxExpression>) {
      visitExpression(&expr.min());
      visitExpression(&expr.typ());
      visitExpression(&expr.max());
    } else if constexpr (std::is_same_v<T, ValueRangeExpression>) {
      visitExpression(&expr.left());
      visitExpression(&expr.right());
    } else if constexpr (std::is_same_v<T, MemberAccessExpression>) {
      visitExpression(&expr.value());
    } else if constexpr (std::is_same_v<T, ElementSelectExpression>) {
      visitExpression(&expr.value());
      visitExpression(&expr.selector());
    } else if constexpr (std::is_same_v<T, RangeSelectExpression>) {
      visitExpression(&expr.value());
      visitExpression(&expr.left());
      visitExpression(&expr.right());
    } else if constexpr (std::is_same_v<T, ConcatenationExpression>) {
      for (const Expression *operand : expr.operands())
        visitExpression(operand);
    } else if constexpr (std::is_same_v<T, StreamingConcatenationExpression>) {
      // A `with` select holds its operand.
      for (const auto &stream : expr.streams())
        visitExpression(stream.withExpr ? stream.withExpr : stream.operand);
    } else if constexpr (std::is_same_v<T, NewArrayExpression>) {
      visitExpression(&expr.sizeExpr());
      visitExpression(expr.initExpr());
    } else if constexpr (std::is_same_v<T, ReplicationExpression>) {
      visitExpression(&expr.count());
      visitExpression(&expr.concat());
    } else if constexpr (std::is_same_v<T, CallExpression>) {
      // The callee's body is not part of the call.
      visitExpression(expr.thisClass());
      // `subroutine` is a variant, and `get_if` gives null when it holds something other than a
      // system call; only system calls carry these extra expressions.
      if (auto *info =
              std::get_if<CallExpression::SystemCallInfo>(&expr.subroutine)) {
        visitExpression(info->iterExpr);
        for (const Expression *constraint : info->inlineConstraints)
          visitExpression(constraint);
      }
      for (const Expression *arg : expr.arguments())
        visitExpression(arg);
    } else if constexpr (std::is_same_v<T, ClockingEventExpression>) {
      visitTiming(&expr.timingControl);
    } else if constexpr (std::is_same_v<T, AssertionInstanceExpression>) {
      // Unlike a call, an instance of a sequence or property does have its body walked. Of the
      // local variables only the initializers are visited, not the symbols themselves.
      visitAssertion(&expr.body);
      for (const Symbol *var : expr.localVars)
        if (auto *value = var->as_if<ValueSymbol>())
          visitExpression(value->getInitializer());
    } else if constexpr (std::is_base_of_v<AssignmentPatternExpressionBase,
                                           T>) {
      if constexpr (std::is_same_v<T, ReplicatedAssignmentPatternExpression>)
        visitExpression(&expr.count());
      if constexpr (std::is_same_v<T, StructuredAssignmentPatternExpression>) {
        // An associative array's keys, each before its value.
        for (size_t i = 0; i < expr.keys().size(); ++i) {
          // Keys and elements are parallel lists, so there must be an element for each key. `'{1:
          // a, 2: b, default: c}` is visited as 1, `a`, 2, `b`, `c`.
          visitExpression(expr.keys()[i]);
          visitExpression(expr.elements()[i]);
        }
        if (!expr.keys().empty() || expr.defaultValue()) {
          visitExpression(expr.defaultValue());
          // Leaving here keeps the elements just paired with keys from being visited again by the
          // shared loop below.
          return;
        }
      }
      for (const Expression *element : expr.elements())
        visitExpression(element);
    } else if constexpr (std::is_same_v<T, TaggedUnionExpression>) {
      visitExpression(expr.valueExpr);
    } else if constexpr (std::is_same_v<T, InvalidExpression>) {
      visitExpression(expr.child);
    }
  }

  // Operands go back through `visitAssertion`, so nested sequences and properties reach the
  // handlers too, while boolean operands and match items leave through `visitExpression`. For `(a,
  // x = b)` that means `a` first, then the assignment.
  template <typename T> void visitAssertionChildren(const T &expr) {
    if constexpr (std::is_same_v<T, SimpleAssertionExpr>) {
      visitExpression(&expr.expr);
    } else if constexpr (std::is_same_v<T, SequenceConcatExpr>) {
      for (auto &element : expr.elements)
        visitAssertion(element.sequence);
    } else if constexpr (std::is_same_v<T, SequenceWithMatchExpr>) {
      visitAssertion(&expr.expr);
      for (const Expression *item : expr.matchItems)
        visitExpression(item);
    } else if constexpr (std::is_same_v<T, UnaryAssertionExpr> ||
                         std::is_same_v<T, StrongWeakAssertionExpr>) {
      visitAssertion(&expr.expr);
    } else if constexpr (std::is_same_v<T, BinaryAssertionExpr>) {
      visitAssertion(&expr.left);
      visitAssertion(&expr.right);
    } else if constexpr (std::is_same_v<T, FirstMatchAssertionExpr>) {
      visitAssertion(&expr.seq);
      for (const Expression *item : expr.matchItems)
        visitExpression(item);
    } else if constexpr (std::is_same_v<T, ClockingAssertionExpr>) {
      // The clocking event comes first, then what it clocks.
      visitTiming(&expr.clocking);
      visitAssertion(&expr.expr);
    } else if constexpr (std::is_same_v<T, AbortAssertionExpr> ||
                         std::is_same_v<T, DisableIffAssertionExpr>) {
      visitExpression(&expr.condition);
      visitAssertion(&expr.expr);
    } else if constexpr (std::is_same_v<T, ConditionalAssertionExpr>) {
      visitExpression(&expr.condition);
      visitAssertion(&expr.ifExpr);
      visitAssertion(expr.elseExpr);
    } else if constexpr (std::is_same_v<T, CaseAssertionExpr>) {
      visitExpression(&expr.expr);
      for (auto &group : expr.items) {
        for (const Expression *item : group.expressions)
          visitExpression(item);
        visitAssertion(group.body);
      }
      visitAssertion(expr.defaultCase);
    } else if constexpr (std::is_same_v<T, InvalidAssertionExpr>) {
      visitAssertion(expr.child);
    }
  }

  // A pattern without a branch here has no children. Nested patterns recurse through
  // `visitPattern`, which accepts the null value of a tagged pattern that gives only the member's
  // name.
  template <typename T> void visitPatternChildren(const T &pattern) {
    if constexpr (std::is_same_v<T, ConstantPattern>) {
      visitExpression(&pattern.expr);
    } else if constexpr (std::is_same_v<T, VariablePattern>) {
      pattern.variable.visit(derived());
    } else if constexpr (std::is_same_v<T, TaggedPattern>) {
      visitPattern(pattern.valuePattern);
    } else if constexpr (std::is_same_v<T, StructurePattern>) {
      for (auto &field : pattern.patterns)
        visitPattern(field.pattern);
    } else if constexpr (std::is_same_v<T, InvalidPattern>) {
      visitPattern(pattern.child);
    }
  }

  template <typename T> void visitTimingChildren(const T &timing) {
    if constexpr (std::is_same_v<T, DelayControl> ||
                  std::is_same_v<T, CycleDelayControl>) {
      visitExpression(&timing.expr);
    } else if constexpr (std::is_same_v<T, Delay3Control>) {
      // The first delay is required, the other two may be null: `#(1, 2)` visits 1 and 2 and skips
      // the third.
      visitExpression(&timing.expr1);
      visitExpression(timing.expr2);
      visitExpression(timing.expr3);
    } else if constexpr (std::is_same_v<T, SignalEventControl>) {
      // For `@(posedge clk iff en)` this visits `clk`, then `en`; the condition is null when there
      // is no `iff`.
      visitExpression(&timing.expr);
      visitExpression(timing.iffCondition);
    } else if constexpr (std::is_same_v<T, EventListControl>) {
      // Each event of the list goes through `visitTiming`, so a handler for single signal events
      // also sees those inside `@(posedge clk or negedge rst)`.
      for (const TimingControl *event : timing.events)
        visitTiming(event);
    } else if constexpr (std::is_same_v<T, RepeatedEventControl>) {
      visitExpression(&timing.expr);
      visitTiming(&timing.event);
    } else if constexpr (std::is_same_v<T, BlockEventListControl>) {
      for (auto &event : timing.events)
        visitExpression(event.target);
    }
  }
};

} // namespace slang::ast

#endif // SLANG_AST_ASTVISITOR_H
