#include "random_user.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "common/harmonic_count.h"
#include "synth/note_keyboard.h"

using workspace::ConfirmAnswer;
using workspace::MouseButton;
using workspace::Panel;
using workspace::ScrollBar;
using workspace::TFormMain;
using workspace::TrackBar;
using workspace::UpDownButton;

namespace {

using testsupport::ScriptedDialogs;

constexpr std::size_t kStepsShown = 40;
constexpr std::size_t kMessagesShown = 8;
const std::vector<char32_t> kTypedKeys = {U'a', U'W', U's', U'd',  U'k', U']', U'{',
                                          U';', U'+', U'`', U'@',  U':', U'*', U'z',
                                          U'1', U' ', U'Q', U'\n', U'あ'};
const std::vector<audio::DeviceOperation> kFailingOperations = {
    audio::DeviceOperation::open,      audio::DeviceOperation::prepare,
    audio::DeviceOperation::unprepare, audio::DeviceOperation::write,
    audio::DeviceOperation::addBuffer, audio::DeviceOperation::start,
    audio::DeviceOperation::position};

const char* ButtonName(MouseButton button) {
    switch (button) {
        case MouseButton::Left:
            return "left";
        case MouseButton::Right:
            return "right";
        case MouseButton::Middle:
            return "middle";
    }
    return "?";
}

// The mode flags and the sound's size, for following a replay step by step.
std::string StateLine(const TFormMain& form) {
    std::ostringstream line;
    line << (form.playing ? "playing " : "") << (form.recording ? "recording " : "")
         << (form.stopRequested ? "stopRequested " : "") << (form.mixActive ? "mixActive " : "")
         << (form.outReady ? "outReady " : "") << (form.inOpen ? "inOpen " : "") << "position "
         << form.position << " dataLen " << form.dataLen << " block "
         << (form.pwavedata ? static_cast<long long>(form.pwavedata->size()) : -1LL)
         << (form.pwaveheader ? "" : " no-header") << " N " << form.frameSize << " play "
         << form.PlayButton.caption() << " rec " << form.RecButton.caption()
         << (form.RecButton.visible() ? "" : "(hidden)");
    return line.str();
}

}  // namespace

RandomUser::RandomUser(std::uint64_t seed, const WavePool& pool)
    : seed_(seed), trace_(std::getenv("STRESS_TRACE") != nullptr), random_(seed), pool_(pool) {
    addUserActions();
    addFileActions();
    addWorldActions();
    std::vector<int> weights;
    for (const Action& action : actions_) {
        weights.push_back(action.weight);
    }
    choose_ = std::discrete_distribution<std::size_t>(weights.begin(), weights.end());
    workspace_.dialogs.whileOpen = [this] { runMessageLoopOnce(); };
}

int RandomUser::uniform(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random_);
}

bool RandomUser::chance(double probability) {
    return std::bernoulli_distribution(probability)(random_);
}

void RandomUser::addUserActions() {
    auto arrow = [this] { return chance(0.5) ? UpDownButton::btNext : UpDownButton::btPrev; };
    auto mouse = [this] {
        const int which = uniform(0, 5);
        return which < 3 ? MouseButton::Left : which < 5 ? MouseButton::Right : MouseButton::Middle;
    };
    actions_ = {
        {"PlayButton", 8,
         [this] {
             form_.PlayButtonClick();
             return std::string("PlayButton");
         }},
        {"RecButton", 5,
         [this] {
             // A hidden button cannot be clicked.
             if (!form_.RecButton.visible()) {
                 return std::string("RecButton (hidden)");
             }
             form_.RecButtonClick();
             return std::string("RecButton");
         }},
        {"RadioGroupchan", 2,
         [this] {
             form_.RadioGroupchan.setItemIndex(uniform(0, 1));
             return "RadioGroupchan " + std::to_string(form_.RadioGroupchan.itemIndex());
         }},
        {"PlayScrollBar", 8,
         [this] {
             const ScrollBar& bar = form_.PlayScrollBar;
             const int kind = uniform(0, 2);
             const int step = kind == 0 ? bar.smallChange() : bar.largeChange();
             const int proposed = kind == 2 ? uniform(bar.min() - 5, bar.max() + 5)
                                            : bar.position() + (chance(0.5) ? step : -step);
             form_.PlayScrollBar.userScroll(proposed);
             return "PlayScrollBar " + std::to_string(proposed);
         }},
        {"ScrollBarWaveTimes", 2,
         [this] {
             const int proposed = uniform(0, 11);
             form_.ScrollBarWaveTimes.userScroll(proposed);
             return "ScrollBarWaveTimes " + std::to_string(proposed);
         }},
        {"ScrollBarFftTimes", 2,
         [this] {
             const int proposed = uniform(0, 81);
             form_.ScrollBarFftTimes.userScroll(proposed);
             return "ScrollBarFftTimes " + std::to_string(proposed);
         }},
        {"freq", 3,
         [this] {
             const int proposed = uniform(-10, 2100);
             form_.freq.setPosition(proposed);
             return "freq " + std::to_string(proposed);
         }},
        {"volume", 2,
         [this] {
             const int proposed = uniform(-10, 310);
             form_.volume.setPosition(proposed);
             return "volume " + std::to_string(proposed);
         }},
        {"TBmixtime", 3,
         [this] {
             const int proposed = uniform(0, 31);
             form_.TBmixtime.setPosition(proposed);
             return "TBmixtime " + std::to_string(proposed);
         }},
        {"TrackBar", 4,
         [this] {
             const int slider = uniform(0, common::kHarmonicCount - 1);
             const int proposed = uniform(-5, 105);
             form_.harmonicTrackBars[slider + 1].setPosition(proposed);
             return "TrackBar" + std::to_string(slider + 1) + " " + std::to_string(proposed);
         }},
        {"Transmit", 4,
         [this] {
             form_.TransmitClick();
             return std::string("Transmit");
         }},
        {"reset", 1,
         [this] {
             form_.resetClick();
             return std::string("reset");
         }},
        {"Panel", 4,
         [this] {
             const int key = uniform(0, synth::kKeyCount - 1);
             form_.Panel1Click(form_.keyboardPanels[key + 1]);
             return "Panel" + std::to_string(key + 1);
         }},
        {"FormKeyPress", 2,
         [this] {
             const char32_t key = pick(kTypedKeys);
             form_.FormKeyPress(key);
             return "FormKeyPress U+" + std::to_string(static_cast<std::uint32_t>(key));
         }},
        {"PaintBoxGraMouseDown", 2,
         [this, mouse] {
             const MouseButton button = mouse();
             const int x = uniform(-5, form_.PaintBoxGra.width() + 5);
             const int y = uniform(-5, form_.PaintBoxGra.height() + 5);
             form_.PaintBoxGraMouseDown(button, x, y);
             return std::string("PaintBoxGraMouseDown ") + ButtonName(button) + " " +
                    std::to_string(x) + "," + std::to_string(y);
         }},
        {"PaintBoxFftMouseDown", 3,
         [this, mouse] {
             const MouseButton button = mouse();
             const bool shift = chance(0.7);
             const int x = uniform(-5, form_.PaintBoxFft.width() + 5);
             const int y = uniform(-5, form_.PaintBoxFft.height() + 5);
             form_.PaintBoxFftMouseDown(button, shift, x, y);
             return std::string("PaintBoxFftMouseDown ") + ButtonName(button) +
                    (shift ? " shift " : " ") + std::to_string(x) + "," + std::to_string(y);
         }},
        {"UpDownChoicedata", 4,
         [this, arrow] {
             const UpDownButton button = arrow();
             form_.UpDownChoicedataClick(button);
             return std::string("UpDownChoicedata ") +
                    (button == UpDownButton::btNext ? "btNext" : "btPrev");
         }},
        {"UpDownfftscale", 2,
         [this, arrow] {
             const UpDownButton button = arrow();
             form_.UpDownfftscaleClick(button);
             return std::string("UpDownfftscale ") +
                    (button == UpDownButton::btNext ? "btNext" : "btPrev");
         }},
        {"Butfftampfilset", 2,
         [this] {
             form_.ButfftampfilsetClick();
             return std::string("Butfftampfilset");
         }},
        {"paint", 1,
         [this] {
             form_.PaintBoxGraPaint();
             form_.PaintBoxFftPaint();
             return std::string("paint");
         }},
        {"activate", 1,
         [this] {
             form_.WindowActivationChanged();
             return std::string("activate");
         }},
        {"move", 1,
         [this] {
             form_.WindowMoved();
             return std::string("move");
         }},
    };
}

void RandomUser::addFileActions() {
    ScriptedDialogs& dialogs = workspace_.dialogs;
    actions_.push_back({"Butopen", 4, [this, &dialogs] {
                            if (chance(0.1)) {
                                form_.OpenClick();
                                return std::string("Butopen (cancelled)");
                            }
                            const std::string& name = pick(pool_.openNames());
                            dialogs.openAnswers.push_back(name);
                            form_.OpenClick();
                            return "Butopen " + name;
                        }});
    actions_.push_back({"drop", 1, [this] {
                            const std::string& name = pick(pool_.openNames());
                            static_cast<void>(form_.OpenDroppedFile(name));
                            return "drop " + name;
                        }});
    actions_.push_back({"AddFile1", 2, [this, &dialogs] {
                            const std::string& name = pick(pool_.openNames());
                            dialogs.openAnswers.push_back(name);
                            form_.AddFile1Click();
                            return "AddFile1 " + name;
                        }});
    actions_.push_back({"Butsave", 3, [this, &dialogs] {
                            const std::string& name = pick(pool_.saveNames());
                            const auto answer = static_cast<ConfirmAnswer>(uniform(0, 2));
                            dialogs.saveAnswers.push_back(name);
                            dialogs.confirmAnswers.push_back(answer);
                            form_.SaveClick();
                            return "Butsave " + name + " answer " +
                                   std::to_string(static_cast<int>(answer));
                        }});
    actions_.push_back({"New", 1, [this] {
                            form_.NewClick();
                            return std::string("New");
                        }});
}

void RandomUser::addWorldActions() {
    actions_.push_back({"time", 12, [this] {
                            const int ms = uniform(1, 250);
                            workspace_.clock.advance(static_cast<std::uint64_t>(ms));
                            return "time +" + std::to_string(ms) + "ms";
                        }});
    actions_.push_back({"completion", 14, [this] {
                            const bool delivered = workspace_.completions.deliverNext();
                            return std::string(delivered ? "completion" : "completion (none)");
                        }});
    actions_.push_back({"Timer1", 10, [this] {
                            const bool enabled = form_.Timer1.enabled();
                            workspace_.tick();
                            return std::string(enabled ? "Timer1" : "Timer1 (disabled)");
                        }});
    actions_.push_back(
        {"device fault", 1, [this] {
             const audio::DeviceOperation operation = pick(kFailingOperations);
             const bool output = chance(0.5);
             (output ? workspace_.output.faults() : workspace_.input.faults()).failOn(operation);
             return std::string("device fault ") + (output ? "output " : "input ") +
                    std::to_string(static_cast<int>(operation));
         }});
    actions_.push_back({"device lost", 1, [this] {
                            const bool output = chance(0.5);
                            if (output) {
                                workspace_.output.loseDevice();
                            } else {
                                workspace_.input.loseDevice();
                            }
                            return std::string("device lost ") + (output ? "output" : "input");
                        }});
    actions_.push_back({"device mended", 2, [this] {
                            workspace_.output.faults().clearAll();
                            workspace_.input.faults().clearAll();
                            return std::string("device mended");
                        }});
}

void RandomUser::runMessageLoopOnce() {
    const int what = uniform(0, 3);
    if (what == 0) {
        workspace_.completions.deliverNext();
    } else if (what == 1) {
        workspace_.tick();
    }
}

std::string RandomUser::performRandomAction() {
    Action& action = actions_[choose_(random_)];
    std::string step;
    {
        // As the window's dispatch does: the completions and ticks the
        // action's dialogs let in belong to the action.
        const TFormMain::HandlerScope scope(form_);
        step = action.perform();
    }
    // Answers the action did not ask for are not left for a later one.
    workspace_.dialogs.openAnswers.clear();
    workspace_.dialogs.saveAnswers.clear();
    workspace_.dialogs.confirmAnswers.clear();
    // The drawing itself is checked elsewhere; only the last picture is kept.
    workspace_.graCanvas.clear();
    workspace_.fftCanvas.clear();
    return step;
}

std::optional<std::string> RandomUser::failure(const std::string& step,
                                               const std::vector<std::string>& broken) const {
    std::ostringstream text;
    text << "seed " << seed_ << " broke after \"" << step << "\":\n";
    for (const std::string& rule : broken) {
        text << "  - " << rule << "\n";
    }
    text << "steps leading there:\n";
    for (const std::string& earlier : recentSteps_) {
        text << "    " << earlier << "\n";
    }
    const auto& messages = workspace_.dialogs.messages;
    const std::size_t shown = std::min<std::size_t>(messages.size(), kMessagesShown);
    text << "last messages shown:\n";
    for (auto message = messages.end() - static_cast<std::ptrdiff_t>(shown);
         message != messages.end(); ++message) {
        text << "    \"" << message->text << "\" / \"" << message->caption << "\"\n";
    }
    text << "replay: STRESS_SEED=" << seed_ << " stress_tests\n";
    return text.str();
}

std::optional<std::string> RandomUser::run(int steps) {
    if (auto broken = workspace_.form.BrokenInvariants(); !broken.empty()) {
        return failure("start-up", broken);
    }
    for (int index = 0; index < steps; ++index) {
        const std::string step = std::to_string(index) + ": " + performRandomAction();
        if (trace_) {
            std::cerr << step << " | " << StateLine(form_) << "\n";
        }
        recentSteps_.push_back(step);
        if (recentSteps_.size() > kStepsShown) {
            recentSteps_.pop_front();
        }
        if (auto broken = workspace_.form.BrokenInvariants(); !broken.empty()) {
            return failure(step, broken);
        }
    }
    // Closing ends everything; what the devices still had posted arrives after.
    form_.FormClose();
    workspace_.clock.advance(1000);
    workspace_.completions.deliverPending();
    if (auto broken = workspace_.form.BrokenInvariants(); !broken.empty()) {
        return failure("close", broken);
    }
    return std::nullopt;
}
