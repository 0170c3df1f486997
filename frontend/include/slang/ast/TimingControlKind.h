//===- TimingControlKind.h - Kinds of timing controls -----------*- C++ -*-===//

#ifndef SLANG_AST_TIMINGCONTROLKIND_H
#define SLANG_AST_TIMINGCONTROLKIND_H

#include "slang/ast/EnumMacros.h"

#include <cstdint>

namespace slang::ast {

// clang-format off
#define SLANG_TIMING_CONTROL_KINDS(x)                                          \
  x(Invalid) x(Delay) x(SignalEvent) x(EventList) x(ImplicitEvent)             \
  x(RepeatedEvent) x(Delay3) x(OneStepDelay) x(CycleDelay) x(BlockEventList)
// clang-format on

enum class TimingControlKind : uint8_t {
  SLANG_TIMING_CONTROL_KINDS(SLANG_ENUMERATOR)
};
std::string_view toString(TimingControlKind kind);

/// The edge of a signal event; `None` waits for any change.
// clang-format off
#define SLANG_EDGE_KINDS(x)                                                    \
  x(None) x(PosEdge) x(NegEdge) x(BothEdges)
// clang-format on

enum class EdgeKind : uint8_t { SLANG_EDGE_KINDS(SLANG_ENUMERATOR) };
std::string_view toString(EdgeKind kind);

} // namespace slang::ast

#endif // SLANG_AST_TIMINGCONTROLKIND_H
