#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "formats/little_endian.h"
#include "formats/wav_reader.h"
#include "tests/formats/wav_fixture.h"
#include "toolkit/failure.h"

namespace zentrova::formats {
namespace {

// 16-bit stereo at 8000 Hz, 100 frames: the fmt chunk's fields at 20 (tag), 22
// (channels), 24 (rate), 28 (byte rate), 32 (frame bytes), 34 (bits); the data chunk's
// size at 40 and its samples from 44.
std::string validFile() {
    return wavFile(WavEncoding::Signed16, 2, 8000, std::vector<double>(200, 0.25));
}

void setLittle(std::string& file, std::size_t at, std::uint64_t value, int bytes) {
    std::string field;
    putLittle(field, value, bytes);
    file.replace(at, static_cast<std::size_t>(bytes), field);
}

std::function<void(std::string&)> field(std::size_t at, std::uint64_t value, int bytes) {
    return [=](std::string& f) { setLittle(f, at, value, bytes); };
}

// The file's fmt chunk (with its header) as an extensible one, with the standard
// sub-format GUID of format tag `tag`.
std::string extensibleFmt(const std::string& f, int tag) {
    std::string fmt = "fmt ";
    putLittle(fmt, 40, 4);
    fmt += f.substr(20, 16);
    setLittle(fmt, 8, 0xFFFE, 2);
    putLittle(fmt, 22, 2); // extension size
    putLittle(fmt, 16, 2); // valid bits
    putLittle(fmt, 3, 4);  // channel mask
    putLittle(fmt, static_cast<std::uint64_t>(tag), 4);
    fmt += std::string("\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 12);
    return fmt;
}

// Reads through a reader that fails the test for any byte past the file's end.
WavInfo readChecked(const std::string& file) {
    return readWavInfo(std::int64_t(file.size()), [&file](std::int64_t offset, std::size_t size) {
        EXPECT_LE(offset + std::int64_t(size), std::int64_t(file.size())) << "read past the end";
        return file.substr(static_cast<std::size_t>(offset), size);
    });
}

TEST(WavHeaderTest, HeadersThatLieAreRefusedWithTheirReason) {
    const struct {
        const char* what;
        std::function<void(std::string&)> change;
        const char* message;
    } cases[] = {
        {"too short", [](std::string& f) { f.resize(11); }, "fewer than a RIFF header"},
        {"not RIFF", [](std::string& f) { f.replace(0, 4, "RIFX"); }, "RIFF WAVE header"},
        {"not WAVE", [](std::string& f) { f.replace(8, 4, "AVI "); }, "RIFF WAVE header"},
        {"fmt too small", field(16, 12, 4), "fewer than 16"},
        {"fmt past the end", field(16, 100000, 4), "\"fmt \" chunk says 100000 bytes"},
        {"compressed", field(20, 2, 2), "encoding 2 is neither PCM nor float"},
        {"12-bit PCM", field(34, 12, 2), "12-bit PCM"},
        {"16-bit float", field(20, 3, 2), "16-bit float"},
        {"mu-law", field(20, 7, 2), "\u03bc-law audio: convert it to PCM, e.g. with sox"},
        {"A-law", field(20, 6, 2), "A-law audio: convert it to PCM, e.g. with sox"},
        {"extensible, another GUID of the same first field",
         [](std::string& f) {
             f.replace(12, 24, extensibleFmt(f, 1));
             f[20 + 24 + 15] = '\x72'; // the GUID's last byte
             setLittle(f, 4, f.size() - 8, 4);
         },
         "sub-format {00000001-0000-0010-8000-00AA00389B72}, neither PCM nor float"},
        {"extensible mu-law",
         [](std::string& f) {
             f.replace(12, 24, extensibleFmt(f, 7));
             setLittle(f, 4, f.size() - 8, 4);
         },
         "\u03bc-law audio"},
        {"extensible without its extension", field(20, 0xFFFE, 2), "fewer than 40"},
        {"no channels", field(22, 0, 2), "no channels"},
        {"rate 0", field(24, 0, 4), "sample rate of 0"},
        {"byte rate", field(28, 32001, 4), "gives 32001 bytes a second"},
        {"frame size", field(32, 3, 2), "frames of 3 bytes"},
        {"data not whole frames",
         [](std::string& f) {
             f += '\0';
             setLittle(f, 4, f.size() - 8, 4);
             setLittle(f, 40, 401, 4);
         },
         "not a whole number of 4-byte frames"},
        {"no data", [](std::string& f) { f.replace(36, 4, "junk"); }, "no data chunk"},
        {"no fmt", [](std::string& f) { f.replace(12, 4, "fmt\x01"); }, "no fmt chunk"},
        {"huge chunk before fmt",
         [](std::string& f) { f.insert(12, std::string("LIST\xF0\xFF\xFF\x7F", 8)); },
         "\"LIST\" chunk says 2147483632 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string file = validFile();
        c.change(file);
        try {
            readChecked(file);
            ADD_FAILURE() << "accepted";
        } catch (const toolkit::Failure& f) {
            EXPECT_EQ(f.code(), toolkit::failure_codes::InvalidFileFormat);
            EXPECT_NE(f.description().find(c.message), std::string::npos) << f.description();
            EXPECT_EQ(f.description().rfind("Not a readable WAV file: ", 0), 0u);
        }
    }
}

TEST(WavHeaderTest, LayoutsOtherWritersUseAreRead) {
    const struct {
        const char* what;
        std::function<void(std::string&)> change;
        std::int64_t dataOffset;
        std::int64_t frames;
        bool toEnd;
    } cases[] = {
        {"as written", [](std::string&) {}, 44, 100, false},
        {"an odd chunk, padded, before fmt",
         [](std::string& f) {
             f.insert(12, std::string("LIST\x03\0\0\0abc\0", 12));
             setLittle(f, 4, f.size() - 8, 4);
         },
         56, 100, false},
        {"bytes after the RIFF chunk", [](std::string& f) { f += "trailing"; }, 44, 100, false},
        {"a RIFF size past the end", field(4, 1000, 4), 44, 100, false},
        {"extensible PCM",
         [](std::string& f) {
             f.replace(12, 24, extensibleFmt(f, 1));
             setLittle(f, 4, f.size() - 8, 4);
         },
         68, 100, false},
        // A recorder writing to a pipe or stopped before it could write the sizes.
        {"sizes 0",
         [](std::string& f) {
             setLittle(f, 4, 0, 4);
             setLittle(f, 40, 0, 4);
         },
         44, 100, true},
        {"sizes 0xFFFFFFFF",
         [](std::string& f) {
             setLittle(f, 4, 0xFFFFFFFF, 4);
             setLittle(f, 40, 0xFFFFFFFF, 4);
         },
         44, 100, true},
        {"data size 0x7FFFF000", field(40, 0x7FFFF000, 4), 44, 100, true},
        {"cut short within a frame", [](std::string& f) { f.resize(f.size() - 3); }, 44, 99, true},
        {"data size one byte past the end", field(40, 401, 4), 44, 100, true},
        {"placeholder and a trailing part frame",
         [](std::string& f) {
             setLittle(f, 40, 0xFFFFFFFF, 4);
             f += "ab";
         },
         44, 100, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string file = validFile();
        c.change(file);
        const WavInfo info = readChecked(file);
        EXPECT_EQ(info.encoding, WavEncoding::Signed16);
        EXPECT_EQ(info.channels, 2);
        EXPECT_EQ(info.rate, 8000u);
        EXPECT_EQ(info.frameBytes, 4);
        EXPECT_EQ(info.dataOffset, c.dataOffset);
        EXPECT_EQ(info.frames, c.frames);
        EXPECT_EQ(info.dataToEnd, c.toEnd);
    }
}

TEST(WavHeaderTest, EveryEncodingIsReadPlainAndExtensible) {
    const struct {
        WavEncoding encoding;
        int tag;
        int bits;
    } cases[] = {
        {WavEncoding::Unsigned8, 1, 8}, {WavEncoding::Signed16, 1, 16},
        {WavEncoding::Signed24, 1, 24}, {WavEncoding::Signed32, 1, 32},
        {WavEncoding::Float32, 3, 32},  {WavEncoding::Float64, 3, 64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bits);
        SCOPED_TRACE(c.tag);
        std::string plain = wavFile(c.encoding, 2, 8000, std::vector<double>(200, 0.25));
        EXPECT_EQ(readChecked(plain).encoding, c.encoding);
        std::string extensible = plain;
        const std::size_t fmtBytes = 8 + getLittle(plain, 16, 4);
        extensible.replace(12, fmtBytes, extensibleFmt(plain, c.tag));
        setLittle(extensible, 4, extensible.size() - 8, 4);
        const WavInfo info = readChecked(extensible);
        EXPECT_EQ(info.encoding, c.encoding);
        EXPECT_EQ(info.bits, c.bits);
        EXPECT_EQ(info.frames, 100);
    }
}

} // namespace
} // namespace zentrova::formats
