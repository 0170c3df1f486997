// A five-stage in-order pipeline for a subset of the RV32I instruction set:
// fetch, decode, execute, memory and write-back, with full forwarding, a
// load-use interlock, branches resolved in execute, a register file, an ALU,
// instruction and data memories, and a testbench running a small program.
`timescale 1ns / 1ps

package rv_pkg;
  typedef logic [31:0] word_t;
  typedef logic [4:0]  reg_idx_t;

  typedef enum logic [6:0] {
    OP_LUI    = 7'b0110111,
    OP_AUIPC  = 7'b0010111,
    OP_JAL    = 7'b1101111,
    OP_JALR   = 7'b1100111,
    OP_BRANCH = 7'b1100011,
    OP_LOAD   = 7'b0000011,
    OP_STORE  = 7'b0100011,
    OP_IMM    = 7'b0010011,
    OP_REG    = 7'b0110011,
    OP_SYSTEM = 7'b1110011
  } opcode_e;

  typedef enum logic [3:0] {
    ALU_ADD, ALU_SUB, ALU_SLL, ALU_SLT, ALU_SLTU,
    ALU_XOR, ALU_SRL, ALU_SRA, ALU_OR, ALU_AND, ALU_PASS_B
  } alu_op_e;

  typedef enum logic [2:0] {
    BR_NONE, BR_EQ, BR_NE, BR_LT, BR_GE, BR_LTU, BR_GEU, BR_JUMP
  } branch_e;

  // The R-type view of an instruction word; the other formats reuse fields.
  typedef struct packed {
    logic [6:0] funct7;
    reg_idx_t   rs2;
    reg_idx_t   rs1;
    logic [2:0] funct3;
    reg_idx_t   rd;
    opcode_e    opcode;
  } rtype_t;

  typedef union packed {
    rtype_t r;
    word_t  raw;
  } instr_t;

  typedef struct packed {
    alu_op_e  alu_op;
    branch_e  branch;
    logic     use_imm;
    logic     use_pc;
    logic     mem_read;
    logic     mem_write;
    logic     reg_write;
    logic     jalr;
    logic     halt;
  } ctrl_t;

  localparam ctrl_t CTRL_NOP = '{alu_op: ALU_ADD, branch: BR_NONE, default: 1'b0};
  localparam word_t NOP_WORD = 32'h0000_0013;  // addi x0, x0, 0

  function automatic word_t imm_of(instr_t i);
    unique case (i.r.opcode)
      OP_LUI, OP_AUIPC: return {i.raw[31:12], 12'b0};
      OP_JAL:    return {{12{i.raw[31]}}, i.raw[19:12], i.raw[20], i.raw[30:21], 1'b0};
      OP_BRANCH: return {{20{i.raw[31]}}, i.raw[7], i.raw[30:25], i.raw[11:8], 1'b0};
      OP_STORE:  return {{21{i.raw[31]}}, i.raw[30:25], i.raw[11:7]};
      default:   return {{21{i.raw[31]}}, i.raw[30:20]};
    endcase
  endfunction

  function automatic ctrl_t decode(instr_t i);
    ctrl_t c = CTRL_NOP;
    logic [2:0] f3;
    f3 = i.r.funct3;
    case (i.r.opcode)
      OP_LUI:   begin c.alu_op = ALU_PASS_B; c.use_imm = 1; c.reg_write = 1; end
      OP_AUIPC: begin c.use_pc = 1; c.use_imm = 1; c.reg_write = 1; end
      OP_JAL:   begin c.branch = BR_JUMP; c.use_pc = 1; c.reg_write = 1; end
      OP_JALR:  begin c.branch = BR_JUMP; c.jalr = 1; c.use_imm = 1; c.reg_write = 1; end
      OP_BRANCH:
        case (f3)
          3'b000: c.branch = BR_EQ;
          3'b001: c.branch = BR_NE;
          3'b100: c.branch = BR_LT;
          3'b101: c.branch = BR_GE;
          3'b110: c.branch = BR_LTU;
          3'b111: c.branch = BR_GEU;
          default: c.branch = BR_NONE;
        endcase
      OP_LOAD:  begin c.mem_read = 1; c.use_imm = 1; c.reg_write = 1; end
      OP_STORE: begin c.mem_write = 1; c.use_imm = 1; end
      OP_IMM, OP_REG: begin
        c.use_imm = (i.r.opcode == OP_IMM);
        c.reg_write = 1;
        case (f3)
          3'b000: c.alu_op = (i.r.opcode == OP_REG && i.r.funct7[5]) ? ALU_SUB : ALU_ADD;
          3'b001: c.alu_op = ALU_SLL;
          3'b010: c.alu_op = ALU_SLT;
          3'b011: c.alu_op = ALU_SLTU;
          3'b100: c.alu_op = ALU_XOR;
          3'b101: c.alu_op = i.r.funct7[5] ? ALU_SRA : ALU_SRL;
          3'b110: c.alu_op = ALU_OR;
          3'b111: c.alu_op = ALU_AND;
        endcase
      end
      OP_SYSTEM: c.halt = 1;
      default: ;
    endcase
    return c;
  endfunction

  // Assembler helpers for the test program.
  function automatic word_t asm_i(opcode_e op, reg_idx_t rd, logic [2:0] f3,
                                  reg_idx_t rs1, int imm);
    return {imm[11:0], rs1, f3, rd, op};
  endfunction

  function automatic word_t asm_r(logic [6:0] f7, reg_idx_t rd, logic [2:0] f3,
                                  reg_idx_t rs1, reg_idx_t rs2);
    return {f7, rs2, rs1, f3, rd, OP_REG};
  endfunction

  function automatic word_t asm_s(reg_idx_t rs2, reg_idx_t rs1, int imm);
    return {imm[11:5], rs2, rs1, 3'b010, imm[4:0], OP_STORE};
  endfunction

  function automatic word_t asm_b(logic [2:0] f3, reg_idx_t rs1, reg_idx_t rs2, int off);
    return {off[12], off[10:5], rs2, rs1, f3, off[4:1], off[11], OP_BRANCH};
  endfunction
endpackage : rv_pkg

module rv_alu
  import rv_pkg::*;
(
  input  alu_op_e op,
  input  word_t   a,
  input  word_t   b,
  output word_t   y
);
  always_comb begin
    unique case (op)
      ALU_ADD:    y = a + b;
      ALU_SUB:    y = a - b;
      ALU_SLL:    y = a << b[4:0];
      ALU_SLT:    y = {31'b0, $signed(a) < $signed(b)};
      ALU_SLTU:   y = {31'b0, a < b};
      ALU_XOR:    y = a ^ b;
      ALU_SRL:    y = a >> b[4:0];
      ALU_SRA:    y = word_t'($signed(a) >>> b[4:0]);
      ALU_OR:     y = a | b;
      ALU_AND:    y = a & b;
      ALU_PASS_B: y = b;
      default:    y = 'x;
    endcase
  end
endmodule

module rv_regfile
  import rv_pkg::*;
(
  input  logic     clk,
  input  reg_idx_t ra1,
  input  reg_idx_t ra2,
  output word_t    rd1,
  output word_t    rd2,
  input  logic     we,
  input  reg_idx_t wa,
  input  word_t    wd
);
  word_t regs [1:31];

  // Write-first: a read of the register being written sees the new value.
  function automatic word_t read_port(reg_idx_t ra);
    if (ra == 5'd0) return '0;
    if (we && wa == ra) return wd;
    return regs[ra];
  endfunction

  assign rd1 = read_port(ra1);
  assign rd2 = read_port(ra2);

  always_ff @(posedge clk)
    if (we && wa != 5'd0) regs[wa] <= wd;
endmodule

module rv_core
  import rv_pkg::*;
#(
  parameter word_t RESET_PC = 32'h0000_0000
) (
  input  logic  clk,
  input  logic  rst_n,
  output word_t imem_addr,
  input  word_t imem_rdata,
  output logic  dmem_we,
  output logic  dmem_re,
  output word_t dmem_addr,
  output word_t dmem_wdata,
  input  word_t dmem_rdata,
  output logic  halted
);
  // Pipeline registers, one struct per boundary.
  typedef struct packed {
    logic   valid;
    word_t  pc;
    instr_t instr;
  } if_id_t;

  typedef struct packed {
    logic     valid;
    word_t    pc;
    ctrl_t    ctrl;
    word_t    rs1_val;
    word_t    rs2_val;
    reg_idx_t rs1;
    reg_idx_t rs2;
    reg_idx_t rd;
    word_t    imm;
  } id_ex_t;

  typedef struct packed {
    logic     valid;
    ctrl_t    ctrl;
    word_t    result;
    word_t    store_val;
    reg_idx_t rd;
  } ex_mem_t;

  typedef struct packed {
    logic     valid;
    logic     reg_write;
    word_t    value;
    reg_idx_t rd;
    logic     halt;
  } mem_wb_t;

  if_id_t  if_id;
  id_ex_t  id_ex;
  ex_mem_t ex_mem;
  mem_wb_t mem_wb;

  word_t pc, pc_next;
  logic  stall, flush;
  word_t branch_target;
  logic  branch_taken;

  // ---------------------------------------------------------------- fetch
  assign imem_addr = pc;

  always_comb begin
    pc_next = pc + 32'd4;
    if (branch_taken) pc_next = branch_target;
    else if (stall || halted) pc_next = pc;
  end

  always_ff @(posedge clk or negedge rst_n) begin
    if (!rst_n) begin
      pc    <= RESET_PC;
      if_id <= '0;
    end else begin
      pc <= pc_next;
      if (flush) if_id <= '0;
      else if (!stall) if_id <= '{valid: !halted, pc: pc, instr: imem_rdata};
    end
  end

  // --------------------------------------------------------------- decode
  ctrl_t id_ctrl;
  word_t id_rs1_val, id_rs2_val;
  word_t wb_value;
  logic  wb_we;

  assign id_ctrl = if_id.valid ? decode(if_id.instr) : CTRL_NOP;

  rv_regfile u_rf (
    .clk,
    .ra1(if_id.instr.r.rs1),
    .ra2(if_id.instr.r.rs2),
    .rd1(id_rs1_val),
    .rd2(id_rs2_val),
    .we (wb_we),
    .wa (mem_wb.rd),
    .wd (wb_value)
  );

  // A load followed at once by a user of its result waits one cycle.
  assign stall = id_ex.valid && id_ex.ctrl.mem_read && id_ex.rd != '0 &&
                 (id_ex.rd == if_id.instr.r.rs1 || id_ex.rd == if_id.instr.r.rs2);

  always_ff @(posedge clk or negedge rst_n) begin
    if (!rst_n) id_ex <= '0;
    else if (flush || stall) id_ex <= '0;
    else
      id_ex <= '{
        valid:   if_id.valid,
        pc:      if_id.pc,
        ctrl:    id_ctrl,
        rs1_val: id_rs1_val,
        rs2_val: id_rs2_val,
        rs1:     if_id.instr.r.rs1,
        rs2:     if_id.instr.r.rs2,
        rd:      if_id.instr.r.rd,
        imm:     imm_of(if_id.instr)
      };
  end

  // -------------------------------------------------------------- execute
  typedef enum logic [1:0] {FWD_NONE, FWD_MEM, FWD_WB} fwd_e;

  function automatic fwd_e forward_from(reg_idx_t src);
    if (src == '0) return FWD_NONE;
    if (ex_mem.valid && ex_mem.ctrl.reg_write && ex_mem.rd == src) return FWD_MEM;
    if (mem_wb.valid && mem_wb.reg_write && mem_wb.rd == src) return FWD_WB;
    return FWD_NONE;
  endfunction

  word_t op_a, op_b, rs1_fwd, rs2_fwd, alu_y;

  always_comb begin
    unique case (forward_from(id_ex.rs1))
      FWD_MEM: rs1_fwd = ex_mem.result;
      FWD_WB:  rs1_fwd = wb_value;
      default: rs1_fwd = id_ex.rs1_val;
    endcase
    unique case (forward_from(id_ex.rs2))
      FWD_MEM: rs2_fwd = ex_mem.result;
      FWD_WB:  rs2_fwd = wb_value;
      default: rs2_fwd = id_ex.rs2_val;
    endcase
    op_a = id_ex.ctrl.use_pc ? id_ex.pc : rs1_fwd;
    op_b = id_ex.ctrl.use_imm ? id_ex.imm : rs2_fwd;
  end

  rv_alu u_alu (.op(id_ex.ctrl.alu_op), .a(op_a), .b(op_b), .y(alu_y));

  always_comb begin
    priority case (id_ex.ctrl.branch)
      BR_EQ:   branch_taken = rs1_fwd == rs2_fwd;
      BR_NE:   branch_taken = rs1_fwd != rs2_fwd;
      BR_LT:   branch_taken = $signed(rs1_fwd) < $signed(rs2_fwd);
      BR_GE:   branch_taken = $signed(rs1_fwd) >= $signed(rs2_fwd);
      BR_LTU:  branch_taken = rs1_fwd < rs2_fwd;
      BR_GEU:  branch_taken = rs1_fwd >= rs2_fwd;
      BR_JUMP: branch_taken = 1'b1;
      default: branch_taken = 1'b0;
    endcase
    branch_taken &= id_ex.valid;
    branch_target = id_ex.ctrl.jalr ? ((rs1_fwd + id_ex.imm) & ~32'd1)
                                    : id_ex.pc + id_ex.imm;
  end

  assign flush = branch_taken;

  always_ff @(posedge clk or negedge rst_n) begin
    if (!rst_n) ex_mem <= '0;
    else begin
      ex_mem.valid     <= id_ex.valid;
      ex_mem.ctrl      <= id_ex.ctrl;
      ex_mem.result    <= (id_ex.ctrl.branch == BR_JUMP) ? id_ex.pc + 32'd4 : alu_y;
      ex_mem.store_val <= rs2_fwd;
      ex_mem.rd        <= id_ex.rd;
    end
  end

  // --------------------------------------------------------------- memory
  assign dmem_we    = ex_mem.valid && ex_mem.ctrl.mem_write;
  assign dmem_re    = ex_mem.valid && ex_mem.ctrl.mem_read;
  assign dmem_addr  = ex_mem.result;
  assign dmem_wdata = ex_mem.store_val;

  always_ff @(posedge clk or negedge rst_n) begin
    if (!rst_n) mem_wb <= '0;
    else
      mem_wb <= '{
        valid:     ex_mem.valid,
        reg_write: ex_mem.ctrl.reg_write,
        value:     ex_mem.ctrl.mem_read ? dmem_rdata : ex_mem.result,
        rd:        ex_mem.rd,
        halt:      ex_mem.valid && ex_mem.ctrl.halt
      };
  end

  // ----------------------------------------------------------- write-back
  assign wb_value = mem_wb.value;
  assign wb_we    = mem_wb.valid && mem_wb.reg_write;

  always_ff @(posedge clk or negedge rst_n)
    if (!rst_n) halted <= 1'b0;
    else if (mem_wb.halt) halted <= 1'b1;
endmodule : rv_core

module rv_memory #(
  parameter int WORDS = 1024
) (
  input  logic        clk,
  input  logic [31:0] iaddr,
  output logic [31:0] idata,
  input  logic        we,
  input  logic        re,
  input  logic [31:0] daddr,
  input  logic [31:0] wdata,
  output logic [31:0] rdata
);
  localparam int AW = $clog2(WORDS);
  logic [31:0] mem [WORDS];

  assign idata = mem[iaddr[AW+1:2]];
  assign rdata = re ? mem[daddr[AW+1:2]] : 32'b0;

  // The loader task writes the array too, so this is a plain always.
  always @(posedge clk) if (we) mem[daddr[AW+1:2]] <= wdata;

  task automatic load(input int unsigned addr, input logic [31:0] word);
    mem[addr[AW+1:2]] = word;
  endtask
endmodule

module rv_tb;
  import rv_pkg::*;

  logic clk, rst_n;
  word_t iaddr, idata, daddr, dwdata, drdata;
  logic dwe, dre, halted;

  initial begin
    clk = 1'b0;
    forever #5 clk = ~clk;
  end

  rv_core #(.RESET_PC('0)) u_core (
    .clk, .rst_n,
    .imem_addr(iaddr), .imem_rdata(idata),
    .dmem_we(dwe), .dmem_re(dre), .dmem_addr(daddr),
    .dmem_wdata(dwdata), .dmem_rdata(drdata),
    .halted
  );

  rv_memory #(.WORDS(256)) u_mem (
    .clk, .iaddr, .idata, .we(dwe), .re(dre), .daddr,
    .wdata(dwdata), .rdata(drdata)
  );

  // Sums 1..10 into x3, stores it at 0x100 and reloads it into x4.
  word_t program_words[$];

  initial begin
    program_words = '{
      asm_i(OP_IMM, 5'd1, 3'b000, 5'd0, 10),    // addi x1, x0, 10
      asm_i(OP_IMM, 5'd3, 3'b000, 5'd0, 0),     // addi x3, x0, 0
      asm_r(7'b0, 5'd3, 3'b000, 5'd3, 5'd1),    // loop: add x3, x3, x1
      asm_i(OP_IMM, 5'd1, 3'b000, 5'd1, -1),    // addi x1, x1, -1
      asm_b(3'b001, 5'd1, 5'd0, -8),            // bne x1, x0, loop
      asm_s(5'd3, 5'd0, 'h100),                 // sw x3, 0x100(x0)
      asm_i(OP_LOAD, 5'd4, 3'b010, 5'd0, 'h100), // lw x4, 0x100(x0)
      asm_r(7'b0100000, 5'd5, 3'b000, 5'd4, 5'd3), // sub x5, x4, x3
      32'h0000_0073                             // ecall: stop
    };
    foreach (program_words[i]) u_mem.load(i * 4, program_words[i]);
    for (int i = program_words.size(); i < 64; i++) u_mem.load(i * 4, NOP_WORD);
    rst_n = 1'b0;
    repeat (2) @(posedge clk);
    rst_n <= 1'b1;
    fork
      wait (halted);
      begin
        repeat (500) @(posedge clk);
        $fatal(1, "the core did not halt");
      end
    join_any
    disable fork;
    if (u_core.u_rf.regs[3] !== 32'd55 || u_core.u_rf.regs[4] !== 32'd55 ||
        u_core.u_rf.regs[5] !== 32'd0)
      $error("wrong results: x3=%0d x4=%0d x5=%0d", u_core.u_rf.regs[3],
             u_core.u_rf.regs[4], u_core.u_rf.regs[5]);
    else
      $display("program finished at %0t", $realtime);
    $finish;
  end
endmodule
