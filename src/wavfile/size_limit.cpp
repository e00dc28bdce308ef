/*
 * Sets SIGXFSZ to ignored, a setting that programs started through exec inherit.
 */
#include "wavfile/size_limit.h"

#include <csignal>

namespace wavfile {

void FailWritesPastTheSizeLimit() {
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace wavfile
