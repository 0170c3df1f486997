//===- MemberBuilder.cpp - Symbols for the members of a scope -------------===//

#include "Elaboration.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllExpressions.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/symbols/SubroutineSymbols.h"

namespace slang::ast {

using namespace syntax;
using parsing::Token;
using parsing::TokenKind;

namespace {

std::optional<NetKind> netKindFor(TokenKind kind) {
  switch (kind) {
  case TokenKind::WireKeyword:
    return NetKind::Wire;
  case TokenKind::WAndKeyword:
    return NetKind::WAnd;
  case TokenKind::WOrKeyword:
    return NetKind::WOr;
  case TokenKind::TriKeyword:
    return NetKind::Tri;
  case TokenKind::TriAndKeyword:
    return NetKind::TriAnd;
  case TokenKind::TriOrKeyword:
    return NetKind::TriOr;
  case TokenKind::Tri0Keyword:
    return NetKind::Tri0;
  case TokenKind::Tri1Keyword:
    return NetKind::Tri1;
  case TokenKind::TriRegKeyword:
    return NetKind::TriReg;
  case TokenKind::Supply0Keyword:
    return NetKind::Supply0;
  case TokenKind::Supply1Keyword:
    return NetKind::Supply1;
  case TokenKind::UWireKeyword:
    return NetKind::UWire;
  case TokenKind::InterconnectKeyword:
    return NetKind::Interconnect;
  default:
    return std::nullopt;
  }
}

std::optional<ProceduralBlockKind> procedureKindFor(SyntaxKind kind) {
  switch (kind) {
  case SyntaxKind::InitialBlock:
    return ProceduralBlockKind::Initial;
  case SyntaxKind::FinalBlock:
    return ProceduralBlockKind::Final;
  case SyntaxKind::AlwaysBlock:
    return ProceduralBlockKind::Always;
  case SyntaxKind::AlwaysCombBlock:
    return ProceduralBlockKind::AlwaysComb;
  case SyntaxKind::AlwaysLatchBlock:
    return ProceduralBlockKind::AlwaysLatch;
  case SyntaxKind::AlwaysFFBlock:
    return ProceduralBlockKind::AlwaysFF;
  default:
    return std::nullopt;
  }
}

class MemberBuilder {
public:
  explicit MemberBuilder(Scope &scope)
      : scope(scope), comp(scope.getCompilation()) {}

  void add(const MemberSyntax &member) {
    switch (member.kind) {
    case SyntaxKind::DataDeclaration:
      addData(member.as<DataDeclarationSyntax>());
      return;
    case SyntaxKind::NetDeclaration:
      addNets(member.as<NetDeclarationSyntax>());
      return;
    case SyntaxKind::TypedefDeclaration:
      addTypedef(member.as<TypedefDeclarationSyntax>());
      return;
    case SyntaxKind::ParameterDeclarationStatement:
      addParameters(*member.as<ParameterDeclarationStatementSyntax>().parameter,
                    /*isPort=*/false, /*forceLocal=*/false);
      return;
    case SyntaxKind::ContinuousAssign:
      addContinuousAssigns(member.as<ContinuousAssignSyntax>());
      return;
    case SyntaxKind::PackageImportDeclaration:
      addImports(member.as<PackageImportDeclarationSyntax>());
      return;
    case SyntaxKind::GenvarDeclaration:
      for (const IdentifierNameSyntax *id :
           member.as<GenvarDeclarationSyntax>().identifiers) {
        auto &genvar = comp.emplace<GenvarSymbol>(id->identifier.valueText(),
                                                  id->identifier.location());
        genvar.setSyntax(*id);
        scope.addMember(genvar);
      }
      return;
    case SyntaxKind::GenerateRegion:
      for (const MemberSyntax *inner :
           member.as<GenerateRegionSyntax>().members)
        add(*inner);
      return;
    case SyntaxKind::FunctionDeclaration:
    case SyntaxKind::TaskDeclaration:
    case SyntaxKind::DPIImport:
      SubroutineSymbol::fromSyntax(comp, member, scope);
      return;
    case SyntaxKind::DPIExport:
      addDPIExport(member.as<DPIExportSyntax>());
      return;
    case SyntaxKind::EmptyMember:
      scope.addMember(
          comp.emplace<EmptyMemberSymbol>(member.getFirstToken().location()));
      return;
    case SyntaxKind::HierarchyInstantiation:
    case SyntaxKind::IfGenerate:
    case SyntaxKind::LoopGenerate:
      scope.addDeferredMember(comp.emplace<DeferredMemberSymbol>(member));
      return;
    default:
      break;
    }
    if (auto kind = procedureKindFor(member.kind)) {
      auto &block = comp.emplace<ProceduralBlockSymbol>(
          member.getFirstToken().location(), *kind);
      block.setSyntax(member);
      scope.addMember(block);
      return;
    }
    comp.addDiag(diag::UnsupportedMember, member.sourceRange());
  }

private:
  /// Enumerands become visible in the scope of the declaration that
  /// declares their enum.
  void exposeEnumValues(const DataTypeSyntax &typeSyntax) {
    if (typeSyntax.kind != SyntaxKind::EnumType)
      return;
    ASTContext context(scope, LookupLocation::max);
    const Type &type = comp.getType(typeSyntax, context);
    auto *enumType = type.getCanonicalType().as_if<EnumType>();
    if (!enumType)
      return;
    for (const EnumValueSymbol &value : enumType->values())
      scope.addMember(comp.emplace<TransparentMemberSymbol>(value));
  }

  void addData(const DataDeclarationSyntax &syntax) {
    exposeEnumValues(*syntax.type);
    VariableLifetime lifetime = VariableLifetime::Static;
    bool isConst = false;
    for (Token modifier : syntax.modifiers) {
      if (modifier.kind == TokenKind::AutomaticKeyword)
        lifetime = VariableLifetime::Automatic;
      else if (modifier.kind == TokenKind::ConstKeyword)
        isConst = true;
    }
    for (const DeclaratorSyntax *decl : syntax.declarators) {
      auto &var = comp.emplace<VariableSymbol>(decl->name.valueText(),
                                               decl->name.location(), lifetime);
      if (isConst)
        var.flags = var.flags | VariableFlags::Const;
      declare(var, *syntax.type, *decl);
    }
  }

  void declare(ValueSymbol &value, const SyntaxNode &typeSyntax,
               const DeclaratorSyntax &decl) {
    value.setSyntax(decl);
    DeclaredType &declared = value.getDeclaredTypeRef();
    declared.setTypeSyntax(typeSyntax, decl.dimensions.items());
    if (decl.initializer)
      declared.setInitializerSyntax(*decl.initializer->expr);
    scope.addMember(value);
  }

  void addNets(const NetDeclarationSyntax &syntax) {
    std::optional<NetKind> kind = netKindFor(syntax.netType.kind);
    const NetType *netType = nullptr;
    if (kind) {
      netType = &comp.getNetType(*kind);
    } else {
      // A user-defined nettype, named by an identifier.
      const Symbol *found = Lookup::unqualified(
          scope, syntax.netType.valueText(), LookupLocation::max);
      netType = found ? found->as_if<NetType>() : nullptr;
      if (!netType) {
        comp.addDiag(diag::NotAType, syntax.netType.range())
            << syntax.netType.valueText();
        netType = &comp.getNetType(NetKind::Unknown);
      }
    }
    for (const DeclaratorSyntax *decl : syntax.declarators) {
      auto &net = comp.emplace<NetSymbol>(decl->name.valueText(),
                                          decl->name.location(), *netType);
      declare(net, *syntax.type, *decl);
    }
  }

  void addTypedef(const TypedefDeclarationSyntax &syntax) {
    exposeEnumValues(*syntax.type);
    auto &alias = comp.emplace<TypeAliasSymbol>(syntax.name.valueText(),
                                                syntax.name.location());
    alias.setSyntax(syntax);
    alias.targetType.setTypeSyntax(*syntax.type, syntax.dimensions.items());
    scope.addMember(alias);
  }

public:
  /// `parameter`/`localparam` declarations; `forceLocal` makes body
  /// parameters local when the definition has a parameter port list.
  void addParameters(const ParameterDeclarationBaseSyntax &syntax, bool isPort,
                     bool forceLocal) {
    bool isLocal =
        forceLocal || syntax.keyword.kind == TokenKind::LocalParamKeyword;
    if (auto *value = syntax.as_if<ParameterDeclarationSyntax>()) {
      for (const DeclaratorSyntax *decl : value->declarators) {
        auto &param = comp.emplace<ParameterSymbol>(
            decl->name.valueText(), decl->name.location(), isLocal, isPort);
        declare(param, *value->type, *decl);
        // Without an explicit type or range, the value gives the type.
        auto *implicit = value->type->as_if<ImplicitTypeSyntax>();
        if (implicit && implicit->dimensions.empty() &&
            implicit->signing.kind == TokenKind::Unknown)
          param.getDeclaredTypeRef().setInferredFromInitializer();
      }
      return;
    }
    auto &types = syntax.as<TypeParameterDeclarationSyntax>();
    for (const TypeAssignmentSyntax *decl : types.declarators) {
      auto &alias = comp.emplace<TypeAliasSymbol>(decl->name.valueText(),
                                                  decl->name.location());
      auto &param = comp.emplace<TypeParameterSymbol>(decl->name.valueText(),
                                                      decl->name.location(),
                                                      alias, isLocal, isPort);
      param.setSyntax(*decl);
      alias.setSyntax(*decl);
      scope.addMember(param);
      // The alias lives in the same scope so that its type resolves there,
      // but only the parameter is found by name.
      alias.setParent(scope, param.getIndex());
      if (decl->assignment)
        alias.targetType.setTypeSyntax(*decl->assignment->type, {});
    }
  }

private:
  void addContinuousAssigns(const ContinuousAssignSyntax &syntax) {
    for (const ExpressionSyntax *expr : syntax.assignments) {
      auto &assign = comp.emplace<ContinuousAssignSymbol>(
          expr->getFirstToken().location());
      assign.setSyntax(*expr);
      scope.addMember(assign);
    }
  }

  void addImports(const PackageImportDeclarationSyntax &syntax) {
    for (const PackageImportItemSyntax *item : syntax.items) {
      std::string_view package = item->package.valueText();
      if (item->item.kind == TokenKind::Star) {
        auto &import =
            comp.emplace<WildcardImportSymbol>(package, item->item.location());
        import.setSyntax(*item);
        scope.addMember(import);
        continue;
      }
      auto &import = comp.emplace<ExplicitImportSymbol>(
          package, item->item.valueText(), item->item.location());
      import.setSyntax(*item);
      scope.addMember(import);
    }
  }

  /// Exports are directives only; the subroutine they name must exist.
  void addDPIExport(const DPIExportSyntax &syntax) {
    auto &member = comp.emplace<EmptyMemberSymbol>(syntax.name.location());
    member.setSyntax(syntax);
    scope.addMember(member);
    pendingExports.push_back(&syntax);
  }

public:
  /// Checks the exports once every member of the scope exists.
  void checkExports() {
    for (const DPIExportSyntax *syntax : pendingExports) {
      const Symbol *found = scope.find(syntax->name.valueText());
      if (!found || found->kind != SymbolKind::Subroutine)
        comp.addDiag(diag::DPIExportUnknown, syntax->name.range())
            << syntax->name.valueText();
    }
  }

private:
  std::vector<const DPIExportSyntax *> pendingExports;
  Scope &scope;
  Compilation &comp;
};

} // namespace

void addMembers(Scope &scope, std::span<MemberSyntax *const> members) {
  MemberBuilder builder(scope);
  for (const MemberSyntax *member : members)
    builder.add(*member);
  builder.checkExports();
}

void addParameterMembers(Scope &scope,
                         const ParameterDeclarationBaseSyntax &syntax,
                         bool isPort, bool forceLocal) {
  MemberBuilder(scope).addParameters(syntax, isPort, forceLocal);
}

const Expression *ContinuousAssignSymbol::getAssignment() const {
  if (assignment || !getSyntax() || !getParentScope())
    return assignment;
  ASTContext context(*getParentScope(), LookupLocation::after(*this));
  Compilation &comp = context.getCompilation();
  auto *syntax = getSyntax()->as_if<BinaryExpressionSyntax>();
  if (!syntax || syntax->kind != SyntaxKind::AssignmentExpression) {
    comp.addDiag(diag::UnsupportedExpression, getSyntax()->sourceRange());
    assignment = &comp.emplace<InvalidExpression>(nullptr, comp.getErrorType());
    return assignment;
  }
  const Expression &lhs = Expression::bind(*syntax->left, context);
  const Expression &rhs =
      lhs.bad() ? Expression::bind(*syntax->right, context)
                : Expression::bindRValue(*lhs.type, *syntax->right, context);
  assignment = &comp.emplace<AssignmentExpression>(*lhs.type, lhs, rhs, false,
                                                   syntax->sourceRange());
  return assignment;
}

} // namespace slang::ast
