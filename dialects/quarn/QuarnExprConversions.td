//===- QuarnExprConversions.td - quarn conversions ---------*- tablegen -*-===//
//
// Conversions between quarn types. Each is folded where its input is a
// constant or the result of the inverse conversion.
//
//===----------------------------------------------------------------------===//

#ifndef QUARN_EXPR_CONVERSIONS_TD
#define QUARN_EXPR_CONVERSIONS_TD

//===----------------------------------------------------------------------===//
// Width and domain of integers
//===----------------------------------------------------------------------===//

class QE_Resize<string mnemonic> : QE_Cast<mnemonic, QE_Int, QE_Int> {
  let hasVerifier = 1;
  let hasFolder = 1;
}
def TruncOp : QE_Resize<"trunc"> {
  let summary = "keep the low bits of an integer";
}
def ZExtOp : QE_Resize<"zext"> {
  let summary = "widen an integer with zero bits";
}
def SExtOp : QE_Resize<"sext"> {
  let summary = "widen an integer with copies of its top bit";
}

class QE_Redomain<string mnemonic, string domain>
    : QE_DerivedCast<mnemonic, QE_Int, QE_Int,
                     "::quarn::IntType::get($_self.getContext(), "
                     "::llvm::cast<::quarn::IntType>($_self).getWidth(), "
                     "::quarn::Domain::" # domain # ")"> {
  let hasFolder = 1;
}
def LogicToIntOp : QE_Redomain<"logic_to_int", "TwoValued"> {
  let summary = "make an integer two-valued; X and Z bits become 0";
}
def IntToLogicOp : QE_Redomain<"int_to_logic", "FourValued"> {
  let summary = "make an integer four-valued";
}

//===----------------------------------------------------------------------===//
// Time and packed types
//===----------------------------------------------------------------------===//

def LogicToTimeOp : QE_FixedCast<"logic_to_time", QE_Int64, QE_Time> {
  let summary = "a time from its femtoseconds";
  let hasFolder = 1;
}
def TimeToLogicOp : QE_FixedCast<"time_to_logic", QE_Time, QE_Int64Four> {
  let summary = "the femtoseconds of a time";
  let hasFolder = 1;
}

def QE_PackedWithSBV
    : Type<And<[QE_Packed.predicate,
                CPred<"!!::llvm::cast<::quarn::PackedType>($_self)"
                      ".getSimpleBitVector()">]>,
           "packed type of a fixed size">;
def PackedToSBVOp
    : QE_DerivedCast<"packed_to_sbv", QE_PackedWithSBV, QE_Int,
                     "::llvm::cast<::quarn::PackedType>($_self)"
                     ".getSimpleBitVector()"> {
  let summary = "the bits of a packed value as one integer";
  let hasFolder = 1;
}
def SBVToPackedOp : QE_Cast<"sbv_to_packed", QE_Int, QE_PackedWithSBV> {
  let summary = "a packed value from its bits";
  let description = [{
    The input is the simple bit vector of the result type: the integer of the
    same bit size and domain.
  }];
  let hasVerifier = 1;
  let hasFolder = 1;
}

//===----------------------------------------------------------------------===//
// Reals
//===----------------------------------------------------------------------===//

def RealToIntOp : QE_Cast<"real_to_int", QE_Real, QE_TwoValuedInt> {
  let summary = "a real rounded to a two-valued integer";
  let hasFolder = 1;
}
def SIntToRealOp : QE_Cast<"sint_to_real", QE_TwoValuedInt, QE_Real> {
  let summary = "a signed integer as a real";
  let hasFolder = 1;
}
def UIntToRealOp : QE_Cast<"uint_to_real", QE_TwoValuedInt, QE_Real> {
  let summary = "an unsigned integer as a real";
  let hasFolder = 1;
}
def ConvertRealOp : QE_Cast<"convert_real", QE_Real, QE_Real> {
  let summary = "a real at another width";
  let hasFolder = 1;
}

//===----------------------------------------------------------------------===//
// Strings and format strings
//===----------------------------------------------------------------------===//

def IntToStringOp
    : QE_FixedCast<"int_to_string", QE_TwoValuedInt, QE_String> {
  let summary = "the characters held in an integer, as a string";
}
def StringToIntOp : QE_Cast<"string_to_int", QE_String, QE_TwoValuedInt> {
  let summary = "the characters of a string packed into an integer";
}

def FormatStringOp : QE_Op<"fmt_string", [Pure]> {
  let summary = "a string as a format-string fragment";
  let description = [{
    Without attributes the string is printed as it is. With a format, its
    characters are printed as one number in that radix. An alignment, a
    padding or a width pad the text to that width.
  }];
  let arguments = (ins QE_String:$input,
                       OptionalAttr<IntFormat>:$format,
                       OptionalAttr<IntAlign>:$alignment,
                       OptionalAttr<IntPadding>:$padding,
                       OptionalAttr<I32Attr>:$width);
  let results = (outs QE_FormatString:$result);
  let assemblyFormat = [{
    $input (`as` $format^)? (`align` $alignment^)? (`pad` $padding^)?
    (`width` $width^)? attr-dict
  }];
  let hasFolder = 1;
}
def FormatStringToStringOp
    : QE_FixedCast<"fmt_to_string", QE_FormatString, QE_String> {
  let summary = "the text of a format string";
  let assemblyFormat = "$input attr-dict";
  let hasFolder = 1;
}

//===----------------------------------------------------------------------===//
// Queues
//===----------------------------------------------------------------------===//

def QueueResizeOp : QE_Cast<"queue_resize", QE_Queue, QE_Queue> {
  let summary = "a queue under another bound";
  let hasVerifier = 1;
  let hasFolder = 1;
}
def QueueFromUnpackedArrayOp
    : QE_Cast<"queue_from_uarray", QE_UArray, QE_Queue> {
  let summary = "the elements of an unpacked array as a queue";
  let hasVerifier = 1;
}

//===----------------------------------------------------------------------===//
// Generic conversions and booleans
//===----------------------------------------------------------------------===//

def ConversionOp : QE_Cast<"conversion", AnyType, AnyType> {
  let summary = "a conversion between any two types";
  let description = [{
    Converts between types that no dedicated conversion relates, by the
    language's rules for the two types.
  }];
  let hasFolder = 1;
}

def BoolCastOp
    : QE_DerivedCast<"bool_cast", QE_Unpacked, QE_Bit,
                     "::quarn::IntType::get($_self.getContext(), 1, "
                     "::llvm::cast<::quarn::UnpackedType>($_self).getDomain())"> {
  let summary = "whether a value is non-zero, as one bit of its domain";
  let hasFolder = 1;
}

def ToBuiltinIntOp
    : QE_DerivedCast<"to_builtin_int", QE_TwoValuedInt, AnySignlessInteger,
                     "::mlir::IntegerType::get($_self.getContext(), "
                     "::llvm::cast<::quarn::IntType>($_self).getWidth())"> {
  let summary = "a two-valued integer as a builtin integer";
  let hasFolder = 1;
}
def FromBuiltinIntOp
    : QE_DerivedCast<"from_builtin_int", AnySignlessInteger, QE_TwoValuedInt,
                     "::quarn::IntType::get($_self.getContext(), "
                     "::llvm::cast<::mlir::IntegerType>($_self).getWidth(), "
                     "::quarn::Domain::TwoValued)"> {
  let summary = "a builtin integer as a two-valued integer";
  let hasFolder = 1;
}

#endif // QUARN_EXPR_CONVERSIONS_TD
