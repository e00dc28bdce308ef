#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QTest>
#include <stdexcept>

#include "audio/completion_queue.h"
#include "audio/simulated_clock.h"
#include "audio/simulated_input_device.h"
#include "audio/simulated_output_device.h"
#include "ui/form_main.h"
#include "workspace_fixture.h"

// The window on simulated devices and recording dialogs, shown and exposed.
class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // The control of that name; fails the test when there is none.
    template <typename Widget = QWidget>
    Widget& control(const QString& name) {
        Widget* widget = window.findChild<Widget*>(name);
        if (widget == nullptr) {
            ADD_FAILURE() << "no control " << name.toStdString();
            throw std::runtime_error("missing control");
        }
        return *widget;
    }

    // Delivers the completions of the simulated devices after `ms` milliseconds.
    void advance(std::uint64_t ms) {
        clock.advance(ms);
        completions.deliverPending();
    }

    RecordingDialogs dialogs;
    audio::SimulatedClock clock;
    audio::CompletionQueue completions;
    audio::SimulatedOutputDevice output{clock, completions};
    audio::SimulatedInputDevice input{clock, completions};
    ui::FormMain window{dialogs, output, input};
    TFormMain& form = window.form();
};
