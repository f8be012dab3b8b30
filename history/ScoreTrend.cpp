/*
 * Computes medians of test scores and, from them, a drop in recent results and a trend line for
 * each kind. Add keeps a short window of scores per kind in FLast and writes its median to
 * FPoints; both maps share the key and are cleared together.
 */
#include "ScoreTrend.h"

#include <algorithm>
#include <array>

namespace {

constexpr int RecentCount = 3;
constexpr int EarlierCount = 10;
constexpr int FallPoints = 10;

} // namespace

namespace {

// The median of the scores from AFirst to ALast, which it sorts.
double SortedMedian(int* AFirst, int* ALast) {
  if (AFirst == ALast) {
    return 0;
  }
  std::sort(AFirst, ALast);
  const std::ptrdiff_t Count = ALast - AFirst;
  const std::ptrdiff_t Half = Count / 2;
  // Four scores 60, 70, 80, 90 give (70 + 80) / 2.0 = 75; dividing by 2.0 keeps a half.
  return Count % 2 ? AFirst[Half] : (AFirst[Half - 1] + AFirst[Half]) / 2.0;
}

} // namespace

double ScoreMedian(std::vector<int> AScores) {
  return SortedMedian(AScores.data(), AScores.data() + AScores.size());
}

bool ScoresFallen(const std::vector<int>& AScores) {
  if (AScores.size() < std::size_t(RecentCount + EarlierCount)) {
    return false;
  }
  const auto Recent = AScores.end() - RecentCount;
  const double Earlier = ScoreMedian(std::vector<int>(Recent - EarlierCount, Recent));
  // With an earlier median of 80, each recent score must be 70 or less; a single 71 makes it
  // false.
  return std::all_of(Recent, AScores.end(),
                     [Earlier](int AScore) { return AScore <= Earlier - FallPoints; });
}

bool ScoresTurnedLower(const std::vector<int>& AScores) {
  // The first check also ensures there is a last score to leave out.
  return ScoresFallen(AScores) &&
         !ScoresFallen(std::vector<int>(AScores.begin(), AScores.end() - 1));
}

void TScoreTrend::Add(int AType, int ADifficulty, double AX, int AScore) {
  const TKind Kind(AType, ADifficulty);
  std::vector<int>& Last = FLast[Kind];
  Last.push_back(AScore);
  // Trimmed before the copy below, which has room for Window scores only. Last itself stays in
  // order of arrival, so its front is the oldest.
  if (Last.size() > std::size_t(Window)) {
    Last.erase(Last.begin());
  }
  std::vector<QPointF>& Points = FPoints[Kind];
  // On the stack: the window adds every completed test of the history.
  std::array<int, Window> Sorted{};
  std::copy(Last.begin(), Last.end(), Sorted.begin());
  const double Median = SortedMedian(Sorted.data(), Sorted.data() + Last.size());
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
