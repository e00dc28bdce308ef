// The Python module: the readings of quenmora-cli analyze and the tones of
// quenmora-cli synth, as numpy arrays.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <optional>
#include <string>

#include "cli/command_line.h"
#include "python/analyze_call.h"
#include "python/synth_call.h"
#include "wavfile/sound_file_types.h"

namespace py = pybind11;

PYBIND11_MODULE(quenmora, module) {
    module.doc() =
        "The pitch and the harmonic levels of sounds, read exactly as quenmora-cli reads them.";

    // An argument the command would refuse is refused with the command's message.
    py::register_exception<cli::UsageError>(module, "UsageError", PyExc_ValueError);

    py::tuple extensions(wavfile::kSoundFileExtensions.size());
    for (std::size_t i = 0; i < wavfile::kSoundFileExtensions.size(); ++i) {
        extensions[i] = py::str(std::string(wavfile::kSoundFileExtensions[i]));
    }
    // What a drop on the window takes, for scripts that look for sounds in folders.
    module.attr("SOUND_FILE_EXTENSIONS") = extensions;

    module.def(
        "analyze",
        [](const py::object& source, std::optional<std::int64_t> rate, std::int64_t frame,
           std::optional<std::int64_t> hop, double maxFreq, std::string detector, double a4,
           std::int64_t threads) {
            return python::Analyze(source, rate,
                                   {frame, hop, maxFreq, std::move(detector), a4, threads});
        },
        py::arg("source"), py::kw_only(), py::arg("rate") = py::none(), py::arg("frame") = 2048,
        py::arg("hop") = py::none(), py::arg("max_freq") = 2000.0, py::arg("detector") = "window",
        py::arg("a4") = 440.0, py::arg("threads") = 0, python::kAnalyzeDoc);

    module.def("synth", &python::Synth, py::arg("freq"), py::arg("levels"),
               py::arg("phases") = py::none(), py::arg("volume") = 10, py::arg("tenths") = 5,
               python::kSynthDoc);
}
