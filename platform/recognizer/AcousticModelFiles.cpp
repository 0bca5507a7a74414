#include "platform/recognizer/AcousticModelFiles.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace drillbook::platform {
namespace {

namespace fs = std::filesystem;

// The heads read: a model definition's description and phone names, an s3 file's header
// lines and counts, all far shorter in the engine's own files.
constexpr std::size_t kHeadBytes = 64 * 1024;
// Any count beyond this is no real model's, and kept small so that sizes cannot overflow.
constexpr std::uint64_t kMostOfAnything = 100'000'000;

// The start of a file and its size.
struct Head {
    std::string bytes;
    std::uint64_t size = 0;
};

std::optional<Head> ReadHead(const fs::path& path) {
    std::error_code error;
    Head head;
    head.size = fs::file_size(path, error);
    std::ifstream in(path, std::ios::binary);
    if (error || !in) return std::nullopt;
    head.bytes.resize(kHeadBytes);
    in.read(head.bytes.data(), static_cast<std::streamsize>(head.bytes.size()));
    head.bytes.resize(static_cast<std::size_t>(in.gcount()));
    return head;
}

std::uint32_t Swapped(std::uint32_t value) {
    return (value >> 24) | ((value >> 8) & 0xff00U) | ((value << 8) & 0xff0000U) | (value << 24);
}

// 32-bit numbers read in the file's byte order from a buffer or, past the buffer, from the
// file itself.
class Numbers {
  public:
    Numbers(const Head& head, const fs::path& path, bool swap)
        : head_(head), path_(path), swap_(swap) {}

    // The number at `offset`; nothing when the file ends before it.
    std::optional<std::uint32_t> At(std::uint64_t offset) const {
        std::uint32_t raw = 0;
        if (offset + sizeof raw > head_.size) return std::nullopt;
        if (offset + sizeof raw <= head_.bytes.size()) {
            std::memcpy(&raw, head_.bytes.data() + offset, sizeof raw);
        } else {
            std::ifstream in(path_, std::ios::binary);
            in.seekg(static_cast<std::streamoff>(offset));
            if (!in.read(reinterpret_cast<char*>(&raw), sizeof raw)) return std::nullopt;
        }
        return swap_ ? Swapped(raw) : raw;
    }
    // A count at `offset` that no real model exceeds; nothing otherwise.
    std::optional<std::uint64_t> Count(std::uint64_t offset) const {
        const std::optional<std::uint32_t> value = At(offset);
        if (!value || *value > kMostOfAnything) return std::nullopt;
        return *value;
    }

  private:
    const Head& head_;
    const fs::path& path_;
    const bool swap_;
};

std::uint32_t Magic(const char* text) {
    std::uint32_t value = 0;
    std::memcpy(&value, text, sizeof value);
    return value;
}

// The binary model definition: "BMDF", a version, a description's length and the
// description, ten counts, the phone names (each ended by a zero, padded to four bytes),
// the context tree (8 bytes a node), the phones (12 bytes each), the number of senone
// sequence entries, the entries (16 bits each) and, when phones differ in their number of
// states, one byte a sequence. A text definition is not checked here.
std::optional<std::string> ModelDefinitionProblem(const fs::path& path) {
    const std::optional<Head> head = ReadHead(path);
    if (!head) return "cannot be read";
    std::uint32_t magic = 0;
    if (head->bytes.size() >= sizeof magic) std::memcpy(&magic, head->bytes.data(), sizeof magic);
    if (magic != Magic("BMDF") && magic != Swapped(Magic("BMDF"))) return std::nullopt;
    const Numbers numbers(*head, path, magic != Magic("BMDF"));
    const std::optional<std::uint64_t> described = numbers.Count(8);
    if (!described) return "is cut short";
    const std::uint64_t countsAt = 12 + *described;
    std::uint64_t counts[10] = {};
    for (int i = 0; i < 10; ++i) {
        const std::optional<std::uint64_t> count = numbers.Count(countsAt + 4 * i);
        if (!count) return "is cut short or has impossible counts";
        counts[i] = *count;
    }
    const std::uint64_t basePhones = counts[0], phones = counts[1], statesEach = counts[2],
                        sequences = counts[6], treeNodes = counts[8], silence = counts[9];
    if (basePhones == 0 || basePhones > phones || silence >= basePhones) {
        return "has impossible counts";
    }
    std::uint64_t at = countsAt + 40;
    for (std::uint64_t i = 0; i < basePhones; ++i) {
        const std::size_t end =
            at < head->bytes.size() ? head->bytes.find('\0', at) : std::string::npos;
        if (end == std::string::npos) return "is cut short in its phone names";
        at = end + 1;
    }
    at = (at + 3) / 4 * 4 + 8 * treeNodes + 12 * phones;
    const std::optional<std::uint64_t> entries = numbers.Count(at);
    if (!entries) return "is cut short";
    if (statesEach != 0 && *entries != sequences * statesEach) return "has impossible counts";
    const std::uint64_t expected = at + 4 + 2 * *entries + (statesEach == 0 ? sequences : 0);
    if (head->size < expected) return "is cut short";
    if (head->size > expected) return "is longer than its counts say";
    return std::nullopt;
}

// The s3 form: "s3", header lines up to "endhdr", a byte-order mark, the dimensions, the
// number of values and the values (32 bits each), then a checksum when the header says
// "chksum0 yes". Gaussians give three dimensions (codebooks, streams, densities) and then
// each stream's length; other files three dimensions whose product is the number of values.
std::optional<std::string> S3Problem(const fs::path& path, bool gaussians) {
    const std::optional<Head> head = ReadHead(path);
    if (!head) return "cannot be read";
    if (head->bytes.rfind("s3\n", 0) != 0) return "is not in the engine's s3 form";
    const std::size_t end = head->bytes.find("endhdr\n");
    if (end == std::string::npos) return "has no end to its header";
    const bool checksum = head->bytes.substr(0, end).find("chksum0 yes") != std::string::npos;
    std::uint64_t at = end + 7;
    const Numbers native(*head, path, false);
    const std::optional<std::uint32_t> mark = native.At(at);
    if (!mark || (*mark != 0x11223344U && *mark != Swapped(0x11223344U))) {
        return "has no byte-order mark";
    }
    const Numbers numbers(*head, path, *mark != 0x11223344U);
    at += 4;
    std::uint64_t values = 1;
    std::uint64_t dimensions[3] = {};
    for (std::uint64_t& dimension : dimensions) {
        const std::optional<std::uint64_t> count = numbers.Count(at);
        if (!count || *count == 0) return "is cut short or has impossible dimensions";
        dimension = *count;
        at += 4;
    }
    if (gaussians) {
        std::uint64_t width = 0;
        for (std::uint64_t stream = 0; stream < dimensions[1]; ++stream) {
            const std::optional<std::uint64_t> length = numbers.Count(at);
            if (!length || *length == 0) return "is cut short or has impossible dimensions";
            width += *length;
            at += 4;
        }
        values = dimensions[0] * dimensions[2];
        if (values > kMostOfAnything || width > kMostOfAnything) return "has impossible dimensions";
        values *= width;
    } else {
        values = dimensions[0] * dimensions[1];
        if (values > kMostOfAnything) return "has impossible dimensions";
        values *= dimensions[2];
    }
    const std::optional<std::uint64_t> stated = numbers.At(at);
    if (!stated || *stated != values) return "is cut short or has impossible dimensions";
    const std::uint64_t expected = at + 4 + 4 * values + (checksum ? 4 : 0);
    if (head->size < expected) return "is cut short";
    if (head->size > expected) return "is longer than its dimensions say";
    return std::nullopt;
}

// One "-name value" a line.
std::optional<std::string> FeatureParametersProblem(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot be read";
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        for (const char c : line) {
            if (!std::isprint(static_cast<unsigned char>(c)) && c != '\t' && c != '\r') {
                return "line " + std::to_string(number) + " is not text";
            }
        }
        std::istringstream fields(line);
        std::vector<std::string> words;
        for (std::string word; fields >> word;) words.push_back(word);
        if (words.empty()) continue;
        if (words.size() != 2 || words[0].size() < 2 || words[0][0] != '-' ||
            !std::isalpha(static_cast<unsigned char>(words[0][1]))) {
            return "line " + std::to_string(number) + " is not \"-name value\"";
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> AcousticModelFiles::Problem(const std::string& folder) {
    const fs::path model(folder);
    struct Check {
        const char* file;
        bool required;
        std::optional<std::string> (*problem)(const fs::path&);
    };
    const Check checks[] = {
        {"mdef", true, ModelDefinitionProblem},
        {"means", true, [](const fs::path& path) { return S3Problem(path, true); }},
        {"variances", true, [](const fs::path& path) { return S3Problem(path, true); }},
        {"transition_matrices", true, [](const fs::path& path) { return S3Problem(path, false); }},
        {"mixture_weights", false, [](const fs::path& path) { return S3Problem(path, false); }},
        {"feat.params", false, FeatureParametersProblem},
    };
    for (const Check& check : checks) {
        const fs::path path = model / check.file;
        std::error_code error;
        if (!fs::exists(path, error)) {
            if (check.required) return std::string(check.file) + " is missing";
            continue;
        }
        if (std::optional<std::string> problem = check.problem(path)) {
            return std::string(check.file) + " " + *problem;
        }
    }
    return std::nullopt;
}

}  // namespace drillbook::platform
