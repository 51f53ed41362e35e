/*
 * Reads the two content files into one ContentData and refuses anything out of shape or range.
 * Read makes a reader for each file, parses the text and passes the root to Levels or Economy,
 * which go down through Object, Member, List and the number readers. Each helper returns false or
 * null after noting the problem through Fail, so callers just return. The place of a value is
 * carried along as a path such as /levels/0/areas/1, which lets the message point at the spot to
 * mend.
 */
#include "content/data/ContentReader.hpp"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <limits>

namespace {
// Keeps messages short: past 40 characters the first 37 are shown with three dots, again 40 in
// all.
std::string Shown(const Json& value) {
    std::string text = value.dump();
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

// A bound as the file would write it: 0.2, 60, -20.
std::string Written(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string RangeText(double min, double max) { return "from " + Written(min) + " to " + Written(max); }

// The most of each list a battle may hold: several times the largest a level uses, and few
// enough that a battle at every limit still runs at full speed.
constexpr std::size_t kMaxAreas = 8;
// Together with kMaxAreas this allows at most 8 x 8 = 64 towers in a battle.
constexpr std::size_t kMaxTowers = 8;
constexpr std::size_t kMaxWaves = 20;
// The same ceiling that NumberedBattle puts on a scaled wave; the two should change together.
constexpr int kMaxWaveEnemies = 1000;
// A content file is a few kilobytes; a megabyte is far past any a designer writes.
constexpr long long kMaxFileBytes = 1 << 20;
}  // namespace

// An empty string means no problem. The file is not opened here, so something like a pipe, which
// could block a reader, is turned down first. A file of exactly 1,048,576 bytes still passes.
std::string ContentReader::FileProblem(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return "cannot read " + path;
    if (!S_ISREG(info.st_mode)) return path + " is not a regular file";
    if (info.st_size > kMaxFileBytes)
        return path + " is " + std::to_string(info.st_size) + " bytes; a content file is at most " +
               std::to_string(kMaxFileBytes);
    return {};
}

bool ContentReader::List(const Json* list, const std::string& at, std::size_t max, const char* what) {
    // A null list comes from Member, which has already noted the error. Callers may follow the
    // pointer once this has returned true.
    if (!list) return false;
    if (list->is_array() && !list->empty() && list->size() <= max) return true;
    // An empty or overlong list is reported by its size, anything else by its value: an empty
    // areas list reads "needs a list of 1 to 8 areas, not 0".
    const std::string count = list->is_array() ? std::to_string(list->size()) : Shown(*list);
    return Fail(at, "needs a list of 1 to " + std::to_string(max) + " " + what + ", not " + count);
}

std::optional<ContentData> ContentReader::Read(std::string_view levelsText, std::string_view economyText,
                                               std::string* error) {
    ContentData data;
    struct Source {
        const char* file;
        std::string_view text;
        bool (ContentReader::*read)(const Json&, ContentData&);
    };
    // Levels come first, so with mistakes in both files the one in levels.json is reported and
    // economy.json is not looked at.
    for (const Source& source : {Source{"levels.json", levelsText, &ContentReader::Levels},
                                 Source{"economy.json", economyText, &ContentReader::Economy}}) {
        ContentReader reader(source.file);
        std::string syntax;
        const std::optional<Json> root = JsonParse(source.text, &syntax);
        if (!root) reader.Fail("", "not valid JSON: " + syntax);
        else (reader.*source.read)(*root, data);
        // The noted error decides, not the result of the call above. A check that returned false
        // without going through Fail would let half-read data out as good.
        if (!reader.error_.empty()) {
            if (error) *error = reader.error_;
            return std::nullopt;
        }
    }
    return data;
}

// Keeps the first error, the one nearest the cause, and drops later ones. It returns false so that
// a check can end with "return Fail(...)". A message reads like "economy.json: /shop/lamp/price:
// is missing".
bool ContentReader::Fail(const std::string& where, const std::string& why) {
    if (error_.empty()) error_ = file_ + ": " + (where.empty() ? "" : where + ": ") + why;
    return false;
}

// Refuses unknown members, so a misspelt name is reported and not quietly ignored; "comment" is
// allowed in any object. Missing members are not noticed here but when Member asks for them.
bool ContentReader::Object(const Json& value, const std::string& where, std::initializer_list<const char*> keys) {
    if (!value.is_object()) return Fail(where.empty() ? "/" : where, "needs an object, not " + Shown(value));
    for (const auto& [key, member] : value.items()) {
        bool known = key == "comment";
        for (const char* k : keys) known = known || key == k;
        if (!known) return Fail(where + "/" + key, "is not a member this file knows");
    }
    return true;
}

// The pointer leads into the parsed document and lasts as long as that does. Null means that the
// failure is already noted.
const Json* ContentReader::Member(const Json& object, const std::string& where, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) {
        Fail(where + "/" + key, "is missing");
        return nullptr;
    }
    return &*it;
}

bool ContentReader::Int(const Json& object, const std::string& where, const char* key, int min, int max, int& out) {
    const Json* value = Member(object, where, key);
    return value && IntValue(*value, where + "/" + key, min, max, out);
}

// Also serves list elements, which have a path but no key. The target is written on success alone.
bool ContentReader::IntValue(const Json& value, const std::string& at, int min, int max, int& out) {
    // With min equal to max a single value is allowed, and the message names just that number:
    // "needs 3, not 4".
    const std::string range = min == max ? std::to_string(min)
                              : max == std::numeric_limits<int>::max()
                                  ? "a whole number of at least " + std::to_string(min)
                                  : "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    if (!value.is_number_integer()) return Fail(at, "needs " + range + ", not " + Shown(value));
    // Compared as unsigned first, because a value past the range of long long could turn negative
    // when converted: 18446744073709551615 would come out as -1. The 0 put in its place is never
    // stored, since tooBig fails the test below.
    const bool tooBig = value.is_number_unsigned() &&
                        value.get<unsigned long long>() > static_cast<unsigned long long>(max);
    const long long v = tooBig ? 0 : value.get<long long>();
    if (tooBig || v < min || v > max) return Fail(at, "needs " + range + ", not " + Shown(value));
    out = static_cast<int>(v);
    return true;
}

bool ContentReader::Float(const Json& object, const std::string& where, const char* key, double min, double max,
                          float& out) {
    const Json* value = Member(object, where, key);
    if (!value) return false;
    const std::string at = where + "/" + key;
    const std::string range = "a number " + RangeText(min, max);
    if (!value->is_number()) return Fail(at, "needs " + range + ", not " + Shown(*value));
    // Bounds and value both as the file writes them, so a bound itself is always allowed.
    const double v = value->get<double>();
    // NaN would slip through both comparisons, as each is false for it, so finiteness is asked
    // first.
    if (!std::isfinite(v) || v < min || v > max) return Fail(at, "needs " + range + ", not " + Shown(*value));
    out = static_cast<float>(v);
    return true;
}

bool ContentReader::Battle(const Json& value, const std::string& where, bool hasScene, BattleDesc& out) {
    // A level entry names its scene and the tutorial does not, so "scene" in the tutorial is an
    // unknown member. The number itself is checked in Levels.
    if (hasScene ? !Object(value, where, {"scene", "maxRewardPerDefeat", "areas"})
                 : !Object(value, where, {"maxRewardPerDefeat", "areas"}))
        return false;
    if (!Int(value, where, "maxRewardPerDefeat", 0, 1'000'000, out.maxRewardPerDefeat)) return false;
    const Json* areas = Member(value, where, "areas");
    if (!List(areas, where + "/areas", kMaxAreas, "areas")) return false;
    // Cleared so that the result holds the file's areas and nothing the target had before.
    out.areas.clear();
    for (std::size_t a = 0; a < areas->size(); ++a) {
        const std::string at = where + "/areas/" + std::to_string(a);
        const Json& area = (*areas)[a];
        AreaDesc desc;
        if (!Object(area, at, {"shift", "towers"}) || !Float(area, at, "shift", -20, 20, desc.shift)) return false;
        const Json* towers = Member(area, at, "towers");
        if (!List(towers, at + "/towers", kMaxTowers, "towers")) return false;
        for (std::size_t t = 0; t < towers->size(); ++t) {
            const std::string tat = at + "/towers/" + std::to_string(t);
            const Json& tower = (*towers)[t];
            TowerDesc td;
            // Object has to come first: the readers after it look members up by key, which needs
            // an object.
            if (!Object(tower, tat, {"x", "hp", "waves", "spawnDelay"}) || !Float(tower, tat, "x", -20, 20, td.x) ||
                !Int(tower, tat, "hp", 1, 10'000'000, td.hp) ||
                !Float(tower, tat, "spawnDelay", 0.2, 60, td.spawnDelay))
                return false;
            const Json* waves = Member(tower, tat, "waves");
            if (!List(waves, tat + "/waves", kMaxWaves, "waves")) return false;
            td.waves.clear();
            for (std::size_t w = 0; w < waves->size(); ++w) {
                // A wave of 0 enemies is allowed, though the list itself needs at least one wave.
                int count = 0;
                if (!IntValue((*waves)[w], tat + "/waves/" + std::to_string(w), 0, kMaxWaveEnemies, count))
                    return false;
                td.waves.push_back(count);
            }
            desc.towers.push_back(td);
        }
        out.areas.push_back(desc);
    }
    return true;
}

bool ContentReader::Levels(const Json& root, ContentData& out) {
    if (!Object(root, "", {"tutorial", "levels", "steps", "beyond"})) return false;
    const Json* tutorial = Member(root, "", "tutorial");
    if (!tutorial || !Battle(*tutorial, "/tutorial", false, out.tutorialBattle)) return false;
    const Json* levels = Member(root, "", "levels");
    if (!levels) return false;
    // The count has to match exactly, because the loop below fills one entry for each level scene.
    if (!levels->is_array() || levels->size() != kLevelScenes)
        return Fail("/levels", "needs a list of " + std::to_string(kLevelScenes) + " levels, one per level scene");
    out.levels.assign(kLevelScenes, {});
    for (int i = 0; i < kLevelScenes; ++i) {
        const std::string at = "/levels/" + std::to_string(i);
        // The first entry belongs to scene 2, so entry 3 has to say 5. Writing the number in the
        // file catches entries that were moved or left out.
        const int expected = i + 2;
        if (!(*levels)[i].is_object()) return Fail(at, "needs an object, not " + Shown((*levels)[i]));
        const Json* sceneValue = Member((*levels)[i], at, "scene");
        if (!sceneValue) return false;
        // Compared as JSON values, so the text "2" does not pass for the number 2.
        if (*sceneValue != Json(expected))
            return Fail(at + "/scene", "needs " + std::to_string(expected) + ", not " + Shown(*sceneValue) +
                                           " (levels are listed in scene order, 2 to " +
                                           std::to_string(kLevelScenes + 1) + ")");
        if (!Battle((*levels)[i], at, true, out.levels[i])) return false;
    }
    return Steps(root, out);
}

bool ContentReader::Steps(const Json& root, ContentData& out) {
    const Json* steps = Member(root, "", "steps");
    if (!steps) return false;
    if (!steps->is_array() || steps->size() < kMinSteps || steps->size() > 1000)
        return Fail("/steps", "needs a list of " + std::to_string(kMinSteps) +
                                  " to 1000 levels, one per level number from level 1");
    out.steps.assign(steps->size(), {});
    for (std::size_t i = 0; i < steps->size(); ++i) {
        const std::string at = "/steps/" + std::to_string(i);
        const Json& step = (*steps)[i];
        ContentData::LevelStep& s = out.steps[i];
        // The level number is read to be checked, not kept: position i stands for level i + 1,
        // which is how StepOf finds it. A gap or a swapped pair is therefore an error.
        const int expected = static_cast<int>(i) + 1;
        int level = 0;
        if (!Object(step, at, {"level", "hp", "waves", "maxRewardPerDefeat"}) ||
            !Int(step, at, "level", expected, expected, level) || !Float(step, at, "hp", 0.01f, 1000, s.hp) ||
            !Float(step, at, "waves", 0.001f, 100, s.waves) ||
            !Int(step, at, "maxRewardPerDefeat", 0, 1'000'000, s.maxRewardPerDefeat))
            return false;
    }
    // Required even if no one plays past the list. Growth starts at 1, so a repeated level is
    // never weaker than the one it repeats.
    const Json* beyond = Member(root, "", "beyond");
    return beyond && Object(*beyond, "/beyond", {"hpGrowth", "wavesGrowth"}) &&
           Float(*beyond, "/beyond", "hpGrowth", 1, 10, out.beyond.hpGrowth) &&
           Float(*beyond, "/beyond", "wavesGrowth", 1, 10, out.beyond.wavesGrowth);
}

bool ContentReader::Economy(const Json& root, ContentData& out) {
    if (!Object(root, "", {"tutorialStartingMoney", "shop", "stripSocketPrices", "zonePrices", "upgrades"}))
        return false;
    constexpr int kMoney = 9'999'999;
    if (!Int(root, "", "tutorialStartingMoney", 0, kMoney, out.tutorialStartingMoney)) return false;

    const Json* shop = Member(root, "", "shop");
    if (!shop || !Object(*shop, "/shop", {"battery", "lamp", "transformer"})) return false;
    // The order gives the index in out.shop: battery 0, lamp 1, transformer 2. Changing it here
    // would swap the prices.
    const char* kinds[] = {"battery", "lamp", "transformer"};
    for (int k = 0; k < 3; ++k) {
        const std::string at = std::string("/shop/") + kinds[k];
        const Json* item = Member(*shop, "/shop", kinds[k]);
        // A price has to be at least 1, but a step of 0 is allowed and keeps the price flat.
        if (!item || !Object(*item, at, {"price", "step"}) || !Int(*item, at, "price", 1, kMoney, out.shop[k].price) ||
            !Int(*item, at, "step", 0, kMoney, out.shop[k].step))
            return false;
    }

    const Json* strips = Member(root, "", "stripSocketPrices");
    if (!strips) return false;
    if (!strips->is_array() || strips->size() != 2)
        return Fail("/stripSocketPrices", "needs a list of 2 strips, each a list of 3 socket prices");
    // Both strips are made before the loop, which writes the prices in place.
    out.stripSocketPrices.assign(2, {});
    for (std::size_t s = 0; s < 2; ++s) {
        const std::string at = "/stripSocketPrices/" + std::to_string(s);
        const Json& prices = (*strips)[s];
        if (!prices.is_array() || prices.size() != 3) return Fail(at, "needs a list of 3 socket prices");
        for (std::size_t i = 0; i < 3; ++i) {
            if (!IntValue(prices[i], at + "/" + std::to_string(i), 0, kMoney, out.stripSocketPrices[s][i]))
                return false;
        }
        // Checked after the whole strip has been read, so a value that is no valid price gets the
        // range message first.
        if (out.stripSocketPrices[s][0] != 0)
            return Fail(at + "/0", "needs 0: each strip's first socket is open from the start");
    }

    const Json* zones = Member(root, "", "zonePrices");
    if (!zones) return false;
    if (!zones->is_array() || zones->size() != 2) return Fail("/zonePrices", "needs a list of 2 zone prices");
    out.zonePrices.clear();
    for (std::size_t z = 0; z < 2; ++z) {
        int price = 0;
        // Unlike a strip socket, a zone cannot cost 0, which would mean nothing for something
        // offered for sale.
        if (!IntValue((*zones)[z], "/zonePrices/" + std::to_string(z), 1, kMoney, price)) return false;
        out.zonePrices.push_back(price);
    }

    const Json* upgrades = Member(root, "", "upgrades");
    if (!upgrades || !Object(*upgrades, "/upgrades", {"startingPrices", "priceMultiplier"})) return false;
    const Json* starting = Member(*upgrades, "/upgrades", "startingPrices");
    if (!starting) return false;
    if (!starting->is_array() || starting->size() != 3)
        return Fail("/upgrades/startingPrices", "needs 3 prices: fire rate, base health, speed");
    // Stored by position as fire rate, health, speed, the order in which the play record reads
    // them back.
    for (std::size_t i = 0; i < 3; ++i) {
        if (!IntValue((*starting)[i], "/upgrades/startingPrices/" + std::to_string(i), 1, kMoney,
                      out.upgradeStartingPrices[i]))
            return false;
    }
    return Float(*upgrades, "/upgrades", "priceMultiplier", 1, 100, out.upgradePriceMultiplier);
}
