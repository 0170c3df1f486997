// RUN: quarn-opt %s | quarn-opt | FileCheck %s
// RUN: quarn-opt %s --mlir-print-op-generic | FileCheck %s --check-prefix=TYPE

// CHECK-LABEL: func.func @tasks
func.func @tasks(%m: !quarn.format_string, %fd: !quarn.i32) {
  // CHECK-NEXT: quarn.display %arg0
  // CHECK-NEXT: quarn.fdisplay %arg1, %arg0 : !quarn.i32
  // CHECK-NEXT: quarn.severity warning %arg0
  // CHECK-NEXT: quarn.finish_message{{$}}
  // CHECK-NEXT: quarn.finish_message stats
  // CHECK-NEXT: quarn.finish 1
  // CHECK-NEXT: quarn.stop
  // CHECK-NEXT: quarn.fclose %arg1 : !quarn.i32
  // CHECK-NEXT: quarn.fflush %arg1 : !quarn.i32
  // CHECK-NEXT: quarn.fflush{{$}}
  quarn.display %m
  quarn.fdisplay %fd, %m : !quarn.i32
  quarn.severity warning %m
  quarn.finish_message
  quarn.finish_message stats
  quarn.finish 1
  quarn.stop
  quarn.fclose %fd : !quarn.i32
  quarn.fflush %fd : !quarn.i32
  quarn.fflush
  return
}

// CHECK-LABEL: func.func @functions
// TYPE-LABEL: sym_name = "functions"
func.func @functions(%name: !quarn.string, %lo: !quarn.i32, %hi: !quarn.l16,
                     %seed: !quarn.ref<!quarn.i32>, %v: !quarn.l8) {
  // CHECK-NEXT: quarn.fopen %arg0 mode r_update
  // CHECK-NEXT: quarn.fopen %arg0{{$}}
  // CHECK-NEXT: quarn.time
  // CHECK-NEXT: quarn.urandom_range %arg1, %arg1 seed %arg3 : !quarn.i32, !quarn.i32, !quarn.ref<!quarn.i32>
  // CHECK-NEXT: quarn.urandom_range %arg1, %arg2 : !quarn.i32, !quarn.l16
  // CHECK-NEXT: quarn.clog2 %arg4 : !quarn.l8
  // CHECK-NEXT: quarn.plusargs_test "verbose" : !quarn.i1
  // CHECK-NEXT: quarn.plusargs_value "n=%d" : !quarn.i1, !quarn.l8
  // TYPE: "quarn.fopen"({{.*}}) <{mode = 3 : i32}> : (!quarn.string) -> !quarn.i32
  // TYPE: "quarn.time"() : () -> !quarn.time
  // TYPE: "quarn.urandom_range"({{.*}}) : (!quarn.i32, !quarn.i32, !quarn.ref<!quarn.i32>) -> !quarn.i32
  // TYPE: "quarn.clog2"({{.*}}) : (!quarn.l8) -> !quarn.i32
  %0 = quarn.fopen %name mode r_update
  %1 = quarn.fopen %name
  %2 = quarn.time
  %3 = quarn.urandom_range %lo, %lo seed %seed : !quarn.i32, !quarn.i32, !quarn.ref<!quarn.i32>
  %4 = quarn.urandom_range %lo, %hi : !quarn.i32, !quarn.l16
  %5 = quarn.clog2 %v : !quarn.l8
  %6 = quarn.plusargs_test "verbose" : !quarn.i1
  %7:2 = quarn.plusargs_value "n=%d" : !quarn.i1, !quarn.l8
  return
}

// Real functions keep the real type; the bit conversions map between reals
// and two-valued integers of their width.
// CHECK-LABEL: func.func @math
// TYPE-LABEL: sym_name = "math"
func.func @math(%d: !quarn.f64, %s: !quarn.f32, %b: !quarn.i64, %c: !quarn.l32) {
  // CHECK-NEXT: quarn.ln %arg0 : !quarn.f64
  // CHECK-NEXT: quarn.log10 %arg1 : !quarn.f32
  // CHECK-NEXT: quarn.exp %arg0 : !quarn.f64
  // CHECK-NEXT: quarn.sqrt %arg0 : !quarn.f64
  // CHECK-NEXT: quarn.floor %arg0 : !quarn.f64
  // CHECK-NEXT: quarn.ceil %arg0 : !quarn.f64
  // CHECK-NEXT: quarn.sin %arg0 : !quarn.f64
  // CHECK-NEXT: quarn.cos %arg0 : !quarn.f64
  // CHECK-NEXT: quarn.tan %arg0 : !quarn.f64
  // CHECK-NEXT: quarn.asin %arg0 : !quarn.f64
  // CHECK-NEXT: quarn.acos %arg0 : !quarn.f64
  // CHECK-NEXT: quarn.atan %arg0 : !quarn.f64
  // CHECK-NEXT: quarn.sinh %arg0 : !quarn.f64
  // CHECK-NEXT: quarn.cosh %arg0 : !quarn.f64
  // CHECK-NEXT: quarn.tanh %arg0 : !quarn.f64
  // CHECK-NEXT: quarn.asinh %arg0 : !quarn.f64
  // CHECK-NEXT: quarn.acosh %arg0 : !quarn.f64
  // CHECK-NEXT: quarn.atanh %arg1 : !quarn.f32
  // CHECK-NEXT: quarn.sqrt %arg2 : !quarn.i64
  // CHECK-NEXT: quarn.realtobits %arg0 : !quarn.f64
  // CHECK-NEXT: quarn.bitstoreal %arg2 : !quarn.i64
  // CHECK-NEXT: quarn.shortrealtobits %arg1 : !quarn.f32
  // CHECK-NEXT: quarn.bitstoshortreal %arg3 : !quarn.l32
  // TYPE: "quarn.log10"({{.*}}) : (!quarn.f32) -> !quarn.f32
  // TYPE: "quarn.atanh"({{.*}}) : (!quarn.f32) -> !quarn.f32
  // TYPE: "quarn.sqrt"({{.*}}) : (!quarn.i64) -> !quarn.f64
  // TYPE: "quarn.realtobits"({{.*}}) : (!quarn.f64) -> !quarn.i64
  // TYPE: "quarn.bitstoreal"({{.*}}) : (!quarn.i64) -> !quarn.f64
  // TYPE: "quarn.shortrealtobits"({{.*}}) : (!quarn.f32) -> !quarn.i32
  // TYPE: "quarn.bitstoshortreal"({{.*}}) : (!quarn.l32) -> !quarn.f32
  %0 = quarn.ln %d : !quarn.f64
  %1 = quarn.log10 %s : !quarn.f32
  %2 = quarn.exp %d : !quarn.f64
  %3 = quarn.sqrt %d : !quarn.f64
  %4 = quarn.floor %d : !quarn.f64
  %5 = quarn.ceil %d : !quarn.f64
  %6 = quarn.sin %d : !quarn.f64
  %7 = quarn.cos %d : !quarn.f64
  %8 = quarn.tan %d : !quarn.f64
  %9 = quarn.asin %d : !quarn.f64
  %10 = quarn.acos %d : !quarn.f64
  %11 = quarn.atan %d : !quarn.f64
  %12 = quarn.sinh %d : !quarn.f64
  %13 = quarn.cosh %d : !quarn.f64
  %14 = quarn.tanh %d : !quarn.f64
  %15 = quarn.asinh %d : !quarn.f64
  %16 = quarn.acosh %d : !quarn.f64
  %17 = quarn.atanh %s : !quarn.f32
  %18 = quarn.sqrt %b : !quarn.i64
  %19 = quarn.realtobits %d : !quarn.f64
  %20 = quarn.bitstoreal %b : !quarn.i64
  %21 = quarn.shortrealtobits %s : !quarn.f32
  %22 = quarn.bitstoshortreal %c : !quarn.l32
  return
}
