#pragma once

namespace wavfile {

// A file-size limit (ulimit -f) kills a process that writes past it with
// SIGXFSZ. With the signal ignored, the write fails instead and the save says
// "No Write". For the programs' entry points: it changes the whole process.
void FailWritesPastTheSizeLimit();

}  // namespace wavfile
