#include "disk/playback_file.h"

namespace zentrova::disk {

void PlaybackFile::open(const std::string& hostPath) {
    reader_.reset();
    reader_ = std::make_unique<SampleFileReader>(hostPath);
    ++opens_;
}

} // namespace zentrova::disk
