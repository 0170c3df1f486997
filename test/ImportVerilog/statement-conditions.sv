// RUN: svimport %s | FileCheck %s

// An if branches on its condition made a two-valued builtin bit; then,
// else and exit blocks follow the current block in that order.
// CHECK-LABEL: quarn.module @if_else
// CHECK: quarn.procedure initial {
// CHECK-NEXT: [[C:%.+]] = quarn.read %c : <!quarn.l1>
// CHECK-NEXT: [[C2:%.+]] = quarn.logic_to_int [[C]] : !quarn.l1
// CHECK-NEXT: [[I1:%.+]] = quarn.to_builtin_int [[C2]] : !quarn.i1
// CHECK-NEXT: cf.cond_br [[I1]], ^[[THEN:bb[0-9]+]], ^[[ELSE:bb[0-9]+]]
// CHECK-NEXT: ^[[THEN]]:
// CHECK-NEXT: quarn.read %a
// CHECK-NEXT: quarn.blocking_assign %y
// CHECK-NEXT: cf.br ^[[EXIT:bb[0-9]+]]
// CHECK-NEXT: ^[[ELSE]]:
// CHECK-NEXT: quarn.read %b
// CHECK-NEXT: quarn.blocking_assign %y
// CHECK-NEXT: cf.br ^[[EXIT]]
// CHECK-NEXT: ^[[EXIT]]:
// CHECK-NEXT: quarn.return
// A multi-bit condition is bool-cast first; without else the false edge
// goes to the exit.
// CHECK: quarn.procedure initial {
// CHECK-NEXT: [[V:%.+]] = quarn.read %v : <!quarn.l4>
// CHECK-NEXT: [[B:%.+]] = quarn.bool_cast [[V]] : !quarn.l4
// CHECK-NEXT: [[B2:%.+]] = quarn.logic_to_int [[B]] : !quarn.l1
// CHECK-NEXT: [[I1:%.+]] = quarn.to_builtin_int [[B2]] : !quarn.i1
// CHECK-NEXT: cf.cond_br [[I1]], ^[[THEN:bb[0-9]+]], ^[[EXIT:bb[0-9]+]]
// CHECK-NEXT: ^[[THEN]]:
// CHECK: cf.br ^[[EXIT]]
// CHECK-NEXT: ^[[EXIT]]:
// CHECK-NEXT: quarn.return
module if_else(input logic c, a, b, input logic [3:0] v);
  logic y;
  initial if (c) y = a; else y = b;
  initial if (v) y = a;
endmodule

// Whether the fall-through of a plain case acts as its last item: only when
// the item constants are exactly every value of the case type.
// CHECK-LABEL: quarn.module @case_cover
// Items 0 to 3 of a 2-bit value: the fall-through goes to the last item and
// the default is not converted.
// CHECK: quarn.procedure initial {
// CHECK: [[S:%.+]] = quarn.read %s : <!quarn.l2>
// CHECK: quarn.case_eq [[S]], %{{.+}} : !quarn.l2, !quarn.l2
// CHECK: quarn.case_eq [[S]], %{{.+}} : !quarn.l2, !quarn.l2
// CHECK: quarn.case_eq [[S]], %{{.+}} : !quarn.l2, !quarn.l2
// CHECK: quarn.case_eq [[S]], %{{.+}} : !quarn.l2, !quarn.l2
// CHECK-NEXT: [[M:%.+]] = quarn.to_builtin_int
// CHECK-NEXT: cf.cond_br [[M]], ^[[LAST:bb[0-9]+]], ^[[FALL:bb[0-9]+]]
// CHECK-NEXT: ^[[LAST]]:
// CHECK-NEXT: quarn.read %d
// CHECK-NEXT: quarn.blocking_assign %y
// CHECK-NEXT: cf.br ^[[EXIT:bb[0-9]+]]
// CHECK-NEXT: ^[[FALL]]:
// CHECK-NEXT: cf.br ^[[LAST]]
// CHECK-NEXT: ^[[EXIT]]:
// CHECK-NEXT: quarn.return
// Items 0, 1, 2, 2 leave out a value: the default is converted.
// CHECK: quarn.procedure initial {
// CHECK-COUNT-4: quarn.case_eq
// CHECK-NEXT: quarn.to_builtin_int
// CHECK-NEXT: cf.cond_br %{{.+}}, ^{{bb[0-9]+}}, ^[[FALL:bb[0-9]+]]
// CHECK: ^[[FALL]]:
// CHECK-NEXT: quarn.read %e
// CHECK-NEXT: quarn.blocking_assign %y
// CHECK-NEXT: cf.br ^[[EXIT:bb[0-9]+]]
// CHECK-NEXT: ^[[EXIT]]:
// CHECK-NEXT: quarn.return
// A 1-bit case with items 1 and 1 does not cover 0; no default: the
// fall-through goes to the exit.
// CHECK: quarn.procedure initial {
// CHECK-COUNT-2: quarn.case_eq
// CHECK-NEXT: quarn.to_builtin_int
// CHECK-NEXT: cf.cond_br %{{.+}}, ^{{bb[0-9]+}}, ^[[FALL:bb[0-9]+]]
// CHECK: ^[[FALL]]:
// CHECK-NEXT: cf.br ^[[EXIT:bb[0-9]+]]
// CHECK-NEXT: ^[[EXIT]]:
// CHECK-NEXT: quarn.return
// casez and casex compare with their own operations and never cover.
// CHECK: quarn.procedure initial {
// CHECK: quarn.casez_eq %{{.+}}, %{{.+}} : !quarn.l1, !quarn.l1
// CHECK: quarn.casez_eq %{{.+}}, %{{.+}} : !quarn.l1, !quarn.l1
// CHECK: quarn.read %e
// CHECK: quarn.procedure initial {
// CHECK: quarn.casexz_eq %{{.+}}, %{{.+}} : !quarn.l2, !quarn.l2
module case_cover(input logic [1:0] s, input logic t, a, b, c, d, e);
  logic y;
  initial
    case (s)
      2'd0: y = a;
      2'd1: y = b;
      2'd2: y = c;
      2'd3: y = d;
      default: y = e;
    endcase
  initial
    case (s)
      2'd0: y = a;
      2'd1, 2'd2: y = b;
      2'd2: y = d;
      default: y = e;
    endcase
  initial
    case (t)
      1'b1: y = a;
      1'b1: y = b;
    endcase
  initial
    casez (t)
      1'b0: y = a;
      1'b1: y = b;
      default: y = e;
    endcase
  initial
    casex (s)
      2'b1x: y = a;
    endcase
endmodule

// Each group's statement block stands after its tests and before the next
// group's tests; items of one group share its block.
// CHECK-LABEL: quarn.module @case_order
// CHECK: [[S:%.+]] = quarn.read %s
// CHECK: cf.cond_br %{{.+}}, ^[[G0:bb[0-9]+]], ^[[T1:bb[0-9]+]]
// CHECK-NEXT: ^[[G0]]:
// CHECK-NEXT: quarn.read %a
// CHECK-NEXT: quarn.blocking_assign
// CHECK-NEXT: cf.br ^[[EXIT:bb[0-9]+]]
// CHECK-NEXT: ^[[T1]]:
// CHECK: cf.cond_br %{{.+}}, ^[[G1:bb[0-9]+]], ^[[T2:bb[0-9]+]]
// CHECK-NEXT: ^[[T2]]:
// CHECK: cf.cond_br %{{.+}}, ^[[G1]], ^[[FALL:bb[0-9]+]]
// CHECK-NEXT: ^[[G1]]:
// CHECK-NEXT: quarn.read %b
// CHECK-NEXT: quarn.blocking_assign
// CHECK-NEXT: cf.br ^[[EXIT]]
// CHECK-NEXT: ^[[FALL]]:
// CHECK-NEXT: cf.br ^[[EXIT]]
// CHECK-NEXT: ^[[EXIT]]:
module case_order(input logic [2:0] s, input logic a, b);
  logic y;
  initial
    case (s)
      3'd0: y = a;
      3'd1, 3'd2: y = b;
    endcase
endmodule

// An if whose branches both leave the procedure leaves no exit block; what
// follows is unreachable.
// CHECK-LABEL: quarn.module @both_leave
// CHECK: quarn.procedure initial {
// CHECK: cf.cond_br %{{.+}}, ^[[THEN:bb[0-9]+]], ^[[ELSE:bb[0-9]+]]
// CHECK-NEXT: ^[[THEN]]:
// CHECK-NEXT: cf.br ^[[LOOP1:bb[0-9]+]]
// CHECK: ^[[ELSE]]:
// CHECK-NEXT: cf.br ^[[LOOP2:bb[0-9]+]]
// CHECK-NEXT: ^[[LOOP2]]:
// CHECK-NEXT: cf.br ^[[LOOP2]]
// CHECK-NEXT: }
module both_leave(input logic c);
  logic y;
  initial begin
    if (c) forever ; else forever ;
    y = c;
  end
endmodule

// The attribute full_case makes the last item take the fall-through of a
// plain case without default; with a default, or on casez, the default
// path stays.
// CHECK-LABEL: quarn.module @full_case
// CHECK: quarn.procedure initial {
// CHECK-COUNT-2: quarn.case_eq
// CHECK-NEXT: quarn.to_builtin_int
// CHECK-NEXT: cf.cond_br %{{.+}}, ^[[LAST:bb[0-9]+]], ^[[FALL:bb[0-9]+]]
// CHECK-NEXT: ^[[LAST]]:
// CHECK-NEXT: quarn.read %b
// CHECK: ^[[FALL]]:
// CHECK-NEXT: cf.br ^[[LAST]]
// CHECK: quarn.procedure initial {
// CHECK-COUNT-2: quarn.case_eq
// CHECK-NEXT: quarn.to_builtin_int
// CHECK-NEXT: cf.cond_br %{{.+}}, ^{{bb[0-9]+}}, ^[[FALL:bb[0-9]+]]
// CHECK: ^[[FALL]]:
// CHECK-NEXT: quarn.read %e
// CHECK: quarn.procedure initial {
// CHECK-COUNT-2: quarn.casez_eq
// CHECK-NEXT: quarn.to_builtin_int
// CHECK-NEXT: cf.cond_br %{{.+}}, ^{{bb[0-9]+}}, ^[[FALL:bb[0-9]+]]
// CHECK: ^[[FALL]]:
// CHECK-NEXT: cf.br ^[[EXIT:bb[0-9]+]]
// CHECK-NEXT: ^[[EXIT]]:
// CHECK-NEXT: quarn.return
module full_case(input logic [1:0] s, input logic a, b, e);
  logic y;
  initial
    (* full_case *)
    case (s)
      2'd0: y = a;
      2'd1: y = b;
    endcase
  initial
    (* full_case *)
    case (s)
      2'd0: y = a;
      2'd1: y = b;
      default: y = e;
    endcase
  initial
    (* full_case *)
    casez (s)
      2'd0: y = a;
      2'd1: y = b;
    endcase
endmodule
