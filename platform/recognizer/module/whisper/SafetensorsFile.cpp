/*
 * Maps a model file into memory and hands out pointers straight into it. Open checks the header
 * and each tensor's byte range once and records type, shape and address by name; Tensor compares a
 * request with that record before it returns the pointer. No weights are copied, so a returned
 * pointer lives only as long as the SafetensorsFile whose QFile holds the mapping.
 */
#include "platform/recognizer/module/whisper/SafetensorsFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace drillbook::platform {
namespace {

// A header bigger than this is not a model's (safetensors itself refuses over 100 MB).
constexpr std::uint64_t kLongestHeader = 100'000'000;

// Used in error messages: {384, 80} becomes "[384, 80]", and an empty shape "[]".
std::string ShapeText(const std::vector<std::int64_t>& shape) {
    std::string text = "[";
    for (std::size_t i = 0; i < shape.size(); ++i) {
        if (i > 0) text += ", ";
        text += std::to_string(shape[i]);
    }
    return text + "]";
}

}  // namespace

std::unique_ptr<SafetensorsFile> SafetensorsFile::Open(const std::string& path,
                                                       std::string& error) {
    std::unique_ptr<SafetensorsFile> result(new SafetensorsFile);
    result->file_.setFileName(QString::fromStdString(path));
    if (!result->file_.open(QIODevice::ReadOnly)) {
        error = path + ": cannot be opened";
        return nullptr;
    }
    const auto size = static_cast<std::uint64_t>(result->file_.size());
    // More than 8 bytes are required so that the length field can be read and size - 8 below
    // cannot wrap round.
    const unsigned char* bytes = size > 8 ? result->file_.map(0, result->file_.size()) : nullptr;
    if (bytes == nullptr) {
        error = path + ": too short for a safetensors file, or cannot be mapped";
        return nullptr;
    }
    std::uint64_t headerLength = 0;
    // Goes from the last byte to the first because the lowest byte is stored first: 10 01 00 00 00
    // 00 00 00 (hex) builds up to 0x01, then 0x0110, which is 272.
    for (int i = 7; i >= 0; --i) headerLength = (headerLength << 8) | bytes[i];
    if (headerLength > kLongestHeader || headerLength > size - 8) {
        error = path + ": the header's length (" + std::to_string(headerLength) +
                " bytes) runs past the end of the file";
        return nullptr;
    }
    QJsonParseError parseError{};
    // fromRawData wraps the mapped bytes without copying them; the mapping outlives the parse.
    const QJsonDocument header =
        QJsonDocument::fromJson(QByteArray::fromRawData(reinterpret_cast<const char*>(bytes + 8),
                                                        static_cast<qsizetype>(headerLength)),
                                &parseError);
    if (!header.isObject()) {
        error = path + ": the header is not a JSON object (" +
                parseError.errorString().toStdString() + ")";
        return nullptr;
    }
    const unsigned char* data = bytes + 8 + headerLength;
    const std::uint64_t dataSize = size - 8 - headerLength;
    const QJsonObject object = header.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        // This reserved key holds free text about the file, not a tensor, so it has no offsets to
        // check.
        if (it.key() == "__metadata__") continue;
        const QJsonObject tensor = it.value().toObject();
        const QJsonArray offsets = tensor.value("data_offsets").toArray();
        const std::string name = it.key().toStdString();
        // A missing or non-numeric offset becomes -1 and so fails the range check.
        const double begin = offsets.at(0).toDouble(-1);
        const double end = offsets.at(1).toDouble(-1);
        if (offsets.size() != 2 || begin < 0 || end < begin ||
            end > static_cast<double>(dataSize)) {
            error = path + ": the bytes of " + name + " lie outside the file (truncated?)";
            return nullptr;
        }
        Entry entry;
        entry.type = tensor.value("dtype").toString().toStdString();
        for (const QJsonValue dimension : tensor.value("shape").toArray())
            entry.shape.push_back(dimension.toInteger(-1));
        // Offsets count from the end of the header: after a header of 1000 bytes, begin 16 is byte
        // 8 + 1000 + 16 = 1024 of the file.
        entry.data = data + static_cast<std::uint64_t>(begin);
        entry.bytes = static_cast<std::uint64_t>(end) - static_cast<std::uint64_t>(begin);
        result->tensors_.emplace(name, std::move(entry));
    }
    return result;
}

const float* SafetensorsFile::Tensor(const std::string& name,
                                     const std::vector<std::int64_t>& shape,
                                     std::string& error) const {
    const auto found = tensors_.find(name);
    if (found == tensors_.end()) {
        error = "the model has no tensor " + name;
        return nullptr;
    }
    const Entry& entry = found->second;
    std::uint64_t count = 1;
    // The byte count must agree with the shape as well: {384, 80, 3} is 92160 elements, so 368640
    // bytes. An empty shape leaves the count at 1, a single number.
    for (const std::int64_t dimension : shape) count *= static_cast<std::uint64_t>(dimension);
    if (entry.type != "F32" || entry.shape != shape || entry.bytes != count * sizeof(float)) {
        error = "the model's " + name + " is " + entry.type + " " + ShapeText(entry.shape) +
                ", not F32 " + ShapeText(shape);
        return nullptr;
    }
    // Tensors in the file are 4-byte aligned when the header's length is (as every writer
    // pads it); one that is not cannot be used in place.
    if (reinterpret_cast<std::uintptr_t>(entry.data) % alignof(float) != 0) {
        error = "the model's " + name + " is not aligned for float32";
        return nullptr;
    }
    return reinterpret_cast<const float*>(entry.data);
}

}  // namespace drillbook::platform
