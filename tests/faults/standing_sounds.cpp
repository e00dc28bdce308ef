/*
 * Puts a workspace into one of four known states through the form's own clicks, renders its state
 * as text, and later plays it through every way of sounding. A test runs one entry's `make`, takes
 * a `Snapshot`, provokes its failure and takes a second one, which must equal the first character
 * for character. `PlayToTheEnd` is the shared step that brings the form back to rest between
 * actions. `ExpectEverythingPlays` alters the workspace, so it belongs after the last comparison
 * of snapshots.
 */
#include "standing_sounds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>

#include "support/wave_bytes.h"

using testsupport::ScratchFolder;
using testsupport::Workspace;
using workspace::TFormMain;

namespace faults {

void PrintTo(const Standing& standing, std::ostream* out) {
    *out << standing.name;
}

// Returns at once when nothing is playing. The timer is tested as well because the ticks stand for
// it: with the timer disabled, a `playing` that stayed true would keep this loop going for ever.
void PlayToTheEnd(Workspace& workspace) {
    while (workspace.form.playing && workspace.form.Timer1.Enabled()) {
        workspace.Tick();
    }
}

// The order matters: the last entry reaches the plain recording by index 0.
const Standing kStandings[4] = {
    {"recording",
     [](Workspace& workspace, const ScratchFolder&) {
         // A ramp that depends only on the frame number, so each run records the same bytes. It
         // stays within 0 to 19999 and so fits 16 bits: frame 540 gives 19980, and frame 541 gives
         // 20017 % 20000 = 17.
         workspace.input.SetSource([](std::uint64_t frame, std::uint16_t) {
             return static_cast<std::int16_t>(frame * 37 % 20000);
         });
         workspace.form.RecButtonClick();
         for (int block = 0; block < 8; ++block) {
             workspace.Advance(100);
         }
         workspace.form.RecButtonClick();
         // The second click asks for the stop; delivering what is still pending lets it finish,
         // since the tests expect a form that is no longer recording.
         workspace.completions.DeliverPending();
     }},
    {"file",
     [](Workspace& workspace, const ScratchFolder& folder) {
         const std::string path = folder.File("standing.wav");
         testsupport::WriteFile(path,
                                testsupport::PcmWave(testsupport::Format(2, 44100, 16), 9000));
         workspace.dialogs.openAnswers.push_back(path);
         workspace.form.OpenClick();
         workspace.form.PlayScrollBar.UserScroll(6000);
     }},
    {"tone",
     [](Workspace& workspace, const ScratchFolder&) {
         workspace.form.harmSliders[1]->SetPosition(0);
         workspace.form.TransmitClick();
         PlayToTheEnd(workspace);
     }},
    {"recording behind a tone",
     [](Workspace& workspace, const ScratchFolder& folder) {
         // The lambda runs long after the array is built, so it can use an earlier entry. The key
         // is pressed only once the recording is in place, as that is the sound to be put aside.
         kStandings[0].make(workspace, folder);
         workspace.form.Panel1Click(*workspace.form.keyPanels[34]);
         PlayToTheEnd(workspace);
     }},
};

std::string Snapshot(const Workspace& workspace) {
    const TFormMain& form = workspace.form;
    std::ostringstream text;
    // Address and contents are both written: the address shows a buffer replaced by an equal one,
    // the hash shows bytes changed in the same buffer. Addresses make the text comparable only
    // within one workspace.
    text << "sound " << form.pwavedata.get() << " bytes ";
    if (form.pwavedata) {
        // 64-bit FNV-1a, with unsigned wrap-around intended. An empty buffer leaves the starting
        // value.
        std::uint64_t hash = 14695981039346656037ULL;
        for (const std::uint8_t byte : *form.pwavedata) {
            hash = (hash ^ byte) * 1099511628211ULL;
        }
        text << form.pwavedata->size() << " hash " << hash;
    }
    // The canvases are represented by their number of drawing operations, so even a repaint that
    // draws the same picture counts as a change. The sound put aside is compared by address and
    // length, not by contents.
    text << "\ndataLen " << form.dataLen << " position " << form.position << "\nformat "
         << form.waveFormat.wFormatTag << ' ' << form.waveFormat.nChannels << ' '
         << form.waveFormat.nSamplesPerSec << ' ' << form.waveFormat.nAvgBytesPerSec << ' '
         << form.waveFormat.nBlockAlign << ' ' << form.waveFormat.wBitsPerSample << "\nlayout "
         << form.bits << ' ' << form.rate << ' ' << form.channels << " saved " << form.savedBits
         << ' ' << form.savedRate << ' ' << form.savedChannels << "\ntone " << form.mixActive << ' '
         << form.mixData.get() << ' ' << (form.mixData ? form.mixData->size() : 0) << " aside "
         << form.savedData.get() << ' ' << form.savedLen << "\nheader " << form.pwaveheader.get()
         << " outReady " << form.outReady << " inOpen " << form.inOpen << "\nframe "
         << form.frameSize << ' ' << form.frameStep << " range " << form.PlayScrollBar.Position()
         << ' ' << form.PlayScrollBar.Max() << " threshold " << form.threshold << " grid "
         << form.waveGridStep << "\nviews " << workspace.graCanvas.Ops().size() << ' '
         << workspace.fftCanvas.Ops().size() << " read-out " << form.LbfftValue.Caption();
    return text.str();
}

void ExpectEverythingPlays(Workspace& workspace) {
    TFormMain& form = workspace.form;
    // Earlier messages are dropped so that the last check sees only those raised by these three
    // playbacks. Each one runs to its end before the next click, which therefore starts from rest.
    workspace.dialogs.messages.clear();
    form.Panel1Click(*form.keyPanels[34]);
    EXPECT_TRUE(form.playing) << "a key";
    PlayToTheEnd(workspace);
    form.TransmitClick();
    EXPECT_TRUE(form.playing) << "the mixer";
    PlayToTheEnd(workspace);
    form.PlayButtonClick();
    EXPECT_TRUE(form.playing) << "the play button";
    PlayToTheEnd(workspace);
    EXPECT_TRUE(workspace.dialogs.messages.empty());
}

// Google Test accepts only letters, digits and underscores here, and spaces are all that is
// replaced, so names must hold no other punctuation. "open", " refused on a " and "file" give
// "open_refused_on_a_file".
std::string CaseName(const char* fault, const char* joint, const Standing& standing) {
    std::string name = std::string(fault) + joint + standing.name;
    for (char& c : name) {
        if (c == ' ') {
            c = '_';
        }
    }
    return name;
}

}  // namespace faults
