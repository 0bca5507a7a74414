#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "config/modDrillbook.h"
#include "screen/controls/ControlFactory.h"
#include "screen/frmDrillbook.h"
#include "tool/IToolTalk.h"
#include "tool/ToolManager.h"

namespace drillbook {

// The tool object that the host creates and drives. It owns the exercise screen, keeps the
// host's manager from Init on, loads the configuration, parses the Rules script once it
// parses, starts the screen on every Show and passes the screen's events on to the manager.
class CDrillbook : public IToolTalk {
  public:
    // Makes the exercise screen; the tool's own constructor uses frmDrillbook's.
    using ScreenMaker =
        std::function<std::unique_ptr<frmDrillbook>(modDrillbook&, ControlFactory&)>;

    CDrillbook(modDrillbook& module, ControlFactory& factory);
    // When `makeScreen` fails the tool shows the failure in two message boxes and lives on
    // without a screen.
    CDrillbook(modDrillbook& module, ControlFactory& factory, const ScreenMaker& makeScreen);
    ~CDrillbook() override;
    CDrillbook(const CDrillbook&) = delete;
    CDrillbook& operator=(const CDrillbook&) = delete;

    bool IToolTalk_Init(ToolManager* mgr, const std::string& toolId,
                        WindowHandle parentHwnd) override;
    void IToolTalk_Startup() override;
    void IToolTalk_Shutdown() override;
    void IToolTalk_Show() override;
    void IToolTalk_Hide() override;
    void IToolTalk_Move(float left, std::optional<float> top, std::optional<float> width,
                        std::optional<float> height) override;
    void IToolTalk_SetNavEnabled(const std::string& name, bool value) override;
    bool IToolTalk_NavEnabled(const std::string& name) override;
    void IToolTalk_SetToolbarEnabled(const std::string& name, bool value) override;
    bool IToolTalk_ToolbarEnabled(const std::string& name) override;
    std::string IToolTalk_ID() const override;
    float IToolTalk_Left() override;
    void IToolTalk_SetLeft(float value) override;
    float IToolTalk_Top() override;
    void IToolTalk_SetTop(float value) override;
    float IToolTalk_Width() override;
    void IToolTalk_SetWidth(float value) override;
    float IToolTalk_Height() override;
    void IToolTalk_SetHeight(float value) override;

    // The screen's events.
    void m_MyForm_NavigationClicked(const std::string& strName);
    void m_MyForm_ToolbarClicked(const std::string& strName);
    void m_MyForm_NotifyError(std::int32_t ErrorCode, const std::string& Message);

  private:
    bool LoadConfiguration();
    // The manager and the screen; each fails when the tool has none.
    ToolManager& Manager() const;
    frmDrillbook& Form() const;
    FormWindow& Window() const;
    void Report(std::int32_t code, const std::string& message);

    modDrillbook& module_;

    ToolManager* m_Mgr = nullptr;
    WindowHandle m_ParentHwnd = nullptr;
    std::string m_ToolID;
    bool m_RulesValid = false;
    std::string m_HelpResource;
    std::string m_LearningStrategiesResource;
    std::string m_CultureTipsResource;
    std::unique_ptr<frmDrillbook> m_MyForm;
};

}  // namespace drillbook
