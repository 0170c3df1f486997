//===- PlethOps.td - Logic and arithmetic on integers ------*- tablegen -*-===//

#ifndef PLETH_OPS_TD
#define PLETH_OPS_TD

include "pleth/PlethDialect.td"
include "pleth/PlethEnums.td"
include "mlir/IR/OpBase.td"
include "mlir/Interfaces/InferTypeOpInterface.td"
include "mlir/Interfaces/SideEffectInterfaces.td"

class PlethOp<string mnemonic, list<Trait> traits = []>
    : Op<PlethDialect, mnemonic, !listconcat(traits, [Pure])>;

class PlethBinaryOp<string mnemonic, list<Trait> traits = []>
    : PlethOp<mnemonic, !listconcat(traits, [SameOperandsAndResultType])> {
  let arguments = (ins AnySignlessInteger:$lhs, AnySignlessInteger:$rhs,
                       UnitAttr:$twoState);
  let results = (outs AnySignlessInteger:$result);
  let assemblyFormat = [{
    (`bin` $twoState^)? $lhs `,` $rhs attr-dict `:` type($result)
  }];
  let hasFolder = 1;
}

def AddOp : PlethBinaryOp<"add", [Commutative]> {
  let summary = "Wrapping integer addition";
}

def SubOp : PlethBinaryOp<"sub"> {
  let summary = "Wrapping integer subtraction";
}

def AndOp : PlethBinaryOp<"and", [Commutative]> {
  let summary = "Bitwise and";
}

def ICmpOp : PlethOp<"icmp", [AllTypesMatch<["lhs", "rhs"]>]> {
  let summary = "Integer comparison";
  let arguments = (ins ICmpPredicateAttr:$predicate, AnySignlessInteger:$lhs,
                       AnySignlessInteger:$rhs, UnitAttr:$twoState);
  let results = (outs I1:$result);
  let assemblyFormat = [{
    (`bin` $twoState^)? $predicate $lhs `,` $rhs attr-dict `:` type($lhs)
  }];
  let hasFolder = 1;
}

def MuxOp : PlethOp<"mux",
    [AllTypesMatch<["trueValue", "falseValue", "result"]>]> {
  let summary = "Selects one of two values by a condition";
  let arguments = (ins I1:$cond, AnySignlessInteger:$trueValue,
                       AnySignlessInteger:$falseValue, UnitAttr:$twoState);
  let results = (outs AnySignlessInteger:$result);
  let assemblyFormat = [{
    (`bin` $twoState^)? $cond `,` $trueValue `,` $falseValue attr-dict `:`
    type($result)
  }];
  let hasFolder = 1;
}

def ExtractOp : PlethOp<"extract"> {
  let summary = "A run of bits starting at a low bit";
  let description = [{
    The result holds the bits `lowBit` up to `lowBit` plus the result's
    width minus one of the input.
  }];
  let arguments = (ins AnySignlessInteger:$input, I32Attr:$lowBit);
  let results = (outs AnySignlessInteger:$result);
  let assemblyFormat = [{
    $input `from` $lowBit attr-dict `:` functional-type($input, $result)
  }];
  let hasFolder = 1;
  let hasVerifier = 1;
}

def ConcatOp : PlethOp<"concat",
    [DeclareOpInterfaceMethods<InferTypeOpInterface>]> {
  let summary = "Integers joined, the first input in the most significant bits";
  let arguments = (ins Variadic<AnySignlessInteger>:$inputs);
  let results = (outs AnySignlessInteger:$result);
  let assemblyFormat = "$inputs attr-dict `:` type($inputs)";
  let hasFolder = 1;
  let hasVerifier = 1;
}

#endif // PLETH_OPS_TD
