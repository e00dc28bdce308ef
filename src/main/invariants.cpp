// The rules the workspace keeps between any two events, and the check that
// debug and sanitizer builds make of them after every event.

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "main/frame_sizes.h"
#include "main/messages.h"
#include "main/tformmain.h"
#include "synth/note_keyboard.h"

namespace workspace {

namespace {

// A block size of -1 means there is no block, which keeps that case apart from an empty block of
// size 0. The text starts with a space because it is appended straight to a rule.
std::string Describe(const TFormMain& form) {
    std::ostringstream text;
    text << " (position " << form.position << ", dataLen " << form.dataLen << ", block "
         << (form.pwavedata ? static_cast<long long>(form.pwavedata->size()) : -1LL)
         << ", nBlockAlign " << form.waveFormat.nBlockAlign << ", N " << form.frameSize
         << ", play range up to " << form.PlayScrollBar.Max() << ")";
    return text.str();
}

// Collects broken rules instead of stopping at the first, so one report can show several that fail
// together. It keeps a reference to the form, which must outlive it.
class Checker {
  public:
    explicit Checker(const TFormMain& form) : form_(form) {}

    void Require(bool holds, const std::string& rule) {
        if (!holds) {
            broken_.push_back(rule);
        }
    }
    // The same for a rule of the sound's layout: a broken one is told with the
    // offsets and sizes it involves.
    void RequireOfSound(bool holds, const char* rule) {
        if (!holds) {
            broken_.push_back(rule + Describe(form_));
        }
    }
    // Moves the list out, so this comes last, after every check has run.
    std::vector<std::string> Take() { return std::move(broken_); }

  private:
    const TFormMain& form_;
    std::vector<std::string> broken_;
};

void CheckSound(const TFormMain& form, Checker& check) {
    check.RequireOfSound(form.position >= 0, "position is negative");
    // The range test comes first, so FrameSizeOf shifts only by 0 to 3, giving 256 to 2048. A
    // negative step would make the shift undefined.
    check.RequireOfSound(form.frameStep >= 0 && form.frameStep <= kLargestFrameStep &&
                             form.frameSize == FrameSizeOf(form.frameStep),
                         "frameSize does not follow frameStep");
    if (!form.pwavedata) {
        return;
    }
    const auto held = static_cast<std::int64_t>(form.pwavedata->size());
    // dataLen may be smaller than the block, since it counts the valid bytes and not the room, but
    // never larger.
    check.RequireOfSound(form.dataLen >= 0 && form.dataLen <= held,
                         "dataLen claims bytes the sample block does not hold");
    // Computed in 64 bits, like the sum below, so that a large offset cannot overflow. At 4 bytes
    // a sample frame and 2048 frames this is 8192 bytes.
    const std::int64_t frameBytes = std::int64_t{form.BlockAlign()} * form.frameSize;
    // While a sound plays, `position` is where its playback began, whatever
    // frame size was chosen since.
    if (form.HasSampleData() && form.dataLen >= frameBytes && !form.playing) {
        // With dataLen 10000 and frameBytes 8192, position may be at most 1808. A sound shorter
        // than one frame is exempt, because no offset could satisfy the rule.
        check.RequireOfSound(form.position + frameBytes <= form.dataLen,
                             "the frame at position runs past dataLen");
    }
    if (form.HasSampleData()) {
        const std::int32_t align = form.BlockAlign();
        check.RequireOfSound(form.position % align == 0 && form.PlayScrollBar.Max() % align == 0,
                             "an offset is not a whole number of sample frames");
    }
}

void CheckReadOut(const TFormMain& form, Checker& check) {
    // With a sound present the pitch and key colours may be anything; only their absence of a
    // source is checked here.
    if (form.HasSampleData() || form.closing) {
        return;
    }
    check.Require(form.LbfftValue.Caption().empty(),
                  "a pitch is shown without a sound: " + form.LbfftValue.Caption());
    for (int key = 1; key <= synth::kKeyCount; ++key) {
        // Panels are bound late in start-up, so a null entry is skipped and not counted as a
        // broken rule.
        if (form.keyPanels[key] != nullptr) {
            check.Require(form.keyPanels[key]->Colour() == synth::RestingKeyColour(key),
                          "key " + std::to_string(key) + " is lit without a sound");
        }
    }
}

void CheckDevices(const TFormMain& form, const audio::OutputDevice& output,
                  const audio::InputDevice& input, Checker& check) {
    if (form.playing) {
        // StartPlayback sets playing only after the block was written, so the handle and the open
        // device are both there by then.
        check.Require(form.hWaveOut != nullptr && output.IsOpen(),
                      "playing without an open output device");
    } else {
        // The device itself is asked, because StopPlayback and CloseOutput clear hWaveOut whatever
        // Close answers.
        check.Require(!output.IsOpen(), "the output device stays open after playback");
    }
    // One direction only: Timer1Timer turns the timer off when the play position cannot be read,
    // and the playback goes on without it.
    check.Require(!form.Timer1.Enabled() || form.playing, "Timer1 runs while nothing plays");
    if (form.recording) {
        check.Require(form.inOpen && form.inQueued, "recording without inOpen and inQueued");
        // Not "started": a device that died stays open until its loss is delivered.
        check.Require(input.IsOpen(), "recording without an open input device");
    }
    if (!form.inOpen) {
        check.Require(!input.IsOpen(), "the input device stays open after recording");
    }
    // ToggleRecord clears recording before it sets stopRequested, and TakeOverRecording clears
    // stopRequested for a new start. With both set, InputBlockFilled would take a filled block for
    // a header handed back by the stop.
    check.Require(!(form.recording && form.stopRequested), "recording and stop pending at once");
}

void CheckTone(const TFormMain& form, Checker& check) {
    // Shutdown frees the sound and leaves the rest as it was; nothing reads it after.
    if (!form.mixActive || form.closing) {
        return;
    }
    // Compares pointers, not contents: the tone must be played from the very block mixData holds.
    // TogglePlay clears mixActive and puts the saved sound back in the same step.
    check.Require(form.mixData && form.pwavedata == form.mixData,
                  "a tone is active but the current sound is not the tone buffer");
    // Require records a failure and carries on, so a null mixData gets this far and must not be
    // dereferenced.
    if (form.mixData) {
        check.RequireOfSound(form.dataLen <= static_cast<std::int64_t>(form.mixData->size()),
                             "the tone is longer than the tone buffer");
    }
}

void RequireCaption(Checker& check, const char* button, const std::string& caption,
                    std::string_view expected, const char* when) {
    check.Require(caption == expected,
                  std::string(button) + " does not read " + std::string(expected) + " " + when);
}

void CheckCaptions(const TFormMain& form, Checker& check) {
    if (form.closing) {
        return;
    }
    if (form.playing) {
        RequireCaption(check, "PlayButton", form.PlayButton.Caption(), messages::kStopCaption,
                       "while playing");
    }
    if (form.recording) {
        RequireCaption(check, "RecButton", form.RecButton.Caption(), messages::kStopRecordCaption,
                       "while recording");
    }
    // A pending stop is not idle: RecButton keeps its stop caption until HeaderBackAfterStop
    // handles the first returned header and resets it.
    const bool idle = !form.playing && !form.recording && !form.stopRequested;
    if (idle) {
        RequireCaption(check, "PlayButton", form.PlayButton.Caption(), messages::kPlayCaption,
                       "when idle");
        RequireCaption(check, "RecButton", form.RecButton.Caption(), messages::kRecordCaption,
                       "when idle");
        check.Require(form.RecButton.Visible(), "RecButton stays hidden when idle");
    }
}

}  // namespace

// The checks share one Checker, so broken rules come out in the order of these calls. Nothing is
// changed, and an empty result means that every rule held.
std::vector<std::string> TFormMain::BrokenInvariants() const {
    Checker check(*this);
    CheckSound(*this, check);
    CheckDevices(*this, env_.waveOut, env_.waveIn, check);
    CheckTone(*this, check);
    CheckCaptions(*this, check);
    CheckReadOut(*this, check);
    return check.Take();
}

// Without QUENMORA_CHECK_INVARIANTS the body is empty and the rules are not evaluated.
void TFormMain::CheckInvariants() const {
#ifdef QUENMORA_CHECK_INVARIANTS
    const std::vector<std::string> broken = BrokenInvariants();
    if (broken.empty()) {
        return;
    }
    // Every broken rule is printed before the abort, which ends the process without unwinding.
    for (const std::string& rule : broken) {
        std::cerr << "workspace invariant broken: " << rule << "\n";
    }
    std::abort();
#endif
}

// The depth is counted through a const reference, so const access to the form is enough to open a
// scope.
TFormMain::HandlerScope::HandlerScope(const TFormMain& form) : form_(form) {
    ++form_.handlerDepth_;
}

TFormMain::HandlerScope::~HandlerScope() {
    // Only the outermost scope checks. A message box runs the message loop, so a handler can run
    // inside another that is half done: its end takes the depth from 2 to 1 and checks nothing,
    // and the outer end reaches 0. Being a destructor, this covers early returns too.
    if (--form_.handlerDepth_ == 0) {
        form_.CheckInvariants();
    }
}

}  // namespace workspace
