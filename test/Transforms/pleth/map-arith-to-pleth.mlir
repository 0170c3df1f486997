// RUN: quarn-opt %s --map-arith-to-pleth | FileCheck %s
// RUN: quarn-opt %s --map-arith-to-pleth=two-state | FileCheck %s --check-prefix=BIN

// CHECK-LABEL: func.func @mapped
// CHECK-SAME: (%[[A:.*]]: i8, %[[B:.*]]: i8, %[[C:.*]]: i1, %[[N:.*]]: i4)
func.func @mapped(%a: i8, %b: i8, %c: i1, %n: i4)
    -> (i8, i8, i8, i8, i8, i4, i8, i8) {
  // CHECK-NEXT: %[[K:.*]] = zov.constant 42 : i8
  %k = arith.constant 42 : i8
  // CHECK-NEXT: %[[ADD:.*]] = pleth.add %[[A]], %[[K]] : i8
  // BIN: pleth.add bin
  %add = arith.addi %a, %k : i8
  // CHECK-NEXT: %[[SUB:.*]] = pleth.sub %[[A]], %[[B]] : i8
  // BIN: pleth.sub bin
  %sub = arith.subi %a, %b : i8
  // CHECK-NEXT: %[[AND:.*]] = pleth.and %[[A]], %[[B]] : i8
  // BIN: pleth.and bin
  %and = arith.andi %a, %b : i8
  // CHECK-NEXT: %[[LT:.*]] = pleth.icmp ult %[[A]], %[[B]] : i8
  // BIN: pleth.icmp bin ult
  %lt = arith.cmpi ult, %a, %b : i8
  // CHECK-NEXT: %[[MUX:.*]] = pleth.mux %[[LT]], %[[ADD]], %[[SUB]] : i8
  // BIN: pleth.mux bin
  %mux = arith.select %lt, %add, %sub : i8
  // CHECK-NEXT: %[[LOW:.*]] = pleth.extract %[[A]] from 0 : (i8) -> i4
  %low = arith.trunci %a : i8 to i4
  // CHECK-NEXT: %[[ZEROS:.*]] = zov.constant 0 : i4
  // CHECK-NEXT: %[[WIDE:.*]] = pleth.concat %[[ZEROS]], %[[N]] : i4, i4
  %wide = arith.extui %n : i4 to i8
  // CHECK-NEXT: %[[GE:.*]] = pleth.icmp sge %[[A]], %[[B]] : i8
  %ge = arith.cmpi sge, %a, %b : i8
  // CHECK-NEXT: %[[BOOL:.*]] = zov.constant true
  %true = arith.constant true
  // CHECK-NEXT: pleth.mux %[[GE]], %[[BOOL]], %[[C]] : i1
  %pick = arith.select %ge, %true, %c : i1
  // CHECK-NEXT: %[[PICKED:.*]] = pleth.mux %{{.*}}, %[[AND]], %[[MUX]] : i8
  %picked = arith.select %pick, %and, %mux : i8
  // CHECK-NEXT: return %[[ADD]], %[[SUB]], %[[AND]], %[[MUX]], %[[PICKED]], %[[LOW]], %[[WIDE]], %[[K]]
  return %add, %sub, %and, %mux, %picked, %low, %wide, %k
    : i8, i8, i8, i8, i8, i4, i8, i8
}

// Operations with no pleth counterpart, and operations on index, float or
// vector values, stay as they are.
// CHECK-LABEL: func.func @kept
func.func @kept(%a: i8, %b: i8, %i: index, %f: f32, %v: vector<2xi8>, %c: i1)
    -> (i8, index, f32, vector<2xi8>, i16, index) {
  // CHECK-NEXT: arith.muli
  %mul = arith.muli %a, %b : i8
  // CHECK-NEXT: arith.addi %{{.*}}, %{{.*}} : index
  %idx = arith.addi %i, %i : index
  // CHECK-NEXT: arith.addf
  %flt = arith.addf %f, %f : f32
  // CHECK-NEXT: arith.addi %{{.*}}, %{{.*}} : vector<2xi8>
  %vec = arith.addi %v, %v : vector<2xi8>
  // CHECK-NEXT: arith.extsi
  %sext = arith.extsi %a : i8 to i16
  // CHECK-NEXT: arith.constant 3 : index
  %three = arith.constant 3 : index
  return %mul, %idx, %flt, %vec, %sext, %three
    : i8, index, f32, vector<2xi8>, i16, index
}

// The pass reaches into the bodies of hardware modules.
// CHECK-LABEL: zov.module @m
// CHECK-NEXT: ^bb0(%[[X:.*]]: i8):
// CHECK-NEXT: %[[SUM:.*]] = pleth.add %[[X]], %[[X]] : i8
// CHECK-NEXT: zov.output %[[SUM]] : i8
zov.module @m : !zov.module<input x: i8, output y: i8> {
^bb0(%x: i8):
  %0 = arith.addi %x, %x : i8
  zov.output %0 : i8
}
