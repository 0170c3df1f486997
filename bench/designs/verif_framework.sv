// A small reusable verification framework and a test of a checksum unit:
// compilation-unit declarations, a factory with a static registry, extern
// and static methods, nested and parameterised classes with type
// parameters, local:: in inline constraints, rand_mode/constraint_mode,
// array manipulation and locator methods with `with` clauses, string
// methods, file output, tagged unions matched by pattern, timeunit and
// timeprecision, package export, and the DUT it drives.
`timescale 1ns / 1ps

// Compilation-unit scope: visible to the modules below.
typedef logic [15:0] cu_sum_t;

function automatic cu_sum_t cu_rotate_add(cu_sum_t sum, logic [7:0] data);
  return {sum[14:0], sum[15]} + cu_sum_t'(data);
endfunction

package vf_base_pkg;
  typedef class vf_object;

  // Creates objects by type name.
  virtual class vf_wrapper;
    pure virtual function vf_object create(string name);
    pure virtual function string type_name();
  endclass

  class vf_factory;
    local static vf_wrapper registry[string];
    static int unsigned creations;

    static function void register(vf_wrapper w);
      registry[w.type_name()] = w;
    endfunction

    static function vf_object create(string type_name, string name);
      if (!registry.exists(type_name)) begin
        $error("vf_factory: unknown type %s", type_name);
        return null;
      end
      creations++;
      return registry[type_name].create(name);
    endfunction

    static function int unsigned size();
      return registry.num();
    endfunction
  endclass

  virtual class vf_object;
    protected string m_name;
    static int unsigned instances;

    function new(string name);
      m_name = name;
      instances++;
    endfunction

    function string get_name();
      return m_name;
    endfunction

    pure virtual function string get_type_name();
    extern virtual function string sprint();
  endclass

  function string vf_object::sprint();
    return $sformatf("%s (%s)", m_name, get_type_name());
  endfunction

  // Registers T with the factory when the registry object is built.
  class vf_registry #(type T, string NAME = "") extends vf_wrapper;
    local static vf_registry #(T, NAME) me = get();

    static function vf_registry #(T, NAME) get();
      if (me == null) begin
        me = new();
        vf_factory::register(me);
      end
      return me;
    endfunction

    virtual function vf_object create(string name);
      T obj = new(name);
      return obj;
    endfunction

    virtual function string type_name();
      return NAME;
    endfunction
  endclass
endpackage

package vf_pkg;
  import vf_base_pkg::*;
  export vf_base_pkg::vf_object, vf_base_pkg::vf_factory;

  typedef enum bit [1:0] {SEV_INFO, SEV_WARNING, SEV_ERROR, SEV_FATAL} severity_e;

  function automatic string severity_tag(severity_e s);
    return s.name().substr(4, s.name().len() - 1);
  endfunction

  typedef union tagged {
    void        Idle;
    bit [7:0]   Byte;
    struct packed { bit [15:0] addr; bit [7:0] len; } Burst;
  } request_u;

  class vf_report;
    static int unsigned counts[severity_e];
    static int fd;

    static function void open(string path);
      fd = $fopen(path, "w");
    endfunction

    static function void report(severity_e sev, string id, string msg);
      string line;
      counts[sev]++;
      line = $sformatf("[%s] %s: %s", severity_tag(sev), id.toupper(), msg);
      if (fd != 0) $fdisplay(fd, "%s", line);
      if (sev >= SEV_ERROR) $display("%s", line);
    endfunction

    static function void close();
      if (fd != 0) $fclose(fd);
      fd = 0;
    endfunction
  endclass

  class checksum_item extends vf_object;
    typedef vf_registry #(checksum_item, "checksum_item") type_id;

    rand bit [7:0] data[];
    rand bit [3:0] kind;
    rand bit       corrupt;
    bit [15:0]     expected_sum;

    constraint c_size { data.size() inside {[2:16]}; }
    constraint c_corrupt { corrupt dist {1'b0 := 9, 1'b1 := 1}; }
    constraint c_kind { kind < 4'd12; }

    // A statistics helper nested in the item.
    class stats;
      int unsigned n;
      int unsigned total;
      function void add(int unsigned v);
        n++;
        total += v;
      endfunction
      function real mean();
        return n == 0 ? 0.0 : real'(total) / n;
      endfunction
    endclass

    function new(string name = "checksum_item");
      super.new(name);
    endfunction

    virtual function string get_type_name();
      return "checksum_item";
    endfunction

    extern function void post_randomize();
    extern function bit [15:0] compute();
    extern static function checksum_item make(string name, int unsigned len);
  endclass

  function void checksum_item::post_randomize();
    expected_sum = compute();
  endfunction

  function bit [15:0] checksum_item::compute();
    bit [15:0] sum = '0;
    foreach (data[i]) sum = {sum[14:0], sum[15]} + 16'(data[i]);
    return sum;
  endfunction

  function checksum_item checksum_item::make(string name, int unsigned len);
    checksum_item item = new(name);
    if (!item.randomize() with { data.size() == local::len; corrupt == 0; })
      vf_report::report(SEV_FATAL, "make", "randomisation failed");
    return item;
  endfunction

  // A bounded scoreboard queue over any item type.
  class vf_fifo #(type T = int, int unsigned MAX = 0);
    protected T items[$];

    function bit push(T item);
      if (MAX != 0 && items.size() >= MAX) return 0;
      items.push_back(item);
      return 1;
    endfunction

    function T pop();
      return items.pop_front();
    endfunction

    function int unsigned size();
      return items.size();
    endfunction
  endclass
endpackage : vf_pkg

// The device: accumulates a rotating 16-bit checksum of a byte stream.
module checksum_unit
  import vf_pkg::*;
(
  input  logic        clk,
  input  logic        start,
  input  logic        valid,
  input  logic [7:0]  data,
  output cu_sum_t     sum
);
  timeunit 1ns;
  timeprecision 100ps;

  always_ff @(posedge clk) begin
    if (start) sum <= '0;
    else if (valid) sum <= cu_rotate_add(sum, data);
  end

  function automatic int unsigned request_length(request_u r);
    case (r) matches
      tagged Idle:               return 0;
      tagged Byte .b:            return (b == 8'h00) ? 0 : 1;
      tagged Burst '{addr: .a, len: .n}: return (a == 16'h0) ? 0 : n;
      default:                   return 0;
    endcase
  endfunction

  initial begin
    request_u r;
    r = tagged Burst '{addr: 16'h100, len: 8'd4};
    if (request_length(r) != 4) $error("tagged union decode");
    r = tagged Byte 8'h7F;
    if (r matches tagged Byte .v &&& v[7] == 1'b0)
      $display("byte request %h", r.Byte);
  end
endmodule

module vf_test_top;
  timeunit 1ns / 1ps;

  import vf_base_pkg::*;
  import vf_pkg::*;

  logic clk = 0;
  logic start, valid;
  logic [7:0] data;
  $unit::cu_sum_t sum;

  always #5 clk = ~clk;

  checksum_unit dut (.*);

  vf_fifo #(checksum_item, 8) pending = new();
  checksum_item::stats lengths = new();

  task automatic drive(checksum_item item);
    @(negedge clk);
    start = 1;
    @(negedge clk);
    start = 0;
    foreach (item.data[i]) begin
      valid = 1;
      data = item.data[i] ^ (item.corrupt && i == 0 ? 8'h01 : 8'h00);
      @(negedge clk);
    end
    valid = 0;
  endtask

  initial begin
    vf_object obj;
    checksum_item item;
    checksum_item batch[$];
    int unsigned sizes[];
    int unsigned big[$];
    int idx[$];
    int unsigned longest[$];
    string names;

    start = 0;
    valid = 0;
    data = '0;
    vf_report::open("vf_test.log");

    void'(checksum_item::type_id::get());
    obj = vf_factory::create("checksum_item", "first");
    if (!$cast(item, obj)) vf_report::report(SEV_FATAL, "cast", "wrong type");

    item.c_corrupt.constraint_mode(0);
    item.corrupt.rand_mode(0);
    item.corrupt = 0;
    if (!item.randomize()) vf_report::report(SEV_ERROR, "rand", "failed");
    item.c_corrupt.constraint_mode(1);
    item.corrupt.rand_mode(1);
    batch.push_back(item);

    for (int i = 0; i < 6; i++)
      batch.push_back(checksum_item::make($sformatf("item%0d", i), 3 + i));

    sizes = new[batch.size()];
    foreach (batch[i]) begin
      sizes[i] = batch[i].data.size();
      lengths.add(sizes[i]);
      void'(pending.push(batch[i]));
    end

    big = sizes.find(s) with (s > 5);
    longest = sizes.max();
    idx = sizes.find_index(s) with (s == longest[0]);
    sizes.sort();
    sizes.reverse();
    $display("sizes %p, total %0d, over five %p, longest at %p, mean %0.2f",
             sizes, sizes.sum(x) with (int'(x)), big, idx, lengths.mean());

    foreach (batch[i]) begin
      if (i > 0) names = {names, ","};
      names = {names, batch[i].get_name()};
    end
    if (names.len() > 0 && names.substr(0, 4) == "first")
      $display("items: %s", names);

    while (pending.size() > 0) begin
      automatic checksum_item next = pending.pop();
      drive(next);
      @(negedge clk);
      if (sum !== next.expected_sum)
        vf_report::report(next.corrupt ? SEV_INFO : SEV_ERROR, "check",
                          $sformatf("%s: got %h, expected %h", next.sprint(), sum,
                                    next.expected_sum));
    end

    $display("errors: %0d, objects: %0d, registered types: %0d",
             vf_report::counts[SEV_ERROR], vf_object::instances, vf_factory::size());
    vf_report::close();
    $finish;
  end

  final $display("final: %0d creations", vf_factory::creations);
endmodule
