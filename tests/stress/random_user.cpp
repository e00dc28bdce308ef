/*
 * Drives the whole workspace with a long random sequence of user, file and device events and looks
 * for the first event after which its invariants no longer hold. The constructor fills one
 * weighted list of actions. Run then repeats the same cycle: draw an action, perform it, note its
 * text, check the rules. A broken rule ends the run with a report built from the seed, the latest
 * steps and the latest dialog messages. Every random choice here comes from one seeded generator,
 * so the same seed repeats the same run only while the actions, their order, their weights and
 * their draws stay unchanged.
 */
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

// Bounds for the failure report: the last 40 steps and the last 8 messages, however long the run
// was.
constexpr std::size_t kStepsShown = 40;
constexpr std::size_t kMessagesShown = 8;
// char32_t holds any of these in one element, あ included. Adding or removing a key changes what
// later draws pick for a given seed.
const std::vector<char32_t> kTypedKeys = {U'a', U'W', U's', U'd',  U'k', U']', U'{',
                                          U';', U'+', U'`', U'@',  U':', U'*', U'z',
                                          U'1', U' ', U'Q', U'\n', U'あ'};
const std::vector<audio::DeviceOperation> kFailingOperations = {
    audio::DeviceOperation::Open,      audio::DeviceOperation::Prepare,
    audio::DeviceOperation::Unprepare, audio::DeviceOperation::Write,
    audio::DeviceOperation::AddBuffer, audio::DeviceOperation::Start,
    audio::DeviceOperation::Position};

const char* ButtonName(MouseButton button) {
    switch (button) {
        case MouseButton::Left:
            return "left";
        case MouseButton::Right:
            return "right";
        case MouseButton::Middle:
            return "middle";
    }
    // Reached only by a value that matches no case. With no default label, a compiler can still
    // warn when an enumerator is added and not handled.
    return "?";
}

// The mode flags and the sound's size, for following a replay step by step.
std::string StateLine(const TFormMain& form) {
    // Flags that are off print nothing, so a line names just the modes that are on. The block size
    // is -1 when there is no block at all, which keeps that apart from an empty block of size 0.
    // Next to dataLen it shows whether the two sizes disagree.
    std::ostringstream line;
    line << (form.playing ? "playing " : "") << (form.recording ? "recording " : "")
         << (form.stopRequested ? "stopRequested " : "") << (form.mixActive ? "mixActive " : "")
         << (form.outReady ? "outReady " : "") << (form.inOpen ? "inOpen " : "") << "position "
         << form.position << " dataLen " << form.dataLen << " block "
         << (form.pwavedata ? static_cast<long long>(form.pwavedata->size()) : -1LL)
         << (form.pwaveheader ? "" : " no-header") << " N " << form.frameSize << " play "
         << form.PlayButton.Caption() << " rec " << form.RecButton.Caption()
         << (form.RecButton.Visible() ? "" : "(hidden)");
    return line.str();
}

}  // namespace

// The presence of STRESS_TRACE turns tracing on, whatever its value: even an empty one or "0"
// counts.
RandomUser::RandomUser(std::uint64_t seed, const WavePool& pool)
    : seed_(seed), trace_(std::getenv("STRESS_TRACE") != nullptr), random_(seed), pool_(pool) {
    // AddUserActions must come first because it assigns the list, while the other two append to
    // it. Called later, it would throw away what they had added.
    AddUserActions();
    AddFileActions();
    AddWorldActions();
    // Entry i of the weights belongs to entry i of the actions, so the weights are gathered after
    // the list is complete. They add up to 117: "completion" with 14 comes up in about 12 of 100
    // steps, "New" with 1 in fewer than one.
    std::vector<int> weights;
    for (const Action& action : actions_) {
        weights.push_back(action.weight);
    }
    choose_ = std::discrete_distribution<std::size_t>(weights.begin(), weights.end());
    // This callback and the actions hold the `this` pointer, so a copied or moved RandomUser would
    // still act on the old object.
    workspace_.dialogs.whileOpen = [this] { RunMessageLoopOnce(); };
}

// Both ends are included, so an index into n items needs Uniform(0, n - 1). low must not be
// greater than high.
int RandomUser::Uniform(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random_);
}

// The probability must lie between 0 and 1. Each call draws from the shared generator, so an extra
// call shifts all choices after it.
bool RandomUser::Chance(double probability) {
    return std::bernoulli_distribution(probability)(random_);
}

void RandomUser::AddUserActions() {
    auto arrow = [this] { return Chance(0.5) ? UpDownButton::btNext : UpDownButton::btPrev; };
    // Of the six equally likely numbers, 0 to 2 give left, 3 and 4 right, and 5 middle: odds of 3
    // to 2 to 1. The actions capture this helper by value because they outlive the function that
    // declares it.
    auto mouse = [this] {
        const int which = Uniform(0, 5);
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
             if (!form_.RecButton.Visible()) {
                 // The click is left out but still uses up a step, and the text says so to keep
                 // the trace honest about what was done.
                 return std::string("RecButton (hidden)");
             }
             form_.RecButtonClick();
             return std::string("RecButton");
         }},
        {"RadioGroupchan", 2,
         [this] {
             form_.RadioGroupchan.SetItemIndex(Uniform(0, 1));
             // The index is read back from the control, unlike in the slider actions, whose texts
             // give the value proposed and not the one the control settled on.
             return "RadioGroupchan " + std::to_string(form_.RadioGroupchan.ItemIndex());
         }},
        {"PlayScrollBar", 8,
         [this] {
             const ScrollBar& bar = form_.PlayScrollBar;
             // Kind 0 moves by the small step, kind 1 by the large one, and kind 2 jumps anywhere
             // from 5 below the minimum to 5 above the maximum. A step can leave the range too:
             // from position 0, a backward step proposes a negative value.
             const int kind = Uniform(0, 2);
             const int step = kind == 0 ? bar.SmallChange() : bar.LargeChange();
             const int proposed = kind == 2 ? Uniform(bar.Min() - 5, bar.Max() + 5)
                                            : bar.Position() + (Chance(0.5) ? step : -step);
             form_.PlayScrollBar.UserScroll(proposed);
             return "PlayScrollBar " + std::to_string(proposed);
         }},
        {"ScrollBarWaveTimes", 2,
         [this] {
             const int proposed = Uniform(0, 11);
             form_.ScrollBarWaveTimes.UserScroll(proposed);
             return "ScrollBarWaveTimes " + std::to_string(proposed);
         }},
        {"ScrollBarFftTimes", 2,
         [this] {
             const int proposed = Uniform(0, 81);
             form_.ScrollBarFftTimes.UserScroll(proposed);
             return "ScrollBarFftTimes " + std::to_string(proposed);
         }},
        {"freq", 3,
         [this] {
             const int proposed = Uniform(-10, 2100);
             form_.freq.SetPosition(proposed);
             return "freq " + std::to_string(proposed);
         }},
        {"volume", 2,
         [this] {
             const int proposed = Uniform(-10, 310);
             form_.volume.SetPosition(proposed);
             return "volume " + std::to_string(proposed);
         }},
        {"TBmixtime", 3,
         [this] {
             const int proposed = Uniform(0, 31);
             form_.TBmixtime.SetPosition(proposed);
             return "TBmixtime " + std::to_string(proposed);
         }},
        {"TrackBar", 4,
         [this] {
             const int slider = Uniform(0, common::kHarmonicCount - 1);
             const int proposed = Uniform(-5, 105);
             // The sliders are addressed from 1: a draw of 0 moves element 1, and the largest draw
             // moves element kHarmonicCount. Element 0 is never touched here.
             form_.harmonicTrackBars[slider + 1].SetPosition(proposed);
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
             const int key = Uniform(0, synth::kKeyCount - 1);
             // The panels count from 1 as well, so key 0 clicks element 1 and the text carries the
             // same number as the element.
             form_.Panel1Click(form_.keyboardPanels[key + 1]);
             return "Panel" + std::to_string(key + 1);
         }},
        {"FormKeyPress", 2,
         [this] {
             const char32_t key = Pick(kTypedKeys);
             form_.FormKeyPress(key);
             return "FormKeyPress U+" + std::to_string(static_cast<std::uint32_t>(key));
         }},
        {"PaintBoxGraMouseDown", 2,
         [this, mouse] {
             const MouseButton button = mouse();
             const int x = Uniform(-5, form_.PaintBoxGra.Width() + 5);
             const int y = Uniform(-5, form_.PaintBoxGra.Height() + 5);
             form_.PaintBoxGraMouseDown(button, x, y);
             return std::string("PaintBoxGraMouseDown ") + ButtonName(button) + " " +
                    std::to_string(x) + "," + std::to_string(y);
         }},
        {"PaintBoxFftMouseDown", 3,
         [this, mouse] {
             // Each draw has its own statement, which fixes their order. As arguments of one call
             // they could be evaluated in any order, and a seed could then give different clicks
             // with another compiler.
             const MouseButton button = mouse();
             const bool shift = Chance(0.7);
             const int x = Uniform(-5, form_.PaintBoxFft.Width() + 5);
             const int y = Uniform(-5, form_.PaintBoxFft.Height() + 5);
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

void RandomUser::AddFileActions() {
    // The lambdas may capture this reference by reference: it is bound to a member of the
    // workspace, not to a local object, so it stays valid after the function returns.
    ScriptedDialogs& dialogs = workspace_.dialogs;
    actions_.push_back({"Butopen", 4, [this, &dialogs] {
                            // One time in ten no answer is queued. PerformRandomAction empties the
                            // queues after each action, so no earlier file name can be taken
                            // instead.
                            if (Chance(0.1)) {
                                form_.OpenClick();
                                return std::string("Butopen (cancelled)");
                            }
                            const std::string& name = Pick(pool_.OpenNames());
                            dialogs.openAnswers.push_back(name);
                            form_.OpenClick();
                            return "Butopen " + name;
                        }});
    actions_.push_back({"drop", 1, [this] {
                            const std::string& name = Pick(pool_.OpenNames());
                            // A dropped file goes straight to the form without an open dialog. The
                            // result is ignored on purpose, since a file that does not load is an
                            // ordinary event here and only the invariants decide.
                            static_cast<void>(form_.OpenDroppedFile(name));
                            return "drop " + name;
                        }});
    actions_.push_back({"AddFile1", 2, [this, &dialogs] {
                            const std::string& name = Pick(pool_.OpenNames());
                            dialogs.openAnswers.push_back(name);
                            form_.AddFile1Click();
                            return "AddFile1 " + name;
                        }});
    actions_.push_back({"Butsave", 3, [this, &dialogs] {
                            const std::string& name = Pick(pool_.SaveNames());
                            // The answer is queued whether or not the save will ask for one. If it
                            // does not ask, the answer is cleared after the action.
                            const auto answer = static_cast<ConfirmAnswer>(Uniform(0, 2));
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

void RandomUser::AddWorldActions() {
    actions_.push_back({"time", 12, [this] {
                            // Time passes without running the timer or delivering completions from
                            // here. Those are actions of their own, so 250 ms may go by before a
                            // tick, or several completions may arrive with no time between them.
                            const int ms = Uniform(1, 250);
                            workspace_.clock.Advance(static_cast<std::uint64_t>(ms));
                            return "time +" + std::to_string(ms) + "ms";
                        }});
    actions_.push_back({"completion", 14, [this] {
                            const bool delivered = workspace_.completions.DeliverNext();
                            return std::string(delivered ? "completion" : "completion (none)");
                        }});
    actions_.push_back({"Timer1", 10, [this] {
                            // Read before the tick, because the tick may itself switch the timer
                            // off and the text would then call a tick that ran disabled.
                            const bool enabled = form_.Timer1.Enabled();
                            workspace_.Tick();
                            return std::string(enabled ? "Timer1" : "Timer1 (disabled)");
                        }});
    actions_.push_back(
        {"device fault", 1, [this] {
             const audio::DeviceOperation operation = Pick(kFailingOperations);
             const bool output = Chance(0.5);
             (output ? workspace_.output.Faults() : workspace_.input.Faults()).FailOn(operation);
             return std::string("device fault ") + (output ? "output " : "input ") +
                    std::to_string(static_cast<int>(operation));
         }});
    actions_.push_back({"device lost", 1, [this] {
                            const bool output = Chance(0.5);
                            if (output) {
                                workspace_.output.LoseDevice();
                            } else {
                                workspace_.input.LoseDevice();
                            }
                            return std::string("device lost ") + (output ? "output" : "input");
                        }});
    actions_.push_back({"device mended", 2, [this] {
                            // Clears the faults of both devices at once. Its weight of 2 equals
                            // that of "device fault" and "device lost" together.
                            workspace_.output.Faults().ClearAll();
                            workspace_.input.Faults().ClearAll();
                            return std::string("device mended");
                        }});
}

void RandomUser::RunMessageLoopOnce() {
    // Runs while a dialog is open, in the middle of another action. A quarter of the calls deliver
    // one completion, a quarter run a tick, and for 2 and 3 nothing happens.
    const int what = Uniform(0, 3);
    if (what == 0) {
        workspace_.completions.DeliverNext();
    } else if (what == 1) {
        workspace_.Tick();
    }
}

std::string RandomUser::PerformRandomAction() {
    // The index is always valid because the distribution was built with one weight per action.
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
    workspace_.graCanvas.Clear();
    workspace_.fftCanvas.Clear();
    return step;
}

std::optional<std::string> RandomUser::Failure(const std::string& step,
                                               const std::vector<std::string>& broken) const {
    std::ostringstream text;
    text << "seed " << seed_ << " broke after \"" << step << "\":\n";
    for (const std::string& rule : broken) {
        text << "  - " << rule << "\n";
    }
    text << "steps leading there:\n";
    // Run stores a step before checking it, so the last line listed is the step that broke the
    // rule. For a failure at start-up the list is empty.
    for (const std::string& earlier : recentSteps_) {
        text << "    " << earlier << "\n";
    }
    const auto& messages = workspace_.dialogs.messages;
    // Limiting the count keeps the start of the loop inside the list: with 3 messages it begins at
    // the first, with 20 at the thirteenth.
    const std::size_t shown = std::min<std::size_t>(messages.size(), kMessagesShown);
    text << "last messages shown:\n";
    for (auto message = messages.end() - static_cast<std::ptrdiff_t>(shown);
         message != messages.end(); ++message) {
        text << "    \"" << message->text << "\" / \"" << message->caption << "\"\n";
    }
    text << "replay: STRESS_SEED=" << seed_ << " stress_tests\n";
    return text.str();
}

// Returns nothing when all rules held, otherwise the report of the first break. It ends by closing
// the form, so a second call would begin with a closed form and a generator already advanced.
std::optional<std::string> RandomUser::Run(int steps) {
    if (auto broken = workspace_.form.BrokenInvariants(); !broken.empty()) {
        return Failure("start-up", broken);
    }
    for (int index = 0; index < steps; ++index) {
        const std::string step = std::to_string(index) + ": " + PerformRandomAction();
        if (trace_) {
            // Written before the check, so the state that breaks a rule is traced too. std::cerr
            // flushes as it goes, so the earlier lines survive if a later action ends the program.
            std::cerr << step << " | " << StateLine(form_) << "\n";
        }
        recentSteps_.push_back(step);
        // The 41st step pushes out the oldest, which keeps 40.
        if (recentSteps_.size() > kStepsShown) {
            recentSteps_.pop_front();
        }
        // Checked after every step and stopped at the first break, so the report names the step
        // that caused it and not a later consequence.
        if (auto broken = workspace_.form.BrokenInvariants(); !broken.empty()) {
            return Failure(step, broken);
        }
    }
    // Closing ends everything; what the devices still had posted arrives after.
    form_.FormClose();
    // A full second is four times the longest single time step. Completions delivered after the
    // close must leave the rules intact as well, hence one more check.
    workspace_.clock.Advance(1000);
    workspace_.completions.DeliverPending();
    if (auto broken = workspace_.form.BrokenInvariants(); !broken.empty()) {
        return Failure("close", broken);
    }
    return std::nullopt;
}
