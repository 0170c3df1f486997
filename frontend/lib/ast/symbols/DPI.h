//===- DPI.h - Rules of the direct programming interface --------*- C++ -*-===//
//
// Imported and exported subroutines cross into C: their formal arguments
// may be open arrays, only types with a C layout may cross, and the C names
// of a design share one namespace. These helpers are used by the members
// that build subroutines and by the walk that checks a finished design.
//
//===----------------------------------------------------------------------===//

#ifndef SLANG_AST_SYMBOLS_DPI_H
#define SLANG_AST_SYMBOLS_DPI_H

#include "slang/syntax/AllSyntax.h"

#include "llvm/ADT/DenseMap.h"
#include "llvm/ADT/StringMap.h"
#include "llvm/ADT/StringSet.h"

#include <span>

namespace slang::ast {

class ASTContext;
class Compilation;
class Scope;
class SubroutineSymbol;
class Symbol;
class Type;

/// The type of a formal argument of an imported subroutine, where a `[]`
/// dimension is an open array taking an actual of any size.
const Type &
getDPIFormalType(const syntax::SyntaxNode &typeSyntax,
                 std::span<syntax::VariableDimensionSyntax *const> dimensions,
                 const ASTContext &context);

/// Checks the DPI declarations of a design as its elaborated members are
/// walked: one checker per walk, as C names are shared design-wide.
class DPIChecker {
public:
  /// An imported subroutine: its spec string, C name, property and types.
  void checkImport(const SubroutineSymbol &subroutine);
  /// An `export` directive, standing in its scope as `member`.
  void checkExport(const Symbol &member, const syntax::DPIExportSyntax &syntax);

private:
  void checkSpecString(Compilation &comp, parsing::Token spec);
  void checkTypes(const SubroutineSymbol &subroutine);
  /// Records `subroutine` under `cName`; a C name is either exported once
  /// or imported any number of times with one signature.
  void claimCName(std::string_view cName, SourceRange range,
                  const SubroutineSymbol &subroutine, bool isExport);

  struct CNameUse {
    const SubroutineSymbol *subroutine;
    bool isExport;
  };
  llvm::StringMap<CNameUse> cNames;
  /// The subroutines each scope has exported so far.
  llvm::DenseMap<const Scope *, llvm::StringSet<>> exported;
};

} // namespace slang::ast

#endif // SLANG_AST_SYMBOLS_DPI_H
