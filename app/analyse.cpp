// zentrova-analyse: describes recorded sample files and WAV files and prints a batch's
// samples, spectrum or measurements as the analyser plays them, for scripts and for checking
// files without a window. It only reads, except the picture the plot command is asked to write
// and the recordings export is asked to write.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/engine.h"
#include "app/analyse.h"
#include "app/sine_amplitudes.h"
#include "app/spectrogram_command.h"
#include "disk/analysis_start.h"
#include "disk/batch_layout.h"
#include "disk/file_description.h"
#include "disk/file_kind.h"
#include "disk/month_names.h"
#include "disk/played_scale.h"
#include "disk/sample_file_reader.h"
#include "disk/slot_recording.h"
#include "disk/wav_file.h"
#include "formats/sigrok_session.h"
#include "formats/wav_reader.h"
#include "formats/wav_writer.h"
#include "measure/measurement.h"
#include "measure/measurement_text.h"
#include "measure/plot_csv.h"
#include "measure/shown_values.h"
#include "platform/atomic_file.h"
#include "state/zentrova_module1.h"
#include "toolkit/failure.h"
#include "toolkit/file_writer.h"

namespace zentrova::app {
namespace {

constexpr int kDone = 0;
constexpr int kFileProblem = 1;
constexpr int kUsageProblem = 2;

constexpr const char* kHelp =
    R"(Usage: zentrova-analyse describe FILE...
       zentrova-analyse samples FILE [--slot K] [--batch B] [--csv]
       zentrova-analyse spectrum FILE [--slot K] [--batch B] [--amplify] [--csv]
       zentrova-analyse measure FILE... [--slot K] [--batch B] [--json]
       zentrova-analyse plot FILE --png OUT [--slot K] [--batch B] [--amplify] [--sync]
       zentrova-analyse export FILE [--wav OUT] [--sr OUT] [--slot K] [--rate=HZ]
       zentrova-analyse spectrogram FILE --png OUT [--csv] [--slot K] [--channel K]
                [--from B] [--count N] [--hop H]
       zentrova-analyse capture [--port=auto|sim|ppdev|direct] [--base=378|278|3BC]
                [--unit=zentrova|marvix] [--rate=NAME] [--channel=1|2] [--count=N]
                [--pause-scale=X] [--sync] OUT_FOLDER
       zentrova-analyse capture --source=audio[:INPUT] [--rate=HZ] [--channel=K]
                [--count=N] OUT_FOLDER
       zentrova-analyse sources

Describes recorded sample files (TZA, W??, QDK) and WAV files and prints what the
analyser makes of them; nothing but plot's and spectrogram's pictures and export's
recordings is written.
Capture takes batches from a unit and writes them as the window does, or from
the sound card through the desktop's sound server (PipeWire or PulseAudio).

Commands:
  describe   for each file: its name, byte count (length less 2), the details,
             selection and activation descriptions, and the scale caption pair
             shown on activation (or "hidden"); "data: ..." when a WAV file's
             data was read to the end of the file
  samples    the 1024 sample values of one batch, one per line (a WAV file's at
             its own resolution)
  spectrum   "bin,magnitude", then bins 0 (DC) to 1022 of the analysis of one
             batch
  measure    for each file, the strongest tone of one batch (found against the
             noise around it; noise alone passes for a tone in about one batch in
             a thousand) fitted as a sine with its harmonics and the other lines
             that stand out: its frequency (in Hz when the file's description
             gives the rate, and in bins from 0 at DC), level in dBFS (0 dBFS:
             127.5 counts peak for 8-bit samples), DC, THD, SNR, SINAD, SFDR, ENOB
             (referred to the tone, and to the converter's full scale), harmonics
             2 to 9 (folded below half the rate, in dBc) and the other lines.
             Every reading comes with its standard uncertainty ("-38.8 ± 0.5"),
             taken from the batch's own noise; a figure in the noise reads
             "< x" or "> x"; a figure the batch cannot tell at that frequency (a
             harmonic folding onto DC, half the rate, the fundamental or another
             harmonic, or a line too close to it) reads "cannot be measured at
             this frequency", with the reason in a note
  plot       draws the batch's waveform and spectrum as the main window does, into
             a PNG picture OUT (writes only that file)
  export     every batch the file's slot plays, in order, as a WAV file (--wav:
             one channel, 8-bit unsigned PCM or a WAV file's own encoding) and/or
             a sigrok session (--sr: one analog channel "CH1" holding the sample
             values, 0..255 or a WAV file's own), written batch by batch, at the rate
             the file's description gives (halved where the slot plays every
             second sample) or a WAV file's header gives; --rate=HZ gives it where
             it is unknown (W?? and QDK files) and replaces it otherwise
  spectrogram  the file's batches as rows of levels over time, drawn into a PNG
             picture and/or written as CSV (zentrova-analyse spectrogram --help)
  capture    N batches from the unit (default 1), each reset and taken as the
             window's Single Plot takes it and written as the window's Save Next
             Batch writes it (a TZA file named by the second it was taken in) into
             OUT_FOLDER; a progress bar on a terminal, then "captured N batches,
             F failures, T s". A unit fault ends it with the window's message on
             standard error; the files already written stay.
  capture --source=audio[:INPUT]
             N consecutive batches of 1024 frames (default 1) from one channel of
             the sound server's input INPUT (a name sources lists; default the
             server's default input), at the input's own rate or --rate=HZ, each
             written into OUT_FOLDER as a one-channel WAV file at the input's own
             resolution (8-, 16-, 24- or 32-bit PCM or 32-bit float) named by the
             date and time as the unit's TZA files are, "MMDDYYYYhhmmss.WAV", with
             "_002", "_003"... for further batches in the same second; a file that
             is there is never written over. The stream's first 50 ms are let go
             (the server starts a stream with silence or a fade-in); a gap in the
             stream (a hole or an overrun) drops the batch it falls in, which is
             counted. A progress bar on a terminal, then "captured N batches from
             INPUT at RATE Hz, channel K, D dropped at gaps in the stream, T s". A
             fault (no sound server, the input not there or unplugged, the server
             stopped) ends it with one message saying what to do; the files
             already written stay.
  sources    the sound server's inputs (sound cards, microphones and the monitors
             of its outputs, which record what they play), one a line: the name
             (for --source=audio:INPUT), a tab, the description, a tab, the
             channels, rate and format ("2 channels, 48000 Hz, 32-bit float"), and
             a tab and "default" on the default input, which comes first

Options:
  --slot K     play the file as file slot K: 0 W??, 1 QDK, 2 TZA, 3 All. Slot 2
               takes one byte per sample, the others two bytes. Without it, names
               ending in TZA play as slot 2 and all others as slot 3.
  WAV files    a name ending in ".wav" (any case) in slot 3 is read as a WAV file:
               8-, 16-, 24- or 32-bit PCM or 32- or 64-bit float, any number of
               channels, at the rate of its header, 1024 frames a batch. samples
               and spectrum --csv give its values at its own resolution (PCM as
               signed counts, floats as they are; the CSV header names the unit);
               the plain spectrum and plot bring a sample x of full scale
               (-1 <= x < 1) to floor(128 x) + 128 within 0..255, as the window
               draws it. Sizes a recorder left unfilled (0, 0xFFFFFFFF,
               0x7FFFF000) or past the end are read to the end of the file. A
               file whose header does not match its contents otherwise is
               refused; mu-law and A-law say to convert them to PCM.
  --channel K  WAV files: the channel to take, from 1 (default 1)
  --wav OUT    export: the WAV file to write
  --sr OUT     export: the sigrok session file to write
  --rate HZ    export: the sample rate in Hz, a whole number
  --batch B    the batch to take, counted from 0 (default 0)
  --amplify    spectrum and plot: clip the values at 3465 as the Amplify box does;
               with --csv the values stay as the analysis gives them and the
               header line says the display was amplified
  --png OUT    plot: the picture to write
  --sync       plot: start the waveform where the Sync box would
  --json       measure: a JSON array, one object per file read (a batch with
               nothing to measure has every figure null and the reason in its
               notes; a file that cannot be read is told on standard error), with
               the keys file,
               rate_hz, samples, clipped, fundamental_hz, fundamental_bin,
               fundamental_dbfs, dc, thd_db, thd_percent, snr_db, sinad_db, sfdr_db,
               enob_bits (referred to the tone), enob_full_scale_bits (IEEE 1241),
               floor_dbc, harmonics (order, hz, bin, dbc), other_lines (hz, bin, dbc)
               and notes (plain sentences, among them why a figure cannot be
               measured). Beside each figure, <key>_u is its standard uncertainty;
               a figure that cannot be measured is null, a bound is the string
               "< x" or "> x", an unknown rate null. Bins count from 0 at DC. The
               file name is written as UTF-8: bytes that are not UTF-8 become
               U+FFFD
  --csv        samples and spectrum: the window's CSV instead: a header line
               ("# FILE, rate R Hz, batch 1024 samples, TIME"; the rate is the one
               the file's description gives, halved when a TZA file plays in a
               two-byte slot, else "unknown"; the time is when it was read), the
               column names,
               then "index,time_s,value" for each sample, or "frequency_hz,magnitude"
               (or "bin,magnitude" when the rate is unknown, bins counted from 0
               at DC) for the 512 bins from DC; a WAV file's spectrum at its own
               resolution has a comment line and "frequency_hz,magnitude,dbfs": a
               sine's amplitude at each line in the file's units (up to 1.42 dB low
               between lines) and in dBFS
  --help       show this help
  --version    print the version and end

Capture options (from a unit):
  --port       how the parallel port is reached (default auto: the parallel-port
               driver, else the simulated unit, which is then said)
  --base       the port's base address in hexadecimal (default 378)
  --unit       zentrova (default) or marvix
  --rate       normal (default), slow or vslow for P-Zentrova; normal or slow for
               P-Marvix
  --channel    1 (default) or 2, P-Marvix only
  --count      the number of batches (default 1)
  --pause-scale  lengthens (or shortens) the unit's settling pauses by this factor,
               0.1 to 1000, for a unit slow to follow the port (default 1)
  --sync       ticks Sync

Capture options (from the sound card; it takes no others):
  --source     audio: the server's default input; audio:INPUT: the input of that
               name
  --rate       the rate in Hz, 1000 to 384000 (default the input's own; the server
               resamples the input for another)
  --channel    the input's channel, 1 to 32 (default 1)
  --count      the number of batches, 1 to 1000000 (default 1)

Exit status: 0 done, 1 a file could not be read or described or written, a unit
fault, a sound card fault or a file that could not be written ended a capture, no
sound server answered sources, or a command failed otherwise (out of memory among
it), with a message; 2 wrong usage (an export of a file whose rate is unknown
without --rate among it).
)";

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

PlotDrawer& plotDrawer() {
    static PlotDrawer drawer;
    return drawer;
}

struct Options {
    std::string command;
    std::string png;
    bool sync = false;
    std::vector<std::filesystem::path> files;
    std::optional<int> slot;
    std::optional<long long> batch;
    std::optional<int> channel; // from 1
    std::optional<long long> rate;
    std::string wav;
    std::string sr;
    bool amplify = false;
    bool csv = false;
    bool json = false;
    bool help = false;
};

long long wholeNumber(std::string_view option, std::string_view text, long long most) {
    long long value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > most) {
        throw UsageError(std::string(option) + " needs a whole number from 0 to " +
                         std::to_string(most) + ", not \"" + std::string(text) + "\"");
    }
    return value;
}

// "--slot K" or "--slot=K": the value, taking the next argument when needed.
std::string_view optionValue(std::string_view arg, std::string_view option,
                             const std::vector<std::string_view>& args, std::size_t& i) {
    if (arg.size() > option.size()) {
        return arg.substr(option.size() + 1);
    }
    if (++i == args.size()) {
        throw UsageError(std::string(option) + " needs a value");
    }
    return args[i];
}

bool isOption(std::string_view arg, std::string_view option) {
    return arg == option ||
           (arg.starts_with(option) && arg.size() > option.size() && arg[option.size()] == '=');
}

void takeArgument(Options& o, const std::vector<std::string_view>& args, std::size_t& i,
                  bool& optionsEnded) {
    const std::string_view arg = args[i];
    if (optionsEnded || !arg.starts_with("--")) {
        o.files.emplace_back(arg);
    } else if (arg == "--") {
        optionsEnded = true;
    } else if (arg == "--help") {
        o.help = true;
    } else if (arg == "--amplify") {
        o.amplify = true;
    } else if (arg == "--csv") {
        o.csv = true;
    } else if (arg == "--json") {
        o.json = true;
    } else if (arg == "--sync") {
        o.sync = true;
    } else if (isOption(arg, "--png")) {
        o.png = std::string(optionValue(arg, "--png", args, i));
    } else if (isOption(arg, "--slot")) {
        o.slot = static_cast<int>(wholeNumber("--slot", optionValue(arg, "--slot", args, i), 3));
    } else if (isOption(arg, "--batch")) {
        o.batch = wholeNumber("--batch", optionValue(arg, "--batch", args, i), 1'000'000'000);
    } else if (isOption(arg, "--channel")) {
        o.channel = static_cast<int>(
            wholeNumber("--channel", optionValue(arg, "--channel", args, i), 65535));
        if (*o.channel == 0) {
            throw UsageError("--channel counts from 1");
        }
    } else if (isOption(arg, "--rate")) {
        o.rate = wholeNumber("--rate", optionValue(arg, "--rate", args, i), 4'294'967'295);
        if (*o.rate == 0) {
            throw UsageError("--rate needs a rate above 0 Hz");
        }
    } else if (isOption(arg, "--wav")) {
        o.wav = std::string(optionValue(arg, "--wav", args, i));
    } else if (isOption(arg, "--sr")) {
        o.sr = std::string(optionValue(arg, "--sr", args, i));
    } else {
        throw UsageError("unknown option " + std::string(arg));
    }
}

void checkExport(const Options& o) {
    if (o.files.size() != 1) {
        throw UsageError("export needs exactly one file");
    }
    if (o.wav.empty() && o.sr.empty()) {
        throw UsageError("export needs --wav OUT or --sr OUT");
    }
    if (o.batch || o.amplify || o.csv || o.sync || !o.png.empty()) {
        throw UsageError("export takes no --batch, --amplify, --csv, --png or --sync");
    }
}

void checkFits(const Options& o) {
    if (o.json && o.command != "measure") {
        throw UsageError("--json belongs to measure");
    }
    if (o.command == "export") {
        checkExport(o);
        return;
    }
    if (o.rate || !o.wav.empty() || !o.sr.empty()) {
        throw UsageError("--rate, --wav and --sr belong to export");
    }
    if (o.command == "describe") {
        if (o.files.empty()) {
            throw UsageError("describe needs at least one file");
        }
        if (o.slot || o.batch || o.channel || o.amplify || o.csv) {
            throw UsageError("describe takes no --slot, --batch, --channel, --amplify or --csv");
        }
        return;
    }
    if (o.command == "measure") {
        if (o.files.empty()) {
            throw UsageError("measure needs at least one file");
        }
        if (o.amplify || o.csv || o.sync || !o.png.empty()) {
            throw UsageError("measure takes no --amplify, --csv, --png or --sync");
        }
        return;
    }
    if (o.command != "samples" && o.command != "spectrum" && o.command != "plot") {
        throw UsageError("unknown command " + o.command);
    }
    if (o.command == "plot") {
        if (o.png.empty()) {
            throw UsageError("plot needs --png OUT");
        }
        if (o.csv) {
            throw UsageError("plot takes no --csv");
        }
        if (!plotDrawer()) {
            throw UsageError("plot is not available in this build (it needs Qt)");
        }
    } else if (!o.png.empty() || o.sync) {
        throw UsageError("--png and --sync belong to plot");
    }
    if (o.files.size() != 1) {
        throw UsageError(o.command + " needs exactly one file");
    }
    if (o.amplify && o.command != "spectrum" && o.command != "plot") {
        throw UsageError("--amplify belongs to spectrum and plot");
    }
}

Options parseOptions(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    Options o;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i == 0 && !args[0].starts_with("--")) {
            o.command = args[0];
            continue;
        }
        takeArgument(o, args, i, optionsEnded);
    }
    if (o.help) {
        return o;
    }
    if (o.command.empty()) {
        throw UsageError("no command given");
    }
    checkFits(o);
    return o;
}

// The scale caption pair that activation shows, or "hidden" when it shows none.
std::string scaleShown(const disk::FileDescription& activation) {
    return activation.scaleAction == disk::ScaleAction::ShowPair ? std::to_string(activation.pair)
                                                                 : "hidden";
}

// A line for a WAV file whose data size the header does not give truly: what it gives,
// and how much was read instead.
std::string dataNote(const formats::WavInfo& info, std::int64_t length) {
    if (!info.dataToEnd) {
        return "";
    }
    const std::uint64_t declared = static_cast<std::uint64_t>(info.declaredDataBytes);
    const std::string why = info.dataOffset + info.declaredDataBytes > length && declared != 0 &&
                                    declared != 0xFFFFFFFF && declared != 0x7FFFF000
                                ? " runs past the end of the file"
                                : " is a placeholder a recorder left";
    return "data: the header's data size " + std::to_string(declared) + why +
           "; read to the end of the file: " + std::to_string(info.frames) + " whole frames\n";
}

// A WAV file's record: the descriptions its slot shows, its scale captions hidden.
std::string describeWavRecord(const disk::SampleFileReader& file) {
    const formats::WavInfo info = disk::readWavHeader(file);
    const auto describe = [&](disk::DescriptionForm form) {
        return disk::describeWav(info, form).text;
    };
    return "file: " + file.name() + "\nbytes: " + std::to_string(file.byteCount()) +
           "\ndetails: " + describe(disk::DescriptionForm::Details) +
           "\nselection: " + describe(disk::DescriptionForm::Selection) +
           "\nactivation: " + describe(disk::DescriptionForm::Activation) + "\nscale: hidden\n" +
           dataNote(info, file.length());
}

// One file's record; nothing is printed for a file that fails.
std::string describeRecord(const std::filesystem::path& path, const disk::MonthNameTable& months) {
    const disk::SampleFileReader file(path);
    const std::string name = path.filename().string();
    if (disk::playsAsWav(name, disk::kAllFilesSlot)) {
        return describeWavRecord(file);
    }
    const std::string header = file.headerText(disk::HeaderUse::Description);
    const auto describe = [&](disk::DescriptionForm form, const std::string& text) {
        return disk::describeFile(name, text, form, months);
    };
    const auto details = describe(disk::DescriptionForm::Details, header);
    const auto selection = describe(disk::DescriptionForm::Selection, header);
    const auto activation =
        describe(disk::DescriptionForm::Activation, file.headerText(disk::HeaderUse::Activation));
    return "file: " + name + "\nbytes: " + std::to_string(file.byteCount()) +
           "\ndetails: " + details.text + "\nselection: " + selection.text +
           "\nactivation: " + activation.text + "\nscale: " + scaleShown(activation) + "\n";
}

void reportFailure(const std::string& what) {
    std::fprintf(stderr, "zentrova-analyse: %s\n", what.c_str());
}

int runDescribe(const Options& o) {
    state::ZentrovaModule1 names;
    disk::cutMonthNames(names);
    int status = kDone;
    bool first = true;
    for (const auto& path : o.files) {
        try {
            const std::string record = describeRecord(path, names.MonthNames);
            std::fputs(first ? "" : "\n", stdout);
            std::fputs(record.c_str(), stdout);
            first = false;
        } catch (const toolkit::Failure& f) {
            reportFailure(f.description());
            status = kFileProblem;
        }
    }
    return status;
}

int slotFor(const Options& o, const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    return o.slot.value_or(disk::recogniseKind(name) == disk::FileKind::Own ? 2 : 3);
}

// The file as its slot plays it, from the channel asked for. --channel belongs to WAV
// files.
disk::SlotRecording openRecording(const Options& o, const std::filesystem::path& path) {
    const int slot = slotFor(o, path);
    if (o.channel && !disk::playsAsWav(path.filename().string(), slot)) {
        throw UsageError("--channel belongs to WAV files played in slot 3");
    }
    return disk::SlotRecording(path, slot, o.channel.value_or(1) - 1);
}

// Fills Samples(1..1024) of `m` with the batch asked for from `path`, as its slot
// plays it.
void loadBatch(state::ZentrovaModule1& m, const Options& o, const std::filesystem::path& path) {
    openRecording(o, path).take(m, o.batch.value_or(0));
}

// The sample rate of the batches as the file's slot plays them: the rate its
// activation description gives, halved when every second sample is played, or a WAV
// file's own; the window reads its played batches at the same rate.
std::optional<double> fileRate(const std::filesystem::path& path, int slot) {
    state::ZentrovaModule1 names;
    disk::cutMonthNames(names);
    const disk::SampleFileReader file(path);
    const std::string name = path.filename().string();
    if (disk::playsAsWav(name, slot)) {
        return disk::readWavHeader(file).rate;
    }
    const auto activation = disk::describeFile(name, file.headerText(disk::HeaderUse::Activation),
                                               disk::DescriptionForm::Activation, names.MonthNames);
    const disk::PlayedScale played = disk::playedScale(name, activation, slot);
    if (!played.pair) {
        return std::nullopt;
    }
    return measure::pairSampleRate(*played.pair) / played.stride;
}

std::optional<double> fileRate(const Options& o) {
    return fileRate(o.files.front(), slotFor(o, o.files.front()));
}

std::string nowText() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

void printCsv(const Options& o, const state::ZentrovaModule1& m, bool spectrum) {
    const std::string source = o.files.front().filename().string();
    const auto rate = fileRate(o);
    // The batch is read now; with --amplify, m holds the values before clipping.
    const std::string text = spectrum ? measure::spectrumCsv(m, source, rate, nowText(), o.amplify)
                                      : measure::waveformCsv(m, source, rate, nowText());
    std::fputs(text.c_str(), stdout);
}

// A WAV batch at the file's own resolution, when the file plays as WAV.
struct WavBatch {
    formats::WavInfo info;
    disk::BatchValues batch;
};

std::optional<WavBatch> wavBatch(const Options& o) {
    const disk::SlotRecording recording = openRecording(o, o.files.front());
    if (!recording.wav()) {
        return std::nullopt;
    }
    return WavBatch{*recording.wav(), recording.values(o.batch.value_or(0))};
}

// A number as the C locale writes it with printf's %g, whatever the user's locale.
std::string csvNumber(double v, int digits) {
    char text[64];
    const auto result =
        std::to_chars(text, text + sizeof text, v, std::chars_format::general, digits);
    return std::string(text, result.ptr);
}

// A value as the file holds it: an integer, or a float with the digits that give it back.
std::string valueText(const formats::WavInfo& info, double v) {
    if (!formats::isFloat(info.encoding)) {
        return std::to_string(static_cast<long long>(v));
    }
    return csvNumber(v, info.encoding == formats::WavEncoding::Float32 ? 9 : 17);
}

// The header line of a WAV batch's CSV, as the window's, with the values' unit.
std::string wavCsvHeader(const Options& o, const WavBatch& w) {
    return "# " + o.files.front().filename().string() + ", rate " + csvNumber(w.info.rate, 10) +
           " Hz, batch " + std::to_string(w.batch.values.size()) + " samples, " + nowText() +
           ", values in " + disk::wavValueUnit(w.info) + "\n";
}

void printWavSamplesCsv(const Options& o, const WavBatch& w) {
    std::string out = wavCsvHeader(o, w) + "index,time_s,value\n";
    for (std::size_t i = 0; i < w.batch.values.size(); ++i) {
        out += std::to_string(i + 1) + "," + csvNumber(double(i) / w.info.rate, 10) + "," +
               valueText(w.info, w.batch.values[i]) + "\n";
    }
    std::fputs(out.c_str(), stdout);
}

void printWavSpectrumCsv(const Options& o, const WavBatch& w) {
    const std::vector<double> amplitudes = sineAmplitudes(w.batch.values);
    const double n = static_cast<double>(w.batch.values.size());
    std::string out = wavCsvHeader(o, w) +
                      "# magnitude: the amplitude of a sine at the line's frequency, in "
                      "those units (raised-cosine window; a sine between two lines reads up "
                      "to 1.42 dB low; line 0 the mean); dbfs: the same against full "
                      "scale\n" +
                      "frequency_hz,magnitude,dbfs\n";
    for (std::size_t j = 0; j < amplitudes.size(); ++j) {
        const double dbfs = 20 * std::log10(amplitudes[j] / w.batch.scale.fullScalePeak);
        out += csvNumber(double(j) * w.info.rate / n, 10) + "," + csvNumber(amplitudes[j], 17) +
               "," + csvNumber(dbfs, 6) + "\n";
    }
    std::fputs(out.c_str(), stdout);
}

int runSamples(const Options& o) {
    if (const auto w = wavBatch(o)) {
        if (o.csv) {
            printWavSamplesCsv(o, *w);
            return kDone;
        }
        for (const double v : w->batch.values) {
            std::printf("%s\n", valueText(w->info, v).c_str());
        }
        return kDone;
    }
    const auto m = std::make_unique<state::ZentrovaModule1>();
    disk::prepareForAnalysis(*m);
    loadBatch(*m, o, o.files.front());
    if (o.csv) {
        printCsv(o, *m, false);
        return kDone;
    }
    for (int i = 1; i <= disk::kBatchSamples; ++i) {
        std::printf("%d\n", m->Samples[i]);
    }
    return kDone;
}

int runSpectrum(const Options& o) {
    if (o.csv) {
        if (const auto w = wavBatch(o)) {
            printWavSpectrumCsv(o, *w);
            return kDone;
        }
    }
    const auto m = std::make_unique<state::ZentrovaModule1>();
    disk::prepareForAnalysis(*m);
    loadBatch(*m, o, o.files.front());
    // The CSV keeps the analysis' values, as the window's does; its header notes the
    // amplified display.
    m->NormalScaling = o.amplify && !o.csv ? 0 : 1;
    analysis::runEngine(*m);
    if (o.csv) {
        printCsv(o, *m, true);
        return kDone;
    }
    std::puts("bin,magnitude");
    for (int bin = 1; bin <= m->LastIndex; ++bin) {
        std::printf("%d,%.17g\n", bin - 1, m->Magnitude[bin]);
    }
    return kDone;
}

// A file with nothing to measure, as its JSON object (the reason already told).
struct NoToneRecord {
    std::string json;
};

// One file's measurement, as a table or a JSON object.
std::string measureRecord(const Options& o, const std::filesystem::path& path) {
    // The batch at the file's own resolution: a WAV file's values with its full scale,
    // the unit's files as their 8-bit counts.
    const disk::BatchValues batch = openRecording(o, path).values(o.batch.value_or(0));
    const std::string name = path.filename().string();
    const std::optional<double> rate = fileRate(path, slotFor(o, path));
    try {
        const measure::Measurement measured =
            measure::measureBatch(batch.values, rate, batch.scale);
        return o.json ? measure::measurementJson(measured, name)
                      : measure::measurementTable(measured, name);
    } catch (const measure::NoTone& e) {
        if (!o.json) {
            throw;
        }
        // Still one object for the file, so that a script's records line up with its files.
        reportFailure(name + ": " + e.what());
        const bool clipped = std::any_of(batch.values.begin(), batch.values.end(), [&](double v) {
            return v <= batch.scale.lowest || v >= batch.scale.highest;
        });
        throw NoToneRecord{measure::noToneJson(name, rate, static_cast<int>(batch.values.size()),
                                               clipped, e.what())};
    }
}

int runMeasure(const Options& o) {
    int status = kDone;
    std::string out;
    for (const auto& path : o.files) {
        try {
            const std::string record = measureRecord(o, path);
            out += out.empty() ? (o.json ? "[\n" : "") : (o.json ? ",\n" : "\n");
            out += record;
        } catch (const toolkit::Failure& f) {
            reportFailure(f.description());
            status = kFileProblem;
        } catch (const NoToneRecord& r) {
            out += out.empty() ? "[\n" : ",\n";
            out += r.json;
            status = kFileProblem;
        } catch (const measure::NoTone& e) {
            reportFailure(path.filename().string() + ": " + e.what());
            status = kFileProblem;
        }
    }
    if (o.json) {
        out = out.empty() ? "[]\n" : out + "\n]\n";
    }
    std::fputs(out.c_str(), stdout);
    return status;
}

int runPlot(const Options& o) {
    const auto m = std::make_unique<state::ZentrovaModule1>();
    disk::prepareForAnalysis(*m);
    loadBatch(*m, o, o.files.front());
    m->NormalScaling = o.amplify ? 0 : 1;
    const std::string problem = plotDrawer()(*m, o.sync, o.png);
    if (!problem.empty()) {
        reportFailure(problem);
        return kFileProblem;
    }
    return kDone;
}

// The rate export writes: the one asked for, else the file's own.
std::uint32_t exportRate(const Options& o, const std::filesystem::path& path) {
    if (o.rate) {
        return static_cast<std::uint32_t>(*o.rate);
    }
    const auto rate = fileRate(path, slotFor(o, path));
    if (!rate || std::llround(*rate) < 1 || std::llround(*rate) > 4'294'967'295LL) {
        throw UsageError(path.filename().string() +
                         ": the rate it was sampled at is unknown (the file does not record "
                         "it); give it with --rate=HZ");
    }
    return static_cast<std::uint32_t>(std::llround(*rate));
}

void refuseOverwritingInput(const std::filesystem::path& input, const std::string& out) {
    std::error_code ec;
    if (!out.empty() && std::filesystem::equivalent(input, out, ec)) {
        throw UsageError("export would write " + out + " over the file it reads");
    }
}

// Pieces of about this many bytes go to the file writer.
constexpr std::size_t kExportPiece = 256 * 1024;

// Every batch the recording plays, in order, at its own resolution, one at a time.
void eachBatch(const disk::SlotRecording& recording, std::int64_t batches,
               const std::function<void(const std::vector<double>&)>& use) {
    for (std::int64_t b = 0; b < batches; ++b) {
        use(recording.values(b).values);
    }
}

// A WAV file in the recording's own encoding (8-bit PCM for the sample files' counts),
// written batch by batch.
void streamWav(const disk::SlotRecording& recording, std::int64_t batches, std::uint32_t rate,
               const toolkit::ByteSink& out) {
    const auto encoding =
        recording.wav() ? recording.wav()->encoding : formats::WavEncoding::Unsigned8;
    const auto frames = static_cast<std::uint64_t>(batches) * disk::kBatchSamples;
    out(formats::wavHeader(encoding, 1, rate, frames));
    std::string piece;
    std::vector<double> centred;
    eachBatch(recording, batches, [&](const std::vector<double>& values) {
        if (recording.wav()) {
            formats::appendWavSamples(piece, encoding, values);
        } else {
            centred.assign(values.begin(), values.end());
            for (double& v : centred) {
                v -= 128; // a count of 128 is 8-bit PCM's middle
            }
            formats::appendWavSamples(piece, encoding, centred);
        }
        if (piece.size() >= kExportPiece) {
            out(piece);
            piece.clear();
        }
    });
    out(piece);
    out(formats::wavPadding(encoding, 1, frames));
}

void streamSession(const disk::SlotRecording& recording, std::int64_t batches, std::uint32_t rate,
                   const toolkit::ByteSink& out) {
    formats::SigrokSessionWriter session(out, rate, "CH1",
                                         static_cast<std::uint64_t>(batches) * disk::kBatchSamples);
    std::vector<float> floats;
    eachBatch(recording, batches, [&](const std::vector<double>& values) {
        floats.assign(values.begin(), values.end());
        session.add(floats);
    });
    session.finish();
}

int runExport(const Options& o, toolkit::FileWriter& writer) {
    const auto& path = o.files.front();
    refuseOverwritingInput(path, o.wav);
    refuseOverwritingInput(path, o.sr);
    const disk::SlotRecording recording = openRecording(o, path);
    const std::uint32_t rate = exportRate(o, path);
    // A file without a whole batch says what it holds when its first is taken.
    const std::int64_t batches = std::max<std::int64_t>(1, recording.batches());
    recording.values(0);
    const auto frames = static_cast<std::uint64_t>(batches) * disk::kBatchSamples;
    try {
        // Both files' sizes are checked before either is written.
        if (!o.wav.empty()) {
            formats::wavHeader(recording.wav() ? recording.wav()->encoding
                                               : formats::WavEncoding::Unsigned8,
                               1, rate, frames);
        }
        if (!o.sr.empty() && !formats::SigrokSessionWriter::holds(frames)) {
            throw std::length_error("too many samples for a sigrok session");
        }
        if (!o.wav.empty()) {
            writer.replaceStreamed(o.wav, [&](const toolkit::ByteSink& out) {
                streamWav(recording, batches, rate, out);
            });
        }
        if (!o.sr.empty()) {
            writer.replaceStreamed(o.sr, [&](const toolkit::ByteSink& out) {
                streamSession(recording, batches, rate, out);
            });
        }
    } catch (const std::length_error&) {
        throw toolkit::Failure(toolkit::failure_codes::Overflow,
                               path.filename().string() + " holds " +
                                   std::to_string(batches * disk::kBatchSamples) +
                                   " samples, more than one WAV or sigrok session file can hold");
    }
    return kDone;
}

int runCommand(const Options& o, toolkit::FileWriter& writer) {
    try {
        if (o.command == "describe") {
            return runDescribe(o);
        }
        if (o.command == "export") {
            return runExport(o, writer);
        }
        if (o.command == "plot") {
            return runPlot(o);
        }
        if (o.command == "measure") {
            return runMeasure(o);
        }
        return o.command == "samples" ? runSamples(o) : runSpectrum(o);
    } catch (const UsageError&) {
        throw;
    } catch (const toolkit::Failure& f) {
        reportFailure(f.description());
        return kFileProblem;
    } catch (const std::bad_alloc&) {
        reportFailure(o.command + " ran out of memory; nothing was written in the place of a "
                                  "file that was there");
        return kFileProblem;
    } catch (const std::exception& e) {
        reportFailure(o.command + " failed: " + e.what());
        return kFileProblem;
    }
}

// Output that could not be written (a full disk, a closed pipe) is a failure too.
int finish(int status) {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        reportFailure("the output could not be written");
        return status == kDone ? kFileProblem : status;
    }
    return status;
}

int run(int argc, char** argv, toolkit::FileWriter& writer) {
    if (argc > 1 && std::string_view(argv[1]) == "spectrogram") {
        return finish(runSpectrogramCommand(argc, argv, writer));
    }
    try {
        const Options o = parseOptions(argc, argv);
        if (o.help) {
            std::fputs(kHelp, stdout);
            return finish(kDone);
        }
        return finish(runCommand(o, writer));
    } catch (const UsageError& e) {
        reportFailure(std::string(e.what()) + " (see zentrova-analyse --help)");
        return kUsageProblem;
    }
}

} // namespace

void setPlotDrawer(PlotDrawer drawer) {
    plotDrawer() = std::move(drawer);
}

int analyse(int argc, char** argv) {
    platform::AtomicFileWriter writer;
    return run(argc, argv, writer);
}

int analyse(int argc, char** argv, toolkit::FileWriter& writer) {
    return run(argc, argv, writer);
}

} // namespace zentrova::app
