#pragma once
// The names of the eye test's types, of its standard difficulty and of its white panels: one text
// each, shown on the eye-test page and in the history window alike, in every language.
#include <QCoreApplication>
#include <QString>

// 0 colour, 1 lines, 2 symbols; another value as its number.
inline QString EyeTestTypeName(int AType) {
  switch (AType) {
  case 0:
    return QCoreApplication::translate("EyeTestNames", "颜色");
  case 1:
    return QCoreApplication::translate("EyeTestNames", "线条");
  case 2:
    return QCoreApplication::translate("EyeTestNames", "符号");
  default:
    return QString::number(AType);
  }
}

// The first item of the difficulty list.
inline QString StandardDifficultyName() {
  return QCoreApplication::translate("EyeTestNames", "默认");
}

// The check box of the white panels; a translation may give it a mnemonic, which a heading
// leaves out.
inline QString InvertedName(bool AMnemonic) {
  const QString Name = QCoreApplication::translate("EyeTestNames", "白色/黑色");
  return AMnemonic ? Name : QString(Name).remove(QLatin1Char('&'));
}
