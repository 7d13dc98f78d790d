// Steps of the sample game folder writer. Each area registers its own step
// in a file of its own, so adding a screen's files never touches main().
#pragma once

#include <string>

namespace sample {

using StepFn = bool (*)(const std::string& dir);  // dir ends with '/'; false = failed

struct Step {
  Step(const char* name, int order, StepFn fn);
};

}  // namespace sample

// SAMPLE_STEP(name, order) { ... return true; } writes one area's files.
#define SAMPLE_STEP(name, order)                                             \
  static bool sample_step_##name(const std::string& dir);                    \
  static ::sample::Step sample_reg_##name(#name, order, sample_step_##name); \
  static bool sample_step_##name(const std::string& dir)
