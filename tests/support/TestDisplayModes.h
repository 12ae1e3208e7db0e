#pragma once

class cDisplayModeSource;

// The display behind the test binary's g_AccessibleSettings: the list is
// built again from `source`; null gives a display without modes again.
void UseTestDisplayModes(cDisplayModeSource* source);
