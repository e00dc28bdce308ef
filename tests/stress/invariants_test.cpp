// The workspace's own check of the rules it keeps between events.

#include <gmock/gmock.h>

#include "support/workspace.h"

using workspace::TFormMain;

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;
using testsupport::Waits;
using testsupport::Workspace;

TEST(WorkspaceInvariants, HoldAfterStartUpAndNameTheRuleABrokenStateBreaks) {
    Workspace workspace{Waits::PassTheClock};
    EXPECT_THAT(workspace.form.BrokenInvariants(), IsEmpty());

    workspace.form.frameSize = 300;
    EXPECT_THAT(workspace.form.BrokenInvariants(),
                ElementsAre(StartsWith("frameSize does not follow frameStep")));
}

TEST(WorkspaceInvariants, AnIdleWindowShowsTheIdleCaptions) {
    Workspace workspace{Waits::PassTheClock};
    workspace.form.PlayButton.SetCaption("停止");

    EXPECT_THAT(workspace.form.BrokenInvariants(),
                ElementsAre("PlayButton does not read 再生 when idle"));
}

#ifdef QUENMORA_CHECK_INVARIANTS
// Only the outermost handler checks: a dialog's event loop may run another
// handler while the first stands half way.
TEST(WorkspaceInvariantsDeathTest, TheOutermostHandlerEndsTheProgramOnABrokenRule) {
    Workspace workspace{Waits::PassTheClock};
    TFormMain& form = workspace.form;
    const std::int32_t frameSize = form.frameSize;
    {
        const TFormMain::HandlerScope outer(form);
        form.frameSize = 300;
        { const TFormMain::HandlerScope inner(form); }
        form.frameSize = frameSize;
    }
    EXPECT_DEATH(
        {
            const TFormMain::HandlerScope scope(form);
            form.frameSize = 300;
        },
        "workspace invariant broken: frameSize does not follow frameStep");
}
#endif

}  // namespace
