#include "appframework/resourcemanager.h"

#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/numparse.h"
#include "appframework/pathutil.h"
#include "appframework/soundmanager.h"
#include "appframework/systemmanager.h"
#include "appframework/textutil.h"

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
    if (const std::u16string* text = element.FindAttribute(name))
        value = LeadingInt(NarrowWString(*text));
}

// The attribute's leading decimal number, when present and readable (as
// "%lf" reads it), into value.
void ReadDoubleAttribute(const XMLElement& element, const char16_t* name, double& value)
{
    if (const std::u16string* text = element.FindAttribute(name))
        std::sscanf(NarrowWString(*text).c_str(), "%lf", &value);
}

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

void ResourceManager::SoundRes::Unload()
{
    if (mSoundId != -1 && mSoundManager != nullptr)
        mSoundManager->ReleaseSound(mSoundId);
    mSoundId = -1;
}

bool ResourceManager::NoCaseLess::operator()(const std::string& a, const std::string& b) const
{
    return StringToUpper(a) < StringToUpper(b);
}

ResourceManager::ResourceManager(IGraphicsDevice* device, SoundManager* soundManager)
    : mDevice(device)
    , mSoundManager(soundManager)
{
}

ResourceManager::~ResourceManager()
{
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
    for (auto& [path, entry] : mImagesByPath)
        delete entry->mImage;
}

bool ResourceManager::ParseResourcesFile(const std::string& path)
{
    mParser = std::make_unique<XMLParser>();
    if (!mParser->OpenFile(path)) {
        Fail("Resource file not found: " + SYS()->GetCurrentDir() + path);
    } else {
        ParseResources();
        if (mParser->HasFailed())
            Fail(NarrowWString(mParser->GetErrorText()));
    }
    mParser.reset();
    return !mHadError;
}

bool ResourceManager::ParseResources()
{
    if (!ParseManifestRoot())
        return false;
    XMLElement item;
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
    const std::u16string* id = groupElement.FindAttribute(u"id");
    if (id == nullptr || id->empty())
        return Fail("No id specified.");
    mCurGroupId = NarrowWString(*id);
    mCurGroup = &mGroups[mCurGroupId];
    XMLElement item;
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
    if (!declared)
        return false;
    // The element must close at once (a self-closing tag does).
    XMLElement end;
    if (!mParser->NextElement(end))
        return !mParser->HasFailed() && Fail("Unexpected element found.");
    return end.mKind == XMLElement::KIND_END || Fail("Unexpected element found.");
}

bool ResourceManager::ParseCommonResource(const XMLElement& element, BaseRes& record)
{
    const std::u16string* pathAttribute = element.FindAttribute(u"path");
    if (pathAttribute == nullptr || pathAttribute->empty())
        return Fail("No path specified.");
    std::string path = NarrowWString(*pathAttribute);
    if (path[0] == '!')
        record.mProgramMade = path == "!program";
    else
        path = mDefaultPath + path;
    const std::u16string* id = element.FindAttribute(u"id");
    record.mPath = path;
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
    mCurGroup->push_back(record.get());
    const std::string id = record->mId;
    table.emplace(id, std::move(record));
    return true;
}

bool ResourceManager::ParseImageResource(const XMLElement& element)
{
    auto record = std::make_unique<ImageRes>();
    return ParseCommonResource(element, *record) && Declare(mImages, std::move(record));
}

bool ResourceManager::ParseSoundResource(const XMLElement& element)
{
    auto record = std::make_unique<SoundRes>(mSoundManager);
    if (!ParseCommonResource(element, *record))
        return false;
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
    if (StartsWith(record->mPath, sysPrefix)) {
        record->mPath.erase(0, sysPrefix.size());
        record->mSysFont = true;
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
    if (const std::u16string* path = element.FindAttribute(u"path"))
        mDefaultPath = RemoveTrailingSlash(NarrowWString(*path)) + "/";
    if (const std::u16string* prefix = element.FindAttribute(u"idprefix"))
        mIdPrefix = RemoveTrailingSlash(NarrowWString(*prefix));
    return true;
}

bool ResourceManager::Fail(const std::string& message)
{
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
    ImageRefData& entry = *(mImagesByPath[key] = std::make_unique<ImageRefData>(this));
    ImageRef handle(&entry);
    if (created != nullptr)
        *created = true;
    if (!path.empty() && path[0] == '!') {
        entry.mImage = new Image(mDevice);
        return handle;
    }

    // The file is loaded outside the lock, so that other paths can be
    // served meanwhile.
    mLoadingPaths.insert(key);
    lock.unlock();
    Image* image = mImageFileLoader ? mImageFileLoader(mDevice, path) : nullptr;
    lock.lock();
    entry.mImage = image;
    FilePathRecord(key, handle);
    mLoadingPaths.erase(key);
    lock.unlock();
    mLoadFinished.notify_all();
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
    record->mCleanable = mMarkNewCleanable;
    mImages.emplace(key, std::move(record));
}

} // namespace AppLib
