#!/bin/sh
# Installs the git hooks of scripts/hooks/ for this clone and its worktrees:
# pre-commit checks the staged C++ files' format with the pinned
# clang-format, commit-msg the subject line's length. git commit --no-verify
# skips them once.
set -eu
cd "$(dirname "$0")/.."
git config core.hooksPath scripts/hooks
echo "Git hooks installed: git runs scripts/hooks/pre-commit and scripts/hooks/commit-msg"
