//===- SemanticFacts.h - Small enumerations of declarations -----*- C++ -*-===//
//
// The enumerations that describe declarations: procedure and subroutine
// kinds, directions, lifetimes, definition, primitive and net kinds, strengths
// and the severities of elaboration tasks.
//
//===----------------------------------------------------------------------===//

#ifndef SLANG_AST_SEMANTICFACTS_H
#define SLANG_AST_SEMANTICFACTS_H

#include "slang/ast/EnumMacros.h"
#include "slang/parsing/TokenKind.h"

#include <cstdint>
#include <optional>

namespace slang::ast {

/// `initial`, `final`, `always`, `always_comb`, `always_latch`, `always_ff`;
/// clients rely on these values (`AlwaysComb` is 3).
// clang-format off
#define SLANG_PROCEDURAL_BLOCK_KINDS(x)                                        \
  x(Initial) x(Final) x(Always) x(AlwaysComb) x(AlwaysLatch) x(AlwaysFF)
// clang-format on

enum class ProceduralBlockKind : uint8_t {
  SLANG_PROCEDURAL_BLOCK_KINDS(SLANG_ENUMERATOR)
};
std::string_view toString(ProceduralBlockKind kind);
/// The keyword that introduces a procedure of this kind.
std::string_view getProcedureKindKeyword(ProceduralBlockKind kind);

// clang-format off
#define SLANG_SUBROUTINE_KINDS(x)                                              \
  x(Function) x(Task)
// clang-format on

enum class SubroutineKind : uint8_t {
  SLANG_SUBROUTINE_KINDS(SLANG_ENUMERATOR)
};
std::string_view toString(SubroutineKind kind);

/// Direction of a port, a formal argument or a modport member.
// clang-format off
#define SLANG_ARGUMENT_DIRECTIONS(x)                                           \
  x(In) x(Out) x(InOut) x(Ref)
// clang-format on

enum class ArgumentDirection : uint8_t {
  SLANG_ARGUMENT_DIRECTIONS(SLANG_ENUMERATOR)
};
std::string_view toString(ArgumentDirection direction);
/// The keyword of a direction: `input`, `output`, `inout`, `ref`.
std::string_view getDirectionKeyword(ArgumentDirection direction);
/// The direction a keyword names; none for a token that is no direction
/// keyword, where each declaration has its own default.
std::optional<ArgumentDirection> getDirection(parsing::TokenKind kind);

// clang-format off
#define SLANG_VARIABLE_LIFETIMES(x)                                            \
  x(Automatic) x(Static)
// clang-format on

enum class VariableLifetime : uint8_t {
  SLANG_VARIABLE_LIFETIMES(SLANG_ENUMERATOR)
};
std::string_view toString(VariableLifetime lifetime);

/// What a design-unit definition declares; clients rely on these values.
// clang-format off
#define SLANG_DEFINITION_KINDS(x)                                              \
  x(Module) x(Interface) x(Program)
// clang-format on

enum class DefinitionKind : uint8_t {
  SLANG_DEFINITION_KINDS(SLANG_ENUMERATOR)
};
std::string_view toString(DefinitionKind kind);
/// The keyword of a definition kind: `module`, `interface`, `program`.
std::string_view getDefinitionKindString(DefinitionKind kind);

/// How a primitive's terminals are laid out. N-input gates (`and` ...) have
/// one output and any number of inputs; n-output gates (`buf`, `not`) any
/// number of outputs and one input; fixed gates a fixed terminal list
/// (pull gates, enable gates, MOS switches and the resistive pass switches).
/// The plain pass switches `tran`, `tranif0`, `tranif1` are bidirectional.
// clang-format off
#define SLANG_PRIMITIVE_KINDS(x)                                               \
  x(UserDefined) x(NInput) x(NOutput) x(Fixed) x(Bidirectional)
// clang-format on

enum class PrimitiveKind : uint8_t { SLANG_PRIMITIVE_KINDS(SLANG_ENUMERATOR) };
std::string_view toString(PrimitiveKind kind);

/// Net types: every built-in kind, `interconnect`, user-defined nettypes and
/// `Unknown` for the error net type of a faulty declaration.
// clang-format off
#define SLANG_NET_KINDS(x)                                                     \
  x(Unknown) x(Wire) x(WAnd) x(WOr) x(Tri) x(TriAnd) x(TriOr) x(Tri0) x(Tri1)  \
  x(TriReg) x(Supply0) x(Supply1) x(UWire) x(Interconnect) x(UserDefined)
// clang-format on

enum class NetKind : uint8_t { SLANG_NET_KINDS(SLANG_ENUMERATOR) };
std::string_view toString(NetKind kind);

/// Drive strengths, strongest first.
// clang-format off
#define SLANG_DRIVE_STRENGTHS(x)                                               \
  x(Supply) x(Strong) x(Pull) x(Weak) x(HighZ)
// clang-format on

enum class DriveStrength : uint8_t { SLANG_DRIVE_STRENGTHS(SLANG_ENUMERATOR) };
std::string_view toString(DriveStrength strength);

/// Charge strengths of `trireg` nets.
// clang-format off
#define SLANG_CHARGE_STRENGTHS(x)                                              \
  x(Small) x(Medium) x(Large)
// clang-format on

enum class ChargeStrength : uint8_t {
  SLANG_CHARGE_STRENGTHS(SLANG_ENUMERATOR)
};
std::string_view toString(ChargeStrength strength);

/// `$fatal`, `$error`, `$warning`, `$info` at elaboration time, and a failed
/// static assertion.
// clang-format off
#define SLANG_ELAB_SYSTEM_TASK_KINDS(x)                                        \
  x(Fatal) x(Error) x(Warning) x(Info) x(StaticAssert)
// clang-format on

enum class ElabSystemTaskKind : uint8_t {
  SLANG_ELAB_SYSTEM_TASK_KINDS(SLANG_ENUMERATOR)
};
std::string_view toString(ElabSystemTaskKind kind);

/// The restriction a forward typedef names: `typedef enum E;` and so on.
// clang-format off
#define SLANG_FORWARD_TYPEDEF_CATEGORIES(x)                                    \
  x(None) x(Enum) x(Struct) x(Union) x(Class) x(InterfaceClass)
// clang-format on

enum class ForwardTypedefCategory : uint8_t {
  SLANG_FORWARD_TYPEDEF_CATEGORIES(SLANG_ENUMERATOR)
};
std::string_view toString(ForwardTypedefCategory category);

/// Who may name a class member: anyone, the class and its subclasses, or
/// the class alone.
// clang-format off
#define SLANG_VISIBILITIES(x) x(Public) x(Protected) x(Local)
// clang-format on

enum class Visibility : uint8_t { SLANG_VISIBILITIES(SLANG_ENUMERATOR) };
std::string_view toString(Visibility visibility);

/// How `randomize` treats a class property.
// clang-format off
#define SLANG_RAND_MODES(x) x(None) x(Rand) x(RandC)
// clang-format on

enum class RandMode : uint8_t { SLANG_RAND_MODES(SLANG_ENUMERATOR) };
std::string_view toString(RandMode mode);

} // namespace slang::ast

#endif // SLANG_AST_SEMANTICFACTS_H
