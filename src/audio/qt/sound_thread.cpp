#include "audio/qt/sound_thread.h"

#include <QMetaObject>

namespace audio {

SoundThread::SoundThread() : context_(new QObject) {
    thread_.setObjectName(QStringLiteral("sound"));
    context_->moveToThread(&thread_);
    // The context goes with the thread's last event, on the thread itself.
    QObject::connect(&thread_, &QThread::finished, context_, &QObject::deleteLater);
    thread_.start();
}

SoundThread::~SoundThread() {
    thread_.quit();
    thread_.wait();
}

void SoundThread::Run(const std::function<void()>& work) {
    QMetaObject::invokeMethod(context_, work, Qt::BlockingQueuedConnection);
}

}  // namespace audio
