/*
 * Declares the calls through which a host drives a tool: Init hands over the manager, an
 * identifier and the parent window, after which the host starts, shows, moves, hides and shuts
 * down the tool. Panel buttons are addressed by name.
 */
#pragma once

#include <optional>
#include <string>

#include "screen/controls/ControlTypes.h"

namespace drillbook {

// A forward declaration is enough, since the manager appears here as a pointer only.
class ToolManager;

// The host's interface to a tool. Geometry is in twips. An operation that fails towards the
// host throws.
class IToolTalk {
  public:
    // Virtual, so that deleting a tool through this interface runs the destructor of the
    // implementing class.
    virtual ~IToolTalk() = default;

    // The manager is passed as a plain pointer without ownership; CDrillbook keeps it, so it must
    // outlive the later calls.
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
