#pragma once

// What the sound server itself says of its default source, asked directly
// rather than through Qt, which lists no monitor sources and tells a missing
// server from an empty one no better than by offering no device at all.
namespace audio {

enum class DefaultSource {
    noServer,  // no sound server answers
    none,      // the server has no source, or names none as the default
    monitor,   // the default source records what an output plays
    usable,
};

// Connects to the server the environment names (never starting one), asks,
// and disconnects; gives up as "no server" after about two seconds.
DefaultSource ProbeDefaultSource();

}  // namespace audio
