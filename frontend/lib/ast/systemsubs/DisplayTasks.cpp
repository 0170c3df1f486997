//===- DisplayTasks.cpp - Display, file and simulation-control tasks ------===//

#include "SystemSubroutineSupport.h"

namespace slang::ast {

namespace {

using K = KnownSystemName;
using R = ArgRule;
constexpr SubroutineKind Task = SubroutineKind::Task;
constexpr SubroutineKind Function = SubroutineKind::Function;

// Rules fill the three slots from the front and unfilled slots stay `R::Any`, so `rules` may hold
// at most three entries. Later arguments are described by `rest`. The result starts as `Void`;
// callers that need another kind, result or format position change the returned copy.
SubroutineSpec task(std::string_view name, K id, uint8_t minArgs,
                    uint8_t maxArgs, std::initializer_list<R> rules = {},
                    R rest = R::Any) {
  SubroutineSpec spec{name,    id,
                      Task,    minArgs,
                      maxArgs, {R::Any, R::Any, R::Any},
                      rest,    ResultRule::Void};
  size_t i = 0;
  for (R rule : rules)
    spec.rules[i++] = rule;
  return spec;
}

/// A display-family task whose format arguments start at `formatFrom`.
SubroutineSpec formatTask(std::string_view name, K id, uint8_t formatFrom,
                          R leading = R::Any) {
  // `formatFrom` doubles as the minimum count: the arguments before the format are required, the
  // format arguments are not. So `$fdisplay` needs its one descriptor, while `$display` may be
  // called with nothing. With `formatFrom` 0, `leading` has no type check to drive, because
  // `checkArguments` skips the rules from that position on.
  SubroutineSpec spec = task(name, id, formatFrom, unboundedArgs, {leading});
  spec.formatFrom = formatFrom;
  return spec;
}

} // namespace

void addDisplayTasks(std::vector<SubroutineSpec> &out) {
  // Each family has a plain, a binary, an octal and a hex variant, whose
  // ids follow one another in that order.
  struct Family {
    std::string_view names[4];
    // The id of the plain variant; the loop below derives the other three from it.
    K id;
    uint8_t formatFrom;
    // Rule for the argument before the format, which exists only when `formatFrom` is 1.
    R leading;
  };
  const Family families[] = {
      {{"$display", "$displayb", "$displayo", "$displayh"},
       K::Display,
       0,
       R::Any},
      {{"$write", "$writeb", "$writeo", "$writeh"}, K::Write, 0, R::Any},
      {{"$fdisplay", "$fdisplayb", "$fdisplayo", "$fdisplayh"},
       K::FDisplay,
       1,
       R::Integral},
      {{"$fwrite", "$fwriteb", "$fwriteo", "$fwriteh"},
       K::FWrite,
       1,
       R::Integral},
      {{"$swrite", "$swriteb", "$swriteo", "$swriteh"},
       K::SWrite,
       1,
       R::Output},
      {{"$strobe", "$strobeb", "$strobeo", "$strobeh"}, K::Strobe, 0, R::Any},
      {{"$fstrobe", "$fstrobeb", "$fstrobeo", "$fstrobeh"},
       K::FStrobe,
       1,
       R::Integral},
      {{"$monitor", "$monitorb", "$monitoro", "$monitorh"},
       K::Monitor,
       0,
       R::Any},
      {{"$fmonitor", "$fmonitorb", "$fmonitoro", "$fmonitorh"},
       K::FMonitor,
       1,
       R::Integral},
  };
  // The index `v` picks both the name and the id offset: for `v` = 2 the first family registers
  // `$displayo` with the id `K::Display` + 2. Reordering the names or the enumerators alone would
  // pair names with the wrong ids.
  for (const Family &family : families)
    for (uint16_t v = 0; v < 4; ++v)
      out.push_back(formatTask(family.names[v], K(uint16_t(family.id) + v),
                               family.formatFrom, family.leading));

  // `formatTask` would require just the destination, so the minimum is raised to 2 to demand a
  // format as well. Strict mode allows a single format string and reports the arguments it does
  // not consume.
  SubroutineSpec sformat = formatTask("$sformat", K::SFormat, 1, R::Output);
  sformat.minArgs = 2;
  sformat.strictFormat = true;
  out.push_back(sformat);
  // Starts out as a void task, so kind and result must both be replaced to make it usable as a
  // string-valued function.
  SubroutineSpec sformatf = formatTask("$sformatf", K::SFormatF, 0);
  sformatf.kind = Function;
  sformatf.minArgs = 1;
  sformatf.strictFormat = true;
  sformatf.result = ResultRule::String;
  out.push_back(sformatf);

  out.push_back(task("$monitoron", K::MonitorOn, 0, 0));
  out.push_back(task("$monitoroff", K::MonitorOff, 0, 0));
  out.push_back(formatTask("$info", K::Info, 0));
  out.push_back(formatTask("$warning", K::Warning, 0));
  out.push_back(formatTask("$error", K::Error, 0));
  // A leading finish number is a plain value to the format checker.
  out.push_back(formatTask("$fatal", K::Fatal, 0));
  out.push_back(task("$finish", K::Finish, 0, 1, {R::Integral}));
  out.push_back(task("$stop", K::Stop, 0, 1, {R::Integral}));
  out.push_back(task("$exit", K::Exit, 0, 0));

  // Builds on `task` and overrides its kind and void result. `Int` is the default here; `$fopen`
  // replaces it afterwards.
  auto function = [](std::string_view name, K id, uint8_t minArgs,
                     uint8_t maxArgs, std::initializer_list<R> rules,
                     R rest = R::Any) {
    SubroutineSpec spec = task(name, id, minArgs, maxArgs, rules, rest);
    spec.kind = Function;
    spec.result = ResultRule::Int;
    return spec;
  };
  SubroutineSpec fopen =
      function("$fopen", K::FOpen, 1, 2, {R::String, R::String});
  fopen.result = ResultRule::Integer;
  out.push_back(fopen);
  out.push_back(task("$fclose", K::FClose, 1, 1, {R::Integral}));
  out.push_back(task("$fflush", K::FFlush, 0, 1, {R::Integral}));
  out.push_back(function("$fgetc", K::FGetC, 1, 1, {R::Integral}));
  out.push_back(function("$fgets", K::FGetS, 2, 2, {R::Output, R::Integral}));
  out.push_back(function("$feof", K::FEof, 1, 1, {R::Integral}));
  out.push_back(function("$ferror", K::FError, 2, 2, {R::Integral, R::Output}));
  out.push_back(
      function("$ungetc", K::UngetC, 2, 2, {R::Integral, R::Integral}));
  // The minimum of 2 covers the source and the format, so a call without destinations passes the
  // count check. Passing `R::Output` again as `rest` extends the destination rule beyond the third
  // argument.
  out.push_back(function("$fscanf", K::FScanf, 2, unboundedArgs,
                         {R::Integral, R::String, R::Output}, R::Output));
  out.push_back(function("$sscanf", K::SScanf, 2, unboundedArgs,
                         {R::String, R::String, R::Output}, R::Output));
  SubroutineSpec fread =
      function("$fread", K::FRead, 2, 4, {R::Output, R::Integral, R::Integral},
               R::Integral);
  // Bit i allows position i to be left empty. Here bits 2 and 3 are set, so `$fread(mem, fd, , n)`
  // is accepted, while an empty first or second argument is an error.
  fread.omittable = 0b1100;
  out.push_back(fread);
  out.push_back(function("$fseek", K::FSeek, 3, 3,
                         {R::Integral, R::Integral, R::Integral}));
  out.push_back(function("$ftell", K::FTell, 1, 1, {R::Integral}));
  out.push_back(function("$rewind", K::Rewind, 1, 1, {R::Integral}));
  // `MemoryInout` demands an assignable unpacked array because the task fills it. The writing
  // tasks below use `Memory`, which checks for an unpacked array but not for assignability.
  for (auto [name, id] : {std::pair{"$readmemb", K::ReadMemB},
                          std::pair{"$readmemh", K::ReadMemH}})
    out.push_back(task(name, id, 2, 4, {R::String, R::MemoryInout, R::Integral},
                       R::Integral));
  for (auto [name, id] : {std::pair{"$writememb", K::WriteMemB},
                          std::pair{"$writememh", K::WriteMemH}})
    out.push_back(
        task(name, id, 2, 4, {R::String, R::Memory, R::Integral}, R::Integral));
  // A hierarchical scope name is tried first, and an ordinary expression is bound if none is
  // found.
  out.push_back(
      task("$printtimescale", K::PrintTimeScale, 0, 1, {R::ScopeOrValue}));
  out.push_back(task("$timeformat", K::TimeFormat, 0, 4,
                     {R::Integral, R::Integral, R::String}, R::Integral));
}

} // namespace slang::ast
