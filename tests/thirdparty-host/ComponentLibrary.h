#pragma once

#include <drillbook/DrillbookComponent.h>

// The Drillbook component, loaded once for the whole process and never unloaded: Qt keeps
// pointers into it.
class ComponentLibrary {
  public:
    // Loads the component the SDK was installed with, else the one the dynamic loader finds by
    // its SONAME, and refuses one of another major or interface version; throws
    // std::runtime_error saying why.
    ComponentLibrary();

    // A new tool object, or null when the component could not make one.
    drillbook::IToolTalk* CreateTool() const { return create_(); }
    void ReleaseTool(drillbook::IToolTalk* tool) const { release_(tool); }

  private:
    drillbook_create_tool_fn create_ = nullptr;
    drillbook_release_tool_fn release_ = nullptr;
};
