<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>ColorText</name>
    <message>
        <source>黑色</source>
        <translation>black</translation>
    </message>
    <message>
        <source>白色</source>
        <translation>white</translation>
    </message>
    <message>
        <source>灰色</source>
        <translation>grey</translation>
    </message>
    <message>
        <source>红色</source>
        <translation>red</translation>
    </message>
    <message>
        <source>橙色</source>
        <translation>orange</translation>
    </message>
    <message>
        <source>黄色</source>
        <translation>yellow</translation>
    </message>
    <message>
        <source>绿色</source>
        <translation>green</translation>
    </message>
    <message>
        <source>青色</source>
        <translation>cyan</translation>
    </message>
    <message>
        <source>蓝色</source>
        <translation>blue</translation>
    </message>
    <message>
        <source>紫色</source>
        <translation>purple</translation>
    </message>
    <message>
        <source>品红色</source>
        <translation>magenta</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>显示本帮助并退出</source>
        <translation>show this help and exit</translation>
    </message>
    <message>
        <source>显示版本并退出</source>
        <translation>show the version and exit</translation>
    </message>
    <message>
        <source>用法: mirovale [/minimize]
</source>
        <translation>Usage: mirovale [/minimize]
</translation>
    </message>
    <message>
        <source>在系统托盘中运行，定时播放视觉训练动画，并提供视力检查。
</source>
        <translation>Runs in the system tray, plays eye-training animations at intervals and offers an eye test.
</translation>
    </message>
    <message>
        <source>启动时不显示主窗口，只在系统托盘中显示图标</source>
        <translation>start in the system tray only, without the main window</translation>
    </message>
    <message>
        <source>mirovale: 未知选项: %1
</source>
        <translation>mirovale: unknown option: %1
</translation>
    </message>
    <message>
        <source>脚本.ini [--size 宽x高] [--image-dir 目录]: 检查训练脚本，逐行列出问题并给出播放概要</source>
        <translation>SCRIPT.ini [--size WxH] [--image-dir FOLDER]: check a training script, list its problems line by line and sum up how it plays</translation>
    </message>
    <message>
        <source>脚本.ini [--size 宽x高] --at 秒 --out 画面.png | --sheet 联系表.png [--every 秒] [--colors 颜色1,颜色2] [--image-dir 目录]: 画出脚本播放到某一时刻的屏幕，或整个过程的联系表</source>
        <translation>SCRIPT.ini [--size WxH] --at SECONDS --out FRAME.png | --sheet SHEET.png [--every SECONDS] [--colors C1,C2] [--image-dir FOLDER]: draw the screen at a moment of a script, or a contact sheet of its whole course</translation>
    </message>
    <message>
        <source>文件.csv: 把全部视力记录 (视力测验和视觉训练) 写入 CSV 文件</source>
        <translation>FILE.csv: write the whole history (eye tests and visualizations) to a CSV file</translation>
    </message>
    <message>
        <source>mirovale: --export-history 需要一个文件名: mirovale --export-history 文件.csv
</source>
        <translation>mirovale: --export-history needs a file name: mirovale --export-history FILE.csv
</translation>
    </message>
    <message>
        <source>无法读取记录文件 %1: %2</source>
        <translation>Cannot read the history file %1: %2</translation>
    </message>
    <message>
        <source>无法写入 %1: %2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
</context>
<context>
    <name>ContactSheet</name>
    <message>
        <source>网格</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>引导点</source>
        <translation>Intro</translation>
    </message>
    <message>
        <source>棋盘</source>
        <translation>Plane</translation>
    </message>
    <message>
        <source>多边形</source>
        <translation>Polygon</translation>
    </message>
    <message>
        <source>矩形</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>%1   %2 x %3   共 %4 秒   每 %5 秒一帧</source>
        <translation>%1   %2 x %3   %4 s in all   a frame every %5 s</translation>
    </message>
    <message>
        <source>%1 秒  %2</source>
        <translation>%1 s  %2</translation>
    </message>
    <message>
        <source>时间线（阴影为停顿）</source>
        <translation>Timeline (hatched: pauses)</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>信息</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>照问题所问去做</source>
        <translation>Does what the question asks</translation>
    </message>
    <message>
        <source>关闭这个消息</source>
        <translation>Closes the message</translation>
    </message>
    <message>
        <source>什么都不做, 关闭这个问题</source>
        <translation>Closes the question and does nothing</translation>
    </message>
</context>
<context>
    <name>EyeTestNames</name>
    <message>
        <source>颜色</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>线条</source>
        <translation>Lines</translation>
    </message>
    <message>
        <source>符号</source>
        <translation>Letter</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>Std.</translation>
    </message>
    <message>
        <source>白色/黑色</source>
        <translation>&amp;Inverse</translation>
    </message>
</context>
<context>
    <name>HistoryCsv</name>
    <message>
        <source>无法写入</source>
        <translation>Cannot write</translation>
    </message>
</context>
<context>
    <name>ScriptCheck</name>
    <message>
        <source>用法: mirovale --check 脚本.ini [--size 宽x高] [--image-dir 目录]
</source>
        <translation>Usage: mirovale --check SCRIPT.ini [--size WxH] [--image-dir DIR]
</translation>
    </message>
    <message>
        <source>mirovale: 屏幕尺寸应为 宽x高，每边 1 到 %1: %2
</source>
        <translation>mirovale: the screen size must be WxH, each side 1 to %1: %2
</translation>
    </message>
    <message>
        <source>mirovale: 未知参数: %1
</source>
        <translation>mirovale: unknown argument: %1
</translation>
    </message>
    <message>
        <source>没有值；按 0 (黑色) 读取</source>
        <translation>no value; read as 0 (black)</translation>
    </message>
    <message>
        <source>没有值；按 0 读取</source>
        <translation>no value; read as 0</translation>
    </message>
    <message>
        <source>不是整数: %1 (十进制，或以 0x 或 $ 开头的十六进制)；按 0 读取</source>
        <translation>not a whole number: %1 (decimal, or hexadecimal after 0x or $); read as 0</translation>
    </message>
    <message>
        <source>不是数字: %1 (0 表示否，1 表示是)；按 0 (否) 读取</source>
        <translation>not a number: %1 (0 for no, 1 for yes); read as 0 (no)</translation>
    </message>
    <message>
        <source>不是数字: %1 (十进制，小数部分前用 . 或 ,)；按 0 读取</source>
        <translation>not a number: %1 (decimal, with . or , before the fraction); read as 0</translation>
    </message>
    <message>
        <source>不是颜色: %1 超出 0 到 16777215 ($FFFFFF) 的范围</source>
        <translation>not a colour: %1 is outside 0 to 16777215 ($FFFFFF)</translation>
    </message>
    <message>
        <source>没有 ObjectType: 跳过此节</source>
        <translation>no ObjectType: the section is skipped</translation>
    </message>
    <message>
        <source>不是整数: %1: 跳过此节</source>
        <translation>not a whole number: %1: the section is skipped</translation>
    </message>
    <message>
        <source>未知的图形类型 %1 (%2): 跳过此节</source>
        <translation>unknown object type %1 (%2): the section is skipped</translation>
    </message>
    <message>
        <source>重复的键 (首次出现在第 %1 行): 使用第一个值 %2，而不是 %3</source>
        <translation>duplicate key (first at line %1): the first value %2 is used, not %3</translation>
    </message>
    <message>
        <source>不会读取: 图形按中心定位 (CoordType=1)</source>
        <translation>not read: the figure is placed by its centre (CoordType=1)</translation>
    </message>
    <message>
        <source>不会读取: 图形按边缘定位 (CoordType=0)</source>
        <translation>not read: the figure is placed by its edges (CoordType=0)</translation>
    </message>
    <message>
        <source>未知的键，%1 节不读取它</source>
        <translation>unknown key, not read by a %1 section</translation>
    </message>
    <message>
        <source>；是不是 %1？</source>
        <translation>; did you mean %1?</translation>
    </message>
    <message>
        <source>小于 0: 图形之间没有停顿</source>
        <translation>below 0: no pause between the figures</translation>
    </message>
    <message>
        <source>超出图片文件夹: 图片不会被打开，图形显示 &quot;Cannot open file&quot;</source>
        <translation>leaves the picture folder: the picture is never opened and the figure shows &quot;Cannot open file&quot;</translation>
    </message>
    <message>
        <source>在第一节之前: 不会被读取</source>
        <translation>before the first section: never read</translation>
    </message>
    <message>
        <source>重复的节 (首次出现在第 %1 行): 不读取它的键；第 %1 行的图形在此处再播放一次</source>
        <translation>duplicate section (first at line %1): its keys are not read; the figure of line %1 plays once more here</translation>
    </message>
    <message>
        <source>重复的节 (首次出现在第 %1 行): 不读取它的键</source>
        <translation>duplicate section (first at line %1): its keys are not read</translation>
    </message>
    <message>
        <source>未使用: 第 %1 行的设置节在后面，以它为准</source>
        <translation>not used: the settings section at line %1 comes later and wins</translation>
    </message>
    <message>
        <source>%1 秒</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source> (条纹宽 %1 像素: %2 %3 / ColumnCount %4 / ColumnWidth %5 应不小于 2)</source>
        <translation> (stripes %1 px wide: %2 %3 / ColumnCount %4 / ColumnWidth %5 must come to 2 or more)</translation>
    </message>
    <message>
        <source>高度</source>
        <translation>height</translation>
    </message>
    <message>
        <source>宽度</source>
        <translation>width</translation>
    </message>
    <message>
        <source>图形显示 &quot;%1&quot;%2</source>
        <translation>the figure shows &quot;%1&quot;%2</translation>
    </message>
    <message>
        <source>立即结束 (播放 %1 毫秒): 看不到任何东西</source>
        <translation>ends at once (plays %1 ms): nothing is seen</translation>
    </message>
    <message>
        <source>%1 后仍在播放: 图形不会自行结束 (检查到此为止)</source>
        <translation>still playing after %1: the figure does not end on its own (the check stops there)</translation>
    </message>
    <message>
        <source>图形之后的停顿在 %1 内不会结束</source>
        <translation>the pause after a figure does not end within %1</translation>
    </message>
    <message>
        <source>文件不存在</source>
        <translation>no such file</translation>
    </message>
    <message>
        <source>无法读取: 程序显示 &quot;Cannot open file&quot;</source>
        <translation>cannot be read: the program shows &quot;Cannot open file&quot;</translation>
    </message>
    <message>
        <source>没有可播放的图形</source>
        <translation>no figure to play</translation>
    </message>
    <message>
        <source>%1: %2 个图形，屏幕 %3x%4</source>
        <translation>%1: %2 figures at %3x%4</translation>
    </message>
    <message>
        <source>背景 %1，每个图形之后停顿 %2 毫秒</source>
        <translation>backdrop %1, pause %2 ms after each figure</translation>
    </message>
    <message>
        <source>背景 %1，图形之间没有停顿</source>
        <translation>backdrop %1, no pause between the figures</translation>
    </message>
    <message>
        <source>没有背景，没有停顿 (没有 ObjectType=7 的节)</source>
        <translation>no backdrop, no pause (no section of ObjectType=7)</translation>
    </message>
    <message>
        <source>%1  [%2] %3: 未开始</source>
        <translation>%1  [%2] %3: not started</translation>
    </message>
    <message>
        <source>%1  等待 %2</source>
        <translation>%1  wait %2</translation>
    </message>
    <message>
        <source>，仍在播放</source>
        <translation> and still playing</translation>
    </message>
    <message>
        <source>总计 %1</source>
        <translation>total %1</translation>
    </message>
    <message>
        <source>总计超过 %1 (之后不再播放)</source>
        <translation>total more than %1 (not played further)</translation>
    </message>
    <message>
        <source>不是颜色: %1 (整数 蓝*65536 + 绿*256 + 红，十六进制 $BBGGRR 或 0xBBGGRR，或 #RRGGBB)；按 0 (黑色) 读取</source>
        <translation>not a colour: %1 (a whole number blue*65536 + green*256 + red, hexadecimal $BBGGRR or 0xBBGGRR, or #RRGGBB); read as 0 (black)</translation>
    </message>
</context>
<context>
    <name>ScriptLoader</name>
    <message>
        <source>Cannot open file: </source>
        <translation>Cannot open file: </translation>
    </message>
    <message>
        <source>脚本超过 %1 字节的上限, 不会播放</source>
        <translation>the script is over the limit of %1 bytes and is not played</translation>
    </message>
    <message>
        <source>脚本超过 %1 节的上限, 不会播放</source>
        <translation>the script is over the limit of %1 sections and is not played</translation>
    </message>
</context>
<context>
    <name>ScriptRender</name>
    <message>
        <source>用法: mirovale --render 脚本.ini [--size 宽x高] --at 秒 --out 画面.png
      mirovale --render 脚本.ini [--size 宽x高] --sheet 联系表.png [--every 秒]
      其他选项: --colors 颜色1,颜色2  --image-dir 图片文件夹</source>
        <translation>Usage: mirovale --render SCRIPT.ini [--size WxH] --at SECONDS --out FRAME.png
      mirovale --render SCRIPT.ini [--size WxH] --sheet SHEET.png [--every SECONDS]
      Other options: --colors C1,C2  --image-dir PICTURE-FOLDER</translation>
    </message>
    <message>
        <source>%1 秒: 程序在此显示消息框: %2</source>
        <translation>%1 s: the program shows a message box here: %2</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>start</translation>
    </message>
    <message>
        <source>停顿</source>
        <translation>pause</translation>
    </message>
    <message>
        <source>无法写入文件: %1</source>
        <translation>cannot write the file: %1</translation>
    </message>
    <message>
        <source>多余的参数: %1</source>
        <translation>extra argument: %1</translation>
    </message>
    <message>
        <source>未知选项: %1</source>
        <translation>unknown option: %1</translation>
    </message>
    <message>
        <source>%1 只能给一次</source>
        <translation>%1 may be given once only</translation>
    </message>
    <message>
        <source>%1 后面缺少值</source>
        <translation>%1 needs a value</translation>
    </message>
    <message>
        <source>屏幕尺寸应为 宽x高，每边 1 到 %1: %2</source>
        <translation>the screen size must be WxH, each side 1 to %1: %2</translation>
    </message>
    <message>
        <source>--at 应为 0 到 %1 之间的秒数: %2</source>
        <translation>--at must be seconds from 0 to %1: %2</translation>
    </message>
    <message>
        <source>--every 应为大于 0 的秒数: %1</source>
        <translation>--every must be seconds greater than 0: %1</translation>
    </message>
    <message>
        <source>缺少脚本文件</source>
        <translation>no script file given</translation>
    </message>
    <message>
        <source>--at/--out 与 --sheet 不能同时使用</source>
        <translation>--at/--out and --sheet cannot be used together</translation>
    </message>
    <message>
        <source>缺少 --out</source>
        <translation>--out is missing</translation>
    </message>
    <message>
        <source>缺少 --at</source>
        <translation>--at is missing</translation>
    </message>
    <message>
        <source>--every 只用于 --sheet</source>
        <translation>--every is for --sheet only</translation>
    </message>
    <message>
        <source>无法读取脚本: %1</source>
        <translation>cannot read the script: %1</translation>
    </message>
    <message>
        <source>找不到图片文件夹: %1</source>
        <translation>picture folder not found: %1</translation>
    </message>
    <message>
        <source>可视化在 %1 秒时已结束，此后屏幕上没有本程序的窗口</source>
        <translation>the visualization ended at %1 s; after that none of the program&apos;s windows is on the screen</translation>
    </message>
    <message>
        <source>联系表最多 %1 帧：每 %2 秒一帧时，脚本在 %3 秒后仍在播放；请用更大的 --every</source>
        <translation>a contact sheet holds at most %1 frames: with a frame every %2 s the script still plays after %3 s; choose a larger --every</translation>
    </message>
    <message>
        <source>--colors 应为以逗号分开的两个颜色（设置文件中的数值，或 #RRGGBB）: %1</source>
        <translation>--colors must be two colours separated by a comma (numbers as in the settings file, or #RRGGBB): %1</translation>
    </message>
    <message>
        <source>需要 --at 和 --out，或 --sheet</source>
        <translation>give --at and --out, or --sheet</translation>
    </message>
</context>
<context>
    <name>TDrawGrid</name>
    <message>
        <source>Error width or height</source>
        <translation>Error width or height</translation>
    </message>
</context>
<context>
    <name>TDrawImage</name>
    <message>
        <source>Cannot open file: </source>
        <translation>Cannot open file: </translation>
    </message>
</context>
<context>
    <name>TEyeTestPage</name>
    <message>
        <source>测试</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>开始测试</source>
        <translation>&amp;Start test</translation>
    </message>
    <message>
        <source>停止测试</source>
        <translation>S&amp;top test</translation>
    </message>
    <message>
        <source>选项</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>测试类型:</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>困难度:</source>
        <translation>Level:</translation>
    </message>
    <message>
        <source>请点击与其他三个颜色不同的正方体</source>
        <translation>Click the square that differs from the other three</translation>
    </message>
    <message>
        <source>正确:</source>
        <translation>Right:</translation>
    </message>
    <message>
        <source>错误:</source>
        <translation>Wrong:</translation>
    </message>
    <message>
        <source>结果:  </source>
        <translation>Score:  </translation>
    </message>
    <message>
        <source>开始 </source>
        <translation>Start </translation>
    </message>
    <message>
        <source>正确:     </source>
        <translation>Right:     </translation>
    </message>
    <message>
        <source>错误: </source>
        <translation>Wrong: </translation>
    </message>
    <message>
        <source>TestColorDelt Error</source>
        <translation>TestColorDelt Error</translation>
    </message>
    <message>
        <source>结</source>
        <translation>End</translation>
    </message>
    <message>
        <source>开始二十道题的测验</source>
        <translation>Starts a test of twenty tasks</translation>
    </message>
    <message>
        <source>停止正在进行的测验</source>
        <translation>Stops the running test</translation>
    </message>
    <message>
        <source>找出颜色、线条或符号不同的面板</source>
        <translation>Find the panel whose color, lines or letter differ</translation>
    </message>
    <message>
        <source>测验开始时的难度</source>
        <translation>How hard the test starts</translation>
    </message>
    <message>
        <source>勾选时面板为白色, 否则为黑色</source>
        <translation>White panels when ticked, else black</translation>
    </message>
    <message>
        <source>面板 %1</source>
        <translation>panel %1</translation>
    </message>
    <message>
        <source>测验中按 %1 键选择, 或按空格键选择有焦点的面板</source>
        <translation>In a test, press %1 to choose it, or Space on the focused panel</translation>
    </message>
    <message>
        <source>视力记录</source>
        <translation>History</translation>
    </message>
    <message>
        <source>近来的结果比以往低, 如果持续, 建议请验光师检查</source>
        <translation>Your recent results are lower than before. If this goes on, consider having an optometrist check your eyes.</translation>
    </message>
</context>
<context>
    <name>TEyeTestTable</name>
    <message>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Completed</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stopped</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>Started</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>困难度</source>
        <translation>Difficulty</translation>
    </message>
    <message>
        <source>正确</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Wrong</translation>
    </message>
    <message>
        <source>成绩</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Result</translation>
    </message>
</context>
<context>
    <name>TFmAbout</name>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>产品信息</source>
        <translation>Product information</translation>
    </message>
    <message>
        <source>版本:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>版本: 2.0</source>
        <translation>Version 2.0</translation>
    </message>
    <message>
        <source>活动来源: </source>
        <translation>Activity source: </translation>
    </message>
    <message>
        <source>无</source>
        <translation>none</translation>
    </message>
    <message>
        <source>在浏览器中打开网站</source>
        <translation>Opens the web site in your browser</translation>
    </message>
    <message>
        <source>关闭此窗口</source>
        <translation>Closes this window</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>mic</translation>
    </message>
    <message>
        <source>摄像头</source>
        <translation>camera</translation>
    </message>
    <message>
        <source>屏幕</source>
        <translation>screen</translation>
    </message>
    <message>
        <source>通话: </source>
        <translation>Calls: </translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>TFmBackGround</name>
    <message>
        <source>Esc 停止 · 空格 暂停/继续</source>
        <translation>Esc stop · Space pause/resume</translation>
    </message>
    <message>
        <source>我们会在屏幕生成不同形状的图案,
并且持续几秒,以达到放松眼睛的效果.</source>
        <translation>We draw shapes on the screen, each for a few seconds,
to let your eyes relax.</translation>
    </message>
    <message>
        <source>已暂停</source>
        <translation>Paused</translation>
    </message>
</context>
<context>
    <name>TFmEyeBreak</name>
    <message>
        <source>单击结束休息</source>
        <translation>Click to end the break</translation>
    </message>
    <message>
        <source>看向 6 米以外</source>
        <translation>Look 6 m away</translation>
    </message>
</context>
<context>
    <name>TFmStartNotice</name>
    <message>
        <source>跳过这次</source>
        <translation>Skip this one</translation>
    </message>
    <message>
        <source>现在开始</source>
        <translation>Start now</translation>
    </message>
    <message>
        <source>推迟 %1 分钟</source>
        <translation>Postpone %1 min</translation>
    </message>
    <message>
        <source>视觉训练将在 %1 秒后开始</source>
        <translation>Training starts in %1 s</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>提醒</source>
        <translation>Reminders</translation>
    </message>
    <message>
        <source>选项</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>视力测验</source>
        <translation>Eye test</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>&amp;Apply</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>A&amp;bout</translation>
    </message>
    <message>
        <source>离开</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>已经运行</source>
        <translation>Already running</translation>
    </message>
    <message>
        <source>Cannot open file: </source>
        <translation>Cannot open file: </translation>
    </message>
    <message>
        <source>你确实要退出程序吗?</source>
        <translation>Do you really want to quit?</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>Unable to write to %1</translation>
    </message>
    <message>
        <source>视觉训练开始前多久通知</source>
        <translation>How long before eye training the notice comes</translation>
    </message>
    <message>
        <source>在通知中推迟时推迟多久</source>
        <translation>How long Postpone in the notice waits</translation>
    </message>
    <message>
        <source>全屏工作或屏幕保护程序运行时晚些开始</source>
        <translation>Starts later during full-screen work or a screen saver</translation>
    </message>
    <message>
        <source>训练开始时在屏幕底部显示按键提示</source>
        <translation>Shows the keys&apos; hint at the bottom when training starts</translation>
    </message>
    <message>
        <source>保存设置并隐藏窗口</source>
        <translation>Saves the settings and hides the window</translation>
    </message>
    <message>
        <source>保存设置</source>
        <translation>Saves the settings</translation>
    </message>
    <message>
        <source>不保存, 隐藏窗口</source>
        <translation>Hides the window without saving</translation>
    </message>
    <message>
        <source>打开帮助页面</source>
        <translation>Opens the help page</translation>
    </message>
    <message>
        <source>显示版本等信息</source>
        <translation>Shows the version and more</translation>
    </message>
    <message>
        <source>退出程序</source>
        <translation>Quits the program</translation>
    </message>
    <message>
        <source>%1 挡住了程序的单实例锁, 程序可能会运行两次。请把它移走。</source>
        <translation>%1 is in the way of the program&apos;s single-instance lock, so the program may run twice. Please move it away.</translation>
    </message>
    <message>
        <source>其他程序使用麦克风或摄像头或共享屏幕时晚些开始</source>
        <translation>Starts later while another program uses a microphone or camera, or the screen is shared</translation>
    </message>
</context>
<context>
    <name>THelpWindow</name>
    <message>
        <source>Mirovale 帮助</source>
        <translation>Mirovale Help</translation>
    </message>
</context>
<context>
    <name>THistoryRecorder</name>
    <message>
        <source>记录文件 %1 无法使用 (%2)，已改名为 %3。已开始新的记录文件。</source>
        <translation>The history file %1 cannot be used (%2) and was renamed to %3. A new history file has been started.</translation>
    </message>
    <message>
        <source>无法写入记录文件 %1: %2
程序照常运行，已保存的记录不受影响。本次运行中不再提示此错误。</source>
        <translation>Cannot write the history file %1: %2
The program runs on and what was stored is kept. This error is not shown again in this run.</translation>
    </message>
</context>
<context>
    <name>THistoryStore</name>
    <message>
        <source>不是文件</source>
        <translation>not a file</translation>
    </message>
    <message>
        <source>不是 SQLite 数据库</source>
        <translation>not an SQLite database</translation>
    </message>
    <message>
        <source>无法创建文件夹 %1</source>
        <translation>cannot make the folder %1</translation>
    </message>
    <message>
        <source>完整性检查失败</source>
        <translation>the integrity check failed</translation>
    </message>
    <message>
        <source>没有版本号</source>
        <translation>no version number</translation>
    </message>
    <message>
        <source>不是本程序的记录文件</source>
        <translation>not a history file of this program</translation>
    </message>
    <message>
        <source>来自较新的程序版本 (版本 %1)</source>
        <translation>made by a newer version of the program (version %1)</translation>
    </message>
    <message>
        <source>无法使用 WAL 日志</source>
        <translation>the WAL journal cannot be used</translation>
    </message>
    <message>
        <source>无法改名: %1</source>
        <translation>cannot rename: %1</translation>
    </message>
    <message>
        <source>无法改名</source>
        <translation>cannot rename</translation>
    </message>
    <message>
        <source>记录文件未打开</source>
        <translation>the history file is not open</translation>
    </message>
</context>
<context>
    <name>THistoryWindow</name>
    <message>
        <source>视力记录</source>
        <translation>History</translation>
    </message>
    <message>
        <source>视力测验</source>
        <translation>Eye tests</translation>
    </message>
    <message>
        <source>视觉训练</source>
        <translation>Visualizations</translation>
    </message>
    <message>
        <source>时间范围:</source>
        <translation>Range:</translation>
    </message>
    <message>
        <source>最近 %1 天</source>
        <translation>Last %1 days</translation>
    </message>
    <message>
        <source>导出 CSV</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <source>成绩</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>成绩 (%)</source>
        <translation>Score (%)</translation>
    </message>
    <message>
        <source>%1
成绩: %2%
困难度: %3</source>
        <translation>%1
Score: %2%
Difficulty: %3</translation>
    </message>
    <message>
        <source>每天的视觉训练</source>
        <translation>Visualizations per day</translation>
    </message>
    <message>
        <source>播放完毕</source>
        <translation>Played to the end</translation>
    </message>
    <message>
        <source>提前停止</source>
        <translation>Stopped early</translation>
    </message>
    <message>
        <source>次数</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>%1
播放完毕: %2
提前停止: %3</source>
        <translation>%1
Played to the end: %2
Stopped early: %3</translation>
    </message>
    <message>
        <source>CSV 文件 (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>无法导出到 %1: %2</source>
        <translation>Cannot export to %1: %2</translation>
    </message>
    <message>
        <source>要删除全部视力记录吗？删除后无法恢复。</source>
        <translation>Delete the whole history? It cannot be undone.</translation>
    </message>
    <message>
        <source>无法清除记录: %1</source>
        <translation>Cannot clear the history: %1</translation>
    </message>
    <message>
        <source>导出 CSV</source>
        <comment>button</comment>
        <translation>&amp;Export CSV</translation>
    </message>
    <message>
        <source>清除记录</source>
        <comment>button</comment>
        <translation>C&amp;lear history</translation>
    </message>
    <message>
        <source>关闭</source>
        <comment>button</comment>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>最近五次的中位数</source>
        <translation>Median of the last five</translation>
    </message>
</context>
<context>
    <name>TIniFile</name>
    <message>
        <source>设置文件 %1 大于 %2 字节, 不是本程序的设置文件。程序不读取也不改写它, 以默认设置运行; 请把它移走或改小, 然后重新启动程序。</source>
        <translation>The settings file %1 is larger than %2 bytes, too large to be this program&apos;s. The program neither reads nor overwrites it and runs with its default settings; move it away or make it smaller, then start the program again.</translation>
    </message>
</context>
<context>
    <name>TOptionsPage</name>
    <message>
        <source>一般设置</source>
        <translation>General</translation>
    </message>
    <message>
        <source>随系统启动</source>
        <translation>Start at &amp;login</translation>
    </message>
    <message>
        <source>适用全部用户 </source>
        <translation>For all &amp;users </translation>
    </message>
    <message>
        <source>视觉训练</source>
        <translation>Eye training</translation>
    </message>
    <message>
        <source>自动启动</source>
        <translation>Auto&amp;matic</translation>
    </message>
    <message>
        <source>手动启动</source>
        <translation>B&amp;y hand</translation>
    </message>
    <message>
        <source>训练间隔时间</source>
        <translation>Interval</translation>
    </message>
    <message>
        <source>分钟.</source>
        <translation>min.</translation>
    </message>
    <message>
        <source>优先</source>
        <translation>Priority</translation>
    </message>
    <message>
        <source>用户操作频繁时启动</source>
        <translation>&amp;Even while busy</translation>
    </message>
    <message>
        <source>用户无操作时启动</source>
        <translation>&amp;Wait until idle</translation>
    </message>
    <message>
        <source>启动视觉训练</source>
        <translation>&amp;Start training</translation>
    </message>
    <message>
        <source>停止视觉训练</source>
        <translation>S&amp;top training</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Colors</translation>
    </message>
    <message>
        <source>默认颜色</source>
        <translation>&amp;Default colors</translation>
    </message>
    <message>
        <source>第一颜色</source>
        <translation>Color &amp;1</translation>
    </message>
    <message>
        <source>第二颜色</source>
        <translation>Color &amp;2</translation>
    </message>
    <message>
        <source>登录时启动本程序</source>
        <translation>Starts the program when you log in</translation>
    </message>
    <message>
        <source>为这台电脑的全部用户随系统启动</source>
        <translation>Starts with the system for every user of this computer</translation>
    </message>
    <message>
        <source>每隔所选的时间启动视觉训练</source>
        <translation>Starts eye training at the chosen interval</translation>
    </message>
    <message>
        <source>只用按钮或菜单启动视觉训练</source>
        <translation>Starts eye training only from the buttons or the menu</translation>
    </message>
    <message>
        <source>两次视觉训练之间的分钟数</source>
        <translation>Minutes between two eye trainings</translation>
    </message>
    <message>
        <source>时间一到就启动</source>
        <translation>Starts as soon as the time is up</translation>
    </message>
    <message>
        <source>等到用户不操作时再启动</source>
        <translation>Waits until the user is idle</translation>
    </message>
    <message>
        <source>现在开始一次视觉训练</source>
        <translation>Starts eye training now</translation>
    </message>
    <message>
        <source>停止正在进行的视觉训练</source>
        <translation>Stops the running eye training</translation>
    </message>
    <message>
        <source>使用训练脚本自己的颜色</source>
        <translation>Uses the training scripts&apos; own colors</translation>
    </message>
    <message>
        <source>第一颜色的色样</source>
        <translation>Sample of the first color</translation>
    </message>
    <message>
        <source>第二颜色的色样</source>
        <translation>Sample of the second color</translation>
    </message>
</context>
<context>
    <name>TRemindersPage</name>
    <message>
        <source>开始前通知</source>
        <translation>Notice before a start</translation>
    </message>
    <message>
        <source>提前通知</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>不通知</source>
        <translation>None</translation>
    </message>
    <message>
        <source>10 秒</source>
        <translation>10 s</translation>
    </message>
    <message>
        <source>30 秒</source>
        <translation>30 s</translation>
    </message>
    <message>
        <source>60 秒</source>
        <translation>60 s</translation>
    </message>
    <message>
        <source>推迟时间</source>
        <translation>Postpone by</translation>
    </message>
    <message>
        <source>5 分钟</source>
        <translation>5 min</translation>
    </message>
    <message>
        <source>10 分钟</source>
        <translation>10 min</translation>
    </message>
    <message>
        <source>15 分钟</source>
        <translation>15 min</translation>
    </message>
    <message>
        <source>勿扰</source>
        <translation>Do not disturb</translation>
    </message>
    <message>
        <source>全屏窗口或屏幕保护程序运行时推迟</source>
        <translation>&amp;Wait during full screen or screen saver</translation>
    </message>
    <message>
        <source>训练中</source>
        <translation>During training</translation>
    </message>
    <message>
        <source>提示 (Esc 停止 · 空格 暂停/继续)</source>
        <translation>Hi&amp;nt (Esc stop · Space pause/resume)</translation>
    </message>
    <message>
        <source>通话或共享屏幕时推迟</source>
        <translation>Wait during a call or screen &amp;sharing</translation>
    </message>
    <message>
        <source>护眼休息</source>
        <translation>Eye breaks</translation>
    </message>
    <message>
        <source>定时看远处并眨眼</source>
        <translation>Look far away and blink, now and then</translation>
    </message>
    <message>
        <source>每隔</source>
        <translation>Every</translation>
    </message>
    <message>
        <source> 分钟</source>
        <translation> min</translation>
    </message>
    <message>
        <source>每次</source>
        <translation>For</translation>
    </message>
    <message>
        <source> 秒</source>
        <translation> s</translation>
    </message>
    <message>
        <source>不时在每个显示器上提示看远处并跟着画出的眼睛眨眼</source>
        <translation>Now and then, asks on every monitor to look far away and blink with a drawn eye</translation>
    </message>
    <message>
        <source>上次护眼休息结束后多少分钟再休息</source>
        <translation>Minutes from the end of one eye break to the next</translation>
    </message>
    <message>
        <source>每次护眼休息显示多少秒</source>
        <translation>Seconds each eye break shows</translation>
    </message>
</context>
<context>
    <name>TScheduler</name>
    <message>
        <source>训练间隔时间无效 (&quot;StartInterval&quot; = %1)。请选择训练间隔时间并保存设置。</source>
        <translation>Invalid training interval (&quot;StartInterval&quot; = %1). Choose an interval and save the settings.</translation>
    </message>
    <message>
        <source>等待通话结束</source>
        <translation>Waiting for the call to end</translation>
    </message>
    <message>
        <source>等待全屏或锁屏结束</source>
        <translation>Waiting for full screen or lock to end</translation>
    </message>
    <message>
        <source>等待用户空闲</source>
        <translation>Waiting until idle</translation>
    </message>
    <message>
        <source>手动模式</source>
        <translation>Manual mode</translation>
    </message>
    <message>
        <source>下次视觉训练: %1 分钟后</source>
        <translation>Next training in %1 min</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>Unable to write to %1</translation>
    </message>
    <message>
        <source>提醒已暂停至 %1</source>
        <translation>Reminders paused until %1</translation>
    </message>
    <message>
        <source>提醒已暂停至明天 %1</source>
        <translation>Reminders paused until tomorrow %1</translation>
    </message>
</context>
<context>
    <name>TTrayMenu</name>
    <message>
        <source>选项</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>视力测试</source>
        <translation>Eye test</translation>
    </message>
    <message>
        <source>视力记录</source>
        <translation>History</translation>
    </message>
    <message>
        <source>视觉训练</source>
        <translation>Eye training</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>A&amp;bout</translation>
    </message>
    <message>
        <source>离开</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>现在休息</source>
        <translation>Rest now</translation>
    </message>
    <message>
        <source>暂停提醒</source>
        <translation>Pause reminders</translation>
    </message>
    <message>
        <source>1 小时</source>
        <translation>For 1 hour</translation>
    </message>
    <message>
        <source>直到明天</source>
        <translation>Until tomorrow</translation>
    </message>
    <message>
        <source>恢复</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>Cannot open file: </source>
        <translation>Cannot open file: </translation>
    </message>
</context>
<context>
    <name>TVisualizationTable</name>
    <message>
        <source>定时</source>
        <translation>Interval</translation>
    </message>
    <message>
        <source>空闲时</source>
        <translation>When idle</translation>
    </message>
    <message>
        <source>手动</source>
        <translation>By hand</translation>
    </message>
    <message>
        <source>菜单</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>播放完毕</source>
        <translation>Played to the end</translation>
    </message>
    <message>
        <source>Esc 键</source>
        <translation>Esc key</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stopped</translation>
    </message>
    <message>
        <source>退出程序</source>
        <translation>Program quit</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>Started</translation>
    </message>
    <message>
        <source>脚本</source>
        <translation>Script</translation>
    </message>
    <message>
        <source>启动方式</source>
        <translation>Started by</translation>
    </message>
    <message>
        <source>结束方式</source>
        <translation>Ended by</translation>
    </message>
    <message>
        <source>播放 (秒)</source>
        <translation>Played (s)</translation>
    </message>
    <message>
        <source>暂停 (秒)</source>
        <translation>Paused (s)</translation>
    </message>
</context>
</TS>
