#pragma once
// Plugs the toolkit's implementations into the platform-neutral libraries,
// once per process, before the first window is built:
//   service registry: application host, UI dispatch, print preview view,
//   dialog factory, UI
//   timer factory, message service, folder dialog; view-model manager: the
//   form and control view binders and the window factory; the view-adapter
//   factory; the value-unwrapping conversion hook and the clipboard-metafile
//   reader (which finds none: Linux clipboards carry no metafiles).
// A start-up that does not go through the outside starter calls
// Startup(true) before constructing its main window.

namespace karvolin::windows::forms {

class ToolkitStartup {
public:
    // Every call after the first returns at once.
    static void Startup(bool setApplication);
    static bool HasRun();
    // Whether the first call asked for the application-wide settings.
    static bool ApplicationSet();
    // The folder dialog of the view-model library that the two
    // operating-system tests choose: the item-style one, else the
    // new-style one, else the classic one.
    static void RegisterFolderDialog(bool commonItemDialogs, bool newStyleFolderDialog);
};

}  // namespace karvolin::windows::forms
