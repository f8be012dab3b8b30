#pragma once
// What the text of a script shows without playing it: sections and keys against what the loader
// reads, values against the forms the loader accepts, duplicates and which one wins, pictures
// that leave the picture folder.
#include "TScriptCheck.h"
#include "figures/TScriptSection.h"
#include "platform/TIniText.h"

#include <QCoreApplication>
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

// The check's texts, in one translation context: the report is in the user's language.
class TCheckText {
  Q_DECLARE_TR_FUNCTIONS(ScriptCheck)
};

// The keys the loader read for each section, by the sections' and keys' name keys.
struct TReadKey {
  QString Name;
  TKeyKind Kind = TKeyKind::Integer;
};
using TReadKeys = QHash<QString, QHash<QString, TReadKey>>;

// A section of the file as the loader plays it.
struct TSectionPlay {
  int Line = 0; // its header
  QString Name;
  std::optional<TObjectType> Type; // none: skipped
  int First = 0;                   // index of the first section of its name (itself if first)
  const TIniText::TOutlineSection* Text = nullptr;
};

// Every section in file order, with the problems its text shows added to AProblems.
std::vector<TSectionPlay> CheckScriptText(const TIniText::TOutline& AOutline,
                                          const TReadKeys& AReads, const QString& AImageDir,
                                          std::vector<TCheckProblem>& AProblems);
// The first line of the key in the section's text, if it has it.
const TIniText::TOutlineKey* FindKey(const TIniText::TOutlineSection& ASection,
                                     const QString& AKey);
