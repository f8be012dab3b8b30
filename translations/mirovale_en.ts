<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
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
</context>
<context>
    <name>TForm1</name>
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
</context>
</TS>
