//===- ElabBench.h - Elaboration growth for frontend-bench ------*- C++ -*-===//

#pragma once

namespace frontend_bench {

/// Elaborates a generated structural design (module instances in generate
/// loops and flat lists, nested generate blocks, wide expressions) at the
/// scales 1, 2, 4, ... up to `maxScale`, and prints the time and memory of
/// each with the growth from the previous scale. Returns false when a
/// design gives a diagnostic.
bool runElabBench(int maxScale, int repeat);

} // namespace frontend_bench
