// A sample file as the program reads it: a name and the bytes of a file. The name is
// recognised and described in all three forms; the file is read through the reader,
// its header taken both ways, and every batch of both layouts taken into Samples.

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "disk/analysis_start.h"
#include "disk/batch_layout.h"
#include "disk/file_description.h"
#include "disk/sample_file_reader.h"
#include "fuzz/fuzz_input.h"
#include "toolkit/failure.h"

namespace {

namespace disk = zentrova::disk;

const std::filesystem::path& filePath() {
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("zentrova-fuzz-" + std::to_string(::getpid()));
    return path;
}

zentrova::state::ZentrovaModule1& record() {
    static auto* m = [] {
        auto* r = new zentrova::state::ZentrovaModule1();
        disk::prepareForAnalysis(*r);
        return r;
    }();
    return *m;
}

void describeAll(const std::string& name, const std::string& header) {
    for (const auto form : {disk::DescriptionForm::Details, disk::DescriptionForm::Selection,
                            disk::DescriptionForm::Activation}) {
        try {
            const auto d = disk::describeFile(name, header, form, record().MonthNames);
            if (d.scaleAction == disk::ScaleAction::ShowPair && (d.pair < 0 || d.pair > 4)) {
                __builtin_trap(); // a caption pair that does not exist
            }
        } catch (const zentrova::toolkit::Failure&) {
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = zentrova::fuzz::pieces(data, size, 2);
    const std::string name = parts[0].substr(0, 64);
    const std::string content = parts.size() > 1 ? parts[1] : std::string();
    {
        std::ofstream out(filePath(), std::ios::binary | std::ios::trunc);
        out << content;
    }
    describeAll(name, content.substr(0, 20));
    try {
        const disk::SampleFileReader file(filePath().string());
        describeAll(name, file.headerText(disk::HeaderUse::Description));
        describeAll(name, file.headerText(disk::HeaderUse::Activation));
        for (const auto layout : {disk::BatchLayout::OneByte, disk::BatchLayout::TwoByte}) {
            const auto batches = disk::playableBatches(file.length(), layout);
            for (std::int64_t b = 0; b < batches && b < 4; ++b) {
                disk::takeBatch(record(),
                                file.read(disk::batchOffset(b, layout),
                                          static_cast<std::size_t>(disk::batchBytes(layout))),
                                layout);
            }
        }
    } catch (const zentrova::toolkit::Failure&) {
    }
    return 0;
}
