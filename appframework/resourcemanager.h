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
        // Holds what it loaded.
        virtual bool IsLoaded() const = 0;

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
        bool IsLoaded() const override { return mImage.Get() != nullptr; }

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
        bool IsLoaded() const override { return mSoundId != -1; }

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
        bool IsLoaded() const override { return mFont != nullptr; }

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
    // and on-demand loads never record here, so they cannot stop a group
    // load.
    std::string GetErrorText() const { return mErrorText; }
    bool HadError() const { return mHadError; }

    // Group loading, one record per step, so that a loading thread can count
    // its progress (GetNumResources items) while the main thread draws.

    // Clears the recorded error and makes the group (any case; an unknown
    // name gets a new, empty group) the one LoadNextResource loads.
    virtual void StartLoadResources(const std::string& group);
    // Loads the next record of the group that needs loading, in manifest
    // order, skipping program-made and loaded ones. False when the group is
    // done, none was started, an error is recorded, or this load failed.
    virtual bool LoadNextResource();
    // Loads the whole group; true, and the group counts as loaded, when no
    // error was recorded.
    virtual bool LoadResources(const std::string& group);
    // The number of records of the group (exact name) that are not
    // program-made; for an empty name, every record.
    int GetNumResources(const std::string& group);
    // Unloads every record of the group (exact name; every record for an
    // empty name). The records stay declared and can load again.
    virtual void DeleteResources(const std::string& group);

    // Look-ups by id (any case). The getters throw ResourceManagerException
    // naming the id when it is not declared or not loaded.

    // A new handle to the image.
    virtual ImageRef GetImageRes(const std::string& id);
    // The sound id to play through the sound manager.
    virtual int GetSound(const std::string& id);
    // The font, owned by the manager.
    virtual Font* GetFont(const std::string& id);
    // The font, or null when it is not declared or not loaded.
    Font* FindFont(const std::string& id);

    // On-demand loads by path (any case).

    // The image of a path or id, loaded on first request; a handle holding
    // no image when it cannot be loaded, or, with fatal set, a message and
    // the end of the process. The flag has no effect. Main thread: it makes
    // the image's texture when it has none.
    ImageRef GetImage(const std::string& path, bool flag, bool fatal);
    // The sound id of a sound file, loaded on first request; -1 when it does
    // not load (it is not tried again).
    int LoadSoundByPath(const std::string& path);
    // The font of a declared id (owned by the manager), else a new font from
    // the descriptor file at the path, owned by the caller; null when it
    // does not load.
    Font* AddUniqueFont(const std::string& path);

    // Loading a folder of images ahead of use: nothing is loaded, and the
    // answer is false; images of the folder load on first request.
    virtual bool LoadImagesWithPath(const std::string& folder);

    // Removing. None of these may run while a loading thread works.

    // Removes the image record of the id; an image still held outside the
    // manager is kept unless forced. False when the id is unknown or kept.
    bool RemoveImage(const std::string& id, bool force);
    // Removes every image record whose folder (that of the path GetImage
    // made it for) is the given one, compared ignoring case.
    virtual void DeleteImagesWithPath(const std::string& folder);
    // Frees every image that nothing outside the manager holds and whose
    // records are all cleanable (or that has none), with those records.
    void CleanUnusedResources();

    // The shared image of a path (any case), loaded on first request; a
    // handle holding no image when the path failed to load (it is not tried
    // again). created, when given, tells whether this call made the entry.
    // A path beginning with "!" gets an empty image that the program fills.
    // Any thread; a request for a path being loaded by another thread waits
    // for that load.
    virtual ImageRef GetImageThreadSafe(const std::string& path, bool* created);

    // Sets what loads image files by path; until set, the device does
    // (IGraphicsDevice::LoadImage).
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
    // Each loads one record and calls ResourceLoaded; on failure it answers
    // false with the reason in error and records nothing: the caller decides
    // whether the failure stops a group load.
    virtual bool DoLoadImage(ImageRes& record, std::string& error);
    virtual bool DoLoadSound(SoundRes& record, std::string& error);
    virtual bool DoLoadFont(FontRes& record, std::string& error);
    // Called with each record right after it was loaded.
    virtual void ResourceLoaded(BaseRes* /*record*/) { }
    // Has no meaning in the base: false.
    virtual bool StubQuery(const std::string& /*name*/, int /*value*/) { return false; }

    // Records the message as the error unless one is recorded already, and
    // returns false. While a manifest is read, " on Line n" and " in File
    // 'f'" tell where (of the innermost included file).
    bool Fail(const std::string& message);

    using ImageTable = std::map<std::string, std::unique_ptr<ImageRes>>;
    ImageTable mImages;
    std::map<std::string, std::unique_ptr<SoundRes>> mSounds;
    std::map<std::string, std::unique_ptr<FontRes>> mFonts;
    // Set only while a manifest is read.
    std::unique_ptr<XMLParser> mParser;
    std::string mErrorText;
    bool mHadError = false;
    // Groups whose last LoadResources finished without error.
    std::set<std::string, NoCaseLess> mLoadedGroups;
    // The group being declared or loaded.
    std::string mCurGroupId;
    // Set by "SetDefaults"; the path prefix ends in "/" once set.
    std::string mDefaultPath;
    std::string mIdPrefix;
    // Every declared group with its records in manifest order; the tables
    // own the records.
    std::map<std::string, std::vector<BaseRes*>, NoCaseLess> mGroups;
    // The group list being filled while declaring, or loaded while loading,
    // and the index in it of the next record to load.
    std::vector<BaseRes*>* mCurGroup = nullptr;
    size_t mCurPos = 0;
    IGraphicsDevice* mDevice;
    SoundManager* mSoundManager;
    // Upper-case path to its shared image; owns the records and the images.
    // Guarded by mLock, as are mLoadingPaths and the filing and look-up of
    // records in mImages, which the loading thread adds path records to.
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

    // Loads the record with the DoLoad operation of its kind.
    bool LoadRecord(BaseRes& record, std::string& error);
    // Unloads the records of the group (exact name), or every record for an
    // empty name.
    template <typename Res>
    static void DeleteResourceMap(std::map<std::string, std::unique_ptr<Res>>& table, const std::string& group);
    // The records of the group (exact name) that are not program-made, or
    // every record for an empty name.
    template <typename Res>
    static int CountGroupResources(
        const std::map<std::string, std::unique_ptr<Res>>& table, const std::string& group);
    // The record of the id (any case) when it is loaded, else null.
    template <typename Res>
    static Res* FindLoaded(const std::map<std::string, std::unique_ptr<Res>>& table, const std::string& id);
    // Whether a handle outside the manager's records holds the image. Under
    // mLock.
    bool HeldOutside(const Image* image) const;
    // Deletes the image record and takes it out of the group lists. Under
    // mLock.
    void EraseImageRecord(ImageTable::iterator record);

    ImageFileLoader mImageFileLoader;
    // Upper-case paths whose first load is under way, with the signal for
    // those waiting for one.
    std::set<std::string> mLoadingPaths;
    std::condition_variable_any mLoadFinished;
};

} // namespace AppLib
