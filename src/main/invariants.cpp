// The rules the workspace keeps between any two events, and the check that
// debug and sanitizer builds make of them after every event.

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "main/messages.h"
#include "main/tformmain.h"
#include "synth/note_keyboard.h"

namespace workspace {

namespace {

class Checker {
  public:
    void require(bool holds, const std::string& rule) {
        if (!holds) {
            broken_.push_back(rule);
        }
    }
    std::vector<std::string> take() { return std::move(broken_); }

  private:
    std::vector<std::string> broken_;
};

std::string Describe(const TFormMain& form) {
    std::ostringstream text;
    text << " (position " << form.position << ", dataLen " << form.dataLen << ", block "
         << (form.pwavedata ? static_cast<long long>(form.pwavedata->size()) : -1LL)
         << ", nBlockAlign " << form.waveFormat.nBlockAlign << ", N " << form.frameSize << ")";
    return text.str();
}

void CheckSound(const TFormMain& form, Checker& check) {
    check.require(form.position >= 0, "position is negative" + Describe(form));
    check.require(
        form.frameStep >= 0 && form.frameStep <= 3 && form.frameSize == (256 << form.frameStep),
        "frameSize does not follow frameStep" + Describe(form));
    if (!form.pwavedata) {
        return;
    }
    const auto held = static_cast<std::int64_t>(form.pwavedata->size());
    check.require(form.dataLen >= 0 && form.dataLen <= held,
                  "dataLen claims bytes the sample block does not hold" + Describe(form));
    const std::int64_t frameBytes = std::int64_t{form.blockAlign()} * form.frameSize;
    // While a sound plays, `position` is where its playback began, whatever
    // frame size was chosen since.
    if (form.HasSampleData() && form.dataLen >= frameBytes && !form.playing) {
        check.require(form.position + frameBytes <= form.dataLen,
                      "the frame at position runs past dataLen" + Describe(form));
    }
    if (form.HasSampleData()) {
        const std::int32_t align = form.blockAlign();
        check.require(form.position % align == 0 && form.PlayScrollBar.max() % align == 0,
                      "an offset is not a whole number of sample frames (play range up to " +
                          std::to_string(form.PlayScrollBar.max()) + ")" + Describe(form));
    }
}

void CheckReadOut(const TFormMain& form, Checker& check) {
    if (form.HasSampleData() || form.closing) {
        return;
    }
    check.require(form.LbfftValue.caption().empty(),
                  "a pitch is shown without a sound: " + form.LbfftValue.caption());
    for (int key = 1; key <= synth::kKeyCount; ++key) {
        if (form.keyPanels[key] != nullptr) {
            check.require(form.keyPanels[key]->colour() == synth::RestingKeyColour(key),
                          "key " + std::to_string(key) + " is lit without a sound");
        }
    }
}

void CheckDevices(const TFormMain& form, const audio::OutputDevice& output,
                  const audio::InputDevice& input, Checker& check) {
    if (form.playing) {
        check.require(form.hWaveOut != nullptr && output.isOpen(),
                      "playing without an open output device");
    } else {
        check.require(!output.isOpen(), "the output device stays open after playback");
    }
    check.require(!form.Timer1.enabled() || form.playing, "Timer1 runs while nothing plays");
    if (form.recording) {
        check.require(form.inOpen && form.inQueued, "recording without inOpen and inQueued");
        // Not "started": a device that died stays open until its loss is delivered.
        check.require(input.isOpen(), "recording without an open input device");
    }
    if (!form.inOpen) {
        check.require(!input.isOpen(), "the input device stays open after recording");
    }
    check.require(!(form.recording && form.stopRequested), "recording and stop pending at once");
}

void CheckTone(const TFormMain& form, Checker& check) {
    // Shutdown frees the sound and leaves the rest as it was; nothing reads it after.
    if (!form.mixActive || form.closing) {
        return;
    }
    check.require(form.mixData && form.pwavedata == form.mixData,
                  "a tone is active but the current sound is not the tone buffer");
    if (form.mixData) {
        check.require(form.dataLen <= static_cast<std::int64_t>(form.mixData->size()),
                      "the tone is longer than the tone buffer" + Describe(form));
    }
}

void RequireCaption(Checker& check, const char* button, const std::string& caption,
                    std::string_view expected, const char* when) {
    check.require(caption == expected,
                  std::string(button) + " does not read " + std::string(expected) + " " + when);
}

void CheckCaptions(const TFormMain& form, Checker& check) {
    if (form.closing) {
        return;
    }
    if (form.playing) {
        RequireCaption(check, "PlayButton", form.PlayButton.caption(), messages::kStopCaption,
                       "while playing");
    }
    if (form.recording) {
        RequireCaption(check, "RecButton", form.RecButton.caption(), messages::kStopRecordCaption,
                       "while recording");
    }
    const bool idle = !form.playing && !form.recording && !form.stopRequested;
    if (idle) {
        RequireCaption(check, "PlayButton", form.PlayButton.caption(), messages::kPlayCaption,
                       "when idle");
        RequireCaption(check, "RecButton", form.RecButton.caption(), messages::kRecordCaption,
                       "when idle");
        check.require(form.RecButton.visible(), "RecButton stays hidden when idle");
    }
}

}  // namespace

std::vector<std::string> TFormMain::BrokenInvariants() const {
    Checker check;
    CheckSound(*this, check);
    CheckDevices(*this, env_.waveOut, env_.waveIn, check);
    CheckTone(*this, check);
    CheckCaptions(*this, check);
    CheckReadOut(*this, check);
    return check.take();
}

void TFormMain::CheckInvariants() const {
#ifdef QUENMORA_CHECK_INVARIANTS
    const std::vector<std::string> broken = BrokenInvariants();
    if (broken.empty()) {
        return;
    }
    for (const std::string& rule : broken) {
        std::cerr << "workspace invariant broken: " << rule << "\n";
    }
    std::abort();
#endif
}

TFormMain::HandlerScope::HandlerScope(const TFormMain& form) : form_(form) {
    ++form_.handlerDepth_;
}

TFormMain::HandlerScope::~HandlerScope() {
    if (--form_.handlerDepth_ == 0) {
        form_.CheckInvariants();
    }
}

}  // namespace workspace
