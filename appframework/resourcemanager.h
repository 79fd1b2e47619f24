#pragma once

#include "appframework/critsect.h"
#include "appframework/font.h"
#include "appframework/imageref.h"
#include "appframework/xmlelement.h"
#include "appframework/xmlparser.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class IGraphicsDevice;
class Image;

namespace AppLib {

class SoundManager;

// Thrown for a resource id that no manifest declared or that is not loaded.
class ResourceManagerException : public std::exception {
public:
    explicit ResourceManagerException(std::string message)
        : mMessage(std::move(message))
    {
    }
    const char* what() const noexcept override { return mMessage.c_str(); }

private:
    std::string mMessage;
};

// Knows every image, sound and font of the application by a resource id
// such as IMAGE_BUBBLE, SOUND_EXPLOSION or FONT_CONSOLE. It learns them from
// manifest files ("properties\resources.xml"), XML files in which resources
// are declared in named groups:
//
//   <ResourceManifest>
//     <Resources id="Init">
//       <SetDefaults path="images\ui\" idprefix="IMAGE_"/>
//       <Image path="bubble.png"/>          id IMAGE_BUBBLE, path images\ui/bubble.png
//       <SetDefaults path="sounds" idprefix="SOUND_"/>
//       <Sound id="Click" path="click" volume="0.5"/>    id SOUND_CLICK
//     </Resources>
//     <includexml name="properties/more.xml"/>
//   </ResourceManifest>
//
// Fonts are declared the same way ("Font"); a path "!ref:ID" names another
// font, "!sys:Name" a system font and "!program" a resource the program
// makes itself. Declaring makes a record per resource; loading fills them. Images
// are shared: each distinct path is loaded once into a path table that owns
// the image, and records and callers hold counted handles to it.
//
// Threads: manifests are read on the main thread. The path table is guarded
// by a lock, so GetImageThreadSafe may run on any thread; the id tables,
// groups and error state are not, so the main thread declares, loads and
// removes nothing while a loading thread works.
class ResourceManager {
public:
    // What every record has. Destroying a record frees its texts; an image
    // record also releases its handle. Sound ids and fonts are released only
    // by Unload.
    class BaseRes {
    public:
        enum Type { TYPE_IMAGE = 0, TYPE_SOUND = 1, TYPE_FONT = 2 };

        explicit BaseRes(Type type)
            : mType(type)
        {
        }
        virtual ~BaseRes() = default;
        BaseRes(const BaseRes&) = delete;
        BaseRes& operator=(const BaseRes&) = delete;

        // Releases what the record loaded.
        virtual void Unload() { }

        const Type mType;
        // Upper case.
        std::string mId;
        // The declaring group; empty for records made outside a manifest.
        std::string mGroup;
        // The file path, or a path beginning with "!".
        std::string mPath;
        // The folder of the path without its separator, for records made by
        // path look-ups; empty for manifest records.
        std::string mFolder;
        // Every attribute of the declaring element.
        std::map<std::u16string, std::u16string> mAttributes;
        // The path was "!program": the program supplies the resource, group
        // loads skip it and progress does not count it.
        bool mProgramMade = false;
        // The clean-up pass may free the image once nobody else uses it.
        bool mCleanable = false;
    };

    class ImageRes : public BaseRes {
    public:
        ImageRes()
            : BaseRes(TYPE_IMAGE)
        {
        }
        void Unload() override { mImage.Release(); }

        // Null until loaded.
        ImageRef mImage;
    };

    class SoundRes : public BaseRes {
    public:
        explicit SoundRes(SoundManager* soundManager)
            : BaseRes(TYPE_SOUND)
            , mSoundManager(soundManager)
        {
        }
        // Gives the sound id back to the sound manager.
        void Unload() override;

        // -1 until loaded.
        int32_t mSoundId = -1;
        // Below 0 the sound manager's default volume stays.
        double mVolume = -1;
        // 0 leaves the sound manager's default pan.
        int32_t mPan = 0;

    private:
        SoundManager* mSoundManager;
    };

    class FontRes : public BaseRes {
    public:
        FontRes()
            : BaseRes(TYPE_FONT)
        {
        }
        void Unload() override { mFont.reset(); }

        // Null until loaded.
        std::unique_ptr<Font> mFont;
        std::string mImageName;
        // Comma- or blank-separated tags given to the loaded font.
        std::string mTags;
        // A "!sys:" font, with its point size and style; recorded only.
        bool mSysFont = false;
        bool mBold = false;
        bool mItalic = false;
        bool mUnderline = false;
        bool mShadow = false;
        int32_t mPointSize = 0;
    };

    // Loads an image file for the device: a new image owned by the caller,
    // or null when the file cannot be read. Runs on the thread that asks
    // for the path.
    using ImageFileLoader = std::function<Image*(IGraphicsDevice* device, const std::string& path)>;

    // Neither is owned; both must outlive the manager.
    ResourceManager(IGraphicsDevice* device, SoundManager* soundManager);
    virtual ~ResourceManager();
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    // Reads one manifest file and declares its groups and records; true when
    // no error is recorded. Declarations of several files accumulate; after
    // an error, the records declared before it stay.
    bool ParseResourcesFile(const std::string& path);

    // The first error recorded by manifest reading or group loading. Look-ups
    // never record here, so they cannot stop a group load.
    std::string GetErrorText() const { return mErrorText; }
    bool HadError() const { return mHadError; }

    // The shared image of a path (any case), loaded on first request; a
    // handle holding no image when the path failed to load (it is not tried
    // again). created, when given, tells whether this call made the entry.
    // A path beginning with "!" gets an empty image that the program fills.
    // Any thread; a request for a path being loaded by another thread waits
    // for that load.
    virtual ImageRef GetImageThreadSafe(const std::string& path, bool* created);

    // Sets what loads image files by path; until set, no file loads.
    void SetImageFileLoader(ImageFileLoader loader) { mImageFileLoader = std::move(loader); }
    // While set, image records made by path requests are cleanable.
    void SetMarkNewCleanable(bool cleanable) { mMarkNewCleanable = cleanable; }

protected:
    // Orders group names ignoring ASCII case.
    struct NoCaseLess {
        bool operator()(const std::string& a, const std::string& b) const;
    };

    // The steps of manifest reading, virtual so that a derived manager can
    // take part; each returns false to stop the reading, after recording why.

    // Fills the fields every record takes from its element: path (with the
    // default path in front), id, group and attributes.
    virtual bool ParseCommonResource(const XMLElement& element, BaseRes& record);
    virtual bool ParseSoundResource(const XMLElement& element);
    virtual bool ParseImageResource(const XMLElement& element);
    virtual bool ParseFontResource(const XMLElement& element);
    virtual bool ParseSetDefaults(const XMLElement& element);
    // Reads the open manifest from its root element to its end.
    virtual bool ParseResources();
    // Called with each record right after it was loaded.
    virtual void ResourceLoaded(BaseRes* /*record*/) { }
    // Has no meaning in the base: false.
    virtual bool StubQuery(const std::string& /*name*/, int /*value*/) { return false; }

    // Records the message as the error unless one is recorded already, and
    // returns false. While a manifest is read, " on Line n" and " in File
    // 'f'" tell where (of the innermost included file).
    bool Fail(const std::string& message);

    std::map<std::string, std::unique_ptr<ImageRes>> mImages;
    std::map<std::string, std::unique_ptr<SoundRes>> mSounds;
    std::map<std::string, std::unique_ptr<FontRes>> mFonts;
    // Set only while a manifest is read.
    std::unique_ptr<XMLParser> mParser;
    std::string mErrorText;
    bool mHadError = false;
    // The group being declared.
    std::string mCurGroupId;
    // Set by "SetDefaults"; the path prefix ends in "/" once set.
    std::string mDefaultPath;
    std::string mIdPrefix;
    // Every declared group with its records in manifest order; the tables
    // own the records.
    std::map<std::string, std::vector<BaseRes*>, NoCaseLess> mGroups;
    // The group list being filled while declaring.
    std::vector<BaseRes*>* mCurGroup = nullptr;
    IGraphicsDevice* mDevice;
    SoundManager* mSoundManager;
    // Upper-case path to its shared image; owns the records and the images.
    // Guarded by mLock, as are mLoadingPaths and the filing of path records.
    std::map<std::string, std::unique_ptr<ImageRefData>> mImagesByPath;
    CritSect mLock;
    std::atomic<bool> mMarkNewCleanable { false };

private:
    // Reads items up to the root element; false when there is none.
    bool ParseManifestRoot();
    // Reads a group's records up to its end tag.
    bool ParseGroup(const XMLElement& groupElement);
    // Runs the element's declaration step and checks that its end follows.
    bool ParseGroupMember(const XMLElement& element);
    // Files a filled record under its id in the table and in the group.
    template <typename Res>
    bool Declare(std::map<std::string, std::unique_ptr<Res>>& table, std::unique_ptr<Res> record);
    // Files the record of a path loaded by GetImageThreadSafe under its key,
    // unless a record is filed there already. Under mLock.
    void FilePathRecord(const std::string& key, const ImageRef& image);

    ImageFileLoader mImageFileLoader;
    // Upper-case paths whose first load is under way, with the signal for
    // those waiting for one.
    std::set<std::string> mLoadingPaths;
    std::condition_variable_any mLoadFinished;
};

} // namespace AppLib
