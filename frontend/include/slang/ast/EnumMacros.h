//===- EnumMacros.h - Enumerations with printable names ---------*- C++ -*-===//
//
// Every kind enumeration of the AST is declared from one list macro, so that
// the enumerators and the names `toString` prints cannot drift apart: messages
// of the front end's clients quote these names verbatim.
//
//===----------------------------------------------------------------------===//

#ifndef SLANG_AST_ENUMMACROS_H
#define SLANG_AST_ENUMMACROS_H

#include <cstddef>
#include <string_view>

/// Expands one entry of a list macro to an enumerator.
#define SLANG_ENUMERATOR(name) name,
/// Expands one entry of a list macro to its spelling.
#define SLANG_ENUMERATOR_NAME(name) #name,

namespace slang::ast::detail {

/// Looks up the spelling of an enumerator in a table generated from the same
/// list macro that declared the enumeration.
template <typename Enum, std::size_t N>
std::string_view enumeratorName(Enum value,
                                const std::string_view (&names)[N]) {
  auto index = static_cast<std::size_t>(value);
  return index < N ? names[index] : std::string_view("<invalid>");
}

} // namespace slang::ast::detail

/// Defines `toString(Enum)` in a source file from the list macro `LIST`.
#define SLANG_DEFINE_ENUM_TO_STRING(Enum, LIST)                                \
  std::string_view toString(Enum value) {                                      \
    static constexpr std::string_view names[] = {LIST(SLANG_ENUMERATOR_NAME)}; \
    return detail::enumeratorName(value, names);                               \
  }

#endif // SLANG_AST_ENUMMACROS_H
