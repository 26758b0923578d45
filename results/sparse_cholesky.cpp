#include "results/sparse_cholesky.h"

#include <algorithm>
#include <cmath>

namespace parivo {

void SparseCholesky::Analyse(const std::vector<std::vector<MatrixLink>>& links,
                             std::vector<size_t> order) {
  const size_t n = order.size();
  order_ = std::move(order);
  position_.assign(n, 0);
  for (size_t j = 0; j < n; ++j) position_[order_[j]] = j;
  rows_.assign(n, {});
  left_.assign(n, {});
  // Column j's pattern: its own links after it and, from every column whose
  // first row below the diagonal is j (its children), their rows after j.
  std::vector<std::vector<size_t>> children(n);
  std::vector<size_t> mark(n, n);
  for (size_t j = 0; j < n; ++j) {
    std::vector<size_t>& rows = rows_[j];
    mark[j] = j;
    const auto add = [&](size_t p) {
      if (p > j && mark[p] != j) {
        mark[p] = j;
        rows.push_back(p);
      }
    };
    for (const MatrixLink& link : links[order_[j]]) add(position_[link.other]);
    for (size_t child : children[j])
      for (size_t p : rows_[child]) add(p);
    std::sort(rows.begin(), rows.end());
    if (!rows.empty()) children[rows.front()].push_back(j);
    for (size_t t = 0; t < rows.size(); ++t) left_[rows[t]].emplace_back(j, t);
  }
  values_.assign(n, {});
  for (size_t j = 0; j < n; ++j) values_[j].assign(rows_[j].size(), 0);
  diagonal_.assign(n, 0);
}

void SparseCholesky::Factor(const std::vector<std::vector<MatrixLink>>& links,
                            const std::vector<double>& diagonal,
                            const std::vector<double>& offDiagonal) {
  const size_t n = order_.size();
  std::vector<double> work(n, 0);
  for (size_t j = 0; j < n; ++j) {
    const size_t unknown = order_[j];
    work[j] = diagonal[unknown];
    for (const MatrixLink& link : links[unknown])
      if (const size_t p = position_[link.other]; p > j) work[p] += offDiagonal[link.value];
    for (const auto& [k, at] : left_[j]) {
      const std::vector<size_t>& rows = rows_[k];
      const std::vector<double>& values = values_[k];
      const double ljk = values[at];
      work[j] -= ljk * ljk;
      for (size_t t = at + 1; t < rows.size(); ++t) work[rows[t]] -= values[t] * ljk;
    }
    const double d = std::sqrt(std::max(work[j], 1e-300));
    diagonal_[j] = d;
    work[j] = 0;
    for (size_t t = 0; t < rows_[j].size(); ++t) {
      values_[j][t] = work[rows_[j][t]] / d;
      work[rows_[j][t]] = 0;
    }
  }
}

std::vector<double> SparseCholesky::Solve(const std::vector<double>& b) const {
  const size_t n = order_.size();
  std::vector<double> y(n);
  for (size_t j = 0; j < n; ++j) y[j] = b[order_[j]];
  for (size_t j = 0; j < n; ++j) {
    y[j] /= diagonal_[j];
    for (size_t t = 0; t < rows_[j].size(); ++t) y[rows_[j][t]] -= values_[j][t] * y[j];
  }
  for (size_t j = n; j-- > 0;) {
    for (size_t t = 0; t < rows_[j].size(); ++t) y[j] -= values_[j][t] * y[rows_[j][t]];
    y[j] /= diagonal_[j];
  }
  std::vector<double> x(n);
  for (size_t j = 0; j < n; ++j) x[order_[j]] = y[j];
  return x;
}

double SparseCholesky::InverseQuadratic(const std::vector<double>& w) const {
  const size_t n = order_.size();
  std::vector<double> y(n);
  size_t first = n;
  for (size_t j = 0; j < n; ++j) {
    y[j] = w[order_[j]];
    if (y[j] != 0 && first == n) first = j;
  }
  double total = 0;
  for (size_t j = first; j < n; ++j) {
    y[j] /= diagonal_[j];
    total += y[j] * y[j];
    for (size_t t = 0; t < rows_[j].size(); ++t) y[rows_[j][t]] -= values_[j][t] * y[j];
  }
  return total;
}

}  // namespace parivo
