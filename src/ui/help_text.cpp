/*
 * Assembles the help as one rich-text string from fixed Japanese fragments, translated when
 * HelpText is called. The variable parts are built first: list items for the windows and commands
 * of the menu, the characters of the note keys, and the file extensions. They then go into the
 * numbered places of their fragments, and the results are joined in reading order. Nothing is
 * cached, so a later call picks up added commands.
 */
#include "ui/help_text.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QStringList>

#include "synth/note_keyboard.h"
#include "synth/pc_keyboard.h"
#include "ui/command_menu.h"
#include "wavfile/sound_file_types.h"

namespace ui {

namespace {

// The context "HelpText" must be the one given to QT_TRANSLATE_NOOP below, or the lookup misses
// and the Japanese source text comes back.
QString Tr(const char* text) {
    return QCoreApplication::translate("HelpText", text);
}

// This and the fragments below are only marked for translation. They are initialised before main
// runs, when no translator is installed yet, so Tr has to look them up at each use.
const char* const kIntroduction =
    QT_TRANSLATE_NOOP("HelpText",
                      "<h3>Quenmora の使い方</h3>"
                      "<p>音の高さ（ピッチ）と倍音を調べ、その倍音から音を作ります。</p>");

const char* const kControls = QT_TRANSLATE_NOOP(
    "HelpText",
    "<h4>ボタンとつまみ</h4>"
    "<ul>"
    "<li><b>開く / 保存</b>：音声ファイルを開き、WAV ファイルに保存します。ファイルをウィンドウに"
    "ドロップしても開けます。</li>"
    "<li><b>再生 / 録音</b>：今の音を再生、マイクから録音します。もう一度押すと止まります。"
    "右の「1」「2」は録音のチャンネル数です。</li>"
    "<li><b>雑音除去</b>：録音中、静かにしているときに押すと、その音を雑音として差し引きます。</li>"
    "<li><b>倍音のつまみ</b>（下の 20 本）：各倍音の大きさ。<b>ミキサー</b>で音を作って鳴らし、"
    "<b>リセット</b>で全部 0 に戻します。「大きさ」と「時間」は作る音の音量と長さです。</li>"
    "<li><b>高さ</b>（横のつまみ）：作る音の基本周波数です。</li>"
    "<li><b>鍵盤</b>：クリックするとその音を鳴らします。</li>"
    "</ul>");

const char* const kHarmonicLevels = QT_TRANSLATE_NOOP(
    "HelpText",
    "<p>倍音のつまみは、鳴っている音や録音中の音の倍音の大きさを示します。開いたファイルの倍音は、"
    "一度再生すると表示されます（開いただけではつまみは 0 のままです）。</p>");

const char* const kGestures = QT_TRANSLATE_NOOP(
    "HelpText",
    "<h4>図の操作</h4>"
    "<ul>"
    "<li><b>波形</b>（上の図）：クリックした位置の時刻を表示します。右の縦のバーで縦の拡大、"
    "右下の矢印でフレームの大きさを変えます。下の横のバーで音の中の位置を動かします。</li>"
    "<li><b>スペクトル</b>（中の図）：Shift＋左クリックでピーク検出のしきい値を、"
    "Shift＋右クリックで低域カットの周波数を決めます。右の縦のバーで縦の拡大、"
    "右下の矢印で表示する周波数の範囲を変えます。</li>"
    "<li><b>ピッチの表示</b>（右上の赤い数字）：右クリックでコマンドの一覧を開きます。</li>"
    "</ul>");

// %1 stands between two list items, so what fills it must be whole <li> elements; an empty string
// still leaves a valid list.
const char* const kWindows = QT_TRANSLATE_NOOP(
    "HelpText",
    "<h4>ウィンドウ</h4>"
    "<ul>"
    "<li><b>メインウィンドウ</b>：今のフレームの波形とスペクトル、倍音のつまみと鍵盤。</li>"
    "%1"
    "<li><b>ヘルプ</b>：このウィンドウです。</li>"
    "</ul>"
    "<p>ほかのウィンドウはメインウィンドウの横（右、なければ下）に開き、動かした位置を覚えます。"
    "どのウィンドウでも、下のショートカットはメインウィンドウと同じ働きをします。</p>");

// %1 takes the key characters, %2 whole <li> elements. The range A3 to E5 is plain text and does
// not follow the key table.
const char* const kKeys =
    QT_TRANSLATE_NOOP("HelpText",
                      "<h4>キーボード</h4>"
                      "<ul>"
                      "<li>%1 のキーで A3 から E5 までの音を鳴らします。</li>"
                      "%2"
                      "<li>メニューキー または Shift+F10：コマンドの一覧を開きます。</li>"
                      "</ul>");

const char* const kFiles = QT_TRANSLATE_NOOP("HelpText",
                                             "<h4>ファイル</h4>"
                                             "<p>開けるファイル：%1。保存は WAV です。</p>");

const char* const kScreen = QT_TRANSLATE_NOOP(
    "HelpText",
    "<h4>画面</h4>"
    "<p>拡大表示の倍率ではメインウィンドウが画面に収まらないときは、収まるいちばん大きな倍率に"
    "下げて表示します。</p>");

// Here %1 is the shortcut and %2 the name, while in the window item below the name comes first,
// then the shortcut and the status tip.
const char* const kCommandItem = QT_TRANSLATE_NOOP("HelpText", "<li><b>%1</b>：%2</li>");
const char* const kWindowItem = QT_TRANSLATE_NOOP("HelpText", "<li><b>%1</b> (%2)：%3</li>");

// A command's name as the menu shows it, without its mnemonic or dots.
QString CommandName(const QAction& action) {
    QString name = action.text();
    name.remove(QStringLiteral("..."));
    // Japanese captions carry the mnemonic as a suffix: "全体表示(&G)" is cut at index 4 and leaves
    // "全体表示". A caption like "&Open..." has no "(&", gives -1 and only loses its dots and
    // ampersand.
    const qsizetype mnemonic = name.indexOf(QStringLiteral("(&"));
    if (mnemonic >= 0) {
        name.truncate(mnemonic);
    }
    return name.remove(QLatin1Char('&')).trimmed();
}

QString CommandItem(const QAction& action) {
    const QString name = CommandName(action).toHtmlEscaped();
    // Without a shortcut the bold part and its colon would stand empty, so the item holds the name
    // alone.
    if (action.shortcut().isEmpty()) {
        return QStringLiteral("<li>%1</li>").arg(name);
    }
    // Both values go in with one arg call, which does not search inserted text for further places;
    // chained calls would. Escaping keeps a "<" in a shortcut or name from being read as a tag.
    return Tr(kCommandItem)
        .arg(action.shortcut().toString(QKeySequence::NativeText).toHtmlEscaped(), name);
}

QString NoteKeys() {
    QStringList keys;
    // Keys are numbered from 1 to kKeyCount inclusive, and a key without a character is left out
    // of the list.
    for (int key = 1; key <= synth::kKeyCount; ++key) {
        if (const std::optional<char32_t> character = synth::CharacterForKey(key)) {
            // fromUcs4 without a length reads up to a zero, hence the terminator after the single
            // character.
            const char32_t shown[] = {*character, U'\0'};
            keys << QString::fromUcs4(shown).toUpper();
        }
    }
    return keys.join(QLatin1Char(' '));
}

QString FileTypes() {
    QStringList types;
    for (const std::string_view extension : wavfile::kSoundFileExtensions) {
        // A string_view need not end in a zero, so its length is passed along. An entry "wav"
        // becomes ".wav".
        types << QStringLiteral(".") + QString::fromUtf8(extension.data(), std::ssize(extension));
    }
    return types.join(QStringLiteral(", "));
}

}  // namespace

QString HelpText(const CommandMenu& commands) {
    QString windows;
    for (const QAction* action : commands.WindowCommands()) {
        windows += Tr(kWindowItem)
                       .arg(CommandName(*action).toHtmlEscaped(),
                            action->shortcut().toString(QKeySequence::NativeText),
                            action->statusTip().toHtmlEscaped());
    }
    QString shortcuts;
    for (const QAction* action : commands.Commands()) {
        shortcuts += CommandItem(*action);
    }
    // Each fragment is filled before the joining. On the joined string one arg call would replace
    // the %1 of the windows, keys and files fragments alike.
    return Tr(kIntroduction) + Tr(kControls) + Tr(kHarmonicLevels) + Tr(kGestures) +
           Tr(kWindows).arg(windows) + Tr(kKeys).arg(NoteKeys(), shortcuts) +
           Tr(kFiles).arg(FileTypes().toHtmlEscaped()) + Tr(kScreen);
}

}  // namespace ui
