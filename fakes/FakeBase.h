#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

#include "fakes/CallLog.h"
#include "screen/controls/Picture.h"

namespace drillbook::fakes {

// What an operation made to fail throws.
enum class FailKind { Failure, Subscript };

// What every test double shares: its name in the log, the log, and failure injection.
// Operations are named as in the log: methods by their name ("SetButtonState"), properties
// by their property name ("Width" fails both the write and the read).
class FakeBase {
  public:
    FakeBase(CallLog& log, std::string name) : log_(log), name_(std::move(name)) {}
    virtual ~FakeBase() {
        if (onDestroy) onDestroy();
    }
    FakeBase(const FakeBase&) = delete;
    FakeBase& operator=(const FakeBase&) = delete;

    const std::string& Name() const { return name_; }
    CallLog& Log() const { return log_; }

    // Makes `operation` throw, for the next `times` calls (-1: until StopFailing).
    void FailOn(const std::string& operation, FailKind kind = FailKind::Failure, int times = -1);
    void StopFailing(const std::string& operation) { failures_.erase(operation); }

    // Called when the double is destroyed (the factory uses it to forget the control).
    std::function<void()> onDestroy;

  protected:
    // Records "Name.operation(arg,...)", or "Name.operation" without arguments, then throws
    // when the operation is set to fail.
    template <typename... Args>
    void Call(std::string_view operation, const Args&... args) const {
        std::string entry = name_ + "." + std::string(operation);
        if constexpr (sizeof...(Args) > 0) {
            std::string list;
            ((list += (list.empty() ? "" : ",") + Text(args)), ...);
            // An only argument that is empty text still shows as "()".
            entry += "(" + list + ")";
        }
        log_.Add(std::move(entry));
        Check(operation);
    }
    // Records "Name.property=value", then throws when the property is set to fail.
    template <typename Value>
    void Put(std::string_view property, const Value& value) const {
        log_.Add(name_ + "." + std::string(property) + "=" + Text(value));
        Check(property);
    }
    // Put, then keeps the value.
    template <typename Field, typename Value>
    void Store(std::string_view property, Field& field, const Value& value) const {
        Put(property, value);
        field = value;
    }
    // A property read: not recorded, but it fails when the property is set to fail.
    template <typename Field>
    const Field& Read(std::string_view property, const Field& field) const {
        Check(property);
        return field;
    }
    // Throws when the operation is set to fail.
    void Check(std::string_view operation) const;
    // Records an event that a test raises on this double: "Name>event(arg,...)".
    template <typename... Args>
    void Event(std::string_view event, const Args&... args) const {
        std::string entry = name_ + ">" + std::string(event);
        if constexpr (sizeof...(Args) > 0) {
            std::string list;
            ((list += (list.empty() ? "" : ",") + Text(args)), ...);
            entry += "(" + list + ")";
        }
        log_.Add(std::move(entry));
    }

    std::string Text(const std::string& value) const { return value; }
    std::string Text(const char* value) const { return value; }
    std::string Text(bool value) const { return value ? "true" : "false"; }
    std::string Text(const PicturePtr& picture) const { return log_.NameOf(picture.get()); }
    std::string Text(const void* object) const { return log_.NameOf(object); }
    std::string Text(double value) const;
    template <typename Number>
    requires std::is_integral_v<Number> std::string Text(Number value)
    const { return std::to_string(value); }
    std::string Text(float value) const;

  private:
    struct Injected {
        FailKind kind;
        int times;
    };
    CallLog& log_;
    std::string name_;
    mutable std::map<std::string, Injected, std::less<>> failures_;
};

}  // namespace drillbook::fakes
