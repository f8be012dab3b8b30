/*
 * Turns tool arguments into checked values and reports a failed write as 1 instead of throwing.
 */
#include "ToolArguments.h"

#include "THeadless.h"

#include <QRegularExpression>

std::optional<TPoint> ParseScreenSize(const QString& AText) {
  // Five digits at most keep toInt from overflowing; 99999 still matches and is refused by the
  // range check below.
  static const QRegularExpression Pattern(
      QStringLiteral("^\\s*(\\d{1,5})\\s*[xX×]\\s*(\\d{1,5})\\s*$"));
  const QRegularExpressionMatch Match = Pattern.match(AText);
  if (!Match.hasMatch()) {
    return std::nullopt;
  }
  const int Width = Match.captured(1).toInt();
  const int Height = Match.captured(2).toInt();
  if (Width < 1 || Height < 1 || Width > MaxToolScreenSide || Height > MaxToolScreenSide) {
    return std::nullopt;
  }
  return TPoint{Width, Height};
}

QString ToolImageDir(const QString& ADir) {
  if (ADir.isEmpty()) {
    return THeadless::LayoutImageDir();
  }
  return ADir.endsWith(u'/') ? ADir : ADir + u'/';
}

int WriteText(std::FILE* AStream, const QString& AText) {
  const QByteArray Bytes = AText.toUtf8();
  const bool Written = std::fwrite(Bytes.constData(), 1, std::size_t(Bytes.size()), AStream) ==
                       std::size_t(Bytes.size());
  // fwrite may only fill the stream's buffer, so a full disk can first show up in the flush.
  return Written && std::fflush(AStream) == 0 ? 0 : 1;
}
