/*
 * Turns the circuit save record into JSON text and back, applying the type and range rules before
 * a record reaches the caller. ReadFile checks the size on disk, loads the bytes and hands them to
 * Read, which parses them and fills a local record through the Require and ReadRange helpers. The
 * first failure ends the read: its reason goes into the caller's `error` and none is returned, so
 * a half-filled record never gets out.
 */
#include "circuit/Kiv_SaveFile.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>


namespace {
// Returns false so that a check can record its reason and give up in one return statement.
bool Fail(std::string& error, std::string why) {
    error = std::move(why);
    return false;
}

// The key is looked up first so that a missing member and an ill-typed one get different messages.
// `where` is the prefix that places the member in the file.
template <class T>
bool Require(const Json& obj, const char* key, T& out, std::string& error, const std::string& where) {
    if (!obj.contains(key)) return Fail(error, where + "\"" + key + "\" is missing");
    if (!JsonRead(obj, key, out)) return Fail(error, where + "\"" + key + "\" has the wrong type or is out of range");
    return true;
}

// Both bounds are allowed values. On a range failure `out` already holds the refused number, so
// the caller must drop the record. A level of 11 in the third part reports: partData[2]:
// "partLevel" is 11, outside 1..10.
bool ReadRange(const Json& obj, const char* key, int& out, int lo, int hi, std::string& error,
               const std::string& where) {
    if (!Require(obj, key, out, error, where)) return false;
    if (out < lo || out > hi)
        return Fail(error, where + "\"" + key + "\" is " + std::to_string(out) + ", outside " + std::to_string(lo) +
                               ".." + std::to_string(hi));
    return true;
}

// The chained checks stop at the first failure, so `error` names the first bad member. `slotIndex`
// is checked for type only: −1 is a legal value, and the number of sockets is not known here.
bool ReadPart(const Json& entry, std::size_t index, Kiv_PartData& part, std::string& error) {
    const std::string where = "partData[" + std::to_string(index) + "]: ";
    if (!entry.is_object()) return Fail(error, where + "not an object");
    // The placement and the references are left out: the restore places parts afresh, and the
    // references meant something only in the run that wrote them.
    return ReadRange(entry, "partLevel", part.partLevel, 1, Kiv_SaveFile::kMaxPartLevel, error, where) &&
           ReadRange(entry, "partTypeIndex", part.partTypeIndex, 0, Kiv_SaveFile::kPartKinds - 1, error, where) &&
           Require(entry, "slotted", part.slotted, error, where) &&
           Require(entry, "slotIndex", part.slotIndex, error, where);
}

// `highScore` and `tutorialDone` are checked for type alone; the other members must also lie in
// their ranges.
bool ReadProgress(const Json& obj, SavedProgress& progress, std::string& error) {
    const std::string where = "progress: ";
    if (!obj.is_object()) return Fail(error, where + "not an object");
    constexpr int kMaxInt = std::numeric_limits<int>::max();
    return ReadRange(obj, "currentLevel", progress.currentLevel, 1, kMaxInt, error, where) &&
           ReadRange(obj, "progressedLevels", progress.progressedLevels, 1, kMaxInt, error, where) &&
           ReadRange(obj, "secondCurrency", progress.secondCurrency, 0, Kiv_SaveFile::kMaxMoney, error, where) &&
           Require(obj, "highScore", progress.highScore, error, where) &&
           ReadRange(obj, "lastScene", progress.lastScene, 1, kMaxInt, error, where) &&
           Require(obj, "tutorialDone", progress.tutorialDone, error, where);
}
}  // namespace

std::string Kiv_SaveFile::Write(const Kiv_SceneData& data) { return JsonPretty(Json(data)); }

std::optional<Kiv_SceneData> Kiv_SaveFile::Read(std::string_view text, std::string& error) {
    if (text.size() > kMaxBytes) {
        Fail(error, "larger than " + std::to_string(kMaxBytes) + " bytes");
        return std::nullopt;
    }
    std::string parseError;
    std::optional<Json> root = JsonParse(text, &parseError, kMaxDepth);
    if (!root) {
        Fail(error, "not JSON: " + parseError);
        return std::nullopt;
    }
    if (!root->is_object()) {
        Fail(error, "the root is not an object");
        return std::nullopt;
    }
    Kiv_SceneData data;
    auto parts = root->find("partData");
    if (parts == root->end()) {
        Fail(error, "\"partData\" is missing");
        return std::nullopt;
    }
    if (!parts->is_array()) {
        Fail(error, "\"partData\" is not a list");
        return std::nullopt;
    }
    data.partData.reserve(parts->size());
    for (std::size_t i = 0; i < parts->size(); ++i) {
        Kiv_PartData part;
        if (!ReadPart((*parts)[i], i, part, error)) return std::nullopt;
        data.partData.push_back(part);
    }
    // Root members get an empty prefix, as their key alone places them.
    if (!ReadRange(*root, "income", data.income, 0, kMaxMoney, error, "") ||
        !ReadRange(*root, "unlockedZones", data.unlockedZones, 0, std::numeric_limits<int>::max(), error, ""))
        return std::nullopt;
    // Files from before the progress was kept beside the board have neither member, and stay
    // readable; a file that has them must have them whole.
    if (root->contains("generation") &&
        !ReadRange(*root, "generation", data.generation, 0, std::numeric_limits<int>::max(), error, ""))
        return std::nullopt;
    // Read into a local first, so `data.progress` is set only from a progress object that passed
    // every check.
    if (auto progress = root->find("progress"); progress != root->end()) {
        SavedProgress read;
        if (!ReadProgress(*progress, read, error)) return std::nullopt;
        data.progress = read;
    }
    return data;
}

std::optional<Kiv_SceneData> Kiv_SaveFile::ReadFile(const std::string& path, std::string& error) {
    std::error_code ec;
    // The overload with an error code does not throw; a missing file is reported through `ec`.
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        Fail(error, "cannot be read: " + ec.message());
        return std::nullopt;
    }
    // Read repeats this check on the loaded text, since it can be called directly and the file can
    // grow in between.
    if (size > kMaxBytes) {
        Fail(error, "larger than " + std::to_string(kMaxBytes) + " bytes");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A stream that failed to open yields empty text, just as an empty file does. is_open tells
    // them apart, so the first is reported as unreadable and not as bad JSON.
    if (in.bad() || !in.is_open()) {
        Fail(error, "cannot be read");
        return std::nullopt;
    }
    return Read(text, error);
}
