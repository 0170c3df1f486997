//===- EnumNameRanges.h - Enumerand names declared by ranges ----*- C++ -*-===//

#ifndef SLANG_LIB_AST_BINDING_ENUMNAMERANGES_H
#define SLANG_LIB_AST_BINDING_ENUMNAMERANGES_H

#include "llvm/ADT/SmallVector.h"

#include <string_view>

namespace slang::syntax {
struct DeclaratorSyntax;
} // namespace slang::syntax

namespace slang::ast {

class ASTContext;

/// The names one enumerand declarator declares: its own name, or for
/// `name[N]` the names `name0` to `name<N-1>`, and for `name[N:M]` the
/// names `name<N>` to `name<M>` counting up or down. False after
/// reporting a range that is not a pair of constants.
bool expandEnumNames(const syntax::DeclaratorSyntax &decl,
                     const ASTContext &context,
                     llvm::SmallVectorImpl<std::string_view> &names);

} // namespace slang::ast

#endif // SLANG_LIB_AST_BINDING_ENUMNAMERANGES_H
