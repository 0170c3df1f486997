//===- InterfaceTest.cpp - Interfaces, modports and virtual interfaces ----===//
//
// Interface ports (named, generic, arrayed, with modports), modport
// members (directions, expressions, imported and exported subroutines,
// clocking blocks) and virtual interface handles: their values, members,
// parameter overrides and assignment compatibility.
//
//===----------------------------------------------------------------------===//

#include "Conformance.h"

namespace orvix::test {
namespace {

/// A parameterized bus used by most cases below.
#define BUS_IF                                                                 \
  "interface bus #(parameter int W = 8)(input logic clk);\n"                   \
  "  logic [W-1:0] data;\n"                                                    \
  "  logic valid, ready;\n"                                                    \
  "  modport src(output data, valid, input ready, clk);\n"                     \
  "  modport dst(input data, valid, clk, output ready);\n"                     \
  "  task automatic send(input logic [W-1:0] d);\n"                            \
  "    data <= d; valid <= 1;\n"                                               \
  "  endtask\n"                                                                \
  "endinterface\n"

// Each row holds a case name, the SystemVerilog source to check and, for rejected sources, a third
// string naming the expected diagnostic. A row with two initializers leaves that third field at
// its default and stands for source that should be accepted. The third string therefore decides
// the meaning of a row, not its place in the table: ModportParameterVisible sits among the misuse
// cases but has no diagnostic, because reading p.W through modport mp is legal although mp lists
// only a. With the override 6, N becomes 6 and copy is as wide as p.a.
const ConformanceCase interfaceCases[] = {
    // Interface ports.
    {"NamedPortWithModport", BUS_IF R"sv(
module producer(bus.src b);
  always_ff @(posedge b.clk) if (b.ready) b.data <= b.data + 1;
endmodule
module top;
  logic clk;
  bus u(clk);
  producer p(.b(u.src));
endmodule)sv"},
    {"ModportChosenAtConnection", BUS_IF R"sv(
module consumer(bus b);
  assign b.ready = b.valid;
endmodule
module top;
  logic clk;
  bus u(clk);
  consumer c(u.dst);
endmodule)sv"},
    {"GenericInterfacePort", BUS_IF R"sv(
module any(interface b);
  initial $display(b.data);
endmodule
module any_mp(interface.dst b);
  initial $display(b.valid);
endmodule
module top;
  logic clk;
  bus u(clk);
  any a(u);
  any_mp m(u);
endmodule)sv"},
    {"InterfacePortArray", BUS_IF R"sv(
module arb(bus.dst b[4]);
  for (genvar i = 0; i < 4; i++) begin : g
    assign b[i].ready = b[i].valid;
  end
endmodule
module top;
  logic clk;
  bus u[4](clk);
  arb a(.b(u));
endmodule)sv"},
    {"InterfaceArrayElementPort", BUS_IF R"sv(
module one(bus.dst b);
  assign b.ready = 1;
endmodule
module top;
  logic clk;
  bus u[2](clk);
  one o0(u[0]);
  one o1(.b(u[1]));
endmodule)sv"},
    {"InterfacePortForwarded", BUS_IF R"sv(
module leaf(bus.dst b);
  assign b.ready = b.valid;
endmodule
module mid(bus b);
  leaf l(b);
endmodule
module top;
  logic clk;
  bus u(clk);
  mid m(u);
endmodule)sv"},
    {"ParameterizedInstance", BUS_IF R"sv(
module top;
  logic clk;
  bus #(.W(16)) wide(clk);
  bus #(4) narrow(clk);
  logic [15:0] w = wide.data;
  logic [3:0] n = narrow.data;
endmodule)sv"},
    {"InterfaceTaskCall", BUS_IF R"sv(
module top;
  logic clk;
  bus u(clk);
  initial u.send(8'h1);
endmodule)sv"},

    // Modports.
    {"ModportExpressions", R"sv(
interface regs;
  logic [15:0] r;
  modport lo(input .low(r[7:0]), output .high(r[15:8]));
endinterface
module use_lo(regs.lo p);
  assign p.high = p.low;
endmodule
module top;
  regs u();
  use_lo l(u);
endmodule)sv"},
    {"ModportImportTasks", R"sv(
interface ctl;
  logic go;
  task start(); go = 1; endtask
  function automatic logic busy(); return go; endfunction
  modport user(import start, import function logic busy());
  modport user2(import task start());
endinterface
module client(ctl.user c);
  initial begin
    c.start();
    if (c.busy()) $display("busy");
  end
endmodule
module top;
  ctl u();
  client cl(u);
endmodule)sv"},
    {"ModportClocking", R"sv(
interface bus(input logic clk);
  logic d;
  clocking cb @(posedge clk); input d; endclocking
  modport tb(clocking cb, input clk);
endinterface
program test(bus.tb b);
  initial begin
    @(b.cb);
    $display(b.cb.d);
  end
endprogram
module top;
  logic clk;
  bus u(clk);
  test t(u);
endmodule)sv"},

    // Virtual interfaces.
    {"VirtualFromInstance", BUS_IF R"sv(
module top;
  logic clk;
  bus u(clk);
  virtual bus v;
  virtual interface bus v2;
  initial begin
    v = u;
    v2 = v;
    v.data <= 8'h0;
    v.send(8'h2);
    @(posedge v.clk);
    if (v != null && v == v2) $display(v.data);
    v = null;
  end
endmodule)sv"},
    {"VirtualFromInstanceArrayElement", BUS_IF R"sv(
module top;
  logic clk;
  bus m_bus[2](clk);
  virtual bus vifs[2];
  for (genvar i = 0; i < 2; i++) begin : g
    initial vifs[i] = m_bus[i];
  end
  initial vifs[0] = m_bus[1];
endmodule)sv"},
    {"VirtualFromInterfacePort", BUS_IF R"sv(
module user(bus b, bus.src s);
  virtual bus v = b;
  virtual bus.src vs;
  initial begin
    vs = s;
    vs = b;
    v = s;
  end
endmodule
module top;
  logic clk;
  bus u(clk);
  user x(u, u);
endmodule)sv"},
    {"VirtualModport", BUS_IF R"sv(
module top;
  logic clk;
  bus u(clk);
  virtual bus.src vs = u.src;
  virtual bus.src vs2 = u;
  initial vs.data <= 8'h1;
endmodule)sv"},
    {"VirtualAsArgument", BUS_IF R"sv(
module top;
  logic clk;
  bus u(clk);
  bus u2[2](clk);
  task automatic drive(virtual bus.src v, logic [7:0] d);
    v.data <= d;
    @(posedge v.clk);
  endtask
  function automatic bit is_set(virtual bus v);
    return v != null;
  endfunction
  initial begin
    drive(u, 8'h5);
    drive(u2[1], 8'h6);
    void'(is_set(u));
  end
endmodule)sv"},
    {"VirtualInClass", BUS_IF R"sv(
class driver;
  virtual bus.src vif;
  function new(virtual bus.src vif);
    this.vif = vif;
  endfunction
  task run();
    vif.valid <= 1;
    @(posedge vif.clk);
    vif.valid <= 0;
  endtask
endclass
module top;
  logic clk;
  bus u(clk);
  initial begin
    driver d = new(u);
    d.run();
  end
endmodule)sv"},
    {"VirtualTypedef", BUS_IF R"sv(
typedef virtual bus vbus_t;
typedef virtual bus.dst vdst_t;
module top;
  logic clk;
  bus u(clk);
  vbus_t v = u;
  vdst_t d = u;
  vbus_t q[$];
  initial q.push_back(v);
endmodule)sv"},
    {"VirtualParameterOverride", BUS_IF R"sv(
module top;
  logic clk;
  bus #(.W(16)) wide(clk);
  bus #(4) narrow(clk);
  virtual bus #(.W(16)) vw = wide;
  virtual bus #(4).src vn = narrow;
  virtual bus vd;
  logic [15:0] w;
  logic [3:0] n;
  initial begin
    w = vw.data;
    n = vn.data;
  end
endmodule)sv"},
    {"ModportTypesFollowOverrides", R"sv(
interface i #(parameter int W = 4);
  logic [W-1:0] a;
  modport mp(input a, input .top_bit(a[W-1]));
endinterface
module user(i.mp p);
  if ($bits(p.a) != 6) $error("modport port has the default width");
endmodule
module top;
  i #(6) u();
  user x(u);
  virtual i #(6).mp v = u;
  if ($bits(v.a) != 6) $error("handle member has the default width");
endmodule)sv"},
    {"VirtualDefaultMatchesDefault", BUS_IF R"sv(
module top;
  logic clk;
  bus #(.W(8)) u(clk);
  virtual bus v = u;
endmodule)sv"},

    {"HandleArraysOfInstances", R"sv(
interface link;
  logic req, grant;
endinterface
class requester;
  virtual link l;
  function new(virtual link l);
    this.l = l;
  endfunction
  task request();
    l.req <= 1'b1;
    @(posedge l.grant);
  endtask
endclass
module top;
  link links[1:4]();
  initial begin
    requester r[1:4];
    r[1] = new(links[1]);
    r[4] = new(links[4]);
    r[1].request();
  end
endmodule)sv"},
    {"HandleTypedefWithClockingDrives", R"sv(
interface sync_bus(input logic clk);
  wire a, b, c;
  clocking sb @(posedge clk);
    input a;
    output b;
    inout c;
  endclocking
endinterface
typedef virtual sync_bus vsync_t;
task automatic poke(vsync_t v);
  if (v.sb.a == 1) v.sb.b <= 0;
  else v.sb.c <= ##1 1;
endtask
module top;
  logic clk;
  sync_bus u(clk);
  initial poke(u);
endmodule)sv"},
    {"ClockingPropertyThroughModportHandles", R"sv(
interface abus(input logic clk);
  wire req, gnt;
  wire [7:0] addr, data;
  clocking sb @(posedge clk);
    input gnt;
    output req, addr;
    inout data;
    property handshake;
      req ##[1:3] gnt;
    endproperty
  endclocking
  modport dut(input clk, req, addr, output gnt, inout data);
  modport stb(clocking sb);
endinterface
program bench(abus.stb b1, abus.stb b2);
  typedef virtual abus.stb sync_tb;
  task request(sync_tb s);
    s.sb.req <= 1;
  endtask
  task drive(sync_tb s, logic [7:0] a, logic [7:0] d);
    if (s.sb.gnt == 0) begin
      request(s);
      wait (s.sb.gnt == 1);
    end
    s.sb.addr <= a;
    s.sb.data <= d;
    repeat (2) @s.sb;
    s.sb.req <= 0;
  endtask
  assert property (b1.sb.handshake);
  initial begin
    drive(b1, 8'h1, 8'h2);
    drive(b2, 8'h3, 8'h4);
  end
endprogram
module top;
  logic clk;
  abus x(clk), y(clk);
  bench t(x, y);
endmodule)sv"},
    {"TypesAndParametersThroughPort", R"sv(
interface ebus;
  integer count;
  typedef enum {YES, NO} choice_t;
  choice_t q;
  localparam bit enabled = 1;
  modport m(input q);
endinterface
module sub(interface.m i);
  typedef i.choice_t yes_no;
  yes_no p;
  assign p = i.q;
  initial top.bus.count = i.enabled;
endmodule
module top;
  ebus bus();
  sub s(bus.m);
endmodule)sv"},

    // Misuse.
    {"VirtualWrongInterface", BUS_IF R"sv(
interface other; logic x; endinterface
module top;
  logic clk;
  other o();
  virtual bus v;
  initial v = o;
endmodule)sv",
     "BadAssignment"},
    {"VirtualWrongModport", BUS_IF R"sv(
module top;
  logic clk;
  bus u(clk);
  virtual bus.src vs;
  virtual bus.dst vd;
  initial vs = vd;
endmodule)sv",
     "BadAssignment"},
    {"VirtualWrongModportPort", BUS_IF R"sv(
module user(bus.dst b);
  virtual bus.src vs;
  initial vs = b;
endmodule
module top;
  logic clk;
  bus u(clk);
  user x(u);
endmodule)sv",
     "BadAssignment"},
    {"VirtualParameterMismatch", BUS_IF R"sv(
module top;
  logic clk;
  bus #(16) u(clk);
  virtual bus #(8) v;
  initial v = u;
endmodule)sv",
     "BadAssignment"},
    {"VirtualParameterMismatchHandles", BUS_IF R"sv(
module top;
  virtual bus #(16) a;
  virtual bus #(8) b;
  initial a = b;
endmodule)sv",
     "BadAssignment"},
    {"VirtualMemberOutsideModport", BUS_IF R"sv(
module top;
  logic clk;
  bus u(clk);
  virtual bus.dst v = u;
  initial v.send(1);
endmodule)sv",
     "VirtualIfaceModportMember"},
    {"VirtualModportInputWritten", BUS_IF R"sv(
module top;
  logic clk;
  bus u(clk);
  virtual bus.dst v = u;
  initial v.data <= 1;
endmodule)sv",
     "ModportInputAssigned"},
    {"VirtualUnknownMember", BUS_IF R"sv(
module top;
  virtual bus v;
  initial v.nothere = 1;
endmodule)sv",
     "UnknownMember"},
    {"VirtualUnknownModport", BUS_IF R"sv(
module top;
  virtual bus.nothere v;
endmodule)sv",
     "VirtualIfaceUnknownModport"},
    {"VirtualNotAnInterface", R"sv(
module sub; endmodule
module top;
  virtual sub v;
endmodule)sv",
     "VirtualIfaceNotInterface"},
    {"VirtualFromInteger", BUS_IF R"sv(
module top;
  virtual bus v;
  initial v = 5;
endmodule)sv",
     "BadAssignment"},
    {"InterfacePortUnconnected", BUS_IF R"sv(
module user(bus b); endmodule
module top;
  user x();
endmodule)sv",
     "InterfacePortNotConnected"},
    {"InterfacePortWrongInterface", BUS_IF R"sv(
interface other; endinterface
module user(bus b); endmodule
module top;
  other o();
  user x(o);
endmodule)sv",
     "InterfacePortTypeMismatch"},
    {"InterfacePortArrayWrongInterface", BUS_IF R"sv(
interface other; endinterface
module user(bus b[2]); endmodule
module top;
  other o[2]();
  user x(o);
endmodule)sv",
     "InterfacePortTypeMismatch"},
    {"InterfacePortUnknownModport", BUS_IF R"sv(
module user(bus.nothere b); endmodule
module top;
  logic clk;
  bus u(clk);
  user x(u);
endmodule)sv",
     "UnknownModport"},
    {"ModportUnknownMember", R"sv(
interface i;
  logic a;
  modport mp(input nothere);
endinterface
module top;
  i u();
endmodule)sv",
     "UnknownModportMember"},
    {"ModportInputWritten", BUS_IF R"sv(
module consumer(bus.dst b);
  assign b.data = 0;
endmodule
module top;
  logic clk;
  bus u(clk);
  consumer c(u);
endmodule)sv",
     "ModportInputAssigned"},
    {"ModportMemberHidden", BUS_IF R"sv(
module consumer(bus.dst b);
  initial b.send(1);
endmodule
module top;
  logic clk;
  bus u(clk);
  consumer c(u);
endmodule)sv",
     "InterfacePortModportMember"},
    {"ModportMemberHiddenValue", BUS_IF R"sv(
module consumer(bus.dst b);
  logic x;
  assign x = b.send;
endmodule
module top;
  logic clk;
  bus u(clk);
  consumer c(u);
endmodule)sv",
     "InterfacePortModportMember"},
    {"ModportMemberHiddenThroughForwarding", R"sv(
interface i;
  logic a, b;
  modport mp(input a);
endinterface
module leaf(i p);
  initial $display(p.b);
endmodule
module mid(i.mp p);
  leaf l(p);
endmodule
module top;
  i u();
  mid m(u);
endmodule)sv",
     "InterfacePortModportMember"},
    {"InterfacePortWrongModport", BUS_IF R"sv(
module user(bus.src b); endmodule
module top;
  logic clk;
  bus u(clk);
  user x(u.dst);
endmodule)sv",
     "InterfacePortModportMismatch"},
    {"ModportParameterVisible", R"sv(
interface i #(parameter int W = 4);
  logic [W-1:0] a;
  typedef logic [W-1:0] word_t;
  modport mp(input a);
endinterface
module user(i.mp p);
  localparam int N = p.W;
  logic [N-1:0] copy;
  assign copy = p.a;
endmodule
module top;
  i #(6) u();
  user x(u);
endmodule)sv"},
    {"InterfaceAsValue", BUS_IF R"sv(
module top;
  logic clk;
  bus u(clk);
  int x;
  initial x = u;
endmodule)sv",
     "BadAssignment"},
};

#undef BUS_IF

// GoogleTest turns each row into its own test, and ValuesIn copies the elements out of the array.
// The names that conformanceCaseName returns must be unique within this instantiation and consist
// of letters, digits and underscores, because GoogleTest refuses others. The instantiation uses
// only the array, so BUS_IF can already be undefined here: its text was joined into the rows when
// the table was compiled, and the #undef merely has to come after the last row that uses it.
INSTANTIATE_TEST_SUITE_P(Interface, ConformanceTest,
                         testing::ValuesIn(interfaceCases),
                         conformanceCaseName);

} // namespace
} // namespace orvix::test
