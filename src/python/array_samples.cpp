/*
 * Turns a numpy array into interleaved 16-bit samples. The shape gives the channel count, the
 * element type picks plain copying or conversion, and both ways go through a C-ordered array
 * before the samples reach the result.
 */
#include "python/array_samples.h"

#include <span>
#include <string>

#include "wavfile/frame_source.h"

namespace py = pybind11;

namespace python {

namespace {

std::int32_t ChannelsOf(const py::array& array) {
    if (array.ndim() == 1) {
        return 1;
    }
    // Samples run down the rows: shape (1000, 2) is stereo, while (2, 1000) is refused.
    if (array.ndim() == 2 && (array.shape(1) == 1 || array.shape(1) == 2)) {
        return static_cast<std::int32_t>(array.shape(1));
    }
    throw py::value_error(
        "a sound array is one-dimensional (mono) or has one or two columns (stereo)");
}

// C order puts the channels of a sample frame side by side, as PCM interleaves them.
template <typename Sample>
py::array_t<Sample> InterleavedSamples(const py::array& array) {
    // An array already in this order and type is used as it is; a column-major or strided one is
    // laid out anew.
    return py::array_t<Sample, py::array::c_style | py::array::forcecast>(array);
}

}  // namespace

ArraySamples TakeArraySamples(const py::array& array) {
    ArraySamples taken;
    taken.channels = ChannelsOf(array);
    const py::dtype type = array.dtype();
    if (type.kind() == 'i' && type.itemsize() == 2) {
        const auto samples = InterleavedSamples<std::int16_t>(array);
        taken.samples.assign(samples.data(), samples.data() + samples.size());
    } else if (type.kind() == 'f') {
        // Wider floats are narrowed first, as the program's decoder reads them.
        const auto samples = InterleavedSamples<float>(array);
        wavfile::FloatToPcm16 toPcm16;
        const std::span<const std::int16_t> converted =
            toPcm16.Convert({samples.data(), static_cast<std::size_t>(samples.size())});
        // The span owns nothing, so its samples are copied out while the converter still exists.
        taken.samples.assign(converted.begin(), converted.end());
    } else {
        throw py::value_error("a sound array holds int16 or float samples, not " +
                              py::str(type.attr("name")).cast<std::string>());
    }
    return taken;
}

}  // namespace python
