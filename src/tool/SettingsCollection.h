#pragma once

// The host-facing header, as installed.
#include <drillbook/tool/SettingsCollection.h>
