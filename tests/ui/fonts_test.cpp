// The window's fonts: the classic family where the system has it, the
// stand-in at the same size where it does not.
#include "ui/fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include <gtest/gtest.h>

namespace parivo {
namespace {

TEST(FontsTest, TakesTheFamilyWhereTheSystemHasItAndTheStandInElsewhere) {
  QFont standIn = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  standIn.setPointSize(8);
  const QStringList families = QFontDatabase::families();
  ASSERT_FALSE(families.isEmpty());
  const QFont present = FamilyOrStandIn(families.first(), standIn);
  EXPECT_EQ(present.family(), families.first());
  EXPECT_EQ(present.pointSize(), 8);
  EXPECT_EQ(FamilyOrStandIn(QStringLiteral("No Such Family Anywhere"), standIn), standIn);
}

}  // namespace
}  // namespace parivo
