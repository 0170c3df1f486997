//===- SubroutineSymbols.cpp - Functions and tasks from syntax ------------===//

#include "slang/ast/symbols/SubroutineSymbols.h"

#include "../statements/StatementBinding.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllStatements.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/syntax/AllSyntax.h"

#include "llvm/ADT/SmallVector.h"

namespace slang::ast {

using namespace syntax;
using parsing::Token;
using parsing::TokenKind;

namespace {

std::optional<ArgumentDirection> directionFor(Token token) {
  switch (token.kind) {
  case TokenKind::InputKeyword:
    return ArgumentDirection::In;
  case TokenKind::OutputKeyword:
    return ArgumentDirection::Out;
  case TokenKind::InoutKeyword:
    return ArgumentDirection::InOut;
  case TokenKind::RefKeyword:
    return ArgumentDirection::Ref;
  default:
    return std::nullopt;
  }
}

class SubroutineBuilder {
public:
  SubroutineBuilder(Compilation &comp, Scope &scope)
      : comp(comp), scope(scope) {}

  SubroutineSymbol &build(const SyntaxNode &syntax) {
    const FunctionPrototypeSyntax *prototype = nullptr;
    bool isImport = false;
    if (auto *decl = syntax.as_if<FunctionDeclarationSyntax>()) {
      prototype = decl->prototype;
    } else {
      auto &import = syntax.as<DPIImportSyntax>();
      prototype = import.method;
      isImport = true;
    }

    bool isTask = prototype->keyword.kind == TokenKind::TaskKeyword;
    VariableLifetime lifetime =
        prototype->lifetime.kind == TokenKind::AutomaticKeyword || isImport
            ? VariableLifetime::Automatic
            : VariableLifetime::Static;
    Token nameToken = prototype->name->getFirstToken();
    if (auto *id = prototype->name->as_if<IdentifierNameSyntax>())
      nameToken = id->identifier;
    else
      comp.addDiag(diag::UnsupportedMember, prototype->name->sourceRange());

    auto &subroutine = comp.emplace<SubroutineSymbol>(
        comp, nameToken.valueText(), nameToken.location(),
        isTask ? SubroutineKind::Task : SubroutineKind::Function, lifetime);
    subroutine.setSyntax(syntax);
    if (isImport) {
      auto &import = syntax.as<DPIImportSyntax>();
      subroutine.flags = subroutine.flags | MethodFlags::DPIImport;
      if (import.property.kind == TokenKind::ContextKeyword)
        subroutine.flags = subroutine.flags | MethodFlags::DPIContext;
      else if (import.property.kind == TokenKind::PureKeyword)
        subroutine.flags = subroutine.flags | MethodFlags::Pure;
    }
    if (isTask || !prototype->returnType)
      subroutine.declaredReturnType.setType(isTask ? comp.getVoidType()
                                                   : comp.getLogicType());
    else
      subroutine.declaredReturnType.setTypeSyntax(*prototype->returnType, {});
    scope.addMember(subroutine);

    llvm::SmallVector<const FormalArgumentSymbol *, 8> arguments;
    if (prototype->portList)
      addPorts(subroutine, *prototype->portList, isImport, arguments);
    if (auto *decl = syntax.as_if<FunctionDeclarationSyntax>())
      for (const SyntaxNode *item : decl->items)
        if (auto *ports = item->as_if<PortDeclarationSyntax>())
          addBodyPorts(subroutine, *ports, lifetime, arguments);
    subroutine.arguments = copy(arguments);

    // Functions hold their result in a variable named after them.
    if (!isTask && !isImport && prototype->returnType &&
        prototype->returnType->kind != SyntaxKind::VoidType) {
      auto &result = comp.emplace<VariableSymbol>(
          subroutine.name, subroutine.location, lifetime);
      result.getDeclaredTypeRef().setTypeSyntax(*prototype->returnType, {});
      result.flags = result.flags | VariableFlags::CompilerGenerated;
      subroutine.addMember(result);
      subroutine.returnValVar = &result;
    } else if (!isTask && !isImport && !prototype->returnType) {
      auto &result = comp.emplace<VariableSymbol>(
          subroutine.name, subroutine.location, lifetime);
      result.setType(comp.getLogicType());
      result.flags = result.flags | VariableFlags::CompilerGenerated;
      subroutine.addMember(result);
      subroutine.returnValVar = &result;
    }
    return subroutine;
  }

private:
  std::span<const FormalArgumentSymbol *const>
  copy(llvm::ArrayRef<const FormalArgumentSymbol *> list) {
    if (list.empty())
      return {};
    auto *memory =
        static_cast<const FormalArgumentSymbol **>(comp.getAllocator().Allocate(
            sizeof(void *) * list.size(), alignof(void *)));
    std::copy(list.begin(), list.end(), memory);
    return {memory, list.size()};
  }

  /// An argument without a direction takes the previous one's, `input`
  /// for the first; without a type either, it takes the previous type.
  void addPorts(SubroutineSymbol &subroutine,
                const FunctionPortListSyntax &list, bool isImport,
                llvm::SmallVectorImpl<const FormalArgumentSymbol *> &out) {
    ArgumentDirection direction = ArgumentDirection::In;
    const DataTypeSyntax *lastType = nullptr;
    for (const FunctionPortSyntax *port : list.ports) {
      auto explicitDirection = directionFor(port->direction);
      if (explicitDirection)
        direction = *explicitDirection;
      const DataTypeSyntax *type = port->dataType;
      bool implicitType =
          !type ||
          (type->kind == SyntaxKind::ImplicitType &&
           type->as<ImplicitTypeSyntax>().dimensions.empty() &&
           type->as<ImplicitTypeSyntax>().signing.kind == TokenKind::Unknown);
      if (implicitType && !explicitDirection && lastType)
        type = lastType;

      Token name = port->declarator->name;
      auto &arg = comp.emplace<FormalArgumentSymbol>(
          name.valueText(), name.location(), direction,
          subroutine.defaultLifetime);
      arg.setSyntax(*port->declarator);
      if (port->constKeyword.kind == TokenKind::ConstKeyword)
        arg.flags = arg.flags | VariableFlags::Const;
      DeclaredType &declared = arg.getDeclaredTypeRef();
      if (type)
        declared.setTypeSyntax(*type, port->declarator->dimensions.items());
      else
        declared.setType(comp.getLogicType());
      if (port->declarator->initializer)
        declared.setInitializerSyntax(*port->declarator->initializer->expr);
      if (isImport && direction == ArgumentDirection::Ref)
        comp.addDiag(diag::DPIRefArgument, port->direction.range()) << arg.name;
      subroutine.addMember(arg);
      out.push_back(&arg);
      lastType = type;
    }
  }

  /// `input [7:0] a;` among the items of an old-style declaration.
  void addBodyPorts(SubroutineSymbol &subroutine,
                    const PortDeclarationSyntax &ports,
                    VariableLifetime lifetime,
                    llvm::SmallVectorImpl<const FormalArgumentSymbol *> &out) {
    Token directionToken;
    const DataTypeSyntax *type = nullptr;
    if (auto *header = ports.header->as_if<VariablePortHeaderSyntax>()) {
      directionToken = header->direction;
      type = header->dataType;
    } else if (auto *net = ports.header->as_if<NetPortHeaderSyntax>()) {
      directionToken = net->direction;
      type = net->dataType;
    } else {
      comp.addDiag(diag::UnsupportedMember, ports.sourceRange());
      return;
    }
    ArgumentDirection direction =
        directionFor(directionToken).value_or(ArgumentDirection::In);
    for (const DeclaratorSyntax *decl : ports.declarators) {
      auto &arg = comp.emplace<FormalArgumentSymbol>(
          decl->name.valueText(), decl->name.location(), direction, lifetime);
      arg.setSyntax(*decl);
      arg.getDeclaredTypeRef().setTypeSyntax(*type, decl->dimensions.items());
      subroutine.addMember(arg);
      out.push_back(&arg);
    }
  }

  Compilation &comp;
  Scope &scope;
};

} // namespace

SubroutineSymbol &SubroutineSymbol::fromSyntax(Compilation &compilation,
                                               const SyntaxNode &syntax,
                                               Scope &scope) {
  return SubroutineBuilder(compilation, scope).build(syntax);
}

const Statement *SubroutineSymbol::getBody() const {
  if (body || !getSyntax())
    return body;
  auto *syntax = getSyntax()->as_if<FunctionDeclarationSyntax>();
  if (!syntax)
    return nullptr;

  Compilation &comp = getCompilation();
  // Mark the body as bound before binding it, so that recursive calls found
  // inside see an empty body instead of binding again.
  body = &comp.emplace<EmptyStatement>(syntax->sourceRange());

  ASTFlags flags = subroutineKind == SubroutineKind::Function
                       ? ASTFlags::Function
                       : ASTFlags::None;
  ASTContext context(*this, LookupLocation::max, flags);
  StatementContext stmtContext;
  stmtContext.subroutine = this;

  // Declarations among the items become members; the statements, in order,
  // the body.
  auto &self = const_cast<SubroutineSymbol &>(*this);
  llvm::SmallVector<const Statement *, 8> statements;
  for (const SyntaxNode *item : syntax->items) {
    if (StatementSyntax::isKind(item->kind)) {
      statements.push_back(
          &Statement::bind(item->as<StatementSyntax>(), context, stmtContext));
      continue;
    }
    if (item->kind == SyntaxKind::PortDeclaration)
      continue;
    declareBlockItem(self, *item, defaultLifetime, statements);
  }

  const Statement *result;
  if (statements.size() == 1 &&
      statements[0]->kind != StatementKind::VariableDeclaration) {
    result = statements[0];
  } else {
    auto *memory = static_cast<const Statement **>(comp.getAllocator().Allocate(
        sizeof(void *) * statements.size(), alignof(void *)));
    std::copy(statements.begin(), statements.end(), memory);
    result = &comp.emplace<StatementList>(
        std::span<const Statement *const>(memory, statements.size()),
        syntax->sourceRange());
  }
  body = result;
  return body;
}

} // namespace slang::ast
