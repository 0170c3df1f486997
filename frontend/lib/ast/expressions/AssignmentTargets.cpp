//===- AssignmentTargets.cpp - What an assignment may write ---------------===//

#include "AssignmentTargets.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"

namespace slang::ast {

namespace {

// Decides what a continuous assignment, a procedural assign or a force may write, and binds the
// syntax of such a target. Binding comes first, then a recursive check that takes concatenations
// apart, judges plain names by their symbol's kind, and traces selects and member accesses back to
// the value they start from. A rejected target is reported once and replaced by an invalid
// expression, so callers get an expression back either way.
const ValueSymbol *namedValue(const Expression &expr) {
  if (auto *named = expr.as_if<NamedValueExpression>())
    return &named->symbol;
  if (auto *hierarchical = expr.as_if<HierarchicalValueExpression>())
    return &hierarchical->symbol;
  return nullptr;
}

bool isVariable(const ValueSymbol &symbol) {
  return symbol.kind == SymbolKind::Variable;
}

/// Constants have names like values but cannot be written.
bool isWritable(const ValueSymbol &symbol) {
  switch (symbol.kind) {
  case SymbolKind::Parameter:
  case SymbolKind::EnumValue:
  case SymbolKind::Specparam:
    return false;
  // Nets and variables land here, so a further kind of constant has to be listed above or it
  // counts as writable.
  default:
    return true;
  }
}

bool isUserDefinedNet(const ValueSymbol &symbol) {
  auto *net = symbol.as_if<NetSymbol>();
  return net && net->netType.netKind == NetKind::UserDefined;
}

} // namespace

// Peels one select or member access per step: `s.a[3]` goes from the element select to the member
// access to `s`. Any other base, such as a concatenation, gives null.
const ValueSymbol *referencedValue(const Expression &expr) {
  const Expression *current = &expr;
  while (true) {
    if (const ValueSymbol *symbol = namedValue(*current))
      return symbol;
    if (auto *element = current->as_if<ElementSelectExpression>())
      current = &element->value();
    else if (auto *range = current->as_if<RangeSelectExpression>())
      current = &range->value();
    else if (auto *member = current->as_if<MemberAccessExpression>())
      current = &member->value();
    else
      return nullptr;
  }
}

bool isValidAssignmentTarget(const Expression &target,
                             AssignmentTargetKind kind) {
  // A target that is already bad passes, so no second diagnostic is added for it.
  if (target.bad())
    return true;
  if (auto *concat = target.as_if<ConcatenationExpression>()) {
    for (const Expression *operand : concat->operands())
      if (!isValidAssignmentTarget(*operand, kind))
        return false;
    return true;
  }
  // Whole names are settled here, so the switch below sees only selects, members and other
  // expressions. A whole user-defined net can be forced, though a select of one cannot.
  if (const ValueSymbol *whole = namedValue(target)) {
    if (kind == AssignmentTargetKind::ProceduralAssign)
      return isVariable(*whole);
    if (kind == AssignmentTargetKind::Force)
      return isVariable(*whole) || whole->kind == SymbolKind::Net;
    return isWritable(*whole);
  }
  switch (kind) {
  case AssignmentTargetKind::Continuous:
    // Selects and members of nets and variables, and streams of them.
    if (target.kind == ExpressionKind::Streaming)
      return true;
    if (const ValueSymbol *symbol = referencedValue(target))
      return isWritable(*symbol);
    return false;
  case AssignmentTargetKind::ProceduralAssign:
    // Whole variables were accepted above; a part such as `v[0]` is refused.
    return false;
  case AssignmentTargetKind::Force: {
    // A select only of a net that carries a built-in kind's values.
    const ValueSymbol *symbol = referencedValue(target);
    return symbol && symbol->kind == SymbolKind::Net &&
           !isUserDefinedNet(*symbol);
  }
  }
  return false;
}

const Expression &bindAssignmentTarget(const syntax::SyntaxNode &syntax,
                                       AssignmentTargetKind kind,
                                       const ASTContext &context) {
  ASTContext targetContext(context.scope, context.lookupLocation,
                           context.flags | ASTFlags::LValue);
  const Expression &target = Expression::bind(syntax, targetContext);
  if (isValidAssignmentTarget(target, kind))
    return target;
  DiagCode code = diag::ContinuousTargetInvalid;
  if (kind == AssignmentTargetKind::ProceduralAssign)
    code = diag::ProceduralAssignTargetInvalid;
  else if (kind == AssignmentTargetKind::Force)
    code = diag::ForceTargetInvalid;
  context.addDiag(code, target.sourceRange);
  Compilation &comp = context.getCompilation();
  // The rejected target stays reachable as the child of the invalid expression.
  return comp.emplace<InvalidExpression>(&target, comp.getErrorType());
}

} // namespace slang::ast
