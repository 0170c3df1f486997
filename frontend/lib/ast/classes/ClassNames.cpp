//===- ClassNames.cpp - Names that denote classes and their members -------===//

#include "ClassElaboration.h"

#include "../binding/ModportAccess.h"

#include "../elaboration/Elaboration.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"

namespace slang::ast {

using namespace syntax;

namespace {

// Turns names in type and scope position into symbols. bindClassTypeName takes a plain name to
// unqualified lookup and a qualified one to lookupScopedName, which settles the left part first,
// recursing for longer chains, and then searches the scope it denotes for the right part. A symbol
// found by either path goes through resolveClassName, which swaps a forward typedef for its
// declaration and a parameterized class for one specialization. Failure travels as null out of
// lookupScopedName and as the error type out of the other two, so callers must test for the form
// that fits.
const Symbol *unwrapMember(const Symbol *member) {
  if (auto *transparent =
          member ? member->as_if<TransparentMemberSymbol>() : nullptr)
    return &transparent->wrapped;
  return member;
}

/// The class specialisation of `generic` that encloses the context, if any:
/// inside a parameterised class its bare name means the current
/// specialisation.
const ClassType *enclosingSpecialization(const GenericClassDefSymbol &generic,
                                         const Scope &scope) {
  // The innermost match wins, and classes made from other generics are passed over. Inside C#(8),
  // even from a class nested in it, a bare C is found here as C#(8).
  for (const Scope *current = &scope; current; current = current->getParent())
    if (auto *cls = current->asSymbol().as_if<ClassType>();
        cls && cls->genericClass == &generic)
      return cls;
  return nullptr;
}

/// The symbol a forward typedef stands for: the next declaration of the
/// same name in its scope.
const Symbol *forwardTarget(const ForwardingTypedefSymbol &forward) {
  // The search starts behind the forward typedef, so an earlier declaration of the name does not
  // count. A later one that is neither a type nor a generic class is skipped as well.
  for (const Symbol *next = forward.getNextSibling(); next;
       next = next->getNextSibling()) {
    if (next->name != forward.name)
      continue;
    if (next->isType() || next->kind == SymbolKind::GenericClassDef)
      return next;
  }
  return nullptr;
}

const Type *typeOfSymbol(const Symbol &symbol) {
  if (auto *param = symbol.as_if<TypeParameterSymbol>())
    return &param->typeAlias;
  if (symbol.isType())
    return &symbol.as<Type>();
  // A generic class ends up here: it is no type until it has been specialized, which is why
  // callers run resolveClassName first.
  return nullptr;
}

/// The scope that members named after `::` are found in.
const Scope *scopeForQualifier(const Symbol &symbol) {
  if (symbol.kind == SymbolKind::Package)
    return symbol.scopeOrNull();
  const Type *type = typeOfSymbol(symbol);
  if (!type)
    return nullptr;
  // Going through the canonical type lets a typedef or type parameter that stands for a class
  // serve as a qualifier. Other types give null.
  return type->getCanonicalType().as_if<ClassType>();
}

} // namespace

const Type *ForwardingTypedefSymbol::getTargetType() const {
  if (resolved)
    return target;
  // Set before the search so that a null answer is remembered too and the diagnostic below is
  // issued once, however often the type is asked for.
  resolved = true;
  const Symbol *next = forwardTarget(*this);
  // When the name turns out to be a generic class the target is null without a report, because a
  // declaration does exist. The diagnostic is kept for the case where nothing follows.
  target = next ? typeOfSymbol(*next) : nullptr;
  if (!next && getParentScope())
    getParentScope()->getCompilation().addDiag(diag::ClassForwardTypedefNoType,
                                               location)
        << name;
  return target;
}

// The result is not null: failures are reported and come back as the error type, which is itself a
// symbol.
const Symbol *resolveClassName(const Symbol &symbol,
                               const ParameterValueAssignmentSyntax *parameters,
                               SourceRange range, const ASTContext &context) {
  const Symbol *current = &symbol;
  if (auto *forward = current->as_if<ForwardingTypedefSymbol>()) {
    const Symbol *next = forwardTarget(*forward);
    if (!next) {
      // Called for its diagnostic alone; the flag it keeps stops repeated uses of the name from
      // repeating the report.
      forward->getTargetType();
      return &context.getCompilation().getErrorType();
    }
    current = next;
  }
  auto *generic = current->as_if<GenericClassDefSymbol>();
  if (!generic) {
    // Parameters after something that is not generic are an error, even if it is a typedef of a
    // specialization.
    if (parameters) {
      context.addDiag(diag::ClassNotParameterized, range) << symbol.name;
      return &context.getCompilation().getErrorType();
    }
    return current;
  }
  // The order matters. Explicit parameters win even inside the class, so within C#(8) the name
  // C#(4) is another specialization, while a bare C is C#(8) there and the default specialization
  // elsewhere.
  if (parameters)
    return &generic->getSpecialization(context, parameters, range);
  if (const ClassType *own = enclosingSpecialization(*generic, context.scope))
    return own;
  return &generic->getDefaultSpecialization(context, range);
}

const Symbol *lookupScopedName(const ScopedNameSyntax &syntax,
                               const ASTContext &context) {
  Compilation &comp = context.getCompilation();
  const Symbol *left = nullptr;
  const NameSyntax &leftSyntax = *syntax.left;
  if (auto *scoped = leftSyntax.as_if<ScopedNameSyntax>()) {
    // In p::C#(8)::T the left part is p::C#(8), itself a scoped name, so it is resolved to a class
    // before T is looked for.
    left = lookupScopedName(*scoped, context);
  } else if (leftSyntax.kind == SyntaxKind::UnitScope) {
    if (const Scope *unit = Lookup::compilationUnitOf(context.scope))
      left = &unit->asSymbol();
  } else if (leftSyntax.kind == SyntaxKind::LocalScope) {
    // `local::x` in an inline constraint names x in the caller's scope,
    // passing over the randomized object's class.
    const Scope *caller = &context.scope;
    // Climbs through nested statement blocks to the one that carries the randomized class and
    // resumes outside it. If there is none, the search simply starts from the current scope.
    for (const Scope *s = &context.scope; s; s = s->getParent()) {
      auto *block = s->asSymbol().as_if<StatementBlockSymbol>();
      if (!block)
        break;
      if (block->randomizedClass) {
        caller = block->getParent();
        break;
      }
    }
    return Lookup::unqualified(*caller,
                               syntax.right->getFirstToken().valueText(),
                               context.lookupLocation);
  } else {
    parsing::Token name = leftSyntax.getFirstToken();
    const ParameterValueAssignmentSyntax *params = nullptr;
    if (auto *className = leftSyntax.as_if<ClassNameSyntax>())
      params = className->parameters;
    // A package name is looked up among packages first.
    if (!params)
      left = comp.getPackage(name.valueText());
    if (!left) {
      LookupResult result;
      Lookup::unqualified(context.scope, name.valueText(),
                          context.lookupLocation, name.range(),
                          LookupFlags::None, result);
      context.reportLookup(result);
      if (!result.found)
        return nullptr;
      left = resolveClassName(*result.found, params, leftSyntax.sourceRange(),
                              context);
    }
  }
  if (!left)
    return nullptr;
  // The error type means resolveClassName has already reported the problem; going on would add a
  // second diagnostic about the same name.
  if (auto *type = left->as_if<Type>(); type && type->isError())
    return nullptr;

  const Scope *scope = scopeForQualifier(*left);
  if (!scope && left->kind == SymbolKind::CompilationUnit)
    scope = left->scopeOrNull();
  // `port.type_t` names a type of the interface behind a port.
  if (!scope && syntax.separator.kind == parsing::TokenKind::Dot)
    scope = getInterfaceScope(*left);
  parsing::Token member = syntax.right->getFirstToken();
  if (!scope) {
    context.addDiag(diag::ClassScopeNotScope, leftSyntax.sourceRange())
        << left->name;
    return nullptr;
  }
  // A right side of `new` is answered with the class or other scope itself, not with a member of
  // it.
  if (syntax.right->kind == SyntaxKind::ConstructorName)
    return &scope->asSymbol();

  const Symbol *found = nullptr;
  if (auto *cls = scope->asSymbol().as_if<ClassType>())
    found = cls->findMember(member.valueText());
  else
    found = unwrapMember(scope->find(member.valueText()));
  // Exports are tried after the package's own declarations, so a name declared in the package
  // hides an exported one.
  if (auto *package = scope->asSymbol().as_if<PackageSymbol>();
      !found && package)
    found = findPackageExport(*package, member.valueText());
  if (!found) {
    if (auto *cls = scope->asSymbol().as_if<ClassType>())
      context.addDiag(diag::ClassUnknownMember, member.range())
          << member.valueText() << cls->name;
    else if (left->kind == SymbolKind::CompilationUnit)
      context.addDiag(diag::UnknownUnitMember, member.range())
          << member.valueText();
    else
      context.addDiag(diag::UnknownPackageMember, member.range())
          << member.valueText() << left->name;
    return nullptr;
  }
  // An import only points at a symbol of another package. It is followed here so that the steps
  // below see the real declaration, and it may lead to nothing.
  if (auto *import =
          found->kind == SymbolKind::ExplicitImport ? found : nullptr)
    found = Lookup::resolveImport(*import);
  if (!found)
    return nullptr;
  const ParameterValueAssignmentSyntax *params = nullptr;
  if (auto *className = syntax.right->as_if<ClassNameSyntax>())
    params = className->parameters;
  // The member may itself be a forward typedef or a generic class, so p::C takes the same last
  // step as a plain C.
  return resolveClassName(*found, params, syntax.right->sourceRange(), context);
}

const Type &bindClassTypeName(const NameSyntax &syntax,
                              const ASTContext &context) {
  Compilation &comp = context.getCompilation();
  const Symbol *symbol = nullptr;
  if (auto *scoped = syntax.as_if<ScopedNameSyntax>()) {
    symbol = lookupScopedName(*scoped, context);
  } else if (syntax.kind == SyntaxKind::IdentifierName ||
             syntax.kind == SyntaxKind::ClassName) {
    parsing::Token name = syntax.getFirstToken();
    LookupResult result;
    Lookup::unqualified(context.scope, name.valueText(), context.lookupLocation,
                        name.range(), LookupFlags::None, result);
    context.reportLookup(result);
    if (result.found) {
      const ParameterValueAssignmentSyntax *params = nullptr;
      if (auto *className = syntax.as_if<ClassNameSyntax>())
        params = className->parameters;
      symbol = resolveClassName(*result.found, params, syntax.sourceRange(),
                                context);
    }
  } else {
    context.addDiag(diag::UnsupportedType, syntax.sourceRange());
  }
  // Without a symbol there is nothing to test as a type, so NotAType is not added on top of
  // whatever lookup reported.
  if (!symbol)
    return comp.getErrorType();
  if (const Type *type = typeOfSymbol(*symbol))
    return *type;
  // Reached when the name was found but denotes something else, such as a variable.
  context.addDiag(diag::NotAType, syntax.sourceRange())
      << syntax.getFirstToken().valueText();
  return comp.getErrorType();
}

} // namespace slang::ast
