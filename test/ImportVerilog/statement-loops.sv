// RUN: svimport %s | FileCheck %s

// A forever loop is left only by a break; its body branches back to itself.
// CHECK-LABEL: quarn.module @forever_break
// CHECK: quarn.procedure initial {
// CHECK-NEXT: cf.br ^[[BODY:bb[0-9]+]]
// CHECK-NEXT: ^[[BODY]]:
// CHECK-NEXT: cf.br ^[[EXIT:bb[0-9]+]]
// CHECK-NEXT: ^[[EXIT]]:
// CHECK-NEXT: quarn.wait_fork
// CHECK-NEXT: quarn.return
module forever_break;
  initial begin
    forever break;
    wait fork;
  end
endmodule

// A foreach dimension counts upwards from its lower to its upper bound
// whatever the direction of its range; check, body, step and exit follow
// each other.
// CHECK-LABEL: quarn.module @foreach_down
// CHECK: quarn.procedure initial {
// CHECK-NEXT: %[[LO:.+]] = quarn.constant 0 : !quarn.i32
// CHECK-NEXT: %i = quarn.variable "i" = %[[LO]] : !quarn.i32 : <!quarn.i32>
// CHECK-NEXT: cf.br ^[[CHECK:bb[0-9]+]]
// CHECK-NEXT: ^[[CHECK]]:
// CHECK-NEXT: %[[HI:.+]] = quarn.constant 3 : !quarn.i32
// CHECK-NEXT: %[[I:.+]] = quarn.read %i
// CHECK-NEXT: %[[LE:.+]] = quarn.sle %[[I]], %[[HI]] : !quarn.i32, !quarn.i32
// CHECK-NEXT: %[[C:.+]] = quarn.to_builtin_int %[[LE]] : !quarn.i1
// CHECK-NEXT: cf.cond_br %[[C]], ^[[BODY:bb[0-9]+]], ^[[EXIT:bb[0-9]+]]
// CHECK-NEXT: ^[[BODY]]:
// CHECK-NEXT: quarn.wait_fork
// CHECK-NEXT: cf.br ^[[STEP:bb[0-9]+]]
// CHECK-NEXT: ^[[STEP]]:
// CHECK-NEXT: %[[OLD:.+]] = quarn.read %i
// CHECK-NEXT: %[[ONE:.+]] = quarn.constant 1 : !quarn.i32
// CHECK-NEXT: %[[NEW:.+]] = quarn.add %[[OLD]], %[[ONE]]
// CHECK-NEXT: quarn.blocking_assign %i, %[[NEW]]
// CHECK-NEXT: cf.br ^[[CHECK]]
// CHECK-NEXT: ^[[EXIT]]:
// CHECK-NEXT: quarn.return
module foreach_down;
  logic [3:0] v;
  initial foreach (v[i]) wait fork;
endmodule

// Negative and ascending bounds: the smaller bound starts, the larger ends.
// CHECK-LABEL: quarn.module @foreach_negative
// CHECK: quarn.constant 4294967294 : !quarn.i32
// CHECK: quarn.variable "k"
// CHECK: quarn.constant 1 : !quarn.i32
// CHECK-NEXT: quarn.read %k
module foreach_negative;
  logic v [-2:1];
  initial foreach (v[k]) ;
endmodule

// In two dimensions the inner loop sits in the outer body, and a break
// leaves only the inner loop: it goes to the inner exit, which steps the
// outer variable.
// CHECK-LABEL: quarn.module @foreach_nested
// CHECK: %i = quarn.variable "i"
// CHECK-NEXT: cf.br ^[[OCHECK:bb[0-9]+]]
// CHECK-NEXT: ^[[OCHECK]]:
// CHECK: cf.cond_br %{{.+}}, ^[[OBODY:bb[0-9]+]], ^[[OEXIT:bb[0-9]+]]
// CHECK-NEXT: ^[[OBODY]]:
// CHECK: %j = quarn.variable "j"
// CHECK-NEXT: cf.br ^[[ICHECK:bb[0-9]+]]
// CHECK-NEXT: ^[[ICHECK]]:
// CHECK-NEXT: quarn.constant 2 : !quarn.i32
// CHECK: cf.cond_br %{{.+}}, ^[[IBODY:bb[0-9]+]], ^[[IEXIT:bb[0-9]+]]
// CHECK-NEXT: ^[[IBODY]]:
// CHECK-NEXT: cf.br ^[[IEXIT]]
// CHECK-NEXT: ^[[ISTEP:bb[0-9]+]]:
// CHECK: quarn.blocking_assign %j
// CHECK-NEXT: cf.br ^[[ICHECK]]
// CHECK-NEXT: ^[[IEXIT]]:
// CHECK-NEXT: cf.br ^[[OSTEP:bb[0-9]+]]
// CHECK-NEXT: ^[[OSTEP]]:
// CHECK: quarn.blocking_assign %i
// CHECK-NEXT: cf.br ^[[OCHECK]]
// CHECK-NEXT: ^[[OEXIT]]:
// CHECK-NEXT: quarn.return
module foreach_nested;
  logic [1:0][2:0] w;
  initial foreach (w[i, j]) break;
endmodule

// Positions without a loop variable are skipped; without any there is no
// loop at all.
// CHECK-LABEL: quarn.module @foreach_skip
// CHECK: quarn.procedure initial {
// CHECK-NEXT: quarn.constant 0 : !quarn.i32
// CHECK-NEXT: %j = quarn.variable "j"
// CHECK-NOT: quarn.variable
// CHECK: quarn.procedure initial {
// CHECK-NEXT: quarn.return
module foreach_skip;
  logic [1:0][2:0] w;
  initial foreach (w[, j]) ;
  initial foreach (w[, ]) ;
endmodule

// for: check, body, step, exit; the initializer stands before the loop and
// a continue goes to the step.
// CHECK-LABEL: quarn.module @for_loop
// CHECK: quarn.procedure initial {
// CHECK-NEXT: %i = quarn.variable "i" : <!quarn.i32>
// CHECK: quarn.blocking_assign %i
// CHECK-NEXT: cf.br ^[[CHECK:bb[0-9]+]]
// CHECK-NEXT: ^[[CHECK]]:
// CHECK: quarn.slt
// CHECK-NEXT: [[C:%.+]] = quarn.to_builtin_int
// CHECK-NEXT: cf.cond_br [[C]], ^[[BODY:bb[0-9]+]], ^[[EXIT:bb[0-9]+]]
// CHECK-NEXT: ^[[BODY]]:
// CHECK-NEXT: cf.br ^[[STEP:bb[0-9]+]]
// CHECK-NEXT: ^[[STEP]]:
// CHECK: quarn.add
// CHECK-NEXT: quarn.blocking_assign %i
// CHECK-NEXT: cf.br ^[[CHECK]]
// CHECK-NEXT: ^[[EXIT]]:
// CHECK-NEXT: quarn.return
module for_loop;
  initial begin
    int i;
    for (i = 0; i < 4; i++) continue;
  end
endmodule

// repeat counts a 32-bit two-valued copy of its count down in a block
// argument, whatever the count's own type.
// CHECK-LABEL: quarn.module @repeat_loop
// CHECK: quarn.procedure initial {
// CHECK-NEXT: [[N:%.+]] = quarn.read %n : <!quarn.l4>
// CHECK-NEXT: [[N32:%.+]] = quarn.zext [[N]] : !quarn.l4 -> !quarn.l32
// CHECK-NEXT: [[N2:%.+]] = quarn.logic_to_int [[N32]] : !quarn.l32
// CHECK-NEXT: cf.br ^[[CHECK:bb[0-9]+]]([[N2]] : !quarn.i32)
// CHECK-NEXT: ^[[CHECK]]([[LEFT:%.+]]: !quarn.i32):
// CHECK-NEXT: [[NZ:%.+]] = quarn.bool_cast [[LEFT]] : !quarn.i32
// CHECK-NEXT: [[C:%.+]] = quarn.to_builtin_int [[NZ]] : !quarn.i1
// CHECK-NEXT: cf.cond_br [[C]], ^[[BODY:bb[0-9]+]], ^[[EXIT:bb[0-9]+]]
// CHECK-NEXT: ^[[BODY]]:
// CHECK-NEXT: quarn.wait_fork
// CHECK-NEXT: cf.br ^[[STEP:bb[0-9]+]]
// CHECK-NEXT: ^[[STEP]]:
// CHECK-NEXT: [[ONE:%.+]] = quarn.constant 1 : !quarn.i32
// CHECK-NEXT: [[NEXT:%.+]] = quarn.sub [[LEFT]], [[ONE]] : !quarn.i32, !quarn.i32
// CHECK-NEXT: cf.br ^[[CHECK]]([[NEXT]] : !quarn.i32)
// CHECK-NEXT: ^[[EXIT]]:
// CHECK-NEXT: quarn.return
module repeat_loop(input logic [3:0] n);
  initial repeat (n) wait fork;
endmodule

// while checks first; do-while enters the body first, and its continue
// goes to the check, which comes after the body.
// CHECK-LABEL: quarn.module @while_loops
// CHECK: quarn.procedure initial {
// CHECK-NEXT: cf.br ^[[CHECK:bb[0-9]+]]
// CHECK-NEXT: ^[[CHECK]]:
// CHECK-NEXT: quarn.read %c
// CHECK-NEXT: quarn.logic_to_int
// CHECK-NEXT: [[C:%.+]] = quarn.to_builtin_int
// CHECK-NEXT: cf.cond_br [[C]], ^[[BODY:bb[0-9]+]], ^[[EXIT:bb[0-9]+]]
// CHECK-NEXT: ^[[BODY]]:
// CHECK-NEXT: quarn.wait_fork
// CHECK-NEXT: cf.br ^[[CHECK]]
// CHECK-NEXT: ^[[EXIT]]:
// CHECK-NEXT: cf.br ^[[DOBODY:bb[0-9]+]]
// CHECK-NEXT: ^[[DOBODY]]:
// CHECK-NEXT: cf.br ^[[DOCHECK:bb[0-9]+]]
// CHECK-NEXT: ^[[DOCHECK]]:
// CHECK-NEXT: quarn.read %c
// CHECK-NEXT: quarn.logic_to_int
// CHECK-NEXT: [[C:%.+]] = quarn.to_builtin_int
// CHECK-NEXT: cf.cond_br [[C]], ^[[DOBODY]], ^[[DOEXIT:bb[0-9]+]]
// CHECK-NEXT: ^[[DOEXIT]]:
// CHECK-NEXT: quarn.return
module while_loops(input logic c);
  initial begin
    while (c) wait fork;
    do continue; while (c);
  end
endmodule

// Variables declared in a for header are created in order before the loop,
// each seeing the ones before it.
// CHECK-LABEL: quarn.module @for_decls
// CHECK: quarn.procedure initial {
// CHECK-NEXT: [[ZERO:%.+]] = quarn.constant 0 : !quarn.i32
// CHECK-NEXT: %i = quarn.variable "i" = [[ZERO]] : !quarn.i32 : <!quarn.i32>
// CHECK-NEXT: [[I:%.+]] = quarn.read %i : <!quarn.i32>
// CHECK-NEXT: %j = quarn.variable "j" = [[I]] : !quarn.i32 : <!quarn.i32>
// CHECK-NEXT: cf.br ^[[CHECK:bb[0-9]+]]
// A missing stop condition always enters the body; only a break leaves.
// CHECK-NEXT: ^[[CHECK]]:
// CHECK-NEXT: cf.br ^[[BODY:bb[0-9]+]]
// CHECK-NEXT: ^[[BODY]]:
// CHECK-NEXT: cf.br ^[[EXIT:bb[0-9]+]]
// CHECK-NEXT: ^[[STEP:bb[0-9]+]]:
// CHECK-NEXT: cf.br ^[[CHECK]]
// CHECK-NEXT: ^[[EXIT]]:
// CHECK-NEXT: quarn.return
// Without a break, nothing follows the loop.
// CHECK: quarn.procedure initial {
// CHECK-NEXT: cf.br ^[[CHECK:bb[0-9]+]]
// CHECK-NEXT: ^[[CHECK]]:
// CHECK-NEXT: cf.br ^[[BODY:bb[0-9]+]]
// CHECK-NEXT: ^[[BODY]]:
// CHECK-NEXT: cf.br ^[[STEP:bb[0-9]+]]
// CHECK-NEXT: ^[[STEP]]:
// CHECK-NEXT: cf.br ^[[CHECK]]
// CHECK-NEXT: }
module for_decls;
  initial for (int i = 0, j = i;;) break;
  initial for (;;) ;
endmodule
