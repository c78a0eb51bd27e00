#pragma once
// The lines of a support file, taken one at a time: a reader keeps no more than one
// line in memory and stops where the format has what it needs, so a huge or damaged
// file costs no more than a good one.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace zentrova::state {

// Characters kept of one line; the rest of a longer line is read past and dropped.
inline constexpr std::size_t kLongestLine = 32 * 1024;

// A line ends at a carriage return, a line feed, or the pair; a final line end does
// not start another line.
class LineSource {
public:
    virtual ~LineSource() = default;
    // The next line, or false at the end.
    virtual bool next(std::string& line) = 0;
};

// The lines of a text already in memory.
class TextLines final : public LineSource {
public:
    explicit TextLines(std::string_view text) : rest_(text) {}
    bool next(std::string& line) override;

private:
    std::string_view rest_;
};

// The lines of a file in the working folder. Opening never blocks: a named pipe, a
// device or a folder is refused at once with Failure 75, a missing file is 53, other
// host errors their own codes.
class SupportFileLines final : public LineSource {
public:
    explicit SupportFileLines(const std::filesystem::path& path);
    ~SupportFileLines() override;
    SupportFileLines(const SupportFileLines&) = delete;
    SupportFileLines& operator=(const SupportFileLines&) = delete;

    bool next(std::string& line) override;

private:
    bool fill();

    int fd_ = -1;
    char buffer_[16 * 1024];
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool atEnd_ = false;
    bool afterCarriageReturn_ = false;
};

// Whether a support file is there to be opened, found without opening it for reading
// (which a named pipe would block).
bool supportFilePresent(const std::filesystem::path& path);

} // namespace zentrova::state
