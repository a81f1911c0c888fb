#include "model/status.h"

#include "model/decimal.h"

namespace qv {

statusfigures statusreport(const citystate &s, const gamesetup &g)
{
    statusfigures f;
    const int c = whole(s.historycol);
    const double m = s.month, y = g.year;
    // The current month stands right of the filled columns; a young game
    // fills fewer than four.
    int n = c < statuscolumns ? c : statuscolumns;
    if (n < 0) n = 0;
    using hist = decltype(s.statushistory);
    if (c - n + 1 < hist::xlo || c > hist::xhi) n = 0; // a column outside the history
    f.filled = n;
    for (int j = 1; j <= n; ++j) {
        auto &col = f.columns[j - 1];
        for (int i = 0; i < statusrows; ++i) col.values[i] = decimaltext(s.statushistory(c - n + j, i + 1));
        const int k = n - j; // months before the current one
        if (m - k >= 1)
            col.month = decimaltext(m - k) + "/" + decimaltext(y);
        else
            col.month = decimaltext(m - k + 12) + "/" + decimaltext(y - 1);
    }
    return f;
}

} // namespace qv
