/*
 * Subscribes to a notice list and emits the matching signal from inside each notification, so
 * directly connected receivers run before the notifier goes on.
 */
#include "ui/workspace_signals.h"

using workspace::Notice;

namespace ui {

WorkspaceSignals::WorkspaceSignals(workspace::NoticeList& notices, QObject* parent)
    : QObject(parent), notices_(notices) {
    subscription_ = notices_.Subscribe([this](Notice notice) {
        switch (notice) {
            case Notice::SoundChanged:
                emit SoundChanged();
                break;
            case Notice::SoundAboutToBeWritten:
                emit SoundAboutToBeWritten();
                break;
            case Notice::SettingsChanged:
                emit SettingsChanged();
                break;
            case Notice::FrameShown:
                emit FrameShown();
                break;
        }
    });
}

// The subscribed callback holds this object's address, so it must go first; the list has to
// outlive this object.
WorkspaceSignals::~WorkspaceSignals() {
    notices_.Unsubscribe(subscription_);
}

}  // namespace ui
