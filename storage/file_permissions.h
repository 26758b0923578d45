// Whether an existing file may be replaced.
#pragma once

#include <QFileInfo>

namespace parivo {

// True for a file nobody may write by its permission bits (chmod a-w, the
// read-only attribute), and for one the current user may not write. Checked
// on the bits themselves because root may write any file, and a read-only
// file must not be replaced behind the user's back even then.
bool IsReadOnlyFile(const QFileInfo& file);

}  // namespace parivo
