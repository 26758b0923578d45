/*
 * Puts a word in place of one trailing sign; other text, even empty, comes back unchanged.
 */
#include "ui/accessibility/grade_in_words.h"

namespace parivo {

QString GradeInWords(QString grade) {
  if (grade.endsWith(u'+')) return grade.chopped(1) + QStringLiteral(" plus");
  if (grade.endsWith(u'-')) return grade.chopped(1) + QStringLiteral(" minus");
  return grade;
}

}  // namespace parivo
