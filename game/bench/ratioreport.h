// The benchmarks print their runs as usual, then the figures their goals are
// stated in: the time of one benchmark over the time of its yardstick,
// measured in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace qvbench {

struct ratio {
    std::string measured;  // every benchmark whose name starts with this
    std::string yardstick; // over the first one whose name starts with this
    double goal;           // at most
};

class ratioreporter : public benchmark::ConsoleReporter {
public:
    explicit ratioreporter(std::vector<ratio> ratios) : ratios_(std::move(ratios)) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // One figure per benchmark: the run itself, or the median of repetitions.
        for (const Run &r : runs)
            if (!r.error_occurred && (r.run_type == Run::RT_Iteration || r.aggregate_name == "median"))
                times_[r.benchmark_name()] = r.GetAdjustedRealTime();
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const ratio &q : ratios_) {
            const auto base = firstwith(q.yardstick);
            if (base == times_.end() || base->second <= 0) continue;
            for (const auto &[name, time] : times_)
                if (startswith(name, q.measured))
                    std::printf("%s / %s = %.2f (goal: at most %g)\n", name.c_str(), base->first.c_str(),
                                time / base->second, q.goal);
        }
    }

private:
    static bool startswith(const std::string &s, const std::string &prefix) { return s.rfind(prefix, 0) == 0; }

    std::map<std::string, double>::const_iterator firstwith(const std::string &prefix) const
    {
        for (auto it = times_.begin(); it != times_.end(); ++it)
            if (startswith(it->first, prefix)) return it;
        return times_.end();
    }

    std::vector<ratio> ratios_;
    std::map<std::string, double> times_;
};

// Runs the benchmarks named on the command line (all by default) and reports
// the given ratios after them.
inline int runwithratios(int argc, char **argv, std::vector<ratio> ratios)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ratioreporter reporter(std::move(ratios));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace qvbench
