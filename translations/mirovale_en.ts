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
</context>
</TS>
