#pragma once

#include <pybind11/pybind11.h>

#include <cstdint>
#include <optional>
#include <string>

namespace python {

extern const char* const kAnalyzeDoc;

// The keyword arguments of quenmora.analyze beside the source and its rate.
struct AnalyzeSettings {
    std::int64_t frame = 2048;
    std::optional<std::int64_t> hop;
    double maxFreq = 2000.0;
    std::string detector = "window";
    double a4 = 440.0;
    std::int64_t threads = 0;
};

// quenmora.analyze: see kAnalyzeDoc.
pybind11::dict Analyze(const pybind11::object& source, std::optional<std::int64_t> rate,
                       const AnalyzeSettings& settings);

}  // namespace python
