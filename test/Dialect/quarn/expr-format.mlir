// RUN: quarn-opt %s | quarn-opt | FileCheck %s

// The fragments of a formatted message: every option is printed only when
// it is set.
// CHECK-LABEL: func.func @fragments
func.func @fragments(%i: !quarn.l8, %t: !quarn.i64, %d: !quarn.f64) {
  // CHECK-NEXT: %[[A:.*]] = quarn.fmt_literal "x="
  // CHECK-NEXT: quarn.fmt_literal ""
  // CHECK-NEXT: quarn.fmt_literal "\0A"
  // CHECK-NEXT: %[[B:.*]] = quarn.fmt_int decimal %arg0 align right pad space width 5 signed : !quarn.l8
  // CHECK-NEXT: quarn.fmt_int hex_upper %arg0 align left pad zero : !quarn.l8
  // CHECK-NEXT: quarn.fmt_int decimal %arg1 align right pad zero width 20 : !quarn.i64
  // CHECK-NEXT: quarn.fmt_real float %arg2 align right width 8 precision 3 : !quarn.f64
  // CHECK-NEXT: quarn.fmt_real general %arg2 align left : !quarn.f64
  // CHECK-NEXT: quarn.fmt_char %arg0 : !quarn.l8
  // CHECK-NEXT: quarn.fmt_hier_path{{$}}
  // CHECK-NEXT: quarn.fmt_hier_path upper
  // CHECK-NEXT: quarn.fmt_concat(%[[A]], %[[B]])
  %0 = quarn.fmt_literal "x="
  %1 = quarn.fmt_literal ""
  %2 = quarn.fmt_literal "\n"
  %3 = quarn.fmt_int decimal %i align right pad space width 5 signed : !quarn.l8
  %4 = quarn.fmt_int hex_upper %i align left pad zero : !quarn.l8
  %5 = quarn.fmt_int decimal %t align right pad zero width 20 : !quarn.i64
  %6 = quarn.fmt_real float %d align right width 8 precision 3 : !quarn.f64
  %7 = quarn.fmt_real general %d align left : !quarn.f64
  %8 = quarn.fmt_char %i : !quarn.l8
  %9 = quarn.fmt_hier_path
  %10 = quarn.fmt_hier_path upper
  %11 = quarn.fmt_concat(%0, %3)
  return
}
