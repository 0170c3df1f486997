// RUN: svimport %s | FileCheck %s

// Increments and assignments used as values: the variable is written first,
// and the expression gives the old value (postfix) or the value written
// (prefix forms and assignments).

module side_effects;
  int a, b, x, y;
  initial begin
    b = a++;
    b = --a;
    x = (y += 2);
    if ((a = b) != 0) x = 1;
  end
endmodule

// CHECK:      quarn.procedure initial {
// CHECK-NEXT:   [[OLD:%.+]] = quarn.read %a : <!quarn.i32>
// CHECK-NEXT:   [[ONE:%.+]] = quarn.constant 1 : !quarn.i32
// CHECK-NEXT:   [[NEW:%.+]] = quarn.add [[OLD]], [[ONE]]
// CHECK-NEXT:   quarn.blocking_assign %a, [[NEW]]
// CHECK-NEXT:   quarn.blocking_assign %b, [[OLD]]
// CHECK-NEXT:   [[OLD:%.+]] = quarn.read %a : <!quarn.i32>
// CHECK-NEXT:   [[ONE:%.+]] = quarn.constant 1 : !quarn.i32
// CHECK-NEXT:   [[NEW:%.+]] = quarn.sub [[OLD]], [[ONE]]
// CHECK-NEXT:   quarn.blocking_assign %a, [[NEW]]
// CHECK-NEXT:   quarn.blocking_assign %b, [[NEW]]
// CHECK-NEXT:   [[Y:%.+]] = quarn.read %y : <!quarn.i32>
// CHECK-NEXT:   [[TWO:%.+]] = quarn.constant 2 : !quarn.i32
// CHECK-NEXT:   [[SUM:%.+]] = quarn.add [[Y]], [[TWO]]
// CHECK-NEXT:   quarn.blocking_assign %y, [[SUM]]
// CHECK-NEXT:   quarn.blocking_assign %x, [[SUM]]
// CHECK-NEXT:   [[B:%.+]] = quarn.read %b : <!quarn.i32>
// CHECK-NEXT:   quarn.blocking_assign %a, [[B]]
// CHECK-NEXT:   [[ZERO:%.+]] = quarn.constant 0 : !quarn.i32
// CHECK-NEXT:   quarn.ne [[B]], [[ZERO]]
