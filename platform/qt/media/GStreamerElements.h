#pragma once

#include <string>
#include <vector>

namespace drillbook::platform {

// Qt Multimedia's GStreamer backend makes its elements by name and links them without looking
// at what it got: an element whose plugin is not installed is a null pointer that crashes the
// process inside the media player's constructor. Asking GStreamer's registry first is the
// only way a host's process can stay up.
//
// The names of `elements` that GStreamer's registry does not know, or, when GStreamer does not
// start, every one; none when Qt Multimedia is set (QT_MEDIA_BACKEND) to a backend other than
// GStreamer.
std::vector<std::string> MissingGStreamerElements(const std::vector<std::string>& elements);

}  // namespace drillbook::platform
