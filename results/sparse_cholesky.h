// The Cholesky factorisation L L' of a symmetric positive definite matrix
// with few nonzeros, for the rating model's negative Hessian: one unknown
// per player era, a nonzero wherever two eras met in a game.
//
// The unknowns are eliminated in an order the caller gives. Eliminating an
// era only joins eras that were its neighbours; taking the eras in the
// order they ended (the eras still open last), those are eras open when it
// ended, at most one per player, so L stays as sparse as the games.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace parivo {

struct MatrixLink {
  size_t other = 0;  // the unknown on the other end
  size_t value = 0;  // where its value is kept
};

class SparseCholesky {
 public:
  // `links[i]` lists each unknown j != i with a nonzero (i, j) once;
  // `order` is every unknown once, in the order of elimination.
  void Analyse(const std::vector<std::vector<MatrixLink>>& links, std::vector<size_t> order);

  // Factors the matrix with `diagonal[i]` and the values of `links`
  // (of the same pattern as Analyse was given) in `offDiagonal`.
  void Factor(const std::vector<std::vector<MatrixLink>>& links,
              const std::vector<double>& diagonal, const std::vector<double>& offDiagonal);

  // A^-1 b.
  std::vector<double> Solve(const std::vector<double>& b) const;

  // The same in two halves, on vectors indexed by position in the order
  // of elimination: y := L^-1 y, where y is zero before `first`, and
  // y := L'^-1 y. Entries past Size() are left alone.
  size_t Size() const { return order_.size(); }
  size_t Position(size_t unknown) const { return position_[unknown]; }
  size_t Unknown(size_t position) const { return order_[position]; }
  void Forward(std::vector<double>& y, size_t first = 0) const;
  void Backward(std::vector<double>& y) const;
  // w' A^-1 w = |L^-1 w|^2: only the unknowns after w's first are touched.
  double InverseQuadratic(const std::vector<double>& w) const;

  // The entries of A^-1 where L has them and on its diagonal, all at once
  // at about the cost of a factorisation (Takahashi, Fagan and Chen's
  // recurrence, from the last column back): w' A^-1 w for many w of a few
  // unknowns each without a solve each. `diagonal` by position, `below`
  // where values_ keeps L's.
  struct PatternInverse {
    std::vector<double> diagonal, below;
  };
  PatternInverse InverseOnPattern() const;
  // w' A^-1 w from it, w given by its unknowns and their weights (an
  // unknown may come more than once): every two of them the same or with a
  // nonzero of A between them, as the eras of one game are.
  double InverseQuadratic(const PatternInverse& inverse,
                          std::vector<std::pair<size_t, double>> w) const;

 private:
  std::vector<size_t> order_, position_;
  // L below the diagonal by columns: column j's rows (positions,
  // ascending) and values are [start_[j], start_[j + 1]) of rows_, values_.
  std::vector<size_t> start_, rows_;
  std::vector<double> values_, diagonal_;
  // For each position, the entries of L left of the diagonal in its row
  // (their column and index into rows_): [leftStart_[j], leftStart_[j + 1]).
  std::vector<size_t> leftStart_, leftColumn_, leftEntry_;
};

}  // namespace parivo
