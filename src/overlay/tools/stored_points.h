#pragma once

namespace zk {

class App;

// Stored point n (1 or 2) belongs to marker n - 1 and holds the top-left
// corner of its 600-twip square, in Settings.temp1X..temp2Y.

// "1点目を記憶" / "2点目を記憶". Storing point 2 also takes the selection
// colour off marker 1; storing point 1 leaves marker 0 selected.
void StorePoint(App& app, int n);
// "1点目へ移動" / "2点目へ移動": the marker shows unselected on the stored point.
void GoToStoredPoint(App& app, int n);
// "記憶ポイントをリセット": forgets both; the markers stay where they are.
void ResetStoredPoints(App& app);

}  // namespace zk
