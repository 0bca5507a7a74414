#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace drillbook {

// Compares keys with ASCII letters folded, so "WIDTH" finds "width".
struct CaseInsensitiveLess {
    using is_transparent = void;
    static char Fold(char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    bool operator()(std::string_view a, std::string_view b) const {
        const std::size_t n = a.size() < b.size() ? a.size() : b.size();
        for (std::size_t i = 0; i < n; ++i) {
            const char x = Fold(a[i]);
            const char y = Fold(b[i]);
            if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        }
        return a.size() < b.size();
    }
};

// The keyed settings collection the host hands to the tool: text values under text keys,
// keys matched without regard to letter case.
class SettingsCollection {
  public:
    virtual ~SettingsCollection() = default;

    // Stores a value; a key already present (in any letter case) gets the new value.
    void Set(std::string_view key, std::string value) {
        auto it = items_.find(key);
        if (it == items_.end()) {
            items_.emplace(std::string(key), std::move(value));
        } else {
            it->second = std::move(value);
        }
    }
    bool Contains(std::string_view key) const { return items_.find(key) != items_.end(); }
    std::size_t Count() const { return items_.size(); }
    // The value under `key`; nullopt when there is none. Every setting the tool reads comes
    // through here.
    virtual std::optional<std::string> Item(std::string_view key) const {
        auto it = items_.find(key);
        if (it == items_.end()) return std::nullopt;
        return it->second;
    }

  private:
    std::map<std::string, std::string, CaseInsensitiveLess> items_;
};

}  // namespace drillbook
