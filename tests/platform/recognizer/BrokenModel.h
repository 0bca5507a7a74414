#pragma once

// A copy of an installed PocketSphinx language (links to its files, in the layout the
// recogniser looks for: LANGUAGE/LANGUAGE/ the acoustic model, LANGUAGE/ its dictionary) with
// one file broken. Header-only, for the recogniser's tests and the host's fault tests.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace drillbook::testing {

struct ModelBreak {
    enum class How { Remove, Replace, CutInHalf };
    const char* file;  // in the acoustic model's folder ("en-us/means"), or the dictionary
    How how;
    std::string contents;  // what replaces the file
};

// Bytes that are no file format, the same on every run.
inline std::string RandomBytes(std::size_t count) {
    std::string bytes(count, '\0');
    std::uint32_t state = 12345;
    for (char& byte : bytes) {
        state = state * 1103515245U + 12345U;
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

// Makes `models`/`language` from the installed `installedModels`/`language`, broken as `row`
// says.
inline void MakeBrokenModel(const std::filesystem::path& installedModels,
                            const std::string& language, const std::filesystem::path& models,
                            const ModelBreak& row) {
    namespace fs = std::filesystem;
    const fs::path installed = installedModels / language;
    const fs::path copy = models / language;
    fs::remove_all(models);
    fs::create_directories(copy / language);
    for (const auto& entry : fs::directory_iterator(installed)) {
        if (entry.is_directory()) continue;
        fs::create_symlink(entry.path(), copy / entry.path().filename());
    }
    for (const auto& entry : fs::directory_iterator(installed / language)) {
        fs::create_symlink(entry.path(), copy / language / entry.path().filename());
    }
    const fs::path broken = copy / row.file;
    std::string contents = row.contents;
    if (row.how == ModelBreak::How::CutInHalf) {
        std::ifstream in(broken, std::ios::binary);
        contents.assign(std::istreambuf_iterator<char>(in), {});
        contents.resize(contents.size() / 2);
    }
    fs::remove(broken);
    if (row.how != ModelBreak::How::Remove) std::ofstream(broken, std::ios::binary) << contents;
}

}  // namespace drillbook::testing
