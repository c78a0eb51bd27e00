#pragma once
// The started program with sample files on disk: C:\SAMPLES and D:\ hold real files,
// and the user's actions reach the disk zone, the directory window and its lists
// through the gate.

#include <filesystem>
#include <string>

#include "tests/core/app_fixture.h"
#include "toolkit/controls.h"

namespace zentrova::testing {

class DiskFixture : public AppFixture {
protected:
    void SetUp() override;

    // A TZA file: the header of a P-Zentrova batch at the Normal rate, then the bytes
    // `sample(i)` for i = 0..count-1, then CR LF.
    std::filesystem::path writeTza(const std::filesystem::path& folder, const std::string& name,
                                   int count);
    // A file of `length` bytes: a 20-byte header, then byte i = i % 251, the last two
    // CR LF.
    std::filesystem::path writeFile(const std::filesystem::path& folder, const std::string& name,
                                    std::size_t length, const std::string& header = "");
    static int sample(int i) { return (i * 7 + 3) % 256; }

    void run(const std::function<void()>& f) { app().gate().run(f); }
    void click(toolkit::Control& c) {
        run([&c] { c.userClick(); });
    }
    bool tick() { return app().gate().tick(mainForm().get<toolkit::Timer>("Timer1")); }
    template <class T> T& main(const char* name, int index = -1) {
        return mainForm().get<T>(name, index);
    }
    template <class T> T& dir(const char* name) { return dirForm().get<T>(name); }

    // Opens the directory window for a slot and goes to a folder.
    void openFor(int slot, const std::string& folder) {
        click(main<toolkit::CommandButton>("PSDirectory", slot));
        run([&] { dir<toolkit::DirList>("Dir1").userOpen(folder); });
    }
    // Opens the directory window for a slot, goes to a folder and double-clicks a file.
    void choose(int slot, const std::string& folder, const std::string& name);
    // The list row of a file, -1 when it is not listed.
    int row(const std::string& name);
    void clearMessages();

    std::filesystem::path samples() const { return cRoot() / "samples"; }
};

} // namespace zentrova::testing
