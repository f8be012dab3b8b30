// libFuzzer target: any bytes as Options.ini. A load, a save of the twelve keys and a reload
// through the store on disk: every key reads back as written, a second save of the same values
// changes nothing, and every line the save does not own is still there, byte for byte with its
// line end, in its order.
#include "FuzzSupport.h"
#include "platform/TIniText.h"

#include <QDir>
#include <QSet>
#include <QStringDecoder>
#include <memory>

namespace {

const QStringList Keys = {
    "Start with windows", "For all User", "Automation", "Manual",    "Priority",  "StartInterval",
    "Default Color",      "Color1",       "Color2",     "Dificulty", "Test type", "Invert Color"};

bool IsSpace(char AChar) {
  return AChar == ' ' || AChar == '\t' || AChar == '\r' || AChar == '\n' || AChar == '\v' ||
         AChar == '\f';
}

QByteArray Trimmed(const QByteArray& AText) {
  qsizetype Begin = 0;
  qsizetype End = AText.size();
  while (Begin < End && IsSpace(AText[Begin])) {
    ++Begin;
  }
  while (End > Begin && IsSpace(AText[End - 1])) {
    --End;
  }
  return AText.mid(Begin, End - Begin);
}

// A line's text and its line end: "\n", "\r\n", or none on an unterminated last line.
struct TLine {
  QByteArray Text;
  QByteArray End;
};

// The lines, leaving out blank lines and the lines of the keys the save owns (in any section:
// those outside [Options] are the same on both sides).
std::vector<TLine> Kept(const QByteArray& AText, const QSet<QByteArray>& AOwned,
                        bool ADropOptionsHeader) {
  std::vector<TLine> Lines;
  qsizetype Pos = AText.startsWith("\xEF\xBB\xBF") ? 3 : 0;
  if (Pos) {
    Lines.push_back({AText.left(3), "bom"});
  }
  while (Pos < AText.size()) {
    const qsizetype NewLine = AText.indexOf('\n', Pos);
    const qsizetype Next = NewLine < 0 ? AText.size() : NewLine + 1;
    qsizetype End = NewLine < 0 ? AText.size() : NewLine;
    if (NewLine > Pos && AText[NewLine - 1] == '\r') {
      --End;
    }
    TLine Line{AText.mid(Pos, End - Pos), AText.mid(End, Next - End)};
    Pos = Next;
    const QByteArray Text = Trimmed(Line.Text);
    const qsizetype Eq = Text.indexOf('=');
    const bool OwnedKey = Eq > 0 && !Text.startsWith(';') && !Text.startsWith('#') &&
                          AOwned.contains(Trimmed(Text.left(Eq)).toLower());
    if (Text.isEmpty() || OwnedKey ||
        (ADropOptionsHeader && Text.toLower() == QByteArrayLiteral("[options]"))) {
      continue;
    }
    Lines.push_back(Line);
  }
  return Lines;
}

// The same lines in the same order; an unterminated line of the input may have gained an end.
bool SameLines(const std::vector<TLine>& ABefore, const std::vector<TLine>& AAfter) {
  if (ABefore.size() != AAfter.size()) {
    return false;
  }
  for (size_t I = 0; I < ABefore.size(); ++I) {
    const bool Same = ABefore[I].End.isEmpty()
                          ? (AAfter[I].Text + AAfter[I].End).startsWith(ABefore[I].Text)
                          : ABefore[I].Text == AAfter[I].Text && ABefore[I].End == AAfter[I].End;
    if (!Same) {
      return false;
    }
  }
  return true;
}

struct TSettingsWorld {
  // On a memory file system where there is one: a save syncs the disk.
  QTemporaryDir Dir{QDir(QStringLiteral("/dev/shm")).exists()
                        ? QStringLiteral("/dev/shm/mv-fuzz-XXXXXX")
                        : QDir::tempPath() + QStringLiteral("/mv-fuzz-XXXXXX")};
  QString Path = Dir.filePath(QStringLiteral("Options.ini"));
};

TSettingsWorld* World = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  MakeFuzzWorld();
  World = new TSettingsWorld;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  const QByteArray Input(reinterpret_cast<const char*>(AData), qsizetype(ASize));
  {
    QFile File(World->Path);
    if (!File.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        File.write(Input) != Input.size()) {
      std::abort();
    }
  }
  // Values of every sign and length, taken from the input.
  std::vector<TProfileWrite> Writes;
  QSet<QByteArray> Owned;
  for (int I = 0; I < Keys.size(); ++I) {
    const int Value = ASize > 0 ? int(AData[size_t(I) % ASize]) * (I % 3 - 1) * 40503 : I;
    Writes.push_back({QStringLiteral("Options"), Keys[I], QString::number(Value)});
    Owned.insert(Keys[I].toUtf8().toLower());
  }

  TIniStore Store;
  QString Ignored;
  Store.ReadValue(World->Path, QStringLiteral("Options"), Keys[0], Ignored);
  const TIniStore::TUtf16 Utf16 = TIniStore::Utf16Of(Input);
  const auto Saved = [] {
    QFile File(World->Path);
    if (!File.open(QIODevice::ReadOnly)) {
      std::abort();
    }
    return File.readAll();
  };
  if (!Store.WriteValues(World->Path, Writes)) {
    // Only a UTF-16 file that would not come back byte for byte is refused, and it stays.
    if (Utf16 == TIniStore::TUtf16::No || Saved() != Input) {
      std::abort();
    }
    return 0;
  }
  // A UTF-16 file is compared line by line in its UTF-8 form.
  const auto AsText = [Utf16](const QByteArray& ABytes) {
    if (Utf16 == TIniStore::TUtf16::No) {
      return ABytes;
    }
    if (TIniStore::Utf16Of(ABytes) != Utf16) {
      std::abort(); // the byte order mark is kept
    }
    QStringDecoder Decoder(Utf16 == TIniStore::TUtf16::BigEndian ? QStringConverter::Utf16BE
                                                                 : QStringConverter::Utf16LE,
                           QStringConverter::Flag::ConvertInitialBom);
    return QString(Decoder.decode(ABytes)).toUtf8();
  };
  const QByteArray Before = AsText(Input);
  const QByteArray After = AsText(Saved());
  const bool HadOptions =
      TIniText(Before).SectionNames().contains(QStringLiteral("Options"), Qt::CaseInsensitive);
  TIniStore Reloaded;
  for (const TProfileWrite& Write : Writes) {
    QString Value;
    if (!Reloaded.ReadValue(World->Path, Write.Section, Write.Key, Value) || Value != Write.Value) {
      std::abort();
    }
  }
  bool Changed = true;
  TIniText(After).Written(Writes, Changed);
  if (Changed) {
    std::abort();
  }
  if (!SameLines(Kept(Before, Owned, false), Kept(After, Owned, !HadOptions))) {
    std::abort();
  }
  return 0;
}
