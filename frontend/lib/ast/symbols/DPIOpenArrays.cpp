//===- DPIOpenArrays.cpp - Open array formals of imported subroutines -----===//

#include "DPI.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/types/AllTypes.h"

namespace slang::ast {

using namespace syntax;
using parsing::TokenKind;

namespace {

/// `bit []`, `logic []` and `[]` alone: a packed open array of single
/// bits, taking a packed actual of any width. Null for any other type.
const Type *packedOpenArray(const SyntaxNode &typeSyntax, Compilation &comp) {
  std::span<VariableDimensionSyntax *const> dims;
  ScalarType::Kind scalar = ScalarType::Logic;
  if (auto *integer = typeSyntax.as_if<IntegerTypeSyntax>()) {
    switch (integer->keyword.kind) {
    case TokenKind::BitKeyword:
      scalar = ScalarType::Bit;
      break;
    case TokenKind::LogicKeyword:
      break;
    case TokenKind::RegKeyword:
      scalar = ScalarType::Reg;
      break;
    default:
      return nullptr;
    }
    dims = integer->dimensions.items();
  } else if (auto *implicit = typeSyntax.as_if<ImplicitTypeSyntax>()) {
    dims = implicit->dimensions.items();
  } else {
    return nullptr;
  }
  if (dims.size() != 1 || dims[0]->specifier)
    return nullptr;
  return &comp.getDPIOpenArrayType(comp.getScalarType(scalar), true);
}

} // namespace

const Type &
getDPIFormalType(const SyntaxNode &typeSyntax,
                 std::span<VariableDimensionSyntax *const> dimensions,
                 const ASTContext &context) {
  Compilation &comp = context.getCompilation();
  const Type *result = packedOpenArray(typeSyntax, comp);
  if (!result)
    result = &comp.getType(typeSyntax, context);
  // Unpacked dimensions wrap the element from the last one outward.
  for (size_t i = dimensions.size(); i-- > 0 && !result->isError();) {
    if (!dimensions[i]->specifier)
      result = &comp.getDPIOpenArrayType(*result, false);
    else
      result =
          &comp.getUnpackedType(*result, dimensions.subspan(i, 1), context);
  }
  return *result;
}

} // namespace slang::ast
