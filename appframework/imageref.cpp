/*
 * Counts ImageRef handles: a handle holding a record adds one to its atomic count and gives it
 * back on letting go. A null handle counts nothing.
 */
#include "appframework/imageref.h"

namespace {

void AddReference(ImageRefData* data)
{
    if (data != nullptr) {
        data->mRefCount.fetch_add(1);
    }
}

void DropReference(ImageRefData* data)
{
    if (data != nullptr) {
        data->mRefCount.fetch_sub(1);
    }
}

} // namespace

ImageRef::ImageRef(const ImageRef& other)
    : mData(other.mData)
{
    AddReference(mData);
}

ImageRef::ImageRef(ImageRefData* data)
    : mData(data)
{
    AddReference(mData);
}

ImageRef::~ImageRef()
{
    DropReference(mData);
}

// Goes through Assign, so self-assignment adds one and then drops one, leaving the count
// unchanged.
ImageRef& ImageRef::operator=(const ImageRef& other)
{
    Assign(other.mData);
    return *this;
}

void ImageRef::Assign(ImageRefData* data)
{
    // Adding before dropping keeps a record assigned to its own handle alive.
    AddReference(data);
    DropReference(mData);
    mData = data;
}

void ImageRef::Release()
{
    DropReference(mData);
    mData = nullptr;
}

Image* ImageRef::Get() const
{
    return mData != nullptr ? mData->mImage : nullptr;
}
