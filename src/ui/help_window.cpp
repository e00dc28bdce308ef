#include "ui/help_window.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace ui {

namespace {

const char* const kHelpText =
    "<h3>Quenmora の使い方</h3>"
    "<p>音の高さ（ピッチ）と倍音を調べ、その倍音から音を作ります。</p>"
    "<h4>ボタンとつまみ</h4>"
    "<ul>"
    "<li><b>開く / 保存</b>：WAV ファイルを開く・保存します。ファイルをウィンドウに"
    "ドロップしても開けます。</li>"
    "<li><b>再生 / 録音</b>：今の音を再生、マイクから録音します。もう一度押すと止まります。"
    "右の「1」「2」は録音のチャンネル数です。</li>"
    "<li><b>雑音除去</b>：録音中、静かにしているときに押すと、その音を雑音として差し引きます。</li>"
    "<li><b>倍音のつまみ</b>（下の 20 本）：各倍音の大きさ。<b>ミキサー</b>で音を作って鳴らし、"
    "<b>リセット</b>で全部 0 に戻します。「大きさ」と「時間」は作る音の音量と長さです。</li>"
    "<li><b>高さ</b>（横のつまみ）：作る音の基本周波数です。</li>"
    "<li><b>鍵盤</b>：クリックするとその音を鳴らします。</li>"
    "</ul>"
    "<h4>図の操作</h4>"
    "<ul>"
    "<li><b>波形</b>（上の図）：クリックした位置の時刻を表示します。右の縦のバーで縦の拡大、"
    "右下の矢印でフレームの大きさを変えます。下の横のバーで音の中の位置を動かします。</li>"
    "<li><b>スペクトル</b>（中の図）：Shift＋左クリックでピーク検出のしきい値を、"
    "Shift＋右クリックで低域カットの周波数を決めます。右の縦のバーで縦の拡大、"
    "右下の矢印で表示する周波数の範囲を変えます。</li>"
    "<li><b>ピッチの表示</b>（右上の赤い数字）：右クリックでコマンドの一覧を開きます。</li>"
    "</ul>"
    "<h4>キーボード</h4>"
    "<ul>"
    "<li>A W S D R F T G H U J I K O L ; @ : [ ] のキーで A3 から E5 までの音を鳴らします。</li>"
    "<li>Ctrl+O 開く、Ctrl+Shift+O 追加、Ctrl+S 保存、Ctrl+N 新規、Ctrl+Q 終了、"
    "F1 このヘルプ、メニューキー コマンドの一覧。</li>"
    "</ul>";

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Quenmora ヘルプ"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(QString::fromUtf8(kHelpText), this);
    text->setObjectName(QStringLiteral("HelpText"));
    text->setWordWrap(true);
    text->setTextFormat(Qt::RichText);
    text->setFixedWidth(520);
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(buttons);
}

}  // namespace ui
