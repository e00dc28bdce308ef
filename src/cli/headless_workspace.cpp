#include "cli/headless_workspace.h"

#include "cli/program_name.h"
#include "main/messages.h"

using workspace::Environment;

namespace cli {

HeadlessWorkspace::HeadlessWorkspace(std::ostream& messages)
    : dialogs_(messages, kProgramName),
      // Nothing here records or waits for a device, so a wait returns at once.
      form_(Environment{dialogs_, sound_.output, sound_.input, [](int) {}}) {
    // A command has no frame-size control that fell back: it analyses with the
    // frame it was asked for, and refuses a sound shorter than that itself.
    dialogs_.LeaveOut(std::string(workspace::messages::kShortSound),
                      std::string(workspace::messages::kWaitCaption));
    waveCanvas_.SetSize(form_.PaintBoxGra.Width(), form_.PaintBoxGra.Height());
    spectrumCanvas_.SetSize(form_.PaintBoxFft.Width(), form_.PaintBoxFft.Height());
    form_.PaintBoxGra.SetCanvas(&waveCanvas_);
    form_.PaintBoxFft.SetCanvas(&spectrumCanvas_);
    form_.FormCreate();
}

}  // namespace cli
