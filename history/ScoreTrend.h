#pragma once
// How the eye test's scores of one kind (test type and difficulty) go over time: the running
// median of the last five, drawn in the history window, and the rule that tells when the recent
// results lie clearly below the earlier ones. A median, not a mean: one bad or lucky test moves it
// little.
#include <QPointF>
#include <map>
#include <utility>
#include <vector>

// The median of AScores; 0 for none.
double ScoreMedian(std::vector<int> AScores);

// AScores oldest first: the last three each lie 10 points or more below the median of the ten
// before them. Fewer than thirteen scores never do.
bool ScoresFallen(const std::vector<int>& AScores);
// The newest score made ScoresFallen true: it was not so before that score came. So a run of low
// results is told once, and again only after the results have come back up in between.
bool ScoresTurnedLower(const std::vector<int>& AScores);

// The running median of each kind's last five scores, one point a day: fed with the completed
// tests in time order, it keeps five scores a kind and a point per day with tests of that kind.
class TScoreTrend {
public:
  using TKind = std::pair<int, int>; // test type, difficulty
  static constexpr int Window = 5;

  // AX: where the day's points of the test's type are drawn.
  void Add(int AType, int ADifficulty, double AX, int AScore);
  const std::map<TKind, std::vector<QPointF>>& Points() const { return FPoints; }
  void Clear();

private:
  std::map<TKind, std::vector<int>> FLast;
  std::map<TKind, std::vector<QPointF>> FPoints;
};
