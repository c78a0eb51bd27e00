#include "app/installed_data.h"

namespace zentrova::app {

namespace fs = std::filesystem;

fs::path defaultDataDir() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path installed = self.parent_path() / ZENTROVA_INSTALLED_DATA;
        if (fs::is_regular_file(installed / "ZentrovaSettings.txt", ec)) {
            return installed.lexically_normal();
        }
    }
    return ZENTROVA_DATA_DIR;
}

} // namespace zentrova::app
