<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>ControlTips</name>
    <message>
        <source>波形：今のフレームの音の波形です。
クリック：その位置のフレームの先頭からの時刻を表示します。</source>
        <translation>Waveform: the sound of the current frame.
Click: shows the time of that point from the start of the frame.</translation>
    </message>
    <message>
        <source>音の中の位置：動かすと、その位置のフレームを調べて表示します。</source>
        <translation>Position in the sound: move it to analyse and show the frame there.</translation>
    </message>
    <message>
        <source>波形の縦の拡大</source>
        <translation>Vertical zoom of the waveform</translation>
    </message>
    <message>
        <source>スペクトル：今のフレームの周波数成分と、見つけたピークです。
Shift＋左クリック：ピーク検出のしきい値をその高さにします。
Shift＋右クリック：低域カットの周波数をその位置にします。</source>
        <translation>Spectrum: the frequencies of the current frame and the peaks found.
Shift+left click: sets the peak threshold to that height.
Shift+right click: sets the low cut to that frequency.</translation>
    </message>
    <message>
        <source>スペクトルの縦の拡大</source>
        <translation>Vertical zoom of the spectrum</translation>
    </message>
    <message>
        <source>作る音の基本周波数（Hz）</source>
        <translation>Fundamental frequency of the tone to make (Hz)</translation>
    </message>
    <message>
        <source>作る音の高さ（基本周波数）</source>
        <translation>Pitch of the tone to make (fundamental frequency)</translation>
    </message>
    <message>
        <source>見つけたピッチ（Hz）
右クリック：コマンドの一覧を開きます。</source>
        <translation>Pitch found (Hz)
Right click: opens the list of commands.</translation>
    </message>
    <message>
        <source>WAV ファイルを開きます (Ctrl+O)</source>
        <translation>Opens a sound file (Ctrl+O)</translation>
    </message>
    <message>
        <source>今の音を WAV ファイルに保存します (Ctrl+S)</source>
        <translation>Saves the current sound as a WAV file (Ctrl+S)</translation>
    </message>
    <message>
        <source>今の音を再生します。再生中に押すと止まります。</source>
        <translation>Plays the current sound. Press again to stop.</translation>
    </message>
    <message>
        <source>録音のチャンネル数</source>
        <translation>Channels to record</translation>
    </message>
    <message>
        <source>録音中、静かにしているときに押すと、その音を雑音として差し引きます。</source>
        <translation>Press while recording in silence: that sound is taken away as noise.</translation>
    </message>
    <message>
        <source>作る音の大きさ</source>
        <translation>Volume of the tone to make</translation>
    </message>
    <message>
        <source>作る音の長さ</source>
        <translation>Length of the tone to make</translation>
    </message>
    <message>
        <source>作る音の長さ（0.1 秒単位）</source>
        <translation>Length of the tone to make (tenths of a second)</translation>
    </message>
    <message>
        <source>作る音の長さ（秒）</source>
        <translation>Length of the tone to make (seconds)</translation>
    </message>
    <message>
        <source>倍音のつまみの大きさで音を作って鳴らします。</source>
        <translation>Makes and plays a tone with the harmonic levels of the sliders.</translation>
    </message>
    <message>
        <source>倍音の大きさを全部 0 に戻します。</source>
        <translation>Sets every harmonic level back to 0.</translation>
    </message>
    <message>
        <source>%1（%2 Hz）：クリックで鳴らします。</source>
        <translation>%1 (%2 Hz): click to play.</translation>
    </message>
    <message>
        <source>
PC のキー：%1</source>
        <translation>
PC key: %1</translation>
    </message>
    <message>
        <source>第 %1 倍音の大きさ（0〜100）</source>
        <translation>Level of harmonic %1 (0 to 100)</translation>
    </message>
    <message>
        <source>第 %1 倍音の周波数（Hz）</source>
        <translation>Frequency of harmonic %1 (Hz)</translation>
    </message>
    <message>
        <source>（%1 ms）</source>
        <translation> (%1 ms)</translation>
    </message>
    <message>
        <source>フレームの大きさ：%1 サンプル%2
→：小さく&#x3000;←：大きく</source>
        <translation>Frame size: %1 samples%2
→: smaller   ←: larger</translation>
    </message>
    <message>
        <source>スペクトルの範囲：0〜%1 Hz
→：狭く&#x3000;←：広く</source>
        <translation>Spectrum range: 0 to %1 Hz
→: narrower   ←: wider</translation>
    </message>
    <message>
        <source>マイクから録音します。録音中に押すと止まります。
録音できるのは最長でモノラル %1 秒、ステレオ %2 秒です。それより長いと、古い部分から消えます。</source>
        <translation>Records from the microphone. Press again to stop.
A recording holds at most %1 s in mono, %2 s in stereo; beyond that its oldest part is lost.</translation>
    </message>
</context>
<context>
    <name>FormMain</name>
    <message>
        <source>開く(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>追加(&amp;A)...</source>
        <translation>&amp;Append...</translation>
    </message>
    <message>
        <source>保存(&amp;S)...</source>
        <translation>&amp;Save...</translation>
    </message>
    <message>
        <source>新規(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>再生 / 停止(&amp;P)</source>
        <translation>&amp;Play / Stop</translation>
    </message>
    <message>
        <source>録音 / 録音停止(&amp;R)</source>
        <translation>&amp;Record / Stop recording</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>終了(&amp;Q)</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>高</source>
        <translation>F</translation>
    </message>
    <message>
        <source>さ</source>
        <translation>0</translation>
    </message>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>大きさ</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>時&#x3000;間</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>ミキサー</source>
        <translation>Mixer</translation>
    </message>
    <message>
        <source>リセット</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>全体表示(&amp;G)</source>
        <translation>Over&amp;view</translation>
    </message>
    <message>
        <source>音全体の大きさ、ピッチの動き、倍音の大きさ。クリックでその位置へ移ります。</source>
        <translation>The level, the pitch and the harmonic levels of the whole sound. A click goes to that point.</translation>
    </message>
    <message>
        <source>入力の音の高さと、近い音からのずれ。</source>
        <translation>The pitch of the input and how far it lies from the nearest note.</translation>
    </message>
</context>
<context>
    <name>HelpText</name>
    <message>
        <source>&lt;h3&gt;Quenmora の使い方&lt;/h3&gt;&lt;p&gt;音の高さ（ピッチ）と倍音を調べ、その倍音から音を作ります。&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Using Quenmora&lt;/h3&gt;&lt;p&gt;Quenmora finds the pitch and the harmonics of a sound, and makes a tone from those harmonics.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;h4&gt;ボタンとつまみ&lt;/h4&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;開く / 保存&lt;/b&gt;：音声ファイルを開き、WAV ファイルに保存します。ファイルをウィンドウにドロップしても開けます。&lt;/li&gt;&lt;li&gt;&lt;b&gt;再生 / 録音&lt;/b&gt;：今の音を再生、マイクから録音します。もう一度押すと止まります。右の「1」「2」は録音のチャンネル数です。&lt;/li&gt;&lt;li&gt;&lt;b&gt;雑音除去&lt;/b&gt;：録音中、静かにしているときに押すと、その音を雑音として差し引きます。&lt;/li&gt;&lt;li&gt;&lt;b&gt;倍音のつまみ&lt;/b&gt;（下の 20 本）：各倍音の大きさ。&lt;b&gt;ミキサー&lt;/b&gt;で音を作って鳴らし、&lt;b&gt;リセット&lt;/b&gt;で全部 0 に戻します。「大きさ」と「時間」は作る音の音量と長さです。&lt;/li&gt;&lt;li&gt;&lt;b&gt;高さ&lt;/b&gt;（横のつまみ）：作る音の基本周波数です。&lt;/li&gt;&lt;li&gt;&lt;b&gt;鍵盤&lt;/b&gt;：クリックするとその音を鳴らします。&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;h4&gt;Buttons and sliders&lt;/h4&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;Open / Save&lt;/b&gt;: opens a sound file, saves a WAV file. A file dropped on the window opens too.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Play / Record&lt;/b&gt;: plays the current sound, records from the microphone. Press again to stop. “1” and “2” on the right are the channels to record.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Noise cut&lt;/b&gt;: press while recording in silence, and that sound is taken away as noise.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Harmonic sliders&lt;/b&gt; (the 20 at the bottom): the level of each harmonic. &lt;b&gt;Mixer&lt;/b&gt; makes a tone of them and plays it, &lt;b&gt;Reset&lt;/b&gt; sets them all to 0. “Volume” and “Time” are the volume and length of the tone.&lt;/li&gt;&lt;li&gt;&lt;b&gt;F0&lt;/b&gt; (the slider beside it): the fundamental frequency of the tone.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Keyboard&lt;/b&gt;: a click plays that note.&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;倍音のつまみは、鳴っている音や録音中の音の倍音の大きさを示します。開いたファイルの倍音は、一度再生すると表示されます（開いただけではつまみは 0 のままです）。&lt;/p&gt;</source>
        <translation>&lt;p&gt;The harmonic sliders show the harmonic levels of the sound being played or recorded. The harmonics of a file you open appear once it has been played (just opening it leaves the sliders at 0).&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;h4&gt;図の操作&lt;/h4&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;波形&lt;/b&gt;（上の図）：クリックした位置の時刻を表示します。右の縦のバーで縦の拡大、右下の矢印でフレームの大きさを変えます。下の横のバーで音の中の位置を動かします。&lt;/li&gt;&lt;li&gt;&lt;b&gt;スペクトル&lt;/b&gt;（中の図）：Shift＋左クリックでピーク検出のしきい値を、Shift＋右クリックで低域カットの周波数を決めます。右の縦のバーで縦の拡大、右下の矢印で表示する周波数の範囲を変えます。&lt;/li&gt;&lt;li&gt;&lt;b&gt;ピッチの表示&lt;/b&gt;（右上の赤い数字）：右クリックでコマンドの一覧を開きます。&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;h4&gt;The views&lt;/h4&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;Waveform&lt;/b&gt; (top): a click shows the time at that point. The bar on the right zooms vertically, the arrows at the bottom right change the frame size. The bar below moves through the sound.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Spectrum&lt;/b&gt; (middle): Shift+left click sets the peak threshold, Shift+right click the low cut. The bar on the right zooms vertically, the arrows at the bottom right change the range of frequencies shown.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Pitch&lt;/b&gt; (the red figure at the top right): a right click opens the list of commands.&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;h4&gt;ウィンドウ&lt;/h4&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;メインウィンドウ&lt;/b&gt;：今のフレームの波形とスペクトル、倍音のつまみと鍵盤。&lt;/li&gt;%1&lt;li&gt;&lt;b&gt;ヘルプ&lt;/b&gt;：このウィンドウです。&lt;/li&gt;&lt;/ul&gt;&lt;p&gt;ほかのウィンドウはメインウィンドウの横（右、なければ下）に開き、動かした位置を覚えます。どのウィンドウでも、下のショートカットはメインウィンドウと同じ働きをします。&lt;/p&gt;</source>
        <translation>&lt;h4&gt;Windows&lt;/h4&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;Main window&lt;/b&gt;: the waveform and spectrum of the current frame, the harmonic sliders and the keyboard.&lt;/li&gt;%1&lt;li&gt;&lt;b&gt;Help&lt;/b&gt;: this window.&lt;/li&gt;&lt;/ul&gt;&lt;p&gt;The other windows open beside the main window (on its right, else below it) and keep the place you move them to. In every window the shortcuts below do what they do in the main window.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;h4&gt;キーボード&lt;/h4&gt;&lt;ul&gt;&lt;li&gt;%1 のキーで A3 から E5 までの音を鳴らします。&lt;/li&gt;%2&lt;li&gt;メニューキー または Shift+F10：コマンドの一覧を開きます。&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;h4&gt;Keyboard&lt;/h4&gt;&lt;ul&gt;&lt;li&gt;The keys %1 play the notes A3 to E5.&lt;/li&gt;%2&lt;li&gt;Menu key or Shift+F10: opens the list of commands.&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;h4&gt;ファイル&lt;/h4&gt;&lt;p&gt;開けるファイル：%1。保存は WAV です。&lt;/p&gt;</source>
        <translation>&lt;h4&gt;Files&lt;/h4&gt;&lt;p&gt;Files that open: %1. Sounds are saved as WAV.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;h4&gt;画面&lt;/h4&gt;&lt;p&gt;拡大表示の倍率ではメインウィンドウが画面に収まらないときは、収まるいちばん大きな倍率に下げて表示します。&lt;/p&gt;</source>
        <translation>&lt;h4&gt;Screen&lt;/h4&gt;&lt;p&gt;When the main window does not fit on the screen at the desktop&apos;s scale, it is shown at the largest scale that fits.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;li&gt;&lt;b&gt;%1&lt;/b&gt;：%2&lt;/li&gt;</source>
        <translation>&lt;li&gt;&lt;b&gt;%1&lt;/b&gt;: %2&lt;/li&gt;</translation>
    </message>
    <message>
        <source>&lt;li&gt;&lt;b&gt;%1&lt;/b&gt; (%2)：%3&lt;/li&gt;</source>
        <translation>&lt;li&gt;&lt;b&gt;%1&lt;/b&gt; (%2): %3&lt;/li&gt;</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Quenmora ヘルプ</source>
        <translation>Quenmora Help</translation>
    </message>
</context>
<context>
    <name>OverviewExports</name>
    <message>
        <source>音符を MIDI ファイルに書き出す…</source>
        <translation>Export the notes as MIDI…</translation>
    </message>
    <message>
        <source>音符を CSV に書き出す…</source>
        <translation>Export the notes as CSV…</translation>
    </message>
    <message>
        <source>ピッチ曲線を CSV に書き出す…</source>
        <translation>Export the pitch curve as CSV…</translation>
    </message>
    <message>
        <source>画像を書き出す (PNG/SVG)…</source>
        <translation>Export the picture (PNG/SVG)…</translation>
    </message>
    <message>
        <source>MIDI ファイル (*.mid *.midi)</source>
        <translation>MIDI files (*.mid *.midi)</translation>
    </message>
    <message>
        <source>CSV ファイル (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>PNG 画像 (*.png);;SVG 画像 (*.svg)</source>
        <translation>PNG images (*.png);;SVG images (*.svg)</translation>
    </message>
    <message>
        <source>全体の計算がまだ終わっていません</source>
        <translation>the whole sound has not been analysed yet</translation>
    </message>
</context>
<context>
    <name>OverviewWindow</name>
    <message>
        <source>全体 — Quenmora</source>
        <translation>Overview — Quenmora</translation>
    </message>
    <message>
        <source>表示できません: </source>
        <translation>Cannot show: </translation>
    </message>
    <message>
        <source>計算中…</source>
        <translation>Computing…</translation>
    </message>
    <message>
        <source>窓の検出も表示(&amp;W)</source>
        <translation>Also show the &amp;window&apos;s detection</translation>
    </message>
</context>
<context>
    <name>QtDialogs</name>
    <message>
        <source>音声ファイル (%1)</source>
        <translation>Sound files (%1)</translation>
    </message>
    <message>
        <source>はい(&amp;Y)</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>いいえ(&amp;N)</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>確認</source>
        <translation>Confirm</translation>
    </message>
</context>
<context>
    <name>TunerTexts</name>
    <message>
        <source>チューナー — Quenmora</source>
        <translation>Tuner — Quenmora</translation>
    </message>
    <message>
        <source>チューナー(&amp;T)</source>
        <translation>&amp;Tuner</translation>
    </message>
    <message>
        <source>入力</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>クリップ</source>
        <translation>Clip</translation>
    </message>
    <message>
        <source>移調</source>
        <translation>Transpose</translation>
    </message>
    <message>
        <source>音律</source>
        <translation>Temperament</translation>
    </message>
    <message>
        <source>平均律</source>
        <translation>Equal temperament</translation>
    </message>
    <message>
        <source>Scala ファイル...</source>
        <translation>Scala file...</translation>
    </message>
    <message>
        <source>音律の Scala ファイル</source>
        <translation>Scala file of the temperament</translation>
    </message>
    <message>
        <source>Scala 音階 (*.scl);;すべてのファイル (*)</source>
        <translation>Scala scales (*.scl);;All files (*)</translation>
    </message>
    <message>
        <source>主音</source>
        <translation>Tonic</translation>
    </message>
    <message>
        <source>許容</source>
        <translation>In tune</translation>
    </message>
    <message>
        <source> セント</source>
        <translation> cents</translation>
    </message>
    <message>
        <source>C (実音)</source>
        <translation>C (concert)</translation>
    </message>
    <message>
        <source>%1 管</source>
        <translation>in %1</translation>
    </message>
    <message>
        <source>信頼度 %1 %</source>
        <translation>Confidence %1 %</translation>
    </message>
    <message>
        <source>低い ♭</source>
        <translation>Low ♭</translation>
    </message>
    <message>
        <source>高い ♯</source>
        <translation>High ♯</translation>
    </message>
    <message>
        <source>● 合っています</source>
        <translation>● In tune</translation>
    </message>
    <message>
        <source>サウンドサーバーが動いていないため、入力デバイスがありません。</source>
        <translation>No input device: the sound server is not running.</translation>
    </message>
    <message>
        <source>入力デバイスがありません。マイクをつないでください。</source>
        <translation>There is no input device. Please connect a microphone.</translation>
    </message>
    <message>
        <source>既定の入力が出力のモニターになっていて、マイクではありません。サウンドの設定で入力を選んでください。</source>
        <translation>The default input is the monitor of an output, not a microphone. Please choose the input in the sound settings.</translation>
    </message>
    <message>
        <source>入力デバイスを開けません。サウンドサーバーが動いているか確かめてください。</source>
        <translation>The input device cannot be opened. Please check that the sound server is running.</translation>
    </message>
    <message>
        <source>入力デバイスが止まりました。サウンドサーバーが終わったか、デバイスが外されました。</source>
        <translation>The input device stopped: the sound server ended, or the device was removed.</translation>
    </message>
    <message>
        <source>サウンドサーバーが入力の音の一部を落としました。</source>
        <translation>The sound server dropped part of the input sound.</translation>
    </message>
    <message>
        <source>戻りしだい続けます。</source>
        <translation>Resumes when it is back.</translation>
    </message>
    <message>
        <source>%1 行目: </source>
        <translation>line %1: </translation>
    </message>
    <message>
        <source>ファイルを読めません</source>
        <translation>the file cannot be read</translation>
    </message>
    <message>
        <source>Scala ファイルではありません（音の数がありません）</source>
        <translation>not a Scala file (it gives no number of notes)</translation>
    </message>
    <message>
        <source>音の数が整数ではありません</source>
        <translation>the number of notes is not a whole number</translation>
    </message>
    <message>
        <source>音階に音がありません</source>
        <translation>the scale has no notes</translation>
    </message>
    <message>
        <source>最後の音より前にファイルが終わっています</source>
        <translation>the file ends before the last note</translation>
    </message>
    <message>
        <source>音はセント（小数点つき）か 3/2 のような比で書きます</source>
        <translation>a note is written in cents (with a decimal point) or as a ratio such as 3/2</translation>
    </message>
    <message>
        <source>比は分子も分母も 0 より大きくなければなりません</source>
        <translation>both numbers of a ratio must be greater than 0</translation>
    </message>
    <message>
        <source>音名をつけられるのは 12 音の音階だけです</source>
        <translation>only a scale of 12 notes can take note names</translation>
    </message>
    <message>
        <source>音階の最後の音はオクターブ（2/1）でなければなりません</source>
        <translation>the last note of the scale must be the octave (2/1)</translation>
    </message>
    <message>
        <source>音階の %1 番目の音が平均律の音から 100 セント以上離れています</source>
        <translation>note %1 of the scale is 100 cents or more from its equal-tempered note</translation>
    </message>
    <message>
        <source>%1: %2。平均律で測ります。</source>
        <translation>%1: %2. The tuner measures in equal temperament.</translation>
    </message>
</context>
<context>
    <name>overview::texts</name>
    <message>
        <source>倍音</source>
        <translation>Harm.</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <source>分:秒</source>
        <translation>m:s</translation>
    </message>
    <message>
        <source>時:分:秒</source>
        <translation>h:m:s</translation>
    </message>
    <message>
        <source>セント</source>
        <translation>cents</translation>
    </message>
    <message>
        <source>音高なし</source>
        <translation>no pitch</translation>
    </message>
    <message>
        <source>精密</source>
        <translation>precise</translation>
    </message>
    <message>
        <source>窓</source>
        <translation>window</translation>
    </message>
</context>
<context>
    <name>workspace::messages</name>
    <message>
        <source>上書きしていいですか？ </source>
        <translation>Overwrite? </translation>
    </message>
    <message>
        <source>録音を保存しますか？</source>
        <translation>Save the recording?</translation>
    </message>
    <message>
        <source>プログラムを閉じてください</source>
        <translation>Please close the program</translation>
    </message>
    <message>
        <source>音を小さくしてください。</source>
        <translation>Please make the sound quieter.</translation>
    </message>
    <message>
        <source>再生</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>録音</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>録音停止</source>
        <translation>Stop rec.</translation>
    </message>
    <message>
        <source>雑音除去-録音時に押してください</source>
        <translation>Noise cut - press while recording</translation>
    </message>
    <message>
        <source>雑音除去-静かにして押してください</source>
        <translation>Noise cut - press in silence</translation>
    </message>
    <message>
        <source>録音が長すぎたので、古い部分は消えました。残ったのは最後の %1 秒です。</source>
        <translation>The recording ran too long, so its oldest part is gone. The last %1 s are kept.</translation>
    </message>
    <message>
        <source>ファイルの一部を読めませんでした（読めたのは %1 秒）。</source>
        <translation>Part of the file could not be read (%1 s were read).</translation>
    </message>
</context>
</TS>
