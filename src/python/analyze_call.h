#pragma once

#include <pybind11/pybind11.h>

#include <cstdint>
#include <optional>
#include <string>

namespace python {

extern const char* const kAnalyzeDoc;

// quenmora.analyze: see kAnalyzeDoc.
pybind11::dict Analyze(const pybind11::object& source, std::optional<std::int64_t> rate,
                       std::int64_t frame, std::optional<std::int64_t> hop, double maxFreq,
                       const std::string& detector, double a4, std::int64_t threads);

}  // namespace python
