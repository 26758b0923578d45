// Saving a pane's lines as a report document: the window's two save
// buttons and parivo-teams --rtf. The front ends reach the report file
// only through here.
#pragma once

// SaveReport: written whole through a temporary file, or not at all.
#include "storage/report_file.h"
