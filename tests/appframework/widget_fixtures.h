#pragma once

#include "appframework/drivers/windows/winsystem.h"
#include "appframework/widget.h"
#include "appframework/widgetmanager.h"
#include "support/fake_system.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace widget_test {

// One shared record of what the widgets and the device were asked to do, as
// lines of text in call order.
struct Journal {
    void Add(const std::string& line) { lines.push_back(line); }
    // The lines that start with prefix, in order.
    std::vector<std::string> Starting(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& line : lines)
            if (line.rfind(prefix, 0) == 0)
                found.push_back(line);
        return found;
    }
    std::vector<std::string> lines;
};

inline std::string Line(const std::string& name, std::initializer_list<int> values)
{
    std::string text = name;
    for (int value : values)
        text += " " + std::to_string(value);
    return text;
}

// A device that keeps its origin and its own transform stack (as the device
// interface describes it) and notes the widget brackets and the origin
// moves.
class RecordingDevice : public NullGraphicsDevice {
public:
    void Translate(int dx, int dy) override
    {
        mOriginX += dx;
        mOriginY += dy;
        if (journal)
            journal->Add(Line("translate", { dx, dy }));
    }
    void BeginWidgetDraw() override
    {
        if (journal)
            journal->Add("begin");
    }
    void EndWidgetDraw() override
    {
        if (journal)
            journal->Add("end");
    }
    void PushTransform(const Matrix3& matrix, bool concatenate) override
    {
        stack.push_back(concatenate && !stack.empty() ? stack.back() * matrix : matrix);
    }
    void PopTransform() override
    {
        if (!stack.empty())
            stack.pop_back();
    }
    Matrix3 GetTransform() override { return stack.empty() ? Matrix3() : stack.back(); }

    // The translation part of the current transform.
    int TransformX() { return static_cast<int>(GetTransform().m[2]); }
    int TransformY() { return static_cast<int>(GetTransform().m[5]); }

    std::vector<Matrix3> stack;
    Journal* journal = nullptr;
};

// A widget that writes every hook it hears into the journal as
// "<hook> <name> <arguments>", and runs the test's actions in Update, Draw
// and DrawOverlay.
class TestWidget : public AppLib::Widget {
public:
    TestWidget(Journal& journal, std::string name, int x = 0, int y = 0, int width = 0, int height = 0)
        : mJournal(journal)
        , mName(std::move(name))
    {
        mX = x;
        mY = y;
        mWidth = width;
        mHeight = height;
    }

    void Update() override
    {
        Widget::Update();
        Note("update", {});
        if (onUpdate)
            onUpdate();
    }
    void Draw(IGraphicsDevice* device) override
    {
        auto* recorder = static_cast<RecordingDevice*>(device);
        Note("draw", {});
        Note("at",
            { recorder->mOriginX + recorder->TransformX(), recorder->mOriginY + recorder->TransformY() });
        if (onDraw)
            onDraw();
    }
    void DrawOverlay(IGraphicsDevice* device, int priority) override
    {
        auto* recorder = static_cast<RecordingDevice*>(device);
        Note("overlay", { priority, recorder->TransformX(), recorder->TransformY() });
        if (onOverlay)
            onOverlay();
    }
    void AddedToManager(AppLib::WidgetManager* manager) override
    {
        ++addedCount;
        Widget::AddedToManager(manager);
    }
    void RemovedFromManager(AppLib::WidgetManager* manager) override
    {
        ++removedCount;
        Widget::RemovedFromManager(manager);
    }
    void ZOrderChanged() override { Note("zorder", {}); }
    void GotFocus() override
    {
        Widget::GotFocus();
        Note("gotfocus", {});
    }
    void LostFocus() override
    {
        Widget::LostFocus();
        Note("lostfocus", {});
    }
    bool KeyChar(char16_t character) override
    {
        Note("char", { character });
        return Widget::KeyChar(character);
    }
    bool KeyDown(int key) override
    {
        Note("keydown", { key });
        return Widget::KeyDown(key);
    }
    bool KeyUp(int key) override
    {
        Note("keyup", { key });
        return Widget::KeyUp(key);
    }
    void MouseEnter() override { Note("enter", {}); }
    void MouseLeave() override { Note("leave", {}); }
    void MouseMove(int x, int y) override { Note("move", { x, y }); }
    void MouseDown(int x, int y, int button, int clicks) override { Note("down", { x, y, button, clicks }); }
    void MouseUp(int x, int y, int button) override
    {
        Note("up", { x, y, button });
        if (onMouseUp)
            onMouseUp();
    }
    void MouseDrag(int x, int y) override { Note("drag", { x, y }); }
    void MouseWheel(int notches) override { Note("wheel", { notches }); }
    void JoyButtonDown(int pad, int button) override
    {
        Note("joydown", { pad, button });
        Widget::JoyButtonDown(pad, button);
    }
    void JoyButtonUp(int pad, int button) override { Note("joyup", { pad, button }); }
    void JoyAxes(int pad, float, float, float, float) override { Note("axes", { pad }); }
    void JoyTriggers(int pad, float, float) override { Note("triggers", { pad }); }
    void TouchDown(int id, int x, int y, bool primary) override { Note("touchdown", { id, x, y, primary }); }
    void TouchUp(int id, int x, int y, bool primary) override { Note("touchup", { id, x, y, primary }); }
    void TouchMove(int id, int x, int y, bool primary) override { Note("touchmove", { id, x, y, primary }); }
    bool AcceptsMouseAt(int x, int y) override { return acceptsMouse && Widget::AcceptsMouseAt(x, y); }

    const std::string& Name() const { return mName; }

    std::function<void()> onUpdate;
    std::function<void()> onDraw;
    std::function<void()> onOverlay;
    std::function<void()> onMouseUp;
    bool acceptsMouse = true;
    int addedCount = 0;
    int removedCount = 0;

private:
    void Note(const std::string& hook, std::initializer_list<int> values)
    {
        mJournal.Add(Line(hook + " " + mName, values));
    }

    Journal& mJournal;
    std::string mName;
};

// A system manager on fakes with a widget manager registered on it; the
// recording device is the system's device. The game area is 1000 x 500 in a
// window of the same size, so window and game coordinates agree.
class WidgetManagerFixture {
protected:
    WidgetManagerFixture()
        : device(new RecordingDevice)
        , system(FakeServices(clock, events, desktop, pads, device))
    {
        device->journal = &journal;
        system.SetScreenSize(1000, 500);
        system.SetWindowRect(100, 100, 1000, 500);
        system.SetFullscreen(false);
        system.CreateMainWindow();
        system.SetViewport(0, 0, 1000, 500);
        manager = std::make_unique<AppLib::WidgetManager>(nullptr, system);
    }
    ~WidgetManagerFixture()
    {
        manager->RemoveAllWidgets(false, true);
        manager.reset();
    }

    // A widget owned by the fixture, not yet in any tree.
    TestWidget* Make(const std::string& name, int x = 0, int y = 0, int width = 0, int height = 0)
    {
        widgets.push_back(std::make_unique<TestWidget>(journal, name, x, y, width, height));
        return widgets.back().get();
    }
    // A widget added to parent (the manager when null).
    TestWidget* Add(const std::string& name, int x, int y, int width, int height,
        AppLib::WidgetContainer* parent = nullptr)
    {
        TestWidget* widget = Make(name, x, y, width, height);
        (parent ? parent : manager.get())->AddWidget(widget);
        return widget;
    }
    // The names of container's children in list order.
    static std::vector<std::string> Order(AppLib::WidgetContainer& container)
    {
        std::vector<std::string> names;
        for (AppLib::Widget* child : container.mWidgets)
            names.push_back(static_cast<TestWidget*>(child)->Name());
        return names;
    }

    Journal journal;
    FakeClock clock;
    FakeEvents events;
    FakeDesktop desktop;
    FakePads pads;
    RecordingDevice* device;
    WinSystemManager system;
    std::unique_ptr<AppLib::WidgetManager> manager;
    std::vector<std::unique_ptr<TestWidget>> widgets;
};

} // namespace widget_test
