#include "ui/png_picture.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QString>
#include <cstdio>
#include <vector>

#include "ui/qt_canvas.h"
#include "ui/ui_fonts.h"

namespace ui {

namespace {

// The fonts need an application object; a command-line program has none of its own.
void EnsureGuiApplication() {
    if (QCoreApplication::instance() != nullptr) {
        return;
    }
    static int argc = 3;
    static char name[] = "quenmora-cli";
    static char platformOption[] = "-platform";
    static char platform[] = "offscreen";
    static char* argv[] = {name, platformOption, platform, nullptr};
    // Qt's notes about the session it runs in mean nothing to a user of the
    // command line.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg) {
            std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        }
    });
    static QGuiApplication application(argc, argv);
}

class PngPicture final : public views::Picture {
  public:
    PngPicture(int width, int height) : width_(width), height_(height) {}

    views::Canvas& AddPane(int x, int y, int width, int height) override {
        panes_.push_back({x, y, std::make_unique<QtCanvas>(width, height, UiFont(), [] {})});
        return *panes_.back().canvas;
    }

    bool Encode(std::string& bytes, std::string& error) override {
        QImage image(width_, height_, QImage::Format_RGB32);
        image.fill(Qt::black);
        {
            QPainter painter(&image);
            for (const Pane& pane : panes_) {
                painter.drawImage(pane.x, pane.y, pane.canvas->Image());
            }
        }
        // Encoded in memory: the file is written as a save writes it, so
        // that a full disk is told as such and an old picture survives it.
        QBuffer encoded;
        encoded.open(QIODevice::WriteOnly);
        QImageWriter writer(&encoded, "png");
        if (!writer.write(image)) {
            error = writer.errorString().toStdString();
            return false;
        }
        bytes.assign(encoded.data().constData(), static_cast<std::size_t>(encoded.data().size()));
        return true;
    }

  private:
    struct Pane {
        int x;
        int y;
        std::unique_ptr<QtCanvas> canvas;
    };

    int width_;
    int height_;
    std::vector<Pane> panes_;
};

}  // namespace

std::unique_ptr<views::Picture> MakePngPicture(int width, int height) {
    EnsureGuiApplication();
    return std::make_unique<PngPicture>(width, height);
}

}  // namespace ui
