/*
 * Passes the session's own rules file to storage for writing.
 */
#include "play/rules_saving.h"

#include "storage/pick_files.h"

namespace parivo {

void SaveSessionRules(const QString& path, const PickSession& session) {
  SavePickRules(path, session.RulesFile());
}

}  // namespace parivo
