#pragma once

#include <pybind11/numpy.h>

#include <cstdint>
#include <vector>

namespace python {

// A numpy array of samples as interleaved 16-bit PCM: int16 as it is, float
// samples (full scale 1.0) as the program reads a float-coded file. Mono is a
// one-dimensional array or one column, stereo two columns. Throws
// pybind11::value_error for any other shape or type.
struct ArraySamples {
    std::vector<std::int16_t> samples;
    std::int32_t channels = 1;
};

ArraySamples TakeArraySamples(const pybind11::array& array);

}  // namespace python
