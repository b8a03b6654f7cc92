#pragma once
// The start-up and ads components scene files and templates may use, with the UI, render
// and sound layers' ones.

// Safe to call again.
void RegisterStartupTypes();
