//===- PrimitiveConnections.cpp - Terminals of gate instances -------------===//

#include "Elaboration.h"

#include "../expressions/AssignmentTargets.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllExpressions.h"
#include "slang/ast/Compilation.h"

#include "llvm/ADT/SmallVector.h"

namespace slang::ast {

using namespace syntax;

namespace {

/// Whether terminal `index` of `count` is an output of the gate.
bool isOutputTerminal(const PrimitiveSymbol &gate, size_t index, size_t count) {
  // The role of a terminal depends on its position alone: the first one is the output of an
  // n-input gate or a user-defined primitive, and all but the last are outputs of an n-output
  // gate. With `buf (y1, y2, a)` indices 0 and 1 are outputs and index 2 is the input.
  switch (gate.primitiveKind) {
  case PrimitiveKind::NInput:
  case PrimitiveKind::UserDefined:
    return index == 0;
  case PrimitiveKind::NOutput:
    return index + 1 < count;
  case PrimitiveKind::Fixed:
    // The pass switches have only bidirectional terminals.
    return index == 0 && gate.name.find("tran") == std::string_view::npos;
  default:
    return false;
  }
}

/// The part of a terminal that one element of a gate array connects to:
/// a terminal as wide as the array gives each element one bit, the
/// leftmost element the leftmost bit; a one-bit terminal goes to every
/// element (IEEE 1800-2017 28.3.6).
const Expression &terminalOfElement(const PrimitiveInstanceSymbol &instance,
                                    const Expression &terminal,
                                    ASTContext &context) {
  auto *array =
      instance.getParentScope()
          ? instance.getParentScope()->asSymbol().as_if<InstanceArraySymbol>()
          : nullptr;
  if (!array || instance.arrayPath.empty() || terminal.bad())
    return terminal;
  Compilation &comp = context.getCompilation();
  bitwidth_t count = array->range.width();
  // A terminal that is not integral counts as width 0. That matches neither one bit nor the
  // array's width, so it is reported by the same check below.
  bitwidth_t width =
      terminal.type->isIntegral() ? terminal.type->getBitWidth() : 0;
  // Tested before the comparison with the array, so that a one-bit terminal is shared whole
  // whatever the number of elements.
  if (width == 1)
    return terminal;
  if (width != count) {
    comp.addDiag(diag::PrimitiveArrayTerminalWidth, terminal.sourceRange)
        << width << count;
    return comp.emplace<InvalidExpression>(&terminal, comp.getErrorType());
  }
  // The distance from the left end, whichever way the range runs: element 1 is at position 2 in
  // [3:0] and at position 1 in [0:3].
  int32_t position = instance.arrayPath.back() - array->range.left;
  if (position < 0)
    position = -position;
  // Counts the same distance from the terminal's leftmost bit. Position 1 selects bit 6 of a range
  // [7:4] and bit 1 of a range [0:3], so the directions of array and terminal need not agree.
  ConstantRange bits = terminal.type->getFixedRange();
  int32_t bit =
      bits.isLittleEndian() ? bits.left - position : bits.left + position;
  auto &index = comp.emplace<IntegerLiteral>(
      comp.getIntType(), SVInt(32, uint64_t(int64_t(bit)), true), false,
      terminal.sourceRange);
  return ElementSelectExpression::fromComponents(comp, terminal, index,
                                                 terminal.sourceRange);
}

} // namespace

// Binds the terminals on first use and keeps the result. A terminal that is driven is stored as an
// assignment, the others as plain expressions.
std::span<const Expression *const>
PrimitiveInstanceSymbol::getPortConnections() const {
  if (connectionsBound)
    return connections;
  // Set before any expression is bound, so that a nested request returns the still unfilled list
  // instead of starting over.
  connectionsBound = true;
  auto *syntax =
      getSyntax() ? getSyntax()->as_if<HierarchicalInstanceSyntax>() : nullptr;
  if (!syntax || !getParentScope())
    return connections;

  ASTContext context(*getParentScope(), LookupLocation::after(*this));
  Compilation &comp = context.getCompilation();
  // Counts every written terminal, including empty ones, because the last position decides which
  // terminal of an n-output gate is the input.
  size_t count = syntax->connections.count();
  llvm::SmallVector<const Expression *, 4> result;
  size_t index = 0;
  for (const PortConnectionSyntax *conn : syntax->connections) {
    auto *ordered = conn->as_if<OrderedPortConnectionSyntax>();
    if (!ordered || !ordered->expr) {
      comp.addDiag(ordered ? diag::PrimitiveTerminalEmpty
                           : diag::PrimitiveTerminalByName,
                   conn->sourceRange())
          << primitiveType.name;
      // The index moves on past a rejected terminal so that later ones keep their roles. Nothing
      // is stored for it, so positions in the result can differ from those in the source.
      ++index;
      continue;
    }
    bool isOutput = isOutputTerminal(primitiveType, index, count);
    // The whole terminal is bound first, an output as the target of a continuous assignment, and
    // only then is the bit for this array element taken from it.
    const Expression &expr = terminalOfElement(
        *this,
        isOutput ? bindAssignmentTarget(*ordered->expr,
                                        AssignmentTargetKind::Continuous,
                                        context)
                 : Expression::bind(*ordered->expr, context),
        context);
    // The gate's output is a single logic value, represented by a placeholder and converted to the
    // type of the terminal. A bad output is stored unchanged, which keeps its place in the list.
    if (isOutput && !expr.bad()) {
      auto &value = comp.emplace<EmptyArgumentExpression>(comp.getLogicType(),
                                                          expr.sourceRange);
      const Expression &rhs =
          ConversionExpression::convertAssignment(comp, *expr.type, value);
      result.push_back(&comp.emplace<AssignmentExpression>(
          *expr.type, expr, rhs, false, expr.sourceRange));
    } else {
      result.push_back(&expr);
    }
    ++index;
  }
  auto *memory = comp.getAllocator().Allocate<const Expression *>(
      result.size() ? result.size() : 1);
  std::copy(result.begin(), result.end(), memory);
  connections = {memory, result.size()};
  return connections;
}

} // namespace slang::ast
