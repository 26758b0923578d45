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
  start_.assign(1, 0);
  rows_.clear();
  // Column j's pattern: its own links after it and, from every column whose
  // first row below the diagonal is j (its children), their rows after j.
  constexpr size_t kNone = static_cast<size_t>(-1);
  std::vector<size_t> firstChild(n, kNone), nextChild(n, kNone), mark(n, kNone);
  std::vector<size_t> counts(n, 0);
  for (size_t j = 0; j < n; ++j) {
    const size_t begin = rows_.size();
    mark[j] = j;
    const auto add = [&](size_t p) {
      if (p > j && mark[p] != j) {
        mark[p] = j;
        rows_.push_back(p);
      }
    };
    for (const MatrixLink& link : links[order_[j]]) add(position_[link.other]);
    for (size_t child = firstChild[j]; child != kNone; child = nextChild[child])
      for (size_t t = start_[child]; t < start_[child + 1]; ++t) add(rows_[t]);
    std::sort(rows_.begin() + static_cast<std::ptrdiff_t>(begin), rows_.end());
    start_.push_back(rows_.size());
    if (rows_.size() > begin) {
      const size_t parent = rows_[begin];
      nextChild[j] = firstChild[parent];
      firstChild[parent] = j;
    }
    for (size_t t = begin; t < rows_.size(); ++t) ++counts[rows_[t]];
  }
  leftStart_.assign(n + 1, 0);
  for (size_t j = 0; j < n; ++j) leftStart_[j + 1] = leftStart_[j] + counts[j];
  leftColumn_.resize(rows_.size());
  leftEntry_.resize(rows_.size());
  std::vector<size_t> filled(leftStart_.begin(), leftStart_.end() - 1);
  for (size_t j = 0; j < n; ++j) {
    for (size_t t = start_[j]; t < start_[j + 1]; ++t) {
      const size_t at = filled[rows_[t]]++;
      leftColumn_[at] = j;
      leftEntry_[at] = t;
    }
  }
  values_.assign(rows_.size(), 0);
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
    for (size_t l = leftStart_[j]; l < leftStart_[j + 1]; ++l) {
      const size_t k = leftColumn_[l], at = leftEntry_[l];
      const double ljk = values_[at];
      work[j] -= ljk * ljk;
      for (size_t t = at + 1; t < start_[k + 1]; ++t) work[rows_[t]] -= values_[t] * ljk;
    }
    const double d = std::sqrt(std::max(work[j], 1e-300));
    diagonal_[j] = d;
    work[j] = 0;
    for (size_t t = start_[j]; t < start_[j + 1]; ++t) {
      values_[t] = work[rows_[t]] / d;
      work[rows_[t]] = 0;
    }
  }
}

void SparseCholesky::Forward(std::vector<double>& y, size_t first) const {
  for (size_t j = first; j < order_.size(); ++j) {
    const double v = y[j] /= diagonal_[j];
    if (v == 0) continue;
    for (size_t t = start_[j]; t < start_[j + 1]; ++t) y[rows_[t]] -= values_[t] * v;
  }
}

void SparseCholesky::Backward(std::vector<double>& y) const {
  for (size_t j = order_.size(); j-- > 0;) {
    double v = y[j];
    for (size_t t = start_[j]; t < start_[j + 1]; ++t) v -= values_[t] * y[rows_[t]];
    y[j] = v / diagonal_[j];
  }
}

std::vector<double> SparseCholesky::Solve(const std::vector<double>& b) const {
  const size_t n = order_.size();
  std::vector<double> y(n);
  for (size_t j = 0; j < n; ++j) y[j] = b[order_[j]];
  Forward(y);
  Backward(y);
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
  Forward(y, first);
  double total = 0;
  for (size_t j = first; j < n; ++j) total += y[j] * y[j];
  return total;
}

// Z = A^-1 satisfies Z L = L'^-1, upper triangular with 1 / d_j on its
// diagonal, so column j of it gives, for i below j among column j's rows,
//   Z_ij = -(sum over k in those rows of Z_ik L_kj) / d_j,
//   Z_jj = 1 / d_j^2 - (sum over k of Z_kj L_kj) / d_j.
// Column j's rows are joined pairwise in L (eliminating j joined them), so
// every Z_ik needed was found at a later column: for i < k, in column i,
// whose rows after i include column j's, both lists ascending.
SparseCholesky::PatternInverse SparseCholesky::InverseOnPattern() const {
  const size_t n = order_.size();
  PatternInverse z{std::vector<double>(n), std::vector<double>(values_.size())};
  std::vector<double> sums;
  for (size_t j = n; j-- > 0;) {
    const size_t begin = start_[j], end = start_[j + 1];
    sums.assign(end - begin, 0);
    for (size_t t = begin; t < end; ++t) {
      const size_t i = rows_[t];
      sums[t - begin] += values_[t] * z.diagonal[i];
      // Each pair i < k of column j's rows once, from column i.
      size_t u = t + 1;
      for (size_t p = start_[i]; p < start_[i + 1] && u < end; ++p) {
        if (rows_[p] != rows_[u]) continue;
        sums[t - begin] += values_[u] * z.below[p];
        sums[u - begin] += values_[t] * z.below[p];
        ++u;
      }
    }
    const double d = diagonal_[j];
    double sum = 0;
    for (size_t t = begin; t < end; ++t) {
      z.below[t] = -sums[t - begin] / d;
      sum += values_[t] * z.below[t];
    }
    z.diagonal[j] = 1 / (d * d) - sum / d;
  }
  return z;
}

double SparseCholesky::InverseQuadratic(const PatternInverse& inverse,
                                        std::vector<std::pair<size_t, double>> w) const {
  for (auto& [unknown, weight] : w) unknown = position_[unknown];
  std::sort(w.begin(), w.end());
  double total = 0;
  for (size_t a = 0; a < w.size(); ++a) {
    const size_t i = w[a].first;
    total += w[a].second * w[a].second * inverse.diagonal[i];
    // The later ones, ascending, among column i's rows; the same unknown
    // twice is its diagonal entry.
    size_t b = a + 1;
    for (; b < w.size() && w[b].first == i; ++b)
      total += 2 * w[a].second * w[b].second * inverse.diagonal[i];
    for (size_t p = start_[i]; p < start_[i + 1] && b < w.size(); ++p) {
      while (b < w.size() && w[b].first == rows_[p]) {
        total += 2 * w[a].second * w[b].second * inverse.below[p];
        ++b;
      }
    }
  }
  return total;
}

}  // namespace parivo
