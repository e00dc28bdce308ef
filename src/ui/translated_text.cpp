#include "ui/translated_text.h"

#include <QCoreApplication>
#include <array>
#include <iterator>
#include <optional>
#include <string>

#include "main/messages.h"

namespace ui {

namespace {

// The namespaces whose texts the translation files hold: a catalogue's
// texts are found under the namespace they are written in.
constexpr std::array kCatalogues{"workspace::messages", "overview::texts"};

// The catalogue texts that are shown with a figure in place of their %1.
constexpr std::array kTemplates{workspace::messages::kRecordingOverran,
                                workspace::messages::kPartlyRead};

QString Looked(const std::string& source) {
    QString untranslated = QString::fromStdString(source);
    for (const char* catalogue : kCatalogues) {
        QString translated = QCoreApplication::translate(catalogue, source.c_str());
        if (translated != untranslated) {
            return translated;
        }
    }
    return untranslated;
}

// The figure `text` holds in place of the %1 of `pattern`, when it is that text.
std::optional<std::string_view> FigureIn(std::string_view text, std::string_view pattern) {
    const std::size_t hole = pattern.find("%1");
    const std::string_view before = pattern.substr(0, hole);
    const std::string_view after = pattern.substr(hole + 2);
    if (text.size() < before.size() + after.size() || !text.starts_with(before) ||
        !text.ends_with(after)) {
        return std::nullopt;
    }
    return text.substr(before.size(), text.size() - before.size() - after.size());
}

}  // namespace

QString TranslatedText(std::string_view text) {
    for (const std::string_view pattern : kTemplates) {
        if (const std::optional<std::string_view> figure = FigureIn(text, pattern)) {
            return Looked(std::string(pattern))
                .arg(QString::fromUtf8(figure->data(), std::ssize(*figure)));
        }
    }
    return Looked(std::string(text));
}

QString TranslatedWords(std::string_view text, std::span<const std::string_view> words) {
    QString translated = QString::fromUtf8(text.data(), std::ssize(text));
    for (const std::string_view word : words) {
        translated.replace(QString::fromUtf8(word.data(), std::ssize(word)), TranslatedText(word));
    }
    return translated;
}

}  // namespace ui
