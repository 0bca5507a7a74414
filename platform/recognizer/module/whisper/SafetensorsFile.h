#pragma once

#include <QFile>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace drillbook::platform {

// The tensors of a .safetensors file, mapped into memory rather than read: the file is an
// 8-byte little-endian header length, a JSON header naming each tensor's type, shape and byte
// range, then the bytes. Only float32 tensors are handed out.
class SafetensorsFile {
  public:
    // Nothing when the file cannot be mapped, its header is not valid JSON or names a byte
    // range outside the file (a truncated download); `error` then says which.
    static std::unique_ptr<SafetensorsFile> Open(const std::string& path, std::string& error);

    // The float32 tensor `name` of exactly `shape`; null, with `error` set, otherwise.
    const float* Tensor(const std::string& name, const std::vector<std::int64_t>& shape,
                        std::string& error) const;

  private:
    struct Entry {
        std::string type;
        std::vector<std::int64_t> shape;
        const unsigned char* data = nullptr;
        std::uint64_t bytes = 0;
    };
    SafetensorsFile() = default;

    QFile file_;
    std::map<std::string, Entry> tensors_;
};

}  // namespace drillbook::platform
