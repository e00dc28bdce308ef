/*
 * Declares the C++ function behind the Python synth call, which takes integers, levels and
 * optional phases and returns a NumPy array of 16-bit samples.
 */
#pragma once

#include <pybind11/numpy.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace python {

extern const char* const kSynthDoc;

// quenmora.synth: see kSynthDoc.
pybind11::array_t<std::int16_t> Synth(std::int64_t freq, const std::vector<std::int64_t>& levels,
                                      const std::optional<std::vector<double>>& phases,
                                      std::int64_t volume, std::int64_t tenths);

}  // namespace python
