#pragma once

#include <QObject>

#include "main/notices.h"

namespace ui {

// The workspace's notices as Qt signals, emitted on the GUI thread in the
// middle of the handler that made the change: a receiver that reads the
// workspace connects with a queued connection, or notes the change and reads
// it once the handler is over.
class WorkspaceSignals final : public QObject {
    Q_OBJECT

  public:
    WorkspaceSignals(workspace::NoticeList& notices, QObject* parent);
    ~WorkspaceSignals() override;
    WorkspaceSignals(const WorkspaceSignals&) = delete;
    WorkspaceSignals& operator=(const WorkspaceSignals&) = delete;

  signals:
    void SoundChanged();
    void SoundAboutToBeWritten();
    void SettingsChanged();
    void FrameShown();

  private:
    workspace::NoticeList& notices_;
    workspace::NoticeList::Subscription subscription_;
};

}  // namespace ui
