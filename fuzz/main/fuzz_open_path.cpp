// Feeds arbitrary bytes to the whole open path of the window: the bytes become
// the file the open button opens; every frame size is then analysed and drawn
// at a few offsets, the sound is played a little, appended to itself and drawn
// at its end, saved, and the saved file opened again must give back what was
// saved.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz_harness.h"
#include "support/scratch_folder.h"
#include "support/workspace.h"

using workspace::ScrollBar;
using workspace::TFormMain;
using workspace::UpDownButton;

namespace {

using fuzz::Require;
using fuzz::WriteInput;
using testsupport::Workspace;

const testsupport::ScratchFolder& Folder() {
    static const testsupport::ScratchFolder folder("fuzz-open-path");
    return folder;
}

bool HoldsSound(const TFormMain& form) {
    return form.outReady && form.HasSampleData();
}

void Open(Workspace& workspace, const std::string& path) {
    workspace.dialogs.openAnswers.push_back(path);
    workspace.form.OpenClick();
}

// Every frame size, each at the start, the end and just past the end of the
// play range, and at an odd offset.
void ScrollThroughEveryFrameSize(Workspace& workspace) {
    TFormMain& form = workspace.form;
    for (int press = 0; press < 4; ++press) {
        ScrollBar& bar = form.PlayScrollBar;
        for (std::int32_t thumb : {1, bar.Max(), bar.Max() + 1, 0}) {
            bar.UserScroll(thumb);
        }
        workspace.graCanvas.Clear();
        workspace.fftCanvas.Clear();
        form.UpDownChoicedataClick(press < 3 ? UpDownButton::btNext : UpDownButton::btPrev);
    }
}

// Half a second of playback with the position timer, then the stop.
void PlayABit(Workspace& workspace) {
    TFormMain& form = workspace.form;
    form.PlayButtonClick();
    for (int tick = 0; tick < 3 && form.Timer1.Enabled(); ++tick) {
        workspace.clock.Advance(200);
        form.Timer1Timer();
        workspace.completions.DeliverPending();
    }
    if (form.playing) {
        form.PlayButtonClick();
    }
    workspace.completions.DeliverPending();
}

std::vector<std::uint8_t> CurrentSound(const TFormMain& form) {
    const auto bytes = form.SoundBytes();
    return {bytes.begin(), bytes.end()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string input = Folder().File("input.wav");
    const std::string saved = Folder().File("saved.wav");
    WriteInput(input, bytes, size);
    std::filesystem::remove(saved);

    Workspace workspace;
    TFormMain& form = workspace.form;
    const TFormMain::BlockRef startUpSound = form.pwavedata;
    Open(workspace, input);
    // A file that cannot be taken over leaves the start-up sound as it was.
    if (form.pwavedata == startUpSound) {
        Require(HoldsSound(form) && CurrentSound(form) == std::vector<std::uint8_t>(22050, 0));
        return 0;
    }
    Require(HoldsSound(form));
    ScrollThroughEveryFrameSize(workspace);
    PlayABit(workspace);

    // The same file appended doubles the sound; the append redraws the grown
    // sound at its start by itself.
    const std::vector<std::uint8_t> opened = CurrentSound(form);
    workspace.dialogs.openAnswers.push_back(input);
    form.AddFile1Click();
    // A sound the output device refused to play is no longer ready to play,
    // but it is still there.
    Require(form.HasSampleData());
    const std::vector<std::uint8_t> doubled = CurrentSound(form);
    Require(doubled.size() == 2 * opened.size() &&
            std::equal(opened.begin(), opened.end(), doubled.begin()) &&
            std::equal(opened.begin(), opened.end(), doubled.begin() + opened.size()));
    form.PlayScrollBar.UserScroll(form.PlayScrollBar.Max());

    const std::vector<std::uint8_t> sound = CurrentSound(form);
    const wavfile::WaveFormat format = form.waveFormat;
    workspace.dialogs.saveAnswers.push_back(saved);
    form.SaveClick();
    Require(std::filesystem::exists(saved));

    Open(workspace, saved);
    Require(HoldsSound(form));
    Require(CurrentSound(form) == sound);
    Require(form.waveFormat.nChannels == format.nChannels &&
            form.waveFormat.nSamplesPerSec == format.nSamplesPerSec &&
            form.waveFormat.nBlockAlign == format.nBlockAlign &&
            form.waveFormat.wBitsPerSample == format.wBitsPerSample);
    return 0;
}
