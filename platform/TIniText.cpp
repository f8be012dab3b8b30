#include "TIniText.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace {

constexpr char Bom[] = "\xEF\xBB\xBF";
constexpr qsizetype BomSize = 3;

bool IsSpace(char AChar) {
  // Only ASCII blanks match, so no byte of a multi-byte UTF-8 character is taken for a space.
  return AChar == ' ' || AChar == '\t' || AChar == '\r' || AChar == '\n' || AChar == '\v' ||
         AChar == '\f';
}

QByteArrayView Trimmed(QByteArrayView AText) {
  qsizetype Begin = 0;
  qsizetype End = AText.size();
  while (Begin < End && IsSpace(AText[Begin])) {
    ++Begin;
  }
  while (End > Begin && IsSpace(AText[End - 1])) {
    --End;
  }
  return AText.sliced(Begin, End - Begin);
}

QString Decoded(QByteArrayView AName) {
  // fromUtf8 would drop a leading BOM, and a name that starts with one is another name.
  return AName.isValidUtf8() && !AName.startsWith(Bom) ? QString::fromUtf8(AName)
                                                       : QString::fromLatin1(AName);
}

// "[name]": the name between the bracket and the first closing one, trimmed.
bool HeaderName(QByteArrayView ALine, QByteArrayView& AName) {
  const QByteArrayView Text = Trimmed(ALine);
  if (!Text.startsWith('[')) {
    return false;
  }
  const qsizetype Close = Text.indexOf(']');
  // Position 0 holds '[', so only a missing ']' fails here. "[ Main ] x" has Close at 7 and yields
  // "Main"; text after the bracket is ignored.
  if (Close <= 0) {
    return false;
  }
  AName = Trimmed(Text.sliced(1, Close - 1));
  return true;
}

// "key = value": false for comments and lines without a key before '='.
bool KeyLine(QByteArrayView ALine, QByteArrayView& AKey, QByteArrayView& AValue) {
  const QByteArrayView Text = Trimmed(ALine);
  if (Text.isEmpty() || Text.startsWith(';') || Text.startsWith('#')) {
    return false;
  }
  const qsizetype Eq = Text.indexOf('=');
  if (Eq <= 0) {
    return false;
  }
  AKey = Trimmed(Text.first(Eq));
  AValue = Trimmed(Text.sliced(Eq + 1));
  // One outer pair of quotes goes after the trimming, so blanks inside the quotes survive. The
  // size test keeps a lone quote from counting as both ends.
  if (AValue.size() >= 2 && AValue.startsWith('"') && AValue.endsWith('"')) {
    AValue = AValue.sliced(1, AValue.size() - 2);
  }
  return !AKey.isEmpty();
}

// FNV-1a over the UTF-16 units of a name key, so that two names with the same key have the same
// hash whichever way the key was made.
constexpr quint32 HashSeed = 2166136261u;
quint32 HashUnit(quint32 AHash, char16_t AUnit) {
  AHash = (AHash ^ (AUnit & 0xFFu)) * 16777619u;
  return (AHash ^ (AUnit >> 8)) * 16777619u;
}

quint32 HashOf(QStringView AKey) {
  quint32 Hash = HashSeed;
  for (const QChar Char : AKey) {
    Hash = HashUnit(Hash, Char.unicode());
  }
  return Hash;
}

bool IsBlankLastLine(const QByteArray& AText) {
  qsizetype End = AText.size();
  if (End > 0 && AText[End - 1] == '\n') {
    --End;
  }
  // Without this exit, lastIndexOf would get -1, which means the last character, and "\n" would
  // give Begin 1 with End 0.
  if (End == 0) {
    return true;
  }
  const qsizetype Begin = AText.lastIndexOf('\n', End - 1) + 1;
  QByteArrayView Line = QByteArrayView(AText).sliced(Begin, End - Begin);
  if (Begin == 0 && Line.startsWith(Bom)) {
    Line = Line.sliced(BomSize);
  }
  return Trimmed(Line).isEmpty();
}

} // namespace

QString TIniText::NameKey(QByteArrayView AName) {
  return Decoded(AName).toLower();
}

QString TIniText::NameKey(const QString& AName) {
  qsizetype Begin = 0;
  qsizetype End = AName.size();
  const auto Blank = [](QChar AChar) {
    // The range test must come first: the cast to char alone would cut U+0120 to 0x20 and turn a
    // letter into a blank.
    return AChar.unicode() < 0x80 && IsSpace(char(AChar.unicode()));
  };
  while (Begin < End && Blank(AName[Begin])) {
    ++Begin;
  }
  while (End > Begin && Blank(AName[End - 1])) {
    --End;
  }
  return AName.sliced(Begin, End - Begin).toLower();
}

namespace {

// The hash of NameKey(AName) without making the key when the name is ASCII, as nearly every one
// is: an ASCII name decodes to itself and lowercases byte for byte.
quint32 NameHashOf(QByteArrayView AName) {
  quint32 Hash = HashSeed;
  for (const char Char : AName) {
    if (uchar(Char) >= 0x80) {
      return HashOf(TIniText::NameKey(AName));
    }
    Hash = HashUnit(Hash, char16_t(Char >= 'A' && Char <= 'Z' ? Char - 'A' + 'a' : Char));
  }
  return Hash;
}

} // namespace

TIniText::TIniText(QByteArray ABytes) : FBytes(std::move(ABytes)) {}

bool TIniText::ScanToNextSection() const {
  if (FScanned) {
    return false;
  }
  if (FScanPos == 0 && FBytes.startsWith(Bom)) {
    FScanPos = BomSize;
  }
  while (FScanPos < FBytes.size()) {
    const TLine Line = LineAt(FScanPos);
    FScanPos = Line.Next;
    QByteArrayView Name;
    if (HeaderName(QByteArrayView(FBytes).sliced(Line.Begin, Line.Eol - Line.Begin), Name)) {
      FSections.push_back(TSection{Line.Begin, NameHashOf(Name)});
      return true;
    }
  }
  FScanned = true;
  return false;
}

TIniText::TLine TIniText::LineAt(qsizetype APos) const {
  const char* Data = FBytes.constData();
  const auto* Found =
      static_cast<const char*>(std::memchr(Data + APos, '\n', size_t(FBytes.size() - APos)));
  if (!Found) {
    return TLine{APos, FBytes.size(), FBytes.size()};
  }
  const qsizetype NewLine = Found - Data;
  // The test against APos keeps the '\r' check within this line. "a=1\r\n" read from 0 gives Eol 3
  // and Next 5.
  const qsizetype Eol = NewLine > APos && Data[NewLine - 1] == '\r' ? NewLine - 1 : NewLine;
  return TLine{APos, Eol, NewLine + 1};
}

QByteArrayView TIniText::HeaderNameOf(qsizetype ASection) const {
  const TLine Header = LineAt(FSections[size_t(ASection)].Begin);
  QByteArrayView Name;
  HeaderName(QByteArrayView(FBytes).sliced(Header.Begin, Header.Eol - Header.Begin), Name);
  return Name;
}

qsizetype TIniText::EndOf(qsizetype ASection) const {
  return size_t(ASection) + 1 < FSections.size() ? FSections[size_t(ASection) + 1].Begin
                                                 : FBytes.size();
}

const TIniText::TKeys& TIniText::KeysOf(qsizetype ASection) const {
  const TSection& Section = FSections[size_t(ASection)];
  if (Section.Keys < 0) {
    TKeys Keys;
    const qsizetype End = EndOf(ASection);
    for (qsizetype Pos = LineAt(Section.Begin).Next; Pos < End;) {
      const TLine Line = LineAt(Pos);
      QByteArrayView Key;
      QByteArrayView Value;
      if (KeyLine(QByteArrayView(FBytes).sliced(Line.Begin, Line.Eol - Line.Begin), Key, Value)) {
        const qsizetype ValueBegin = Value.data() - FBytes.constData();
        const QString Name = NameKey(Key);
        if (!Keys.First.contains(Name)) {
          Keys.First.insert(Name, TKey{Line, ValueBegin, ValueBegin + Value.size()});
        }
        Keys.Last = Line;
      }
      Pos = Line.Next;
    }
    FKeys.push_back(std::move(Keys));
    Section.Keys = qint32(FKeys.size() - 1);
  }
  return FKeys[size_t(Section.Keys)];
}

qsizetype TIniText::Find(const QString& ASection) const {
  const QString Key = NameKey(ASection);
  const quint32 Hash = HashOf(Key);
  const auto Matches = [&](qsizetype AIndex) {
    return FSections[size_t(AIndex)].NameHash == Hash && NameKey(HeaderNameOf(AIndex)) == Key;
  };
  qsizetype Found = -1;
  const auto Known = FFound.constFind(Key);
  if (Known != FFound.constEnd()) {
    Found = *Known;
    if (Found < 0) {
      return -1; // the whole text was searched
    }
  } else {
    for (qsizetype I = 0; I < qsizetype(FSections.size()) && Found < 0; ++I) {
      Found = Matches(I) ? I : -1;
    }
    while (Found < 0 && ScanToNextSection()) {
      Found = Matches(qsizetype(FSections.size()) - 1) ? qsizetype(FSections.size()) - 1 : -1;
    }
    FFound.insert(Key, Found);
  }
  // A section is whole once the next one has been found or the text has ended.
  while (Found >= 0 && size_t(Found) + 1 >= FSections.size() && ScanToNextSection()) {
  }
  return Found;
}

QByteArray TIniText::LineEnd() const {
  // The first line end decides the style even when the text mixes both; text without one gets
  // "\n".
  const qsizetype NewLine = FBytes.indexOf('\n');
  return NewLine > 0 && FBytes[NewLine - 1] == '\r' ? QByteArray("\r\n") : QByteArray("\n");
}

QStringList TIniText::SectionNames() const {
  while (ScanToNextSection()) {
  }
  QStringList Names;
  Names.reserve(qsizetype(FSections.size()));
  for (qsizetype I = 0; I < qsizetype(FSections.size()); ++I) {
    Names << Decoded(HeaderNameOf(I));
  }
  return Names;
}

// Walks the text afresh instead of using the lazy index, which keeps neither loose lines nor
// repeated keys.
TIniText::TOutline TIniText::Outline() const {
  TOutline Outline;
  int Number = 1;
  for (qsizetype Pos = FBytes.startsWith(Bom) ? BomSize : 0; Pos < FBytes.size(); ++Number) {
    const TLine Line = LineAt(Pos);
    Pos = Line.Next;
    const QByteArrayView Text = QByteArrayView(FBytes).sliced(Line.Begin, Line.Eol - Line.Begin);
    QByteArrayView Name;
    QByteArrayView Value;
    if (HeaderName(Text, Name)) {
      Outline.Sections.push_back(TOutlineSection{Decoded(Name), Number, {}});
    } else if (KeyLine(Text, Name, Value)) {
      TOutlineKey Key{Decoded(Name), QString::fromUtf8(Value), Number};
      (Outline.Sections.empty() ? Outline.Loose : Outline.Sections.back().Keys)
          .push_back(std::move(Key));
    }
  }
  return Outline;
}

bool TIniText::Value(const QString& ASection, const QString& AKey, QString& AValue) const {
  const qsizetype Section = Find(ASection);
  if (Section < 0) {
    return false;
  }
  const TKeys& Keys = KeysOf(Section);
  const auto It = Keys.First.constFind(NameKey(AKey));
  if (It == Keys.First.constEnd()) {
    return false;
  }
  AValue = QString::fromUtf8(FBytes.constData() + It->ValueBegin, It->ValueEnd - It->ValueBegin);
  return true;
}

QByteArray TIniText::Written(const std::vector<TProfileWrite>& AWrites, bool& AChanged) const {
  // What the writes do to one section: new texts for its existing key lines, and the lines of
  // keys it did not have, in the order they were first written.
  struct TTouched {
    qsizetype Existing = -1;
    QString Name;
    QHash<QString, QByteArray> Replaced;
    std::vector<std::pair<QString, QByteArray>> Added;
  };
  std::vector<TTouched> Touched;
  QHash<QString, size_t> TouchedIndex;

  for (const TProfileWrite& Write : AWrites) {
    const QString SectionKey = NameKey(Write.Section);
    auto Slot = TouchedIndex.constFind(SectionKey);
    if (Slot == TouchedIndex.constEnd()) {
      Touched.push_back(TTouched{Find(Write.Section), Write.Section, {}, {}});
      Slot = TouchedIndex.insert(SectionKey, Touched.size() - 1);
    }
    TTouched& Section = Touched[*Slot];
    const QString KeyKey = NameKey(Write.Key);
    const QByteArray Value = Write.Value.toUtf8();
    const QByteArray Text = Write.Key.toUtf8() + '=' + Value;

    auto Added = std::find_if(Section.Added.begin(), Section.Added.end(),
                              [&](const auto& AAdded) { return AAdded.first == KeyKey; });
    if (Added != Section.Added.end()) {
      Added->second = Text;
      continue;
    }
    if (Section.Existing >= 0) {
      const TKeys& Keys = KeysOf(Section.Existing);
      const auto Old = Keys.First.constFind(KeyKey);
      if (Old != Keys.First.constEnd()) {
        const QByteArrayView OldValue =
            QByteArrayView(FBytes).sliced(Old->ValueBegin, Old->ValueEnd - Old->ValueBegin);
        if (OldValue == Value) {
          Section.Replaced.remove(KeyKey);
        } else {
          Section.Replaced.insert(KeyKey, Text);
        }
        continue;
      }
    }
    Section.Added.emplace_back(KeyKey, Text);
  }

  const QByteArray Eol = LineEnd();
  // Offset in the old text -> (where the old text resumes, what goes there instead).
  std::map<qsizetype, std::pair<qsizetype, QByteArray>> Edits;
  qsizetype Extra = 0;
  for (const TTouched& Section : Touched) {
    if (Section.Existing < 0) {
      continue;
    }
    const TKeys& Keys = KeysOf(Section.Existing);
    for (auto It = Section.Replaced.cbegin(); It != Section.Replaced.cend(); ++It) {
      const TLine& Line = Keys.First.value(It.key()).Line;
      QByteArray Text = It.value();
      Text.append(FBytes.constData() + Line.Eol, Line.Next - Line.Eol);
      Extra += Text.size();
      Edits.emplace(Line.Begin, std::make_pair(Line.Next, std::move(Text)));
    }
    if (!Section.Added.empty()) {
      const TLine After =
          Keys.Last ? *Keys.Last : LineAt(FSections[size_t(Section.Existing)].Begin);
      // An unterminated last line gets its line end before the new lines follow it.
      QByteArray Text = After.Next == After.Eol ? Eol : QByteArray();
      for (const auto& [Key, Line] : Section.Added) {
        Text += Line + Eol;
      }
      Extra += Text.size();
      Edits.emplace(After.Next, std::make_pair(After.Next, std::move(Text)));
    }
  }

  AChanged = !Edits.empty() || std::any_of(Touched.begin(), Touched.end(),
                                           [](const auto& A) { return A.Existing < 0; });
  if (!AChanged) {
    return FBytes;
  }
  QByteArray Out;
  Out.reserve(FBytes.size() + Extra + 64);
  qsizetype Pos = 0;
  for (const auto& [Offset, Edit] : Edits) {
    Out.append(FBytes.constData() + Pos, Offset - Pos);
    Out.append(Edit.second);
    Pos = Edit.first;
  }
  Out.append(FBytes.constData() + Pos, FBytes.size() - Pos);

  for (const TTouched& Section : Touched) {
    if (Section.Existing >= 0) {
      continue;
    }
    const qsizetype Start = Out.startsWith(Bom) ? BomSize : 0;
    if (Out.size() > Start) {
      if (!Out.endsWith('\n')) {
        Out += Eol;
      }
      if (!IsBlankLastLine(Out)) {
        Out += Eol;
      }
    }
    Out += '[' + Section.Name.toUtf8() + ']' + Eol;
    for (const auto& [Key, Line] : Section.Added) {
      Out += Line + Eol;
    }
  }
  return Out;
}
