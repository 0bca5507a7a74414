#include "platform/recognizer/ModelDefinition.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace drillbook::platform {
namespace {

constexpr char kSilence[] = "SIL";
// A sane bound on the base phones of a model; real ones have about fifty.
constexpr std::int32_t kMostPhones = 1000;

bool WordPhone(const std::string& phone) {
    return !phone.empty() && phone != kSilence && phone.front() != '+';
}

std::uint32_t Swapped(std::uint32_t value) {
    return (value >> 24) | ((value >> 8) & 0xff00U) | ((value << 8) & 0xff0000U) | (value << 24);
}

// The binary form: "BMDF", a version, the length of a text description and the description,
// ten counts (the base phones first), then the base phones' names, each ended by a zero.
std::optional<std::set<std::string>> BinaryPhones(std::ifstream& in) {
    std::array<std::uint32_t, 3> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), sizeof head)) return std::nullopt;
    std::uint32_t magic = 0;
    std::memcpy(&magic, "BMDF", sizeof magic);
    const bool swap = head[0] != magic;
    const auto value = [swap](std::uint32_t raw) { return swap ? Swapped(raw) : raw; };
    in.seekg(value(head[2]), std::ios::cur);
    std::array<std::uint32_t, 10> counts{};
    if (!in.read(reinterpret_cast<char*>(counts.data()), sizeof counts)) return std::nullopt;
    const auto basePhones = static_cast<std::int32_t>(value(counts[0]));
    if (basePhones <= 0 || basePhones > kMostPhones) return std::nullopt;
    std::set<std::string> phones;
    std::string name;
    for (std::int32_t i = 0; i < basePhones; ++i) {
        if (!std::getline(in, name, '\0')) return std::nullopt;
        if (WordPhone(name)) phones.insert(name);
    }
    return phones;
}

// The text form: a version line, lines "COUNT n_base" and the like, then one line a phone
// ("AA - - - n/a 0 0 1 2 N"), the base phones first; '#' starts a comment line.
std::optional<std::set<std::string>> TextPhones(std::ifstream& in) {
    std::string line;
    std::int32_t basePhones = -1;
    std::set<std::string> phones;
    std::int32_t read = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line.front() == '#') continue;
        std::istringstream fields(line);
        std::vector<std::string> words;
        for (std::string word; fields >> word;) words.push_back(word);
        if (words.size() == 2 && words[1] == "n_base") {
            basePhones = std::stoi(words[0]);
            if (basePhones <= 0 || basePhones > kMostPhones) return std::nullopt;
        } else if (basePhones > 0 && words.size() >= 6 && words[1] == "-" && words[2] == "-") {
            if (WordPhone(words[0])) phones.insert(words[0]);
            if (++read == basePhones) return phones;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::set<std::string>> ModelDefinition::WordPhones(const std::string& acousticModel) {
    std::ifstream in(acousticModel + "/mdef", std::ios::binary);
    std::array<char, 4> magic{};
    if (!in.read(magic.data(), magic.size())) return std::nullopt;
    const bool binary = std::string(magic.data(), magic.size()) == "BMDF" ||
                        std::string(magic.data(), magic.size()) == "FDMB";
    in.seekg(0);
    try {
        std::optional<std::set<std::string>> phones = binary ? BinaryPhones(in) : TextPhones(in);
        if (phones && phones->empty()) return std::nullopt;
        return phones;
    } catch (const std::exception&) {  // a count that is no number
        return std::nullopt;
    }
}

}  // namespace drillbook::platform
