#pragma once

namespace drillbook {

// A window as the tool and its host pass it: on Qt, a QWidget* of the host's own process (see
// IToolTalk::IToolTalk_Init). Opaque to everything but the window system layer.
using WindowHandle = void*;

}  // namespace drillbook
