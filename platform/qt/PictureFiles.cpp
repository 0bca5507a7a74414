#include "platform/qt/PictureFiles.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QThreadPool>

#include <future>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/common/ThreadName.h"
#include "platform/qt/LessonFiles.h"
#include "platform/qt/PictureConversion.h"
#include "support/Errors.h"

namespace drillbook::platform {
namespace {

using LessonFileKinds::kMiB;

struct Decoded {
    PicturePtr picture;
    std::string error;
};

// A file is the same picture while its canonical path and size are.
std::string Key(const OpenLessonFile& file) {
    return file.Path() + '\n' + std::to_string(file.Size());
}

std::uint64_t DecodedBytes(const QSize& size) {
    return static_cast<std::uint64_t>(size.width()) * static_cast<std::uint64_t>(size.height()) * 4;
}

// Why a picture of `size` pixels is refused; empty when it is not.
std::string OverBudget(const QSize& size) {
    const std::uint64_t bytes = DecodedBytes(size);
    if (bytes <= PictureFiles::kPictureBudget) return {};
    return "it is " + std::to_string(size.width()) + "x" + std::to_string(size.height()) +
           " pixels (" + std::to_string(bytes / kMiB) + " MiB decoded), more than the " +
           std::to_string(PictureFiles::kPictureBudget / kMiB) + " MiB a picture may take";
}

void Warn(const std::string& path, const std::string& why) {
    std::cerr << "drillbook: picture " << path << " refused: " << why << '\n';
}

// Decodes a file whose pixels come in the picture's own layout (32-bit ARGB, or RGB with
// every pixel opaque) straight into the picture's pixels: no decoded image beside it, and
// no converted one (a 640x480 picture takes 1.2 MiB in each).
Decoded DecodeInPlace(QImageReader& reader, const QSize& size, QImage::Format format) {
    auto picture = std::make_shared<drillbook::Picture>(size.width(), size.height());
    uchar* const pixels = reinterpret_cast<uchar*>(picture->Pixels().data());
    QImage target(pixels, size.width(), size.height(), static_cast<qsizetype>(size.width()) * 4,
                  format);
    if (!reader.read(&target)) return {nullptr, reader.errorString().toStdString()};
    // A reader that made an image of its own (another size or format after all) is copied.
    if (target.constBits() != pixels) return {ToPicture(target), {}};
    if (format == QImage::Format_RGB32) MakeOpaque(*picture);
    return {picture, {}};
}

// A palette picture whose rows need no padding (a width that is a multiple of four) is decoded
// into the last quarter of the picture's own pixels and looked up there, front to back: the
// four bytes of pixel i cover only indices up to i, which are read by then. No palette image
// stands beside the picture.
Decoded DecodePaletteInPlace(QImageReader& reader, const QSize& size) {
    auto picture = std::make_shared<drillbook::Picture>(size.width(), size.height());
    std::uint32_t* const pixels = picture->Pixels().data();
    const std::size_t count = picture->Pixels().size();
    uchar* const indices = reinterpret_cast<uchar*>(pixels) + 3 * count;
    QImage target(indices, size.width(), size.height(), size.width(), QImage::Format_Indexed8);
    if (!reader.read(&target)) return {nullptr, reader.errorString().toStdString()};
    if (target.constBits() != indices) return {ToPicture(target), {}};
    const QList<QRgb> table = PaletteColors(target);
    const QRgb* const colors = table.constData();
    for (std::size_t i = 0; i < count; ++i) pixels[i] = colors[indices[i]];
    return {picture, {}};
}

Decoded Decode(const std::string& bytes) {
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // A backstop for formats that cannot tell their size before decoding.
    reader.setAllocationLimit(static_cast<int>(PictureFiles::kPictureBudget / kMiB));
    const QSize size = reader.size();
    if (size.isValid()) {
        if (std::string why = OverBudget(size); !why.empty()) return {nullptr, why};
        const QImage::Format format = reader.imageFormat();
        if (!size.isEmpty() &&
            (format == QImage::Format_ARGB32 || format == QImage::Format_RGB32)) {
            return DecodeInPlace(reader, size, format);
        }
        if (!size.isEmpty() && format == QImage::Format_Indexed8 && size.width() % 4 == 0) {
            return DecodePaletteInPlace(reader, size);
        }
    }
    QImage image = reader.read();
    if (image.isNull()) return {nullptr, reader.errorString().toStdString()};
    return {ToPicture(image), {}};
}

// A cursor file (.cur) keeps its hot spot in its first directory entry.
void ReadCursorHotSpot(const std::string& head, drillbook::Picture& picture) {
    if (head.size() < 14) return;
    const auto word = [&](std::size_t at) {
        return static_cast<int>(static_cast<unsigned char>(head[at])) |
               (static_cast<int>(static_cast<unsigned char>(head[at + 1])) << 8);
    };
    constexpr int kCursorType = 2;
    if (word(0) != 0 || word(2) != kCursorType || word(4) < 1) return;
    const int x = word(10);
    const int y = word(12);
    if (x < picture.Width() && y < picture.Height()) picture.SetHotSpot(x, y);
}

Decoded DecodeFile(const std::string& bytes) {
    Decoded decoded = Decode(bytes);
    if (decoded.picture) ReadCursorHotSpot(bytes, *decoded.picture);
    return decoded;
}

struct Cache {
    std::mutex mutex;
    std::map<std::string, PicturePtr> pictures;
    // Files being decoded on the pool's threads, by key, until their pictures are kept.
    std::map<std::string, std::shared_future<Decoded>> decoding;
    // Made by the first decoding ahead and ended by StopDecoding, never by the cache's static
    // destructor: a pool left to the process's exit would end its threads after Qt's own
    // process-wide state, in whatever order the exit handlers run.
    std::unique_ptr<QThreadPool> pool;

    // Drops pictures no control shows any more while the kept ones take more than the budget.
    void Prune() {
        const auto bytes = [](const PicturePtr& picture) {
            return static_cast<std::uint64_t>(picture->Pixels().size()) * 4;
        };
        std::uint64_t total = 0;
        for (const auto& [key, picture] : pictures) total += bytes(picture);
        for (auto it = pictures.begin();
             it != pictures.end() && total > PictureFiles::kCacheBudget;) {
            if (it->second.use_count() == 1) {
                total -= bytes(it->second);
                it = pictures.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Keeps a decoded picture for sharing; the one kept when another thread came first.
    PicturePtr Keep(const std::string& key, const PicturePtr& picture) {
        const auto [kept, added] = pictures.try_emplace(key, picture);
        if (added) Prune();
        return kept->second;
    }
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// Starts a decoding on the pool of the decodings ahead, made when the first one starts. The
// application's end stops the pool too, for a host that never releases its tool.
template <typename Job>
void StartDecoding(Cache& cache, Job&& job) {
    std::lock_guard lock(cache.mutex);
    if (!cache.pool) {
        cache.pool = std::make_unique<QThreadPool>();
        if (QCoreApplication::instance() != nullptr) {
            qAddPostRoutine(&PictureFiles::StopDecoding);
        }
    }
    // The job waits for the lock, held here until it is queued.
    cache.pool->start(std::forward<Job>(job));
}

struct Loaded {
    PicturePtr picture;
    // Why there is none: the message of the failure.
    std::string failure;
};

// The file's picture when it is decoded or being decoded (then waiting for it), or nothing.
std::optional<Decoded> Known(Cache& cache, const std::string& key) {
    std::shared_future<Decoded> pending;
    {
        std::lock_guard lock(cache.mutex);
        if (const auto found = cache.pictures.find(key); found != cache.pictures.end()) {
            return Decoded{found->second, {}};
        }
        const auto found = cache.decoding.find(key);
        if (found == cache.decoding.end()) return std::nullopt;
        pending = found->second;
    }
    return pending.get();
}

Loaded Outcome(const std::string& path, const Decoded& decoded) {
    if (decoded.picture) return {decoded.picture, {}};
    Warn(path, decoded.error);
    return {nullptr, "cannot load picture " + path + ": " + decoded.error};
}

// The picture of a file, decoded once and shared through the cache by every caller that shows
// the same file, whether as a Qt image or as the screen's picture: one copy of its pixels.
Loaded SharedPicture(const std::string& path) {
    std::optional<OpenLessonFile> file = LessonFiles::Open(path, LessonFileKinds::Picture);
    if (!file) return {nullptr, "cannot load picture " + path};
    const std::string key = Key(*file);
    Cache& cache = TheCache();
    if (std::optional<Decoded> known = Known(cache, key)) return Outcome(path, *known);
    const std::optional<std::string> bytes = LessonFiles::ReadAll(*file, LessonFileKinds::Picture);
    if (!bytes) return {nullptr, "cannot read picture " + path};
    Decoded decoded = DecodeFile(*bytes);
    if (decoded.picture) {
        std::lock_guard lock(cache.mutex);
        decoded.picture = cache.Keep(key, decoded.picture);
    }
    return Outcome(path, decoded);
}

}  // namespace

QImage PictureFiles::Image(const std::string& path) {
    return ToQImage(SharedPicture(path).picture);
}

PicturePtr PictureFiles::Picture(const std::string& path) {
    Loaded loaded = SharedPicture(path);
    if (!loaded.picture) throw Failure(loaded.failure);
    return loaded.picture;
}

void PictureFiles::Prefetch(const std::string& path) {
    std::optional<OpenLessonFile> file = LessonFiles::Open(path, LessonFileKinds::Picture);
    if (!file) return;
    const std::string key = Key(*file);
    Cache& cache = TheCache();
    {
        std::lock_guard lock(cache.mutex);
        if (cache.pictures.count(key) != 0 || cache.decoding.count(key) != 0) return;
    }
    // The file is read here, where the lesson's folders are known; only the decoding moves.
    std::optional<std::string> bytes = LessonFiles::ReadAll(*file, LessonFileKinds::Picture);
    if (!bytes) return;
    auto promise = std::make_shared<std::promise<Decoded>>();
    {
        std::lock_guard lock(cache.mutex);
        if (cache.pictures.count(key) != 0) return;
        // Another thread may have started the same decoding meanwhile.
        if (!cache.decoding.try_emplace(key, promise->get_future().share()).second) return;
    }
    StartDecoding(cache, [&cache, key, promise, bytes = std::move(*bytes)] {
        NameThisThread("pictures");
        Decoded decoded = DecodeFile(bytes);
        {
            std::lock_guard lock(cache.mutex);
            if (decoded.picture) decoded.picture = cache.Keep(key, decoded.picture);
            cache.decoding.erase(key);
        }
        promise->set_value(std::move(decoded));
    });
}

void PictureFiles::StopDecoding() {
    Cache& cache = TheCache();
    std::unique_ptr<QThreadPool> pool;
    {
        std::lock_guard lock(cache.mutex);
        pool = std::move(cache.pool);
    }
    if (!pool) return;
    qRemovePostRoutine(&PictureFiles::StopDecoding);
    // Outside the lock, which the decodings take: the pool's destructor runs every decoding
    // started or queued, then joins and deletes its threads.
    pool.reset();
}

bool PictureFiles::WithinBudget(const std::string& path) {
    std::optional<OpenLessonFile> file = LessonFiles::Open(path, LessonFileKinds::Any);
    if (!file) return false;
    // A picture tells its size in its first bytes; the rest of a long sound is not read.
    constexpr qint64 kHeadBytes = 64 * 1024;
    QFile device;
    if (!device.open(file->Descriptor(), QIODevice::ReadOnly)) return true;
    QByteArray head = device.read(kHeadBytes);
    QBuffer buffer(&head);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.canRead() ? reader.size() : QSize();
    if (!size.isValid()) return true;
    const std::string why = OverBudget(size);
    if (why.empty()) return true;
    Warn(path, why);
    return false;
}

}  // namespace drillbook::platform
