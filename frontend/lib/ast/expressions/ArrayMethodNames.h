//===- ArrayMethodNames.h - Array methods spelled as keywords ---*- C++ -*-===//

#ifndef SLANG_LIB_AST_EXPRESSIONS_ARRAYMETHODNAMES_H
#define SLANG_LIB_AST_EXPRESSIONS_ARRAYMETHODNAMES_H

#include "slang/syntax/SyntaxKind.h"

namespace slang::ast {

/// Whether a name after a dot is one of the array methods whose names are
/// keywords: `unique`, `and`, `or` and `xor`.
inline bool isArrayMethodKeyword(syntax::SyntaxKind kind) {
  using syntax::SyntaxKind;
  return kind == SyntaxKind::ArrayUniqueMethod ||
         kind == SyntaxKind::ArrayAndMethod ||
         kind == SyntaxKind::ArrayOrMethod ||
         kind == SyntaxKind::ArrayXorMethod;
}

} // namespace slang::ast

#endif // SLANG_LIB_AST_EXPRESSIONS_ARRAYMETHODNAMES_H
