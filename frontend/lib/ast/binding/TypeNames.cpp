//===- TypeNames.cpp - Names that may denote types ------------------------===//
//
// Some places take either a type or a value: cast targets, type parameter
// assignments and the arguments of the type queries. The parser cannot tell
// `T` or `p::T` from a value name, so the binder asks the names first.
//
//===----------------------------------------------------------------------===//

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/syntax/AllSyntax.h"

namespace slang::ast {

using namespace syntax;

namespace {

/// The symbol `p::name` or `$unit::name` denotes, or null.
const Symbol *findQualified(const ScopedNameSyntax &scoped,
                            const ASTContext &context) {
  auto *right = scoped.right->as_if<IdentifierNameSyntax>();
  if (!right || scoped.separator.kind != parsing::TokenKind::DoubleColon)
    return nullptr;
  std::string_view name = right->identifier.valueText();
  LookupResult result;
  if (scoped.left->kind == SyntaxKind::UnitScope)
    Lookup::unitMember(context.scope, name, SourceRange(), result);
  else if (auto *package = scoped.left->as_if<IdentifierNameSyntax>())
    Lookup::packageMember(context.scope, package->identifier.valueText(), name,
                          SourceRange(), result);
  return result.found;
}

const Type *typeOf(const Symbol *symbol) {
  if (!symbol)
    return nullptr;
  if (auto *param = symbol->as_if<TypeParameterSymbol>())
    return &param->typeAlias;
  return symbol->isType() ? &symbol->as<Type>() : nullptr;
}

} // namespace

const Type *ASTContext::tryBindTypeName(const SyntaxNode &syntax) const {
  if (auto *id = syntax.as_if<IdentifierNameSyntax>())
    return typeOf(
        Lookup::unqualified(scope, id->identifier.valueText(), lookupLocation));
  if (auto *scoped = syntax.as_if<ScopedNameSyntax>())
    return typeOf(findQualified(*scoped, *this));
  if (DataTypeSyntax::isKind(syntax.kind)) {
    // A named type is only a type when its name denotes one.
    if (auto *named = syntax.as_if<NamedTypeSyntax>())
      if (!tryBindTypeName(*named->name))
        return nullptr;
    return &getCompilation().getType(syntax, *this);
  }
  return nullptr;
}

} // namespace slang::ast
