/*
 * gtest finds these overloads by argument type and prints failed values as quoted text or a
 * bracketed list.
 */
#pragma once
// Readable gtest output for Qt strings.
#include <QString>
#include <QStringList>
#include <ostream>

// Must stay in the global namespace, where QString lives, for gtest to find it.
inline void PrintTo(const QString& AText, std::ostream* AStream) {
  *AStream << '"' << AText.toStdString() << '"';
}
inline void PrintTo(const QStringList& AList, std::ostream* AStream) {
  *AStream << '[' << AList.join(QStringLiteral(" | ")).toStdString() << ']';
}
