//===- Programs.cpp - What programs may contain ---------------------------===//
//
// A program holds the testbench side of a design: it may not contain
// `always` procedures, gates, or instances of modules, interfaces and other
// programs. An anonymous program in a package or compilation unit only
// declares subroutines, classes and covergroups, which are visible as if
// declared around it.
//
//===----------------------------------------------------------------------===//

#include "DesignElementElaboration.h"
#include "Elaboration.h"

#include "slang/ast/Compilation.h"

namespace slang::ast {

using namespace syntax;

bool checkProgramMember(Compilation &comp, const MemberSyntax &member) {
  std::string_view what;
  switch (member.kind) {
  case SyntaxKind::AlwaysBlock:
  case SyntaxKind::AlwaysCombBlock:
  case SyntaxKind::AlwaysFFBlock:
  case SyntaxKind::AlwaysLatchBlock:
    what = "an always procedure";
    break;
  case SyntaxKind::PrimitiveInstantiation:
    what = "a gate instance";
    break;
  case SyntaxKind::ModuleDeclaration:
  case SyntaxKind::InterfaceDeclaration:
  case SyntaxKind::ProgramDeclaration:
    what = "a nested design element";
    break;
  default:
    return true;
  }
  comp.addDiag(diag::ProgramItemNotAllowed, member.getFirstToken().range())
      << what;
  return false;
}

bool isInProgram(const Scope &scope) {
  const Symbol *owner = scope.getContainingInstance();
  auto *body = owner ? owner->as_if<InstanceBodySymbol>() : nullptr;
  return body &&
         body->getDefinition().definitionKind == DefinitionKind::Program;
}

void addAnonymousProgram(Scope &scope, const AnonymousProgramSyntax &syntax) {
  Compilation &comp = scope.getCompilation();
  auto &program =
      comp.emplace<AnonymousProgramSymbol>(comp, "", syntax.keyword.location());
  program.setSyntax(syntax);
  scope.addMember(program);
  for (const MemberSyntax *member : syntax.members) {
    switch (member->kind) {
    case SyntaxKind::FunctionDeclaration:
    case SyntaxKind::TaskDeclaration:
    case SyntaxKind::ClassDeclaration:
    case SyntaxKind::CovergroupDeclaration:
    case SyntaxKind::EmptyMember:
      break;
    default:
      comp.addDiag(diag::AnonymousProgramItemNotAllowed,
                   member->getFirstToken().range());
      continue;
    }
    MemberSyntax *const list[] = {const_cast<MemberSyntax *>(member)};
    addMembers(program, list);
  }
  // The declarations are found from the scope around the program.
  for (const Symbol *member = program.getFirstMemberUnelaborated(); member;
       member = member->getNextSibling())
    if (!member->name.empty())
      scope.addMember(comp.emplace<TransparentMemberSymbol>(*member));
}

} // namespace slang::ast
