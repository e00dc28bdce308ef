#include "python/array_samples.h"

#include <algorithm>
#include <string>

#include "wavfile/pcm_conversion.h"

namespace py = pybind11;

namespace python {

namespace {

std::int32_t ChannelsOf(const py::array& array) {
    if (array.ndim() == 1) {
        return 1;
    }
    if (array.ndim() == 2 && (array.shape(1) == 1 || array.shape(1) == 2)) {
        return static_cast<std::int32_t>(array.shape(1));
    }
    throw py::value_error(
        "a sound array is one-dimensional (mono) or has one or two columns (stereo)");
}

template <typename Sample, typename Convert>
std::vector<std::int16_t> Converted(const py::array& array, Convert convert) {
    // C order puts the channels of a sample frame side by side, as PCM interleaves them.
    const auto contiguous = py::array_t<Sample, py::array::c_style | py::array::forcecast>(array);
    const Sample* begin = contiguous.data();
    std::vector<std::int16_t> samples(static_cast<std::size_t>(contiguous.size()));
    std::transform(begin, begin + contiguous.size(), samples.begin(), convert);
    return samples;
}

}  // namespace

ArraySamples TakeArraySamples(const py::array& array) {
    ArraySamples taken;
    taken.channels = ChannelsOf(array);
    const py::dtype type = array.dtype();
    if (type.kind() == 'i' && type.itemsize() == 2) {
        taken.samples = Converted<std::int16_t>(array, [](std::int16_t s) { return s; });
    } else if (type.kind() == 'f') {
        // Wider floats are narrowed first, as the program's decoder reads them.
        taken.samples = Converted<float>(array, wavfile::FloatToPcm16);
    } else {
        throw py::value_error("a sound array holds int16 or float samples, not " +
                              py::str(type.attr("name")).cast<std::string>());
    }
    return taken;
}

}  // namespace python
