//===- ProcessTest.cpp - Processes and interprocess communication ---------===//
//
// Fork-join blocks and their join kinds, `wait fork`, `disable` and
// `disable fork`, the built-in `process` class, semaphores, mailboxes
// (typed and untyped), named events and event sequencing.
//
//===----------------------------------------------------------------------===//

#include "Conformance.h"

namespace orvix::test {
namespace {

// Exercises process control and interprocess communication, with accepted designs grouped by
// feature first and rejected ones under Misuse at the end. In ForkInLoopWithAutomaticCopy each
// pass of the loop initializes its own k before its thread is spawned, so the four threads hold 0,
// 1, 2 and 3; reading i directly would show them the value left after the loop. ProcessControl
// waits for p to become non-null because a join_none child does not start until its parent blocks.
// JoinNoneInFunction is legal since the function never waits, whereas JoinInFunction would have to
// block and is rejected.
const ConformanceCase processCases[] = {
    // Fork-join blocks.
    {"JoinKinds", R"sv(
module m;
  initial begin
    fork #1; #2; join
    fork #1; #2; join_any
    fork #1; #2; join_none
    wait fork;
  end
endmodule)sv"},
    {"ForkWithDeclarations", R"sv(
module m;
  initial begin
    fork : workers
      int shared = 3;
      begin #shared; end
      begin : second
        automatic int local_copy = shared;
        #local_copy;
      end
    join : workers
  end
endmodule)sv"},
    {"ForkInLoopWithAutomaticCopy", R"sv(
module m;
  initial begin
    for (int i = 0; i < 4; i++) begin
      fork
        automatic int k = i;
        #k $display(k);
      join_none
    end
    wait fork;
  end
endmodule)sv"},
    {"JoinNoneInFunction", R"sv(
module m;
  event e;
  function void kick();
    fork
      -> e;
    join_none
  endfunction
  initial kick();
endmodule)sv"},
    {"NestedForks", R"sv(
module m;
  initial fork
    begin fork #1; #2; join_any disable fork; end
    #3;
  join
endmodule)sv"},

    // Disable.
    {"DisableNamedBlock", R"sv(
module m;
  initial begin : outer
    fork : guard
      #10 disable outer;
      begin : inner
        #1 disable inner;
      end
    join
  end
  initial #5 disable m.outer.guard;
endmodule)sv"},
    {"DisableOtherInstance", R"sv(
module sub;
  task automatic spin(); forever #1; endtask
  initial begin : run
    spin();
  end
endmodule
module m;
  sub u();
  initial begin
    #5 disable u.run;
    disable u.spin;
  end
endmodule)sv"},
    {"DisableTask", R"sv(
module m;
  task automatic wait_long();
    #100;
  endtask
  initial begin
    fork wait_long(); join_none
    #1 disable wait_long;
  end
endmodule)sv"},
    {"DisableLoopBlock", R"sv(
module m;
  initial begin
    for (int i = 0; i < 10; i++) begin : body
      if (i == 3) disable body;
      $display(i);
    end
  end
endmodule)sv"},

    // The process class.
    {"ProcessControl", R"sv(
module m;
  initial begin
    process p, q;
    fork
      begin
        p = process::self();
        #10;
      end
    join_none
    wait (p != null);
    if (p.status() == process::RUNNING || p.status() == process::WAITING)
      p.suspend();
    p.resume();
    q = p;
    q.kill();
    p.await();
    $display(p.status().name());
    p.srandom(5);
    $display(p.get_randstate());
  end
endmodule)sv"},
    {"ProcessStates", R"sv(
module m;
  process::state s = process::FINISHED;
  initial begin
    s = process::SUSPENDED;
    s = process::KILLED;
  end
endmodule)sv"},
    {"ProcessInClass", R"sv(
class job;
  process handle;
  task run();
    handle = process::self();
    #1;
  endtask
  function void stop();
    if (handle != null) handle.kill();
  endfunction
endclass
module m;
  initial begin
    job j = new;
    fork j.run(); join_none
    #0 j.stop();
  end
endmodule)sv"},

    // Semaphores.
    {"Semaphore", R"sv(
module m;
  semaphore key = new(2);
  semaphore other;
  initial begin
    other = new;
    key.get();
    key.get(1);
    if (key.try_get(1)) key.put(1);
    key.put();
    other.put(3);
  end
endmodule)sv"},

    // Mailboxes.
    {"UntypedMailbox", R"sv(
module m;
  mailbox mb = new;
  initial begin
    int i;
    string s;
    mb.put(5);
    mb.put("text");
    mb.get(i);
    if (mb.try_get(s) > 0) $display(s);
    mb.peek(i);
    void'(mb.try_peek(i));
    $display(mb.num());
  end
endmodule)sv"},
    {"TypedMailbox", R"sv(
class packet; int id; endclass
module m;
  mailbox #(packet) q = new(4);
  mailbox #(int) nums;
  initial begin
    packet p = new, r;
    int n;
    nums = new();
    q.put(p);
    void'(q.try_put(p));
    q.get(r);
    q.peek(r);
    if (q.try_get(r) != 0) $display(r.id);
    nums.put(3);
    nums.put(8'd4);
    nums.get(n);
  end
endmodule)sv"},
    {"MailboxOfStrings", R"sv(
module m;
  typedef mailbox #(string) smb_t;
  smb_t boxes[2];
  initial begin
    string s;
    boxes[0] = new;
    boxes[0].put("a");
    boxes[0].get(s);
  end
endmodule)sv"},

    // Named events.
    {"NamedEvents", R"sv(
module m(input clk);
  event done, alias_of_done;
  event none = null;
  initial begin
    -> done;
    ->> done;
    ->> #1 done;
    ->> @(posedge clk) done;
    @done;
    @(done or alias_of_done);
    wait (done.triggered);
    wait (done.triggered());
    alias_of_done = done;
    if (none == null) none = done;
    done = null;
  end
endmodule)sv"},
    {"EventsInClass", R"sv(
class gen;
  event done;
  task run();
    #5 -> done;
  endtask
endclass
module m;
  initial begin
    gen g = new;
    fork g.run(); join_none
    @(g.done);
    wait (g.done.triggered);
  end
endmodule)sv"},
    {"HierarchicalEvent", R"sv(
module sub;
  event tick;
  initial -> tick;
endmodule
module m;
  sub u();
  initial @(u.tick) $display("tick");
  initial -> u.tick;
endmodule)sv"},
    {"WaitOrder", R"sv(
module m;
  event a, b, c;
  initial begin
    wait_order (a, b, c);
    wait_order (a, b) $display("ok"); else $display("out of order");
  end
endmodule)sv"},
    {"EventArray", R"sv(
module m;
  event evs[4];
  initial begin
    -> evs[1];
    @(evs[2]);
  end
endmodule)sv"},

    // Misuse.
    {"JoinInFunction", R"sv(
module m;
  function void f();
    fork #1; join
  endfunction
endmodule)sv",
     "ForkInFunction"},
    {"WaitForkInFunction", R"sv(
module m;
  function void f();
    wait fork;
  endfunction
endmodule)sv",
     "TimingInFunction"},
    {"ForkLabelMismatch", R"sv(
module m;
  initial fork : a
    #1;
  join : b
endmodule)sv",
     "MismatchedEndLabel"},
    {"DisableUnknown", R"sv(
module m;
  initial disable nothere;
endmodule)sv",
     "UndeclaredIdentifier"},
    {"DisableUnknownPath", R"sv(
module m;
  initial begin : blk
    disable m.blk.nothere;
  end
endmodule)sv",
     "UnknownHierarchicalName"},
    {"DisableHierarchicalVariable", R"sv(
module sub; int x; endmodule
module m;
  sub u();
  initial disable u.x;
endmodule)sv",
     "InvalidDisableTarget"},
    {"DisableVariable", R"sv(
module m;
  int x;
  initial disable x;
endmodule)sv",
     "InvalidDisableTarget"},
    {"ProcessNew", R"sv(
module m;
  process p;
  initial p = new;
endmodule)sv",
     "ProcessNew"},
    {"ProcessExtended", R"sv(
class my_process extends process;
endclass
module m; endmodule)sv",
     "ProcessExtended"},
    {"ProcessKillArgs", R"sv(
module m;
  initial begin
    process p = process::self();
    p.kill(1);
  end
endmodule)sv",
     "TooManyArguments"},
    {"TypedMailboxPutWrongType", R"sv(
class packet; endclass
module m;
  mailbox #(int) nums = new;
  initial begin
    packet p = new;
    nums.put(p);
  end
endmodule)sv",
     "BadAssignment"},
    {"MailboxGetNotLValue", R"sv(
module m;
  mailbox #(int) nums = new;
  initial nums.get(5);
endmodule)sv",
     "ArgumentNotLValue"},
    {"SemaphoreWrongArgument", R"sv(
class key; endclass
module m;
  semaphore s = new;
  initial begin
    key k = new;
    s.get(k);
  end
endmodule)sv",
     "BadAssignment"},
    {"RefArgumentOfOtherType", R"sv(
module m;
  task automatic bump(ref int count);
    count++;
  endtask
  byte narrow;
  initial bump(narrow);
endmodule)sv",
     "RefArgTypeMismatch"},
    {"RefArgumentOfAliasType", R"sv(
module m;
  typedef int count_t;
  typedef int list_t[$];
  task automatic bump(ref int count, ref int items[$]);
    count++;
    items.push_back(count);
  endtask
  count_t c;
  list_t l;
  initial bump(c, l);
endmodule)sv"},
    {"TriggerNotEvent", R"sv(
module m;
  int x;
  initial -> x;
endmodule)sv",
     "NotAnEvent"},
    {"TriggeredOnNonEvent", R"sv(
module m;
  int x;
  initial wait (x.triggered);
endmodule)sv",
     "UnknownMember"},
    {"EventFromInteger", R"sv(
module m;
  event e;
  initial e = 1;
endmodule)sv",
     "BadAssignment"},
    {"WaitOrderNotEvent", R"sv(
module m;
  event a;
  int x;
  initial wait_order (a, x);
endmodule)sv",
     "NotAnEvent"},
};

// Runs the process table under the prefix Process. Type rules are covered by close neighbours that
// should stay in step. TypedMailbox puts 8'd4 into a mailbox of int, which converts on assignment,
// while TypedMailboxPutWrongType puts a class handle and expects BadAssignment. Reference
// arguments are stricter, as no conversion is possible: RefArgumentOfOtherType passes a byte to a
// ref int and fails, but RefArgumentOfAliasType passes typedefs of the same types and is accepted.
// DisableVariable and DisableHierarchicalVariable expect the same diagnostic for a name that
// resolves to a variable, once directly and once through an instance, while DisableUnknown covers
// a name that does not resolve.
INSTANTIATE_TEST_SUITE_P(Process, ConformanceTest,
                         testing::ValuesIn(processCases), conformanceCaseName);

} // namespace
} // namespace orvix::test
