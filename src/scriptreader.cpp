/*
 * Splits the text into trimmed, non-empty statements once at construction, then hands them out in
 * order as word lists through one reused vector.
 */
#include "src/scriptreader.h"

#include "appframework/textutil.h"

namespace AppLib {

ScriptReader::ScriptReader(const std::string& text)
{
    std::vector<std::string> pieces;
    SplitString(text, pieces, ";");
    for (const std::string& piece : pieces) {
        std::string line = StringTrim(piece);
        if (!line.empty())
            mLines.push_back(std::move(line));
    }
}

std::vector<std::string>& ScriptReader::NextLineWords()
{
    mWords.clear();
    if (HasMoreLines())
        SplitString(mLines[mNextLine++], mWords, " =");
    return mWords;
}

} // namespace AppLib
