#pragma once

namespace drillbook::host {

// Deletes the learner's recordings (*.wav) that a host which ended without taking its tool
// down (a crash, a kill) left in the private temporary folder. A host that is running holds a
// shared lock on the folder for as long as it lives, so the recordings of another running host
// are left alone. A folder that cannot be made private is skipped here: the manager reports it
// when the tool asks for it.
void RemoveStaleRecordings();

}  // namespace drillbook::host
