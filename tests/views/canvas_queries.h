#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/recording_canvas.h"

namespace views::testing {

// Columns of the lines drawn in one pen style, in drawing order.
inline std::vector<int> LineColumns(const RecordingCanvas& canvas, PenStyle style) {
    std::vector<int> columns;
    for (const CanvasOp& op : canvas.OpsOf(CanvasOpKind::LineTo)) {
        if (op.penStyle == style) {
            columns.push_back(op.x2);
        }
    }
    return columns;
}

// Texts with the column they start at, in drawing order.
inline std::vector<std::pair<int, std::string>> Texts(const RecordingCanvas& canvas) {
    std::vector<std::pair<int, std::string>> found;
    for (const CanvasOp& op : canvas.OpsOf(CanvasOpKind::TextOut)) {
        found.emplace_back(op.x1, op.text);
    }
    return found;
}

}  // namespace views::testing
