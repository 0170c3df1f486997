//===- QuarnExprStrings.td - quarn strings and format strings -*- tablegen -*-===//
//
// String values and their built-in methods, and the fragments of formatted
// messages.
//
//===----------------------------------------------------------------------===//

#ifndef QUARN_EXPR_STRINGS_TD
#define QUARN_EXPR_STRINGS_TD

//===----------------------------------------------------------------------===//
// Strings
//===----------------------------------------------------------------------===//

def StringConcatOp : QE_Op<"string_concat", [Pure]> {
  let summary = "join strings in order";
  let arguments = (ins Variadic<QE_String>:$inputs);
  let results = (outs QE_String:$result);
  let assemblyFormat = "`(` $inputs `)` attr-dict";
}

def StringCmpOp : QE_Op<"string_cmp", [Pure]> {
  let summary = "lexical comparison of two strings";
  let arguments = (ins StringCmpPredicate:$predicate, QE_String:$lhs,
                       QE_String:$rhs);
  let results = (outs QE_Bit2:$result);
  let assemblyFormat = "$predicate $lhs `,` $rhs attr-dict";
}

def StringGetOp : QE_Op<"string_get", [Pure]> {
  let summary = "the character at an index of a string";
  let description = [{
    Gives 0 when the index lies outside the string.
  }];
  let arguments = (ins QE_String:$str, QE_Int:$index);
  let results = (outs QE_Int8Two:$result);
  let assemblyFormat = "$str `[` $index `]` attr-dict `:` type($index)";
}

def StringLenOp : QE_FixedCast<"string_len", QE_String, QE_Int32Two> {
  let summary = "the number of characters of a string";
  let assemblyFormat = "$input attr-dict";
}
def StringToUpperOp : QE_FixedCast<"string_toupper", QE_String, QE_String> {
  let summary = "a string with its letters in upper case";
  let assemblyFormat = "$input attr-dict";
}
def StringToLowerOp : QE_FixedCast<"string_tolower", QE_String, QE_String> {
  let summary = "a string with its letters in lower case";
  let assemblyFormat = "$input attr-dict";
}

def StringSubstrOp : QE_Op<"string_substr", [Pure]> {
  let summary = "the characters from index i to index j inclusive";
  let arguments = (ins QE_String:$str, QE_Int:$start, QE_Int:$end);
  let results = (outs QE_String:$result);
  let assemblyFormat = [{
    $str `[` $start `:` $end `]` attr-dict `:` type($start) `,` type($end)
  }];
}

class QE_StringOrder<string mnemonic> : QE_Op<mnemonic, [Pure]> {
  let description = [{
    Gives a negative number, 0 or a positive number when the first string
    orders before, with or after the second.
  }];
  let arguments = (ins QE_String:$lhs, QE_String:$rhs);
  let results = (outs QE_Int32Two:$result);
  let assemblyFormat = "$lhs `,` $rhs attr-dict";
}
def StringCompareOp : QE_StringOrder<"string_compare"> {
  let summary = "ordering of two strings";
}
def StringICompareOp : QE_StringOrder<"string_icompare"> {
  let summary = "ordering of two strings ignoring letter case";
}

class QE_StringParse<string mnemonic, Type result>
    : QE_Cast<mnemonic, QE_String, result> {
  let assemblyFormat = "$input attr-dict `:` type($result)";
}
def StringAtoiOp : QE_StringParse<"string_atoi", QE_Int> {
  let summary = "the decimal number at the start of a string";
}
def StringAtohexOp : QE_StringParse<"string_atohex", QE_Int> {
  let summary = "the hexadecimal number at the start of a string";
}
def StringAtooctOp : QE_StringParse<"string_atooct", QE_Int> {
  let summary = "the octal number at the start of a string";
}
def StringAtobinOp : QE_StringParse<"string_atobin", QE_Int> {
  let summary = "the binary number at the start of a string";
}
def StringAtorealOp : QE_StringParse<"string_atoreal", QE_Real> {
  let summary = "the real number at the start of a string";
}

class QE_StringStore<string mnemonic, Type value> : QE_Op<mnemonic> {
  let arguments = (ins Arg<QE_StringRef, "", [MemWrite]>:$dest,
                       value:$value);
  let assemblyFormat =
      "$dest `,` $value attr-dict `:` type($dest) `,` type($value)";
}
def StringItoaOp : QE_StringStore<"string_itoa", QE_Int> {
  let summary = "store the decimal digits of an integer in a string";
}
def StringHextoaOp : QE_StringStore<"string_hextoa", QE_Int> {
  let summary = "store the hexadecimal digits of an integer in a string";
}
def StringOcttoaOp : QE_StringStore<"string_octtoa", QE_Int> {
  let summary = "store the octal digits of an integer in a string";
}
def StringBintoaOp : QE_StringStore<"string_bintoa", QE_Int> {
  let summary = "store the binary digits of an integer in a string";
}
def StringRealtoaOp : QE_StringStore<"string_realtoa", QE_Real> {
  let summary = "store the digits of a real in a string";
}

def StringPutOp : QE_Op<"string_put"> {
  let summary = "replace the character at an index of a string";
  let description = [{
    Leaves the string unchanged when the index lies outside it or the
    character is 0.
  }];
  let arguments = (ins Arg<QE_StringRef, "", [MemRead, MemWrite]>:$dest,
                       QE_Int:$index, QE_Int:$character);
  let assemblyFormat = [{
    $dest `[` $index `]` `,` $character attr-dict `:` type($dest) `,`
    type($index) `,` type($character)
  }];
}

//===----------------------------------------------------------------------===//
// Format strings
//===----------------------------------------------------------------------===//

def FormatLiteralOp : QE_Op<"fmt_literal", [Pure]> {
  let summary = "literal text of a message";
  let arguments = (ins StrAttr:$literal);
  let results = (outs QE_FormatString:$result);
  let assemblyFormat = "$literal attr-dict";
}

def FormatConcatOp : QE_Op<"fmt_concat", [Pure]> {
  let summary = "join message fragments in order";
  let arguments = (ins Variadic<QE_FormatString>:$inputs);
  let results = (outs QE_FormatString:$result);
  let assemblyFormat = "`(` $inputs `)` attr-dict";
}

def FormatIntOp : QE_Op<"fmt_int", [Pure]> {
  let summary = "an integer written in a radix";
  let description = [{
    Writes the value in the radix of `format`, as a signed number when
    `isSigned` is set. With a width, the text is padded to it on the side
    that `alignment` leaves free, with spaces or zeros.
  }];
  let arguments = (ins QE_Int:$value, IntFormat:$format, IntAlign:$alignment,
                       IntPadding:$padding, OptionalAttr<I32Attr>:$width,
                       UnitAttr:$isSigned);
  let results = (outs QE_FormatString:$result);
  let assemblyFormat = [{
    $format $value `align` $alignment `pad` $padding (`width` $width^)?
    (`signed` $isSigned^)? attr-dict `:` type($value)
  }];
}

def FormatRealOp : QE_Op<"fmt_real", [Pure]> {
  let summary = "a real written in a notation";
  let arguments = (ins QE_Real:$value, RealFormat:$format,
                       IntAlign:$alignment, OptionalAttr<I32Attr>:$width,
                       OptionalAttr<I32Attr>:$precision);
  let results = (outs QE_FormatString:$result);
  let assemblyFormat = [{
    $format $value `align` $alignment (`width` $width^)?
    (`precision` $precision^)? attr-dict `:` type($value)
  }];
}

def FormatCharOp : QE_Op<"fmt_char", [Pure]> {
  let summary = "the character whose code is the low byte of an integer";
  let arguments = (ins QE_Int:$value);
  let results = (outs QE_FormatString:$result);
  let assemblyFormat = "$value attr-dict `:` type($value)";
}

def FormatHierPathOp : QE_Op<"fmt_hier_path", [Pure]> {
  let summary = "the hierarchical name of the enclosing scope";
  let description = [{
    `upper` is set for the upper-case form of the specifier.
  }];
  let arguments = (ins UnitAttr:$upper);
  let results = (outs QE_FormatString:$result);
  let assemblyFormat = "(`upper` $upper^)? attr-dict";
}

#endif // QUARN_EXPR_STRINGS_TD
