//===- Covergroups.cpp - covergroup declarations --------------------------===//
//
// A covergroup declaration introduces a type whose body holds coverpoints,
// crosses and their bins. In a class the declaration is embedded: the
// covergroup's name is a property of an anonymous covergroup type
// (IEEE 1800-2017 19.4). The body, each coverpoint and each cross get
// their `option` and `type_option` variables; a variable named in a cross
// gets an implicit coverpoint (19.6).
//
//===----------------------------------------------------------------------===//

#include "../elaboration/Elaboration.h"
#include "../statements/StatementBinding.h"
#include "CoverageElaboration.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/TimingControl.h"
#include "slang/ast/types/AllTypes.h"

#include "llvm/ADT/StringSet.h"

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
    // Arguments are inputs or refs; a ref argument makes the coverpoints
    // sample the actual variable itself (IEEE 1800-2017 19.3).
    ArgumentDirection direction = ArgumentDirection::In;
    if (port->direction.kind == parsing::TokenKind::RefKeyword)
      direction = ArgumentDirection::Ref;
    else if (port->direction.valid() &&
             port->direction.kind != parsing::TokenKind::InputKeyword)
      comp.addDiag(diag::CovergroupArgumentDirection, port->direction.range());
    auto &arg = comp.emplace<FormalArgumentSymbol>(name.valueText(),
                                                   name.location(), direction,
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
  makeCoverageOptionVariables(comp, point, CoverageLevel::Coverpoint,
                              syntax.coverpoint.location(), point.option,
                              point.typeOption);
}

/// `CrossQueueType`, the type of the functions that compute a cross's
/// bins: a queue of tuples with one `int` member per crossed item, named
/// after it.
void addCrossQueueType(Compilation &comp, Scope &crossBody,
                       const CoverCrossSyntax &syntax) {
  SourceLocation location = syntax.cross.location();
  auto &tuple = comp.emplace<UnpackedStructType>(comp, location);
  tuple.setParent(crossBody);
  uint32_t index = 0;
  for (const IdentifierNameSyntax *item : syntax.items) {
    auto &field = comp.emplace<FieldSymbol>(
        item->identifier.valueText(), item->identifier.location(), 0, index++);
    field.setType(comp.getIntType());
    tuple.addMember(field);
  }
  auto &valueType = comp.emplace<TypeAliasSymbol>("CrossValType", location);
  valueType.targetType.setType(tuple);
  crossBody.addMember(valueType);
  auto &queueType = comp.emplace<TypeAliasSymbol>("CrossQueueType", location);
  queueType.targetType.setType(comp.getQueueType(valueType, 0));
  crossBody.addMember(queueType);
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
  addCrossQueueType(comp, crossBody, syntax);
  for (const MemberSyntax *member : syntax.members) {
    auto *function = member->as_if<FunctionDeclarationSyntax>();
    auto *id = function
                   ? function->prototype->name->as_if<IdentifierNameSyntax>()
                   : nullptr;
    if (id)
      addSubroutineSymbol(crossBody, *function->prototype, *function,
                          id->identifier, true);
    else if (function)
      comp.addDiag(diag::CoverageMemberNotAllowed, member->sourceRange());
  }
  addBins(comp, crossBody, syntax.members);
  makeCoverageOptionVariables(comp, cross, CoverageLevel::Cross,
                              syntax.cross.location(), cross.option,
                              cross.typeOption);
}

/// A cross item that names no coverpoint of the group samples the
/// variable of that name through an implicit coverpoint, made once.
void addImplicitCoverpoints(Compilation &comp, Scope &body,
                            std::span<MemberSyntax *const> members) {
  llvm::StringSet<> coverpoints;
  for (const MemberSyntax *member : members)
    if (auto *point = member->as_if<CoverpointSyntax>())
      coverpoints.insert(coverpointName(*point));
  for (const MemberSyntax *member : members) {
    auto *cross = member->as_if<CoverCrossSyntax>();
    if (!cross)
      continue;
    for (const IdentifierNameSyntax *item : cross->items) {
      std::string_view name = item->identifier.valueText();
      if (name.empty() || !coverpoints.insert(name).second)
        continue;
      auto &point = comp.emplace<CoverpointSymbol>(comp, name,
                                                   item->identifier.location());
      point.implicitName = item;
      body.addMember(point);
      makeCoverageOptionVariables(comp, point, CoverageLevel::Coverpoint,
                                  item->identifier.location(), point.option,
                                  point.typeOption);
    }
  }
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
  makeCoverageOptionVariables(comp, body, CoverageLevel::Covergroup,
                              syntax.name.location(), body.option,
                              body.typeOption);
  for (const MemberSyntax *member : syntax.members) {
    if (auto *point = member->as_if<CoverpointSyntax>())
      addCoverpoint(comp, body, *point);
    else if (auto *cross = member->as_if<CoverCrossSyntax>())
      addCross(comp, body, *cross);
    else if (member->kind != SyntaxKind::CoverageOption &&
             member->kind != SyntaxKind::EmptyMember)
      comp.addDiag(diag::CoverageMemberNotAllowed, member->sourceRange());
  }
  addImplicitCoverpoints(comp, body, syntax.members);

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

void checkBlockCoverageEvent(const BlockCoverageEventSyntax &syntax,
                             const ASTContext &context) {
  for (const BlockEventItemSyntax *item : syntax.items) {
    // Methods of objects and hierarchical names are resolved at run time.
    auto *id = item->name->as_if<IdentifierNameSyntax>();
    if (!id)
      continue;
    LookupResult result;
    Lookup::unqualified(context.scope, id->identifier.valueText(),
                        context.lookupLocation, id->sourceRange(),
                        LookupFlags::AllowDeclaredAfter, result);
    context.reportLookup(result);
    if (!result.found)
      continue;
    SymbolKind kind = result.found->kind;
    if (kind != SymbolKind::Subroutine && kind != SymbolKind::MethodPrototype &&
        kind != SymbolKind::StatementBlock)
      context.addDiag(diag::NotASubroutine, id->sourceRange())
          << id->identifier.valueText();
  }
}

const TimingControl *CovergroupBodySymbol::getCoverageEvent() const {
  getOptions();
  return event;
}

std::span<const Expression *const> CovergroupBodySymbol::getOptions() const {
  if (resolved || !getSyntax())
    return options;
  resolved = true;
  const auto &syntax = getSyntax()->as<CovergroupDeclarationSyntax>();
  // Option values and the event see the covergroup's arguments, as its
  // coverpoints do.
  const Scope *type = getParentScope();
  if (!type)
    return options;
  options = bindCoverageOptions(syntax.members, option, typeOption, *type,
                                CoverageLevel::Covergroup);
  if (!syntax.event)
    return options;
  ASTContext context(*type, LookupLocation::max);
  if (auto *timing = syntax.event->as_if<TimingControlSyntax>())
    event = &bindTimingControl(*timing, context, StatementContext());
  else if (auto *block = syntax.event->as_if<BlockCoverageEventSyntax>())
    checkBlockCoverageEvent(*block, context);
  return options;
}

} // namespace slang::ast
