/*
 * Records what is done to a button panel and keeps the result for tests to inspect. Methods log
 * through Call first, which throws if a failure is injected, so a failed call appears in the log
 * but leaves the kept state unchanged. The event methods go the other way: they log the event and
 * then raise it to the handlers.
 */
#include "fakes/FakeButtonPanel.h"

namespace drillbook::fakes {

// Logged before it is raised, so whatever the handlers do appears after it in the log. The index
// reaches the handlers but is not part of the entry.
void FakeButtonPanel::Press(const std::string& button, const std::string& index) {
    Event("ButtonPress", button);
    Raise(events.ButtonPress, button, index);
}
void FakeButtonPanel::Focus(const std::string& button, const std::string& index) {
    Event("ButtonGotFocus", button);
    Raise(events.ButtonGotFocus, button, index);
}
void FakeButtonPanel::Blur(const std::string& button, const std::string& index) {
    Event("ButtonLostFocus", button);
    Raise(events.ButtonLostFocus, button, index);
}

void FakeButtonPanel::LoadScript(const std::string& path) {
    Call("LoadScript", path);
    scripts.push_back(path);
}
void FakeButtonPanel::SetBackdrop(const PicturePtr& picture, std::int16_t backdropWidth,
                                  std::int16_t backdropHeight, std::int16_t panelLeft,
                                  std::int16_t panelTop, std::int16_t mode) {
    Call("SetBackdrop", picture, backdropWidth, backdropHeight, panelLeft, panelTop, mode);
    backdrop = Backdrop{picture, backdropWidth, backdropHeight, panelLeft, panelTop, mode};
}
void FakeButtonPanel::BeginPage(const std::string& pageName) {
    Call("BeginPage", pageName);
    // Buttons added from here until EndPage are filed under this page.
    openPage = pageName;
}
void FakeButtonPanel::AddButton(const std::string& buttonName, const std::string& definition) {
    Call("AddButton", buttonName, definition);
    // Adding a name again replaces its entry and clears tool tip and label, while buttonOrder gets
    // the name a second time. Its state is kept elsewhere and survives.
    buttons[buttonName] = Button{openPage, definition, "", ""};
    buttonOrder.push_back(buttonName);
}
void FakeButtonPanel::SetButtonToolTip(const std::string& buttonName, const std::string& text) {
    Call("SetButtonToolTip", buttonName, text);
    // A name that was never added gets a new entry here, with an empty page and definition.
    buttons[buttonName].toolTip = text;
}
void FakeButtonPanel::SetLabelColor(std::int16_t red, std::int16_t green, std::int16_t blue,
                                    std::int16_t index) {
    Call("SetLabelColor", red, green, blue, index);
    labelColors.push_back(LabelColor{red, green, blue, index});
}
void FakeButtonPanel::SetButtonLabel(const std::string& buttonName, const std::string& text) {
    Call("SetButtonLabel", buttonName, text);
    buttons[buttonName].label = text;
}
void FakeButtonPanel::EndPage() {
    Call("EndPage");
    openPage.clear();
}
void FakeButtonPanel::ShowPage(const std::string& pageName) {
    Call("ShowPage", pageName);
    shownPage = pageName;
}

void FakeButtonPanel::SetButtonState(const std::string& buttonName, std::int16_t state,
                                     bool redraw) {
    // The third argument is always true; only a false one is shown.
    if (redraw) {
        // Gives "(btnSet1,1)" in the log, where a false redraw gives "(btnSet1,1,false)".
        Call("SetButtonState", buttonName, state);
    } else {
        Call("SetButtonState", buttonName, state, redraw);
    }
    // Kept even for a button that was never added, since states are stored apart from the buttons.
    states[buttonName] = state;
}
std::int16_t FakeButtonPanel::GetButtonState(const std::string& buttonName) const {
    Call("GetButtonState", buttonName);
    auto it = states.find(buttonName);
    return it == states.end() ? ButtonState::Up : it->second;
}
bool FakeButtonPanel::IsButtonEnabled(const std::string& buttonName) const {
    Call("IsButtonEnabled", buttonName);
    auto it = states.find(buttonName);
    // Any state other than Up counts as disabled, and an unknown button as enabled, in agreement
    // with GetButtonState.
    return it == states.end() || it->second == ButtonState::Up;
}
void FakeButtonPanel::DrawText(std::int32_t x, std::int32_t y, const std::string& text) {
    Call("DrawText", x, y, text);
    // Font, size, style and color are copied as they are now, so later setter calls do not alter
    // texts already drawn.
    drawnTexts.push_back(
        DrawnText{x, y, text, textFont, textFontSize, textFontBold, textFontItalic, foreColor});
}
void FakeButtonPanel::BringToFront() {
    Call("BringToFront");
    ++bringToFront;
}

}  // namespace drillbook::fakes
