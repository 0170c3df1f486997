//===- AssertionTestSupport.h - Designs with assertions ---------*- C++ -*-===//

#ifndef ORVIX_UNITTESTS_FRONTEND_ASSERTIONS_ASSERTIONTESTSUPPORT_H
#define ORVIX_UNITTESTS_FRONTEND_ASSERTIONS_ASSERTIONTESTSUPPORT_H

#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllStatements.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/AssertionExpr.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/TimingControl.h"
#include "slang/syntax/SyntaxTree.h"

#include <memory>
#include <string>
#include <vector>

namespace slang::ast::testing {

/// A compilation of one source text, fully elaborated.
struct Design {
  // Owns the elaborated tree. The references and pointers handed out by top() and assertions()
  // point into it, so the Design must outlive them; moving the Design leaves the compilation where
  // it is.
  std::unique_ptr<Compilation> comp;
  // A snapshot taken by elaborate. A test that makes further lookups has to assign it again to see
  // what they report.
  Diagnostics diagnostics;

  // Takes the first top instance without a check, so the source text must give at least one.
  const InstanceBodySymbol &top() {
    return comp->getRoot().topInstances[0]->body;
  }

  /// The names of the diagnostics' codes, in source order, joined by
  /// spaces.
  std::string codes() const {
    std::string result;
    for (const Diagnostic &d : diagnostics) {
      if (!result.empty())
        result += ' ';
      result += std::string(toString(d.code));
    }
    return result;
  }

  /// The concurrent assertions of the top module: those written as module
  /// items and those at the top of `always` procedures, in order.
  std::vector<const ConcurrentAssertionStatement *> assertions() {
    std::vector<const ConcurrentAssertionStatement *> result;
    for (const Symbol &member : top().members()) {
      auto *block = member.as_if<ProceduralBlockSymbol>();
      if (!block || !block->getBody())
        continue;
      const Statement *body = block->getBody();
      // Removes one layer of timing and opens no begin/end block, so an assertion inside a block
      // is not returned.
      if (auto *timed = body->as_if<TimedStatement>())
        body = &timed->stmt;
      if (auto *assertion = body->as_if<ConcurrentAssertionStatement>())
        result.push_back(assertion);
    }
    return result;
  }
};

// Asking for all diagnostics is what forces full elaboration, so it has to follow the adding of
// the tree. Problems in the text do not stop this function; they end up in diagnostics for the
// caller to compare.
inline Design elaborate(std::string_view text) {
  Design design;
  design.comp = std::make_unique<Compilation>();
  design.comp->addSyntaxTree(syntax::SyntaxTree::fromText(text));
  design.diagnostics = design.comp->getAllDiagnostics();
  return design;
}

/// Prints an assertion expression tree compactly: operator and kind names,
/// folded ranges, and the names of the values at the leaves.
class AssertionPrinter {
public:
  // Only ever appended to, so a printer that is used twice holds both texts.
  std::string out;

  // The entry point for nested nodes as well: the node dispatches back to the visit overload for
  // its concrete type, and a null child prints as "-".
  void print(const AssertionExpr *expr) {
    if (!expr) {
      out += "-";
      return;
    }
    expr->visit(*this);
  }

  void expr(const Expression &e) {
    if (auto *named = e.as_if<NamedValueExpression>()) {
      out += std::string(named->symbol.name);
    } else if (auto *instance = e.as_if<AssertionInstanceExpression>()) {
      out += std::string(instance->symbol.name);
      // The body of a recursive instance is not entered; the marker takes its place and ends the
      // descent.
      if (instance->isRecursiveProperty) {
        out += "{recursive}";
        return;
      }
      out += "{";
      print(&instance->body);
      out += "}";
    } else if (auto *call = e.as_if<CallExpression>()) {
      out += std::string(call->getSubroutineName()) + "(";
      for (size_t i = 0; i < call->arguments().size(); ++i) {
        if (i)
          out += ", ";
        expr(*call->arguments()[i]);
      }
      out += ")";
    } else if (auto *conversion = e.as_if<ConversionExpression>()) {
      // Conversions leave no mark in the text, so an expected string need not mention implicit
      // casts.
      expr(conversion->operand());
    } else if (auto *literal = e.as_if<IntegerLiteral>()) {
      out += literal->getValue().toString();
    } else {
      out += std::string(toString(e.kind));
    }
  }

  // A range of 2 to 2 prints "2", 1 to 3 prints "[1:3]", and 1 with no upper bound prints "[1:$]".
  void range(const SequenceRange &r) {
    if (r.max && *r.max == r.min) {
      out += std::to_string(r.min);
      return;
    }
    out += "[" + std::to_string(r.min) + ":" +
           (r.max ? std::to_string(*r.max) : std::string("$")) + "]";
  }

  // The range keeps its own brackets inside the operator's: three consecutive repeats print
  // "[*3]", while one to three print "[*[1:3]]".
  void repetition(const std::optional<SequenceRepetition> &rep) {
    if (!rep)
      return;
    switch (rep->kind) {
    case SequenceRepetitionKind::Consecutive:
      out += "[*";
      break;
    case SequenceRepetitionKind::Nonconsecutive:
      out += "[=";
      break;
    case SequenceRepetitionKind::GoTo:
      out += "[->";
      break;
    }
    range(rep->range);
    out += "]";
  }

  // For `@(posedge clk)` this gives "PosEdge clk"; without an edge, just the expression. An `iff`
  // condition is not printed, and other kinds of timing are reduced to their kind name.
  void timing(const TimingControl &t) {
    if (auto *signal = t.as_if<SignalEventControl>()) {
      if (signal->edge != EdgeKind::None)
        out += std::string(toString(signal->edge)) + " ";
      expr(signal->expr);
      return;
    }
    out += std::string(toString(t.kind));
  }

  void visit(const InvalidAssertionExpr &) { out += "Invalid"; }
  void visit(const SimpleAssertionExpr &e) {
    expr(e.expr);
    repetition(e.repetition);
  }
  // Each element carries the delay in front of it, so a sequence `b` with a delay of 1 to 1 prints
  // as "##1 b".
  void visit(const SequenceConcatExpr &e) {
    out += "Concat(";
    for (size_t i = 0; i < e.elements.size(); ++i) {
      if (i)
        out += ", ";
      out += "##";
      range(e.elements[i].delay);
      out += " ";
      print(e.elements[i].sequence);
    }
    out += ")";
  }
  // Match items are counted, not printed. One item on `a` with no repetition gives "Match(a){1
  // items}".
  void visit(const SequenceWithMatchExpr &e) {
    out += "Match(";
    print(&e.expr);
    out += ")";
    repetition(e.repetition);
    if (!e.matchItems.empty())
      out += "{" + std::to_string(e.matchItems.size()) + " items}";
  }
  // The range follows the operator name directly, before the parenthesis, so a range of 2 to 5
  // adds "[2:5]" there.
  void visit(const UnaryAssertionExpr &e) {
    out += std::string(toString(e.op));
    if (e.range)
      range(*e.range);
    out += "(";
    print(&e.expr);
    out += ")";
  }
  void visit(const BinaryAssertionExpr &e) {
    out += std::string(toString(e.op)) + "(";
    print(&e.left);
    out += ", ";
    print(&e.right);
    out += ")";
  }
  void visit(const FirstMatchAssertionExpr &e) {
    out += "FirstMatch(";
    print(&e.seq);
    out += ")";
  }
  // The clock is a prefix with no closing mark after the expression: "@(PosEdge clk) a".
  void visit(const ClockingAssertionExpr &e) {
    out += "@(";
    timing(e.clocking);
    out += ") ";
    print(&e.expr);
  }
  void visit(const StrongWeakAssertionExpr &e) {
    out += e.strength == StrongWeakAssertionExpr::Strong ? "Strong(" : "Weak(";
    print(&e.expr);
    out += ")";
  }
  void visit(const AbortAssertionExpr &e) {
    out += e.isSync ? "Sync" : "";
    out += e.action == AbortAssertionExpr::Accept ? "AcceptOn(" : "RejectOn(";
    expr(e.condition);
    out += ", ";
    print(&e.expr);
    out += ")";
  }
  // A missing else branch is left out altogether instead of being printed as "-".
  void visit(const ConditionalAssertionExpr &e) {
    out += "If(";
    expr(e.condition);
    out += ", ";
    print(&e.ifExpr);
    if (e.elseExpr) {
      out += ", ";
      print(e.elseExpr);
    }
    out += ")";
  }
  // Commas join the expressions of one group and semicolons set off the groups, as in "Case(s; x,y
  // -> a; default -> b)".
  void visit(const CaseAssertionExpr &e) {
    out += "Case(";
    expr(e.expr);
    for (auto &group : e.items) {
      out += "; ";
      for (size_t i = 0; i < group.expressions.size(); ++i) {
        if (i)
          out += ",";
        expr(*group.expressions[i]);
      }
      out += " -> ";
      print(group.body);
    }
    if (e.defaultCase) {
      out += "; default -> ";
      print(e.defaultCase);
    }
    out += ")";
  }
  void visit(const DisableIffAssertionExpr &e) {
    out += "DisableIff(";
    expr(e.condition);
    out += ", ";
    print(&e.expr);
    out += ")";
  }
};

inline std::string printAssertion(const AssertionExpr &expr) {
  AssertionPrinter printer;
  printer.print(&expr);
  return printer.out;
}

} // namespace slang::ast::testing

#endif // ORVIX_UNITTESTS_FRONTEND_ASSERTIONS_ASSERTIONTESTSUPPORT_H
