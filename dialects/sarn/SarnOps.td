//===- SarnOps.td - Sequence and property operations -------*- tablegen -*-===//

#ifndef SARN_OPS_TD
#define SARN_OPS_TD

include "sarn/SarnDialect.td"
include "sarn/SarnEnums.td"
include "sarn/SarnTypes.td"
include "mlir/IR/OpBase.td"
include "mlir/Interfaces/InferTypeOpInterface.td"
include "mlir/Interfaces/SideEffectInterfaces.td"

class SarnOp<string mnemonic, list<Trait> traits = []>
    : Op<SarnDialect, mnemonic, traits>;

// Result type inference shared by every sequence and property operation; the
// rule itself lives in SarnOps.cpp.
class SarnTemporalOp<string mnemonic, string inferFunction,
                     list<Trait> traits = []>
    : SarnOp<mnemonic, traits # [Pure,
        DeclareOpInterfaceMethods<InferTypeOpInterface>]> {
  let results = (outs AnyTypeOf<[SequenceType, PropertyType]>:$result);
  let extraClassDefinition = [{
    ::llvm::LogicalResult $cppClass::inferReturnTypes(
        ::mlir::MLIRContext *context, std::optional<::mlir::Location>,
        ::mlir::ValueRange operands, ::mlir::DictionaryAttr,
        ::mlir::OpaqueProperties, ::mlir::RegionRange,
        ::llvm::SmallVectorImpl<::mlir::Type> &inferredReturnTypes) {
      inferredReturnTypes.push_back(}] # inferFunction # [{(context, operands));
      return ::mlir::success();
    }
  }];
}

// An operation that builds a sequence: it stays a sequence unless one of its
// operands already is a property, in which case the result is a property.
class SarnSequenceOp<string mnemonic, list<Trait> traits = []>
    : SarnTemporalOp<mnemonic, "inferSequenceResultType", traits>;

// An operation whose result is always a property.
class SarnPropertyOp<string mnemonic, list<Trait> traits = []>
    : SarnTemporalOp<mnemonic, "inferPropertyResultType", traits>;

//===----------------------------------------------------------------------===//
// Two-operand operators
//===----------------------------------------------------------------------===//

class SarnBinarySequenceOp<string mnemonic, string opSummary>
    : SarnSequenceOp<mnemonic> {
  let summary = opSummary;
  let arguments = (ins SarnValue:$lhs, SarnValue:$rhs);
  let assemblyFormat = "$lhs `,` $rhs attr-dict `:` type($lhs) `,` type($rhs)";
}

def AndOp : SarnBinarySequenceOp<"and",
    "Both operands match (sequences) or hold (properties)">;
def OrOp : SarnBinarySequenceOp<"or",
    "Either operand matches or holds">;
def IntersectOp : SarnBinarySequenceOp<"intersect",
    "Both sequences match, starting and ending together">;

def UntilOp : SarnPropertyOp<"until"> {
  let summary = "The left operand holds until the right one does";
  let arguments = (ins SarnValue:$lhs, SarnValue:$rhs);
  let assemblyFormat = "$lhs `,` $rhs attr-dict `:` type($lhs) `,` type($rhs)";
}

def ImplicationOp : SarnPropertyOp<"implication"> {
  let summary = "Overlapping implication";
  let description = [{
    Wherever a match of the antecedent ends, the consequent must hold from
    that same tick on.
  }];
  let arguments = (ins SarnValue:$antecedent, SarnValue:$consequent);
  let assemblyFormat = [{
    $antecedent `,` $consequent attr-dict `:` type($antecedent) `,`
    type($consequent)
  }];
}

//===----------------------------------------------------------------------===//
// Sequences in time
//===----------------------------------------------------------------------===//

def ConcatOp : SarnSequenceOp<"concat"> {
  let summary = "Sequences one after the other";
  let description = [{
    Each input starts where the previous one ends; inputs are usually
    delayed sequences, so their delays give the gap between them. A single
    input is the concatenation itself.
  }];
  let arguments = (ins Variadic<SarnValue>:$inputs);
  let assemblyFormat = "$inputs attr-dict `:` type($inputs)";
  let hasFolder = 1;
  let hasVerifier = 1;
}

def DelayOp : SarnSequenceOp<"delay"> {
  let summary = "A sequence that starts a number of ticks later";
  let description = [{
    The input starts `delay` ticks later, or up to `length` ticks after
    that. Without a length the extra wait is unbounded; length 0 is an exact
    delay.
  }];
  let arguments = (ins SarnValue:$input, I64Attr:$delay,
                       OptionalAttr<I64Attr>:$length);
  let assemblyFormat = [{
    $input `,` $delay (`,` $length^)? attr-dict `:` type($input)
  }];
  let hasVerifier = 1;
}

class SarnRepeatOp<string mnemonic, string opSummary, bit boundedMore>
    : SarnSequenceOp<mnemonic> {
  let summary = opSummary;
  let description = [{
    The input repeats `base` times, or up to `more` times beyond that.
  }];
  let arguments = !if(boundedMore,
      (ins SarnValue:$input, I64Attr:$base, I64Attr:$more),
      (ins SarnValue:$input, I64Attr:$base, OptionalAttr<I64Attr>:$more));
  let assemblyFormat = !if(boundedMore,
      "$input `,` $base `,` $more attr-dict `:` type($input)",
      "$input `,` $base (`,` $more^)? attr-dict `:` type($input)");
  let hasVerifier = 1;
}

def RepeatOp : SarnRepeatOp<"repeat",
    "Consecutive repetition; without `more` the count is unbounded", 0>;
def GoToRepeatOp : SarnRepeatOp<"goto_repeat",
    "Goto repetition: matches end on the last occurrence", 1>;
def NonConsecutiveRepeatOp : SarnRepeatOp<"nonconsecutive_repeat",
    "Non-consecutive repetition: matches may end after the last occurrence",
    1>;

//===----------------------------------------------------------------------===//
// Property operators
//===----------------------------------------------------------------------===//

def NotOp : SarnPropertyOp<"not"> {
  let summary = "Holds where the operand does not";
  let arguments = (ins SarnValue:$input);
  let assemblyFormat = "$input attr-dict `:` type($input)";
}

def EventuallyOp : SarnPropertyOp<"eventually"> {
  let summary = "The operand holds at some later tick (strong)";
  let arguments = (ins SarnValue:$input);
  let assemblyFormat = "$input attr-dict `:` type($input)";
}

//===----------------------------------------------------------------------===//
// Clocks
//===----------------------------------------------------------------------===//

def ClockOp : SarnSequenceOp<"clock"> {
  let summary = "A sequence or property sampled on an edge of a clock";
  let arguments = (ins SarnValue:$input, ClockEdgeAttr:$edge, I1:$clock);
  let assemblyFormat = "$edge $input `,` $clock attr-dict `:` type($input)";
}

//===----------------------------------------------------------------------===//
// Values sampled in time
//===----------------------------------------------------------------------===//

def PastOp : SarnOp<"past", [Pure, AllTypesMatch<["input", "result"]>]> {
  let summary = "The value the input had a number of clock ticks ago";
  let description = [{
    Without a clock the ticks are those of the clock of the enclosing
    assertion.
  }];
  let arguments = (ins AnyInteger:$input, I64Attr:$delay,
                       Optional<I1>:$clock);
  let results = (outs AnyInteger:$result);
  let assemblyFormat = [{
    $input `,` $delay (`clock` $clock^)? attr-dict `:` type($input)
  }];
  let hasVerifier = 1;
}

def SampledOp : SarnOp<"sampled", [Pure, AllTypesMatch<["input", "result"]>]> {
  let summary = "The sampled value of the input";
  let arguments = (ins AnyInteger:$input);
  let results = (outs AnyInteger:$result);
  let assemblyFormat = "$input attr-dict `:` type($input)";
}

#endif // SARN_OPS_TD
