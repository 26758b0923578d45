// Saving the rules of a pick: what the Pick Teams dialog does after each
// change of a rule, of the team sizes or of what fair is judged on.
#pragma once

#include <QString>

#include "pick/pick_session.h"

namespace parivo {

// Writes the session's rules file (RulesFile) to `path` (SavePickRules):
// every line of the file it was read from is kept. Throws Error, leaving
// the file as it was, when it cannot be written, is not a regular file or
// could not be read whole.
void SaveSessionRules(const QString& path, const PickSession& session);

}  // namespace parivo
