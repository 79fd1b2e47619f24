#pragma once

#include "appframework/color.h"
#include "appframework/imageref.h"
#include "appframework/rect.h"

#include <vector>

class IGraphicsDevice;
class IGraphicsPixelShader;
class IGraphicsVertexShader;
class Image;

namespace AppLib {

class DepthDrawList;
class GameObject;

// The pictures of the cloaked objects a frame of the playing field draws,
// drawn before the frame's drawing into the screen image begins. A cloaked
// object draws its picture into a small render target and then draws that
// target through the cloak shader; drawn in the middle of the frame, each
// switch to the small target and back splits the screen image's work (a
// software rasteriser finishes everything queued for the screen at every
// switch). Drawn here, each object's picture gets a target of its own, and
// the object draws from it when the device is in the state the picture was
// drawn with; otherwise it draws its picture itself, as before. Main thread
// only.
class CloakPictures {
public:
    // Draws the picture of every visible cloaked object in the lists and of
    // the visible cloaked children under them, with the device as it is but
    // for the draw mode (normal) and the colour (the object's cloak
    // colour). The device is left as found.
    void Prepare(IGraphicsDevice* device, const DepthDrawList* lists, int listCount);
    // The picture prepared for the object, when the device's state now is
    // the one it was drawn with; null otherwise.
    Image* Find(const GameObject* object, IGraphicsDevice* device) const;
    // Lets the pictures' targets go (they are kept by the device for the
    // next frame).
    void Clear() { mPictures.clear(); }

private:
    // What the drawing of a picture depends on besides the object.
    struct DeviceState {
        IGraphicsPixelShader* pixelShader = nullptr;
        IGraphicsVertexShader* vertexShader = nullptr;
        float colorRegisters[8] = {};
        int drawMode = 0;
        Color color;
        Color color2;
        bool premultiplied = false;
        Rect clip;

        bool operator==(const DeviceState& other) const;
    };

    struct Picture {
        const GameObject* object;
        ImageRef target;
        DeviceState state;
    };

    static DeviceState StateOf(IGraphicsDevice* device);
    void PrepareTree(IGraphicsDevice* device, GameObject* object);
    // The tag of the next target of the size: targets of one size are
    // told apart by the count of those taken before it this frame.
    int NextTag(int width, int height) const;

    std::vector<Picture> mPictures;
};

} // namespace AppLib
