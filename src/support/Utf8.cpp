#include "support/Utf8.h"

#include "support/Errors.h"

namespace drillbook {
namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

// Byte offset just past the first `count` characters; the text holds at least that many.
std::size_t SkipForward(std::string_view text, std::size_t count) {
    std::size_t i = 0;
    for (; count > 0; --count) {
        ++i;
        while (i < text.size() && IsContinuation(text[i])) ++i;
    }
    return i;
}

// Byte offset where the last `count` characters begin; the text holds at least that many.
std::size_t SkipBackward(std::string_view text, std::size_t count) {
    std::size_t i = text.size();
    for (; count > 0; --count) {
        --i;
        while (i > 0 && IsContinuation(text[i])) --i;
    }
    return i;
}

}  // namespace

std::size_t CodePointCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == 0 || !IsContinuation(text[i])) ++count;
    }
    return count;
}

std::string DropCodePoints(std::string_view text, std::size_t front, std::size_t back) {
    if (CodePointCount(text) < front + back) throw Failure("Invalid procedure call or argument");
    const std::size_t begin = SkipForward(text, front);
    const std::size_t end = SkipBackward(text, back);
    return std::string(text.substr(begin, end - begin));
}

std::string DropFirstAndLast(std::string_view text) { return DropCodePoints(text, 1, 1); }

}  // namespace drillbook
