//===- CheckerElaboration.h - Checker instances and actuals -----*- C++ -*-===//

#ifndef SLANG_LIB_AST_ELABORATION_CHECKERELABORATION_H
#define SLANG_LIB_AST_ELABORATION_CHECKERELABORATION_H

#include "../assertions/AssertionBinding.h"

#include "slang/ast/AllSymbols.h"
#include "slang/syntax/AllSyntax.h"

#include "llvm/ADT/SmallVector.h"

namespace slang::ast {

/// What one formal of a checker instance is given, and how far its binding
/// has come. The actual is bound on first use, so that it sees the scope
/// of the instance complete.
struct CheckerInstanceBodySymbol::ActualState {
  enum class Progress : uint8_t { Unbound, Binding, Bound };

  /// The actual written for the formal, or its default; null when there is
  /// neither.
  const syntax::SyntaxNode *syntax = nullptr;
  /// The name an implicit `.name` or `.*` connection stands for.
  parsing::Token implicitName;
  /// Set when `syntax` is the formal's default, bound in the checker.
  bool isDefault = false;
  Progress progress = Progress::Unbound;
  AssertionActualArgument actual;
};

/// The instances of a checker instantiation written in `scope` at
/// `location`. `isProcedural` marks one written in a procedure.
void expandCheckerInstances(const Scope &scope, const CheckerSymbol &checker,
                            const syntax::HierarchyInstantiationSyntax &syntax,
                            LookupLocation location, bool isProcedural,
                            llvm::SmallVectorImpl<const Symbol *> &results);

/// The checker an instantiation names, looked up from `scope`; null when
/// the name is not a checker's.
const CheckerSymbol *findChecker(const Scope &scope, std::string_view name,
                                 LookupLocation location);

/// The actual bound for input formal `port` of a checker instance body.
const AssertionActualArgument *
findCheckerActual(const CheckerInstanceBodySymbol &body,
                  const AssertionPortSymbol &port);

/// Reports the members a checker body may not declare; true when `member`
/// is allowed.
bool checkCheckerMember(Compilation &comp, const syntax::MemberSyntax &member);

} // namespace slang::ast

#endif // SLANG_LIB_AST_ELABORATION_CHECKERELABORATION_H
