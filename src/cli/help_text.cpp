/*
 * Holds the help texts as constant strings: one for the program as a whole and one for each of its
 * six commands. Nothing is computed or filled in, so columns and line breaks are exactly those
 * laid out here. Limits and defaults are typed in by hand, and one that changes in the parsing
 * code has to be changed here as well. The header has to stay included: a const pointer at
 * namespace scope is local to its source file unless an earlier extern declaration gives it
 * external linkage.
 */
#include "cli/help_text.h"

namespace cli {

// Each text is a raw string that opens right before "Usage" and closes after its last line break,
// so it starts without a blank line and ends with a finished one. A closing parenthesis directly
// followed by a double quote would end the string early, so no text may contain that pair. The
// first two examples belong together: synth's defaults make half a second of mono, 11025 samples,
// in which analyze's defaults, frames of 2048 with a hop of 1024, fit nine frames, starting at
// samples 0 to 8192.
const char* const kProgramHelp =
    R"(Usage: quenmora-cli COMMAND [OPTION]... ARGUMENT...
Reads pitch and harmonics from WAV files and makes tones, with the figures the
Quenmora window shows.

Commands:
  analyze   print the pitch and the harmonic levels of every frame of WAV files
  synth     write a tone made of harmonics to a WAV file
  plot      draw the whole sound of a WAV file: level, pitch contour and
            harmonic levels over time, as an SVG or PNG picture
  frame     draw the window's waveform and spectrum views of one frame
  notes     write the notes of a sound's pitch contour as a MIDI or CSV file
  tune      read the note and its cents live from the sound input, or from a
            file as if it were live, one JSON line per reading

Run 'quenmora-cli COMMAND --help' for the options of a command, and
'quenmora-cli --version' for the version.

Examples:
  quenmora-cli synth --freq 440 a4.wav
  quenmora-cli analyze a4.wav
  quenmora-cli plot a4.wav -o a4.png

Exit status: 0 on success, 1 when a file could not be read, analysed or
written, 2 on wrong usage.
)";

const char* const kAnalyzeHelp =
    R"(Usage: quenmora-cli analyze [OPTION]... FILE...
Prints the pitch and the levels of the first 20 harmonics of every analysis
frame of each FILE, as the window shows them when it is scrolled through the
sound after the sound has been played. A FILE is any sound file the window
opens (WAV, W64, RF64, AIFF, CAF, FLAC, Ogg Vorbis, Opus, MP3), read as the
window reads it.

Frames start at byte offsets 0, h, 2h, ... up to the last full frame, where h
is the hop in sample frames times the size of one sample frame. The mixer's
state carries over from one frame to the next as in the window.

Options:
  --frame N        frame length in sample frames: 256, 512, 1024 or 2048
                   (default 2048)
  --hop FRAMES     sample frames from one frame to the next (default N / 2)
  --max-freq HZ    upper frequency of the spectrum view; peaks are looked for
                   up to twice this frequency (default 2000)
  --threads N      threads for the analysis of the frames; 1 analyses one
                   frame after the other, 0 takes one per processor (default)
  --detector D     which detector reads the pitch: 'window', the window's own
                   (default), or 'precise', which reads the pitch to 0.01 Hz
                   from 40 to 2000 Hz with a voicing confidence and the
                   nearest note, choosing the likeliest path through the
                   whole sound
  --a4 HZ          the reference A4 the precise detector names notes
                   against, 400 to 480 (default 440)
  --json           print one JSON document per file instead of CSV
  --jsonl          print JSON Lines instead of CSV: one object per frame,
                   {"file":NAME,"offset":...,"time_s":...,"pitch_hz":...,
                   "harmonics":[...]}, so that outputs can be joined as they are
  --output-dir DIR write each FILE's readings to a file of its own in DIR,
                   named after it (voice.wav gives voice.wav.csv, .json or
                   .jsonl), and DIR/index.csv with each file's status; run
                   again, it skips the files whose output is complete (the
                   settings are kept in DIR/settings.txt: other settings are
                   refused in that folder)
  --help           show this help and exit

Output: CSV with the header offset,time_s,pitch_hz,h1,...,h20 and one line per
frame: the byte offset, the time in seconds, the pitch in whole Hz and the
harmonic levels (0 to 100); the pitch and the levels stay empty when the frame
has no fundamental. With several files each block starts with a line '# FILE'.

With --detector precise the header is
offset,time_s,pitch_hz,confidence,note,cents,h1,...,h20: the pitch in Hz to
two decimals at the centre of the frame, the confidence (0 to 1) that the
frame has a pitch at all, the nearest note ('A4', 'C#3') and how many cents
the pitch lies above (+) or below (-) it, and the levels of the harmonics at
whole multiples of that pitch. The pitch, the note, the cents and the levels
stay empty when the frame is unvoiced. JSON rows add "confidence", "note" and
"cents" after "pitch_hz".

File names are escaped so that the output always parses. In CSV the '# FILE'
line is a record of one field: when the name holds a comma, a double quote or
a line break, the whole line stands in double quotes and each double quote in
it is doubled (RFC 4180). In JSON the name is a JSON string; a byte of the
name that is not part of valid UTF-8 is written as \udc80 to \udcff (U+DC00
plus the byte), as Python's 'surrogateescape' error handler reads such bytes.

Messages about a file go to standard error; a file that cannot be read or
analysed makes the exit status 1 once the other files are done.

Examples:
  quenmora-cli analyze --frame 1024 --hop 256 voice.wav > voice.csv
  quenmora-cli analyze --detector precise --a4 442 violin.flac
)";

// Half the sample rate is 11025 Hz, which decides the harmonics that stay silent: with --freq 2000
// the fifth, at 10000 Hz, still sounds, while the sixth, at 12000 Hz, does not. The example asks
// for 220, 440 and 660 Hz at levels 100, 50 and 25, and its 10 tenths make one second, 22050
// samples or 44100 bytes of sound. The lists are positional, so a harmonic in the middle is left
// out by giving it level 0, as in 100,0,25.
const char* const kSynthHelp =
    R"(Usage: quenmora-cli synth --freq F [OPTION]... OUT.wav
Writes the tone the window's mixer button makes: the sum of harmonics of the
base frequency F with the given levels and start phases, times the loudness,
faded out at the end, as 16-bit mono at 22050 Hz. Prints the loudness the tone
was made with: when the tone would clip, the loudness is lowered until it does
not.

Options:
  --freq F             base frequency in Hz, 1 to 2000 (required)
  --levels L1,...,L20  levels of harmonics 1, 2, ... from 0 to 100; harmonics
                       not listed are 0 (default 100: harmonic 1 only);
                       harmonics above half the sample rate stay silent
  --phases P1,...,P20  start phases of harmonics 1, 2, ... in radians; not
                       listed are 0 (default all 0)
  --volume V           loudness, 0 to 300 (default 10)
  --tenths T           length in tenths of a second, 1 to 30 (default 5)
  --help               show this help and exit

Example:
  quenmora-cli synth --freq 220 --levels 100,50,25 --volume 40 --tenths 10 a3.wav
)";

// Half an octave is a factor of about 1.414, so under the default upper limit of 2000 Hz the lower
// one can be at most about 1414 Hz, and the default lower limit of 55 Hz needs an upper one of
// about 78 Hz or more. Lowering --max-freq alone can therefore break the rule. An eighth of the
// default frame is 256 sample frames, the closest that readings are said to lie. On the time axis
// 75 seconds reads 1:15, and one hour reads 1:00:00.
const char* const kPlotHelp =
    R"(Usage: quenmora-cli plot [OPTION]... FILE.wav -o OUT.svg|OUT.png
Draws the overview of FILE as the overview window shows it: the level of each
channel over the whole sound at the top, under it the pitch contour on a
musical frequency axis with the note names C and A marked (a gap where a frame
has no fundamental), and under that the levels of harmonics 1 (bottom) to 20
as a heat map. The pitch is read as 'quenmora-cli analyze' reads it, at frames
spread over the sound down to an eighth of a frame apart.

The picture is SVG or PNG, as the name of OUT ends.

Options:
  -o, --output OUT  the picture to write, ending in .svg or .png (required)
  --width W         width in pixels, 200 to 8000 (default 800)
  --height H        height in pixels, 120 to 4000 (default 400)
  --frame N         frame length in sample frames: 256, 512, 1024 or 2048
                    (default 2048)
  --max-freq HZ     upper frequency of the spectrum and of the pitch axis
                    (default 2000)
  --min-freq HZ     lower frequency of the pitch axis, at least half an octave
                    below the upper one (default 55, A1): a vertical zoom
  --detector D      whose pitch contour is drawn: 'window', the window's
                    detector (default), or 'precise', the precise detector's
                    path through the whole sound, brighter where it is surer
  --help            show this help and exit

The time axis counts in seconds for a sound under a minute, as m:ss under an
hour and as h:mm:ss from an hour on; the pitch axis names each C with its
frequency in Hz where there is room.

Exit status: 0 on success, 1 when the file could not be read or analysed or
the picture not written, 2 on wrong usage.

Example:
  quenmora-cli plot --width 1200 voice.wav -o voice.svg
)";

// The two ways to name a frame meet in the size of a sample frame: in 16-bit stereo at 44100 Hz,
// --at 1.5 is sample frame 66150, or byte 264600, the inverse of how ReadFrameRow gets seconds
// from an offset. Rounding goes down, so byte 1001 there means byte 1000. The last valid offset
// depends on the frame length too: 44100 bytes of mono with frames of 2048, 4096 bytes each, end
// at offset 40004. Whether an offset is too large shows only once the file is read, which is why
// that gives status 1 and not 2.
const char* const kFrameHelp =
    R"(Usage: quenmora-cli frame --offset BYTES | --at SECONDS [OPTION]... FILE.wav
         -o OUT.svg|OUT.png
Draws the window's two views of one frame of FILE, the waveform above the
spectrum with their grids and marks, and the pitch read-out under them, as the
window shows them after scrolling to byte BYTES, or to SECONDS from the start,
of a sound that has been played. The offset is taken as the scroll bar takes
it: down to a whole sample frame.

Options:
  -o, --output OUT  the picture to write, ending in .svg or .png (required)
  --offset BYTES    byte offset of the frame in the sound's samples (16-bit,
                    as the file is opened), at most that of the last full frame
  --at SECONDS      the frame that starts at SECONDS (a decimal number), down
                    to a whole sample frame: the same frame as --offset of
                    that frame's byte; --offset or --at is required
  --frame N         frame length in sample frames: 256, 512, 1024 or 2048
                    (default 2048)
  --max-freq HZ     upper frequency of the spectrum view (default 2000)
  --help            show this help and exit

Exit status: 0 on success, 1 when the file could not be read or analysed, the
offset lies beyond the last frame or the picture was not written, 2 on wrong
usage.

Example:
  quenmora-cli frame --offset 44100 voice.wav -o voice-1s.png
  quenmora-cli frame --at 1.5 voice.mp3 -o voice-1.5s.png
)";

// The default detector here is the precise one, unlike in analyze and plot. A note reaches half a
// hop beyond its outer frame centres, so a run of k frames lasts k hops: with the default hop of
// 256 at 44100 Hz, about 5.8 ms, ten frames make 58 ms and are too short, while eleven make 64 ms.
// At 480 ticks a quarter, tempo 120 gives 960 ticks a second and tempo 90 gives 720, so the tempo
// changes the tick numbers but not the times in seconds. A median pitch lies within 50 cents of
// its note, well inside the two-semitone bend range.
const char* const kNotesHelp =
    R"(Usage: quenmora-cli notes [OPTION]... FILE -o OUT.mid|OUT.csv
Segments the pitch contour of FILE into notes and writes them as a Standard
MIDI File (format 0, one track, 480 ticks per quarter at the stated tempo) or
as CSV, and prints how many notes there are.

A note is a run of frames whose pitch has the same nearest equal-tempered
note, each with a confidence of at least --min-confidence, lasting 60 ms or
more. It starts half a hop before the centre of its first frame and ends half a
hop after the centre of its last; its pitch is the median of its frames', its
velocity that of the median level of its frames (-60 dB below full scale and
quieter is 1, full scale 127). The contour is read as 'quenmora-cli analyze'
reads it.

Options:
  -o, --output OUT      the file to write: .mid (or .midi) or .csv
  --detector D          'precise' (default), or 'window', the window's own,
                        whose frames with a pitch count as fully confident
  --frame N             frame length in sample frames: 256, 512, 1024 or 2048
                        (default 2048)
  --hop FRAMES          sample frames from one frame to the next (default N / 8)
  --max-freq HZ         upper frequency of the window's detector (default 2000)
  --a4 HZ               the reference A4 of the notes, 400 to 480 (default 440)
  --min-confidence C    the least confidence of a frame of a note, 0 to 1
                        (default 0.5)
  --tempo BPM           quarters a minute stated in the MIDI file (default 120)
  --bend                start each MIDI note with a pitch bend to its median
                        pitch (bend range two semitones)
  --help                show this help and exit

CSV: the header onset_s,offset_s,note,name,pitch_hz,cents,velocity and one line
per note: onset and offset in seconds, the MIDI note (69 is A4) and its name,
the median pitch in Hz, the cents it lies off the note, the velocity.

Examples:
  quenmora-cli notes melody.wav -o melody.mid
  quenmora-cli notes --tempo 90 --bend violin.flac -o violin.mid
)";

const char* const kTuneHelp =
    R"(Usage: quenmora-cli tune [OPTION]...
Reads the pitch as the tuner window reads it: the sound is taken in blocks of
at most 10 ms, and every block gives a reading of the nearest note, how many
cents it is off, the detector's confidence and the block's level. Without
--file the desktop's default sound input is read until --seconds have passed,
or until the program is interrupted (Ctrl+C, SIGINT or SIGTERM: exit status
0). With --file the file is read the same way, as if it were coming in live.

Options:
  --seconds S        read S seconds of sound (default: all of the file, or
                     until interrupted)
  --file FILE        read FILE, any sound file the window opens, instead of
                     the sound input
  --a4 HZ            the pitch of A4, 400 to 480 (default 440)
  --transpose KEY    name the notes as an instrument in KEY reads them: C
                     (default), Bb (clarinet, trumpet), Eb (alto saxophone)
                     or F (horn); the cents stay those of the sounding note
  --scale FILE.scl   measure against the temperament of a Scala file of 12
                     notes repeating at the octave (default: equal temperament)
  --scale-root NOTE  the note the scale starts on, such as C, F# or Bb
                     (default C); A4 keeps the pitch --a4 gives it
  --help             show this help and exit

Output: one JSON object a line, as soon as each reading is made:
  {"time_s":0.250,"hz":440.02,"note":"A4","cents":0.1,"confidence":0.97,
   "level_db":-9.0}
time_s is the stream time at the end of the block read, hz is the pitch to
0.01 Hz, note is spelt with the signs ♯ and ♭ (UTF-8), cents is how far the
pitch lies above (+) or below (-) that note, confidence is 0 to 1 and level_db
is the block's RMS level in dB below full scale (a full-scale sine reads -3.0, silence -120.0). hz,
note and cents are null when the block has no pitch. Messages go to standard
error.

Examples:
  quenmora-cli tune --seconds 5
  quenmora-cli tune --file violin.wav --a4 442
)";

}  // namespace cli
