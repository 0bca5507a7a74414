/*
 * Holds the failure injection of the test doubles and their number formatting.
 */
#include "fakes/FakeBase.h"

#include <charconv>

#include "support/Errors.h"

namespace drillbook::fakes {

void FakeBase::FailOn(const std::string& operation, FailKind kind, int times) {
    // Setting the same operation again replaces the earlier kind and restarts the count.
    failures_[operation] = Injected{kind, times};
}

void FakeBase::Check(std::string_view operation) const {
    auto it = failures_.find(operation);
    if (it == failures_.end()) return;
    const FailKind kind = it->second.kind;
    // With times 2, the first call lowers it to 1 and throws, the second lowers it to 0, removes
    // the entry and still throws, and the third passes. A count of -1 is never lowered. The kind
    // is copied beforehand because erase destroys the entry.
    if (it->second.times > 0 && --it->second.times == 0) failures_.erase(it);
    if (kind == FailKind::Subscript) throw SubscriptError();
    throw Failure(name_ + "." + std::string(operation) + " failed");
}

namespace {
// Shortest text that reads back as the same value: 9600, 9607.5, 0.5.
template <typename Real>
std::string Shortest(Real value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
}  // namespace

std::string FakeBase::Text(double value) const { return Shortest(value); }
std::string FakeBase::Text(float value) const { return Shortest(value); }

}  // namespace drillbook::fakes
