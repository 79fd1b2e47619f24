#pragma once

class IGraphicsDevice;

namespace AppLib {

// A debug overlay page the application can draw over the screen; the
// developer keys select one of the application's pages with Tab.
class DiagnosticsScreen {
public:
    virtual ~DiagnosticsScreen() = default;
    // Draws the page; nothing in the base.
    virtual void DrawDiagnostics(IGraphicsDevice* /*device*/) { }
};

} // namespace AppLib
