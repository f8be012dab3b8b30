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
    <name>TFmBackGround</name>
    <message>
        <source>Esc 停止 · 空格 暂停/继续</source>
        <translation>Esc stop · Space pause/resume</translation>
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
    <message>
        <source>提醒</source>
        <translation>Reminders</translation>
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
        <translation>Wait during full screen or screen saver</translation>
    </message>
    <message>
        <source>训练中</source>
        <translation>During training</translation>
    </message>
    <message>
        <source>提示 (Esc 停止 · 空格 暂停/继续)</source>
        <translation>Hint (Esc stop · Space pause/resume)</translation>
    </message>
</context>
</TS>
