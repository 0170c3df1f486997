//===- NetTypeDeclarations.cpp - User-defined nettypes --------------------===//
//
// `nettype T name [with f];` declares a net type over a data type T, with
// an optional function that resolves the values of several drivers into
// the net's value; `nettype other name;` renames another nettype.
//
//===----------------------------------------------------------------------===//

#include "Elaboration.h"

#include "../classes/ClassElaboration.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/symbols/SubroutineSymbols.h"

namespace slang::ast {

using namespace syntax;

namespace {

/// The nettype a simple name denotes as seen from `scope` while the scope
/// is still being built: its own members so far and its imports, then the
/// enclosing scopes.
const NetType *findNetTypeNamed(const Scope &scope, std::string_view name) {
  Compilation &comp = scope.getCompilation();
  auto inPackage = [&](std::string_view packageName) -> const Symbol * {
    const PackageSymbol *package = comp.getPackage(packageName);
    if (!package)
      return nullptr;
    // A package refers to its own members while they are being added.
    if (static_cast<const Scope *>(package) == &scope)
      return package->findDeclared(name);
    if (const Symbol *found = package->find(name))
      return found;
    return findPackageExport(*package, name);
  };
  if (const Symbol *found = scope.findDeclared(name)) {
    if (auto *import = found->as_if<ExplicitImportSymbol>())
      found = inPackage(import->packageName);
    return found ? found->as_if<NetType>() : nullptr;
  }
  for (const Symbol *import : scope.getWildcardImports()) {
    const Symbol *found =
        inPackage(import->as<WildcardImportSymbol>().packageName);
    if (found)
      return found->as_if<NetType>();
  }
  const Scope *outer = scope.asSymbol().kind == SymbolKind::InstanceBody
                           ? &scope.asSymbol()
                                  .as<InstanceBodySymbol>()
                                  .getDefinition()
                                  .declaringScope
                           : scope.getParent();
  const Symbol *found = outer ? Lookup::unqualified(*outer, name) : nullptr;
  return found ? found->as_if<NetType>() : nullptr;
}

/// Whether values of `type` may be carried by a net of a user-defined
/// nettype: integral and floating types, and fixed-size unpacked arrays,
/// structs and unions of those.
bool isValidNetTypeDataType(const Type &type) {
  const Type &canonical = type.getCanonicalType();
  if (canonical.isIntegral() || canonical.isFloating())
    return true;
  if (auto *array = canonical.as_if<FixedSizeUnpackedArrayType>())
    return isValidNetTypeDataType(array->elementType);
  if (canonical.isUnpackedStruct() || canonical.isUnpackedUnion()) {
    for (const Symbol &member : canonical.scopeOrNull()->members())
      if (auto *field = member.as_if<FieldSymbol>())
        if (!isValidNetTypeDataType(field->getType()))
          return false;
    return true;
  }
  return false;
}

/// Whether a net of a built-in kind may carry values of `type`: four-state
/// integral types and fixed-size unpacked arrays and structs of them.
bool isValidBuiltInNetDataType(const Type &type) {
  const Type &canonical = type.getCanonicalType();
  if (canonical.isIntegral())
    return canonical.isFourState();
  if (auto *array = canonical.as_if<FixedSizeUnpackedArrayType>())
    return isValidBuiltInNetDataType(array->elementType);
  if (canonical.isUnpackedStruct() || canonical.isUnpackedUnion()) {
    for (const Symbol &member : canonical.scopeOrNull()->members())
      if (auto *field = member.as_if<FieldSymbol>())
        if (!isValidBuiltInNetDataType(field->getType()))
          return false;
    return true;
  }
  return false;
}

/// The subroutine the name of a `with` clause denotes: a function in
/// scope, a package function or a static class method; null after
/// reporting an error.
const Symbol *lookupResolutionFunction(const NameSyntax &name,
                                       const ASTContext &context) {
  if (auto *scoped = name.as_if<ScopedNameSyntax>())
    return lookupScopedName(*scoped, context);
  auto *id = name.as_if<IdentifierNameSyntax>();
  if (!id) {
    context.addDiag(diag::NetTypeResolutionNotFunction, name.sourceRange())
        << name.getFirstToken().valueText();
    return nullptr;
  }
  LookupResult result;
  Lookup::unqualified(context.scope, id->identifier.valueText(),
                      LookupLocation::max, name.sourceRange(),
                      LookupFlags::None, result);
  context.reportLookup(result);
  return result.found;
}

} // namespace

void addNetTypeDeclaration(Scope &scope,
                           const NetTypeDeclarationSyntax &syntax) {
  Compilation &comp = scope.getCompilation();
  auto &netType = comp.emplace<NetType>(
      NetKind::UserDefined, syntax.name.valueText(), syntax.name.location());
  netType.setSyntax(syntax);
  netType.declaredType.setTypeSyntax(*syntax.type, {});
  scope.addMember(netType);
}

const NetType *findDeclaredNetType(const Scope &scope,
                                   const DataTypeSyntax &type) {
  auto *named = type.as_if<NamedTypeSyntax>();
  if (!named)
    return nullptr;
  if (auto *id = named->name->as_if<IdentifierNameSyntax>())
    return findNetTypeNamed(scope, id->identifier.valueText());
  // `pkg::name`.
  auto *scoped = named->name->as_if<ScopedNameSyntax>();
  auto *left = scoped ? scoped->left->as_if<IdentifierNameSyntax>() : nullptr;
  auto *right = scoped ? scoped->right->as_if<IdentifierNameSyntax>() : nullptr;
  if (!left || !right)
    return nullptr;
  const PackageSymbol *package =
      scope.getCompilation().getPackage(left->identifier.valueText());
  if (!package)
    return nullptr;
  std::string_view name = right->identifier.valueText();
  const Symbol *found = static_cast<const Scope *>(package) == &scope
                            ? package->findDeclared(name)
                            : package->find(name);
  if (!found)
    found = findPackageExport(*package, name);
  return found ? found->as_if<NetType>() : nullptr;
}

bool addNetsOfNetType(Scope &scope, const DataDeclarationSyntax &syntax,
                      const NetType &netType) {
  switch (scope.asSymbol().kind) {
  case SymbolKind::InstanceBody:
  case SymbolKind::GenerateBlock:
  case SymbolKind::Package:
  case SymbolKind::CompilationUnit:
    break;
  default:
    return false;
  }
  Compilation &comp = scope.getCompilation();
  if (!syntax.modifiers.empty())
    comp.addDiag(diag::NetTypeVarDeclaration, syntax.modifiers[0].range())
        << netType.name;
  for (const DeclaratorSyntax *decl : syntax.declarators) {
    auto &net = comp.emplace<NetSymbol>(decl->name.valueText(),
                                        decl->name.location(), netType);
    net.setSyntax(*decl);
    net.getDeclaredTypeRef().setTypeSyntax(*syntax.type,
                                           decl->dimensions.items());
    if (decl->initializer)
      net.getDeclaredTypeRef().setInitializerSyntax(*decl->initializer->expr);
    scope.addMember(net);
  }
  return true;
}

const Type &checkNetDataType(const Symbol &parent, const Type &type,
                             const SyntaxNode &typeSyntax,
                             const ASTContext &context) {
  Compilation &comp = context.getCompilation();
  if (auto *netType = type.as_if<NetType>()) {
    // `wire nt w;` gives the net two kinds.
    auto *net = parent.as_if<NetSymbol>();
    bool builtInNet = net && net->netType.netKind != NetKind::UserDefined;
    switch (builtInNet ? SymbolKind::Unknown : parent.kind) {
    case SymbolKind::Net:
    case SymbolKind::Port:
    case SymbolKind::NetType:
      return netType->getDataType();
    default:
      context.addDiag(diag::NetTypeNotDataType, typeSyntax.sourceRange())
          << netType->name;
      return comp.getErrorType();
    }
  }
  // Only explicit net declarations: a port's kind follows from its type.
  auto *net = parent.as_if<NetSymbol>();
  if (!net || !net->netType.isBuiltIn() ||
      net->netType.netKind == NetKind::Interconnect || type.isError() ||
      !typeSyntax.parent ||
      typeSyntax.parent->kind != SyntaxKind::NetDeclaration ||
      isValidBuiltInNetDataType(type))
    return type;
  context.addDiag(diag::NetDataTypeNotFourState, typeSyntax.sourceRange())
      << type.toString() << net->netType.name;
  return comp.getErrorType();
}

const NetType *NetType::getAliasTarget() const {
  resolve();
  return aliasTarget;
}

const NetType &NetType::getCanonical() const {
  // Renames are declared before use, so the chain has no cycle.
  const NetType *current = this;
  while (const NetType *target = current->getAliasTarget())
    current = target;
  return *current;
}

const SubroutineSymbol *NetType::getResolutionFunction() const {
  resolve();
  return aliasTarget ? aliasTarget->getResolutionFunction()
                     : resolutionFunction;
}

void NetType::resolve() const {
  if (isResolved)
    return;
  isResolved = true;
  auto *syntax =
      getSyntax() ? getSyntax()->as_if<NetTypeDeclarationSyntax>() : nullptr;
  const Scope *scope = getParentScope();
  if (!syntax || !scope)
    return;
  ASTContext context(*scope, LookupLocation::before(*this));
  const Type &dataType = getDataType();
  if (dataType.isError())
    return;
  aliasTarget = findDeclaredNetType(*scope, *syntax->type);
  if (aliasTarget) {
    // A rename takes the resolution of the nettype it renames.
    if (syntax->withFunction)
      context.addDiag(diag::NetTypeAliasWithFunction,
                      syntax->withFunction->sourceRange())
          << name;
    return;
  }
  if (!isValidNetTypeDataType(dataType)) {
    context.addDiag(diag::NetTypeInvalidDataType, syntax->type->sourceRange())
        << dataType.toString();
    return;
  }
  if (!syntax->withFunction)
    return;

  // The resolution function takes the values of all drivers as a dynamic
  // array of the data type and returns the net's value.
  const NameSyntax &functionName = *syntax->withFunction->name;
  const Symbol *found = lookupResolutionFunction(functionName, context);
  if (!found)
    return;
  auto *function = found->as_if<SubroutineSymbol>();
  if (!function || function->subroutineKind != SubroutineKind::Function) {
    context.addDiag(diag::NetTypeResolutionNotFunction,
                    functionName.sourceRange())
        << found->name;
    return;
  }
  if (found->getParentScope() &&
      found->getParentScope()->asSymbol().kind == SymbolKind::ClassType &&
      !function->isStatic()) {
    context.addDiag(diag::NetTypeResolutionNotStatic,
                    functionName.sourceRange())
        << function->name;
    return;
  }
  bool argumentFits = false;
  if (function->arguments.size() == 1) {
    const FormalArgumentSymbol &argument = *function->arguments[0];
    auto *array =
        argument.getType().getCanonicalType().as_if<DynamicArrayType>();
    argumentFits = argument.direction == ArgumentDirection::In && array &&
                   array->elementType.isMatching(dataType);
  }
  if (!function->getReturnType().isMatching(dataType) || !argumentFits) {
    context.addDiag(diag::NetTypeResolutionSignature,
                    functionName.sourceRange())
        << function->name << dataType.toString();
    return;
  }
  resolutionFunction = function;
}

} // namespace slang::ast
