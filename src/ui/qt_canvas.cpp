#include "ui/qt_canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "common/rounding.h"
#include "ui/qt_colour.h"
#include "ui/translated_text.h"

namespace ui {

namespace {

// The dotted pen the views' grids are drawn with: three pixels on, three off.
constexpr int kDotRun = 3;

std::int64_t Sign(std::int64_t value) {
    return (value > 0) - (value < 0);
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The steps i in [0, count) at which start + direction * i stays in [0, size).
std::pair<std::int64_t, std::int64_t> StepsInside(std::int64_t start, int direction,
                                                  std::int64_t count, int size) {
    std::int64_t first = 0;
    std::int64_t last = count - 1;
    if (direction > 0) {
        first = std::max<std::int64_t>(first, -start);
        last = std::min<std::int64_t>(last, static_cast<std::int64_t>(size) - 1 - start);
    } else {
        first = std::max<std::int64_t>(first, start - (size - 1));
        last = std::min<std::int64_t>(last, start);
    }
    return {first, last};
}

}  // namespace

QtCanvas::QtCanvas(int width, int height, QFont font, std::function<void()> changed,
                   qreal devicePixelRatio)
    : width_(width), height_(height), font_(std::move(font)), changed_(std::move(changed)) {
    SetScale(devicePixelRatio);
    image_.fill(Qt::black);
}

void QtCanvas::SetScale(qreal devicePixelRatio) {
    scale_ = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    penSize_ = static_cast<int>(std::max<std::int64_t>(Device(1), 1));
    dotRun_ = std::max(common::RoundEven32(kDotRun * scale_), 1);
    image_ = QImage(static_cast<int>(Device(width_)), static_cast<int>(Device(height_)),
                    QImage::Format_RGB32);
    image_.setDevicePixelRatio(scale_);
}

void QtCanvas::SetDevicePixelRatio(qreal devicePixelRatio) {
    const QImage previous = image_;
    SetScale(devicePixelRatio);
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(0, 0, width_, height_), previous);
}

std::int64_t QtCanvas::Device(int logical) const {
    return common::RoundEven(logical * static_cast<double>(scale_));
}

void QtCanvas::Fill(int x1, int y1, int x2, int y2, common::Colour colour) {
    x1 = static_cast<int>(Device(std::max(x1, 0)));
    y1 = static_cast<int>(Device(std::max(y1, 0)));
    x2 = static_cast<int>(Device(std::min(x2, Width())));
    y2 = static_cast<int>(Device(std::min(y2, Height())));
    const QRgb rgb = ToQRgb(colour);
    for (int y = y1; y < y2; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
        std::fill(row + x1, row + std::max(x1, x2), rgb);
    }
}

void QtCanvas::FillRect(int x1, int y1, int x2, int y2) {
    Fill(x1, y1, x2, y2, brush_);
    changed_();
}

void QtCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (!views::OrderCorners(x1, y1, x2, y2)) {
        return;
    }
    Fill(x1, y1, x2, y2, brush_);
    // The outline runs on the last pixels inside the excluded edges; each side
    // leaves out its end point, which the next side starts on.
    const int right = x2 - 1;
    const int bottom = y2 - 1;
    Segment(x1, y1, right, y1);
    Segment(right, y1, right, bottom);
    Segment(right, bottom, x1, bottom);
    Segment(x1, bottom, x1, y1);
    changed_();
}

void QtCanvas::MoveTo(int x, int y) {
    currentX_ = x;
    currentY_ = y;
}

void QtCanvas::LineTo(int x, int y) {
    Segment(currentX_, currentY_, x, y);
    MoveTo(x, y);
    changed_();
}

void QtCanvas::Segment(int logicalX0, int logicalY0, int logicalX1, int logicalY1) {
    if (logicalX0 == logicalX1 && logicalY0 == logicalY1) {
        return;
    }
    // The pen's square lies right of and below the pixel it is put on. Its
    // walk stops that much short of the end point, and each dot run as much
    // short of the next gap, so that no square reaches into a logical pixel
    // that the same line at a ratio of 1 leaves alone.
    const int shortfall = penSize_ - 1;
    const std::int64_t x0 = Device(logicalX0);
    const std::int64_t y0 = Device(logicalY0);
    const std::int64_t x1 =
        Device(logicalX1) - Sign(std::int64_t{logicalX1} - logicalX0) * shortfall;
    const std::int64_t y1 =
        Device(logicalY1) - Sign(std::int64_t{logicalY1} - logicalY0) * shortfall;
    const std::int64_t dx = x1 - x0;
    const std::int64_t dy = y1 - y0;
    const std::int64_t count = std::max<std::int64_t>({std::llabs(dx), std::llabs(dy), 1});
    const bool alongX = std::llabs(dx) >= std::llabs(dy);
    // Only the steps whose major coordinate lies on the image are walked, so a
    // far-off end point costs nothing.
    const auto [first, last] = alongX ? StepsInside(x0, dx >= 0 ? 1 : -1, count, image_.width())
                                      : StepsInside(y0, dy >= 0 ? 1 : -1, count, image_.height());
    const QRgb rgb = ToQRgb(pen_);
    for (std::int64_t i = first; i <= last; ++i) {
        if (penStyle_ == views::PenStyle::Dotted && i % (2 * dotRun_) >= dotRun_ - shortfall) {
            continue;
        }
        const std::int64_t x = x0 + FloorDiv(2 * i * dx + count, 2 * count);
        const std::int64_t y = y0 + FloorDiv(2 * i * dy + count, 2 * count);
        Plot(x, y, rgb);
    }
}

void QtCanvas::Plot(std::int64_t x, std::int64_t y, QRgb rgb) {
    const std::int64_t right = std::min<std::int64_t>(x + penSize_, image_.width());
    const std::int64_t bottom = std::min<std::int64_t>(y + penSize_, image_.height());
    for (std::int64_t row = std::max<std::int64_t>(y, 0); row < bottom; ++row) {
        QRgb* line = reinterpret_cast<QRgb*>(image_.scanLine(static_cast<int>(row)));
        for (std::int64_t column = std::max<std::int64_t>(x, 0); column < right; ++column) {
            line[column] = rgb;
        }
    }
}

void QtCanvas::TextOut(int x, int y, const std::string& text) {
    const QString string = TranslatedText(text);
    const QFontMetrics metrics(font_);
    {
        QPainter painter(&image_);
        painter.fillRect(x, y, metrics.horizontalAdvance(string), metrics.height(),
                         ToQColor(brush_));
        painter.setFont(font_);
        painter.setPen(ToQColor(text_));
        painter.drawText(x, y + metrics.ascent(), string);
    }
    changed_();
}

}  // namespace ui
