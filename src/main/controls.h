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
    void SetObserver(std::function<void()> observer) { observer_ = std::move(observer); }

  protected:
    void Changed() const {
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

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string_view caption) {
        if (caption != caption_) {
            caption_ = caption;
            Changed();
        }
    }

  private:
    std::string caption_;
};

class Button : public Label {
  public:
    explicit Button(std::string_view caption = {}) : Label(caption) {}

    bool Visible() const { return visible_; }
    void SetVisible(bool visible) {
        if (visible != visible_) {
            visible_ = visible;
            Changed();
        }
    }

  private:
    bool visible_ = true;
};

class Panel : public Control {
  public:
    common::Colour Colour() const { return colour_; }
    void SetColour(common::Colour colour) {
        if (colour != colour_) {
            colour_ = colour;
            Changed();
        }
    }

  private:
    common::Colour colour_ = common::colours::kWhite;
};

class RadioGroup : public Control {
  public:
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index) {
        if (index != itemIndex_) {
            itemIndex_ = index;
            Changed();
        }
    }

  private:
    int itemIndex_ = 0;
};

class Timer : public Control {
  public:
    explicit Timer(int intervalMs) : intervalMs_(intervalMs) {}

    int Interval() const { return intervalMs_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) {
        if (enabled != enabled_) {
            enabled_ = enabled;
            Changed();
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

    std::int32_t Min() const { return min_; }
    std::int32_t Max() const { return max_; }
    std::int32_t Position() const { return position_; }
    std::int32_t SelStart() const { return selStart_; }
    std::int32_t SelEnd() const { return selEnd_; }

    void SetOnChange(std::function<void(TrackBar&)> handler) { onChange_ = std::move(handler); }

    // Clamped to the range; raises the change event when the position moves.
    void SetPosition(std::int32_t position) {
        position = std::clamp(position, min_, max_);
        if (position == position_) {
            return;
        }
        position_ = position;
        Changed();
        if (onChange_) {
            onChange_(*this);
        }
    }

    void SetMax(std::int32_t max) {
        max = std::max(max, min_);
        if (max == max_) {
            return;
        }
        max_ = max;
        Changed();
        if (position_ > max_) {
            SetPosition(max_);
        }
    }

    // Raises nothing.
    void SetSelStart(std::int32_t start) {
        if (start != selStart_) {
            selStart_ = start;
            Changed();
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

    std::int32_t Min() const { return min_; }
    std::int32_t Max() const { return max_; }
    std::int32_t Position() const { return position_; }
    std::int32_t SmallChange() const { return smallChange_; }
    std::int32_t LargeChange() const { return largeChange_; }

    void SetOnScroll(std::function<void(std::int32_t& thumb)> handler) {
        onScroll_ = std::move(handler);
    }

    void SetPosition(std::int32_t position) {
        position = std::clamp(position, min_, max_);
        if (position != position_) {
            position_ = position;
            Changed();
        }
    }

    // A maximum below the minimum is taken as the minimum; a lowered maximum
    // brings the position down into the new range.
    void SetMax(std::int32_t max) {
        max = std::max(max, min_);
        if (max != max_) {
            max_ = max;
            if (position_ > max_) {
                position_ = max_;
            }
            Changed();
        }
    }
    void SetSmallChange(std::int32_t change) {
        if (change != smallChange_) {
            smallChange_ = change;
            Changed();
        }
    }
    void SetLargeChange(std::int32_t change) {
        if (change != largeChange_) {
            largeChange_ = change;
            Changed();
        }
    }

    // The user dragged the thumb or clicked an arrow or the track.
    void UserScroll(std::int32_t proposed) {
        std::int32_t thumb = std::clamp(proposed, min_, max_);
        if (onScroll_) {
            onScroll_(thumb);
        }
        SetPosition(thumb);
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

    int Width() const { return width_; }
    int Height() const { return height_; }
    views::Canvas& Canvas() const { return *canvas_; }
    bool HasCanvas() const { return canvas_ != nullptr; }
    void SetCanvas(views::Canvas* canvas) { canvas_ = canvas; }

  private:
    int width_;
    int height_;
    views::Canvas* canvas_ = nullptr;
};

enum class UpDownButton { btNext, btPrev };
enum class MouseButton { Left, Right, Middle };

}  // namespace workspace
