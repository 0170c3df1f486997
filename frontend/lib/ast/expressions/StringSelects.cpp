//===- StringSelects.cpp - Characters of string values --------------------===//

#include "StringSelects.h"

#include "slang/ast/types/Type.h"

namespace slang::ast {

// Reads one byte of a constant string; the result starts at 0 and is replaced only once the index
// proves known, convertible to 64 bits and inside the text.
ConstantValue stringCharacter(std::string_view text, const SVInt &index,
                              const Type &type) {
  uint64_t character = 0;
  if (!index.hasUnknown()) {
    std::optional<int64_t> i = index.as<int64_t>();
    if (i && *i >= 0 && uint64_t(*i) < text.size())
      character = static_cast<unsigned char>(text[size_t(*i)]);
  }
  return SVInt(type.getBitWidth(), character, type.isSigned());
}

} // namespace slang::ast
