#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QTest>
#include <stdexcept>

#include "audio/simulated_sound_system.h"
#include "support/invariants_check.h"
#include "support/scripted_dialogs.h"
#include "ui/form_main.h"

// The window on simulated devices and scripted dialogs, shown and exposed.
class WindowTest : public ::testing::Test, protected audio::SimulatedSoundSystem {
  protected:
    void SetUp() override {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override { testsupport::ExpectInvariantsHold(form); }

    // The control of that name; fails the test when there is none.
    template <typename Widget = QWidget>
    Widget& Control(const QString& name) {
        Widget* widget = window.findChild<Widget*>(name);
        if (widget == nullptr) {
            ADD_FAILURE() << "no control " << name.toStdString();
            throw std::runtime_error("missing control");
        }
        return *widget;
    }

    testsupport::ScriptedDialogs dialogs;
    ui::FormMain window{dialogs, output, input};
    workspace::TFormMain& form = window.Form();
};
