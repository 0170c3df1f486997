//===- StringSelects.h - Characters of string values ------------*- C++ -*-===//

#ifndef SLANG_LIB_AST_EXPRESSIONS_STRINGSELECTS_H
#define SLANG_LIB_AST_EXPRESSIONS_STRINGSELECTS_H

#include "slang/numeric/ConstantValue.h"

#include <string_view>

namespace slang::ast {

class Type;

/// `s[i]`: the character at `index` as a value of the `byte` type `type`;
/// 0 when the index is unknown or outside the string (IEEE 1800-2017 6.16).
ConstantValue stringCharacter(std::string_view text, const SVInt &index,
                              const Type &type);

} // namespace slang::ast

#endif // SLANG_LIB_AST_EXPRESSIONS_STRINGSELECTS_H
