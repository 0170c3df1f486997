//===- BindBench.h - Elaboration throughput for frontend-bench --*- C++ -*-===//

#pragma once

#include <cstddef>

namespace frontend_bench {

/// Generates a testbench-style design of about `megabytes` (many
/// procedures with loops, calls and `$display`s), and prints how fast it is
/// elaborated with every procedure bound. Returns false when the design
/// gives a diagnostic.
bool runBindBench(size_t megabytes, int repeat);

} // namespace frontend_bench
