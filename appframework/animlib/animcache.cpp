// The animation cache: templates by name, copies handed out.

#include "appframework/animlib/anim.h"

#include "appframework/appbase.h"
#include "appframework/console.h"
#include "appframework/image.h"
#include "appframework/resourcemanager.h"
#include "appframework/textutil.h"

namespace AnimLib {

// The first AnimManager constructed becomes the global, and it is cleared only by that same
// manager's destructor. The free functions at the end of the file return null while it is unset.
AnimManager* gAnimManager = nullptr;

namespace {

// The extension of a path (after the last '.' of its last part); empty when
// there is none.
std::string Extension(const std::string& path)
{
    const size_t dot = path.find_last_of('.');
    const size_t separator = path.find_last_of("/\\");
    // A dot that lies before the last separator belongs to a directory: "dir.v2/file" gives an
    // empty string and "a/b.swf" gives "swf".
    if (dot == std::string::npos || (separator != std::string::npos && dot < separator))
        return std::string();
    return path.substr(dot + 1);
}

} // namespace

AnimManager::AnimManager(IGraphicsDevice* device)
    : mDevice(device)
    , mSystem(GetAnimSystem())
{
    if (!gAnimManager)
        gAnimManager = this;
    mSystem->AddListener(this);
}

AnimManager::~AnimManager()
{
    mSystem->RemoveListener(this);
    // Templates that no one references are deleted first. Then the preloaded copies are deleted,
    // then every remaining template.
    PurgeUnused();
    if (gAnimManager == this)
        gAnimManager = nullptr;
    for (Anim* copy : mPreloaded)
        delete copy;
    for (auto& [key, anim] : mTemplates)
        delete anim;
    mTemplates.clear();
}

Anim* AnimManager::GetAnim(const std::string& name)
{
    // Names are lowercased, so "Hero.SWF" and "hero.swf" share one template.
    const std::string key = StringToLower(name);
    Anim* anim = nullptr;
    const auto found = mTemplates.find(key);
    if (found != mTemplates.end()) {
        anim = found->second;
    } else {
        const std::string extension = Extension(key);
        // The base drops the extension and its dot. "hero" tries hero.m5k and then hero.swf;
        // "hero.m5k" does the same; "hero.swf" tries only hero.swf.
        const std::string base = extension.empty() ? key : key.substr(0, key.size() - extension.size() - 1);
        auto loaded = std::make_unique<Anim>();
        const bool baked
            = (extension.empty() || extension == "m5k") && loaded->LoadM5k(mDumpImages, base + ".m5k");
        if (!baked && !loaded->LoadAnim(mDumpImages, mLoadFlag, base + ".swf")) {
            // An image of the name, asked for without ending the program
            // when there is none.
            AppLib::AppBase* app = AppLib::gAppBase;
            AppLib::ResourceManager* resources = app ? app->mResourceManager : nullptr;
            ImageRef image = resources ? resources->GetImage(base, false, false) : ImageRef();
            // When neither file loads, the name is looked up as an image. Nothing is stored under
            // the lowercased key in that case, and the result is null when there is no such image.
            return image.Get() ? GetAnimFromImage(image) : nullptr;
        }
        anim = loaded.release();
        anim->mManager = this;
        mTemplates[key] = anim;
    }
    // Each caller gets its own copy with a reference count of 1, while the template stays in
    // mTemplates.
    Anim* copy = new Anim(anim);
    copy->mRefCount = 1;
    copy->mManager = this;
    return copy;
}

Anim* AnimManager::GetAnimFromImage(ImageRef image)
{
    Image* picture = image.Get();
    if (!picture)
        return nullptr;
    const std::string& name = picture->GetName();
    // operator[] inserts a null entry for a new name, and it is filled at once. The key here is
    // the image's name as it stands, not lowercased.
    Anim*& anim = mTemplates[name];
    if (!anim) {
        anim = new Anim(image);
        anim->mManager = this;
        anim->mName = name;
    }
    Anim* copy = new Anim(anim);
    copy->mRefCount = 1;
    return copy;
}

void AnimManager::PurgeUnused()
{
    for (auto entry = mTemplates.begin(); entry != mTemplates.end();) {
        // Templates whose count is below 1 are deleted. erase returns the next iterator, so the
        // loop does not advance a second time.
        if (entry->second->mRefCount < 1) {
            delete entry->second;
            entry = mTemplates.erase(entry);
        } else {
            ++entry;
        }
    }
}

void AnimManager::DumpRefs()
{
    for (const auto& [key, anim] : mTemplates)
        AppLib::Console::Printf(AppLib::gConsole, "  %s   %d refs\n", anim->mName.c_str(), anim->mRefCount);
}

bool AnimManager::Preload(const std::string& name)
{
    // The copy is kept in mPreloaded and deleted only when the manager is destroyed.
    Anim* copy = GetAnim(name);
    if (!copy)
        return false;
    mPreloaded.push_back(copy);
    return true;
}

Anim* AnimManager::CopyAnim(const Anim* source)
{
    return new Anim(source);
}

Anim* GetAnim(const std::string& name)
{
    return gAnimManager ? gAnimManager->GetAnim(name) : nullptr;
}

Anim* GetAnimFromImage(ImageRef image)
{
    return gAnimManager ? gAnimManager->GetAnimFromImage(image) : nullptr;
}

Anim* CloneAnim(const Anim* source)
{
    // Null when there is no manager or no source.
    return gAnimManager && source ? gAnimManager->CopyAnim(source) : nullptr;
}

} // namespace AnimLib
