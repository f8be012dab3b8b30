/*
 * Compares the outline of a script with the keys the loader reported reading and adds a problem
 * for each mismatch. CheckScriptText walks the sections in file order: the first of a name is
 * checked for duplicate keys, then for its type, then key by key, while a later one takes over the
 * first one's type and gets a single note. Names are compared in the form NameKey gives them, and
 * the loader's reads must be filed under the same form. The returned plays point into the outline,
 * which therefore has to outlive them.
 */
#include "ScriptKeys.h"

#include "figures/TScriptSection.h"
#include "platform/TIniFile.h"
#include "script/FigureKinds.h"
#include "script/ScriptLoader.h"

#include <QStringList>
#include <algorithm>

namespace {

// The placement keys the loader reads by edges (CoordType 0) and by centre (CoordType 1).
const char* const EdgeKeys[] = {"Left", "Top", "Right", "Bottom"};
// Both tables need the same length: the range loop in CheckKeys chooses between them as arrays,
// and OtherPlacement searches exactly four names from a bare pointer.
const char* const CenterKeys[] = {"Center.X", "Center.Y", "Width", "Height"};

// The edit distance, ignoring case: the fewest letters added, dropped or replaced to turn A into
// B. Two swapped neighbours cost 2, so "Tpo" is 2 away from "Top".
int Distance(const QString& A, const QString& B) {
  std::vector<int> Row(std::size_t(B.size()) + 1);
  for (std::size_t J = 0; J < Row.size(); ++J) {
    // From an empty A, the first J letters of B take J additions.
    Row[J] = int(J);
  }
  for (qsizetype I = 1; I <= A.size(); ++I) {
    // One row serves as the whole table. Row[J] holds the previous line's value until it is
    // overwritten, and Diagonal keeps the previous line's value at J - 1, which is overwritten by
    // the time it is needed.
    int Diagonal = Row[0];
    Row[0] = int(I);
    for (qsizetype J = 1; J <= B.size(); ++J) {
      const int Above = Row[std::size_t(J)];
      const int Cost = A[I - 1].toLower() == B[J - 1].toLower() ? 0 : 1;
      // In order: drop a letter of A, add a letter of B, or keep or replace the current one.
      Row[std::size_t(J)] = std::min({Above + 1, Row[std::size_t(J - 1)] + 1, Diagonal + Cost});
      Diagonal = Above;
    }
  }
  return Row.back();
}

// The known key nearest to AKey, when it is near enough to be a slip of the pen.
QString Nearest(const QString& AKey, const QStringList& AKnown) {
  QString Best;
  int BestDistance = 0;
  for (const QString& Known : AKnown) {
    const int D = Distance(AKey, Known);
    // Strictly less, so the first of equally near keys wins; CheckKeys sorts the list, which keeps
    // the choice independent of hash order.
    if (Best.isEmpty() || D < BestDistance) {
      Best = Known;
      BestDistance = D;
    }
  }
  // A third of the length, from 1 to 3. "Widh" may be 1 away and finds "Width"; "Widht" may also
  // be only 1 away, but its swapped letters cost 2, so "Width" is not suggested for it.
  const int Allowed = std::clamp(int(AKey.size()) / 3, 1, 3);
  return !Best.isEmpty() && BestDistance <= Allowed ? Best : QString();
}

QString TypeList() {
  QStringList Types;
  // The list follows ObjectTypeOf by asking for each number; a type numbered above 16 would be
  // missing until this bound is raised.
  for (int N = 1; N <= 16; ++N) {
    if (const std::optional<TObjectType> Type = ObjectTypeOf(N)) {
      Types << QStringLiteral("%1 %2").arg(N).arg(ObjectTypeName(*Type));
    }
  }
  return Types.join(QStringLiteral(", "));
}

QString Quoted(const QString& AValue) {
  return u'"' + AValue + u'"';
}

// The problem with a value read as AKind, if it has one.
QString ValueProblem(const QString& AValue, TKeyKind AKind) {
  // Before the test for a blank value, so that an empty text is not reported.
  if (AKind == TKeyKind::Text) {
    return {};
  }
  if (AValue.trimmed().isEmpty()) {
    return AKind == TKeyKind::Color ? TCheckText::tr("没有值；按 0 (黑色) 读取")
                                    : TCheckText::tr("没有值；按 0 读取");
  }
  int Integer = 0;
  long double Float = 0;
  switch (AKind) {
  case TKeyKind::Integer:
    return TIniFile::ParseInteger(AValue, Integer)
               ? QString()
               : TCheckText::tr("不是整数: %1 (十进制，或以 0x 或 $ 开头的十六进制)；按 0 读取")
                     .arg(Quoted(AValue));
  case TKeyKind::Boolean:
    return TIniFile::ParseInteger(AValue, Integer)
               ? QString()
               : TCheckText::tr("不是数字: %1 (0 表示否，1 表示是)；按 0 (否) 读取")
                     .arg(Quoted(AValue));
  case TKeyKind::Float:
    return TIniFile::ParseFloat(AValue, Float)
               ? QString()
               : TCheckText::tr("不是数字: %1 (十进制，小数部分前用 . 或 ,)；按 0 读取")
                     .arg(Quoted(AValue));
  case TKeyKind::Color:
    // The hash form is tried first; what does not match it must parse as an integer.
    if (TColor Hash = 0; ParseHashColor(AValue, Hash)) {
      return QString();
    }
    if (!TIniFile::ParseInteger(AValue, Integer)) {
      return TCheckText::tr("不是颜色: %1 (整数 蓝*65536 + 绿*256 + 红，十六进制 $BBGGRR 或 "
                            "0xBBGGRR，或 #RRGGBB)；按 0 (黑色) 读取")
          .arg(Quoted(AValue));
    }
    // A number can parse and still be no colour: 0xFFFFFF passes, 16777216 is reported.
    return Integer < 0 || Integer > 0xFFFFFF
               ? TCheckText::tr("不是颜色: %1 超出 0 到 16777215 ($FFFFFF) 的范围")
                     .arg(Quoted(AValue))
               : QString();
  case TKeyKind::Text:
    break;
  }
  return {};
}

QString NameKey(const QString& AName) {
  return TIniText::NameKey(AName);
}

// Keeps references to all three arguments, so an object of it must not outlive them;
// CheckScriptText uses one as a local.
class TTextCheck {
public:
  TTextCheck(const TReadKeys& AReads, const QString& AImageDir,
             std::vector<TCheckProblem>& AProblems)
      : FReads(AReads), FImageDir(AImageDir), FProblems(AProblems) {}

  // Problems are appended in the order they are found, not by line; CheckScript sorts them at the
  // end. AInSection is false for a finding that belongs to no section, and the report then prints
  // no section name.
  void Add(int ALine, const QString& ASection, const QString& AKey, const QString& AMessage,
           bool AInSection = true) {
    FProblems.push_back({ALine, ASection, AKey, AMessage, AInSection});
  }

  // The section's type as the loader reads it; a problem when it is skipped.
  std::optional<TObjectType> TypeOf(const TIniText::TOutlineSection& ASection) {
    // FindKey gives the first ObjectType, the one that counts when the key is repeated.
    const TIniText::TOutlineKey* Key = FindKey(ASection, QStringLiteral("ObjectType"));
    if (!Key) {
      Add(ASection.Line, ASection.Name, {}, TCheckText::tr("没有 ObjectType: 跳过此节"));
      return std::nullopt;
    }
    int Number = 0;
    if (!TIniFile::ParseInteger(Key->Value, Number)) {
      Add(Key->Line, ASection.Name, Key->Name,
          TCheckText::tr("不是整数: %1: 跳过此节").arg(Quoted(Key->Value)));
      return std::nullopt;
    }
    const std::optional<TObjectType> Type = ObjectTypeOf(Number);
    if (!Type) {
      Add(Key->Line, ASection.Name, Key->Name,
          TCheckText::tr("未知的图形类型 %1 (%2): 跳过此节").arg(Number).arg(TypeList()));
    }
    return Type;
  }

  void CheckDuplicateKeys(const TIniText::TOutlineSection& ASection) {
    // Holds the first key of each name and is not updated by later ones, so a third occurrence is
    // also measured against the first.
    QHash<QString, const TIniText::TOutlineKey*> Seen;
    for (const TIniText::TOutlineKey& Key : ASection.Keys) {
      const QString Name = NameKey(Key.Name);
      if (const auto* First = Seen.value(Name)) {
        Add(Key.Line, ASection.Name, Key.Name,
            TCheckText::tr("重复的键 (首次出现在第 %1 行): 使用第一个值 %2，而不是 %3")
                .arg(First->Line)
                .arg(Quoted(First->Value), Quoted(Key.Value)));
      } else {
        Seen.insert(Name, &Key);
      }
    }
  }

  // Every key of a played section against what the loader read of it.
  void CheckKeys(const TIniText::TOutlineSection& ASection, TObjectType AType) {
    // Empty when the loader reported nothing for this section.
    const QHash<QString, TReadKey> Read = FReads.value(NameKey(ASection.Name));
    QStringList Known;
    for (const TReadKey& Key : Read) {
      Known << Key.Name;
    }
    const bool Figure = IsFigureType(AType);
    bool ByCenter = false;
    if (Figure) {
      const TIniText::TOutlineKey* CoordType = FindKey(ASection, QStringLiteral("CoordType"));
      int Number = 0;
      // A nonzero number means by centre; a missing key or an unreadable number counts as 0, by
      // edges.
      ByCenter = CoordType && TIniFile::ParseInteger(CoordType->Value, Number) && Number != 0;
      // Adds the names of the placement not in use, so that a misspelt one can still get a
      // suggestion: "Lef" is 1 away from "Left" even in a figure placed by centre.
      for (const char* Name : ByCenter ? EdgeKeys : CenterKeys) {
        Known << QString::fromLatin1(Name);
      }
    }
    Known.sort(Qt::CaseInsensitive);
    QHash<QString, bool> Seen;
    for (const TIniText::TOutlineKey& Key : ASection.Keys) {
      const QString Name = NameKey(Key.Name);
      // Later ones have been reported by CheckDuplicateKeys, and their values do not count.
      if (Seen.contains(Name)) {
        continue;
      }
      Seen.insert(Name, true);
      if (const auto It = Read.constFind(Name); It != Read.constEnd()) {
        CheckValue(ASection, Key, It->Kind, AType);
        continue;
      }
      const auto OtherPlacement = [&Name](const char* const* AKeys) {
        return std::any_of(AKeys, AKeys + 4, [&Name](const char* AKey) {
          return NameKey(QString::fromLatin1(AKey)) == Name;
        });
      };
      // Must come before the unknown-key message: these names are in Known, so the suggestion
      // would be the very key the user wrote.
      if (Figure && OtherPlacement(ByCenter ? EdgeKeys : CenterKeys)) {
        Add(Key.Line, ASection.Name, Key.Name,
            ByCenter ? TCheckText::tr("不会读取: 图形按中心定位 (CoordType=1)")
                     : TCheckText::tr("不会读取: 图形按边缘定位 (CoordType=0)"));
        continue;
      }
      QString Message =
          TCheckText::tr("未知的键，%1 节不读取它").arg(QString::fromLatin1(ObjectTypeName(AType)));
      if (const QString Suggestion = Nearest(Key.Name, Known); !Suggestion.isEmpty()) {
        Message += TCheckText::tr("；是不是 %1？").arg(Suggestion);
      }
      Add(Key.Line, ASection.Name, Key.Name, Message);
    }
  }

private:
  void CheckValue(const TIniText::TOutlineSection& ASection, const TIniText::TOutlineKey& AKey,
                  TKeyKind AKind, TObjectType AType) {
    // One problem per value: the tests below need a value that could be read.
    if (const QString Problem = ValueProblem(AKey.Value, AKind); !Problem.isEmpty()) {
      Add(AKey.Line, ASection.Name, AKey.Name, Problem);
      return;
    }
    int Number = 0;
    if (AType == TObjectType::Settings && NameKey(AKey.Name) == QStringLiteral("smallpause") &&
        TIniFile::ParseInteger(AKey.Value, Number) && Number < 0) {
      Add(AKey.Line, ASection.Name, AKey.Name, TCheckText::tr("小于 0: 图形之间没有停顿"));
    }
    // CheckPlayed relies on this report and leaves out the box such a picture shows during the
    // run.
    if (AType == TObjectType::Image && NameKey(AKey.Name) == QStringLiteral("imageroot") &&
        ImagePath(FImageDir, AKey.Value).Outside) {
      Add(AKey.Line, ASection.Name, AKey.Name,
          TCheckText::tr("超出图片文件夹: 图片不会被打开，图形显示 \"Cannot open file\""));
    }
  }

  const TReadKeys& FReads;
  const QString& FImageDir;
  std::vector<TCheckProblem>& FProblems;
};

} // namespace

const TIniText::TOutlineKey* FindKey(const TIniText::TOutlineSection& ASection,
                                     const QString& AKey) {
  const QString Name = NameKey(AKey);
  const auto It = std::find_if(
      ASection.Keys.begin(), ASection.Keys.end(),
      [&Name](const TIniText::TOutlineKey& AItem) { return NameKey(AItem.Name) == Name; });
  // Points into the section's own list, so it is valid as long as the section is; null when the
  // key is absent.
  return It == ASection.Keys.end() ? nullptr : &*It;
}

std::vector<TSectionPlay> CheckScriptText(const TIniText::TOutline& AOutline,
                                          const TReadKeys& AReads, const QString& AImageDir,
                                          std::vector<TCheckProblem>& AProblems) {
  TTextCheck Check(AReads, AImageDir, AProblems);
  for (const TIniText::TOutlineKey& Key : AOutline.Loose) {
    Check.Add(Key.Line, {}, Key.Name, TCheckText::tr("在第一节之前: 不会被读取"), false);
  }
  std::vector<TSectionPlay> Plays;
  QHash<QString, int> FirstOf;
  for (const TIniText::TOutlineSection& Section : AOutline.Sections) {
    // First starts as the play's own index, the size of the list before it is added. Sections A,
    // B, A end up with First 0, 1, 0.
    TSectionPlay Play{Section.Line, Section.Name, std::nullopt, int(Plays.size()), &Section};
    const QString Name = NameKey(Section.Name);
    if (const auto It = FirstOf.constFind(Name); It != FirstOf.constEnd()) {
      // This reference is used only before the push_back below, which may move the elements.
      const TSectionPlay& First = Plays[std::size_t(*It)];
      Play.First = *It;
      Play.Type = First.Type;
      Check.Add(
          Section.Line, Section.Name, {},
          Play.Type && IsFigureType(*Play.Type)
              ? TCheckText::tr("重复的节 (首次出现在第 %1 行): 不读取它的键；第 %1 行的图形在此处"
                               "再播放一次")
                    .arg(First.Line)
              : TCheckText::tr("重复的节 (首次出现在第 %1 行): 不读取它的键").arg(First.Line));
    } else {
      // Entered even if the section turns out to have no type, so that a repeat is treated as a
      // repeat and skipped too.
      FirstOf.insert(Name, Play.First);
      Check.CheckDuplicateKeys(Section);
      Play.Type = Check.TypeOf(Section);
      if (Play.Type) {
        Check.CheckKeys(Section, *Play.Type);
      }
    }
    Plays.push_back(Play);
  }
  // The loader keeps the settings of the last settings section it reads.
  int LastSettings = -1;
  for (std::size_t I = 0; I < Plays.size(); ++I) {
    if (Plays[I].Type == TObjectType::Settings) {
      LastSettings = int(I);
    }
  }
  // LastSettings is tested before the cast, since -1 would become a huge bound. Repeats are passed
  // over, as they already have their own note.
  for (std::size_t I = 0; LastSettings >= 0 && I < std::size_t(LastSettings); ++I) {
    if (Plays[I].Type == TObjectType::Settings && Plays[I].First == int(I)) {
      Check.Add(Plays[I].Line, Plays[I].Name, {},
                TCheckText::tr("未使用: 第 %1 行的设置节在后面，以它为准")
                    .arg(Plays[std::size_t(LastSettings)].Line));
    }
  }
  return Plays;
}
