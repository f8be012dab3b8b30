#pragma once
// The text of one INI file, kept as the file's own bytes. Only what is asked for is decoded: a
// section or key name to match it, a value to return it. A write changes only the lines of the
// keys it sets (and adds lines for new ones), so comments, other sections, unknown keys, any
// encoding, line ends and a byte order mark stay byte for byte.
#include "IProfileFiles.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

class TIniText {
public:
  TIniText() = default;
  explicit TIniText(QByteArray ABytes);

  const QByteArray& Bytes() const { return FBytes; }
  // Section names in file order, duplicates included.
  QStringList SectionNames() const;
  // The first line of the key in the section's first occurrence: its value trimmed, without
  // surrounding double quotes, decoded as UTF-8.
  bool Value(const QString& ASection, const QString& AKey, QString& AValue) const;
  // The text after the writes, in order: a key's first line in its section is rewritten as
  // "Key=Value" with that line's own line end (left alone when the value is already that); a
  // missing key goes after the section's last key; a missing section goes at the end after a
  // blank line. New lines take the file's line-end style. AChanged: whether any byte differs.
  QByteArray Written(const std::vector<TProfileWrite>& AWrites, bool& AChanged) const;

  // The text as written, for reports against its lines: every section header and key line in
  // file order, duplicates included, with 1-based line numbers, names and values as Value()
  // gives them. Key lines before the first header belong to no section and are never read.
  struct TOutlineKey {
    QString Name;
    QString Value;
    int Line = 0;
  };
  struct TOutlineSection {
    QString Name;
    int Line = 0;
    std::vector<TOutlineKey> Keys;
  };
  struct TOutline {
    std::vector<TOutlineKey> Loose;
    std::vector<TOutlineSection> Sections;
  };
  TOutline Outline() const;

  // What names are compared by: decoded as UTF-8 (as Latin-1 when the bytes are not UTF-8 or
  // start with a BOM, so that distinct names stay distinct) and lowercased.
  static QString NameKey(QByteArrayView AName);
  // A name a caller gives, trimmed of the same blanks as a name in the text: other white space
  // (a no-break space, U+0085) belongs to the name there and so here.
  static QString NameKey(const QString& AName);

private:
  // One line: its text [Begin, Eol) and its line end [Eol, Next), empty on an unterminated last
  // line.
  struct TLine {
    qsizetype Begin = 0;
    qsizetype Eol = 0;
    qsizetype Next = 0;
  };
  struct TKey {
    TLine Line;
    qsizetype ValueBegin = 0;
    qsizetype ValueEnd = 0;
  };
  struct TKeys {
    QHash<QString, TKey> First; // name key -> first line of that key
    std::optional<TLine> Last;  // the section's last key line
  };
  // A section found in the text: only where its header starts and its name's hash, so that a
  // file of millions of small sections costs a few bytes a section beside its own bytes. Its
  // header line, name and end are taken from the text when asked for, its keys indexed the first
  // time it is read.
  struct TSection {
    qsizetype Begin = 0;
    quint32 NameHash = 0;
    mutable qint32 Keys = -1; // index into FKeys
  };

  // Finds sections as far as a question needs them: on to the next section header (true) or
  // to the end of the text (false).
  bool ScanToNextSection() const;
  TLine LineAt(qsizetype APos) const;
  QByteArrayView HeaderNameOf(qsizetype ASection) const;
  qsizetype EndOf(qsizetype ASection) const;
  const TKeys& KeysOf(qsizetype ASection) const;
  // The first occurrence of a section, once whole; -1 when the text has none.
  qsizetype Find(const QString& ASection) const;
  QByteArray LineEnd() const;

  QByteArray FBytes;
  mutable qsizetype FScanPos = 0;
  mutable bool FScanned = false;
  // Deques: sections and keys found later leave the earlier ones where they are.
  mutable std::deque<TSection> FSections;
  mutable std::deque<TKeys> FKeys;
  // The sections asked for so far: name key -> first occurrence, or -1 for none in the text.
  mutable QHash<QString, qsizetype> FFound;
};
