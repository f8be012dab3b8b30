#pragma once
// The rows of the history as the window's tables show them, newest first, in the user's time
// zone. The tables ask only for the rows on screen, and the models read only those from the file,
// a page at a time, keeping a few pages: a million rows cost no more to show than a hundred.
#include "HistoryRecords.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QHash>
#include <QStyledItemDelegate>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

class THistoryStore;

// The pages of a table's rows read so far, newest first, the most recently used last.
template <class TRecord> class TRowPages {
public:
  // Reads ACount rows from the AOffset-th on, newest first or in time order.
  using TRead =
      std::function<bool(int AOffset, int ACount, bool ANewestFirst, std::vector<TRecord>& ARows)>;
  explicit TRowPages(TRead ARead) : FRead(std::move(ARead)) {}

  void Reset(int ACount) {
    FCount = std::max(0, ACount);
    FPages.clear();
    FPages.shrink_to_fit();
  }
  int Count() const { return FCount; }
  // The AIndex-th row, newest first; null when it could not be read.
  const TRecord* Row(int AIndex) const {
    if (AIndex < 0 || AIndex >= FCount) {
      return nullptr;
    }
    const int Page = AIndex / PageRows;
    auto Found = std::find_if(FPages.begin(), FPages.end(),
                              [&](const auto& APage) { return APage.first == Page; });
    if (Found == FPages.end()) {
      // A page in the older half is read from the oldest end: SQLite steps over the rows before
      // the offset, so no read steps over more than half of them.
      const int First = Page * PageRows;
      const int Rows = std::min(PageRows, FCount - First);
      std::vector<TRecord> Read;
      if (First < FCount / 2) {
        FRead(First, Rows, true, Read);
      } else {
        FRead(FCount - First - Rows, Rows, false, Read);
        std::reverse(Read.begin(), Read.end());
      }
      if (FPages.size() >= KeptPages) {
        FPages.erase(FPages.begin());
      }
      FPages.emplace_back(Page, std::move(Read));
      Found = FPages.end() - 1;
    } else if (Found != FPages.end() - 1) {
      std::rotate(Found, Found + 1, FPages.end());
      Found = FPages.end() - 1;
    }
    const std::size_t At = std::size_t(AIndex - Page * PageRows);
    return At < Found->second.size() ? &Found->second[At] : nullptr;
  }

private:
  static constexpr int PageRows = 128;
  static constexpr std::size_t KeptPages = 8;
  TRead FRead;
  int FCount = 0;
  mutable std::vector<std::pair<int, std::vector<TRecord>>> FPages;
};

class TEyeTestTable : public QAbstractTableModel {
  Q_OBJECT
public:
  // AStore outlives the table.
  TEyeTestTable(THistoryStore& AStore, QObject* AParent);
  // Counts the rows again and forgets those read; with AEmpty the table shows none.
  void Reload(bool AEmpty = false);
  int rowCount(const QModelIndex& AParent = QModelIndex()) const override;
  int columnCount(const QModelIndex& AParent = QModelIndex()) const override;
  QVariant data(const QModelIndex& AIndex, int ARole = Qt::DisplayRole) const override;
  QVariant headerData(int ASection, Qt::Orientation AOrientation,
                      int ARole = Qt::DisplayRole) const override;

  // The texts of a test type and a difficulty as the eye-test page shows them.
  static QString TypeText(int AType);
  static QString DifficultyText(int ADifficulty);

private:
  THistoryStore& FStore;
  TRowPages<TEyeTestRecord> FRows;
};

class TVisualizationTable : public QAbstractTableModel {
  Q_OBJECT
public:
  TVisualizationTable(THistoryStore& AStore, QObject* AParent);
  void Reload(bool AEmpty = false);
  int rowCount(const QModelIndex& AParent = QModelIndex()) const override;
  int columnCount(const QModelIndex& AParent = QModelIndex()) const override;
  QVariant data(const QModelIndex& AIndex, int ARole = Qt::DisplayRole) const override;
  QVariant headerData(int ASection, Qt::Orientation AOrientation,
                      int ARole = Qt::DisplayRole) const override;

private:
  THistoryStore& FStore;
  TRowPages<TVisualizationRecord> FRows;
};

// A wall-clock time of the history in the user's time zone, to the minute.
QString LocalTimeText(std::int64_t AMs);

// The tables' cells, each text measured once: the columns' widths come from the first rows, whose
// cells repeat a few texts (the test types, the results, the difficulties), and Qt lays out a text
// for each cell it measures. A cell here asks for the size of its text and alignment alone (no
// icon, check box or font of its own), so a text measured once in the same font and style
// measures the same again.
class TTextSizeDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override;

private:
  mutable QHash<QString, QSize> FSizes; // by text and alignment
  mutable QFont FFont;
  mutable const QStyle* FStyle = nullptr;
};
