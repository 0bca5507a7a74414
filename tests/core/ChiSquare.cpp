/*
 * Sums squared deviations from the expected counts, each divided by its expected count, and
 * accepts the sum up to a bound set by the degrees of freedom. Both public tests refuse input too
 * small to compare and then share Verdict, which puts the figures in its text on success too.
 */
#include "ChiSquare.h"

#include <cmath>
#include <numeric>
#include <sstream>

namespace drillbook::statistics {
namespace {

::testing::AssertionResult Verdict(double statistic, std::size_t degrees) {
    const double bound = ChiSquareBound(degrees);
    std::ostringstream text;
    text << "chi-square " << statistic << " with " << degrees << " degrees of freedom, bound "
         << bound;
    // A NaN statistic, as from counts that are all zero, compares false here and so ends as a
    // failure.
    if (statistic <= bound) return ::testing::AssertionSuccess() << text.str();
    return ::testing::AssertionFailure() << text.str();
}

}  // namespace

double ChiSquareBound(std::size_t degrees) {
    constexpr double kZ = 3.090232;  // the upper 0.001 quantile of the standard normal
    const double k = static_cast<double>(degrees);
    // Needs at least one degree, which the size checks of both callers ensure. For one degree a is
    // 0.222 and the bound about 11.16.
    const double a = 2.0 / (9.0 * k);
    return k * std::pow(1.0 - a + kZ * std::sqrt(a), 3.0);
}

::testing::AssertionResult FitsUniform(const std::vector<long>& counts) {
    if (counts.size() < 2) return ::testing::AssertionFailure() << "fewer than two outcomes";
    const double total = static_cast<double>(std::accumulate(counts.begin(), counts.end(), 0L));
    const double expected = total / static_cast<double>(counts.size());
    double statistic = 0;
    for (long count : counts) {
        const double d = static_cast<double>(count) - expected;
        // Counts 10, 20, 30 expect 20 each and give 5 + 0 + 5 = 10.
        statistic += d * d / expected;
    }
    return Verdict(statistic, counts.size() - 1);
}

::testing::AssertionResult FitsIndependence(const std::vector<std::vector<long>>& table) {
    const std::size_t rows = table.size();
    const std::size_t columns = rows == 0 ? 0 : table[0].size();
    if (rows < 2 || columns < 2) return ::testing::AssertionFailure() << "table below 2 x 2";
    std::vector<double> rowSums(rows, 0), columnSums(columns, 0);
    double total = 0;
    for (std::size_t r = 0; r < rows; ++r) {
        for (std::size_t c = 0; c < columns; ++c) {
            const auto count = static_cast<double>(table[r][c]);
            rowSums[r] += count;
            columnSums[c] += count;
            total += count;
        }
    }
    double statistic = 0;
    for (std::size_t r = 0; r < rows; ++r) {
        for (std::size_t c = 0; c < columns; ++c) {
            // In the table 30, 10 / 10, 30 each cell expects 40 * 40 / 80 = 20.
            const double expected = rowSums[r] * columnSums[c] / total;
            const double d = static_cast<double>(table[r][c]) - expected;
            statistic += d * d / expected;
        }
    }
    return Verdict(statistic, (rows - 1) * (columns - 1));
}

}  // namespace drillbook::statistics
