// A layered, class-based testbench for a small packet router: transactions
// with random fields and constraints, a generator, a driver and a monitor
// talking through mailboxes, a scoreboard keyed by associative arrays,
// callbacks through virtual methods, a parameterised class, covergroups in
// classes, DPI-C imports and an export, semaphores, events, fork/join
// variants, and a program block that runs the test.
`timescale 1ns / 1ps

interface router_if (input logic clk);
  logic       rst_n;
  logic       in_valid;
  logic [1:0] in_port;
  logic [7:0] in_data;
  logic       out_valid;
  logic [1:0] out_port;
  logic [7:0] out_data;

  clocking drv_cb @(posedge clk);
    default input #1 output #1;
    output rst_n, in_valid, in_port, in_data;
  endclocking

  clocking mon_cb @(posedge clk);
    input out_valid, out_port, out_data;
  endclocking

  modport tb (clocking drv_cb, clocking mon_cb, input clk);
  modport dut (input clk, rst_n, in_valid, in_port, in_data,
               output out_valid, out_port, out_data);
endinterface

// The device under test: delays each beat by two cycles and swaps the port
// bits when the data's top bit is set.
module router (router_if.dut bus);
  logic [10:0] stage [2];

  always_ff @(posedge bus.clk or negedge bus.rst_n) begin
    if (!bus.rst_n) begin
      stage[0] <= '0;
      stage[1] <= '0;
    end else begin
      stage[0] <= {bus.in_valid,
                   bus.in_data[7] ? {bus.in_port[0], bus.in_port[1]} : bus.in_port,
                   bus.in_data};
      stage[1] <= stage[0];
    end
  end

  assign {bus.out_valid, bus.out_port, bus.out_data} = stage[1];
endmodule

package router_tb_pkg;
  import "DPI-C" function int unsigned c_checksum(input byte unsigned data[], input int n);
  import "DPI-C" context task c_log_event(input string what, input longint stamp);
  import "DPI-C" pure function real c_sqrt(input real x);
  export "DPI-C" function sv_packet_count;
  export "DPI-C" sv_report = task sv_final_report;

  int unsigned packets_seen;

  function automatic int unsigned sv_packet_count();
    return packets_seen;
  endfunction

  task automatic sv_final_report();
    $display("packets seen: %0d", packets_seen);
  endtask

  typedef enum {ROUTE_DIRECT, ROUTE_SWAPPED} route_e;

  typedef class scoreboard;

  virtual class base_item;
    static int unsigned next_id = 0;
    protected int unsigned id;
    string name;

    function new(string name = "item");
      this.name = name;
      id = next_id++;
    endfunction

    pure virtual function string convert2string();
    pure virtual function base_item clone();

    virtual function bit compare(base_item other);
      return other != null && convert2string() == other.convert2string();
    endfunction

    function int unsigned get_id();
      return id;
    endfunction
  endclass

  class packet extends base_item;
    rand bit [1:0]  port;
    rand bit [7:0]  payload[];
    rand bit        swap;
    rand int unsigned gap;
    bit [7:0] tag;

    constraint c_len { payload.size() inside {[1:8]}; }
    constraint c_gap { gap dist {0 := 6, [1:3] :/ 3, [4:10] :/ 1}; }
    constraint c_swap {
      swap -> port != 2'd3;
      foreach (payload[i]) {
        if (i == 0) payload[i][7] == swap;
        else payload[i][7] == 1'b0;
      }
    }
    constraint c_order { solve swap before port; }

    function new(string name = "packet");
      super.new(name);
      tag = 8'hA5;
    endfunction

    function void post_randomize();
      tag = payload.size() > 0 ? payload[0] : 8'h00;
    endfunction

    virtual function string convert2string();
      string s;
      s = $sformatf("%s#%0d port=%0d swap=%0b len=%0d", name, id, port, swap,
                    payload.size());
      foreach (payload[i]) s = {s, $sformatf(" %02h", payload[i])};
      return s;
    endfunction

    virtual function base_item clone();
      packet p = new(name);
      p.port = port;
      p.payload = payload;
      p.swap = swap;
      p.gap = gap;
      return p;
    endfunction

    function route_e route();
      return swap ? ROUTE_SWAPPED : ROUTE_DIRECT;
    endfunction

    function bit [1:0] expected_port();
      return swap ? {port[0], port[1]} : port;
    endfunction
  endclass

  // A packet kind that is only ever sent to port 0 with long payloads.
  class long_packet extends packet;
    constraint c_long { payload.size() >= 6; port == 2'd0; }

    function new(string name = "long_packet");
      super.new(name);
    endfunction

    virtual function string convert2string();
      return {"LONG ", super.convert2string()};
    endfunction
  endclass

  // A typed channel with a bounded depth and a counter.
  class channel #(type T = packet, int DEPTH = 4);
    local mailbox #(T) box;
    int unsigned puts;

    function new();
      box = new(DEPTH);
    endfunction

    task put(T item);
      box.put(item);
      puts++;
    endtask

    task get(output T item);
      box.get(item);
    endtask

    function bit try_get(output T item);
      return box.try_get(item) > 0;
    endfunction

    function int num();
      return box.num();
    endfunction
  endclass

  class driver_callback;
    virtual task pre_send(packet p);
    endtask
    virtual function void post_send(packet p);
    endfunction
  endclass

  class corrupt_callback extends driver_callback;
    int unsigned every = 5;
    int unsigned count;
    virtual task pre_send(packet p);
      count++;
      if (count % every == 0 && p.payload.size() > 1) p.payload[1] ^= 8'h01;
    endtask
  endclass

  class generator;
    channel #(packet) out;
    int unsigned count;
    event done;

    function new(channel #(packet) out, int unsigned count);
      this.out = out;
      this.count = count;
    endfunction

    task run();
      packet p;
      long_packet lp;
      repeat (count) begin
        if ($urandom_range(0, 3) == 0) begin
          lp = new();
          if (!lp.randomize()) $fatal(1, "long packet randomisation failed");
          p = lp;
        end else begin
          p = new();
          if (!p.randomize() with { gap < 4; payload.size() <= 4; })
            $fatal(1, "randomisation failed");
        end
        out.put(p);
      end
      ->done;
    endtask
  endclass

  class driver;
    virtual router_if.tb vif;
    channel #(packet) in;
    scoreboard sb;
    driver_callback cbs[$];
    semaphore bus_lock;

    function new(virtual router_if.tb vif, channel #(packet) in, scoreboard sb);
      this.vif = vif;
      this.in = in;
      this.sb = sb;
      bus_lock = new(1);
    endfunction

    task send(packet p);
      bus_lock.get(1);
      foreach (cbs[i]) cbs[i].pre_send(p);
      foreach (p.payload[i]) begin
        @(vif.drv_cb);
        vif.drv_cb.in_valid <= 1'b1;
        vif.drv_cb.in_port <= p.port;
        vif.drv_cb.in_data <= p.payload[i];
        sb.expect_beat(p.expected_port(), p.payload[i]);
      end
      @(vif.drv_cb);
      vif.drv_cb.in_valid <= 1'b0;
      repeat (p.gap) @(vif.drv_cb);
      foreach (cbs[i]) cbs[i].post_send(p);
      bus_lock.put(1);
    endtask

    task run();
      packet p;
      forever begin
        in.get(p);
        send(p);
        packets_seen++;
      end
    endtask
  endclass

  class scoreboard;
    // Expected beats per output port, in order.
    bit [7:0] expected[bit [1:0]][$];
    int unsigned matched, mismatched;
    int unsigned per_value[byte unsigned];
    string log[int];

    covergroup cg_out with function sample(bit [1:0] port, bit [7:0] data);
      coverpoint port;
      coverpoint data {
        bins zero = {0};
        bins few = {[1:15]};
        bins many = {[16:255]};
      }
      cross port, data;
    endgroup

    function new();
      cg_out = new();
    endfunction

    function void expect_beat(bit [1:0] port, bit [7:0] data);
      expected[port].push_back(data);
    endfunction

    function void observe(bit [1:0] port, bit [7:0] data);
      bit [7:0] want;
      cg_out.sample(port, data);
      per_value[data]++;
      if (!expected.exists(port) || expected[port].size() == 0) begin
        mismatched++;
        log[log.num()] = $sformatf("unexpected beat %02h on port %0d", data, port);
        return;
      end
      want = expected[port].pop_front();
      if (want == data) matched++;
      else begin
        mismatched++;
        log[log.num()] = $sformatf("port %0d: got %02h, expected %02h", port, data, want);
      end
    endfunction

    function int unsigned pending();
      int unsigned n = 0;
      foreach (expected[p]) n += expected[p].size();
      return n;
    endfunction

    function void report();
      int key;
      $display("scoreboard: %0d matched, %0d mismatched, %0d pending", matched,
               mismatched, pending());
      if (log.first(key))
        do $display("  %s", log[key]); while (log.next(key));
    endfunction
  endclass

  class monitor;
    virtual router_if.tb vif;
    scoreboard sb;

    function new(virtual router_if.tb vif, scoreboard sb);
      this.vif = vif;
      this.sb = sb;
    endfunction

    task run();
      forever begin
        @(vif.mon_cb);
        if (vif.mon_cb.out_valid) sb.observe(vif.mon_cb.out_port, vif.mon_cb.out_data);
      end
    endtask
  endclass

  class environment;
    channel #(packet) gen2drv;
    generator gen;
    driver drv;
    monitor mon;
    scoreboard sb;
    corrupt_callback corrupt;

    function new(virtual router_if.tb vif, int unsigned count, bit inject_errors);
      gen2drv = new();
      sb = new();
      gen = new(gen2drv, count);
      drv = new(vif, gen2drv, sb);
      mon = new(vif, sb);
      if (inject_errors) begin
        corrupt = new();
        drv.cbs.push_back(corrupt);
      end
    endfunction

    task run();
      fork
        gen.run();
        drv.run();
        mon.run();
      join_none
      wait (gen.done.triggered);
      wait (gen2drv.num() == 0);
      repeat (20) @(drv.vif.drv_cb);
      disable fork;
      sb.report();
    endtask
  endclass

  // Recursion over the payload bytes, used to cross-check the C checksum.
  function automatic int unsigned sum_bytes(byte unsigned data[], int from);
    if (from >= data.size()) return 0;
    return data[from] + sum_bytes(data, from + 1);
  endfunction

  function automatic int fib(int n);
    return (n < 2) ? n : fib(n - 1) + fib(n - 2);
  endfunction
endpackage : router_tb_pkg

program automatic router_test (router_if.tb bus);
  import router_tb_pkg::*;

  initial begin
    environment env;
    byte unsigned bytes[];
    int unsigned sum;
    string mode;

    if (!$value$plusargs("MODE=%s", mode)) mode = "clean";
    env = new(bus, 40, mode == "errors");

    bus.drv_cb.rst_n <= 1'b0;
    repeat (3) @(bus.drv_cb);
    bus.drv_cb.rst_n <= 1'b1;

    bytes = new[4];
    foreach (bytes[i]) bytes[i] = byte'(i * 3 + 1);
    sum = sum_bytes(bytes, 0);
    if (sum != c_checksum(bytes, bytes.size()))
      $warning("checksum mismatch: %0d", sum);
    c_log_event("start", $time);

    fork : timeout_guard
      env.run();
      begin
        #100us;
        $fatal(1, "test timed out");
      end
    join_any
    disable timeout_guard;

    $display("fib(10) = %0d, sqrt(2) = %f", fib(10), c_sqrt(2.0));
    sv_final_report();
  end

  final $display("router_test done");
endprogram

module router_tb_top;
  logic clk = 0;
  always #5ns clk = ~clk;

  router_if bus (clk);
  router dut (.bus(bus.dut));
  router_test test (.bus(bus.tb));
endmodule
