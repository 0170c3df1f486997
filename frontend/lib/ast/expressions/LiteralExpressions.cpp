//===- LiteralExpressions.cpp - Values of literals ------------------------===//

#include "slang/ast/expressions/LiteralExpressions.h"

#include "slang/ast/types/Type.h"

#include "llvm/ADT/SmallVector.h"

namespace slang::ast {

SVInt UnbasedUnsizedIntegerLiteral::getValue() const {
  bitwidth_t width = type->getBitWidth();
  return SVInt::fill(width ? width : 1, bit, type->isSigned());
}

SVInt StringLiteral::getIntValue() const {
  if (text.empty())
    return SVInt(8, 0, false);
  // Characters are packed from the most significant end, eight bits each;
  // the words hold the least significant character first.
  bitwidth_t width = bitwidth_t(text.size() * 8);
  llvm::SmallVector<uint64_t, 4> words((width + 63) / 64, 0);
  for (size_t i = 0; i < text.size(); ++i) {
    size_t bit = (text.size() - 1 - i) * 8;
    words[bit / 64] |= uint64_t(uint8_t(text[i])) << (bit % 64);
  }
  return SVInt(width, words, false);
}

ConstantValue StringLiteral::evalImpl(EvalContext &) const {
  if (type->isString())
    return std::string(text);
  SVInt value = getIntValue();
  bitwidth_t width = type->getBitWidth();
  return width && width != value.getBitWidth() ? value.resize(width) : value;
}

} // namespace slang::ast
