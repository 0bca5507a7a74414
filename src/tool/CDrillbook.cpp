/*
 * Connects a host's manager with one exercise screen. Init stores the manager, places the window
 * inside the host and loads the configuration; Startup fetches and parses the script, and Show
 * starts the screen and tells the manager which resources exist. Startup and Show call each other,
 * with m_RulesValid deciding which of them does the work. Events of the screen come back through
 * callbacks set in the constructor and go on to the manager. Init and Startup turn exceptions into
 * notices, while the other operations let them reach the caller.
 */
#include "tool/CDrillbook.h"

#include <array>
#include <exception>
#include <new>
#include <utility>

#include "config/ConfigurationContext.h"
#include "config/LoadConfiguration.h"
#include "content/RulesParser.h"
#include "screen/DesignedLayout.h"
#include "support/Errors.h"

namespace drillbook {
namespace {

// Manager notice codes of the tool object.
constexpr std::int32_t kToolCallFailed = 1;
constexpr std::int32_t kCannotStart = 11;

constexpr const char* kComponentTitle = "Drillbook";

// The error number that the message box of a failed screen creation shows: running out of
// memory is what creating the screen object can meet; anything else counts as an invalid call.
int ErrorNumber(const std::exception& failure) {
    return dynamic_cast<const std::bad_alloc*>(&failure) != nullptr ? 7 : 5;
}

// Changes ASCII letters alone, whatever the locale, so the bytes of multi-byte UTF-8 characters
// stay as they are.
std::string UpperCased(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

}  // namespace

CDrillbook::CDrillbook(modDrillbook& module, ControlFactory& factory)
    : CDrillbook(module, factory, [](modDrillbook& m, ControlFactory& f) {
          return std::make_unique<frmDrillbook>(m, f);
      }) {}

CDrillbook::CDrillbook(modDrillbook& module, ControlFactory& factory, const ScreenMaker& makeScreen)
    : module_(module) {
    try {
        // If this throws, m_MyForm stays null and the constructor still completes; later uses of
        // the screen then fail in Form().
        m_MyForm = makeScreen(module_, factory);
    } catch (const std::exception& failure) {
        WindowSystem& system = factory.System();
        system.MessageBox("Error: " + std::to_string(ErrorNumber(failure)) + ", " + failure.what(),
                          kComponentTitle);
        system.MessageBox(std::to_string(system.LastSystemError()), "LastDLLError");
        return;
    }
    // The callbacks hold a plain `this`. That works because the tool owns the screen and can be
    // neither copied nor assigned.
    m_MyForm->NavigationClicked = [this](const std::string& name) {
        m_MyForm_NavigationClicked(name);
    };
    m_MyForm->ToolbarClicked = [this](const std::string& name) { m_MyForm_ToolbarClicked(name); };
    m_MyForm->NotifyError = [this](std::int32_t code, const std::string& message) {
        m_MyForm_NotifyError(code, message);
    };
}

CDrillbook::~CDrillbook() {
    m_Mgr = nullptr;
    m_MyForm.reset();
}

// Calls to the manager go through here, so a missing one becomes a Failure that Init and Startup
// can catch instead of a null dereference.
ToolManager& CDrillbook::Manager() const {
    if (!m_Mgr) throw Failure("The tool has no manager.");
    return *m_Mgr;
}

frmDrillbook& CDrillbook::Form() const {
    if (!m_MyForm) throw Failure("The tool has no exercise screen.");
    return *m_MyForm;
}

FormWindow& CDrillbook::Window() const { return *Form().Controls().Form; }

// Throws when there is no manager, even from within a catch block; that is how Init without a
// manager fails towards the host.
void CDrillbook::Report(std::int32_t code, const std::string& message) {
    Manager().ReportError(this, code, message);
}

bool CDrillbook::IToolTalk_Init(ToolManager* mgr, const std::string& toolId,
                                WindowHandle parentHwnd) {
    try {
        // Stored before anything that can throw, because the catch block below needs the manager
        // for its notice.
        m_Mgr = mgr;
        m_ParentHwnd = parentHwnd;
        m_ToolID = toolId;

        // The first read of the handle creates the window.
        const WindowHandle window = Form().hWnd();
        WindowSystem& system = Form().System();
        system.SetParent(window, system.FindChildWindow(m_ParentHwnd, "MDIClient", ""));
        FormWindow& form = Window();
        // The existing style bits are read back and kept; here one bit is added, and below one
        // extended bit is cleared and another set.
        form.SetStyle(form.Style() | WindowStyle::Child);
        form.SetExStyle((form.ExStyle() & ~WindowStyle::ExAppWindow) | WindowStyle::ExMdiChild);

        // A configuration that does not load adds this notice to those already reported, but Init
        // still returns true. False is kept for exceptions.
        if (!LoadConfiguration()) Report(kCannotStart, "");
        return true;
    } catch (const std::exception&) {
        // Without a manager this fails towards the host.
        Report(kToolCallFailed, "IToolTalk_Init");
        return false;
    }
}

// Gathers what the loader needs. The three resource members are assigned nowhere else in this
// class, so they get their values through this context.
bool CDrillbook::LoadConfiguration() {
    frmDrillbook& screen = Form();
    const ConfigurationContext context{
        module_,
        Manager(),
        this,
        m_ToolID,
        screen.Controls(),
        screen.System(),
        ToolbarResources{m_HelpResource, m_CultureTipsResource, m_LearningStrategiesResource}};
    // The qualification is needed: inside the class the plain name finds this member, which takes
    // no arguments.
    return drillbook::LoadConfiguration(context);
}

void CDrillbook::IToolTalk_Startup() {
    try {
        // Show calls Startup while the flag is false and Startup calls Show once it is true, so
        // the two cannot call each other endlessly.
        if (m_RulesValid) {
            IToolTalk_Show();
            return;
        }
        // Held only for this call.
        std::shared_ptr<const RulesCollection> rules = Manager().GetRules(this);
        // A null collection is treated as an empty one, so both end in the "Missing Rules" notice.
        if (!rules) rules = std::make_shared<const RulesCollection>();
        if (rules->empty()) {
            Report(kCannotStart, "Missing Rules");
            return;
        }
        // The orders are made for the screen's answer buttons as designed.
        m_RulesValid = ParseRules(*rules, module_, Manager(), this, layout::kAnswers.size());
        // The flag stays false when the parser returns false or throws, so the next Startup or
        // Show asks the manager for the script again. Once true it is never reset.
        if (m_RulesValid) {
            IToolTalk_Show();
        } else {
            Report(kCannotStart, "Invalid Rules");
        }
    } catch (const std::exception&) {
        // Also catches what the Show calls above throw. The flag may be true by then, in which
        // case the next attempt skips the parsing.
        Report(kToolCallFailed, "IToolTalk");
    }
}

void CDrillbook::IToolTalk_Show() {
    // Startup shows the screen once the script has parsed.
    if (!m_RulesValid) {
        IToolTalk_Startup();
        return;
    }
    Form().Start();
    // Holds pointers to the members, so no text is copied; the order here is the order in which
    // the manager is told.
    const std::array<std::pair<const char*, const std::string*>, 3> resources{{
        {"Help", &m_HelpResource},
        {"Culture Tips", &m_CultureTipsResource},
        {"Learning Strategies", &m_LearningStrategiesResource},
    }};
    for (const auto& [name, resource] : resources) {
        // An empty text means that the lesson has no such resource: the manager gets Close without
        // a value, otherwise Update with the text.
        if (resource->empty()) {
            Manager().ResourceCommand(name, ResourceAction::Close, std::nullopt);
        } else {
            Manager().ResourceCommand(name, ResourceAction::Update, *resource);
        }
    }
}

void CDrillbook::IToolTalk_Hide() { Window().SetVisible(false); }

// The order matters: the video closes while its control still exists, pending messages run while
// the window does, and the manager hears of the shutdown last, when window and recording are gone.
void CDrillbook::IToolTalk_Shutdown() {
    frmDrillbook& screen = Form();
    screen.Controls().Orvmovie->CloseVideo();
    // Screen handlers and timers may run here, before the window goes.
    screen.System().ProcessPendingMessages();
    screen.Unload();
    // A take-down deletes the learner's recording; so does a shutdown that came without one.
    screen.DeleteRecordFile();
    Manager().ToolShutDown(this);
}

void CDrillbook::IToolTalk_Move(float left, std::optional<float> top, std::optional<float> width,
                                std::optional<float> height) {
    FormWindow& form = Window();
    // A missing value is replaced by the window's current one: with top 200, width 6000 and height
    // 4000, a move to left 1440 alone becomes Move(1440, 200, 6000, 4000).
    const float t = top ? *top : form.Top();
    const float w = width ? *width : form.Width();
    const float h = height ? *height : form.Height();
    form.Move(left, t, w, h);
}

void CDrillbook::IToolTalk_SetNavEnabled(const std::string& name, bool value) {
    // Enabled is expressed as a button state: Up for enabled, Down for disabled.
    Form().Controls().rosNav->SetButtonState(name, value ? ButtonState::Up : ButtonState::Down,
                                             true);
}

bool CDrillbook::IToolTalk_NavEnabled(const std::string& name) {
    return Form().Controls().rosNav->IsButtonEnabled(name);
}

void CDrillbook::IToolTalk_SetToolbarEnabled(const std::string& name, bool value) {
    Form().Controls().rosToolbar->SetButtonState(name, value ? ButtonState::Up : ButtonState::Down,
                                                 true);
}

bool CDrillbook::IToolTalk_ToolbarEnabled(const std::string& name) {
    return Form().Controls().rosToolbar->IsButtonEnabled(name);
}

std::string CDrillbook::IToolTalk_ID() const { return m_ToolID; }

float CDrillbook::IToolTalk_Left() { return Window().Left(); }
void CDrillbook::IToolTalk_SetLeft(float value) { Window().SetLeft(value); }
float CDrillbook::IToolTalk_Top() { return Window().Top(); }
void CDrillbook::IToolTalk_SetTop(float value) { Window().SetTop(value); }
float CDrillbook::IToolTalk_Width() { return Window().Width(); }
void CDrillbook::IToolTalk_SetWidth(float value) { Window().SetWidth(value); }
float CDrillbook::IToolTalk_Height() { return Window().Height(); }
void CDrillbook::IToolTalk_SetHeight(float value) { Window().SetHeight(value); }

void CDrillbook::m_MyForm_NavigationClicked(const std::string& strName) {
    Manager().NavigateTo(this, strName);
}

void CDrillbook::m_MyForm_NotifyError(std::int32_t ErrorCode, const std::string& Message) {
    Manager().ReportError(this, ErrorCode, Message);
}

void CDrillbook::m_MyForm_ToolbarClicked(const std::string& strName) {
    // The three resource buttons open their resource, even an empty one; the name goes on as
    // pressed.
    const std::string name = UpperCased(strName);
    // Compared with the upper-cased copy, so a name added to this chain has to be written in
    // capitals to match.
    if (name == "HELP") {
        Manager().ResourceCommand(strName, ResourceAction::Open, m_HelpResource);
    } else if (name == "CULTURE TIPS") {
        Manager().ResourceCommand(strName, ResourceAction::Open, m_CultureTipsResource);
    } else if (name == "LEARNING STRATEGIES") {
        Manager().ResourceCommand(strName, ResourceAction::Open, m_LearningStrategiesResource);
    } else {
        Manager().ToolbarCommand(this, strName);
    }
}

}  // namespace drillbook
