/*
 * Takes the channels one after another through one shared set of buffers, so afterChannel is the
 * only point at which a stereo sound's first spectrum can be read before the second replaces it.
 */
#include "analysis/transform_channels.h"

#include "analysis/transform_frame.h"
#include "analysis/window_channel.h"

namespace analysis {

int TransformChannels(SpectrumBuffers& buffers, std::int32_t n, std::span<const std::uint8_t> frame,
                      int channels, int bits,
                      const std::function<void(int channel)>& afterChannel) {
    const int transformed = channels == 2 ? 2 : 1;
    for (int channel = 0; channel < transformed; ++channel) {
        WindowChannel(buffers, n, frame, 0, channel, channels, bits);
        if (!TransformFrame(buffers, n)) {
            // The index equals the number of channels already finished, so a failure on the first
            // gives 0.
            return channel;
        }
        if (afterChannel) {
            afterChannel(channel);
        }
    }
    return transformed;
}

}  // namespace analysis
