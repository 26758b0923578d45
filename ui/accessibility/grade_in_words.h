// A grade as a screen reader should say it: "2+" as "2 plus", "2-" as
// "2 minus"; a reader may speak the sign as a dash or not at all.
#pragma once

#include <QString>

namespace parivo {

QString GradeInWords(QString grade);

}  // namespace parivo
