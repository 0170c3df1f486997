//===- Lookup.h - Resolution of names to symbols ----------------*- C++ -*-===//
//
// Names are resolved with the rules of IEEE 1800-2017 clauses 23.9 and 26:
// the scope of the reference first, among members declared before the
// reference, then each enclosing scope up to the compilation unit, taking
// explicit and wildcard package imports of each scope into account. An
// instance body continues with the scope its definition was declared in, not
// with the scope of the instance.
//
//===----------------------------------------------------------------------===//

#ifndef SLANG_AST_LOOKUP_H
#define SLANG_AST_LOOKUP_H

#include "slang/ast/Symbol.h"
#include "slang/diagnostics/Diagnostics.h"

#include <cstdint>
#include <limits>

namespace slang::ast {

class PackageSymbol;
class Scope;

/// A position inside a scope: lookups from there see the members declared
/// before it.
class LookupLocation {
public:
  constexpr LookupLocation() = default;
  constexpr LookupLocation(const Scope *scope, uint32_t index)
      : scope(scope), index(index) {}

  /// Just before `symbol` in its scope.
  static LookupLocation before(const Symbol &symbol);
  /// Just after `symbol` in its scope.
  static LookupLocation after(const Symbol &symbol);
  /// After every member of every scope.
  static const LookupLocation max;

  const Scope *getScope() const { return scope; }
  uint32_t getIndex() const { return index; }

  bool operator==(const LookupLocation &) const = default;

private:
  const Scope *scope = nullptr;
  uint32_t index = std::numeric_limits<uint32_t>::max();
};

inline constexpr LookupLocation LookupLocation::max{};

enum class LookupFlags : uint8_t {
  None = 0,
  /// Members declared after the location are found without an error
  /// (compilations that allow use before declaration).
  AllowDeclaredAfter = 1 << 0,
  /// A failed lookup reports nothing.
  NoUndeclaredError = 1 << 1,
};

constexpr LookupFlags operator|(LookupFlags a, LookupFlags b) {
  return LookupFlags(uint8_t(a) | uint8_t(b));
}
constexpr bool hasFlag(LookupFlags flags, LookupFlags flag) {
  return (uint8_t(flags) & uint8_t(flag)) != 0;
}

struct LookupResult {
  const Symbol *found = nullptr;
  /// The symbol came from a package through an import.
  bool wasImported = false;
  /// Errors of the lookup, for the caller to report.
  Diagnostics diagnostics;

  bool hasError() const { return !diagnostics.empty(); }
};

class Lookup {
public:
  /// Resolves a simple name used at `location` inside `scope`.
  static void unqualified(const Scope &scope, std::string_view name,
                          LookupLocation location, SourceRange sourceRange,
                          LookupFlags flags, LookupResult &result);

  /// The symbol a simple name denotes, or null; reports nothing.
  static const Symbol *
  unqualified(const Scope &scope, std::string_view name,
              LookupLocation location = LookupLocation::max);

  /// Resolves `package::name`.
  static void packageMember(const Scope &scope, std::string_view packageName,
                            std::string_view name, SourceRange sourceRange,
                            LookupResult &result);

  /// Resolves `$unit::name` among the members of the compilation unit that
  /// holds `scope`.
  static void unitMember(const Scope &scope, std::string_view name,
                         SourceRange sourceRange, LookupResult &result);

  /// The compilation unit whose text holds `scope`: an instance body
  /// belongs to the unit of its definition.
  static const Scope *compilationUnitOf(const Scope &scope);

  /// The symbol an import stands for, resolving it on first use; null when
  /// the package or the member does not exist.
  static const Symbol *resolveImport(const Symbol &import);
};

} // namespace slang::ast

#endif // SLANG_AST_LOOKUP_H
