#pragma once
// The settling pause of the real ports: a busy wait, so that the unit has time to
// follow the data lines before the next status read.

namespace zentrova::link {

// Busy-waits about one microsecond per pass; 10000 passes last about 10 ms.
void busyWaitPasses(long passes);

} // namespace zentrova::link
