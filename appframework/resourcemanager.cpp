/*
 * Declares application resources from manifest XML into per-kind tables keyed by upper-case id,
 * then loads them group by group or on demand by path. ParseResourcesFile runs a chain of Parse
 * steps that file each record both in its table and in the current group's list; every failure
 * goes through Fail, which keeps only the first message. StartLoadResources and LoadNextResource
 * walk a group list with mCurPos and hand each record to its DoLoad operation. Images go through
 * GetImageThreadSafe, which shares one image per path in mImagesByPath under mLock. RemoveImage,
 * DeleteImagesWithPath and CleanUnusedResources erase records through EraseImageRecord, which
 * keeps the group lists and the load cursor in step.
 */
#include "appframework/resourcemanager.h"

#include "appframework/appbase.h"
#include "appframework/fatalerror.h"
#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/imagefont.h"
#include "appframework/numparse.h"
#include "appframework/pathutil.h"
#include "appframework/platform/files.h"
#include "appframework/soundmanager.h"
#include "appframework/systemmanager.h"
#include "appframework/textutil.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace AppLib {

namespace {

bool HasAttribute(const XMLElement& element, const char16_t* name)
{
    return element.FindAttribute(name) != nullptr;
}

// The attribute's leading decimal integer, when present, into value.
void ReadIntAttribute(const XMLElement& element, const char16_t* name, int32_t& value)
{
    // An absent attribute leaves value as the caller set it, such as a sound's pan of 0.
    if (const std::u16string* text = element.FindAttribute(name))
        value = LeadingInt(NarrowWString(*text));
}

// The attribute's leading decimal number, when present and readable (as
// "%lf" reads it), into value.
void ReadDoubleAttribute(const XMLElement& element, const char16_t* name, double& value)
{
    // sscanf assigns nothing when no number can be read, so a text such as "loud" keeps the
    // default volume of -1.
    if (const std::u16string* text = element.FindAttribute(name))
        std::sscanf(NarrowWString(*text).c_str(), "%lf", &value);
}

bool StartsWith(const std::string& text, const std::string& prefix)
{
    // A text shorter than the prefix compares only its own characters and never matches; an empty
    // prefix matches any text.
    return text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

void ResourceManager::SoundRes::Unload()
{
    // Only a loaded sound with a manager gives its id back; resetting to -1 makes IsLoaded false
    // and turns a second Unload into a no-op.
    if (mSoundId != -1 && mSoundManager != nullptr)
        mSoundManager->ReleaseSound(mSoundId);
    mSoundId = -1;
}

bool ResourceManager::NoCaseLess::operator()(const std::string& a, const std::string& b) const
{
    // Both names are upper-cased on every comparison, so "Init" and "INIT" are the same group key.
    return StringToUpper(a) < StringToUpper(b);
}

ResourceManager::ResourceManager(IGraphicsDevice* device, SoundManager* soundManager)
    : mDevice(device)
    , mSoundManager(soundManager)
{
}

ResourceManager::~ResourceManager()
{
    // Records are unloaded before the tables are cleared because destroying a record does not give
    // back a sound id or free a font.
    for (auto& [id, record] : mImages)
        record->Unload();
    for (auto& [id, record] : mSounds)
        record->Unload();
    for (auto& [id, record] : mFonts)
        record->Unload();
    mGroups.clear();
    mImages.clear();
    mSounds.clear();
    mFonts.clear();
    // The path table owns the images themselves; the records held only handles to them.
    for (auto& [path, entry] : mImagesByPath)
        delete entry->mImage;
}

namespace {

// The manifest's path as a user can open it: from the working folder, with
// this platform's separators.
std::string PathToShow(const std::string& path)
{
    // An absolute native path is shown as it is; any other path is joined to the working folder
    // with one '/' between them, e.g. "/games/app" and "properties/res.xml" give
    // "/games/app/properties/res.xml".
    const std::string native = Platform::NativePath(path);
    if (!native.empty() && native[0] == '/')
        return native;
    const std::string folder = SYS()->GetCurrentDir();
    return folder.empty() || folder.back() == '/' ? folder + native : folder + "/" + native;
}

} // namespace

bool ResourceManager::ParseResourcesFile(const std::string& path)
{
    // A fresh parser for each file. Fail reads the line and file from it, so it must exist while
    // parsing and be reset afterwards, so that errors raised by later group loads carry no
    // location.
    mParser = std::make_unique<XMLParser>();
    if (!mParser->OpenFile(path)) {
        Fail("Resource file not found: " + PathToShow(path));
    } else {
        ParseResources();
        // A reader-level error is recorded after the parse steps run, so when a parse step already
        // failed, its message wins.
        if (mParser->HasFailed())
            Fail(NarrowWString(mParser->GetErrorText()));
    }
    mParser.reset();
    // Declaring is over: no group is being filled or loaded.
    mCurGroup = nullptr;
    // This reflects every error so far, not only this file's: once mHadError is set, it stays set
    // until StartLoadResources clears it.
    return !mHadError;
}

bool ResourceManager::ParseResources()
{
    if (!ParseManifestRoot())
        return false;
    XMLElement item;
    // Every top-level start tag must be a Resources group. ParseGroup consumes the group up to its
    // end tag, so the next start tag seen here begins the next group.
    while (mParser->NextElement(item)) {
        if (item.mKind == XMLElement::KIND_START) {
            if (item.mValue != u"Resources")
                return Fail("Invalid Section '" + NarrowWString(item.mValue) + "'");
            if (!ParseGroup(item))
                return false;
        } else if (item.mKind == XMLElement::KIND_TEXT) {
            return Fail("Element Not Expected '" + NarrowWString(item.mValue) + "'");
        }
        // End tags, the root's included, and other items are passed over.
    }
    return true;
}

bool ResourceManager::ParseManifestRoot()
{
    XMLElement item;
    // Items before the root that are not start tags are skipped; the first start tag decides
    // whether this is a manifest.
    while (mParser->NextElement(item)) {
        if (item.mKind == XMLElement::KIND_START)
            return item.mValue == u"ResourceManifest" || Fail("Expecting ResourceManifest tag");
    }
    // A file without any element is no manifest either; a reader error is
    // recorded by the caller.
    return !mParser->HasFailed() && Fail("Expecting ResourceManifest tag");
}

bool ResourceManager::ParseGroup(const XMLElement& groupElement)
{
    // The id is required and must not be empty; it names the group of every record declared below
    // it.
    const std::u16string* id = groupElement.FindAttribute(u"id");
    if (id == nullptr || id->empty())
        return Fail("No id specified.");
    mCurGroupId = NarrowWString(*id);
    // operator[] makes the group when it is new, and reuses it when an earlier Resources element
    // or file had the same id in any case, so its records append. Map nodes never move, so the
    // pointer stays valid.
    mCurGroup = &mGroups[mCurGroupId];
    XMLElement item;
    // Each member is a start tag followed at once by its end tag, so the first end tag seen here
    // closes the group.
    while (mParser->NextElement(item)) {
        switch (item.mKind) {
        case XMLElement::KIND_START:
            if (!ParseGroupMember(item))
                return false;
            break;
        case XMLElement::KIND_TEXT:
            return Fail("Element Not Expected '" + NarrowWString(item.mValue) + "'");
        case XMLElement::KIND_END:
            return true;
        default:
            break;
        }
    }
    // Running out of items before the end tag returns true here; a reader error is then recorded
    // by ParseResourcesFile.
    return true;
}

bool ResourceManager::ParseGroupMember(const XMLElement& element)
{
    const std::u16string& name = element.mValue;
    bool declared = false;
    if (name == u"Image")
        declared = ParseImageResource(element);
    else if (name == u"Sound")
        declared = ParseSoundResource(element);
    else if (name == u"Font")
        declared = ParseFontResource(element);
    else if (name == u"SetDefaults")
        declared = ParseSetDefaults(element);
    else
        return Fail("Invalid Section '" + NarrowWString(name) + "'");
    // A failed declaration step has already recorded its reason.
    if (!declared)
        return false;
    // The element must close at once (a self-closing tag does).
    XMLElement end;
    // End of input right after a member is an error unless the reader itself failed; in that case
    // ParseResourcesFile records the reader's message instead.
    if (!mParser->NextElement(end))
        return !mParser->HasFailed() && Fail("Unexpected element found.");
    // A nested child here rejects the manifest, e.g. <Image path="a.png"><x/></Image>.
    return end.mKind == XMLElement::KIND_END || Fail("Unexpected element found.");
}

bool ResourceManager::ParseCommonResource(const XMLElement& element, BaseRes& record)
{
    const std::u16string* pathAttribute = element.FindAttribute(u"path");
    // The path[0] read below relies on this check that the path is not empty.
    if (pathAttribute == nullptr || pathAttribute->empty())
        return Fail("No path specified.");
    std::string path = NarrowWString(*pathAttribute);
    // Paths starting with '!' skip the default folder, and only the exact text "!program" marks a
    // record program-made; otherwise "images/ui/" + "bubble.png" gives "images/ui/bubble.png".
    if (path[0] == '!')
        record.mProgramMade = path == "!program";
    else
        path = mDefaultPath + path;
    const std::u16string* id = element.FindAttribute(u"id");
    record.mPath = path;
    // Without an id attribute, the id comes from the file name of the path. The prefix goes in
    // front and the whole is upper-cased, e.g. prefix "SOUND_" with id "Click" gives
    // "SOUND_CLICK".
    record.mId = StringToUpper(mIdPrefix + (id != nullptr ? NarrowWString(*id) : GetFileName(path, true)));
    record.mGroup = mCurGroupId;
    record.mAttributes = element.mAttributes;
    return true;
}

template <typename Res>
bool ResourceManager::Declare(std::map<std::string, std::unique_ptr<Res>>& table, std::unique_ptr<Res> record)
{
    // The three tables are separate: an image and a sound may share an id.
    if (table.count(record->mId) != 0)
        return Fail("Resource already defined.");
    // mCurGroup is set by ParseGroup, so this runs only inside a Resources element. The list keeps
    // a raw pointer, which stays valid because the table's unique_ptr owns the record.
    mCurGroup->push_back(record.get());
    // The key is copied out first, so it never depends on the record after the record is moved.
    const std::string id = record->mId;
    table.emplace(id, std::move(record));
    return true;
}

bool ResourceManager::ParseImageResource(const XMLElement& element)
{
    auto record = std::make_unique<ImageRes>();
    // && stops at the first failure, so a record without a path is never filed.
    return ParseCommonResource(element, *record) && Declare(mImages, std::move(record));
}

bool ResourceManager::ParseSoundResource(const XMLElement& element)
{
    auto record = std::make_unique<SoundRes>(mSoundManager);
    if (!ParseCommonResource(element, *record))
        return false;
    // When the attributes are absent, volume stays -1 and pan stays 0; DoLoadSound reads both as
    // "keep the sound manager's defaults".
    ReadDoubleAttribute(element, u"volume", record->mVolume);
    ReadIntAttribute(element, u"pan", record->mPan);
    return Declare(mSounds, std::move(record));
}

bool ResourceManager::ParseFontResource(const XMLElement& element)
{
    auto record = std::make_unique<FontRes>();
    if (!ParseCommonResource(element, *record))
        return false;
    if (const std::u16string* image = element.FindAttribute(u"image"))
        record->mImageName = NarrowWString(*image);
    if (const std::u16string* tags = element.FindAttribute(u"tags"))
        record->mTags = NarrowWString(*tags);
    const std::string sysPrefix = "!sys:";
    // The prefix is stripped from the stored path, e.g. "!sys:Console" keeps "Console"; no default
    // folder was added because the path starts with '!'.
    if (StartsWith(record->mPath, sysPrefix)) {
        record->mPath.erase(0, sysPrefix.size());
        record->mSysFont = true;
        // The size is required: when it is absent, mPointSize keeps its initial 0 and the element
        // is rejected.
        ReadIntAttribute(element, u"size", record->mPointSize);
        if (record->mPointSize < 1)
            return Fail("SysFont needs point size");
        // Present means set, whatever the value says.
        record->mBold = HasAttribute(element, u"bold");
        record->mItalic = HasAttribute(element, u"italic");
        record->mShadow = HasAttribute(element, u"shadow");
        record->mUnderline = HasAttribute(element, u"underline");
    }
    return Declare(mFonts, std::move(record));
}

bool ResourceManager::ParseSetDefaults(const XMLElement& element)
{
    // "sounds" and "sounds/" both give "sounds/", so the joined paths carry one separator.
    if (const std::u16string* path = element.FindAttribute(u"path"))
        mDefaultPath = RemoveTrailingSlash(NarrowWString(*path)) + "/";
    // Defaults last until the next SetDefaults, across groups and files too, because nothing
    // resets them.
    if (const std::u16string* prefix = element.FindAttribute(u"idprefix"))
        mIdPrefix = RemoveTrailingSlash(NarrowWString(*prefix));
    return true;
}

bool ResourceManager::Fail(const std::string& message)
{
    // Only the first error is kept, so a later failure in a calling step cannot overwrite the root
    // cause.
    if (mHadError)
        return false;
    mHadError = true;
    mErrorText = message;
    if (mParser != nullptr) {
        const int line = mParser->GetCurrentLineNum();
        if (line > 0)
            mErrorText += " on Line " + std::to_string(line);
        const std::string file = mParser->GetFileName();
        if (!file.empty())
            mErrorText += " in File '" + file + "'";
    }
    return false;
}

ImageRef ResourceManager::GetImageThreadSafe(const std::string& path, bool* created)
{
    // The key ignores case; the loader still gets the path with its original case.
    const std::string key = StringToUpper(path);
    std::unique_lock<CritSect> lock(mLock);
    const auto found = mImagesByPath.find(key);
    if (found != mImagesByPath.end()) {
        // A path that failed once is not tried again; one being loaded is
        // waited for, so that every requester gets the loaded image.
        mLoadFinished.wait(lock, [&] { return mLoadingPaths.count(key) == 0; });
        if (created != nullptr)
            *created = false;
        return ImageRef(found->second.get());
    }
    // The entry is filed before loading starts, so a concurrent request for the same path finds it
    // and waits instead of loading a second time.
    ImageRefData& entry = *(mImagesByPath[key] = std::make_unique<ImageRefData>(this));
    ImageRef handle(&entry);
    if (created != nullptr)
        *created = true;
    // A '!' path gets an empty image at once: it gets no loading mark and no path record, and the
    // device's AddImage is not called for it.
    if (!path.empty() && path[0] == '!') {
        entry.mImage = new Image(mDevice);
        return handle;
    }

    // The file is loaded outside the lock, so that other paths can be
    // served meanwhile.
    mLoadingPaths.insert(key);
    lock.unlock();
    Image* image = mImageFileLoader ? mImageFileLoader(mDevice, path) : mDevice->LoadImage(path, nullptr);
    lock.lock();
    // The entry is still valid here: the clean-up pass skips entries whose image is still null,
    // which this entry's image is during the load.
    entry.mImage = image;
    // A path record is filed even after a failed load, holding a null handle; the call does
    // nothing when a manifest or GetImage record already uses this key.
    FilePathRecord(key, handle);
    mLoadingPaths.erase(key);
    lock.unlock();
    // Waiters are notified after the lock is released, and each one checks mLoadingPaths again
    // before going on.
    mLoadFinished.notify_all();
    // The image is registered with the device outside the lock.
    if (image != nullptr)
        mDevice->AddImage(image);
    return handle;
}

void ResourceManager::FilePathRecord(const std::string& key, const ImageRef& image)
{
    if (mImages.count(key) != 0)
        return;
    auto record = std::make_unique<ImageRes>();
    record->mId = key;
    record->mPath = key;
    record->mImage = image;
    // mMarkNewCleanable is atomic because this code runs on loading threads.
    record->mCleanable = mMarkNewCleanable;
    mImages.emplace(key, std::move(record));
}

void ResourceManager::StartLoadResources(const std::string& group)
{
    // Clearing the error here is what lets a new group load after an earlier failure.
    mErrorText.clear();
    mHadError = false;
    mCurGroupId = group;
    // operator[] makes an empty group for an unknown name, so its load ends at once.
    mCurGroup = &mGroups[group];
    mCurPos = 0;
}

bool ResourceManager::LoadNextResource()
{
    // After a recorded error, stepping stays stopped until StartLoadResources runs again.
    if (mHadError || mCurGroup == nullptr)
        return false;
    while (mCurPos < mCurGroup->size()) {
        // mCurPos advances before the load, so a failed record is not retried by the next call.
        BaseRes& record = *(*mCurGroup)[mCurPos++];
        if (record.mProgramMade || record.IsLoaded())
            continue;
        std::string error;
        // Fail records the reason and returns false, which ends the loop in LoadResources.
        return LoadRecord(record, error) || Fail(error);
    }
    return false;
}

bool ResourceManager::LoadRecord(BaseRes& record, std::string& error)
{
    switch (record.mType) {
    case BaseRes::TYPE_IMAGE:
        return DoLoadImage(static_cast<ImageRes&>(record), error);
    case BaseRes::TYPE_SOUND:
        return DoLoadSound(static_cast<SoundRes&>(record), error);
    case BaseRes::TYPE_FONT:
        return DoLoadFont(static_cast<FontRes&>(record), error);
    }
    return false;
}

bool ResourceManager::LoadResources(const std::string& group)
{
    StartLoadResources(group);
    // Each call loads at most one record. False ends the loop both when the group is done and when
    // it failed, so mHadError tells the two apart.
    while (LoadNextResource()) { }
    if (mHadError)
        return false;
    mLoadedGroups.insert(group);
    return true;
}

template <typename Res>
int ResourceManager::CountGroupResources(
    const std::map<std::string, std::unique_ptr<Res>>& table, const std::string& group)
{
    // An empty name counts every record, program-made ones included.
    if (group.empty())
        return static_cast<int>(table.size());
    // The match on mGroup is exact and case-sensitive, unlike the group table, which ignores case.
    return static_cast<int>(std::count_if(table.begin(), table.end(),
        [&](const auto& entry) { return entry.second->mGroup == group && !entry.second->mProgramMade; }));
}

int ResourceManager::GetNumResources(const std::string& group)
{
    // The lock covers mImages, which loading threads add path records to.
    std::lock_guard<CritSect> lock(mLock);
    return CountGroupResources(mImages, group) + CountGroupResources(mSounds, group)
        + CountGroupResources(mFonts, group);
}

template <typename Res>
void ResourceManager::DeleteResourceMap(
    std::map<std::string, std::unique_ptr<Res>>& table, const std::string& group)
{
    for (auto& [id, record] : table) {
        // Records stay declared after Unload. Path records have an empty mGroup, so only an empty
        // name unloads them.
        if (group.empty() || record->mGroup == group)
            record->Unload();
    }
}

void ResourceManager::DeleteResources(const std::string& group)
{
    {
        // Only the image table is shared with loading threads, so only its records are unloaded
        // under the lock.
        std::lock_guard<CritSect> lock(mLock);
        DeleteResourceMap(mImages, group);
    }
    DeleteResourceMap(mSounds, group);
    DeleteResourceMap(mFonts, group);
    mLoadedGroups.erase(group);
}

bool ResourceManager::DoLoadImage(ImageRes& record, std::string& error)
{
    // The image is shared with every other record and request for the same path, and a path that
    // failed once stays failed.
    const ImageRef image = GetImageThreadSafe(record.mPath, nullptr);
    if (image.Get() == nullptr) {
        error = "Failed to load image: " + record.mPath;
        return false;
    }
    // The record holds its own handle, which the path entry's count includes.
    record.mImage = image;
    // Declared images are drawn whole; a grid read from the file is dropped.
    image.Get()->SetCelGrid(1, 1);
    ResourceLoaded(&record);
    return true;
}

bool ResourceManager::DoLoadSound(SoundRes& record, std::string& error)
{
    // The reset to -1 means a failed load leaves the record not loaded.
    record.mSoundId = -1;
    // A missing sound manager is handled the same as running out of ids.
    const int id = mSoundManager != nullptr ? mSoundManager->GetFreeSoundId() : -1;
    if (id < 0) {
        error = "Out of free sound ids";
        return false;
    }
    if (!mSoundManager->LoadSound(id, record.mPath)) {
        error = "Failed to load sound: " + record.mPath;
        return false;
    }
    // Volume -1 and pan 0 are the "not given" values set when the record was declared.
    if (record.mVolume >= 0)
        mSoundManager->SetBaseVolume(id, static_cast<float>(record.mVolume));
    if (record.mPan != 0)
        mSoundManager->SetBasePan(id, static_cast<float>(record.mPan));
    record.mSoundId = id;
    ResourceLoaded(&record);
    return true;
}

bool ResourceManager::DoLoadFont(FontRes& record, std::string& error)
{
    // A font record naming an image makes no font.
    if (!record.mImageName.empty()) {
        ResourceLoaded(&record);
        return true;
    }
    std::unique_ptr<Font> font;
    const std::string refPrefix = "!ref:";
    // "!ref:ID" duplicates a font that is already loaded, so the referenced record must load
    // earlier; its id matches in any case.
    if (StartsWith(record.mPath, refPrefix)) {
        const std::string id = record.mPath.substr(refPrefix.size());
        Font* original = FindFont(id);
        if (original == nullptr) {
            error = "Ref font not found: " + id;
            return false;
        }
        font.reset(original->Duplicate());
    } else {
        // Its layer images come through the application's resource manager.
        font = std::make_unique<ImageFont>(gAppBase, record.mPath);
    }
    // Fonts of other kinds skip the load check and get no tags.
    if (auto* imageFont = dynamic_cast<ImageFont*>(font.get())) {
        if (!imageFont->IsLoaded()) {
            error = "Failed to load font: " + record.mPath;
            return false;
        }
        std::vector<std::string> tags;
        // The separators are comma, space, CR, LF and tab.
        SplitString(record.mTags, tags, ", \r\n\t");
        for (const std::string& tag : tags)
            imageFont->AddTag(tag);
        imageFont->PrepareIfNeeded();
    }
    record.mFont = std::move(font);
    ResourceLoaded(&record);
    return true;
}

template <typename Res>
Res* ResourceManager::FindLoaded(
    const std::map<std::string, std::unique_ptr<Res>>& table, const std::string& id)
{
    // The id is upper-cased to match the keys; a record that is declared but not loaded counts as
    // absent.
    const auto found = table.find(StringToUpper(id));
    return found != table.end() && found->second->IsLoaded() ? found->second.get() : nullptr;
}

ImageRef ResourceManager::GetImageRes(const std::string& id)
{
    std::lock_guard<CritSect> lock(mLock);
    const ImageRes* record = FindLoaded(mImages, id);
    if (record == nullptr)
        throw ResourceManagerException("Image resource not found: " + id);
    return record->mImage;
}

int ResourceManager::GetSound(const std::string& id)
{
    const SoundRes* record = FindLoaded(mSounds, id);
    if (record == nullptr)
        throw ResourceManagerException("Sound resource not found: " + id);
    return record->mSoundId;
}

Font* ResourceManager::GetFont(const std::string& id)
{
    Font* font = FindFont(id);
    if (font == nullptr)
        throw ResourceManagerException("Font resource not found: " + id);
    return font;
}

Font* ResourceManager::FindFont(const std::string& id)
{
    const FontRes* record = FindLoaded(mFonts, id);
    return record != nullptr ? record->mFont.get() : nullptr;
}

ImageRef ResourceManager::GetImage(const std::string& path, bool /*flag*/, bool fatal)
{
    const std::string key = StringToUpper(path);
    ImageRes* record = nullptr;
    {
        std::lock_guard<CritSect> lock(mLock);
        const auto found = mImages.find(key);
        if (found != mImages.end()) {
            // Known: no load is tried, even when the record is not loaded.
            ImageRef image = found->second->mImage;
            // A texture is made again when the pixels changed or no texture exists yet, which is
            // why this path needs the main thread.
            if (Image* loaded = image.Get();
                loaded != nullptr && (loaded->IsBitsDirty() || !loaded->GetTexture()))
                loaded->UploadBits();
            return image;
        }
        // Filed before loading, so that the load files no second record.
        auto made = std::make_unique<ImageRes>();
        made->mId = key;
        // The path keeps its case: files on disk may be told apart by it.
        made->mPath = path;
        // The folder is taken from the upper-case key; DeleteImagesWithPath upper-cases both sides
        // anyway.
        made->mFolder = GetFileDir(key);
        made->mCleanable = mMarkNewCleanable;
        record = made.get();
        mImages.emplace(key, std::move(made));
    }
    std::string error;
    // After a non-fatal failure, the record stays filed with a null handle, so later calls return
    // that handle without trying again.
    if (!DoLoadImage(*record, error) && fatal)
        ExitWithMessage(u"GetImage: DoLoadImage() unable to load image " + WidenString(key));
    return record->mImage;
}

int ResourceManager::LoadSoundByPath(const std::string& path)
{
    const std::string key = StringToUpper(path);
    const auto found = mSounds.find(key);
    if (found != mSounds.end())
        return found->second->mSoundId;
    auto record = std::make_unique<SoundRes>(mSoundManager);
    record->mId = key;
    record->mPath = path;
    record->mFolder = GetFileDir(path);
    // Volume 1.0 is always applied here, unlike manifest sounds, which default to -1.
    record->mVolume = 1.0;
    SoundRes& filed = *(mSounds[key] = std::move(record));
    std::string error;
    // The record stays filed even when the load fails, so the same path keeps returning -1.
    DoLoadSound(filed, error);
    return filed.mSoundId;
}

Font* ResourceManager::AddUniqueFont(const std::string& path)
{
    // The path is used as given against upper-case ids, so only an upper-case declared id matches
    // it.
    const auto found = mFonts.find(path);
    if (found != mFonts.end()) {
        FontRes& record = *found->second;
        std::string error;
        // A declared font that is not loaded yet is loaded now and stays owned by its record.
        if (!record.IsLoaded() && !record.mProgramMade)
            DoLoadFont(record, error);
        return record.mFont.get();
    }
    // This temporary record is never filed; its font is released to the caller, and the record is
    // destroyed here.
    FontRes record;
    record.mId = "UNIQUE:" + path;
    record.mPath = path;
    std::string error;
    DoLoadFont(record, error);
    return record.mFont.release();
}

bool ResourceManager::HeldOutside(const Image* image) const
{
    if (image == nullptr)
        return false;
    // Two linear scans: the first finds the path entry that owns the image, the second counts the
    // manager's records that hold handles to it.
    const auto entry = std::find_if(mImagesByPath.begin(), mImagesByPath.end(),
        [&](const auto& path) { return path.second->mImage == image; });
    if (entry == mImagesByPath.end())
        return false;
    const auto ownHandles = std::count_if(mImages.begin(), mImages.end(),
        [&](const auto& record) { return record.second->mImage.Get() == image; });
    // Any count above the records' own handles is held outside, e.g. mRefCount 3 with two holding
    // records means one outside handle.
    return entry->second->mRefCount > ownHandles;
}

bool ResourceManager::RemoveImage(const std::string& id, bool force)
{
    std::lock_guard<CritSect> lock(mLock);
    const auto found = mImages.find(StringToUpper(id));
    if (found == mImages.end())
        return false;
    // With force set, this check is skipped.
    if (!force && HeldOutside(found->second->mImage.Get()))
        return false;
    // The shared image stays in the path table until the clean-up pass.
    EraseImageRecord(found);
    return true;
}

bool ResourceManager::LoadImagesWithPath(const std::string& /*folder*/)
{
    return false;
}

void ResourceManager::DeleteImagesWithPath(const std::string& folder)
{
    const std::string key = StringToUpper(folder);
    std::lock_guard<CritSect> lock(mLock);
    // The next iterator is taken before the erase, which invalidates only the erased element.
    for (auto record = mImages.begin(); record != mImages.end();) {
        const auto next = std::next(record);
        // Both sides are upper-cased. Manifest records have an empty folder, so they match only an
        // empty name.
        if (StringToUpper(record->second->mFolder) == key)
            EraseImageRecord(record);
        record = next;
    }
}

void ResourceManager::EraseImageRecord(ImageTable::iterator record)
{
    const BaseRes* erased = record->second.get();
    for (auto& [name, members] : mGroups) {
        const auto member = std::find(members.begin(), members.end(), erased);
        if (member == members.end())
            continue;
        // The next record to load keeps its place.
        if (&members == mCurGroup && static_cast<size_t>(member - members.begin()) < mCurPos)
            --mCurPos;
        members.erase(member);
    }
    // Erasing the record releases its handle; the image itself stays in mImagesByPath.
    mImages.erase(record);
}

void ResourceManager::CleanUnusedResources()
{
    std::lock_guard<CritSect> lock(mLock);
    // Maps each image to every record that holds it, so one pass over the path table finds the
    // holders without scanning mImages again.
    std::multimap<const Image*, ImageTable::iterator> holders;
    for (auto record = mImages.begin(); record != mImages.end(); ++record) {
        if (record->second->mImage.Get() != nullptr)
            holders.emplace(record->second->mImage.Get(), record);
    }
    for (auto entry = mImagesByPath.begin(); entry != mImagesByPath.end();) {
        Image* image = entry->second->mImage;
        // A path that failed (or is loading) holds nothing to free.
        if (image == nullptr) {
            ++entry;
            continue;
        }
        const auto [first, last] = holders.equal_range(image);
        // Handles beyond those of the records are held outside, e.g. mRefCount 2 with one holding
        // record.
        const bool usedOutside = entry->second->mRefCount > std::distance(first, last);
        // One non-cleanable record keeps the image; manifest records are never marked cleanable.
        const bool kept = usedOutside || std::any_of(first, last, [](const auto& holder) {
            return !holder.second->second->mCleanable;
        });
        if (kept) {
            ++entry;
            continue;
        }
        // Erasing one map element leaves the other collected iterators valid.
        for (auto holder = first; holder != last; ++holder)
            EraseImageRecord(holder->second);
        // The image leaves the device's registry as it is deleted.
        delete image;
        // erase returns the next entry, which keeps the loop valid.
        entry = mImagesByPath.erase(entry);
    }
}

} // namespace AppLib
