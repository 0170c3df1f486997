// A simple request/response bus and its interconnect: a parameterised bus
// interface with master, slave and monitor modports, round-robin arbiters,
// an address decoder built from a table of regions, a crossbar that joins N
// masters to M slaves, a memory slave, a register slave and a traffic test.
`timescale 1ns / 1ps

package bus_pkg;
  localparam int ADDR_W = 32;
  localparam int DATA_W = 32;

  typedef logic [ADDR_W-1:0] addr_t;
  typedef logic [DATA_W-1:0] data_t;
  typedef logic [DATA_W/8-1:0] strb_t;

  typedef enum logic [1:0] {
    RESP_OKAY   = 2'b00,
    RESP_EXOKAY = 2'b01,
    RESP_SLVERR = 2'b10,
    RESP_DECERR = 2'b11
  } resp_e;

  typedef struct packed {
    addr_t base;
    addr_t mask;
  } region_t;

  function automatic bit in_region(addr_t addr, region_t r);
    return (addr & r.mask) == (r.base & r.mask);
  endfunction
endpackage

interface bus_if #(
  parameter int AW = bus_pkg::ADDR_W,
  parameter int DW = bus_pkg::DATA_W
) (
  input logic clk,
  input logic rst_n
);
  logic          req;
  logic          gnt;
  logic          we;
  logic [AW-1:0] addr;
  logic [DW-1:0] wdata;
  logic [DW/8-1:0] strb;
  logic          rvalid;
  logic [DW-1:0] rdata;
  bus_pkg::resp_e resp;

  modport master (
    input  clk, rst_n, gnt, rvalid, rdata, resp,
    output req, we, addr, wdata, strb,
    import function bit stalled(),
    import task wait_response()
  );

  modport slave (
    input  clk, rst_n, req, we, addr, wdata, strb,
    output gnt, rvalid, rdata, resp,
    import stalled
  );

  modport monitor (input clk, rst_n, req, gnt, we, addr, wdata, strb, rvalid, rdata, resp);

  // A request is stalled while it waits for its grant.
  function automatic bit stalled();
    return req && !gnt;
  endfunction

  task automatic wait_response();
    @(posedge clk iff rvalid);
  endtask

  // A granted request must be answered before the next grant.
  property p_resp_after_gnt;
    @(posedge clk) disable iff (!rst_n) (req && gnt) |-> ##[1:8] rvalid;
  endproperty
  a_resp_after_gnt: assert property (p_resp_after_gnt);
endinterface : bus_if

// Round-robin arbiter: the last winner gets the lowest priority.
module rr_arbiter #(parameter int N = 4) (
  input  logic         clk,
  input  logic         rst_n,
  input  logic [N-1:0] req,
  input  logic         advance,
  output logic [N-1:0] grant,
  output logic [$clog2(N > 1 ? N : 2)-1:0] grant_idx
);
  logic [N-1:0] mask;
  logic [N-1:0] masked_req;
  logic [N-1:0] masked_grant, plain_grant;

  assign masked_req = req & mask;

  function automatic logic [N-1:0] lowest_bit(logic [N-1:0] v);
    return v & (~v + 1'b1);
  endfunction

  assign masked_grant = lowest_bit(masked_req);
  assign plain_grant  = lowest_bit(req);
  assign grant = (|masked_req) ? masked_grant : plain_grant;

  always_comb begin
    grant_idx = '0;
    for (int i = 0; i < N; i++)
      if (grant[i]) grant_idx = i[$bits(grant_idx)-1:0];
  end

  always_ff @(posedge clk or negedge rst_n) begin
    if (!rst_n) mask <= '1;
    else if (advance && |grant) mask <= ~((grant << 1) - 1'b1);
  end
endmodule

module bus_xbar
  import bus_pkg::*;
#(
  parameter int NM = 2,
  parameter int NS = 3,
  parameter region_t REGIONS [NS] = '{default: '{base: '0, mask: '0}}
) (
  input logic clk,
  input logic rst_n,
  bus_if.slave  from_m [NM],
  bus_if.master to_s   [NS]
);
  localparam int MIW = $clog2(NM > 1 ? NM : 2);
  localparam int SIW = $clog2(NS + 1);

  // Slave index NS stands for "no region matched": it answers every
  // request with a decode error one cycle after granting it.
  logic [SIW-1:0] m_target [NM];
  logic [NM-1:0]  s_req [NS + 1];
  logic [NM-1:0]  s_grant [NS + 1];
  logic [MIW-1:0] s_grant_idx [NS + 1];
  logic [NM-1:0]  s_busy;

  // Flattened copies of the interface signals: interface arrays may only be
  // indexed by constants, these arrays also by variables.
  logic  m_req   [NM];
  logic  m_we    [NM];
  addr_t m_addr  [NM];
  data_t m_wdata [NM];
  strb_t m_strb  [NM];
  logic  sl_gnt    [NS + 1];
  logic  sl_rvalid [NS + 1];
  data_t sl_rdata  [NS + 1];
  resp_e sl_resp   [NS + 1];

  // Per-slave response state, so that each slave knows whom to answer.
  logic           pend_valid  [NS + 1];
  logic [MIW-1:0] pend_master [NS + 1];

  for (genvar m = 0; m < NM; m++) begin : g_master
    assign m_req[m]   = from_m[m].req;
    assign m_we[m]    = from_m[m].we;
    assign m_addr[m]  = from_m[m].addr;
    assign m_wdata[m] = from_m[m].wdata;
    assign m_strb[m]  = from_m[m].strb;

    always_comb begin : decode
      m_target[m] = SIW'(NS);
      for (int s = NS - 1; s >= 0; s--)
        if (in_region(m_addr[m], REGIONS[s])) m_target[m] = SIW'(s);
    end : decode

    // This master's grant and response, from whichever slave serves it.
    logic  gnt_any;
    logic  rvalid_any;
    data_t rdata_mux;
    resp_e resp_mux;

    always_comb begin
      gnt_any    = 1'b0;
      rvalid_any = 1'b0;
      rdata_mux  = '0;
      resp_mux   = RESP_OKAY;
      for (int s = 0; s <= NS; s++) begin
        if (s_grant[s][m] && sl_gnt[s]) gnt_any = 1'b1;
        if (pend_valid[s] && pend_master[s] == MIW'(m) && sl_rvalid[s]) begin
          rvalid_any = 1'b1;
          rdata_mux  = sl_rdata[s];
          resp_mux   = sl_resp[s];
        end
      end
    end

    assign from_m[m].gnt    = gnt_any;
    assign from_m[m].rvalid = rvalid_any;
    assign from_m[m].rdata  = rdata_mux;
    assign from_m[m].resp   = resp_mux;
  end : g_master

  for (genvar s = 0; s <= NS; s++) begin : g_slave
    always_comb
      for (int m = 0; m < NM; m++)
        s_req[s][m] = m_req[m] && (m_target[m] == SIW'(s)) && !s_busy[m];

    if (s < NS) begin : g_real
      assign sl_gnt[s]    = to_s[s].gnt;
      assign sl_rvalid[s] = to_s[s].rvalid;
      assign sl_rdata[s]  = to_s[s].rdata;
      assign sl_resp[s]   = to_s[s].resp;

      assign to_s[s].req   = |s_grant[s];
      assign to_s[s].we    = m_we[s_grant_idx[s]];
      assign to_s[s].addr  = m_addr[s_grant_idx[s]];
      assign to_s[s].wdata = m_wdata[s_grant_idx[s]];
      assign to_s[s].strb  = m_strb[s_grant_idx[s]];
    end : g_real
    else begin : g_decode_error
      assign sl_gnt[s]    = 1'b1;
      assign sl_rvalid[s] = pend_valid[s];
      assign sl_rdata[s]  = '1;
      assign sl_resp[s]   = RESP_DECERR;
    end : g_decode_error

    rr_arbiter #(.N(NM)) u_arb (
      .clk, .rst_n,
      .req      (s_req[s]),
      .advance  (sl_gnt[s]),
      .grant    (s_grant[s]),
      .grant_idx(s_grant_idx[s])
    );

    always_ff @(posedge clk or negedge rst_n) begin
      if (!rst_n) begin
        pend_valid[s]  <= 1'b0;
        pend_master[s] <= '0;
      end else if (|s_grant[s] && sl_gnt[s]) begin
        pend_valid[s]  <= 1'b1;
        pend_master[s] <= s_grant_idx[s];
      end else if (pend_valid[s] && sl_rvalid[s]) begin
        pend_valid[s] <= 1'b0;
      end
    end
  end : g_slave

  always_comb begin
    s_busy = '0;
    for (int s = 0; s <= NS; s++)
      if (pend_valid[s]) s_busy[pend_master[s]] = 1'b1;
  end
endmodule : bus_xbar

// A memory slave with a configurable read latency.
module bus_mem_slave #(
  parameter int WORDS   = 256,
  parameter int LATENCY = 1
) (bus_if.slave bus);
  import bus_pkg::*;

  data_t mem [WORDS];
  logic [LATENCY:0] pipe;
  data_t rdata_q;
  logic  err_q;

  assign bus.gnt = bus.req && !(|pipe);

  always_ff @(posedge bus.clk or negedge bus.rst_n) begin
    if (!bus.rst_n) begin
      pipe <= '0;
      rdata_q <= '0;
      err_q <= 1'b0;
    end else begin
      pipe <= {pipe[LATENCY-1:0], bus.req && bus.gnt};
      if (bus.req && bus.gnt) begin
        err_q <= (bus.addr[31:2] >= WORDS);
        rdata_q <= mem[bus.addr[$clog2(WORDS)+1:2]];
      end
    end
  end

  always_ff @(posedge bus.clk)
    if (bus.req && bus.gnt && bus.we)
      for (int b = 0; b < $bits(strb_t); b++)
        if (bus.strb[b]) mem[bus.addr[$clog2(WORDS)+1:2]][8*b +: 8] <= bus.wdata[8*b +: 8];

  assign bus.rvalid = pipe[LATENCY];
  assign bus.rdata  = rdata_q;
  assign bus.resp   = err_q ? RESP_SLVERR : RESP_OKAY;
endmodule

// Eight 32-bit registers; register 7 is read-only and counts writes.
module bus_reg_slave (bus_if.slave bus);
  import bus_pkg::*;

  data_t regs [8];
  logic  resp_pending;
  data_t rdata_q;
  logic  ro_hit;

  assign bus.gnt = bus.req;
  assign ro_hit = bus.addr[4:2] == 3'd7;

  always_ff @(posedge bus.clk or negedge bus.rst_n) begin
    if (!bus.rst_n) begin
      foreach (regs[i]) regs[i] <= '0;
      resp_pending <= 1'b0;
      rdata_q <= '0;
    end else begin
      resp_pending <= bus.req;
      if (bus.req && bus.we && !ro_hit) begin
        regs[bus.addr[4:2]] <= bus.wdata;
        regs[7] <= regs[7] + 1;
      end
      if (bus.req) rdata_q <= regs[bus.addr[4:2]];
    end
  end

  assign bus.rvalid = resp_pending;
  assign bus.rdata  = rdata_q;
  assign bus.resp   = RESP_OKAY;
endmodule

module bus_monitor (bus_if.monitor mon);
  int unsigned transfers;
  always @(posedge mon.clk)
    if (mon.rst_n && mon.req && mon.gnt) begin
      transfers++;
      if (mon.we) $display("%m: write %h <= %h", mon.addr, mon.wdata);
      else $display("%m: read  %h", mon.addr);
    end
endmodule

module bus_fabric_tb;
  import bus_pkg::*;

  localparam int NM = 2;
  localparam int NS = 2;
  localparam region_t MAP [NS] = '{
    '{base: 32'h0000_0000, mask: 32'hFFFF_F000},
    '{base: 32'h0001_0000, mask: 32'hFFFF_FFE0}
  };

  logic clk = 0, rst_n = 0;
  always #5 clk = ~clk;
  initial #23 rst_n = 1;

  bus_if m_bus [NM] (.clk, .rst_n);
  bus_if s_bus [NS] (.clk, .rst_n);

  bus_xbar #(.NM(NM), .NS(NS), .REGIONS(MAP)) u_xbar (
    .clk, .rst_n,
    .from_m(m_bus),
    .to_s  (s_bus)
  );

  bus_mem_slave #(.WORDS(1024), .LATENCY(2)) u_mem (.bus(s_bus[0]));
  bus_reg_slave u_regs (s_bus[1]);

  for (genvar i = 0; i < NM; i++) begin : g_mon
    bus_monitor u_mon (.mon(m_bus[i]));
  end

  // Masters are driven through virtual interfaces, as a test bench would.
  virtual bus_if vifs [NM];
  for (genvar i = 0; i < NM; i++) begin : g_bind_vif
    initial vifs[i] = m_bus[i];
  end

  task automatic bus_write(virtual bus_if vif, input addr_t a, input data_t d);
    vif.req   <= 1'b1;
    vif.we    <= 1'b1;
    vif.addr  <= a;
    vif.wdata <= d;
    vif.strb  <= '1;
    do @(posedge vif.clk); while (!vif.gnt);
    vif.req <= 1'b0;
    vif.we  <= 1'b0;
    vif.wait_response();
  endtask

  task automatic bus_read(virtual bus_if vif, input addr_t a, output data_t d,
                          output resp_e resp);
    vif.req  <= 1'b1;
    vif.we   <= 1'b0;
    vif.addr <= a;
    do @(posedge vif.clk); while (!vif.gnt);
    vif.req <= 1'b0;
    vif.wait_response();
    d = vif.rdata;
    resp = vif.resp;
  endtask

  initial begin
    #1;
    foreach (vifs[i]) begin
      vifs[i].req = 1'b0;
      vifs[i].we = 1'b0;
      vifs[i].addr = '0;
      vifs[i].wdata = '0;
      vifs[i].strb = '0;
    end
    wait (rst_n);
    @(posedge clk);
    fork
      begin
        data_t d;
        resp_e r;
        bus_write(vifs[0], 32'h0000_0010, 32'hCAFE_F00D);
        bus_read(vifs[0], 32'h0000_0010, d, r);
        if (d !== 32'hCAFE_F00D || r != RESP_OKAY) $error("memory read back %h (%s)", d, r.name());
        bus_read(vifs[0], 32'h0002_0000, d, r);
        if (r != RESP_DECERR) $error("expected a decode error, got %s", r.name());
      end
      begin
        data_t d;
        resp_e r;
        repeat (2) bus_write(vifs[1], 32'h0001_0004, 32'h1111_2222);
        bus_read(vifs[1], 32'h0001_001C, d, r);
        if (d != 32'd2) $error("write counter is %0d", d);
      end
    join
    $display("monitor 0 saw %0d transfers", g_mon[0].u_mon.transfers);
    $finish;
  end
endmodule
