#pragma once
// The rows of the history as the window's tables show them, newest first, in the user's time
// zone. The tables ask only for the rows on screen, so ten thousand rows cost nothing to show.
#include "HistoryRecords.h"

#include <QAbstractTableModel>
#include <vector>

class TEyeTestTable : public QAbstractTableModel {
  Q_OBJECT
public:
  using QAbstractTableModel::QAbstractTableModel;
  void SetRows(std::vector<TEyeTestRecord> ARows);
  int rowCount(const QModelIndex& AParent = QModelIndex()) const override;
  int columnCount(const QModelIndex& AParent = QModelIndex()) const override;
  QVariant data(const QModelIndex& AIndex, int ARole = Qt::DisplayRole) const override;
  QVariant headerData(int ASection, Qt::Orientation AOrientation,
                      int ARole = Qt::DisplayRole) const override;

  // The texts of a test type and a difficulty as the eye-test page shows them.
  static QString TypeText(int AType);
  static QString DifficultyText(int ADifficulty);

private:
  std::vector<TEyeTestRecord> FRows; // oldest first
};

class TVisualizationTable : public QAbstractTableModel {
  Q_OBJECT
public:
  using QAbstractTableModel::QAbstractTableModel;
  void SetRows(std::vector<TVisualizationRecord> ARows);
  int rowCount(const QModelIndex& AParent = QModelIndex()) const override;
  int columnCount(const QModelIndex& AParent = QModelIndex()) const override;
  QVariant data(const QModelIndex& AIndex, int ARole = Qt::DisplayRole) const override;
  QVariant headerData(int ASection, Qt::Orientation AOrientation,
                      int ARole = Qt::DisplayRole) const override;

private:
  std::vector<TVisualizationRecord> FRows; // oldest first
};

// A wall-clock time of the history in the user's time zone, to the minute.
QString LocalTimeText(std::int64_t AMs);
