#include "support/sample_content.h"

#include <filesystem>

ProgramResult GenerateSampleContent(const std::string& folder, bool loose)
{
    std::vector<std::string> arguments;
    if (loose)
        arguments.push_back("--loose");
    arguments.push_back(folder);
    return RunBuiltProgram("samplecontent", arguments, std::filesystem::temp_directory_path().string());
}
