// The start-up and interaction benchmarks' eyes: a small X client that polls the screen of
// $DISPLAY (the root window's pixels, as a person sees them) until something is painted, and
// prints when, on the monotonic clock that the benchmark's own timestamps use:
//   bench_screen_watch shows FILE...   until every picture named (an image file Qt reads, or
//                                      one of a video's first twelve frames: a loaded machine
//                                      may drop the very first) is on the screen at its own size,
//                                      anywhere
//   bench_screen_watch gains R,G,B COUNT...
//                                      until the screen has COUNT pixels more of one of the
//                                      colours than it had at first
// It prints "watching" once it has what it compares with, then "seen SECONDS" and exits; 1
// when nothing was seen within 30 s.
#include <QGuiApplication>
#include <QImage>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

// After Qt's headers: Xlib's macros (Bool, Status) clash with names in them.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/shm.h>

namespace {

// A channel may differ this much: the frame's colours are converted from the video's by the
// program watched and by this one, not always alike.
constexpr int kTolerance = 40;
// Of the points compared, this share must match.
constexpr double kMatchingShare = 0.9;
// Points compared across the picture, each way.
constexpr int kGrid = 16;
// The first point's patch: this many pixels each way, each within this of its colour.
constexpr int kPatch = 3;
constexpr int kPatchTolerance = 8;
// A video's frames looked for: its first second at 12 frames a second.
constexpr std::size_t kFrames = 12;
constexpr auto kPollPause = std::chrono::milliseconds(1);
constexpr auto kGiveUp = std::chrono::seconds(30);

struct Point {
    int x, y;
    QRgb color;
};

bool Near(QRgb a, QRgb b, int tolerance = kTolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The root window's pixels, 32 bits each as 0x00RRGGBB (the layout of Xvfb's 24-bit screens),
// read through shared memory: a 1280x1024 screen takes a fraction of a millisecond that way,
// where XGetImage's copy through the socket takes several, and the polls come that much closer.
class RootPixels {
  public:
    RootPixels() : display_(XOpenDisplay(nullptr)) {
        if (display_ == nullptr || !XShmQueryExtension(display_)) return;
        const int screen = DefaultScreen(display_);
        XImage* image = XShmCreateImage(
            display_, DefaultVisual(display_, screen), DefaultDepth(display_, screen), ZPixmap,
            nullptr, &segment_, DisplayWidth(display_, screen), DisplayHeight(display_, screen));
        if (image == nullptr) return;
        image_ = image;
        if (image->bits_per_pixel != 32 || image->red_mask != 0xff0000 ||
            image->byte_order != LSBFirst) {
            return;
        }
        segment_.shmid = shmget(IPC_PRIVATE,
                                static_cast<std::size_t>(image->bytes_per_line) *
                                    static_cast<std::size_t>(image->height),
                                IPC_CREAT | 0600);
        if (segment_.shmid < 0) return;
        void* memory = shmat(segment_.shmid, nullptr, 0);
        // Marked for removal at once: it goes when both this program and the server let go.
        shmctl(segment_.shmid, IPC_RMID, nullptr);
        if (memory == reinterpret_cast<void*>(-1)) return;
        segment_.shmaddr = image->data = static_cast<char*>(memory);
        segment_.readOnly = False;
        attached_ = XShmAttach(display_, &segment_) != 0;
        XSync(display_, False);
    }
    ~RootPixels() {
        if (attached_) XShmDetach(display_, &segment_);
        if (image_ != nullptr) {
            if (image_->data != nullptr) shmdt(image_->data);
            image_->data = nullptr;  // not XDestroyImage's to free
            XDestroyImage(image_);
        }
        if (display_ != nullptr) XCloseDisplay(display_);
    }
    RootPixels(const RootPixels&) = delete;
    RootPixels& operator=(const RootPixels&) = delete;

    bool Open() const { return attached_; }

    // The pixels of the last Take.
    struct Shot {
        const XImage* image;
        int width, height;
        QRgb At(int x, int y) const {
            const auto* line =
                reinterpret_cast<const std::uint32_t*>(image->data + y * image->bytes_per_line);
            return line[x] & 0xffffff;
        }
    };
    // The screen's pixels now, in place of the last ones; nothing when the server refused.
    std::optional<Shot> Take() const {
        if (!XShmGetImage(display_, DefaultRootWindow(display_), image_, 0, 0, AllPlanes)) {
            return std::nullopt;
        }
        return Shot{image_, image_->width, image_->height};
    }

  private:
    Display* display_;
    XImage* image_ = nullptr;
    XShmSegmentInfo segment_{};
    bool attached_ = false;
};

// A picture looked for: points across its opaque pixels, as a grid.
struct Sought {
    std::vector<Point> points;
    QSize size;
};

Sought SoughtOf(const QImage& picture) {
    Sought sought{{}, picture.size()};
    for (int row = 0; row < kGrid; ++row) {
        for (int column = 0; column < kGrid; ++column) {
            const int x = (2 * column + 1) * picture.width() / (2 * kGrid);
            const int y = (2 * row + 1) * picture.height() / (2 * kGrid);
            const QRgb pixel = picture.pixel(x, y);
            if (qAlpha(pixel) == 255) sought.points.push_back({x, y, pixel & 0xffffff});
        }
    }
    // The first point, compared first at each place and required to match, is the most colourful
    // of those in a patch of their own colour: the screen's black, grey and white are
    // everywhere, and a point on an edge of the picture's content is drawn differently by
    // different scalers and colour conversions.
    const auto rank = [&picture](const Point& point) {
        for (int dy = -kPatch; dy <= kPatch; ++dy) {
            for (int dx = -kPatch; dx <= kPatch; ++dx) {
                const QPoint near(std::clamp(point.x + dx, 0, picture.width() - 1),
                                  std::clamp(point.y + dy, 0, picture.height() - 1));
                if (!Near(picture.pixel(near) & 0xffffff, point.color, kPatchTolerance)) return -1;
            }
        }
        const int high = std::max({qRed(point.color), qGreen(point.color), qBlue(point.color)});
        const int low = std::min({qRed(point.color), qGreen(point.color), qBlue(point.color)});
        return high - low;
    };
    const auto anchor =
        std::max_element(sought.points.begin(), sought.points.end(),
                         [&](const Point& a, const Point& b) { return rank(a) < rank(b); });
    if (anchor != sought.points.end()) std::iter_swap(sought.points.begin(), anchor);
    return sought;
}

// Whether the picture lies anywhere on the shot.
bool Shows(const RootPixels::Shot& shot, const Sought& sought) {
    const auto misses = static_cast<std::size_t>((1.0 - kMatchingShare) * sought.points.size());
    for (int top = 0; top + sought.size.height() <= shot.height; ++top) {
        for (int left = 0; left + sought.size.width() <= shot.width; ++left) {
            std::size_t missed = 0;
            for (std::size_t i = 0; i < sought.points.size(); ++i) {
                const Point& point = sought.points[i];
                if (!Near(shot.At(left + point.x, top + point.y), point.color) &&
                    (i == 0 || ++missed > misses)) {
                    missed = misses + 1;
                    break;
                }
            }
            if (missed <= misses) return true;
        }
    }
    return false;
}

// A colour whose pixels are counted, and how many more of them there must be than at first.
struct Gain {
    QRgb color;
    int count;
    int first = 0;
};

int CountOf(const RootPixels::Shot& shot, QRgb color) {
    int count = 0;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) count += shot.At(x, y) == color ? 1 : 0;
    }
    return count;
}

std::optional<Gain> GainOf(const char* color, const char* count) {
    int red, green, blue, pixels;
    if (std::sscanf(color, "%d,%d,%d", &red, &green, &blue) != 3 ||
        std::sscanf(count, "%d", &pixels) != 1) {
        return std::nullopt;
    }
    return Gain{qRgb(red, green, blue) & 0xffffff, pixels};
}

// The first frames of a video, decoded by Qt Multimedia as the programs watched decode it.
std::vector<QImage> FirstFrames(QGuiApplication& app, const char* path) {
    QMediaPlayer player;
    QVideoSink sink;
    player.setVideoSink(&sink);
    std::vector<QImage> frames;
    QObject::connect(&sink, &QVideoSink::videoFrameChanged, &app, [&](const QVideoFrame& video) {
        if (!video.isValid()) return;
        frames.push_back(video.toImage().convertToFormat(QImage::Format_ARGB32));
        if (frames.size() == kFrames) app.quit();
    });
    QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, &app,
                     [&](QMediaPlayer::MediaStatus status) {
                         if (status == QMediaPlayer::EndOfMedia) app.quit();
                     });
    QObject::connect(&player, &QMediaPlayer::errorOccurred, &app, [&] { app.quit(); });
    QTimer::singleShot(10000, &app, [&] { app.quit(); });
    player.setSource(QUrl::fromLocalFile(QString::fromLocal8Bit(path)));
    player.play();
    app.exec();
    return frames;
}

bool IsVideo(const char* path) {
    const char* dot = std::strrchr(path, '.');
    return dot != nullptr && (std::strcmp(dot, ".webm") == 0 || std::strcmp(dot, ".mp4") == 0 ||
                              std::strcmp(dot, ".ogv") == 0 || std::strcmp(dot, ".avi") == 0);
}

}  // namespace

int main(int argc, char** argv) {
    const bool shows = argc >= 3 && std::strcmp(argv[1], "shows") == 0;
    const bool gains = argc >= 4 && argc % 2 == 0 && std::strcmp(argv[1], "gains") == 0;
    std::vector<Gain> wanted;
    for (int i = 2; gains && i + 1 < argc; i += 2) {
        const std::optional<Gain> gain = GainOf(argv[i], argv[i + 1]);
        if (!gain) break;
        wanted.push_back(*gain);
    }
    if (!shows && (!gains || wanted.size() != static_cast<std::size_t>(argc - 2) / 2)) {
        std::fputs("usage: bench_screen_watch shows FILE... | gains R,G,B COUNT...\n", stderr);
        return 2;
    }
    // This program opens no window: Qt only decodes the pictures and videos here.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const RootPixels screen;
    if (!screen.Open()) {
        std::fputs(
            "bench_screen_watch: cannot read the display's 32-bit RGB screen through shared "
            "memory\n",
            stderr);
        return 1;
    }
    // Each file named, as the pictures of which one must show.
    std::vector<std::vector<Sought>> sought;
    for (int i = 2; shows && i < argc; ++i) {
        const std::vector<QImage> pictures =
            IsVideo(argv[i]) ? FirstFrames(app, argv[i])
                             : std::vector<QImage>{QImage(QString::fromLocal8Bit(argv[i]))
                                                       .convertToFormat(QImage::Format_ARGB32)};
        if (pictures.empty() || pictures.front().isNull()) {
            std::fprintf(stderr, "bench_screen_watch: cannot read %s\n", argv[i]);
            return 1;
        }
        sought.emplace_back();
        for (const QImage& picture : pictures) sought.back().push_back(SoughtOf(picture));
    }
    const std::optional<RootPixels::Shot> first = screen.Take();
    if (!first) {
        std::fputs("bench_screen_watch: the screen cannot be read\n", stderr);
        return 1;
    }
    for (Gain& gain : wanted) gain.first = CountOf(*first, gain.color);
    const auto seenOn = [&](const RootPixels::Shot& shot) {
        if (gains) {
            return std::any_of(wanted.begin(), wanted.end(), [&](const Gain& gain) {
                return CountOf(shot, gain.color) - gain.first >= gain.count;
            });
        }
        return std::all_of(sought.begin(), sought.end(), [&](const std::vector<Sought>& file) {
            return std::any_of(file.begin(), file.end(),
                               [&](const Sought& picture) { return Shows(shot, picture); });
        });
    };
    std::puts("watching");
    std::fflush(stdout);
    const auto giveUp = std::chrono::steady_clock::now() + kGiveUp;
    while (std::chrono::steady_clock::now() < giveUp) {
        const std::optional<RootPixels::Shot> shot = screen.Take();
        // The pixels were on the screen when the server answered; the comparison's own time
        // does not count. steady_clock is CLOCK_MONOTONIC, Python's time.monotonic().
        const auto taken = std::chrono::steady_clock::now();
        if (shot && seenOn(*shot)) {
            std::printf("seen %.6f\n",
                        std::chrono::duration<double>(taken.time_since_epoch()).count());
            return 0;
        }
        std::this_thread::sleep_for(kPollPause);
    }
    std::fputs("bench_screen_watch: not seen within 30 s\n", stderr);
    return 1;
}
