#include "tests/core/app_fixture.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "toolkit/failure.h"

namespace zentrova::testing {

AppFixture::AppFixture() {
    work_ = cRoot() / "home" / "user" / "zentrova";
    std::filesystem::create_directories(work_);
    std::filesystem::create_directories(dRoot() / "samples");
    for (const auto& entry : std::filesystem::directory_iterator(ZENTROVA_DATA_DIR)) {
        if (entry.is_regular_file()) { // the support files, not the sample recordings
            std::filesystem::copy_file(entry.path(), work_ / entry.path().filename());
        }
    }
    writeSettings(" 888", " 0 ", "C:\\", workFolder());
    // Every look at the clock moves it on a little, so that a unit's one-second
    // timeouts end without real waiting.
    platform.autoAdvance = 1e-4;
}

void AppFixture::writeSupport(const std::string& name, const std::string& bytes) const {
    std::ofstream out(work_ / name, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string AppFixture::readSupport(const std::string& name) const {
    std::ifstream in(work_ / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void AppFixture::removeSupport(const std::string& name) const {
    std::filesystem::remove(work_ / name);
}

void AppFixture::writeSettings(const std::string& line1, const std::string& line2,
                               const std::string& line3, const std::string& line4) const {
    writeSupport("ZentrovaSettings.txt",
                 line1 + "\r\n" + line2 + "\r\n" + line3 + "\r\n" + line4 + "\r\n");
}

bool AppFixture::start() {
    fs_ = std::make_unique<platform::HostFileSystem>(
        platform::DriveMap({{'C', cRoot()}, {'D', dRoot()}}));
    gate_ = std::make_unique<toolkit::EventGate>();
    core::AppSetup setup{*gate_,
                         platform,
                         *fs_,
                         work_,
                         workFolder(),
                         [this](state::Int16 base) -> std::unique_ptr<toolkit::PortIO> {
                             ++portOpens;
                             if (realPort) {
                                 return realPort(base);
                             }
                             if (portFails) {
                                 throw std::runtime_error("no parallel port");
                             }
                             return std::make_unique<RecordingPort>(&portWrites);
                         },
                         &writer};
    app_ = std::make_unique<core::App>(std::move(setup));
    app_->start();
    return !app_->gate().ended();
}

} // namespace zentrova::testing
