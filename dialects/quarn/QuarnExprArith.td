//===- QuarnExprArith.td - quarn arithmetic and comparisons -*- tablegen -*-===//
//
// Integer, real and handle arithmetic and comparisons.
//
//===----------------------------------------------------------------------===//

#ifndef QUARN_EXPR_ARITH_TD
#define QUARN_EXPR_ARITH_TD

//===----------------------------------------------------------------------===//
// Integer arithmetic and bitwise operations
//===----------------------------------------------------------------------===//

def AddOp : QE_IntArith<"add"> {
  let summary = "integer addition modulo the width";
}
def SubOp : QE_IntArithOrdered<"sub"> {
  let summary = "integer subtraction modulo the width";
}
def MulOp : QE_IntArith<"mul"> {
  let summary = "integer multiplication modulo the width";
  let hasFolder = 1;
}
def DivSOp : QE_IntArithOrdered<"divs"> {
  let summary = "signed integer division";
}
def DivUOp : QE_IntArithOrdered<"divu"> {
  let summary = "unsigned integer division";
  let hasFolder = 1;
}
def ModSOp : QE_IntArithOrdered<"mods"> {
  let summary = "signed integer remainder";
}
def ModUOp : QE_IntArithOrdered<"modu"> {
  let summary = "unsigned integer remainder";
}
def PowSOp : QE_IntArithOrdered<"pows"> {
  let summary = "signed integer power";
}
def PowUOp : QE_IntArithOrdered<"powu"> {
  let summary = "unsigned integer power";
}

def AndOp : QE_IntBitwise<"and"> { let summary = "bitwise and"; }
def OrOp : QE_IntBitwise<"or"> { let summary = "bitwise or"; }
def XorOp : QE_IntBitwise<"xor"> { let summary = "bitwise exclusive or"; }

class QE_Shift<string mnemonic> : QE_Op<mnemonic, [Pure,
    AllTypesMatch<["value", "result"]>]> {
  let description = [{
    Shifts the value by the amount, which has its own width; the result has
    the value's type.
  }];
  let arguments = (ins QE_Int:$value, QE_Int:$amount);
  let results = (outs QE_Int:$result);
  let assemblyFormat =
      "$value `,` $amount attr-dict `:` type($value) `,` type($amount)";
}
def ShlOp : QE_Shift<"shl"> { let summary = "logical shift left"; }
def ShrOp : QE_Shift<"shr"> { let summary = "logical shift right"; }
def AShrOp : QE_Shift<"ashr"> { let summary = "arithmetic shift right"; }

def NegOp : QE_Op<"neg", [Pure, AllTypesMatch<["input", "result"]>]> {
  let summary = "two's complement negation";
  let arguments = (ins QE_Int:$input);
  let results = (outs QE_Int:$result);
  let assemblyFormat = "$input attr-dict `:` type($input)";
}
def NotOp : QE_Op<"not", [Pure, AllTypesMatch<["input", "result"]>]> {
  let summary = "bitwise complement";
  let arguments = (ins QE_Int:$input);
  let results = (outs QE_Int:$result);
  let assemblyFormat = "$input attr-dict `:` type($input)";
}

defvar QE_BitOfDomain = "::quarn::IntType::get($_self.getContext(), 1, "
                        "::llvm::cast<::quarn::IntType>($_self).getDomain())";
class QE_Reduce<string mnemonic>
    : QE_DerivedCast<mnemonic, QE_Int, QE_Bit, QE_BitOfDomain>;
def ReduceAndOp : QE_Reduce<"reduce_and"> { let summary = "and of all bits"; }
def ReduceOrOp : QE_Reduce<"reduce_or"> { let summary = "or of all bits"; }
def ReduceXorOp : QE_Reduce<"reduce_xor"> {
  let summary = "exclusive or of all bits";
}

//===----------------------------------------------------------------------===//
// Integer comparisons
//===----------------------------------------------------------------------===//

def EqOp : QE_IntCompare<"eq", [Commutative]> { let summary = "equality"; }
def NeOp : QE_IntCompare<"ne", [Commutative]> { let summary = "inequality"; }
def CaseEqOp : QE_IntCaseCompare<"case_eq", [Commutative]> {
  let summary = "equality that compares X and Z bits as values";
}
def CaseNeOp : QE_IntCaseCompare<"case_ne", [Commutative]> {
  let summary = "inequality that compares X and Z bits as values";
}
def CaseXZEqOp : QE_IntCaseCompare<"casexz_eq", [Commutative]> {
  let summary = "equality where X and Z bits on either side match anything";
}
def CaseZEqOp : QE_IntCaseCompare<"casez_eq", [Commutative]> {
  let summary = "equality where Z bits on either side match anything";
}
def WildcardEqOp : QE_IntCompare<"wildcard_eq"> {
  let summary = "equality where X and Z bits of the right side match anything";
}
def WildcardNeOp : QE_IntCompare<"wildcard_ne"> {
  let summary = "negated wildcard equality";
}
def SgeOp : QE_IntCompare<"sge"> { let summary = "signed greater or equal"; }
def UgeOp : QE_IntCompare<"uge"> { let summary = "unsigned greater or equal"; }
def SgtOp : QE_IntCompare<"sgt"> { let summary = "signed greater than"; }
def UgtOp : QE_IntCompare<"ugt"> { let summary = "unsigned greater than"; }
def SleOp : QE_IntCompare<"sle"> { let summary = "signed less or equal"; }
def UleOp : QE_IntCompare<"ule"> { let summary = "unsigned less or equal"; }
def SltOp : QE_IntCompare<"slt"> { let summary = "signed less than"; }
def UltOp : QE_IntCompare<"ult"> { let summary = "unsigned less than"; }

//===----------------------------------------------------------------------===//
// Real arithmetic and comparisons
//===----------------------------------------------------------------------===//

def AddRealOp : QE_RealBinary<"add_real", [Commutative]> {
  let summary = "real addition";
}
def SubRealOp : QE_RealBinary<"sub_real"> { let summary = "real subtraction"; }
def MulRealOp : QE_RealBinary<"mul_real", [Commutative]> {
  let summary = "real multiplication";
  let hasFolder = 1;
}
def DivRealOp : QE_RealBinary<"div_real"> { let summary = "real division"; }
def PowRealOp : QE_RealBinary<"pow_real"> { let summary = "real power"; }
def NegRealOp : QE_Op<"neg_real", [Pure, AllTypesMatch<["input", "result"]>]> {
  let summary = "real negation";
  let arguments = (ins QE_Real:$input);
  let results = (outs QE_Real:$result);
  let assemblyFormat = "$input attr-dict `:` type($input)";
}

def EqRealOp : QE_RealCompare<"eq_real", [Commutative]> {
  let summary = "real equality";
}
def NeRealOp : QE_RealCompare<"ne_real", [Commutative]> {
  let summary = "real inequality";
}
def FgeOp : QE_RealCompare<"fge"> { let summary = "real greater or equal"; }
def FgtOp : QE_RealCompare<"fgt"> { let summary = "real greater than"; }
def FleOp : QE_RealCompare<"fle"> { let summary = "real less or equal"; }
def FltOp : QE_RealCompare<"flt"> { let summary = "real less than"; }

//===----------------------------------------------------------------------===//
// Handle comparisons
//===----------------------------------------------------------------------===//

def HandleEqOp : QE_HandleCompare<"handle_eq"> {
  let summary = "handle equality";
}
def HandleNeOp : QE_HandleCompare<"handle_ne"> {
  let summary = "handle inequality";
}
def HandleCaseEqOp : QE_HandleCompare<"handle_case_eq"> {
  let summary = "handle case equality";
}
def HandleCaseNeOp : QE_HandleCompare<"handle_case_ne"> {
  let summary = "handle case inequality";
}

#endif // QUARN_EXPR_ARITH_TD
