//===- UtilityTasks.cpp - Control, dump, queue and PLA subroutines --------===//
//
// Tasks and functions a simulator provides beyond display and file I/O:
// the value-change dump, the stochastic queues, the PLA modelling tasks,
// and a few others. None of them folds to a constant.
//
//===----------------------------------------------------------------------===//

#include "SystemSubroutineSupport.h"

namespace slang::ast {

namespace {

using K = KnownSystemName;
using R = ArgRule;
using Res = ResultRule;

SubroutineSpec subroutine(SubroutineKind kind, std::string_view name, K id,
                          uint8_t minArgs, uint8_t maxArgs,
                          std::initializer_list<R> rules, R rest, Res result) {
  SubroutineSpec spec{name, id,    kind, minArgs, maxArgs, {rest, rest, rest},
                      rest, result};
  size_t i = 0;
  for (R rule : rules)
    spec.rules[i++] = rule;
  return spec;
}

SubroutineSpec task(std::string_view name, K id, uint8_t minArgs,
                    uint8_t maxArgs, std::initializer_list<R> rules = {},
                    R rest = R::Any) {
  return subroutine(SubroutineKind::Task, name, id, minArgs, maxArgs, rules,
                    rest, Res::Void);
}

SubroutineSpec function(std::string_view name, K id, uint8_t minArgs,
                        uint8_t maxArgs, std::initializer_list<R> rules,
                        Res result, R rest = R::Any) {
  return subroutine(SubroutineKind::Function, name, id, minArgs, maxArgs, rules,
                    rest, result);
}

void addStochasticQueues(std::vector<SubroutineSpec> &out) {
  // The last argument of each receives the status of the operation.
  out.push_back(task("$q_initialize", K::QInitialize, 4, 4,
                     {R::Integral, R::Integral, R::Integral}, R::Output));
  out.push_back(task("$q_add", K::QAdd, 4, 4,
                     {R::Integral, R::Integral, R::Integral}, R::Output));
  out.push_back(task("$q_remove", K::QRemove, 4, 4,
                     {R::Integral, R::Output, R::Output}, R::Output));
  out.push_back(
      function("$q_full", K::QFull, 2, 2, {R::Integral, R::Output}, Res::Int));
  out.push_back(task("$q_exam", K::QExam, 4, 4,
                     {R::Integral, R::Integral, R::Output}, R::Output));
}

void addPlaTasks(std::vector<SubroutineSpec> &out) {
  // `$<timing>$<logic>$<form>(memory, inputs, outputs)`: the outputs are
  // written from the inputs through the personality memory.
  static constexpr std::string_view names[] = {
      "$async$and$array", "$async$nand$array", "$async$or$array",
      "$async$nor$array", "$async$and$plane",  "$async$nand$plane",
      "$async$or$plane",  "$async$nor$plane",  "$sync$and$array",
      "$sync$nand$array", "$sync$or$array",    "$sync$nor$array",
      "$sync$and$plane",  "$sync$nand$plane",  "$sync$or$plane",
      "$sync$nor$plane",
  };
  for (std::string_view name : names)
    out.push_back(task(name, K::PlaTask, 3, 3, {R::Inout, R::Any, R::Output}));
}

void addValueChangeDump(std::vector<SubroutineSpec> &out) {
  out.push_back(task("$dumpfile", K::DumpFile, 0, 1, {R::String}));
  // A depth, then the instances and variables to dump.
  out.push_back(task("$dumpvars", K::DumpVars, 0, unboundedArgs, {R::Integral},
                     R::ScopeOrValue));
  out.push_back(task("$dumpon", K::DumpOn, 0, 0));
  out.push_back(task("$dumpoff", K::DumpOff, 0, 0));
  out.push_back(task("$dumpall", K::DumpAll, 0, 0));
  out.push_back(task("$dumpflush", K::DumpFlush, 0, 0));
  out.push_back(task("$dumplimit", K::DumpLimit, 1, 1, {R::Integral}));

  // The port dumps take the scopes and then the file name, either of which
  // may be left out.
  SubroutineSpec ports =
      task("$dumpports", K::DumpPorts, 0, unboundedArgs, {}, R::ScopeOrValue);
  ports.omittable = 0xFF;
  out.push_back(ports);
  const std::pair<std::string_view, K> fileTasks[] = {
      {"$dumpportson", K::DumpPortsOn},
      {"$dumpportsoff", K::DumpPortsOff},
      {"$dumpportsall", K::DumpPortsAll},
      {"$dumpportsflush", K::DumpPortsFlush},
  };
  for (auto [name, id] : fileTasks)
    out.push_back(task(name, id, 0, 1, {R::String}));
  out.push_back(task("$dumpportslimit", K::DumpPortsLimit, 1, 2,
                     {R::Integral, R::String}));
}

} // namespace

void addUtilityTasks(std::vector<SubroutineSpec> &out) {
  addStochasticQueues(out);
  addPlaTasks(out);
  addValueChangeDump(out);

  // `$sdf_annotate("file", scope, "config", "log", "mtm", "scale", "type")`
  // with any argument after the file left empty.
  SubroutineSpec sdf = task("$sdf_annotate", K::SdfAnnotate, 1, 7,
                            {R::String, R::ScopeOrValue, R::String}, R::String);
  sdf.omittable = 0b1111110;
  out.push_back(sdf);

  out.push_back(function("$system", K::System, 0, 1, {R::String}, Res::Int));
  out.push_back(function("$stacktrace", K::StackTrace, 0, 0, {}, Res::String));
  out.push_back(function("$get_initial_random_seed", K::GetInitialRandomSeed, 0,
                         0, {}, Res::Int));
}

} // namespace slang::ast
