#pragma once
// A machine for start-up tests: drive C: and D: are folders of a temporary folder,
// the working folder holds the shipped support files, and the platform is the fake.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/app.h"
#include "platform/atomic_file.h"
#include "platform/host_file_system.h"
#include "tests/platform/faulty_write_steps.h"
#include "tests/support/fake_platform.h"
#include "tests/support/temp_dir.h"
#include "toolkit/event_gate.h"
#include "toolkit/port_io.h"

namespace zentrova::testing {

// Keeps every port write; reads give the idle status of an unplugged port.
class RecordingPort : public toolkit::PortIO {
public:
    explicit RecordingPort(std::vector<std::pair<int, int>>* writes) : writes_(writes) {}
    std::int16_t Inp32(std::int16_t) override { return 0xFF; }
    void Out32(std::int16_t address, std::int16_t value) override {
        writes_->emplace_back(address, value);
    }
    void settle(long) override {}
    bool simulated() const override { return isSimulated; }
    bool isSimulated = false;
    std::string description() const override { return "recording port"; }

private:
    std::vector<std::pair<int, int>>* writes_;
};

class AppFixture : public ::testing::Test {
protected:
    AppFixture();

    std::filesystem::path cRoot() const { return machine_.path() / "c"; }
    std::filesystem::path dRoot() const { return machine_.path() / "d"; }
    const std::filesystem::path& work() const { return work_; }
    // The working folder in the program's path form.
    std::string workFolder() const { return "C:\\HOME\\USER\\ZENTROVA"; }

    void writeSupport(const std::string& name, const std::string& bytes) const;
    std::string readSupport(const std::string& name) const;
    void removeSupport(const std::string& name) const;
    void writeSettings(const std::string& line1, const std::string& line2, const std::string& line3,
                       const std::string& line4) const;

    // Builds the application and runs its start. Returns true when it started.
    bool start();
    core::App& app() { return *app_; }
    state::ZentrovaModule1& m() { return app_->state(); }
    toolkit::Form& mainForm() { return app_->mainForm(); }
    toolkit::Form& dirForm() { return app_->dirForm(); }

    FakePlatform platform;
    // Every file the program writes goes through these steps, which a test can make fail.
    FaultyWriteSteps writeSteps;
    platform::AtomicFileWriter writer{writeSteps};
    std::vector<std::pair<int, int>> portWrites;
    bool portFails = false;
    // Opens this port instead of the recording one when set.
    std::function<std::unique_ptr<toolkit::PortIO>(state::Int16)> realPort;
    int portOpens = 0;

private:
    TempDir machine_;
    std::filesystem::path work_;
    std::unique_ptr<platform::HostFileSystem> fs_;
    std::unique_ptr<toolkit::EventGate> gate_;
    std::unique_ptr<core::App> app_;
};

} // namespace zentrova::testing
