//===- CoverageAccess.cpp - Members of covergroup objects -----------------===//
//
// Code outside a covergroup reaches its coverpoints and crosses and their
// options through an instance, `cg.cp.get_coverage()` or
// `cg.cp.option.weight = 2`, and the static `get_coverage` through the type,
// `cg::get_coverage()` (IEEE 1800-2017 19.8). A reference to a coverpoint or
// cross has no value of its own: it is a member access of type void on
// which only the coverage methods and `option` can be used.
//
//===----------------------------------------------------------------------===//

#include "CoverageElaboration.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/types/AllTypes.h"

namespace slang::ast {

using namespace syntax;

namespace {

const CovergroupBodySymbol *bodyOf(const Type &type) {
  auto *covergroup = type.getCanonicalType().as_if<CovergroupType>();
  if (!covergroup)
    return nullptr;
  for (const Symbol &member : covergroup->members())
    if (auto *body = member.as_if<CovergroupBodySymbol>())
      return body;
  return nullptr;
}

} // namespace

bool isCoverageItemReference(const Expression &object) {
  auto *access = object.as_if<MemberAccessExpression>();
  return access && (access->member.kind == SymbolKind::Coverpoint ||
                    access->member.kind == SymbolKind::CoverCross);
}

const Expression *bindCoverageMemberAccess(const Expression &object,
                                           parsing::Token member,
                                           SourceRange range,
                                           const ASTContext &context) {
  Compilation &comp = context.getCompilation();
  std::string_view name = member.valueText();
  const VariableSymbol *option = nullptr;
  const VariableSymbol *typeOption = nullptr;
  const CovergroupBodySymbol *body = nullptr;
  if (isCoverageItemReference(object)) {
    const Symbol &item = object.as<MemberAccessExpression>().member;
    if (auto *point = item.as_if<CoverpointSymbol>()) {
      option = point->option;
      typeOption = point->typeOption;
    } else {
      option = item.as<CoverCrossSymbol>().option;
      typeOption = item.as<CoverCrossSymbol>().typeOption;
    }
  } else if ((body = bodyOf(*object.type))) {
    option = body->option;
    typeOption = body->typeOption;
  } else {
    return nullptr;
  }
  const VariableSymbol *variable = name == "option"        ? option
                                   : name == "type_option" ? typeOption
                                                           : nullptr;
  if (variable)
    return &comp.emplace<MemberAccessExpression>(variable->getType(), object,
                                                 *variable, range);
  const Symbol *found = body ? body->find(name) : nullptr;
  if (found && (found->kind == SymbolKind::Coverpoint ||
                found->kind == SymbolKind::CoverCross))
    return &comp.emplace<MemberAccessExpression>(comp.getVoidType(), object,
                                                 *found, range);
  return nullptr;
}

const Expression *staticCovergroupObject(const ExpressionSyntax &callee,
                                         const ASTContext &context,
                                         parsing::Token &method) {
  auto *scoped = callee.as_if<ScopedNameSyntax>();
  if (!scoped || scoped->separator.kind != parsing::TokenKind::DoubleColon)
    return nullptr;
  auto *left = scoped->left->as_if<IdentifierNameSyntax>();
  auto *right = scoped->right->as_if<IdentifierNameSyntax>();
  if (!left || !right)
    return nullptr;
  const Symbol *found =
      Lookup::unqualified(context.scope, left->identifier.valueText());
  auto *type = found ? found->as_if<Type>() : nullptr;
  if (!type || !type->isCovergroup())
    return nullptr;
  Compilation &comp = context.getCompilation();
  method = right->identifier;
  // Only `get_coverage` is static; the other methods need an instance.
  if (method.valueText() != "get_coverage") {
    context.addDiag(diag::UnknownMethod, method.range())
        << method.valueText() << type->toString();
    return &comp.emplace<InvalidExpression>(nullptr, comp.getErrorType());
  }
  return &comp.emplace<DataTypeExpression>(*type, left->sourceRange());
}

} // namespace slang::ast
