//===- PrimitiveSymbols.cpp - Terminal layouts of primitives --------------===//

#include "slang/ast/symbols/MemberSymbols.h"

#include "llvm/ADT/StringSwitch.h"

namespace slang::ast {

namespace {

/// Terminal counts of the fixed gates: pull gates drive one terminal, the
/// enable gates and MOS switches have an output, an input and one or two
/// controls, the resistive pass switches two or three terminals.
uint32_t fixedTerminalCount(std::string_view gate) {
  return llvm::StringSwitch<uint32_t>(gate)
      .Cases({"pullup", "pulldown"}, 1)
      .Case("rtran", 2)
      .Cases({"bufif0", "bufif1", "notif0", "notif1", "nmos", "pmos", "rnmos",
              "rpmos", "rtranif0", "rtranif1"},
             3)
      .Cases({"cmos", "rcmos"}, 4)
      .Default(0);
}

} // namespace

uint32_t PrimitiveSymbol::getMinTerminals() const {
  switch (primitiveKind) {
  case PrimitiveKind::NInput:
  case PrimitiveKind::NOutput:
    return 2;
  case PrimitiveKind::Fixed:
    return fixedTerminalCount(name);
  case PrimitiveKind::Bidirectional:
    return name == "tran" ? 2 : 3;
  case PrimitiveKind::UserDefined:
    return uint32_t(ports.size());
  }
  return 0;
}

uint32_t PrimitiveSymbol::getMaxTerminals() const {
  switch (primitiveKind) {
  case PrimitiveKind::NInput:
  case PrimitiveKind::NOutput:
    return 0;
  default:
    return getMinTerminals();
  }
}

uint32_t PrimitiveSymbol::getMaxDelays() const {
  switch (primitiveKind) {
  case PrimitiveKind::NInput:
  case PrimitiveKind::NOutput:
  case PrimitiveKind::UserDefined:
    return 2;
  case PrimitiveKind::Bidirectional:
    // `tran` passes values without delay; the controlled switches delay
    // turning on and off.
    return name == "tran" ? 0 : 2;
  case PrimitiveKind::Fixed:
    break;
  }
  return llvm::StringSwitch<uint32_t>(name)
      .Cases({"pullup", "pulldown", "rtran"}, 0)
      .Cases({"rtranif0", "rtranif1"}, 2)
      .Default(3);
}

} // namespace slang::ast
