#pragma once

#include <cstddef>
#include <vector>

#include <gtest/gtest.h>

// Pearson's chi-square tests for the statistical tests of the random choices. The tests draw
// from a fixed seed, so their outcome is the same on every run; the bounds are the upper
// 0.001 quantiles, so a fault that skews or links the draws shows at once.
namespace drillbook::statistics {

// Succeeds when `counts` (one count for each of the possible outcomes, zeros included) fits
// outcomes that are all equally likely.
::testing::AssertionResult FitsUniform(const std::vector<long>& counts);

// Succeeds when a table of counts (rows: one variable's outcome, columns: the other's) fits
// two independent variables.
::testing::AssertionResult FitsIndependence(const std::vector<std::vector<long>>& table);

// The upper 0.001 quantile of the chi-square distribution with `degrees` degrees of freedom
// (Wilson and Hilferty's approximation: 3% high for one degree, 2% for two, closer beyond).
double ChiSquareBound(std::size_t degrees);

}  // namespace drillbook::statistics
