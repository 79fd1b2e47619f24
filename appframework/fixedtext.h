#pragma once

#include <cstddef>
#include <cstdint>

// Text of at most Capacity characters held in the object itself, always
// followed by a null character. Appending never allocates and calls no
// library function, so it may be used inside a signal handler; what does not
// fit is dropped.
template <size_t Capacity> class FixedText {
public:
    const char* CStr() const { return mText; }
    size_t Size() const { return mSize; }
    bool IsEmpty() const { return mSize == 0; }

    void Clear()
    {
        mSize = 0;
        mText[0] = '\0';
    }

    void Append(char character)
    {
        if (mSize == Capacity)
            return;
        mText[mSize++] = character;
        mText[mSize] = '\0';
    }

    // Appends text up to its null character, at most maxLength characters.
    void Append(const char* text, size_t maxLength = SIZE_MAX)
    {
        for (size_t i = 0; i < maxLength && text[i] != '\0'; ++i)
            Append(text[i]);
    }

    // Appends value in hexadecimal with at least minDigits digits, leading
    // zeros filling up.
    void AppendHex(uint64_t value, int minDigits, bool upperCase = true)
    {
        const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
        char reversed[16];
        int count = 0;
        do {
            reversed[count++] = digits[value & 0xF];
            value >>= 4;
        } while (value != 0);
        for (int i = count; i < minDigits; ++i)
            Append('0');
        while (count > 0)
            Append(reversed[--count]);
    }

    void AppendDecimal(int64_t value)
    {
        uint64_t magnitude = static_cast<uint64_t>(value);
        if (value < 0) {
            Append('-');
            magnitude = 0 - magnitude;
        }
        char reversed[20];
        int count = 0;
        do {
            reversed[count++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        while (count > 0)
            Append(reversed[--count]);
    }

private:
    char mText[Capacity + 1] = {};
    size_t mSize = 0;
};
