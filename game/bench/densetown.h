// The dense town the placement benchmarks build: west-east roads every third
// row joined at the east edge, rows of residences and every service between
// them, farms in the south. `put(tool, x, y)` places one piece the way the
// demonstration does.
#pragma once

namespace qvbench {

template <class Put> void builddensetown(Put put)
{
    for (int y = 1; y <= 25; y += 3)
        for (int x = 1; x <= 29; ++x) put(8, x, y);
    for (int y = 1; y <= 29; ++y) put(8, 29, y);
    const int row[] = {1, 1, 2, 1, 3, 1, 4, 1, 5, 1, 1, 2, 1, 1};
    int n = 0;
    for (int y = 2; y <= 23; y += 3)
        for (int x = 1; x + 1 <= 28; x += 2) put(row[n++ % 14], x, y);
    for (int x = 1; x + 2 <= 22; x += 3) put(9, x, 26);
    for (int x = 23; x <= 28; ++x) put(8, x, 28);
    put(6, 28, 27);
}

} // namespace qvbench
