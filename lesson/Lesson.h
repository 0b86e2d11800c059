// The lesson for a class: a page that opens from the file system, with every pixel's history of
// four views and exercises that check the answer; as a folder or as a SCORM 1.2 package.
#pragma once

#include "Offscreen.h"
#include "SnapshotOptions.h"

// Writes the lesson the options ask for (--lesson DIR or --scorm FILE.zip) with the renderer, of
// the options' size and scale. Everything is made in a hidden folder beside the target and put in
// place whole at the end: a failed or stopped run leaves nothing. A DIR that holds anything is
// refused; an empty one is replaced. Throws OutputError, or TInterrupted after a stop signal.
void WriteLesson(TOffscreenRenderer& renderer, const TSnapshotOptions& options, bool showProgress);
