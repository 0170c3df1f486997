//===- Covergroups.cpp - covergroup declarations --------------------------===//
//
// A covergroup declaration introduces a type whose body holds coverpoints,
// crosses and their bins. In a class the declaration is embedded: the
// covergroup's name is a property of an anonymous covergroup type
// (IEEE 1800-2017 19.4). Options and bin values stay in the syntax.
//
//===----------------------------------------------------------------------===//

#include "../elaboration/Elaboration.h"

#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"

namespace slang::ast {

using namespace syntax;

namespace {

void addBins(Compilation &comp, Scope &owner,
             std::span<MemberSyntax *const> members) {
  for (const MemberSyntax *member : members) {
    parsing::Token name;
    if (auto *bins = member->as_if<CoverageBinsSyntax>())
      name = bins->name;
    else if (auto *select = member->as_if<BinsSelectionSyntax>())
      name = select->name;
    else
      continue;
    auto &bin =
        comp.emplace<CoverageBinSymbol>(name.valueText(), name.location());
    bin.setSyntax(*member);
    owner.addMember(bin);
  }
}

/// The covergroup's own formal arguments and those of its `sample`
/// function become inputs of the covergroup type, beside its body, so that
/// coverpoint names in the body do not hide them. An argument without a type
/// takes the previous one's.
void addFormals(Compilation &comp, Scope &covergroup,
                const FunctionPortListSyntax *list) {
  if (!list)
    return;
  const DataTypeSyntax *lastType = nullptr;
  for (const FunctionPortSyntax *port : list->ports) {
    const DataTypeSyntax *type = port->dataType;
    auto *implicit = type ? type->as_if<ImplicitTypeSyntax>() : nullptr;
    if ((!type || (implicit && implicit->dimensions.empty() &&
                   !implicit->signing.valid())) &&
        lastType)
      type = lastType;
    parsing::Token name = port->declarator->name;
    auto &arg = comp.emplace<FormalArgumentSymbol>(
        name.valueText(), name.location(), ArgumentDirection::In,
        VariableLifetime::Automatic);
    arg.setSyntax(*port->declarator);
    DeclaredType &declared = arg.getDeclaredTypeRef();
    if (type)
      declared.setTypeSyntax(*type, port->declarator->dimensions.items());
    else
      declared.setType(comp.getLogicType());
    if (port->declarator->initializer)
      declared.setInitializerSyntax(*port->declarator->initializer->expr);
    covergroup.addMember(arg);
    lastType = type;
  }
}

/// A coverpoint without a label is named by the variable it samples.
std::string_view coverpointName(const CoverpointSyntax &syntax) {
  if (syntax.label)
    return syntax.label->name.valueText();
  if (auto *id = syntax.expr->as_if<IdentifierNameSyntax>())
    return id->identifier.valueText();
  return "";
}

void addCoverpoint(Compilation &comp, Scope &body,
                   const CoverpointSyntax &syntax) {
  auto &point = comp.emplace<CoverpointSymbol>(comp, coverpointName(syntax),
                                               syntax.coverpoint.location());
  point.setSyntax(syntax);
  body.addMember(point);
  addBins(comp, point, syntax.members);
}

void addCross(Compilation &comp, Scope &body, const CoverCrossSyntax &syntax) {
  std::string_view name = syntax.label ? syntax.label->name.valueText() : "";
  auto &cross =
      comp.emplace<CoverCrossSymbol>(comp, name, syntax.cross.location());
  cross.setSyntax(syntax);
  body.addMember(cross);
  auto &crossBody =
      comp.emplace<CoverCrossBodySymbol>(comp, "", syntax.cross.location());
  cross.addMember(crossBody);
  addBins(comp, crossBody, syntax.members);
}

} // namespace

void addCovergroup(Scope &scope, const CovergroupDeclarationSyntax &syntax) {
  Compilation &comp = scope.getCompilation();
  bool embedded = scope.asSymbol().kind == SymbolKind::ClassType;
  std::string_view name = syntax.name.valueText();
  auto &type = comp.emplace<CovergroupType>(comp, embedded ? "" : name,
                                            syntax.name.location());
  type.setSyntax(syntax);
  auto &body =
      comp.emplace<CovergroupBodySymbol>(comp, name, syntax.name.location());
  body.setSyntax(syntax);
  type.addMember(body);
  addFormals(comp, type, syntax.portList);
  if (auto *sample = syntax.event
                         ? syntax.event->as_if<WithFunctionSampleSyntax>()
                         : nullptr)
    addFormals(comp, type, sample->portList);
  for (const MemberSyntax *member : syntax.members) {
    if (auto *point = member->as_if<CoverpointSyntax>())
      addCoverpoint(comp, body, *point);
    else if (auto *cross = member->as_if<CoverCrossSyntax>())
      addCross(comp, body, *cross);
    else if (member->kind != SyntaxKind::CoverageOption &&
             member->kind != SyntaxKind::EmptyMember)
      comp.addDiag(diag::UnsupportedMember, member->sourceRange());
  }

  if (!embedded) {
    scope.addMember(type);
    return;
  }
  type.setParent(scope);
  auto &property = comp.emplace<ClassPropertySymbol>(
      name, syntax.name.location(), VariableLifetime::Automatic);
  property.setType(type);
  scope.addMember(property);
}

} // namespace slang::ast
