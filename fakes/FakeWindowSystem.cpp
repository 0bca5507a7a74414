/*
 * Simulates windows, files, pictures, cursors and messages with containers in memory that a test
 * fills and inspects. Window and cursor handles are addresses of elements inside those containers,
 * so they hold only while the fake lives and its elements stay in place.
 */
#include "fakes/FakeWindowSystem.h"

#include "support/Errors.h"

namespace drillbook::fakes {

void FakeWindowSystem::AddPicture(const std::string& path, PicturePtr picture) {
    // The name must be given before the move below, which leaves picture empty.
    Log().Name(picture.get(), path);
    files.insert(path);
    pictures[path] = std::move(picture);
}

WindowHandle FakeWindowSystem::NewWindow(const std::string& name) {
    // A deque keeps its elements in place when it grows at the end; a vector could move them and
    // leave earlier handles dangling.
    WindowHandle handle = &windows_.emplace_back(0);
    Log().Name(handle, name);
    return handle;
}

WindowHandle FakeWindowSystem::AddChildWindow(WindowHandle parent, const std::string& className,
                                              const std::string& title, const std::string& name) {
    WindowHandle handle = NewWindow(name);
    children.push_back(ChildWindow{parent, className, title, handle});
    return handle;
}

bool FakeWindowSystem::FileExists(const std::string& path) const {
    Call("FileExists", path);
    return files.contains(path);
}

bool FakeWindowSystem::DeleteFile(const std::string& path) {
    Call("DeleteFile", path);
    // A path not in files returns false and is not listed in deleted, so deleting the same path
    // twice records it once.
    if (files.erase(path) == 0) return false;
    pictures.erase(path);
    deleted.push_back(path);
    return true;
}

PicturePtr FakeWindowSystem::LoadPicture(const std::string& path) {
    Call("LoadPicture", path);
    auto it = pictures.find(path);
    // A path added with AddFile alone exists for FileExists but still throws here.
    if (it == pictures.end()) throw Failure("Invalid picture: " + path);
    return it->second;
}

void FakeWindowSystem::MessageBox(const std::string& text, const std::string& caption) {
    Call("MessageBox", text, caption);
    messageBoxes.emplace_back(text, caption);
}

CursorHandle FakeWindowSystem::LoadStandardCursor(std::int32_t id) {
    Call("LoadStandardCursor", id);
    // Loading the same id again finds the existing entry, so the handle stays the same and is
    // named once.
    auto [it, inserted] = cursors.try_emplace(id, id);
    CursorHandle handle = &it->second;
    if (inserted) Log().Name(handle, "cursor:" + std::to_string(id));
    return handle;
}

void FakeWindowSystem::SetCursor(CursorHandle handle) {
    Call("SetCursor", handle);
    cursor = handle;
}

void FakeWindowSystem::ProcessPendingMessages() {
    Call("ProcessPendingMessages");
    ++processed;
    std::deque<std::function<void()>> now;
    // Emptying pending first lets a callback post, or call this method again, without disturbing
    // the loop. If a callback throws, the ones after it are dropped, as they are no longer in
    // pending.
    now.swap(pending);
    for (auto& message : now) message();
}

WindowHandle FakeWindowSystem::FindChildWindow(WindowHandle parent, const std::string& className,
                                               const std::string& title) const {
    Call("FindChildWindow", parent, className, title);
    for (const ChildWindow& child : children) {
        // The first match in the order of adding wins. SetParent does not update children, so the
        // search goes by the parent given to AddChildWindow.
        if (child.parent == parent && child.className == className && child.title == title) {
            return child.handle;
        }
    }
    return nullptr;
}

void FakeWindowSystem::SetParent(WindowHandle child, WindowHandle parent) {
    Call("SetParent", child, parent);
    parents[child] = parent;
}

}  // namespace drillbook::fakes
