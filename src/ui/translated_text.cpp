#include "ui/translated_text.h"

#include <QCoreApplication>
#include <array>
#include <string>

namespace ui {

namespace {

// The namespaces whose texts the translation files hold: a catalogue's
// texts are found under the namespace they are written in.
constexpr std::array kCatalogues{"workspace::messages", "overview::texts"};

}  // namespace

QString TranslatedText(std::string_view text) {
    const std::string source(text);
    QString untranslated = QString::fromStdString(source);
    for (const char* catalogue : kCatalogues) {
        QString translated = QCoreApplication::translate(catalogue, source.c_str());
        if (translated != untranslated) {
            return translated;
        }
    }
    return untranslated;
}

}  // namespace ui
