//===- PrimitiveConnections.cpp - Terminals of gate instances -------------===//

#include "Elaboration.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllExpressions.h"
#include "slang/ast/Compilation.h"

#include "llvm/ADT/SmallVector.h"

namespace slang::ast {

using namespace syntax;

namespace {

/// Whether terminal `index` of `count` is an output of the gate.
bool isOutputTerminal(const PrimitiveSymbol &gate, size_t index, size_t count) {
  switch (gate.primitiveKind) {
  case PrimitiveKind::NInput:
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

} // namespace

std::span<const Expression *const>
PrimitiveInstanceSymbol::getPortConnections() const {
  if (connectionsBound)
    return connections;
  connectionsBound = true;
  auto *syntax =
      getSyntax() ? getSyntax()->as_if<HierarchicalInstanceSyntax>() : nullptr;
  if (!syntax || !getParentScope())
    return connections;

  ASTContext context(*getParentScope(), LookupLocation::after(*this));
  Compilation &comp = context.getCompilation();
  size_t count = syntax->connections.count();
  llvm::SmallVector<const Expression *, 4> result;
  size_t index = 0;
  for (const PortConnectionSyntax *conn : syntax->connections) {
    auto *ordered = conn->as_if<OrderedPortConnectionSyntax>();
    if (!ordered || !ordered->expr) {
      comp.addDiag(diag::UnsupportedExpression, conn->sourceRange());
      ++index;
      continue;
    }
    const Expression &expr = Expression::bind(*ordered->expr, context);
    if (isOutputTerminal(primitiveType, index, count) && !expr.bad()) {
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
