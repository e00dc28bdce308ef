#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/detect_pitch.h"
#include "analysis/peak_table.h"
#include "analysis/spectrum_buffers.h"
#include "audio/devices.h"
#include "common/harmonic_count.h"
#include "common/one_based.h"
#include "main/controls.h"
#include "main/dialogs.h"
#include "main/messages.h"
#include "synth/note_keyboard.h"
#include "wavfile/wave_format.h"
#include "wavfile/wave_reader.h"

namespace workspace {

// What the workspace needs from the world outside it.
struct Environment {
    Dialogs& dialogs;
    audio::OutputDevice& waveOut;
    audio::InputDevice& waveIn;
    // Blocks the calling thread for the given milliseconds.
    std::function<void(int milliseconds)> wait;
};

// The one window of the program: every control model, the whole workspace
// state and every handler. The handlers are split over several files by
// subsystem (start-up and life cycle, refresh, views, files, playback,
// recording, mixer, tone, keyboard).
//
// Sample buffers are shared blocks: `pwavedata` may designate the tone buffer
// `mixData`, and releasing one reference never leaves the other dangling.
class TFormMain : public audio::DeviceListener {
  public:
    using SampleBlock = std::vector<std::uint8_t>;
    using BlockRef = std::shared_ptr<SampleBlock>;

    explicit TFormMain(Environment environment);
    ~TFormMain() override;
    TFormMain(const TFormMain&) = delete;
    TFormMain& operator=(const TFormMain&) = delete;

    // ---- Controls ----------------------------------------------------------
    PaintBox PaintBoxGra{561, 174};
    PaintBox PaintBoxFft{561, 127};
    ScrollBar PlayScrollBar{0, 100, 0, 2, 10};
    ScrollBar ScrollBarWaveTimes{1, 10, 4, 1, 1};
    ScrollBar ScrollBarFftTimes{1, 80, 15, 1, 1};
    TrackBar freq{1, 2000, 100};
    TrackBar volume{0, 300, 10};
    TrackBar TBmixtime{1, 30, 5};
    common::PerHarmonic<TrackBar> harmonicTrackBars{TrackBar{0, 100, 100}};
    common::PerHarmonic<Label> harmonicLabels;
    common::OneBased<Panel, synth::kKeyCount> keyboardPanels;
    Label LbfftValue{"8888"};
    Label Lbamp{"10"};
    Label LBmixtime{"0.5"};
    Button PlayButton{messages::kPlayCaption};
    Button RecButton{messages::kRecordCaption};
    Button Butfftampfilset{messages::kNoiseIdleCaption};
    RadioGroup RadioGroupchan;
    Timer Timer1{200};

    // ---- Sound and format --------------------------------------------------
    BlockRef pwavedata;
    std::int32_t dataLen = 0;
    std::int32_t position = 0;
    std::int32_t bits = 0;
    std::int32_t rate = 0;
    std::int32_t channels = 0;
    std::int32_t savedBits = 0;
    std::int32_t savedRate = 0;
    std::int32_t savedChannels = 0;
    wavfile::WaveFormat waveFormat;
    bool realSound = false;
    bool mixActive = false;
    BlockRef mixData;
    BlockRef savedData;
    std::int32_t savedLen = 0;

    // ---- Devices and headers -----------------------------------------------
    audio::OutputDevice* hWaveOut = nullptr;
    audio::InputDevice* hWaveIn = nullptr;
    std::unique_ptr<audio::WaveHeader> pwaveheader;
    std::unique_ptr<audio::WaveHeader> pwaveheader2;
    BlockRef inData2;
    std::uint32_t playTime = 0;

    // ---- Recording ---------------------------------------------------------
    BlockRef recData;
    std::int32_t recBytes = 0;
    std::int32_t recCapacity = 0;
    // The recording has filled `recData` and gone on at its beginning.
    bool recOverran = false;
    double inChunkSeconds = 0.0;

    // ---- Mode flags --------------------------------------------------------
    bool outReady = false;
    bool playing = false;
    bool inOpen = false;
    bool recording = false;
    bool inQueued = false;
    bool stopRequested = false;
    bool stopSeen = false;
    bool drawToggle = false;
    bool stopByUser = false;
    bool closing = false;
    bool levelOk = false;
    bool noiseCapture = false;

    // ---- Analysis settings and results -------------------------------------
    std::int32_t frameStep = 0;
    std::int32_t frameSize = 0;
    analysis::SpectrumBuffers spectrum;
    double threshold = 0.0;
    std::uint32_t cutFreq = 0;
    std::uint32_t cutBin = 0;
    double fftMaxFreq = 0.0;
    std::int32_t pitch = 0;
    analysis::PeakTable peaks;
    double peakMax = 0.0;

    // ---- Display settings --------------------------------------------------
    std::int32_t waveGridStep = 0;
    std::int32_t waveLabelStep = 0;
    std::int32_t fftGridStep = 0;
    std::int32_t fftLabelStep = 0;
    double fftGain = 0.0;
    std::int32_t cutX = 0;

    // ---- Mixer and keyboard (index 1 .. 20 and 1 .. 53) ----------------------
    common::PerHarmonic<std::int32_t> harmAmp{};
    common::PerHarmonic<double> harmPhase{};
    common::PerHarmonic<TrackBar*> harmSliders{};
    common::PerHarmonic<Label*> harmLabels{};
    common::OneBased<Panel*, synth::kKeyCount> keyPanels{};
    common::OneBased<std::int32_t, synth::kKeyCount> keyFreq{};
    std::int32_t fadeLen = 0;
    double mixSeconds = 0.0;

    // ---- Life cycle (form_lifecycle.cpp) -------------------------------------
    void FormCreate();
    // Whether the window may close; asks first when a recording that was
    // never saved would be lost, and saves it on Yes.
    [[nodiscard]] bool FormCloseQuery();
    void FormClose();
    void Exit1Click();
    void UpDownChoicedataClick(UpDownButton button);
    // The window was activated or deactivated, or moved: either ends a recording.
    void WindowActivationChanged();
    void WindowMoved();
    void Shutdown();
    void ReleaseDevices();
    void FreeSampleBuffers();
    void FreeSpectrumBuffers();
    void ClearHandles();
    bool HasSampleData() const;
    void ResetView();
    void FitPlayRange();
    // The time grid's step for the frame size in force.
    void FitWaveGridStep();
    void ResetFrameSize();
    // `cutBin` := `cutFreq` as a bin of the current frame size and rate.
    void FitCutBin();
    // The analysis settings as after the first playback of a real sound (the
    // detection then derives harmonics): frames of `size` sample frames, one
    // the frame-size control offers, and a spectrum up to `maxFreq`. The cut
    // bin, the time grid and the play range follow as the frame-size control
    // makes them, without the redraw and the scroll steps of its click.
    void ConfigureAnalysis(std::int32_t size, double maxFreq);
    // `position` and the thumb on the frame at byte `offset`, without a refresh.
    void ShowFrameAt(std::int32_t offset);
    // The phases of the harmonics 1 ... 20 the tone takes, which have no control.
    void SetHarmonicPhases(std::span<const double> phases);
    // True once Exit1Click asked the application to end its message loop.
    bool quitRequested = false;
    // The last recording, until a save writes it: while it is the current
    // sound or put aside behind a tone, whatever would drop it asks first.
    std::weak_ptr<SampleBlock> unsavedRecording;

    // ---- Refresh cycle (refresh.cpp) -----------------------------------------
    void RefreshFrame();
    void RefreshLive(std::int32_t n, const SampleBlock* buffer, std::int32_t offset,
                     std::int32_t channelCount, std::int32_t bitsPerSample, PaintBox& waveBox,
                     PaintBox& spectrumBox);
    // What the detection reads of the workspace besides the spectrum buffers.
    analysis::DetectionSettings DetectionSettings() const;
    // The peak search on the spectrum the last drawing pass left; its effects
    // on the workspace come with ShowDetection.
    analysis::DetectOutcome DetectPitch();
    enum class RefreshKind { Full, Live };
    // What a refresh does once the spectrum is drawn, for an outcome that
    // analysis::DetectPitch produced on this workspace (with `pitch`, `peaks`
    // and `harmAmp` taken over): the keys back at rest, the mixer effects, then
    // the read-out and the lit key. A full refresh that finds no fundamental
    // also puts `freq` back to 100.
    void ShowDetection(analysis::DetectOutcome outcome, RefreshKind kind);
    // What a refresh shows once its spectrum is drawn: the detection when the
    // spectrum view transformed a frame, otherwise no pitch at all (the keys at
    // rest, the read-out empty, the mixer untouched).
    void ShowFrameDetection(bool transformed, RefreshKind kind);
    // No pitch on show: the keys at rest and the read-out empty. Every path
    // that leaves no sound ends here, so the sound gone takes its pitch along.
    void ClearReadOut();
    // What a full refresh shows for a detection made apart from the workspace
    // on its current frame: `foundPitch` and `levels` (index 1 ... 20) are taken
    // over only for the outcomes that renew them, then as ShowDetection.
    void ShowReading(analysis::DetectOutcome outcome, std::int32_t foundPitch,
                     const common::PerHarmonic<std::int32_t>& levels);
    // The mixer effects of an outcome; true when a fundamental was found.
    [[nodiscard]] bool ApplyDetection(analysis::DetectOutcome outcome);

    // ---- Waveform view (wave_view_handlers.cpp) ------------------------------
    void ClearView(PaintBox& box);
    void DrawTimeGrid(std::uint32_t sampleRate, std::int32_t gridStep, std::int32_t labelStep,
                      PaintBox& box);
    void DrawWave(std::int32_t n, const SampleBlock* buffer, std::int32_t offset,
                  std::int32_t channelCount, std::int32_t bitsPerSample, PaintBox& box);
    void PaintBoxGraPaint();
    void ScrollBarWaveTimesScroll(std::int32_t& newPosition);
    void PaintBoxGraMouseDown(MouseButton button, int x, int y);

    // ---- Spectrum view (spectrum_view_handlers.cpp) --------------------------
    void DrawFrequencyGrid(PaintBox& box);
    // True when the spectrum buffers now hold the transform of this frame.
    [[nodiscard]] bool DrawSpectrum(std::int32_t n, const SampleBlock* buffer, std::int32_t offset,
                                    std::int32_t channelCount, std::int32_t bitsPerSample,
                                    PaintBox& box);
    void PaintBoxFftPaint();
    void ScrollBarFftTimesScroll(std::int32_t& newPosition);
    void PaintBoxFftMouseDown(MouseButton button, bool shift, int x, int y);
    void UpDownfftscaleClick(UpDownButton button);
    void ButfftampfilsetClick();

    // ---- Files (file_handlers.cpp) -------------------------------------------
    void OpenClick();
    // A file dropped on the window opens as the open button would open it.
    // True when the file became the current sound.
    [[nodiscard]] bool OpenDroppedFile(const std::string& name);
    void AddFile1Click();
    void SaveClick();
    // The save of the save button; true when the current sound was written.
    [[nodiscard]] bool SaveCurrentSound();
    void NewClick();
    [[nodiscard]] bool ReadWaveFile(const std::string& name);
    [[nodiscard]] bool AppendWaveFile(const std::string& name);
    // Tells that a file was read only in part, with the length of the `bytes`
    // of it taken, in the format it was read in.
    void TellPartlyRead(const wavfile::WaveRead& read, std::size_t bytes,
                        const wavfile::WaveFormat& format);
    [[nodiscard]] bool WriteWaveFile(const std::string& name, std::int32_t byteCount);
    // Writes the bytes in `format`; on failure shows the writer's message.
    [[nodiscard]] bool WriteSound(const std::string& name, std::span<const std::uint8_t> sound,
                                  const wavfile::WaveFormat& format);
    // The save dialog and, for a file that exists, the question whether to
    // replace it: the name to write, none when the user gave none up.
    std::optional<std::string> ChooseSaveName();
    // Writes `sound` in `format`; on failure shows why and then that nothing
    // was saved. A recording whose block `source` is counts as saved.
    [[nodiscard]] bool SaveSound(const std::string& name, const BlockRef& source,
                                 std::span<const std::uint8_t> sound,
                                 const wavfile::WaveFormat& format);

    // ---- Playback (playback.cpp) ---------------------------------------------
    [[nodiscard]] bool OpenOutput();
    [[nodiscard]] bool PrepareOutputHeader(const BlockRef& buffer, std::int32_t offset,
                                           std::int32_t total);
    [[nodiscard]] bool StartPlayback(const BlockRef& buffer, std::int32_t offset,
                                     std::int32_t total);
    void StopPlayback();
    void CloseOutput();
    void TogglePlay();
    static bool FrameFits(std::uint32_t length, std::uint32_t offset, std::uint32_t blockAlign,
                          std::uint32_t n);
    void PlayButtonClick();
    void Timer1Timer();
    void PlayScrollBarScroll(std::int32_t& thumbPosition);
    // MM_WOM_DONE
    void OutputBlockDone(audio::WaveHeader* header) override;
    // The output device died under a playback: it is stopped as the play
    // button would stop it, and the device's text is shown.
    void OutputDeviceLost() override;
    // The format of the current sound as the devices take it.
    audio::PcmFormat DevicePcmFormat() const;
    static audio::PcmFormat DevicePcmFormat(const wavfile::WaveFormat& format);
    // The bytes played of the block written, into `playTime`; false when the
    // device cannot tell.
    [[nodiscard]] bool ReadPlayTime();

    // ---- The unsaved recording (unsaved_recording.cpp) -------------------------
    // Before the sound in place and the one a tone put aside are let go: asks
    // whether to save the last recording when it is one of them and was never
    // saved, and saves it on Yes. True when they may go: there is no such
    // recording, the user let it go, or it was saved.
    [[nodiscard]] bool MayLetRecordingGo();
    // The save of a recording that a tone put aside, in its own format; true
    // when it was written.
    [[nodiscard]] bool SavePutAsideRecording();

    // ---- Recording (recording.cpp) -------------------------------------------
    // The blocks and headers of a recording being started: they become
    // `pwavedata`, `inData2` and their headers once the device runs.
    struct RecordingBlocks {
        BlockRef first;
        BlockRef second;
        std::unique_ptr<audio::WaveHeader> firstHeader;
        std::unique_ptr<audio::WaveHeader> secondHeader;
    };
    void ToggleRecord();
    void StartRecording();
    // Opens the input device in `format` on two new blocks and queues them;
    // on failure the blocks are gone and the device's text is shown.
    [[nodiscard]] bool OpenInput(std::int32_t blockSize, const wavfile::WaveFormat& format,
                                 RecordingBlocks& blocks);
    [[nodiscard]] bool StartInput(RecordingBlocks& blocks);
    // The running device's recording becomes the workspace's: the sound in
    // place (the one a tone put aside, if any) is released.
    void TakeOverRecording(RecordingBlocks blocks, const wavfile::WaveFormat& format,
                           std::int32_t blockSize);
    void CloseInput();
    void FreeSecondBlock();
    void RecButtonClick();
    // MM_WIM_DATA
    void InputBlockFilled(audio::WaveHeader* header) override;
    // The input device died under a recording: it is stopped as the record
    // button would stop it, so what was recorded becomes the sound, and the
    // device's text is shown.
    void InputDeviceLost() override;
    // A header handed back after a stop: the first makes the recording the
    // sound, the second ends the stop.
    void HeaderBackAfterStop();
    // A block the input device would not take back: the recording stops as
    // the record button would stop it, keeps what was recorded, and the
    // device's text is shown.
    void StopOnRefusedBlock();
    // Appends a filled block to `recData`, going on at its beginning when it is full.
    void StoreRecordedBlock(const SampleBlock& block);
    // After a recording that ran past `recData`: its bytes in the order they
    // were recorded, all of them valid. True when the recording had overrun.
    [[nodiscard]] bool UnrollRecording();
    // Says, after a recording that overran, how many seconds of it were kept.
    void TellOverrun(bool overran, std::int32_t keptBytes);
    // The block a recording header designates; none for a header that is not ours.
    const SampleBlock* RecordingBlockOf(const audio::WaveHeader* header) const;
    // Closes an input device whose start failed, lets the blocks go and shows
    // the device's text.
    void GiveUpInput(RecordingBlocks& blocks, bool firstPrepared, bool secondPrepared);

    // ---- Mixer (mixer.cpp) ---------------------------------------------------
    std::int32_t ComputeHarmLimit() const;
    void ShowLevels();
    void ShowHarmonicCaptions();
    void TrackBar1Change(TrackBar& sender);
    void resetClick();
    void freqChange();
    void volumeChange();

    // ---- Tone (tone.cpp) -------------------------------------------------------
    void TransmitClick();
    void SynthesizeAndPlay();
    void SynthesizeTone(std::int32_t byteCount, std::int32_t sampleRate);
    void TBmixtimeChange();

    // ---- Keyboard (keyboard.cpp) ---------------------------------------------
    void Panel1Click(Panel& sender);
    void PlayNote(std::int32_t note);
    void ResetKeyColours();
    void LightNearestKey();
    void FormKeyPress(char32_t key);

    // Called before the bytes of a sample block change in place (an append,
    // a tone written into the tone buffer, the tone buffer resized), so that
    // whoever reads the current sound on another thread stops first.
    std::function<void()> beforeSoundWrite;

    // ---- Helpers shared by the handlers ----------------------------------------
    // The valid bytes of the current sound: never more than its block holds.
    std::span<const std::uint8_t> SoundBytes() const;
    // nBlockAlign, or 1 when a file gave 0, so that no arithmetic divides by it.
    std::int32_t BlockAlign() const;
    // A non-negative byte count rounded down to whole sample frames.
    std::int64_t WholeSampleFrames(std::int64_t bytes) const;
    // The offset of the last full frame of the current sound, never below 0.
    std::int32_t LastFrameOffset() const;
    // The bytes of `buffer` from `offset` to the end of its valid data (for the
    // current sound, `dataLen`); empty when the offset lies outside.
    std::span<const std::uint8_t> FrameBytes(const SampleBlock* buffer, std::int32_t offset) const;
    void ShowMessage(std::string_view text, std::string_view caption);

    // ---- Invariants (invariants.cpp) -------------------------------------------
    // The rules the workspace keeps between any two events, whatever came
    // before: one line per rule broken, empty when all hold.
    std::vector<std::string> BrokenInvariants() const;
    // In debug and sanitizer builds, ends the program with the broken rules
    // on the error stream when any is broken; in other builds, nothing.
    void CheckInvariants() const;
    // Held for the handling of one event (a command, a gesture, a tick, a
    // device's completion): the invariants are checked when the outermost
    // scope ends, since a handler's dialog may run other events meanwhile.
    class HandlerScope {
      public:
        explicit HandlerScope(const TFormMain& form);
        ~HandlerScope();
        HandlerScope(const HandlerScope&) = delete;
        HandlerScope& operator=(const HandlerScope&) = delete;

      private:
        const TFormMain& form_;
    };

  private:
    void BindHandlers();
    // Replaces the current sound by the file, as the open button does after
    // its dialog; true when it did.
    [[nodiscard]] bool OpenChosenFile(const std::string& name);
    void RaiseHarmonicOne();
    // Once the current sound is gone, a tone is over and the sound it put
    // aside must not come back.
    void ForgetTone();
    void AnnounceSoundWrite() const {
        if (beforeSoundWrite) {
            beforeSoundWrite();
        }
    }

    Environment env_;
    mutable int handlerDepth_ = 0;
};

}  // namespace workspace
