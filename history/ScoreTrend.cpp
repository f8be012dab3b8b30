#include "ScoreTrend.h"

#include <algorithm>

namespace {

constexpr int RecentCount = 3;
constexpr int EarlierCount = 10;
constexpr int FallPoints = 10;

} // namespace

double ScoreMedian(std::vector<int> AScores) {
  if (AScores.empty()) {
    return 0;
  }
  std::sort(AScores.begin(), AScores.end());
  const std::size_t Half = AScores.size() / 2;
  return AScores.size() % 2 ? AScores[Half] : (AScores[Half - 1] + AScores[Half]) / 2.0;
}

bool ScoresFallen(const std::vector<int>& AScores) {
  if (AScores.size() < std::size_t(RecentCount + EarlierCount)) {
    return false;
  }
  const auto Recent = AScores.end() - RecentCount;
  const double Earlier = ScoreMedian(std::vector<int>(Recent - EarlierCount, Recent));
  return std::all_of(Recent, AScores.end(),
                     [Earlier](int AScore) { return AScore <= Earlier - FallPoints; });
}

bool ScoresTurnedLower(const std::vector<int>& AScores) {
  return ScoresFallen(AScores) &&
         !ScoresFallen(std::vector<int>(AScores.begin(), AScores.end() - 1));
}

void TScoreTrend::Add(int AType, int ADifficulty, double AX, int AScore) {
  const TKind Kind(AType, ADifficulty);
  std::vector<int>& Last = FLast[Kind];
  Last.push_back(AScore);
  if (Last.size() > std::size_t(Window)) {
    Last.erase(Last.begin());
  }
  std::vector<QPointF>& Points = FPoints[Kind];
  const double Median = ScoreMedian(Last);
  // The day's last test gives the day's point.
  if (!Points.empty() && Points.back().x() == AX) {
    Points.back().setY(Median);
  } else {
    Points.emplace_back(AX, Median);
  }
}

void TScoreTrend::Clear() {
  FLast.clear();
  FPoints.clear();
}
