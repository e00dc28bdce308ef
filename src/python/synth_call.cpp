/*
 * Mixes one tone with the command's own code and returns it as a numpy array. The call becomes a
 * command line, the parser turns that into options, and a workspace that lives only for the call
 * mixes them with the interpreter lock released. The samples are copied twice: out of the
 * workspace before it goes, then into the array once the lock is held again.
 */
#include "python/synth_call.h"

#include <charconv>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <string>

#include "cli/headless_workspace.h"
#include "cli/synth_command.h"
#include "python/call_errors.h"

namespace py = pybind11;

namespace python {

const char* const kSynthDoc =
    R"(The tone of the program's mixer, sample for sample that of `quenmora-cli synth`.

freq    base frequency in whole Hz, 1 ... 2000
levels  levels 0 ... 100 of harmonics 1, 2, ... (at most 20); a level above
        the harmonic limit of the base frequency springs back to 0, as its
        slider does in the window
phases  start phases in radians of harmonics 1, 2, ...; 0 when None
volume  loudness 0 ... 300; the clip guard may lower it
tenths  length in tenths of a second, 1 ... 30

Returns the tone as a one-dimensional numpy array of int16 samples at 22050 Hz.
Raises ValueError for arguments the program refuses.)";

namespace {

// Integers and doubles both come out locale-free and without loss: levels 60, 0 and 5 give
// "60,0,5", and an empty list gives an empty text.
template <typename Number>
std::string ListOf(const std::vector<Number>& values) {
    std::string list;
    for (const Number value : values) {
        std::array<char, 64> text{};
        const auto end = std::to_chars(text.begin(), text.end(), value).ptr;
        list += list.empty() ? "" : ",";
        list.append(text.data(), end);
    }
    return list;
}

// The command line the call stands for, checked by the command's own rules.
cli::SynthOptions ParseOptions(std::int64_t freq, const std::vector<std::int64_t>& levels,
                               const std::optional<std::vector<double>>& phases,
                               std::int64_t volume, std::int64_t tenths) {
    std::vector<std::string> arguments{
        "--freq",   std::to_string(freq),   "--levels", ListOf(levels),
        "--volume", std::to_string(volume), "--tenths", std::to_string(tenths)};
    // No phases and an empty list differ: only the second passes the option on, with an empty
    // value.
    if (phases) {
        arguments.insert(arguments.end(), {"--phases", ListOf(*phases)});
    }
    return cli::ParseToneOptions(arguments);
}

}  // namespace

py::array_t<std::int16_t> Synth(std::int64_t freq, const std::vector<std::int64_t>& levels,
                                const std::optional<std::vector<double>>& phases,
                                std::int64_t volume, std::int64_t tenths) {
    const cli::SynthOptions options = ParseOptions(freq, levels, phases, volume, tenths);
    std::ostringstream told;
    std::vector<std::int16_t> samples;
    bool made = false;
    {
        // The workspace is declared after this and so is destroyed first, still without the lock;
        // nothing in this block may touch Python objects.
        const py::gil_scoped_release unlocked;
        cli::HeadlessWorkspace workspace(told);
        made = cli::MixTone(workspace, options);
        if (made) {
            const auto bytes = workspace.Form().SoundBytes();
            // A trailing odd byte is dropped: 5 bytes make 2 samples, and the copy takes just 4.
            samples.resize(bytes.size() / sizeof(std::int16_t));
            std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
        }
    }
    if (!made) {
        // Thrown after the block, with the lock held again; pybind11 passes it on as a
        // RuntimeError.
        throw std::runtime_error(MessagesOf(told.str()));
    }
    return py::array_t<std::int16_t>(static_cast<py::ssize_t>(samples.size()), samples.data());
}

}  // namespace python
