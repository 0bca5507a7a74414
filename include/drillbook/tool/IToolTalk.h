#pragma once

#include <optional>
#include <string>

#include <drillbook/tool/WindowHandle.h>

namespace drillbook {

class ToolManager;

// The host's interface to a tool. Geometry is in twips (1/1440 inch). An operation that fails
// towards the host throws.
//
// Call order: create (drillbook_create_tool), IToolTalk_Init, IToolTalk_Startup, then any
// number of Show, Hide, Move and the property operations, then IToolTalk_Shutdown, then
// release (drillbook_release_tool). Show before Startup runs Startup itself.
//
// Threads: every call, into the tool and from it into the ToolManager, happens on the thread
// of the host's QApplication; the tool starts no thread that calls the host. The tool lets the
// event loop run inside some calls (Shutdown, playing a sound), so the host's own event
// handlers may run meanwhile.
class IToolTalk {
  public:
    virtual ~IToolTalk() = default;

    // `mgr` must outlive the tool object. `parentHwnd` is a QWidget* of this process (a
    // QMainWindow, typically), cast to WindowHandle: not a winId(). The tool's window becomes
    // a frameless sub-window of the first child widget whose "windowClass" property is
    // "MDIClient" with an empty window title, else of `parentHwnd` itself when it is a
    // QMdiArea, else of the first QMdiArea among its children; with none of these it is a
    // window of its own (and Qt's log says so), as it is for a null handle. A handle that is
    // not one of the process's live widgets is refused, never followed.
    //
    // The manager's GetToolFolder(id, "Temp") must give a folder only this user can use (mode
    // 0700, owned by the user, not a symbolic link) ending with "/": the learner's recording is
    // written there.
    //
    // Returns false when the tool could not join the host at all (no screen, a refused handle,
    // a failing manager call); it has then reported ReportError(1, "IToolTalk_Init") and the
    // host should release it. True otherwise, even when the configuration failed to load (the
    // manager then received ReportError(11, "") after the configuration's own notices). With
    // a null `mgr` there is nobody to report to: Init throws.
    virtual bool IToolTalk_Init(ToolManager* mgr, const std::string& toolId,
                                WindowHandle parentHwnd) = 0;
    virtual void IToolTalk_Startup() = 0;
    virtual void IToolTalk_Shutdown() = 0;
    virtual void IToolTalk_Show() = 0;
    virtual void IToolTalk_Hide() = 0;
    // A value left out keeps the window's current one.
    virtual void IToolTalk_Move(float left, std::optional<float> top = std::nullopt,
                                std::optional<float> width = std::nullopt,
                                std::optional<float> height = std::nullopt) = 0;
    virtual void IToolTalk_SetNavEnabled(const std::string& name, bool value) = 0;
    virtual bool IToolTalk_NavEnabled(const std::string& name) = 0;
    virtual void IToolTalk_SetToolbarEnabled(const std::string& name, bool value) = 0;
    virtual bool IToolTalk_ToolbarEnabled(const std::string& name) = 0;
    virtual std::string IToolTalk_ID() const = 0;
    virtual float IToolTalk_Left() = 0;
    virtual void IToolTalk_SetLeft(float value) = 0;
    virtual float IToolTalk_Top() = 0;
    virtual void IToolTalk_SetTop(float value) = 0;
    virtual float IToolTalk_Width() = 0;
    virtual void IToolTalk_SetWidth(float value) = 0;
    virtual float IToolTalk_Height() = 0;
    virtual void IToolTalk_SetHeight(float value) = 0;
};

}  // namespace drillbook
