#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "circuit/Kiv_SceneData.hpp"

// Text form of the circuit save file. The reader checks the whole file before anyone acts on
// it, so a damaged file can be refused without touching the board.
class Kiv_SaveFile {
public:
    // No save the game writes comes near this; anything larger is damage, and refusing it up
    // front keeps a runaway file from being read into memory.
    static constexpr std::size_t kMaxBytes = 16u * 1024u * 1024u;
    // A save nests four levels (root, list, part, vector); far deeper is damage.
    static constexpr int kMaxDepth = 16;
    static constexpr int kMaxPartLevel = 10;
    static constexpr int kPartKinds = 3;  // Soldier, Lamp, Transformer
    static constexpr int kMaxMoney = 9'999'999;

    // Pretty-printed, every member in declared order.
    static std::string Write(const Kiv_SceneData& data);

    // The record, or none with the reason in `error`. Accepts exactly what a save could hold:
    // the members the restore uses must be present with fitting types and values; the rest
    // (placement, references, anything extra) is not read and keeps the record's defaults.
    static std::optional<Kiv_SceneData> Read(std::string_view text, std::string& error);

    // As Read, for a file; a missing, oversized or unreadable file gives none.
    static std::optional<Kiv_SceneData> ReadFile(const std::string& path, std::string& error);
};
