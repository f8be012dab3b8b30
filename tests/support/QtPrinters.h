#pragma once
// Readable gtest output for Qt types: without these, gtest prints a QString or QByteArray as a
// list of its code units, and a QPoint, QColor or QVariant as raw bytes. Every test program
// includes this header ahead of its own sources (mv_test_printers in tests/CMakeLists.txt), so
// that each Qt type prints the same way in every file of a program.
#include <QByteArray>
#include <QChar>
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QUrl>
#include <QVariant>
#include <ostream>

namespace MvPrinters {

// Quoted, with line ends, tabs, quotes, backslashes and other control characters escaped, so that
// "a\r\nb" and "a\nb" differ on the page.
inline void PrintQuoted(QStringView AText, std::ostream* AStream) {
  QString Out;
  Out.reserve(AText.size() + 2);
  Out += u'"';
  for (const QChar Char : AText) {
    switch (Char.unicode()) {
    case u'"':
      Out += QStringLiteral("\\\"");
      break;
    case u'\\':
      Out += QStringLiteral("\\\\");
      break;
    case u'\n':
      Out += QStringLiteral("\\n");
      break;
    case u'\r':
      Out += QStringLiteral("\\r");
      break;
    case u'\t':
      Out += QStringLiteral("\\t");
      break;
    default:
      if (Char.unicode() < 0x20 || Char.unicode() == 0x7F) {
        Out += QStringLiteral("\\x%1").arg(Char.unicode(), 2, 16, QLatin1Char('0'));
      } else {
        Out += Char;
      }
    }
  }
  Out += u'"';
  *AStream << Out.toStdString();
}

// What Qt's own debug stream writes for the value, e.g. QRect(0,0 10x20).
template <class T> void PrintDebug(const T& AValue, std::ostream* AStream) {
  QString Text;
  QDebug(&Text).nospace() << AValue;
  *AStream << Text.toStdString();
}

} // namespace MvPrinters

inline void PrintTo(const QString& AText, std::ostream* AStream) {
  MvPrinters::PrintQuoted(AText, AStream);
}
inline void PrintTo(QStringView AText, std::ostream* AStream) {
  MvPrinters::PrintQuoted(AText, AStream);
}
inline void PrintTo(QChar AChar, std::ostream* AStream) {
  *AStream << '\'' << QString(AChar).toStdString() << "' (U+"
           << QString::number(AChar.unicode(), 16).rightJustified(4, u'0').toUpper().toStdString()
           << ')';
}
inline void PrintTo(const QStringList& AList, std::ostream* AStream) {
  *AStream << '[';
  for (qsizetype I = 0; I < AList.size(); ++I) {
    *AStream << (I > 0 ? ", " : "");
    MvPrinters::PrintQuoted(AList[I], AStream);
  }
  *AStream << ']';
}
// Bytes as text where they are UTF-8; the escapes show the rest.
inline void PrintTo(const QByteArray& ABytes, std::ostream* AStream) {
  *AStream << "b";
  MvPrinters::PrintQuoted(QString::fromUtf8(ABytes), AStream);
}
inline void PrintTo(const QColor& AColor, std::ostream* AStream) {
  *AStream << (AColor.isValid() ? AColor.name(QColor::HexArgb).toStdString() : "QColor(invalid)");
}
inline void PrintTo(const QUrl& AUrl, std::ostream* AStream) {
  *AStream << "QUrl(" << AUrl.toString().toStdString() << ')';
}
inline void PrintTo(const QDate& AValue, std::ostream* AStream) {
  *AStream << (AValue.isValid() ? AValue.toString(Qt::ISODate).toStdString() : "QDate(invalid)");
}
inline void PrintTo(const QTime& AValue, std::ostream* AStream) {
  *AStream << (AValue.isValid() ? AValue.toString(Qt::ISODateWithMs).toStdString()
                                : "QTime(invalid)");
}
inline void PrintTo(const QDateTime& AValue, std::ostream* AStream) {
  *AStream << (AValue.isValid() ? AValue.toString(Qt::ISODateWithMs).toStdString()
                                : "QDateTime(invalid)");
}
inline void PrintTo(const QPoint& AValue, std::ostream* AStream) {
  MvPrinters::PrintDebug(AValue, AStream);
}
inline void PrintTo(const QPointF& AValue, std::ostream* AStream) {
  MvPrinters::PrintDebug(AValue, AStream);
}
inline void PrintTo(const QSize& AValue, std::ostream* AStream) {
  MvPrinters::PrintDebug(AValue, AStream);
}
inline void PrintTo(const QSizeF& AValue, std::ostream* AStream) {
  MvPrinters::PrintDebug(AValue, AStream);
}
inline void PrintTo(const QRect& AValue, std::ostream* AStream) {
  MvPrinters::PrintDebug(AValue, AStream);
}
inline void PrintTo(const QRectF& AValue, std::ostream* AStream) {
  MvPrinters::PrintDebug(AValue, AStream);
}
inline void PrintTo(const QVariant& AValue, std::ostream* AStream) {
  MvPrinters::PrintDebug(AValue, AStream);
}
