//===- QuarnEnums.td - Enumerations of the quarn dialect ---*- tablegen -*-===//
//
// The numeric values of these enumerators are fixed: callers convert front
// end enumerations to them by value.
//
//===----------------------------------------------------------------------===//

#ifndef QUARN_ENUMS_TD
#define QUARN_ENUMS_TD

include "mlir/IR/EnumAttr.td"

class QuarnI32Enum<string name, string summary, list<I32EnumAttrCase> cases>
    : I32EnumAttr<name, summary, cases> {
  let cppNamespace = "::quarn";
}

def Domain : QuarnI32Enum<"Domain", "value domain of an integer", [
    I32EnumAttrCase<"TwoValued", 0, "two_valued">,
    I32EnumAttrCase<"FourValued", 1, "four_valued">]> {
  let genSpecializedAttr = 0;
}

def RealWidth : QuarnI32Enum<"RealWidth", "bit width of a real number", [
    I32EnumAttrCase<"f32", 32>,
    I32EnumAttrCase<"f64", 64>]> {
  let genSpecializedAttr = 0;
}

def NetKind : QuarnI32Enum<"NetKind", "kind of a net", [
    I32EnumAttrCase<"Supply0", 0, "supply0">,
    I32EnumAttrCase<"Supply1", 1, "supply1">,
    I32EnumAttrCase<"Tri", 2, "tri">,
    I32EnumAttrCase<"TriAnd", 3, "triand">,
    I32EnumAttrCase<"TriOr", 4, "trior">,
    I32EnumAttrCase<"TriReg", 5, "trireg">,
    I32EnumAttrCase<"Tri0", 6, "tri0">,
    I32EnumAttrCase<"Tri1", 7, "tri1">,
    I32EnumAttrCase<"UWire", 8, "uwire">,
    I32EnumAttrCase<"Wire", 9, "wire">,
    I32EnumAttrCase<"WAnd", 10, "wand">,
    I32EnumAttrCase<"WOr", 11, "wor">,
    I32EnumAttrCase<"Interconnect", 12, "interconnect">,
    I32EnumAttrCase<"UserDefined", 13, "user_defined">,
    I32EnumAttrCase<"Unknown", 14, "unknown">]>;

def ProcedureKind : QuarnI32Enum<"ProcedureKind", "kind of a procedure", [
    I32EnumAttrCase<"Initial", 0, "initial">,
    I32EnumAttrCase<"Final", 1, "final">,
    I32EnumAttrCase<"Always", 2, "always">,
    I32EnumAttrCase<"AlwaysComb", 3, "always_comb">,
    I32EnumAttrCase<"AlwaysLatch", 4, "always_latch">,
    I32EnumAttrCase<"AlwaysFF", 5, "always_ff">]>;

def Edge : QuarnI32Enum<"Edge", "edge of a value change", [
    I32EnumAttrCase<"AnyChange", 0, "any">,
    I32EnumAttrCase<"PosEdge", 1, "posedge">,
    I32EnumAttrCase<"NegEdge", 2, "negedge">,
    I32EnumAttrCase<"BothEdges", 3, "edge">]>;

def JoinKind : QuarnI32Enum<"JoinKind", "how a fork joins its branches", [
    I32EnumAttrCase<"Join", 0, "join">,
    I32EnumAttrCase<"JoinAny", 1, "join_any">,
    I32EnumAttrCase<"JoinNone", 2, "join_none">]>;

def DeferAssert : QuarnI32Enum<"DeferAssert", "deferral of an assertion", [
    I32EnumAttrCase<"Immediate", 0, "immediate">,
    I32EnumAttrCase<"Observed", 1, "observed">,
    I32EnumAttrCase<"Final", 2, "final">]>;

def IntFormat : QuarnI32Enum<"IntFormat", "radix of a formatted integer", [
    I32EnumAttrCase<"Decimal", 0, "decimal">,
    I32EnumAttrCase<"Binary", 1, "binary">,
    I32EnumAttrCase<"Octal", 2, "octal">,
    I32EnumAttrCase<"HexLower", 3, "hex_lower">,
    I32EnumAttrCase<"HexUpper", 4, "hex_upper">]>;

def RealFormat : QuarnI32Enum<"RealFormat", "notation of a formatted real", [
    I32EnumAttrCase<"Float", 0, "float">,
    I32EnumAttrCase<"Exponential", 1, "exponential">,
    I32EnumAttrCase<"General", 2, "general">]>;

def IntAlign : QuarnI32Enum<"IntAlign", "alignment of a formatted value", [
    I32EnumAttrCase<"Right", 0, "right">,
    I32EnumAttrCase<"Left", 1, "left">]>;

def IntPadding : QuarnI32Enum<"IntPadding", "padding of a formatted value", [
    I32EnumAttrCase<"Space", 0, "space">,
    I32EnumAttrCase<"Zero", 1, "zero">]>;

def FOpenMode : QuarnI32Enum<"FOpenMode", "access mode of an opened file", [
    I32EnumAttrCase<"Read", 0, "r">,
    I32EnumAttrCase<"Write", 1, "w">,
    I32EnumAttrCase<"Append", 2, "a">,
    I32EnumAttrCase<"ReadUpdate", 3, "r_update">,
    I32EnumAttrCase<"WriteUpdate", 4, "w_update">,
    I32EnumAttrCase<"AppendUpdate", 5, "a_update">]>;

def Severity : QuarnI32Enum<"Severity", "severity of a message", [
    I32EnumAttrCase<"Info", 0, "info">,
    I32EnumAttrCase<"Warning", 1, "warning">,
    I32EnumAttrCase<"Error", 2, "error">,
    I32EnumAttrCase<"Fatal", 3, "fatal">]>;

def UArrayCmpPredicate
    : QuarnI32Enum<"UArrayCmpPredicate", "comparison of unpacked arrays", [
    I32EnumAttrCase<"eq", 0>,
    I32EnumAttrCase<"ne", 1>]>;

def StringCmpPredicate
    : QuarnI32Enum<"StringCmpPredicate", "comparison of strings", [
    I32EnumAttrCase<"eq", 0>,
    I32EnumAttrCase<"ne", 1>,
    I32EnumAttrCase<"lt", 2>,
    I32EnumAttrCase<"le", 3>,
    I32EnumAttrCase<"gt", 4>,
    I32EnumAttrCase<"ge", 5>]>;

def DPIArgDirection
    : QuarnI32Enum<"DPIArgDirection", "direction of a DPI argument", [
    I32EnumAttrCase<"Input", 0, "input">,
    I32EnumAttrCase<"Output", 1, "output">,
    I32EnumAttrCase<"InOut", 2, "inout">,
    I32EnumAttrCase<"Return", 3, "return">]> {
  let genSpecializedAttr = 0;
}

#endif // QUARN_ENUMS_TD
