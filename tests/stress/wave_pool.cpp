/*
 * Fills a folder with sound files when constructed and deletes it when destroyed, so the names
 * handed out are of use only while the pool lives. Add writes a file and lists it for opening;
 * names that stand for no file are listed directly, after the files. The order matters in one
 * place: the first file added is also offered as a name to save to.
 */
#include "wave_pool.h"

#include "support/wave_bytes.h"

namespace {

using testsupport::FmtBody;
using testsupport::Format;
using testsupport::PcmWave;
using testsupport::Riff;
using testsupport::SineSamples;

const Format kMono16(1, 22050, 16);
const Format kStereo16(2, 22050, 16);
const Format kMono8(1, 22050, 8);
const Format kStereo8(2, 22050, 8);

}  // namespace

WavePool::WavePool(std::filesystem::path folder) : folder_(std::move(folder)) {
    // Clears what an earlier pool left or a saving run changed. Everything in the folder goes, so
    // the caller must pass one that holds nothing else.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);

    // 11025 frames at 22050 Hz last half a second.
    Add("mono16-22050Hz.wav", PcmWave(kMono16, 11025, 220.0));
    Add("stereo16-22050Hz.wav", PcmWave(kStereo16, 8000, 330.0));
    Add("mono8-22050Hz.wav", PcmWave(kMono8, 6000, 440.0));
    Add("stereo8-11025Hz.wav", PcmWave(Format(2, 11025, 8), 4000, 261.0));
    Add("mono16-44100Hz.wav", PcmWave(Format(1, 44100, 16), 9000, 523.0));
    Add("mono16-8000Hz.wav", PcmWave(Format(1, 8000, 16), 5000, 196.0));
    Add("mono16-clipping.wav", PcmWave(kMono16, 6000, 180.0, 1.0));
    Add("mono16-1000-frames.wav", PcmWave(kMono16, 1000, 220.0));
    Add("mono16-100-frames.wav", PcmWave(kMono16, 100, 220.0));
    Add("mono16-1-frame.wav", PcmWave(kMono16, 1, 220.0));
    Add("mono8-odd-length.wav", PcmWave(kMono8, 4411, 300.0));
    // A stereo 16-bit frame takes 4 bytes, so 4097 bytes hold 1024 frames and one byte over.
    Add("stereo16-odd-data.wav",
        Riff({{"fmt ", FmtBody(kStereo16)}, {"data", testsupport::Bytes(4097, 7)}}));
    // The 31-byte chunk has an odd length, so a reader must step over its pad byte to find the
    // data.
    Add("mono16-list-between.wav", Riff({{"fmt ", FmtBody(kMono16, 18)},
                                         {"LIST", testsupport::Bytes(31, 'x')},
                                         {"data", SineSamples(kMono16, 3000, 250.0, 0.4)}}));
    Add("mono16-fmt40.wav",
        Riff({{"fmt ", FmtBody(kMono16, 40)}, {"data", SineSamples(kMono16, 3000, 250.0, 0.4)}}));
    // In a WAVE header the bits per sample start at offset 14, so this body ends just before them.
    Add("mono16-fmt14.wav",
        Riff({{"fmt ", FmtBody(kMono8, 14)}, {"data", SineSamples(kMono16, 3000, 250.0, 0.4)}}));
    Add("fmt0.wav", Riff({{"fmt ", {}}, {"data", SineSamples(kMono16, 3000, 250.0, 0.4)}}));
    // The chunk claims 1 GiB, while 2500 mono frames of 16 bits take 5000 bytes.
    Add("data-claims-more.wav", Riff({{"fmt ", FmtBody(kMono16)},
                                      {"data", SineSamples(kMono16, 2500, 250.0, 0.4), 1u << 30}}));
    Add("data-claims-4GiB.wav",
        Riff({{"fmt ", FmtBody(kStereo8)},
              {"data", SineSamples(kStereo8, 2500, 250.0, 0.4), 0xFFFFFFFF}},
             0xFFFFFFFF));
    // The body starts at offset 20, and 20 + 0xFFFFFFF0 wraps to 4 in 32 bits, so an end worked
    // out that way lands before the start.
    Add("fmt-claims-4GiB.wav", Riff({{"fmt ", FmtBody(kMono16), 0xFFFFFFF0}}));
    Add("mono24.wav", PcmWave(Format(1, 22050, 24), 4000, 220.0));
    Add("three-channels32.wav", PcmWave(Format(3, 22050, 32), 3000, 220.0));
    // In this file and the next two, a value that a reader may divide by is zero.
    Add("rate0.wav", PcmWave(Format(1, 0, 16), 4000, 220.0));
    Add("block-align0.wav", PcmWave(Format(kMono16).WithBlockAlign(0), 4000, 220.0));
    Add("byte-rate0.wav", PcmWave(Format(kMono16).WithByteRate(0), 4000, 220.0));
    // One claimed block of 60000 bytes is larger than the whole data, 4000 * 2 = 8000 bytes.
    Add("block-align-huge.wav", PcmWave(Format(kMono16).WithBlockAlign(60000), 4000, 220.0));
    Add("channels0-bits0.wav", PcmWave(Format(0, 22050, 0), 0, 220.0));
    Add("extensible.wav", PcmWave(Format(1, 22050, 16, 0xFFFE), 3000, 220.0));
    Add("float.wav", PcmWave(Format(1, 22050, 32, 3), 3000, 220.0));
    Add("data-before-fmt.wav",
        Riff({{"data", SineSamples(kMono16, 3000, 250.0, 0.4)}, {"fmt ", FmtBody(kMono16)}}));
    Add("no-data.wav", Riff({{"fmt ", FmtBody(kMono16)}}));
    Add("no-fmt.wav", Riff({{"data", SineSamples(kMono16, 3000, 250.0, 0.4)}}));
    Add("empty-data.wav", Riff({{"fmt ", FmtBody(kMono16)}, {"data", {}}}));
    Add("not-wave.wav", Riff({{"fmt ", FmtBody(kMono16)}}, {}, "AVI "));
    // Ten bytes: the file stops halfway through the form type.
    Add("truncated-header.wav", {'R', 'I', 'F', 'F', 0x10, 0, 0, 0, 'W', 'A'});
    Add("empty.wav", {});
    Add("text.wav", {'h', 'e', 'l', 'l', 'o', '\n'});

    // A folder whose name ends like a sound file: the path exists, yet can't be read as one.
    std::filesystem::create_directories(folder_ / "folder.wav");
    openNames_.push_back((folder_ / "folder.wav").string());
    openNames_.push_back((folder_ / "missing.wav").string());
    openNames_.push_back((folder_ / "no-such-folder" / "x.wav").string());

    for (const char* name : {"take1", "take2.wav", "take3.WAV", "take4.Wav", "ab"}) {
        saveNames_.push_back((folder_ / name).string());
    }
    // The first file added, so a save can land on a file that may be open at the time.
    saveNames_.push_back(openNames_.front());
    saveNames_.push_back((folder_ / "folder.wav").string());
    saveNames_.push_back((folder_ / "folder").string());
    saveNames_.push_back((folder_ / "no-such-folder" / "x.wav").string());
}

WavePool::~WavePool() {
    std::error_code ignored;
    // The error_code overload reports a failed removal without throwing, as an exception leaving a
    // destructor would end the program.
    std::filesystem::remove_all(folder_, ignored);
}

void WavePool::Add(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const std::string path = (folder_ / name).string();
    testsupport::WriteFile(path, bytes);
    openNames_.push_back(path);
}
