//===- SubroutineSymbols.cpp - Functions and tasks from syntax ------------===//

#include "slang/ast/symbols/SubroutineSymbols.h"

#include "../elaboration/Elaboration.h"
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

/// Imported subroutines have a prototype only: arguments are automatic and
/// `ref` ones are rejected, as no foreign function can hold a reference.
class DPIImportBuilder {
public:
  DPIImportBuilder(Compilation &comp, Scope &scope)
      : comp(comp), scope(scope) {}

  // Creates the symbol, adds it to the scope and then fills in its arguments. They are gathered in
  // a local vector and attached in one step at the end.
  SubroutineSymbol &build(const DPIImportSyntax &syntax) {
    const FunctionPrototypeSyntax &prototype = *syntax.method;
    bool isTask = prototype.keyword.kind == TokenKind::TaskKeyword;
    Token nameToken = prototype.name->getFirstToken();
    // If the name is not a plain identifier, its first token stands in, so a symbol is still built
    // after the error.
    if (auto *id = prototype.name->as_if<IdentifierNameSyntax>())
      nameToken = id->identifier;
    else
      comp.addDiag(diag::UnsupportedMember, prototype.name->sourceRange());

    auto &subroutine = comp.emplace<SubroutineSymbol>(
        comp, nameToken.valueText(), nameToken.location(),
        isTask ? SubroutineKind::Task : SubroutineKind::Function,
        VariableLifetime::Automatic);
    subroutine.setSyntax(syntax);
    subroutine.flags = subroutine.flags | MethodFlags::DPIImport;
    if (syntax.property.kind == TokenKind::ContextKeyword)
      subroutine.flags = subroutine.flags | MethodFlags::DPIContext;
    else if (syntax.property.kind == TokenKind::PureKeyword)
      subroutine.flags = subroutine.flags | MethodFlags::Pure;
    // A task gets void and a function without a return type gets `logic`; otherwise the written
    // type is used.
    if (isTask || !prototype.returnType)
      subroutine.declaredReturnType.setType(isTask ? comp.getVoidType()
                                                   : comp.getLogicType());
    else
      subroutine.declaredReturnType.setTypeSyntax(*prototype.returnType, {});
    scope.addMember(subroutine);

    llvm::SmallVector<const FormalArgumentSymbol *, 8> arguments;
    if (prototype.portList)
      addPorts(subroutine, *prototype.portList, arguments);
    if (!arguments.empty()) {
      // The argument span outlives this call and the local vector does not, so the pointers are
      // copied into the compilation's allocator.
      auto *memory = comp.getAllocator().Allocate<const FormalArgumentSymbol *>(
          arguments.size());
      std::copy(arguments.begin(), arguments.end(), memory);
      subroutine.arguments = {memory, arguments.size()};
    }
    return subroutine;
  }

private:
  /// An argument without a direction takes the previous one's, `input`
  /// for the first; without a type either, it takes the previous type.
  void addPorts(SubroutineSymbol &subroutine,
                const FunctionPortListSyntax &list,
                llvm::SmallVectorImpl<const FormalArgumentSymbol *> &out) {
    // Both variables live across the loop and are updated by `addFunctionPortArgument`: in `input
    // int a, b` the second port reuses `input` and `int`.
    ArgumentDirection direction = ArgumentDirection::In;
    const DataTypeSyntax *lastType = nullptr;
    for (const FunctionPortSyntax *port : list.ports) {
      FormalArgumentSymbol &arg =
          addFunctionPortArgument(subroutine, *port, direction, lastType);
      arg.getDeclaredTypeRef().setDPIFormal();
      // Tests the running direction, not the port's own token, so an argument that inherits `ref`
      // is reported too. It still joins the list, which keeps the positions of the arguments after
      // it.
      if (direction == ArgumentDirection::Ref)
        comp.addDiag(diag::DPIRefArgument, port->direction.range()) << arg.name;
      out.push_back(&arg);
    }
  }

  Compilation &comp;
  Scope &scope;
};

} // namespace

SubroutineSymbol &SubroutineSymbol::fromDPIImport(Compilation &compilation,
                                                  const DPIImportSyntax &syntax,
                                                  Scope &scope) {
  return DPIImportBuilder(compilation, scope).build(syntax);
}

// Binds the body on the first call and keeps it. A subroutine without syntax, or with syntax other
// than a function declaration, such as a DPI import, has nothing to bind.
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

  // SystemVerilog bars functions from timing controls such as `#1`, which tasks may use, so the
  // context records which of the two is being bound.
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
    // Arguments declared among the items are members already.
    if (item->kind == SyntaxKind::PortDeclaration)
      continue;
    // Takes the non-const `self` because declarations become members, and `statements` so that
    // whatever a declaration adds there keeps its place in source order.
    declareBlockItem(self, *item, defaultLifetime, statements);
  }

  const Statement *result;
  // A lone statement serves as the body itself. A lone variable declaration is still wrapped in a
  // list, and a subroutine without statements gets an empty list.
  if (statements.size() == 1 &&
      statements[0]->kind != StatementKind::VariableDeclaration) {
    result = statements[0];
  } else {
    // The list refers to its statements through a span, so they move from the local vector to
    // memory owned by the compilation.
    auto *memory = static_cast<const Statement **>(comp.getAllocator().Allocate(
        sizeof(void *) * statements.size(), alignof(void *)));
    std::copy(statements.begin(), statements.end(), memory);
    result = &comp.emplace<StatementList>(
        std::span<const Statement *const>(memory, statements.size()),
        syntax->sourceRange());
  }
  // Replaces the empty placeholder, so calls from here on see the real body.
  body = result;
  return body;
}

} // namespace slang::ast
