#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "common/colour.h"

namespace views {
class Canvas;
}  // namespace views

namespace workspace {

// Models of the window's controls. The workspace logic reads and sets them
// with the rules of a desktop toolkit that it relies on: positions are clamped
// to the range, a track bar raises its change event whenever its position
// changes (also when code sets it) and raises nothing when the value stays.
// The Qt layer mirrors each model into its widget through the observer and
// feeds user input back through the user* operations.
class Control {
  public:
    // Called after any change that the widget has to show.
    void setObserver(std::function<void()> observer) { observer_ = std::move(observer); }

  protected:
    void changed() const {
        if (observer_) {
            observer_();
        }
    }

  private:
    std::function<void()> observer_;
};

class Label : public Control {
  public:
    explicit Label(std::string_view caption = {}) : caption_(caption) {}

    const std::string& caption() const { return caption_; }
    void setCaption(std::string_view caption) {
        if (caption != caption_) {
            caption_ = caption;
            changed();
        }
    }

  private:
    std::string caption_;
};

class Button : public Label {
  public:
    explicit Button(std::string_view caption = {}) : Label(caption) {}

    bool visible() const { return visible_; }
    void setVisible(bool visible) {
        if (visible != visible_) {
            visible_ = visible;
            changed();
        }
    }

  private:
    bool visible_ = true;
};

class Panel : public Control {
  public:
    common::Colour colour() const { return colour_; }
    void setColour(common::Colour colour) {
        if (colour != colour_) {
            colour_ = colour;
            changed();
        }
    }

  private:
    common::Colour colour_ = common::colours::kWhite;
};

class RadioGroup : public Control {
  public:
    int itemIndex() const { return itemIndex_; }
    void setItemIndex(int index) {
        if (index != itemIndex_) {
            itemIndex_ = index;
            changed();
        }
    }

  private:
    int itemIndex_ = 0;
};

class Timer : public Control {
  public:
    explicit Timer(int intervalMs) : intervalMs_(intervalMs) {}

    int interval() const { return intervalMs_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) {
        if (enabled != enabled_) {
            enabled_ = enabled;
            changed();
        }
    }

  private:
    int intervalMs_;
    bool enabled_ = false;
};

// A track bar: position in min .. max, a selection band, and a change event.
class TrackBar : public Control {
  public:
    TrackBar(std::int32_t min, std::int32_t max, std::int32_t position)
        : min_(min), max_(max), position_(position), selStart_(max), selEnd_(max) {}

    std::int32_t min() const { return min_; }
    std::int32_t max() const { return max_; }
    std::int32_t position() const { return position_; }
    std::int32_t selStart() const { return selStart_; }
    std::int32_t selEnd() const { return selEnd_; }

    void setOnChange(std::function<void(TrackBar&)> handler) { onChange_ = std::move(handler); }

    // Clamped to the range; raises the change event when the position moves.
    void setPosition(std::int32_t position) {
        position = std::clamp(position, min_, max_);
        if (position == position_) {
            return;
        }
        position_ = position;
        changed();
        if (onChange_) {
            onChange_(*this);
        }
    }

    void setMax(std::int32_t max) {
        max = std::max(max, min_);
        if (max == max_) {
            return;
        }
        max_ = max;
        changed();
        if (position_ > max_) {
            setPosition(max_);
        }
    }

    // Raises nothing.
    void setSelStart(std::int32_t start) {
        if (start != selStart_) {
            selStart_ = start;
            changed();
        }
    }

  private:
    std::int32_t min_;
    std::int32_t max_;
    std::int32_t position_;
    std::int32_t selStart_;
    std::int32_t selEnd_;
    std::function<void(TrackBar&)> onChange_;
};

// A scroll bar. Code sets its position silently; a user scroll proposes a new
// thumb position to the scroll handler, which may change it, and the bar then
// takes the (possibly changed) position.
class ScrollBar : public Control {
  public:
    ScrollBar(std::int32_t min, std::int32_t max, std::int32_t position, std::int32_t smallChange,
              std::int32_t largeChange)
        : min_(min),
          max_(max),
          position_(position),
          smallChange_(smallChange),
          largeChange_(largeChange) {}

    std::int32_t min() const { return min_; }
    std::int32_t max() const { return max_; }
    std::int32_t position() const { return position_; }
    std::int32_t smallChange() const { return smallChange_; }
    std::int32_t largeChange() const { return largeChange_; }

    void setOnScroll(std::function<void(std::int32_t& thumb)> handler) {
        onScroll_ = std::move(handler);
    }

    void setPosition(std::int32_t position) {
        position = std::clamp(position, min_, max_);
        if (position != position_) {
            position_ = position;
            changed();
        }
    }

    // A maximum below the minimum is taken as the minimum; a lowered maximum
    // brings the position down into the new range.
    void setMax(std::int32_t max) {
        max = std::max(max, min_);
        if (max != max_) {
            max_ = max;
            if (position_ > max_) {
                position_ = max_;
            }
            changed();
        }
    }
    void setSmallChange(std::int32_t change) {
        if (change != smallChange_) {
            smallChange_ = change;
            changed();
        }
    }
    void setLargeChange(std::int32_t change) {
        if (change != largeChange_) {
            largeChange_ = change;
            changed();
        }
    }

    // The user dragged the thumb or clicked an arrow or the track.
    void userScroll(std::int32_t proposed) {
        std::int32_t thumb = std::clamp(proposed, min_, max_);
        if (onScroll_) {
            onScroll_(thumb);
        }
        setPosition(thumb);
    }

  private:
    std::int32_t min_;
    std::int32_t max_;
    std::int32_t position_;
    std::int32_t smallChange_;
    std::int32_t largeChange_;
    std::function<void(std::int32_t&)> onScroll_;
};

// A paint box: the surface a view is drawn on. The canvas belongs to whoever
// shows the window (a QImage in the window, a recording canvas in tests).
class PaintBox {
  public:
    PaintBox(int width, int height) : width_(width), height_(height) {}

    int width() const { return width_; }
    int height() const { return height_; }
    views::Canvas& canvas() const { return *canvas_; }
    bool hasCanvas() const { return canvas_ != nullptr; }
    void setCanvas(views::Canvas* canvas) { canvas_ = canvas; }

  private:
    int width_;
    int height_;
    views::Canvas* canvas_ = nullptr;
};

enum class UpDownButton { btNext, btPrev };
enum class MouseButton { Left, Right, Middle };

}  // namespace workspace
