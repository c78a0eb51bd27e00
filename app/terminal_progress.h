#pragma once
// A progress bar on standard error while it is a terminal, for the commands that take a
// batch at a time: "[#####     ] 5/10", ended with a new line at the last.
//
// Example:
//     for (long i = 0; i < count; ++i) { ...; showProgress(i + 1, count); }

namespace zentrova::app {

void showProgress(long done, long count);

} // namespace zentrova::app
