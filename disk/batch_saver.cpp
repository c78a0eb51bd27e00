#include "disk/batch_saver.h"

#include <span>
#include <stdexcept>

namespace zentrova::disk {

std::string saveBatch(state::ZentrovaModule1& m, int count, const RateButtons& rates,
                      const toolkit::DateTime& now, const std::filesystem::path& folder,
                      toolkit::FileWriter& writer, const std::function<void()>& closePlaybackFile) {
    if (count < 0 || count > state::kArrayRoom) {
        throw std::invalid_argument("batch length out of range: " + std::to_string(count));
    }
    const std::string name = tzaFileName(now);
    const std::span<const state::Int16> samples(m.Samples.data() + 1, std::size_t(count));
    const std::string bytes = tzaFileBytes(tzaHeader(m.SelectedUnit, rates), samples);

    const std::string context = m.ErrorContext;
    m.ErrorContext = name;
    writer.create(folder / name, bytes);
    m.ErrorContext = context;

    if (closePlaybackFile) {
        closePlaybackFile();
    }
    m.FilePosition = 0;
    return name;
}

} // namespace zentrova::disk
