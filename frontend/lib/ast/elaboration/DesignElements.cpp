//===- DesignElements.cpp - Extern and nested module declarations ---------===//
//
// `extern module m (...);` gives the header of a module declared elsewhere;
// a declaration `module m (.*);` then takes its parameters and ports from
// it. A module declared inside another is a definition known only inside
// the bodies of that one, and it sees their names.
//
//===----------------------------------------------------------------------===//

#include "DesignElementElaboration.h"
#include "Elaboration.h"

#include "slang/ast/Compilation.h"

namespace slang::ast {

using namespace syntax;

namespace {

/// The names of an ANSI or non-ANSI port list, in order.
void portNames(const PortListSyntax *ports,
               llvm::SmallVectorImpl<std::string_view> &names) {
  if (!ports)
    return;
  if (auto *ansi = ports->as_if<AnsiPortListSyntax>()) {
    for (const MemberSyntax *port : ansi->ports)
      if (auto *implicit = port->as_if<ImplicitAnsiPortSyntax>())
        names.push_back(implicit->declarator->name.valueText());
    return;
  }
  if (auto *nonAnsi = ports->as_if<NonAnsiPortListSyntax>())
    for (const SyntaxNode *port : nonAnsi->ports)
      names.push_back(port->getFirstToken().valueText());
}

} // namespace

void addExternModule(Scope &scope, const ExternModuleDeclSyntax &syntax) {
  Compilation &comp = scope.getCompilation();
  auto &marker =
      comp.emplace<EmptyMemberSymbol>(syntax.getFirstToken().location());
  marker.setSyntax(syntax);
  scope.addMember(marker);
  if (scope.asSymbol().kind == SymbolKind::CompilationUnit)
    comp.addExternModule(*syntax.header);
}

const ModuleHeaderSyntax &
resolveModuleHeader(Compilation &comp, const ModuleDeclarationSyntax &syntax) {
  const ModuleHeaderSyntax &header = *syntax.header;
  const ModuleHeaderSyntax *external =
      comp.getExternModule(header.name.valueText());
  bool wildcard =
      header.ports && header.ports->kind == SyntaxKind::WildcardPortList;
  if (wildcard) {
    if (external)
      return *external;
    comp.addDiag(diag::ExternModuleMissing, header.ports->sourceRange())
        << header.name.valueText();
    return header;
  }
  if (external) {
    // A full header must repeat the ports of the extern declaration.
    llvm::SmallVector<std::string_view, 8> declared, given;
    portNames(external->ports, declared);
    portNames(header.ports, given);
    if (declared != given)
      comp.addDiag(diag::ExternModuleMismatch, header.name.range())
          << header.name.valueText();
  }
  return header;
}

void addNestedDefinition(Scope &scope, const ModuleDeclarationSyntax &syntax) {
  Compilation &comp = scope.getCompilation();
  auto *outer = scope.asSymbol().as_if<InstanceBodySymbol>();
  std::optional<DefinitionKind> kind = definitionKindFor(syntax.kind);
  if (!outer || !kind) {
    comp.addDiag(diag::UnsupportedMember, syntax.header->sourceRange());
    return;
  }
  const DefinitionSymbol &parent = outer->getDefinition();
  auto &definition = comp.emplace<DefinitionSymbol>(
      syntax.header->name.valueText(), syntax.header->name.location(), *kind,
      scope);
  definition.setSyntax(syntax);
  definition.timeScale = parent.timeScale;
  definition.defaultNetType = parent.defaultNetType;
  definition.defaultLifetime = parent.defaultLifetime;
  comp.addNestedDefinition(scope, definition);
}

void checkTimeUnitsPlacement(Compilation &comp,
                             std::span<MemberSyntax *const> members) {
  bool sawItem = false;
  const TimeUnitsDeclarationSyntax *previous[2] = {nullptr, nullptr};
  for (const MemberSyntax *member : members) {
    auto *decl = member->as_if<TimeUnitsDeclarationSyntax>();
    if (!decl) {
      sawItem = true;
      continue;
    }
    if (sawItem) {
      comp.addDiag(diag::TimeUnitsNotFirst, decl->keyword.range())
          << decl->keyword.valueText();
      continue;
    }
    // A repeated declaration must say the same as the first.
    bool isUnit = decl->kind == SyntaxKind::TimeUnitsDeclaration;
    const TimeUnitsDeclarationSyntax *&first = previous[isUnit ? 0 : 1];
    if (!first) {
      first = decl;
      continue;
    }
    auto text = [](const TimeUnitsDeclarationSyntax &d) {
      std::string result(d.time.rawText());
      if (d.divider)
        result += "/" + std::string(d.divider->value.rawText());
      return result;
    };
    if (text(*first) != text(*decl))
      comp.addDiag(diag::TimeUnitsMismatch, decl->time.range())
          << decl->keyword.valueText();
  }
}

const DefinitionSymbol *findDefinition(const Scope &scope,
                                       std::string_view name) {
  Compilation &comp = scope.getCompilation();
  // Each step moves outward: to the enclosing scope, or from a body to
  // where its definition is declared; the walk ends at a compilation unit.
  for (const Scope *current = &scope; current;) {
    if (const DefinitionSymbol *nested =
            comp.getNestedDefinition(*current, name))
      return nested;
    const Symbol &owner = current->asSymbol();
    if (auto *body = owner.as_if<InstanceBodySymbol>())
      current = &body->getDefinition().declaringScope;
    else if (owner.kind == SymbolKind::CompilationUnit)
      break;
    else
      current = owner.getParentScope();
  }
  return comp.getDefinition(name);
}

} // namespace slang::ast
