//===- DiagnosticCodes.h - Identities of all diagnostics --------*- C++ -*-===//
//
// A diagnostic code is a subsystem plus a number within it. The codes of each
// subsystem come from its own <Subsystem>Diags.def table, so adding a
// diagnostic touches only that subsystem's table. All codes are constants in
// namespace slang::diag, named as in the tables.
//
//===----------------------------------------------------------------------===//

#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace slang {

// Invalid comes first and so has the value zero; the entries of the subsystem table follow from 1
// in table order. Each name used as DiagSubsystem::X in the DIAG macros below has to be an entry
// of that table, or the constants don't compile.
enum class DiagSubsystem : uint16_t {
  Invalid,
#define SUBSYSTEM(name) name,
#include "slang/diagnostics/DiagSubsystems.def"
#undef SUBSYSTEM
};

std::string_view toString(DiagSubsystem subsystem);

// A small value type that identifies a diagnostic by the pair of both fields. The number alone is
// ambiguous, because every subsystem's table starts again at 0.
class DiagCode {
public:
  // Gives Invalid with number 0, which valid() reports as false.
  constexpr DiagCode() = default;
  // Takes the pair as given, with no check that the number lies within the subsystem's table.
  constexpr DiagCode(DiagSubsystem subsystem, uint16_t code)
      : subsystem(subsystem), code(code) {}

  constexpr DiagSubsystem getSubsystem() const { return subsystem; }
  constexpr uint16_t getCode() const { return code; }
  // Tests the subsystem only, since number 0 is a real code: the first entry of a table.
  constexpr bool valid() const { return subsystem != DiagSubsystem::Invalid; }
  // Being explicit, it works in conditions but doesn't let a code turn silently into an integer.
  constexpr explicit operator bool() const { return valid(); }

  constexpr bool operator==(const DiagCode &) const = default;
  // Compares the fields in declaration order, so codes sort by subsystem first and by number
  // within it.
  constexpr auto operator<=>(const DiagCode &) const = default;

private:
  // Has to stay ahead of the number, because the defaulted ordering follows the order of the
  // fields.
  DiagSubsystem subsystem = DiagSubsystem::Invalid;
  uint16_t code = 0;
};

/// The name of a code as written in its table ("UnknownDirective").
std::string_view toString(DiagCode code);

namespace diag {

// Per-subsystem numbering: the position of each entry in its table.
#define DIAG(name, severity, option, format) name,
// In this first pass DIAG keeps just the name, so each table becomes a list of enumerators counted
// from 0; the third entry gets 2. Inserting or moving an entry renumbers those after it. The one
// definition of DIAG serves all the enums down to its #undef, so a table must not undefine it.
enum class GeneralCodes : uint16_t {
#include "slang/diagnostics/GeneralDiags.def"
  // Follows the last entry, so its value is the number of entries. It isn't in the table, so the
  // second pass makes no DiagCode for it.
  Count
};
// The enums are scoped, so equal names in two tables don't clash here; they do clash as constants
// below, which all share namespace diag.
enum class LexerCodes : uint16_t {
#include "slang/diagnostics/LexerDiags.def"
  Count
};
enum class PreprocessorCodes : uint16_t {
#include "slang/diagnostics/PreprocessorDiags.def"
  Count
};
enum class ParserCodes : uint16_t {
#include "slang/diagnostics/ParserDiags.def"
  Count
};
enum class DeclarationsCodes : uint16_t {
#include "slang/diagnostics/DeclarationsDiags.def"
  Count
};
enum class TypesCodes : uint16_t {
#include "slang/diagnostics/TypesDiags.def"
  Count
};
enum class ExpressionsCodes : uint16_t {
#include "slang/diagnostics/ExpressionsDiags.def"
  Count
};
enum class StatementsCodes : uint16_t {
#include "slang/diagnostics/StatementsDiags.def"
  Count
};
enum class LookupCodes : uint16_t {
#include "slang/diagnostics/LookupDiags.def"
  Count
};
enum class CompilationCodes : uint16_t {
#include "slang/diagnostics/CompilationDiags.def"
  Count
};
enum class ConstEvalCodes : uint16_t {
#include "slang/diagnostics/ConstEvalDiags.def"
  Count
};
enum class MetaCodes : uint16_t {
#include "slang/diagnostics/MetaDiags.def"
  Count
};
enum class AnalysisCodes : uint16_t {
#include "slang/diagnostics/AnalysisDiags.def"
  Count
};
enum class DriverCodes : uint16_t {
#include "slang/diagnostics/DriverDiags.def"
  Count
};
#undef DIAG

// The second pass reads each table again, this time turning an entry into a DiagCode constant
// whose number comes from the enum above. A table therefore can't have an include guard. The
// constants are inline, so all translation units that include the header share one object for
// each.
#define DIAG(name, severity, option, format)                                   \
  inline constexpr DiagCode name(DiagSubsystem::General,                       \
                                 static_cast<uint16_t>(GeneralCodes::name));
#include "slang/diagnostics/GeneralDiags.def"
#undef DIAG
// DIAG is defined anew for each table because the subsystem and the enum are spelled out in its
// body. The two must belong together: a wrong subsystem would still compile, but its codes could
// equal those of another table.
#define DIAG(name, severity, option, format)                                   \
  inline constexpr DiagCode name(DiagSubsystem::Lexer,                         \
                                 static_cast<uint16_t>(LexerCodes::name));
#include "slang/diagnostics/LexerDiags.def"
#undef DIAG
#define DIAG(name, severity, option, format)                                   \
  inline constexpr DiagCode name(                                              \
      DiagSubsystem::Preprocessor,                                             \
      static_cast<uint16_t>(PreprocessorCodes::name));
#include "slang/diagnostics/PreprocessorDiags.def"
#undef DIAG
#define DIAG(name, severity, option, format)                                   \
  inline constexpr DiagCode name(DiagSubsystem::Parser,                        \
                                 static_cast<uint16_t>(ParserCodes::name));
#include "slang/diagnostics/ParserDiags.def"
#undef DIAG
#define DIAG(name, severity, option, format)                                   \
  inline constexpr DiagCode name(                                              \
      DiagSubsystem::Declarations,                                             \
      static_cast<uint16_t>(DeclarationsCodes::name));
#include "slang/diagnostics/DeclarationsDiags.def"
#undef DIAG
#define DIAG(name, severity, option, format)                                   \
  inline constexpr DiagCode name(DiagSubsystem::Types,                         \
                                 static_cast<uint16_t>(TypesCodes::name));
#include "slang/diagnostics/TypesDiags.def"
#undef DIAG
#define DIAG(name, severity, option, format)                                   \
  inline constexpr DiagCode name(                                              \
      DiagSubsystem::Expressions,                                              \
      static_cast<uint16_t>(ExpressionsCodes::name));
#include "slang/diagnostics/ExpressionsDiags.def"
#undef DIAG
#define DIAG(name, severity, option, format)                                   \
  inline constexpr DiagCode name(                                              \
      DiagSubsystem::Statements,                                               \
      static_cast<uint16_t>(StatementsCodes::name));
#include "slang/diagnostics/StatementsDiags.def"
#undef DIAG
#define DIAG(name, severity, option, format)                                   \
  inline constexpr DiagCode name(DiagSubsystem::Lookup,                        \
                                 static_cast<uint16_t>(LookupCodes::name));
#include "slang/diagnostics/LookupDiags.def"
#undef DIAG
#define DIAG(name, severity, option, format)                                   \
  inline constexpr DiagCode name(                                              \
      DiagSubsystem::Compilation,                                              \
      static_cast<uint16_t>(CompilationCodes::name));
#include "slang/diagnostics/CompilationDiags.def"
#undef DIAG
#define DIAG(name, severity, option, format)                                   \
  inline constexpr DiagCode name(DiagSubsystem::ConstEval,                     \
                                 static_cast<uint16_t>(ConstEvalCodes::name));
#include "slang/diagnostics/ConstEvalDiags.def"
#undef DIAG
#define DIAG(name, severity, option, format)                                   \
  inline constexpr DiagCode name(DiagSubsystem::Meta,                          \
                                 static_cast<uint16_t>(MetaCodes::name));
#include "slang/diagnostics/MetaDiags.def"
#undef DIAG
#define DIAG(name, severity, option, format)                                   \
  inline constexpr DiagCode name(DiagSubsystem::Analysis,                      \
                                 static_cast<uint16_t>(AnalysisCodes::name));
#include "slang/diagnostics/AnalysisDiags.def"
#undef DIAG
// A further subsystem needs an entry in the subsystem table, an enum in the first pass and a block
// like this one.
#define DIAG(name, severity, option, format)                                   \
  inline constexpr DiagCode name(DiagSubsystem::Driver,                        \
                                 static_cast<uint16_t>(DriverCodes::name));
#include "slang/diagnostics/DriverDiags.def"
#undef DIAG

} // namespace diag
} // namespace slang

// Lets DiagCode be the key of unordered containers, such as the severity and message maps of
// DiagnosticEngine.
template <> struct std::hash<slang::DiagCode> {
  size_t operator()(const slang::DiagCode &code) const {
    // Puts the subsystem above the 16 bits of the number, so different codes get different hashes
    // where size_t has at least 32 bits. Subsystem 3 with number 5 gives 196608 + 5 = 196613. The
    // cast comes before the shift because a scoped enum has no built-in shift.
    return (static_cast<size_t>(code.getSubsystem()) << 16) | code.getCode();
  }
};
