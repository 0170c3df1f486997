// RUN: quarn-opt %s | quarn-opt | FileCheck %s

// CHECK-LABEL: zov.module @counter : !zov.module<input clk: i1, input "en 1": i8, output q: i8>
// CHECK-NEXT: ^bb0(%[[CLK:.*]]: i1, %[[EN:.*]]: i8):
// CHECK-NEXT:   %[[Z:.*]] = zov.constant 0 : i8
// CHECK-NEXT:   zov.output %[[Z]] : i8
zov.module @counter : !zov.module<input clk: i1, input "en 1": i8, output q: i8> {
^bb0(%clk: i1, %en: i8):
  %c0 = zov.constant 0 : i8
  zov.output %c0 : i8
}

// CHECK-LABEL: zov.module private @empty : !zov.module<>
// CHECK-NEXT: zov.output
zov.module private @empty : !zov.module<> {
  zov.output
}

// Constants of every width, the zero width included.
// CHECK-LABEL: zov.module @widths
// CHECK: zov.output %{{.*}}, %{{.*}}, %{{.*}} : i0, i1, i64
zov.module @widths : !zov.module<output a: i0, output b: i1, output c: i64> {
  %a = zov.constant 0 : i0
  %b = zov.constant true
  %c = zov.constant -1 : i64
  zov.output %a, %b, %c : i0, i1, i64
}
