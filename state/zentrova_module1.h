#pragma once
// The shared state record of the analyser. Every window and subsystem reads and
// writes these fields directly; the start-up sequence gives them their start values.
// Field names are the system's own names.

#include <array>
#include <cstdint>
#include <string>

#include "state/aligned_array.h"

namespace zentrova::state {

using Flag = std::int16_t; // 0 or 1
using Int16 = std::int16_t;
using Int32 = std::int32_t;

inline constexpr int kArrayRoom = 2048;   // Samples, Re, Im, Magnitude, SinTable, CosTable: 0..2048
inline constexpr int kReorderRoom = 1024; // ReorderTable: 0..1024
inline constexpr int kSlots = 4;
inline constexpr int kHistoryRoom = 100; // History: 0..100, entry 0 never filled

struct ZentrovaModule1 {
    // Run control
    Flag Loading = 0;
    Flag ResetNeeded = 0;
    Flag UnitReady = 0;
    Int16 DataSource = 0; // 0 = PIC unit, 1 = disk file

    // Parallel port
    Int16 PortData = 0;
    Int16 PortStatus = 0;
    Int16 IdleStatus = 0;
    Int32 PollLimit = 0;

    // Unit kind, rate and channel
    Int16 SelectedUnit = 0; // 0 none, 1 P-Zentrova, 2 P-Marvix
    Int16 RateIndex = 0;
    Flag FoscBit = 0;
    Int16 ChannelCommand = 0;

    // Analysis constants and arrays (1-based samples and results, 0-based tables)
    Int16 SampleCount = 0;
    Int16 LastIndex = 0;
    Int16 Rounds = 0;
    double TwoPi = 0.0;
    // The engine's arrays start on cache lines: the tables at element 0, the 1-based
    // work arrays at element 1.
    AlignedArray<double, kArrayRoom + 1, 0> SinTable;
    AlignedArray<double, kArrayRoom + 1, 0> CosTable;
    AlignedArray<double, kArrayRoom + 1, 1> Re;
    AlignedArray<double, kArrayRoom + 1, 1> Im;
    AlignedArray<double, kArrayRoom + 1, 1> Magnitude;
    std::array<Int16, kArrayRoom + 1> Samples{};
    std::array<Int16, kReorderRoom + 1> ReorderTable{};
    Flag NormalScaling = 0;
    double ClipLevel = 0.0;

    // Plot geometry (twips)
    Int16 InputTop = 0;
    Int16 InputHeight = 0;
    Int16 PlotLeft = 0;
    Int16 PlotWidth = 0;
    Int16 PlotTop = 0;
    double PlotHeight = 0.0;
    double BinStep = 0.0;
    double LastBin = 0.0;

    // Display options
    Int16 InputExpand = 0;
    Flag BarGraph = 0;
    Flag Overlay = 0;
    Flag ExpandAnalysis = 0;
    double DemoDelay = 0.0;

    // Messages and texts
    std::string ErrorContext;
    std::string SystemErrorText;
    std::string LoadFailText;
    std::string Scratch;
    std::string Prompt;

    // Disk file slots
    Int16 CurrentSlot = 0;
    Int16 DirectorySlot = 0;
    Int16 PendingSlot = 0;
    std::array<std::string, kSlots> SlotPath{};
    // Each slot's file as the folders and the file are stored on the disk, which is
    // what is opened; SlotPath is the upper-cased text the windows show.
    std::array<std::string, kSlots> SlotFile{};
    std::array<std::string, kSlots> SlotName{};
    std::array<Int32, kSlots> SlotBytes{};
    std::array<std::string, kSlots> SlotDrive{};
    Int32 FilePosition = 0;
    Int16 DiskScale = 0;
    std::string SelectedPath;

    // Directory navigation
    std::string CurrentDrive;
    std::string CurrentPath;
    std::string FileFilter;
    std::array<std::string, kHistoryRoom + 1> History{};
    Int16 HistoryCount = 0;

    // Calendar: entries 1..12
    std::array<std::string, 13> MonthNames{};
};

} // namespace zentrova::state
