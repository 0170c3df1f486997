// An interrupt controller with per-source priority, masking, edge and level
// triggering and a nested-vector acknowledge protocol, with an interface
// class for sources, enum methods, case inside / casez decoding,
// unique0/priority if, ref and const ref arguments, $cast, randcase and
// randsequence stimulus, std::randomize, process control, wait_order,
// force/release, a user-defined nettype, a net alias and a let.
`timescale 1ns / 1ps

package irq_pkg;
  localparam int NUM_SOURCES = 16;
  localparam int PRIO_W = 3;

  typedef enum logic [1:0] {
    TRIG_LEVEL_HIGH,
    TRIG_LEVEL_LOW,
    TRIG_RISING,
    TRIG_FALLING
  } trigger_e;

  typedef enum logic [2:0] {
    CMD_NOP     = 3'b000,
    CMD_ACK     = 3'b001,
    CMD_EOI     = 3'b010,
    CMD_MASK    = 3'b100,
    CMD_UNMASK  = 3'b101,
    CMD_SETPRIO = 3'b110
  } cmd_e;

  typedef struct packed {
    trigger_e           trigger;
    logic [PRIO_W-1:0]  prio;
    logic               enabled;
  } src_cfg_t;

  // A source of interrupts as the test bench sees it.
  interface class irq_source;
    pure virtual function int unsigned line();
    pure virtual task fire(int unsigned cycles);
  endclass

  interface class describable;
    pure virtual function string describe();
  endclass
endpackage

module irq_controller
  import irq_pkg::*;
(
  input  logic                   clk,
  input  logic                   rst_n,
  input  logic [NUM_SOURCES-1:0] irq_in,
  input  cmd_e                   cmd,
  input  logic [7:0]             cmd_arg,
  output logic                   irq_out,
  output logic [$clog2(NUM_SOURCES)-1:0] vector,
  output logic [PRIO_W-1:0]      current_prio,
  output logic                   in_service_any
);
  src_cfg_t cfg [NUM_SOURCES];
  logic [NUM_SOURCES-1:0] irq_q, pending, in_service;
  logic [NUM_SOURCES-1:0] edge_rise, edge_fall, level_hit;
  logic [$clog2(NUM_SOURCES)-1:0] best_idx;
  logic [PRIO_W-1:0] best_prio;
  logic best_valid;

  let idx_of(arg) = arg[$clog2(NUM_SOURCES)-1:0];
  let is_cfg_cmd(c) = c inside {CMD_MASK, CMD_UNMASK, CMD_SETPRIO};

  always_ff @(posedge clk or negedge rst_n)
    if (!rst_n) irq_q <= '0;
    else irq_q <= irq_in;

  assign edge_rise = irq_in & ~irq_q;
  assign edge_fall = ~irq_in & irq_q;

  always_comb begin
    for (int i = 0; i < NUM_SOURCES; i++) begin
      unique case (cfg[i].trigger)
        TRIG_LEVEL_HIGH: level_hit[i] = irq_in[i];
        TRIG_LEVEL_LOW:  level_hit[i] = !irq_in[i];
        TRIG_RISING:     level_hit[i] = edge_rise[i];
        TRIG_FALLING:    level_hit[i] = edge_fall[i];
      endcase
    end
  end

  // Highest priority pending source wins; ties go to the lowest index.
  always_comb begin
    best_valid = 1'b0;
    best_idx   = '0;
    best_prio  = '0;
    for (int i = NUM_SOURCES - 1; i >= 0; i--) begin
      if (pending[i] && cfg[i].enabled && (!best_valid || cfg[i].prio >= best_prio)) begin
        best_valid = 1'b1;
        best_idx   = idx_of(i);
        best_prio  = cfg[i].prio;
      end
    end
  end

  // The highest priority currently in service masks equal and lower ones.
  always_comb begin
    current_prio = '0;
    in_service_any = |in_service;
    foreach (in_service[i])
      if (in_service[i] && cfg[i].prio > current_prio) current_prio = cfg[i].prio;
  end

  assign irq_out = best_valid && (!in_service_any || best_prio > current_prio);

  always_ff @(posedge clk or negedge rst_n) begin
    if (!rst_n) begin
      pending <= '0;
      in_service <= '0;
      vector <= '0;
      foreach (cfg[i]) cfg[i] <= '{trigger: TRIG_RISING, prio: PRIO_W'(i % 8), enabled: 1'b0};
    end else begin
      pending <= pending | level_hit;
      unique0 if (cmd == CMD_ACK && irq_out) begin
        vector <= best_idx;
        pending[best_idx] <= 1'b0;
        in_service[best_idx] <= 1'b1;
      end else if (cmd == CMD_EOI) begin
        in_service[idx_of(cmd_arg)] <= 1'b0;
      end
      if (is_cfg_cmd(cmd)) begin
        casez (cmd)
          3'b10?: cfg[idx_of(cmd_arg)].enabled <= cmd[0];
          3'b110: cfg[idx_of(cmd_arg)].prio <= cmd_arg[7:5];
          default: ;
        endcase
      end
    end
  end

  // Decoding of the command class for the trace below.
  function automatic string cmd_class(cmd_e c);
    case (c) inside
      CMD_NOP:            return "idle";
      [CMD_ACK:CMD_EOI]:  return "service";
      [3'b100:3'b111]:    return "config";
      default:            return "unknown";
    endcase
  endfunction

  always @(posedge clk)
    if (cmd != CMD_NOP)
      $display("%t irq: %s (%s) arg=%0d", $time, cmd.name(), cmd_class(cmd), cmd_arg);
endmodule

// A net type that resolves multiple real-valued drivers by summing them.
package analog_pkg;
  function automatic real sum_drivers(input real drivers[]);
    real total = 0.0;
    foreach (drivers[i]) total += drivers[i];
    return total;
  endfunction
  nettype real summed_real with sum_drivers;
endpackage

module sensor_frontend (
  input  analog_pkg::summed_real level,
  output logic                   over_threshold
);
  parameter real THRESHOLD = 1.5;
  assign over_threshold = level > THRESHOLD;
endmodule

module irq_tb;
  import irq_pkg::*;

  logic clk = 0, rst_n;
  logic [NUM_SOURCES-1:0] irq_in;
  cmd_e cmd;
  logic [7:0] cmd_arg;
  logic irq_out, in_service_any;
  logic [3:0] vector;
  logic [PRIO_W-1:0] current_prio;

  always #5 clk = ~clk;

  irq_controller dut (.*);

  // The same physical wire seen under two names.
  wire sense_a, sense_b;
  alias sense_a = sense_b;
  assign sense_a = irq_in[15];

  analog_pkg::summed_real vsense;
  logic hot;
  assign vsense = 0.75;
  assign vsense = irq_in[0] ? 1.0 : 0.0;
  sensor_frontend #(.THRESHOLD(1.25)) u_sense (.level(vsense), .over_threshold(hot));

  class pin_source implements irq_source, describable;
    local int unsigned pin;

    function new(int unsigned pin);
      this.pin = pin;
    endfunction

    virtual function int unsigned line();
      return pin;
    endfunction

    virtual task fire(int unsigned cycles);
      irq_in[pin] = 1'b1;
      repeat (cycles) @(posedge clk);
      irq_in[pin] = 1'b0;
    endtask

    virtual function string describe();
      return $sformatf("pin %0d", pin);
    endfunction
  endclass

  irq_source sources[$];

  task automatic send_cmd(input cmd_e c, input logic [7:0] arg = '0);
    @(negedge clk);
    cmd = c;
    cmd_arg = arg;
    @(negedge clk);
    cmd = CMD_NOP;
  endtask

  task automatic configure(const ref src_cfg_t wanted[NUM_SOURCES], ref int unsigned count);
    foreach (wanted[i]) begin
      if (wanted[i].enabled) begin
        send_cmd(CMD_UNMASK, 8'(i));
        send_cmd(CMD_SETPRIO, {wanted[i].prio, 5'(i)});
        count++;
      end
    end
  endtask

  function automatic int unsigned count_set(logic [NUM_SOURCES-1:0] v);
    count_set = 0;
    for (int i = 0; i < NUM_SOURCES; i++) count_set += v[i];
  endfunction

  initial begin
    src_cfg_t wanted [NUM_SOURCES];
    int unsigned configured;
    process worker;
    describable d;
    cmd_e c;
    int unsigned pick;
    event e_raised, e_fired;

    irq_in = '0;
    cmd = CMD_NOP;
    cmd_arg = '0;
    configured = 0;
    rst_n = 0;
    repeat (2) @(posedge clk);
    rst_n = 1;

    foreach (wanted[i]) begin
      wanted[i].trigger = TRIG_RISING;
      wanted[i].enabled = (i % 3 != 2);
      if (!std::randomize(pick) with { pick inside {[0:7]}; }) $fatal(1, "randomize");
      wanted[i].prio = PRIO_W'(pick);
    end
    configure(wanted, configured);
    $display("configured %0d sources", configured);

    for (int i = 0; i < 4; i++) begin
      automatic pin_source p = new(i * 4);
      sources.push_back(p);
      if ($cast(d, p)) $display("source %s", d.describe());
    end

    c = c.first();
    do begin
      $display("command %s = %b", c.name(), c);
      c = c.next();
    end while (c != c.first());

    fork
      begin
        worker = process::self();
        foreach (sources[i]) sources[i].fire(2);
      end
      begin
        repeat (3) begin
          randcase
            3: send_cmd(CMD_ACK);
            1: send_cmd(CMD_EOI, vector);
            1: @(negedge clk);
          endcase
        end
      end
    join

    randsequence (main)
      main : setup service service finish;
      setup : { send_cmd(CMD_MASK, 8'd3); } | { send_cmd(CMD_UNMASK, 8'd3); };
      service : ack eoi;
      ack : { send_cmd(CMD_ACK); };
      eoi : { send_cmd(CMD_EOI, vector); };
      finish : { $display("sequence done, %0d in service", count_set(dut.in_service)); };
    endsequence

    fork
      begin
        @(posedge irq_out);
        ->e_raised;
      end
      begin
        sources[1].fire(1);
        ->e_fired;
      end
    join_none
    wait_order (e_raised, e_fired) else $warning("order of events differs");
    wait fork;

    // Holding the sampled inputs high hides every new rising edge.
    force dut.irq_q = '1;
    repeat (2) @(posedge clk);
    release dut.irq_q;

    if (worker != null && worker.status() == process::FINISHED)
      $display("worker finished, sense=%b hot=%b", sense_b, hot);
    $finish;
  end
endmodule
