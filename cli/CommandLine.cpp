/*
 * Answers options that begin with "--" before the program proper starts. RunCommandLine walks the
 * arguments, looks each candidate up in the Options table and hands the first match everything
 * after it; that handler's return value becomes the exit code. The same table feeds the usage
 * text, so a new row is both recognised and listed. Table texts are only marked for translation
 * and are looked up when printed, so a TAnswerLanguage must be alive by then.
 */
#include "CommandLine.h"

#include "ExportHistory.h"
#include "TAnswerLanguage.h"
#include "tools/TScriptCheck.h"
#include "tools/TScriptRender.h"
#include "tools/ToolArguments.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <optional>

#ifndef MIROVALE_VERSION
#error "MIROVALE_VERSION: the program's version, set by the build"
#endif

namespace {

// Runs an option with the arguments that follow it; returns the exit code.
using TOptionRun = int (*)(const QStringList& AArguments);

struct TOption {
  const char* Name;
  // Untranslated source text: the table exists before any translator is installed, so Usage passes
  // it through Tr.
  const char* Help;
  TOptionRun Run;
};

int ShowHelp(const QStringList& AArguments);
int ShowVersion(const QStringList& AArguments);

// One row per option: the usage lists them in this order.
const TOption Options[] = {
    {"--help", QT_TRANSLATE_NOOP("CommandLine", "显示本帮助并退出"), ShowHelp},
    {"--version", QT_TRANSLATE_NOOP("CommandLine", "显示版本并退出"), ShowVersion},
    {"--check",
     QT_TRANSLATE_NOOP("CommandLine", "脚本.ini [--size 宽x高] [--image-dir 目录]: 检查训练脚本，"
                                      "逐行列出问题并给出播放概要"),
     RunScriptCheck},
    {"--render",
     QT_TRANSLATE_NOOP("CommandLine",
                       "脚本.ini [--size 宽x高] --at 秒 --out 画面.png | --sheet 联系表.png "
                       "[--every 秒] [--colors 颜色1,颜色2] [--image-dir 目录]: 画出脚本播放到"
                       "某一时刻的屏幕，或整个过程的联系表"),
     RunRender},
    {"--export-history",
     QT_TRANSLATE_NOOP("CommandLine",
                       "文件.csv: 把全部视力记录 (视力测验和视觉训练) 写入 CSV 文件"),
     RunHistoryExport},
};

QString Tr(const char* AText) {
  return QCoreApplication::translate("CommandLine", AText);
}

QString Usage() {
  QStringList Names;
  for (const TOption& Option : Options) {
    Names << QString::fromLatin1(Option.Name);
  }
  const auto Row = [](const QString& AName, const QString& AHelp) {
    // A negative width pads on the right: "--help" is filled to 12 characters, while the 16 of
    // "--export-history" stay whole and push their help text along.
    return QStringLiteral("  %1  %2\n").arg(AName, -12).arg(AHelp);
  };
  QString Text =
      QCoreApplication::translate("CommandLine", "用法: mirovale [/minimize]\n") +
      QStringLiteral("      mirovale %1\n").arg(Names.join(QStringLiteral(" | "))) +
      QCoreApplication::translate("CommandLine",
                                  "在系统托盘中运行，定时播放视觉训练动画，并提供视力检查。\n") +
      u'\n' +
      Row(QStringLiteral("/minimize"),
          QCoreApplication::translate("CommandLine", "启动时不显示主窗口，只在系统托盘中显示图标"));
  for (const TOption& Option : Options) {
    Text += Row(QString::fromLatin1(Option.Name), Tr(Option.Help));
  }
  return Text;
}

int ShowHelp(const QStringList&) {
  // Has to outlive the call to Usage, whose texts are translated as they are put together.
  const TAnswerLanguage Language;
  return WriteText(stdout, Usage());
}

int ShowVersion(const QStringList&) {
  return WriteText(stdout, QStringLiteral("mirovale " MIROVALE_VERSION "\n"));
}

} // namespace

std::optional<int> RunCommandLine(int AArgc, const char* const* AArgv) {
  for (int I = 1; I < AArgc; ++I) {
    const QString Argument = QString::fromLocal8Bit(AArgv[I]);
    if (Argument == QStringLiteral("--")) {
      break;
    }
    if (!Argument.startsWith(QStringLiteral("--"))) {
      continue;
    }
    for (const TOption& Option : Options) {
      if (Argument == QLatin1String(Option.Name)) {
        QStringList Rest;
        // Later words are not examined here, even those with "--": for "--check a.ini --size
        // 800x600" the handler gets a.ini, --size and 800x600.
        for (int J = I + 1; J < AArgc; ++J) {
          Rest << QString::fromLocal8Bit(AArgv[J]);
        }
        return Option.Run(Rest);
      }
    }
    const TAnswerLanguage Language;
    WriteText(stderr,
              QCoreApplication::translate("CommandLine", "mirovale: 未知选项: %1\n").arg(Argument) +
                  Usage());
    return 2;
  }
  return std::nullopt;
}
