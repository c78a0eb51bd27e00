/*
 * Turns one recorded file into rows of spectrum levels and sends them to a PNG picture, to CSV
 * text on standard output, or to both. The arguments become an Options, the file is opened as a
 * slot recording, and either the WAV path or the unit-file path fills a Source and supplies a
 * function that hands rows of samples to a sink. Both paths meet in draw(), whose sink transforms
 * one row at a time, adds it to the grid and prints its CSV line. The picture follows once the
 * last row is in. Problems travel as exceptions and become exit statuses in
 * runSpectrogramCommand().
 */
#include "app/spectrogram_command.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "disk/batch_layout.h"
#include "disk/file_description.h"
#include "disk/file_kind.h"
#include "disk/month_names.h"
#include "disk/played_scale.h"
#include "disk/slot_recording.h"
#include "disk/wav_file.h"
#include "formats/wav_reader.h"
#include "measure/shown_values.h"
#include "spectrogram/hop_rows.h"
#include "spectrogram/level_transform.h"
#include "state/zentrova_module1.h"
#include "toolkit/failure.h"

namespace zentrova::app {

namespace {

constexpr int kDone = 0;
constexpr int kFileProblem = 1;
constexpr int kUsageProblem = 2;
// Samples in one row, and the unit that --from counts in. The help text spells this number out as
// 1024, so the two have to change together.
constexpr int kPoints = disk::kBatchSamples;

// The limits are written by hand here: 1000000 repeats kMostRows, and the option ranges repeat
// those that parse() checks.
constexpr const char* kHelp =
    R"(Usage: zentrova-analyse spectrogram FILE --png OUT [--csv] [--slot K] [--channel K]
                [--from B] [--count N] [--hop H]

Draws how the file's spectrum moves over time: one row of levels per batch of 1024
samples (or every H samples of a WAV file with --hop), frequency left to right, time
top to bottom from the first row. Each level is the true magnitude of a Hann-windowed
transform of the row's samples, in dB of full scale (a full-scale sine at a line's
centre reads 0 dB, between two lines up to 1.43 dB lower), on the viridis colour map
from a robust floor (the 10th percentile of the levels) to the strongest. WAV files
are read at their own resolution; the unit's files as their slot plays them. The file
is streamed, so memory stays flat however long it is; on a terminal a progress bar
runs on standard error.

Options:
  --png OUT    the picture to write: the rows with axes in Hz (bins from 0 where
               the rate is unknown) and in seconds (batch numbers for the unit's
               files, whose batches were taken apart from each other), the colour
               bar in dBFS and the file's name and rate. It is at most 2000 pixel rows tall: more
               rows are merged, each pixel row the loudest of its rows.
  --csv        the same levels on standard output: a header line, the column names
               ("time_s" or "batch", then each line's frequency in Hz, or "bin K"),
               then one line per row, every row of the file
  --slot K     play the file as file slot K (as for the other commands)
  --channel K  WAV files: the channel to take, from 1 (default 1)
  --from B     the first batch, counted from 0 (default 0)
  --count N    the number of rows (default all of them, up to 1000000)
  --hop H      WAV files: samples between the starts of successive rows, from 1
               (default 1024, a whole batch; less overlaps the rows)
  --help       show this help

Exit status: 0 done, 1 a file could not be read or the picture not written, 2 wrong
usage.
)";

// Marks a mistake in the arguments rather than in a file: runSpectrogramCommand() catches this
// type ahead of std::exception and returns kUsageProblem with a pointer to --help.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Optional members keep "not given" apart from a value, because their defaults depend on what is
// found later: the slot on the kind of file, the count on the rows left, the hop on whether the
// file is a WAV file.
struct Options {
    std::filesystem::path file;
    // Empty means that no picture was asked for.
    std::string png;
    bool csv = false;
    bool help = false;
    std::optional<int> slot;
    int channel = 1;
    long long from = 0;
    std::optional<long long> count;
    std::optional<int> hop;
};

// Holds the one drawer of the program, empty until setSpectrogramDrawer() fills it. Being a local
// static, it is built at the first call, whichever caller comes first.
SpectrogramDrawer& drawer() {
    static SpectrogramDrawer d;
    return d;
}

void report(const std::string& what) {
    std::fprintf(stderr, "zentrova-analyse: %s\n", what.c_str());
}

// Accepts the text only when the number takes up all of it: "12x" stops short of the end, an empty
// text gives an error, and a number too large for long long gives one too. A minus sign is parsed,
// so negative numbers are turned away by the range.
long long wholeNumber(std::string_view option, std::string_view text, long long least,
                      long long most) {
    long long value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < least || value > most) {
        throw UsageError(std::string(option) + " needs a whole number from " +
                         std::to_string(least) + " to " + std::to_string(most) + ", not \"" +
                         std::string(text) + "\"");
    }
    return value;
}

// Starts at argv[2], after the command's own name. Checks that need the whole line, such as a
// missing file, wait until the loop is over.
Options parse(int argc, char** argv) {
    Options o;
    bool haveFile = false;
    bool optionsEnded = false;
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Reads the value from "--from=5" or from the argument after "--from". In the first form
        // the text begins one past the option's length, 6 + 1 = 7, which skips the equals sign. In
        // the second it advances the loop's own index, so it must be called once per option.
        const auto value = [&](std::string_view option) -> std::string_view {
            if (arg.size() > option.size()) {
                return arg.substr(option.size() + 1);
            }
            if (++i == argc) {
                throw UsageError(std::string(option) + " needs a value");
            }
            return argv[i];
        };
        // The character after the name must be an equals sign, so "--pngx" does not pass for
        // "--png". This also gives value() its guarantee that a longer argument holds a value.
        const auto is = [&](std::string_view option) {
            return arg == option || (arg.starts_with(option) && arg.size() > option.size() &&
                                     arg[option.size()] == '=');
        };
        // A single dash does not make an option: "-x" is taken as a file name. After a bare "--",
        // so is a name such as "--odd.wav".
        if (optionsEnded || !arg.starts_with("--")) {
            if (haveFile) {
                throw UsageError("spectrogram needs exactly one file");
            }
            o.file = arg;
            haveFile = true;
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help") {
            o.help = true;
        } else if (arg == "--csv") {
            o.csv = true;
        } else if (is("--png")) {
            o.png = std::string(value("--png"));
        } else if (is("--slot")) {
            o.slot = static_cast<int>(wholeNumber("--slot", value("--slot"), 0, 3));
        } else if (is("--channel")) {
            o.channel = static_cast<int>(wholeNumber("--channel", value("--channel"), 1, 65535));
        } else if (is("--from")) {
            o.from = wholeNumber("--from", value("--from"), 0, 1'000'000'000'000LL);
        } else if (is("--count")) {
            o.count = wholeNumber("--count", value("--count"), 1, kMostRows);
        } else if (is("--hop")) {
            o.hop = static_cast<int>(wholeNumber("--hop", value("--hop"), 1, 1'000'000'000));
        } else {
            throw UsageError("unknown option " + std::string(arg));
        }
    }
    // Help needs neither a file nor an output, so it leaves before those checks. An unknown option
    // on the same line has already thrown by now.
    if (o.help) {
        return o;
    }
    if (!haveFile) {
        throw UsageError("spectrogram needs a file");
    }
    if (o.png.empty() && !o.csv) {
        throw UsageError("spectrogram needs --png OUT, --csv or both");
    }
    // Refused here, before the file is opened, so that a long file is not worked through for a
    // picture nobody can draw. draw() relies on this when it calls the drawer.
    if (!o.png.empty() && !drawer()) {
        throw UsageError("spectrogram's --png is not available in this build (it needs Qt)");
    }
    return o;
}

// A bar of progress on standard error when it is a terminal, redrawn at each percent.
class Progress {
public:
    // A total of at least 1 keeps at() from dividing by zero.
    explicit Progress(std::int64_t total) : total_(std::max<std::int64_t>(total, 1)) {}
    void at(std::int64_t done) {
        if (!shown_) {
            return;
        }
        // Whole percents limit the redrawing: with 1000 rows, rows 10 to 19 all give 1 and the bar
        // is written once for them.
        const int percent = static_cast<int>(100 * done / total_);
        if (percent == percent_) {
            return;
        }
        percent_ = percent;
        constexpr int kWidth = 30;
        // Rounds down, so 50 percent fills 15 of the 30 places and the bar is full at 100 alone.
        const int filled = kWidth * percent / 100;
        std::fprintf(stderr, "\r[%s%s] %3d%%",
                     std::string(static_cast<std::size_t>(filled), '#').c_str(),
                     std::string(static_cast<std::size_t>(kWidth - filled), ' ').c_str(), percent);
        std::fflush(stderr);
    }
    // Ends the bar's line, also when an exception cuts the rows short, so that the next message
    // starts on a line of its own. A bar that was never drawn leaves no empty line.
    ~Progress() {
        if (shown_ && percent_ >= 0) {
            std::fputc('\n', stderr);
        }
    }

private:
    std::int64_t total_;
    bool shown_ = ::isatty(STDERR_FILENO) != 0;
    // No real percentage, so that the first call draws even at 0 percent.
    int percent_ = -1;
};

// What the rows are made from, and what the picture says of them.
struct Source {
    std::int64_t rows = 0;
    FilePictureText text;
    std::string csvHeader;
    state::SampleScale scale;
};

using RowSink = std::function<void(const double* samples)>;

// The rate of a unit's file as its slot plays it: its description's, halved when every
// second sample is played; none when the file does not record it.
std::optional<double> unitFileRate(const disk::SampleFileReader& file, const std::string& name,
                                   int slot) {
    state::ZentrovaModule1 names;
    // Must come before describeFile(), which is handed these month names to read the file's
    // description.
    disk::cutMonthNames(names);
    const auto activation = disk::describeFile(name, file.headerText(disk::HeaderUse::Activation),
                                               disk::DescriptionForm::Activation, names.MonthNames);
    const disk::PlayedScale played = disk::playedScale(name, activation, slot);
    if (!played.pair) {
        return std::nullopt;
    }
    // With a stride of 2, a pair rate of 50000 Hz gives 25000 Hz, the rate at which the played
    // samples were taken.
    return measure::pairSampleRate(*played.pair) / played.stride;
}

// Numbers as text, the same under every locale (the picture's labels set up a Qt
// application, which takes the desktop's decimal comma into the C library).
std::string numberText(double v, std::chars_format form, int precision) {
    // Room for the longest fixed form used here: the largest double has 309 digits before the
    // point, and sign, point and two decimals bring it to 313. The result is not terminated, hence
    // the string built from its end pointer.
    char text[400];
    return std::string(text, std::to_chars(text, text + sizeof text, v, form, precision).ptr);
}

std::string rateText(std::optional<double> rate) {
    if (!rate) {
        return "rate unknown";
    }
    return "rate " + numberText(*rate, std::chars_format::general, 10) + " Hz";
}

// Settles how many rows are made, at least 1 in any result. A start at or past the end throws
// instead, which ends as exit status 1. A --count beyond the end is cut without a word: 500 asked
// with 200 left gives 200. The message about the limit appears when no count was given.
std::int64_t rowsWanted(const Options& o, std::int64_t available, const std::string& name) {
    const std::int64_t left = std::max<std::int64_t>(0, available);
    if (left == 0) {
        throw toolkit::Failure(toolkit::failure_codes::InputPastEnd,
                               name + " has no row from batch " + std::to_string(o.from) +
                                   " on: it holds " +
                                   std::to_string(available < 0 ? 0 : available) + " rows there");
    }
    if (o.count) {
        return std::min<std::int64_t>(*o.count, left);
    }
    if (left > kMostRows) {
        report(name + " holds " + std::to_string(left) + " rows; drawing the first " +
               std::to_string(kMostRows) + " (--from and --count choose others)");
    }
    return std::min<std::int64_t>(left, kMostRows);
}

// Streams a WAV file's channel from frame `from` batches on, HopRows making the rows.
class WavRows {
public:
    // Keeps references to all three arguments, so they must outlive this object. The channel is
    // checked here, before any frame is read through it.
    WavRows(const Options& o, const disk::SampleFileReader& file, const formats::WavInfo& info)
        : o_(o), file_(file), info_(info), hop_(o.hop.value_or(kPoints)) {
        if (o.channel > info.channels) {
            throw toolkit::Failure(toolkit::failure_codes::InvalidPropertyValue,
                                   file.name() + " has no channel " + std::to_string(o.channel) +
                                       ": it holds " + std::to_string(info.channels));
        }
    }
    std::int64_t available() const {
        // --from counts batches of 1024 frames whatever the hop is. Its limit of 10^12 keeps the
        // product near 10^15, well inside 64 bits. A start past the end makes this negative, and
        // rowsWanted() treats the resulting -1 as no rows.
        const std::int64_t frames = info_.frames - o_.from * kPoints;
        return frames < 0 ? -1 : spectrogram::HopRows::rowsIn(frames, kPoints, hop_);
    }
    void each(std::int64_t rows, const RowSink& sink) const {
        std::int64_t made = 0;
        // One HopRows serves all the blocks, since a row may begin in one block and end in the
        // next. The count in the sink makes sure that no more rows are passed on than were asked
        // for.
        spectrogram::HopRows hop(kPoints, hop_, [&](const double* s) {
            if (made++ < rows) {
                sink(s);
            }
        });
        constexpr std::int64_t kBlockFrames = 65536;
        // Only the frames the rows wanted need reading.
        const std::int64_t last =
            std::min<std::int64_t>(info_.frames, o_.from * kPoints + (rows - 1) * hop_ + kPoints);
        std::vector<double> block;
        // Reads at most 65536 frames at a time, which is what keeps memory flat. The last block is
        // shortened to end at `last`.
        for (std::int64_t frame = o_.from * kPoints; frame < last && made < rows;
             frame += kBlockFrames) {
            const std::int64_t frames = std::min(kBlockFrames, last - frame);
            const std::string bytes =
                file_.read(formats::framesOffset(info_, frame),
                           static_cast<std::size_t>(frames * info_.frameBytes));
            // The file's values at their own resolution, as the window plays them.
            formats::sampleValues(info_, bytes, o_.channel - 1, block);
            hop.push(block.data(), block.size());
        }
    }

private:
    const Options& o_;
    const disk::SampleFileReader& file_;
    const formats::WavInfo& info_;
    int hop_;
};

std::string csvColumns(const FilePictureText& t) {
    std::string line = t.timeCaption == "batch" ? "batch" : "time_s";
    for (int k = 0; k <= kPoints / 2; ++k) {
        line += t.hzPerLine ? "," + numberText(k * *t.hzPerLine, std::chars_format::general, 10)
                            : ",bin " + std::to_string(k);
    }
    return line + "\n";
}

// Shared by both kinds of file. `each` must call its sink once per row, in order, with kPoints
// samples that stay valid during the call. CSV lines go out as the rows come, so they are already
// printed if the picture fails afterwards.
int draw(const Options& o, Source& source,
         const std::function<void(std::int64_t, const RowSink&)>& each,
         toolkit::FileWriter& writer) {
    spectrogram::LevelTransform transform(kPoints);
    spectrogram::FileGrid grid(transform.lines(), source.rows);
    std::vector<float> db(static_cast<std::size_t>(transform.lines()));
    if (o.csv) {
        std::fputs(source.csvHeader.c_str(), stdout);
        std::fputs(csvColumns(source.text).c_str(), stdout);
    }
    std::string line;
    std::int64_t row = 0;
    {
        // The block around this object ends the bar's line before anything below can report a
        // problem.
        Progress progress(source.rows);
        each(source.rows, [&](const double* samples) {
            transform.levels(samples, source.scale, db.data());
            grid.add(db.data());
            if (o.csv) {
                // `row` is still the number of rows before this one, so the first row shows
                // timeAtTop itself. At 48000 Hz with a hop of 256, the row after three others
                // reads 3 * 256 / 48000 = 0.016.
                line = numberText(source.text.timeAtTop + row * source.text.timePerPictureRow,
                                  std::chars_format::general, 9);
                for (float v : db) {
                    line += ',';
                    line += numberText(v, std::chars_format::fixed, 2);
                }
                line += '\n';
                std::fputs(line.c_str(), stdout);
            }
            progress.at(++row);
        });
    }
    if (o.png.empty()) {
        return kDone;
    }
    // The picture's rows stand for as many of the file's rows each.
    FilePictureText text = source.text;
    // Stretches the time step when rows were merged, so that the axis still spans the whole
    // recording: 3000 rows held as 1500 picture rows double it. The CSV above needed the
    // unstretched step, hence the copy of the text.
    text.timePerPictureRow *= static_cast<double>(source.rows) / std::max(1, grid.pictureRows());
    const std::string png = drawer()(grid, grid.followingRange(), text);
    if (png.empty()) {
        report("the picture could not be made");
        return kFileProblem;
    }
    // Caught here rather than in runSpectrogramCommand() so that the message names the picture and
    // not just the reason.
    try {
        writer.replace(o.png, png);
    } catch (const toolkit::Failure& f) {
        report(o.png + ": " + f.description());
        return kFileProblem;
    }
    return kDone;
}

std::string csvHeader(const std::string& name, std::optional<double> rate, int hop) {
    return "# " + name + ", " + rateText(rate) + ", rows of " + std::to_string(kPoints) +
           " samples every " + std::to_string(hop) +
           " samples, Hann window, levels in dBFS (a tone between two lines reads up to 1.43 "
           "dB low)\n";
}

// Fills the Source in seconds and Hz, since a WAV file states its rate.
int runWav(const Options& o, const disk::SampleFileReader& file, const formats::WavInfo& info,
           toolkit::FileWriter& writer) {
    const WavRows rows(o, file, info);
    const int hop = o.hop.value_or(kPoints);
    Source source;
    source.rows = rowsWanted(o, rows.available(), file.name());
    source.scale = disk::wavScale(info);
    const double rate = info.rate;
    // At 48000 Hz the lines are 48000 / 1024 = 46.875 Hz apart, and --from 10 puts the top edge at
    // 10240 / 48000 = 0.213 s. The rate is held as a double, so none of these divisions drops its
    // fraction.
    source.text = {file.name() + ", " + rateText(rate), rate / kPoints,
                   static_cast<double>(o.from * kPoints) / rate, hop / rate, "time, s"};
    source.csvHeader = csvHeader(file.name(), rate, hop);
    return draw(
        o, source, [&](std::int64_t n, const RowSink& sink) { rows.each(n, sink); }, writer);
}

// Rows are whole batches here, and the time axis counts batches with a step of 1, because the time
// between two batches is not known. A --hop of exactly 1024 changes nothing and is let through.
int runUnitFile(const Options& o, const disk::SlotRecording& recording, int slot,
                toolkit::FileWriter& writer) {
    if (o.hop && *o.hop != kPoints) {
        throw UsageError("--hop belongs to WAV files: the batches of the unit's files were taken "
                         "apart from each other");
    }
    const std::string& name = recording.file().name();
    const auto rate = unitFileRate(recording.file(), name, slot);
    Source source;
    source.rows = rowsWanted(o, recording.batches() - o.from, name);
    source.scale = state::SampleScale::eightBit();
    // Batch numbers count from the file's first batch.
    source.text = {name + ", " + rateText(rate),
                   rate ? std::optional<double>(*rate / kPoints) : std::nullopt,
                   static_cast<double>(o.from), 1.0, "batch"};
    source.csvHeader = csvHeader(name, rate, kPoints);
    const auto each = [&](std::int64_t n, const RowSink& sink) {
        // One module and one buffer serve all the batches, so a sink must use its samples before
        // it returns.
        const auto m = std::make_unique<state::ZentrovaModule1>();
        std::vector<double> samples(kPoints);
        for (std::int64_t b = o.from; b < o.from + n; ++b) {
            recording.take(*m, b);
            for (int i = 0; i < kPoints; ++i) {
                // The module's samples count from 1, the transform's from 0.
                samples[static_cast<std::size_t>(i)] = m->Samples[static_cast<std::size_t>(i) + 1];
            }
            sink(samples.data());
        }
    };
    return draw(o, source, each, writer);
}

int run(const Options& o, toolkit::FileWriter& writer) {
    const std::string name = o.file.filename().string();
    // Without --slot, a file recognised as FileKind::Own plays as slot 2 and the rest as slot 3.
    const int slot = o.slot.value_or(disk::recogniseKind(name) == disk::FileKind::Own ? 2 : 3);
    // The option counts channels from 1, the reader from 0.
    const disk::SlotRecording recording(o.file, slot, o.channel - 1);
    if (recording.wav()) {
        return runWav(o, recording.file(), *recording.wav(), writer);
    }
    return runUnitFile(o, recording, slot, writer);
}

} // namespace

// Call this before runSpectrogramCommand(): parse() looks for the drawer as soon as it meets a
// request for a picture.
void setSpectrogramDrawer(SpectrogramDrawer d) {
    drawer() = std::move(d);
}

// The one place where exceptions turn into exit statuses. The handlers go from special to general:
// UsageError and std::bad_alloc both derive from std::exception, so placing that handler first
// would lose their own messages and the status 2.
int runSpectrogramCommand(int argc, char** argv, toolkit::FileWriter& writer) {
    try {
        const Options o = parse(argc, argv);
        if (o.help) {
            std::fputs(kHelp, stdout);
            return kDone;
        }
        return run(o, writer);
    } catch (const UsageError& e) {
        report(std::string(e.what()) + " (see zentrova-analyse spectrogram --help)");
        return kUsageProblem;
    } catch (const toolkit::Failure& f) {
        report(f.description());
        // Covers failures from opening and reading the file as well as those rowsWanted() and
        // WavRows throw.
        return kFileProblem;
    } catch (const std::bad_alloc&) {
        report("spectrogram ran out of memory; nothing was written in the place of a file that "
               "was there");
        return kFileProblem;
    } catch (const std::exception& e) {
        report(std::string("spectrogram failed: ") + e.what());
        return kFileProblem;
    }
}

} // namespace zentrova::app
