//===- AssignmentTargets.cpp - What a procedure may assign ----------------===//

#include "AssignmentTargets.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllSymbols.h"

namespace slang::ast {

namespace {

/// The symbol a select or member access chain starts from, if it is a
/// plain name.
const Symbol *rootSymbol(const Expression &lhs) {
  const Expression *current = &lhs;
  while (true) {
    if (auto *element = current->as_if<ElementSelectExpression>())
      current = &element->value();
    else if (auto *range = current->as_if<RangeSelectExpression>())
      current = &range->value();
    else if (auto *member = current->as_if<MemberAccessExpression>())
      current = &member->value();
    else
      break;
  }
  if (auto *named = current->as_if<NamedValueExpression>())
    return &named->symbol;
  return nullptr;
}

bool isConstant(const Symbol &symbol) {
  switch (symbol.kind) {
  case SymbolKind::Parameter:
  case SymbolKind::EnumValue:
  case SymbolKind::Specparam:
  case SymbolKind::Genvar:
    return true;
  // A `const` class property takes its value in the constructor.
  case SymbolKind::Variable:
  case SymbolKind::FormalArgument: {
    auto flags = symbol.as<VariableSymbol>().flags;
    return hasFlag(flags, VariableFlags::Const) &&
           !hasFlag(flags, VariableFlags::CompilerGenerated);
  }
  default:
    return false;
  }
}

} // namespace

bool checkAssignableTarget(const Expression &lhs, const ASTContext &context) {
  const Symbol *root = rootSymbol(lhs);
  if (!root || !isConstant(*root))
    return true;
  auto &diag = context.addDiag(diag::AssignToConstant, lhs.sourceRange)
               << root->name;
  diag.addNote(diag::NoteDeclarationHere, root->location);
  return false;
}

} // namespace slang::ast
