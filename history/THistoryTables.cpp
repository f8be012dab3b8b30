/*
 * Turns stored eye tests and visualizations into the cells of two read-only Qt tables and caches
 * how large those cells' texts measure. Reload fixes the row count; after that the view calls
 * data(), which takes its row from FRows, and a row whose page is not kept is read from the store
 * through the function given in the constructor. Rows added or cleared later show up only after
 * another Reload. Both models follow the same pattern and differ in their columns.
 */
#include "THistoryTables.h"

#include "EyeTestNames.h"
#include "THistoryStore.h"

#include <QDateTime>
#include <QWidget>

namespace {
// Must match the column cases in data() and headerData(): a case past the count is never asked
// for, and a column without a case stays blank.
constexpr int EyeColumns = 8;
constexpr int VisualizationColumns = 6;
// The texts kept: a few pages of dates, each a text of its own.
constexpr int KeptSizes = 1024;
} // namespace

// Seconds are cut off, not rounded: 09:15:59 gives 09:15.
QString LocalTimeText(std::int64_t AMs) {
  return QDateTime::fromMSecsSinceEpoch(AMs).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

TEyeTestTable::TEyeTestTable(THistoryStore& AStore, QObject* AParent)
    : QAbstractTableModel(AParent), FStore(AStore),
      FRows([&AStore](int AOffset, int ACount, bool ANewestFirst,
                      std::vector<TEyeTestRecord>& ARows) {
        // Asked at each read, since the store may close after the rows were counted. The page then
        // stays empty, Row() gives null and its cells are blank.
        return AStore.IsOpen() && AStore.EyeTests(AOffset, ACount, ANewestFirst, ARows);
      }) {}

void TEyeTestTable::Reload(bool AEmpty) {
  beginResetModel();
  // The count and the kept pages change together between the begin and end calls, so a view never
  // pairs old indexes with new rows. A failed count of -1 becomes 0 in Reset.
  FRows.Reset(!AEmpty && FStore.IsOpen() ? FStore.EyeTestCount() : 0);
  endResetModel();
}

int TEyeTestTable::rowCount(const QModelIndex& AParent) const {
  // A valid parent is a cell, and cells of a flat table have no children.
  return AParent.isValid() ? 0 : FRows.Count();
}

int TEyeTestTable::columnCount(const QModelIndex& AParent) const {
  return AParent.isValid() ? 0 : EyeColumns;
}

QString TEyeTestTable::TypeText(int AType) {
  return EyeTestTypeName(AType);
}

QString TEyeTestTable::DifficultyText(int ADifficulty) {
  if (ADifficulty == 0) {
    return StandardDifficultyName();
  }
  // Each level is 5%, so 3 gives "15%"; a negative level has no percentage.
  return ADifficulty < 0 ? QStringLiteral("-") : QStringLiteral("%1%").arg(ADifficulty * 5);
}

QVariant TEyeTestTable::data(const QModelIndex& AIndex, int ARole) const {
  // The pointer leads into a kept page that a later Row() call may drop, so it is used only within
  // this call. Row 300, for example, is element 44 of page 2, which starts at row 256.
  const TEyeTestRecord* Read = AIndex.isValid() ? FRows.Row(AIndex.row()) : nullptr;
  if (Read == nullptr) {
    return {};
  }
  const TEyeTestRecord& Row = *Read;
  if (ARole == Qt::TextAlignmentRole) {
    // The numeric columns. The flags go in as an int, which TTextSizeDelegate reads back for its
    // key.
    return AIndex.column() >= 4 && AIndex.column() <= 6
               ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter))
               : QVariant();
  }
  if (ARole != Qt::DisplayRole) {
    return {};
  }
  switch (AIndex.column()) {
  case 0:
    return LocalTimeText(Row.StartedMs);
  case 1:
    return TypeText(Row.TestType);
  case 2:
    return DifficultyText(Row.Difficulty);
  case 3:
    return Row.Inverted ? tr("是") : tr("否");
  case 4:
    return Row.Right;
  case 5:
    return Row.Wrong;
  case 6:
    // A stopped test shows a dash whatever Score holds.
    return Row.Completed ? QStringLiteral("%1%").arg(Row.Score) : QStringLiteral("-");
  case 7:
    return Row.Completed ? tr("完成") : tr("停止");
  default:
    return {};
  }
}

QVariant TEyeTestTable::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const {
  // Row headings and other roles keep Qt's defaults.
  if (AOrientation != Qt::Horizontal || ARole != Qt::DisplayRole) {
    return QAbstractTableModel::headerData(ASection, AOrientation, ARole);
  }
  switch (ASection) {
  case 0:
    return tr("开始时间");
  case 1:
    return tr("类型");
  case 2:
    return tr("困难度");
  case 3:
    return InvertedName(false);
  case 4:
    return tr("正确");
  case 5:
    return tr("错误");
  case 6:
    return tr("成绩");
  case 7:
    return tr("结果");
  default:
    return {};
  }
}

TVisualizationTable::TVisualizationTable(THistoryStore& AStore, QObject* AParent)
    : QAbstractTableModel(AParent), FStore(AStore),
      FRows([&AStore](int AOffset, int ACount, bool ANewestFirst,
                      std::vector<TVisualizationRecord>& ARows) {
        return AStore.IsOpen() && AStore.Visualizations(AOffset, ACount, ANewestFirst, ARows);
      }) {}

void TVisualizationTable::Reload(bool AEmpty) {
  beginResetModel();
  FRows.Reset(!AEmpty && FStore.IsOpen() ? FStore.VisualizationCount() : 0);
  endResetModel();
}

int TVisualizationTable::rowCount(const QModelIndex& AParent) const {
  return AParent.isValid() ? 0 : FRows.Count();
}

int TVisualizationTable::columnCount(const QModelIndex& AParent) const {
  return AParent.isValid() ? 0 : VisualizationColumns;
}

QVariant TVisualizationTable::data(const QModelIndex& AIndex, int ARole) const {
  const TVisualizationRecord* Read = AIndex.isValid() ? FRows.Row(AIndex.row()) : nullptr;
  if (Read == nullptr) {
    return {};
  }
  const TVisualizationRecord& Row = *Read;
  if (ARole == Qt::TextAlignmentRole) {
    return AIndex.column() >= 4 ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
  }
  if (ARole != Qt::DisplayRole) {
    return {};
  }
  switch (AIndex.column()) {
  case 0:
    return LocalTimeText(Row.StartedMs);
  case 1:
    return Row.Script;
  case 2:
    // Each case returns, so a value outside the enum leaves the switch and gives a blank cell
    // instead of running into column 3.
    switch (Row.Start) {
    case TVisualizationStart::Interval:
      return tr("定时");
    case TVisualizationStart::IdleWait:
      return tr("空闲时");
    case TVisualizationStart::Manual:
      return tr("手动");
    case TVisualizationStart::Menu:
      return tr("菜单");
    }
    return {};
  case 3:
    switch (Row.End) {
    case TVisualizationEnd::Finished:
      return tr("播放完毕");
    case TVisualizationEnd::Escape:
      return tr("Esc 键");
    case TVisualizationEnd::Stop:
      return tr("停止");
    case TVisualizationEnd::Quit:
      return tr("退出程序");
    }
    return {};
  case 4:
    // One decimal, with a point in every locale: 12.34 gives "12.3".
    return QString::number(Row.PlayedSeconds, 'f', 1);
  case 5:
    return QString::number(Row.PausedSeconds, 'f', 1);
  default:
    return {};
  }
}

QVariant TVisualizationTable::headerData(int ASection, Qt::Orientation AOrientation,
                                         int ARole) const {
  if (AOrientation != Qt::Horizontal || ARole != Qt::DisplayRole) {
    return QAbstractTableModel::headerData(ASection, AOrientation, ARole);
  }
  switch (ASection) {
  case 0:
    return tr("开始时间");
  case 1:
    return tr("脚本");
  case 2:
    return tr("启动方式");
  case 3:
    return tr("结束方式");
  case 4:
    return tr("播放 (秒)");
  case 5:
    return tr("暂停 (秒)");
  default:
    return {};
  }
}

QSize TTextSizeDelegate::sizeHint(const QStyleOptionViewItem& AOption,
                                  const QModelIndex& AIndex) const {
  const QStyle* Style = AOption.widget != nullptr ? AOption.widget->style() : nullptr;
  // Sizes hold for one font and style only, so a change of either drops them all. A full cache is
  // emptied too, before the lookup, which keeps it at KeptSizes entries or fewer.
  if (AOption.font != FFont || Style != FStyle || FSizes.size() >= KeptSizes) {
    FSizes.clear();
    FFont = AOption.font;
    FStyle = Style;
  }
  // The separator keeps text and alignment apart: without it, "1" with alignment 130 and "11" with
  // 30 would share a key. A cell with no alignment counts as 0.
  const QString Key = AIndex.data(Qt::DisplayRole).toString() + QChar(u'\x1f') +
                      QString::number(AIndex.data(Qt::TextAlignmentRole).toInt());
  const auto Found = FSizes.constFind(Key);
  if (Found != FSizes.cend()) {
    return *Found;
  }
  const QSize Size = QStyledItemDelegate::sizeHint(AOption, AIndex);
  FSizes.insert(Key, Size);
  return Size;
}
