//===- QuarnExprAggregates.td - quarn aggregates and selects -*- tablegen -*-===//
//
// Building and taking apart integers, arrays, structs and unions, by value
// and by reference, and the conditional operator.
//
//===----------------------------------------------------------------------===//

#ifndef QUARN_EXPR_AGGREGATES_TD
#define QUARN_EXPR_AGGREGATES_TD

//===----------------------------------------------------------------------===//
// Concatenation and replication
//===----------------------------------------------------------------------===//

def ConcatOp
    : QE_Op<"concat", [Pure, InferTypeOpAdaptorWithIsCompatible]> {
  let summary = "join integers, the first operand most significant";
  let description = [{
    The result is an integer of the summed width, four-valued when an operand
    is. A result of the same width in the other domain may be given instead.
  }];
  let arguments = (ins Variadic<QE_Int>:$values);
  let results = (outs QE_Int:$result);
  let assemblyFormat = [{
    $values attr-dict `:` functional-type($values, $result)
  }];
}

def ConcatRefOp : QE_Op<"concat_ref", [Pure, InferTypeOpAdaptor]> {
  let summary = "join references to packed storage into one integer reference";
  let arguments = (ins Variadic<QE_Ref>:$values);
  let results = (outs QE_Ref:$result);
  let assemblyFormat = "`(` $values `)` attr-dict (`:` type($values)^)?";
  let hasVerifier = 1;
}

def ReplicateOp : QE_Cast<"replicate", AnyType, AnyType> {
  let summary = "repeat a value; the count follows from the result type";
  let hasVerifier = 1;
}

//===----------------------------------------------------------------------===//
// Selects
//===----------------------------------------------------------------------===//

def QE_Selectable
    : Type<Or<[QE_Int.predicate, QE_Packed.predicate, QE_UArray.predicate,
               QE_OpenUArray.predicate]>,
           "quarn integer, packed type or unpacked array">;

def ExtractOp : QE_Op<"extract", [Pure]> {
  let summary = "bits or elements at a constant offset";
  let description = [{
    Takes the bits of an integer or packed value starting at bit `lowBit`, or
    the element or slice of an array starting at element `lowBit`. Elements
    are numbered like bits, from the right: element 0 is the last operand of
    `quarn.array_create`. The offset may lie outside the input, where the
    selected bits are unknown.
  }];
  let arguments = (ins QE_Selectable:$input, I32Attr:$lowBit);
  let results = (outs QE_Unpacked:$result);
  let assemblyFormat =
      "$input `from` $lowBit attr-dict `:` type($input) `->` type($result)";
  let hasVerifier = 1;
}
def ExtractRefOp : QE_Op<"extract_ref", [Pure]> {
  let summary = "reference to bits or elements at a constant offset";
  let arguments = (ins QE_Ref:$input, I32Attr:$lowBit);
  let results = (outs QE_Ref:$result);
  let assemblyFormat =
      "$input `from` $lowBit attr-dict `:` type($input) `->` type($result)";
  let hasVerifier = 1;
}
def DynExtractOp : QE_Op<"dyn_extract", [Pure]> {
  let summary = "bits or elements at a computed offset";
  let description = [{
    Like `quarn.extract` with the offset given as a value; elements are
    numbered the same way, element 0 being the rightmost.
  }];
  let arguments = (ins QE_Selectable:$input, QE_Int:$lowBit);
  let results = (outs QE_Unpacked:$result);
  let assemblyFormat = [{
    $input `from` $lowBit attr-dict `:` type($input) `,` type($lowBit) `->`
    type($result)
  }];
  let hasVerifier = 1;
}
def DynExtractRefOp : QE_Op<"dyn_extract_ref", [Pure]> {
  let summary = "reference to bits or elements at a computed offset";
  let arguments = (ins QE_Ref:$input, QE_Int:$lowBit);
  let results = (outs QE_Ref:$result);
  let assemblyFormat = [{
    $input `from` $lowBit attr-dict `:` type($input) `,` type($lowBit) `->`
    type($result)
  }];
  let hasVerifier = 1;
}

//===----------------------------------------------------------------------===//
// Structs and unions
//===----------------------------------------------------------------------===//

def StructCreateOp : QE_Op<"struct_create", [Pure]> {
  let summary = "a struct from its member values in member order";
  let arguments = (ins Variadic<QE_Unpacked>:$fields);
  let results = (outs QE_Struct:$result);
  let assemblyFormat = "$fields attr-dict `:` functional-type($fields, $result)";
  let hasVerifier = 1;
}

class QE_MemberAccess<string mnemonic, Type input, Type result>
    : QE_Op<mnemonic, [Pure]> {
  let arguments = (ins StrAttr:$fieldName, input:$input);
  let results = (outs result:$result);
  let assemblyFormat =
      "$input `,` $fieldName attr-dict `:` type($input) `->` type($result)";
  let hasVerifier = 1;
}
def StructExtractOp
    : QE_MemberAccess<"struct_extract", QE_Struct, QE_Unpacked> {
  let summary = "the value of a struct member";
}
def StructExtractRefOp
    : QE_MemberAccess<"struct_extract_ref", QE_RefTo<"UnpackedType",
                      "a struct">, QE_Ref> {
  let summary = "reference to a struct member";
}
def UnionExtractOp : QE_MemberAccess<"union_extract", QE_Union, QE_Unpacked> {
  let summary = "the value of a union member";
}
def UnionExtractRefOp
    : QE_MemberAccess<"union_extract_ref", QE_RefTo<"UnpackedType",
                      "a union">, QE_Ref> {
  let summary = "reference to a union member";
}

//===----------------------------------------------------------------------===//
// Arrays
//===----------------------------------------------------------------------===//

def ArrayCreateOp : QE_Op<"array_create", [Pure]> {
  let summary = "a fixed-size array from its elements, leftmost first";
  let description = [{
    The first operand is the leftmost element of the array, at the highest
    index; the last operand is at index 0. Selects count their offsets from
    that end, so `quarn.extract %a from 0` of an array built from `%x, %y`
    gives `%y`.
  }];
  let arguments = (ins Variadic<QE_Unpacked>:$elements);
  let results = (outs QE_FixedArray:$result);
  let assemblyFormat =
      "$elements attr-dict `:` functional-type($elements, $result)";
  let hasVerifier = 1;
}

//===----------------------------------------------------------------------===//
// Conditional operator
//===----------------------------------------------------------------------===//

def ConditionalOp : QE_Op<"conditional", [RecursiveMemoryEffects,
    NoRegionArguments]> {
  let summary = "the value of one of two regions, chosen by a condition";
  let description = [{
    Evaluates the true region when the condition is 1 and the false region
    when it is 0; each region yields a value of the result type.
  }];
  let arguments = (ins QE_Bit:$condition);
  let results = (outs QE_Unpacked:$result);
  let regions = (region SizedRegion<1>:$trueRegion,
                        SizedRegion<1>:$falseRegion);
  let assemblyFormat = [{
    $condition `:` type($condition) `->` type($result) $trueRegion $falseRegion
    attr-dict
  }];
  let hasVerifier = 1;
}

#endif // QUARN_EXPR_AGGREGATES_TD
