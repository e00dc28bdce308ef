#pragma once

#include <QString>
#include <span>
#include <string_view>

namespace ui {

// A text of one of the toolkit-free catalogues (the workspace's messages and
// captions, the overview's words) in the language the program runs in. A
// text that no catalogue marks for translation, or that has no translation,
// stands as it is.
QString TranslatedText(std::string_view text);

// A text put together of catalogue words and figures, with each of `words`
// in it translated where it stands.
QString TranslatedWords(std::string_view text, std::span<const std::string_view> words);

}  // namespace ui
